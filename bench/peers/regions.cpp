// OpenCV's mean-shift filtering, the nearest counterpart of the region
// painters: flat colour regions grown from the picture's own colours.
#include <opencv2/imgproc.hpp>

#include "peer_ops.h"

namespace {

// pyrMeanShiftFiltering with spatial radius and colour radius as arguments
// (10 and 20 unless given), one pyramid level.
const peers::Register kMeanShift("pyrMeanShiftFiltering", [](const cv::Mat& in, const std::vector<int>& args) {
    cv::Mat out;
    cv::pyrMeanShiftFiltering(in, out, args.size() > 0 ? args[0] : 10, args.size() > 1 ? args[1] : 20);
    return out;
});

}  // namespace
