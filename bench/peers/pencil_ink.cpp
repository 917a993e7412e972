// The OpenCV peers of the pencil and ink engines: its pencil sketch with
// its default parameters (sigma_s 60, sigma_r 0.07, shade factor 0.02).
#include <opencv2/photo.hpp>

#include "peer_ops.h"

namespace {

const peers::Register kPencilSketch("pencilSketch", [](const cv::Mat& in, const std::vector<int>&) {
    cv::Mat grey, colour;
    cv::pencilSketch(in, grey, colour);
    return grey;
});

}  // namespace
