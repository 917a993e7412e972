// OpenCV's stylization, the nearest counterpart of the brush-stroke painters.
#include <opencv2/photo.hpp>

#include "peer_ops.h"

namespace {

// stylization with OpenCV's default parameters (sigma_s 60, sigma_r 0.45).
const peers::Register kStylization("stylization", [](const cv::Mat& in, const std::vector<int>&) {
    cv::Mat out;
    cv::stylization(in, out);
    return out;
});

}  // namespace

namespace {

// bilateralFilter with neighbourhood diameter args[0] (9) and sigmas of 75,
// repeated args[1] times (the passes of painting 3).
const peers::Register kBilateralRepeated("bilateralFilterRepeated", [](const cv::Mat& in, const std::vector<int>& args) {
    const int d = args.size() > 0 ? args[0] : 9;
    const int repeats = args.size() > 1 ? args[1] : 1;
    cv::Mat a = in.clone(), b;
    for (int i = 0; i < repeats; ++i) {
        cv::bilateralFilter(a, b, d, 75, 75);
        std::swap(a, b);
    }
    return a;
});

}  // namespace
