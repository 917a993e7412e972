/*
 * Checks OpenFitZoom, the percentage a picture opens at inside a box: each Fit row runs as its own
 * named case, expecting the smaller of the width and height ratios, truncated and capped at 100.
 */
#include "mainwindow/open_fit.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace mq {
namespace {

struct Fit {
    const char* name;
    QSize box, picture;
    int zoom;
};

class OpenFit : public ::testing::TestWithParam<Fit> {};

TEST_P(OpenFit, ShowsTheWholePictureAtMost100Percent) {
    EXPECT_EQ(OpenFitZoom(GetParam().box, GetParam().picture), GetParam().zoom);
}

// WidthDecides: 700/3000 gives 23.3 and 600/2000 gives 30, so 23; OnePixelTooWide: 700/701
// truncates to 99, and an empty picture gives 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFit,
    ::testing::Values(Fit{"WidthDecides", {700, 600}, {3000, 2000}, 23},
                      Fit{"HeightDecides", {700, 600}, {2000, 3000}, 20},
                      Fit{"EqualRatiosTakeTheHeight", {600, 400}, {1200, 800}, 50},
                      Fit{"SmallPictureStaysAt100", {700, 600}, {300, 200}, 100},
                      Fit{"JustFitting", {700, 600}, {700, 600}, 100},
                      Fit{"OnePixelTooWide", {700, 600}, {701, 300}, 99},
                      Fit{"HugePictureBelowTheSlider", {700, 600}, {30000, 15000}, 2},
                      Fit{"EmptyPicture", {700, 600}, {0, 0}, 100}),
    test::CaseName());

}  // namespace
}  // namespace mq
