// OpenCV's nearest counterparts of the geometry routines.
#include <opencv2/imgproc.hpp>

#include "peer_ops.h"

namespace {

// resize W H: bilinear resampling to W x H.
const peers::Register kResize("resize", [](const cv::Mat& in, const std::vector<int>& a) {
    cv::Mat out;
    cv::resize(in, out, cv::Size(a.at(0), a.at(1)), 0, 0, cv::INTER_LINEAR);
    return out;
});

// rotate ANGLE: turned clockwise about the centre, nearest neighbour, same
// size, white outside (OpenCV's positive angles turn counter-clockwise).
const peers::Register kRotate("rotate", [](const cv::Mat& in, const std::vector<int>& a) {
    const cv::Point2f centre(in.cols / 2.0f, in.rows / 2.0f);
    const cv::Mat turn = cv::getRotationMatrix2D(centre, -a.at(0), 1.0);
    cv::Mat out;
    cv::warpAffine(in, out, turn, in.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT,
                   cv::Scalar(255, 255, 255));
    return out;
});

// rotate90: a quarter turn clockwise.
const peers::Register kRotate90("rotate90", [](const cv::Mat& in, const std::vector<int>&) {
    cv::Mat out;
    cv::rotate(in, out, cv::ROTATE_90_CLOCKWISE);
    return out;
});

}  // namespace
