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

// bilateralFilter with neighbourhood diameter args[0] (9), sigmas args[1]
// and args[2] (75, 75), repeated args[3] times (the passes of painting 3).
const peers::Register kBilateral("bilateralFilter", [](const cv::Mat& in, const std::vector<int>& args) {
    const int d = args.size() > 0 ? args[0] : 9;
    const double sigmaColour = args.size() > 1 ? args[1] : 75, sigmaSpace = args.size() > 2 ? args[2] : 75;
    const int repeats = args.size() > 3 ? args[3] : 1;
    cv::Mat a = in.clone(), b;
    for (int i = 0; i < repeats; ++i) {
        cv::bilateralFilter(a, b, d, sigmaColour, sigmaSpace);
        std::swap(a, b);
    }
    return a;
});

}  // namespace
