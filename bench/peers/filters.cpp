// OpenCV counterparts of the colour adjustments, neighbourhood and median
// filters and the histogram equalisation.
#include <opencv2/imgproc.hpp>

#include "peer_ops.h"

namespace peers {
namespace {

cv::Mat Filter3x3(const cv::Mat& in, const std::vector<int>&) {
    cv::Mat out;
    // Each weight is a ninth, so every pixel becomes the plain mean of its 3 x 3 block; depth -1
    // keeps the input's depth.
    const cv::Mat kernel = cv::Mat::ones(3, 3, CV_32F) / 9.0f;
    cv::filter2D(in, out, -1, kernel);
    return out;
}

cv::Mat Box9x9(const cv::Mat& in, const std::vector<int>&) {
    cv::Mat out;
    cv::blur(in, out, cv::Size(9, 9));
    return out;
}

cv::Mat Median(const cv::Mat& in, const std::vector<int>& args) {
    cv::Mat out;
    // The aperture is args[0], 5 unless given; medianBlur takes only odd sizes above 1.
    cv::medianBlur(in, out, args.empty() ? 5 : args[0]);
    return out;
}

// Each channel is equalised on its own, so the balance between colours can shift.
cv::Mat EqualizePerChannel(const cv::Mat& in, const std::vector<int>&) {
    std::vector<cv::Mat> channels;
    cv::split(in, channels);
    for (cv::Mat& c : channels) cv::equalizeHist(c, c);
    cv::Mat out;
    cv::merge(channels, out);
    return out;
}

cv::Mat Invert(const cv::Mat& in, const std::vector<int>&) {
    cv::Mat out;
    cv::bitwise_not(in, out);
    return out;
}

// Each Register puts its name in the registry at start-up, and opencv-peer finds operations by
// these names.
const Register kFilter3x3("filter2D-3x3", Filter3x3);
const Register kBox9x9("blur-9x9", Box9x9);
const Register kMedian("medianBlur", Median);
const Register kEqualize("equalizeHist-per-channel", EqualizePerChannel);
const Register kInvert("bitwise_not", Invert);

}  // namespace
}  // namespace peers
