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
