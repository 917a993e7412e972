// opencv-peer [--warm] OP IN OUT [ARG ...]: runs one OpenCV operation on one
// thread and prints "OP ms", the time of the operation alone (not the file
// I/O, nor an operation's untimed preparation). With --warm two untimed
// calls come first, so the timed one finds its memory and tables ready, as
// an operation called over and over does.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <string>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>

#include "peer_ops.h"

namespace peers {
std::map<std::string, PeerEntry>& Registry() {
    static std::map<std::string, PeerEntry> ops;
    return ops;
}
}  // namespace peers

int main(int argc, char** argv) {
    const bool warm = argc > 1 && std::string(argv[1]) == "--warm";
    if (warm) {
        --argc;
        ++argv;
        // Freed pictures stay with the process, so that a call's new result
        // takes pages an earlier call has touched already.
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    if (argc < 4) {
        std::cerr << "usage: opencv-peer [--warm] OP IN OUT [ARG ...]\n";
        for (const auto& [name, op] : peers::Registry()) std::cerr << "  " << name << "\n";
        return 2;
    }
    const auto it = peers::Registry().find(argv[1]);
    if (it == peers::Registry().end()) {
        std::cerr << "opencv-peer: unknown operation " << argv[1] << "\n";
        return 2;
    }
    cv::setNumThreads(1);
    const cv::Mat in = cv::imread(argv[2], cv::IMREAD_COLOR);
    if (in.empty()) {
        std::cerr << "opencv-peer: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::vector<int> args;
    for (int i = 4; i < argc; ++i) args.push_back(std::atoi(argv[i]));
    const cv::Mat input = it->second.prepare ? it->second.prepare(in, args) : in;
    for (int i = 0; warm && i < 2; ++i) it->second.run(input, args);
    const auto start = std::chrono::steady_clock::now();
    const cv::Mat out = it->second.run(input, args);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    cv::imwrite(argv[3], out);
    std::cout << argv[1] << " " << ms.count() << "\n";
    return 0;
}
