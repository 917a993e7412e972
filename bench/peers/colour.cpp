// OpenCV's counterparts of the colour effects and the merge: the bilateral
// filter at d = 9 (the yardstick of per-pixel photo effects) and addWeighted
// of two pictures of the same size.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "peer_ops.h"

namespace {

// bilateralFilter with the neighbourhood d (args[0], 9 by default) and
// sigmas of 75.
const peers::Register kBilateral("bilateralFilter", [](const cv::Mat& in, const std::vector<int>& args) {
    cv::Mat out;
    cv::bilateralFilter(in, out, args.empty() ? 9 : args[0], 75, 75);
    return out;
});

// addWeighted of the picture and its mirror image, half and half. The
// untimed preparation stacks the two, the picture above its mirror image.
const peers::Register kAddWeighted(
    "addWeighted",
    [](const cv::Mat& both, const std::vector<int>&) {
        const int h = both.rows / 2;
        cv::Mat out;
        cv::addWeighted(both.rowRange(0, h), 0.5, both.rowRange(h, 2 * h), 0.5, 0, out);
        return out;
    },
    [](const cv::Mat& in, const std::vector<int>&) {
        cv::Mat mirrored, both;
        cv::flip(in, mirrored, 1);
        cv::vconcat(in, mirrored, both);
        return both;
    });

}  // namespace
