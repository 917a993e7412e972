// The vignette: white inside the ring that touches the middle of each edge,
// rings darkening toward the corners, and pictures of one pixel handled.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/region/vignette.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

struct MaskCase {
    const char* name;
    int width, height, x, y;
    int grey;
};

class VignetteMaskAt : public testing::TestWithParam<MaskCase> {};

TEST_P(VignetteMaskAt, TakesTheGreyOfTheLastRingOverThePixel) {
    const MaskCase& c = GetParam();
    const std::vector<std::uint8_t> mask = VignetteMask(c.width, c.height);
    EXPECT_EQ(mask[static_cast<std::size_t>(c.y) * c.width + c.x], c.grey);
}

// The corner of a 100 x 100 picture lies outside the ellipses 0 .. 20 and
// inside ellipse 21 (199 * sqrt 2 = 140.007 between 140 and 142 in doubled
// units): ring 21 of R = 50, (50 - 33) * 255 div 50 = 86. The corner of a
// 200 x 20 picture takes ring 12 of R = 100: (100 - 19) * 255 div 100 = 206.
INSTANTIATE_TEST_SUITE_P(Cases, VignetteMaskAt,
                         testing::Values(MaskCase{"square_corner", 100, 100, 0, 0, 86},
                                         MaskCase{"square_far_corner", 100, 100, 99, 99, 86},
                                         MaskCase{"square_middle_of_top_edge", 100, 100, 50, 0, 255},
                                         MaskCase{"square_centre", 100, 100, 50, 50, 255},
                                         MaskCase{"flat_corner", 200, 20, 0, 19, 206},
                                         MaskCase{"one_pixel", 1, 1, 0, 0, 255}),
                         test::CaseName{});

TEST(VignetteMask, IsSymmetricAndLightensFromTheCornerToTheCentre) {
    const int w = 61, h = 40;
    const std::vector<std::uint8_t> mask = VignetteMask(w, h);
    auto at = [&](int x, int y) { return mask[static_cast<std::size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(at(x, y), at(w - 1 - x, y));
            EXPECT_EQ(at(x, y), at(x, h - 1 - y));
        }
    for (int k = 1; k < 20; ++k) EXPECT_GE(at(k, k), at(k - 1, k - 1)) << k;
    EXPECT_LT(at(0, 0), 255);
}

TEST(AddVignette, MultipliesByTheMaskOver256) {
    Bitmap bmp = test::Uniform(100, 100, 200);
    AddVignette(bmp);
    EXPECT_EQ(bmp.pixel(0, 0)[1], 200 * 86 / 256);
    EXPECT_EQ(bmp.pixel(50, 50)[1], 199);
}

// Handed a host, the mask and the picture let the events in at rows 0, 64
// and 128 of 130 each, outside the preview only; the pixels are the same.
TEST(AddVignette, LetsTheEventsInEvery64RowsOfTheMaskAndThePicture) {
    Bitmap plain = test::Uniform(20, 130, 200);
    AddVignette(plain);
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        Bitmap bmp = test::Uniform(20, 130, 200);
        AddVignette(bmp, &host);
        EXPECT_EQ(bmp, plain) << preview;
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 6) << preview;
        EXPECT_EQ(host.pumps, 0) << preview;
    }
}

TEST(AddVignette, PicturesOfOnePixelAcrossOnlyTakeTheWhiteRing) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{7, 1}, std::pair{2, 1}}) {
        Bitmap bmp = test::Uniform(w, h, 128);
        AddVignette(bmp);
        EXPECT_EQ(bmp.pixel(0, 0)[0], 127) << w << "x" << h;
        EXPECT_EQ(bmp.pixel(w - 1, h - 1)[2], 127) << w << "x" << h;
    }
}

}  // namespace
}  // namespace mq
