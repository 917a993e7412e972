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

// rotatebox ANGLE: turned clockwise about the centre with linear
// interpolation into the turned picture's bounding box, white outside; the
// peer of the effects' 40-degree turns.
const peers::Register kRotateBox("rotatebox", [](const cv::Mat& in, const std::vector<int>& a) {
    const cv::Point2f centre(in.cols / 2.0f, in.rows / 2.0f);
    cv::Mat turn = cv::getRotationMatrix2D(centre, -a.at(0), 1.0);
    const cv::Rect2f box = cv::RotatedRect(centre, in.size(), -a.at(0)).boundingRect2f();
    turn.at<double>(0, 2) += box.width / 2.0 - centre.x;
    turn.at<double>(1, 2) += box.height / 2.0 - centre.y;
    cv::Mat out;
    cv::warpAffine(in, out, turn, box.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar(255, 255, 255));
    return out;
});

// rotatelinear ANGLE: as rotate, with linear interpolation (the turn back of
// effect 0, which keeps the picture's size).
const peers::Register kRotateLinear("rotatelinear", [](const cv::Mat& in, const std::vector<int>& a) {
    const cv::Point2f centre(in.cols / 2.0f, in.rows / 2.0f);
    const cv::Mat turn = cv::getRotationMatrix2D(centre, -a.at(0), 1.0);
    cv::Mat out;
    cv::warpAffine(in, out, turn, in.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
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
