// OpenCV's pencil sketch, the nearest counterpart of the sketch engines.
#include <opencv2/photo.hpp>

#include "peer_ops.h"

namespace {

// pencilSketch: the grey drawing, with OpenCV's default parameters (sigma_s
// 60, sigma_r 0.07, shade factor 0.02).
const peers::Register kPencilSketch("pencilSketch", [](const cv::Mat& in, const std::vector<int>&) {
    cv::Mat grey, colour;
    cv::pencilSketch(in, grey, colour);
    return grey;
});

}  // namespace
