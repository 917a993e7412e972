// Picture frames: the light test, the opening found along the centre lines,
// the frame scaled around the unscaled picture, turned for portrait
// pictures, and the colour offsets of coloured frames.
#include <gtest/gtest.h>

#include <string>

#include "imaging/finish/picture_frame.h"
#include "imaging/resources/catalogue.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"

namespace mq {
namespace {

constexpr Rgb kWood{90, 60, 30};
constexpr Rgb kLight{246, 244, 238};

// A frame picture of w x h: a dark moulding `left`, `top`, `right` and
// `bottom` pixels wide around a light opening.
Bitmap FrameOf(int w, int h, int left, int top, int right, int bottom) {
    Bitmap frame(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool opening = x >= left && x < w - right && y >= top && y < h - bottom;
            SetRgb(frame, x, y, opening ? kLight : kWood);
        }
    return frame;
}

struct LightCase {
    const char* name;
    Rgb colour;
    bool light;
};

class LightPixels : public testing::TestWithParam<LightCase> {};

TEST_P(LightPixels, AreDecidedByTheIntegerColourAlone) {
    Bitmap one(1, 1);
    SetRgb(one, 0, 0, GetParam().colour);
    EXPECT_EQ(IsLightFramePixel(one, 0, 0), GetParam().light);
}

INSTANTIATE_TEST_SUITE_P(Cases, LightPixels,
                         testing::Values(LightCase{"threshold_itself", {0, 0xF0, 0xD2}, true},
                                         LightCase{"just_below", {0xFF, 0xEF, 0xD2}, false},
                                         LightCase{"bright_yellow_is_not_light", {255, 255, 0}, false},
                                         LightCase{"white", {255, 255, 255}, true},
                                         LightCase{"dark_red_with_blue_above", {0, 0, 0xD3}, true}),
                         test::CaseName{});

TEST(LightPixels, OutsideThePictureAreNotLight) {
    const Bitmap frame = FrameOf(4, 4, 0, 0, 0, 0);
    EXPECT_TRUE(IsLightFramePixel(frame, 3, 3));
    EXPECT_FALSE(IsLightFramePixel(frame, 4, 0));
    EXPECT_FALSE(IsLightFramePixel(frame, -1, 0));
}

// Left and top are the first light pixel; right and bottom the size less
// the last light pixel less 3.
TEST(FrameOpening, IsFoundAlongTheCentreLines) {
    EXPECT_EQ(FindFrameOpening(FrameOf(40, 30, 5, 4, 6, 6)), (FrameOpening{5, 4, 4, 4}));
}

TEST(FrameOpening, IsZeroWhereTheQuarterPointIsNotLight) {
    // The moulding reaches beyond the quarter points on the left and top.
    EXPECT_EQ(FindFrameOpening(FrameOf(40, 32, 11, 9, 6, 7)), (FrameOpening{0, 0, 4, 5}));
    EXPECT_EQ(FindFrameOpening(FrameOf(40, 32, 20, 16, 20, 16)), (FrameOpening{}));
}

TEST(FrameOpening, OfAnAllLightPictureStopsShortOfTheEdges) {
    // Left and top stop at 1, right and bottom at size - 2.
    EXPECT_EQ(FindFrameOpening(FrameOf(40, 30, 0, 0, 0, 0)), (FrameOpening{1, 1, -1, -1}));
}

// The 40 x 30 frame's opening is 31 x 22; a 20 x 10 picture gives scales
// 12903 and 9090: a frame of 25 x (13 - 1), the picture at (3, 1).
TEST(PutIntoFrame, ScalesTheFrameAroundTheUnscaledPicture) {
    const Bitmap photo = test::PatternPicture(20, 10);
    Bitmap framed = photo;
    PutIntoFrame(framed, FrameOf(40, 30, 5, 4, 6, 6));
    ASSERT_EQ(framed.width(), 25);
    ASSERT_EQ(framed.height(), 12);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(GetRgb(framed, 3 + x, 1 + y), GetRgb(photo, x, y));
    EXPECT_EQ(GetRgb(framed, 0, 0), kWood);
    EXPECT_EQ(GetRgb(framed, 24, 11), kWood);
}

// A portrait picture turns the landscape frame clockwise: its borders are
// then 6 left, 5 top, 4 right and 6 bottom, the opening 22 x 31, the scales
// 9090 and 12903.
TEST(PutIntoFrame, TurnsALandscapeFrameForAPortraitPicture) {
    const Bitmap photo = test::PatternPicture(10, 20);
    Bitmap framed = photo;
    PutIntoFrame(framed, FrameOf(40, 30, 5, 4, 6, 6));
    ASSERT_EQ(framed.width(), 13);
    ASSERT_EQ(framed.height(), 24);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(GetRgb(framed, 2 + x, 3 + y), GetRgb(photo, x, y));
}

TEST(PutIntoFrame, KeepsTheFrameUnturnedForASquarePicture) {
    Bitmap framed = test::PatternPicture(12, 12);
    PutIntoFrame(framed, FrameOf(40, 30, 5, 4, 6, 6));
    // Opening 31 x 22: scales 7741 and 10909 give 15 x (16 - 1).
    EXPECT_EQ(framed.width(), 15);
    EXPECT_EQ(framed.height(), 15);
}

TEST(PutIntoFrame, AFrameWithNoPixelsLeavesThePicture) {
    const Bitmap photo = test::PatternPicture(8, 6);
    Bitmap framed = photo;
    PutIntoFrame(framed, Bitmap(0, 0));
    EXPECT_EQ(framed, photo);
}

TEST(PutIntoFrame, AScaledFrameWithNoRowsLeavesThePicture) {
    // One row: 30 x (20000 div 22) div 20000 = 1, less one row.
    const Bitmap photo = test::PatternPicture(2, 1);
    Bitmap framed = photo;
    PutIntoFrame(framed, FrameOf(40, 30, 5, 4, 6, 6));
    EXPECT_EQ(framed, photo);
}

TEST(PutIntoFrame, ZeroOffsetsGiveTheUntintedFrame) {
    const Bitmap frame = FrameOf(40, 30, 5, 4, 6, 6);
    Bitmap plain = test::PatternPicture(20, 10), tinted = plain;
    PutIntoFrame(plain, frame);
    const ColourOffsets none;
    PutIntoFrame(tinted, frame, &none);
    EXPECT_EQ(tinted, plain);
}

// The opening is found before the tint: offsets that make the whole frame
// light move nothing, and each channel is clamped.
TEST(PutIntoFrame, OffsetsTintTheFrameButNotWhereThePictureGoes) {
    const Bitmap photo = test::PatternPicture(20, 10);
    Bitmap framed = photo;
    const ColourOffsets offsets{200, -100, 255};
    PutIntoFrame(framed, FrameOf(40, 30, 5, 4, 6, 6), &offsets);
    ASSERT_EQ(framed.width(), 25);
    ASSERT_EQ(framed.height(), 12);
    EXPECT_EQ(GetRgb(framed, 0, 0), (Rgb{255, 0, 255}));
    EXPECT_EQ(GetRgb(framed, 3, 1), GetRgb(photo, 0, 0));
}

struct NumberCase {
    const char* name;
    bool coloured;
    int number;
    const char* picture;
};

class FrameNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(FrameNumbers, SelectTheirFramePicture) {
    const NumberCase& c = GetParam();
    const Bitmap& chosen = c.coloured ? ColouredFramePicture(c.number) : RealisticFramePicture(c.number);
    EXPECT_EQ(&chosen, &resources::FindPicture(c.picture));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameNumbers,
    testing::Values(NumberCase{"realistic_1", false, 1, "frame.1"},
                    NumberCase{"realistic_7", false, 7, "frame.7"},
                    NumberCase{"realistic_8_skips_two", false, 8, "frame.10"},
                    NumberCase{"realistic_9", false, 9, "frame.11"},
                    NumberCase{"realistic_10", false, 10, "frame.12"},
                    NumberCase{"realistic_12", false, 12, "frame.14"},
                    NumberCase{"realistic_0_is_the_first", false, 0, "frame.1"},
                    NumberCase{"realistic_13_is_the_first", false, 13, "frame.1"},
                    NumberCase{"coloured_2", true, 2, "frame.2"},
                    NumberCase{"coloured_3", true, 3, "frame.8"},
                    NumberCase{"coloured_4", true, 4, "frame.6"},
                    NumberCase{"coloured_5", true, 5, "frame.7"},
                    NumberCase{"coloured_6_is_the_first", true, 6, "frame.1"}),
    test::CaseName{});

// The synthesised frames: a light opening at the quarter points and the
// centre, a moulding that is never light, at most a fifth of the height
// wide, so the opening found is the light area.
class FramePictures : public testing::TestWithParam<int> {};

TEST_P(FramePictures, HaveALightOpeningInsideADarkMoulding) {
    const std::string name = "frame." + std::to_string(GetParam());
    const Bitmap& frame = resources::FindPicture(name);
    const int w = frame.width(), h = frame.height();
    ASSERT_GT(w, h);
    EXPECT_TRUE(IsLightFramePixel(frame, w / 2, h / 2));
    EXPECT_TRUE(IsLightFramePixel(frame, w / 4, h / 2));
    EXPECT_TRUE(IsLightFramePixel(frame, w / 2, h / 4));
    const FrameOpening o = FindFrameOpening(frame);
    for (const int side : {o.left, o.top, o.right + 2, o.bottom + 2}) {
        EXPECT_GT(side, h / 20);
        EXPECT_LE(side, h / 5 + 1);
    }
    for (int x = 0; x < o.left; ++x) ASSERT_FALSE(IsLightFramePixel(frame, x, h / 3)) << x;
    for (int y = 0; y < o.top; ++y) ASSERT_FALSE(IsLightFramePixel(frame, w / 3, y)) << y;
    for (int x = 0; x < w; ++x) ASSERT_FALSE(IsLightFramePixel(frame, x, 0));
}

INSTANTIATE_TEST_SUITE_P(Numbers, FramePictures, testing::Range(1, 15));

}  // namespace
}  // namespace mq
