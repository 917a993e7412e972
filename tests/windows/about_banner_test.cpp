/*
 * Tests the about banner: the cylinder table, how DrawBannerFrame wraps a strip round a cylinder
 * into a frame, and how MakeBannerStrip builds the strip from a splash picture and version text. A
 * patterned strip lets each frame pixel be traced back to exactly one strip column and one shade.
 * The parameterised cases check single columns against values worked out by hand from the table.
 * The plain tests cover the untouched border, clamping at zero and the refused sizes and frame
 * numbers.
 */
#include "windows/about_banner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/case_name.h"
#include "support/qt_app.h"
#include "windows/splash_pictures.h"

namespace mq {
namespace {

// A strip whose pixels differ from column to column and channel to channel,
// some of them darker than the deepest shade of the cylinder.
Bitmap PatternStrip() {
    // Each channel mixes x and y differently, so neighbouring columns and rows never look alike;
    // for example pixel (10, 0) holds 70, 130 and 10 in its three channels.
    Bitmap strip(kBannerStripWidth, kBannerHeight);
    for (int y = 0; y < kBannerHeight; ++y) {
        for (int x = 0; x < kBannerStripWidth; ++x) {
            std::uint8_t* p = strip.pixel(x, y);
            p[0] = static_cast<std::uint8_t>((x * 7 + y) % 256);
            p[1] = static_cast<std::uint8_t>((x * 13 + 3 * y) % 256);
            p[2] = static_cast<std::uint8_t>((x + 5 * y) % 256);
        }
    }
    return strip;
}

// The table has 361 entries, k from 0 to 360; it falls by at most one per step, so every output
// column between the two edges is written at least once.
TEST(CylinderTableTest, RunsFrom112DownTo112BelowZeroThroughEveryWholeNumber) {
    const auto& T = CylinderTable();
    EXPECT_EQ(T[0], 112);
    EXPECT_EQ(T[1], 111);
    EXPECT_EQ(T[179], 0);
    EXPECT_EQ(T[180], 0);
    EXPECT_EQ(T[181], -1);
    EXPECT_EQ(T[359], -112);
    EXPECT_EQ(T[360], -112);
    // T[180] is 0 and T[181] is -1 because 180 steps land just short of a quarter turn, where the
    // cosine is still slightly positive.
    for (int k = 1; k <= 360; ++k) {
        EXPECT_LE(T[k], T[k - 1]) << k;
        EXPECT_GE(T[k], T[k - 1] - 1) << k;  // no output column is skipped
    }
}

// One hand-worked pixel: which strip column should appear at output column X in frame C, and how
// much it is darkened.
struct FrameColumnCase {
    const char* name;
    int C;            // the frame
    int X;            // output column
    int stripColumn;  // the strip column it shows
    int shade;        // subtracted from each channel
};

class BannerFrameTest : public ::testing::TestWithParam<FrameColumnCase> {};

// In these cases the output column is 117 + T[k]; for right_edge_is_k0, C = 0 and k = 0 give
// column 117 + 112 = 229, strip column (0 + 360 - 0) mod 1225 = 360 and shade 112 div 2 = 56.
TEST_P(BannerFrameTest, ShowsTheLastStripColumnWrittenThereDarkenedByItsShade) {
    const FrameColumnCase& c = GetParam();
    const Bitmap strip = PatternStrip();
    Bitmap frame(kBannerFrameWidth, kBannerHeight);
    DrawBannerFrame(strip, c.C, frame);
    // Three rows are enough, since the pattern changes with y and the mapping uses only the
    // column.
    for (int y : {0, 37, 109}) {
        for (int channel = 0; channel < 3; ++channel) {
            // The frame is drawn with k running from 360 down to 0, so where several k share a
            // column the smallest one wins; column 117 gets k = 179 and strip column 181, not 180.
            const int expected = std::max(0, strip.pixel(c.stripColumn, y)[channel] - c.shade);
            EXPECT_EQ(frame.pixel(c.X, y)[channel], expected) << "row " << y << " channel " << channel;
        }
    }
}

// Worked out from T[k] = Floor(112 cos(k x 0.008726646)), k from 360 down to 0,
// strip column (C + 360 - k) mod 1225, shade |T[k]| div 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerFrameTest,
    ::testing::Values(FrameColumnCase{"right_edge_is_k0", 0, 229, 360, 56},
                      FrameColumnCase{"next_to_right_edge", 0, 228, 359, 55},
                      FrameColumnCase{"left_edge_last_written_by_k345", 0, 5, 15, 56},
                      FrameColumnCase{"next_to_left_edge", 0, 6, 21, 55},
                      FrameColumnCase{"centre_last_written_by_k179", 0, 117, 181, 0},
                      FrameColumnCase{"left_of_centre", 0, 116, 179, 0},
                      FrameColumnCase{"right_of_centre", 0, 118, 182, 0},
                      FrameColumnCase{"wraps_round_the_strip_end", 1000, 229, 135, 56},
                      FrameColumnCase{"wraps_at_the_centre", 1000, 117, 1181, 0},
                      FrameColumnCase{"last_frame_left_edge", 1224, 5, 14, 56},
                      FrameColumnCase{"last_frame_right_edge", 1224, 229, 359, 56}),
    test::CaseName());

// Columns 0 to 4 and 230 to 234 lie outside 117 ± 112, so the filler value 77 must survive there,
// while column 5, the left edge, must change.
TEST(BannerFrameTest, LeavesTheFiveColumnsOnEitherSideAsTheyWere) {
    const Bitmap strip = PatternStrip();
    Bitmap frame(kBannerFrameWidth, kBannerHeight);
    frame.fill(77);
    DrawBannerFrame(strip, 500, frame);
    for (int x : {0, 4, 230, 234}) {
        EXPECT_EQ(frame.pixel(x, 50)[0], 77) << x;
        EXPECT_EQ(frame.pixel(x, 50)[2], 77) << x;
    }
    EXPECT_NE(frame.pixel(5, 50)[0], 77);
}

// At the right edge the shade is 56, so 20 - 56 clamps to 0; the centre has shade 0 and keeps 20.
TEST(BannerFrameTest, ClampsDarkPixelsAtZero) {
    Bitmap strip(kBannerStripWidth, kBannerHeight);
    strip.fill(20);
    Bitmap frame(kBannerFrameWidth, kBannerHeight);
    DrawBannerFrame(strip, 0, frame);
    EXPECT_EQ(frame.pixel(229, 0)[1], 0);   // 20 - 56
    EXPECT_EQ(frame.pixel(117, 0)[1], 20);  // not shaded
}

// A wrong frame width, a strip one column short, a frame number equal to the strip width and a
// negative frame number are each refused with invalid_argument.
TEST(BannerFrameTest, RefusesPicturesOfOtherSizesAndFramesOutOfRange) {
    const Bitmap strip = PatternStrip();
    Bitmap frame(kBannerFrameWidth, kBannerHeight);
    Bitmap narrow(200, kBannerHeight);
    EXPECT_THROW(DrawBannerFrame(strip, 0, narrow), std::invalid_argument);
    EXPECT_THROW(DrawBannerFrame(Bitmap(1224, kBannerHeight), 0, frame), std::invalid_argument);
    EXPECT_THROW(DrawBannerFrame(strip, kBannerStripWidth, frame), std::invalid_argument);
    EXPECT_THROW(DrawBannerFrame(strip, -1, frame), std::invalid_argument);
}

// The 414-pixel splash covers strip columns 250 to 663; everything to either side stays white.
TEST(BannerStripTest, HoldsTheSplashPictureAtX250AndTheRedVersionOnWhite) {
    test::QtApp();
    QImage splash(414, 124, QImage::Format_RGB32);
    splash.fill(QColor(10, 20, 30));
    const Bitmap strip = MakeBannerStrip(splash, QStringLiteral("Version 3.40 "));
    ASSERT_EQ(strip.width(), kBannerStripWidth);
    ASSERT_EQ(strip.height(), kBannerHeight);
    // Bitmap pixels store blue, green, red in that order, so the bytes are reversed to build the
    // QColor.
    const auto bgr = [&](int x, int y) {
        const std::uint8_t* p = strip.pixel(x, y);
        return QColor(p[2], p[1], p[0]);
    };
    EXPECT_EQ(bgr(249, 10), QColor(Qt::white));
    EXPECT_EQ(bgr(250, 10), QColor(10, 20, 30));
    EXPECT_EQ(bgr(663, 60), QColor(10, 20, 30));
    EXPECT_EQ(bgr(664, 10), QColor(Qt::white));
    EXPECT_EQ(bgr(1224, 109), QColor(Qt::white));
    // The version text: red ink on a white box over the splash picture.
    int red = 0, white = 0;
    // Counts instead of exact pixels: the check needs only some red ink and a mostly white box in
    // this area, not particular glyph shapes.
    for (int y = 82; y < kBannerHeight; ++y) {
        for (int x = 535; x < 640; ++x) {
            const QColor c = bgr(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            white += c == QColor(Qt::white);
        }
    }
    EXPECT_GT(red, 40);
    EXPECT_GT(white, 400);
}

}  // namespace
}  // namespace mq
