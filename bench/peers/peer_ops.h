// The OpenCV side of bench/peers.sh: named operations on a decoded picture.
// Each family of peers registers its operations from a file of its own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace peers {

using PeerOp = std::function<cv::Mat(const cv::Mat& in, const std::vector<int>& args)>;

// `run` is what is timed. `prepare`, when given, runs first and untimed and
// turns the decoded picture into what `run` takes (a decoder's encoded bytes).
struct PeerEntry {
    PeerOp run;
    PeerOp prepare;
};

std::map<std::string, PeerEntry>& Registry();

struct Register {
    Register(const std::string& name, PeerOp op, PeerOp prepare = {}) {
        Registry()[name] = {std::move(op), std::move(prepare)};
    }
};

}  // namespace peers
