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

std::map<std::string, PeerOp>& Registry();

struct Register {
    Register(const std::string& name, PeerOp op) { Registry()[name] = std::move(op); }
};

}  // namespace peers
