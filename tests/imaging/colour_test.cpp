/*
 * Exercises the colour operations (inversion, saturation, contrast, brightness, enhancement and
 * mean colour) on solid or random pictures and compares each result with an expected bitmap. One
 * table sends single-colour pictures through each per-pixel operation, and a second checks that a
 * percent of 0 changes nothing. Saturation runs against a RecordingHost, whose pump count and stop
 * point show how often the operation pumps and which rows a stop leaves changed. Banded saturation
 * must match a run with no helpers. Enhancement must match a reference that converts each pixel
 * through HLS on its own.
 */
#include "imaging/ops/colour.h"

#include <gtest/gtest.h>

#include <functional>

#include "filter_fixtures.h"
#include "imaging/ops/hls.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::RandomPicture;
using test::Solid;

// Each byte v becomes 255 - v, so 0, 100 and 255 turn into 255, 155 and 0.
TEST(InvertColours, EveryByteBecomesItsComplement) {
    Bitmap bmp = Solid(3, 2, {0, 100, 255});
    InvertColours(bmp);
    EXPECT_EQ(bmp, Solid(3, 2, {255, 155, 0}));
}

// The EXPECT_NE after the first pass keeps an operation that does nothing from passing as its own
// inverse.
TEST(InvertColours, TwiceRestoresThePicture) {
    const Bitmap original = RandomPicture(7, 5, 1);
    Bitmap bmp = original;
    InvertColours(bmp);
    EXPECT_NE(bmp, original);
    InvertColours(bmp);
    EXPECT_EQ(bmp, original);
}

// One row past kMaxRows must be refused with PictureLimitError rather than processed.
TEST(InvertColours, RefusesMoreRowsThanTheRowTable) {
    Bitmap tall(1, kMaxRows + 1);
    EXPECT_THROW(InvertColours(tall), PictureLimitError);
}

// One pixel through a per-pixel operation.
struct PixelCase {
    const char* name;
    // The operation works in place on the picture; in is the colour before it and out the colour
    // every pixel must have after it.
    std::function<void(Bitmap&)> op;
    Rgb in, out;
};

class PixelTable : public testing::TestWithParam<PixelCase> {};

// Each pixel of a 2x2 solid picture must map to the same out colour, so the operation cannot
// depend on position here.
TEST_P(PixelTable, MapsThePixel) {
    const PixelCase& c = GetParam();
    Bitmap bmp = Solid(2, 2, c.in);
    c.op(bmp);
    EXPECT_EQ(bmp, Solid(2, 2, c.out));
}

// Gives ChangeSaturation a fresh host of its own so table entries can call it with only a picture
// and a percent.
void Saturation(Bitmap& bmp, int percent) {
    test::RecordingHost host;
    ChangeSaturation(bmp, percent, host);
}

// The saturation rows fit v + (v - m) x percent div 100 clamped to 0..255, with m the truncated
// mean of the three channels. Red at -100 has m = 85, so every channel becomes 85. (200, 100, 0)
// at +100 has m = 100, giving 300 → 255, 100 and -100 → 0. Contrast fits the same rule with its
// second argument in place of m: 200 + 72 x 50 div 100 = 236. Brightness moves a channel toward
// 255 by (255 - v) x p div 100 or toward 0 by v x p div 100, so 200 + 55 x 50 div 100 = 227.
const PixelCase kPixelCases[] = {
    {"SaturationMinus100TurnsGrey",
     [](Bitmap& b) { Saturation(b, -100); },
     {255, 0, 0},
     {85, 85, 85}},
    {"SaturationPlus100DoublesDistance",
     [](Bitmap& b) { Saturation(b, 100); },
     {200, 100, 0},
     {255, 100, 0}},
    // (10 - 40) * 50 div 100 = -15 and (100 - 40) * 50 div 100 = 30.
    {"SaturationHalfStep", [](Bitmap& b) { Saturation(b, 50); }, {10, 10, 100}, {0, 0, 130}},
    // Truncation toward zero: (39 - 40) * 50 div 100 = 0, not -1.
    {"SaturationTruncatesTowardZero",
     [](Bitmap& b) { Saturation(b, 50); },
     {39, 39, 42},
     {39, 39, 43}},
    {"ContrastPivotBelow",
     [](Bitmap& b) { ChangeContrast(b, 128, 50); },
     {0, 128, 200},
     {0, 128, 236}},
    {"ContrastClampsAbove",
     [](Bitmap& b) { ChangeContrast(b, 128, 50); },
     {255, 255, 255},
     {255, 255, 255}},
    {"ContrastReduces",
     [](Bitmap& b) { ChangeContrast(b, 127, -50); },
     {27, 127, 227},
     {77, 127, 177}},
    {"ContrastTruncatesTowardZero",
     [](Bitmap& b) { ChangeContrast(b, 128, 10); },
     {119, 137, 128},
     {119, 137, 128}},
    {"BrightnessTowardWhite",
     [](Bitmap& b) { ChangeBrightness(b, 50); },
     {0, 200, 255},
     {127, 227, 255}},
    {"BrightnessTowardBlack",
     [](Bitmap& b) { ChangeBrightness(b, -50); },
     {200, 1, 0},
     {100, 1, 0}},
    {"Brightness100IsWhite",
     [](Bitmap& b) { ChangeBrightness(b, 100); },
     {0, 77, 254},
     {255, 255, 255}},
    {"BrightnessMinus100IsBlack",
     [](Bitmap& b) { ChangeBrightness(b, -100); },
     {1, 77, 255},
     {0, 0, 0}},
    {"BrightnessOverWhiteClamps",
     [](Bitmap& b) { ChangeBrightness(b, 300); },
     {0, 100, 200},
     {255, 255, 255}},
    {"EnhanceKeepsBlack", [](Bitmap& b) { EnhanceColours(b, b); }, {0, 0, 0}, {0, 0, 0}},
    {"EnhanceKeepsWhite",
     [](Bitmap& b) { EnhanceColours(b, b); },
     {255, 255, 255},
     {255, 255, 255}},
    // Luminance 120 becomes 124; a grey has no saturation to raise.
    {"EnhanceLightensGrey",
     [](Bitmap& b) { EnhanceColours(b, b); },
     {128, 128, 128},
     {131, 131, 131}},
    // Saturation 240 stays 240, luminance 120 becomes 124.
    {"EnhanceKeepsFullSaturation",
     [](Bitmap& b) { EnhanceColours(b, b); },
     {255, 0, 0},
     {255, 9, 9}},
    // (140, 141, 114) becomes (140, 146, 136).
    {"EnhanceRaisesBoth", [](Bitmap& b) { EnhanceColours(b, b); }, {100, 150, 200}, {99, 155, 211}},
    // Luminance 5 stays; only the conversion's rounding moves the colour.
    {"EnhanceKeepsDarkLuminance", [](Bitmap& b) { EnhanceColours(b, b); }, {10, 0, 0}, {11, 0, 0}},
};

// Each entry of kPixelCases becomes a separately named instance of MapsThePixel.
INSTANTIATE_TEST_SUITE_P(Colour, PixelTable, testing::ValuesIn(kPixelCases),
                         test::CaseName());

// Percent 0 must leave every pixel as it was, the last row and column too.
class ZeroPercent : public testing::TestWithParam<std::function<void(Bitmap&)>> {};

// The whole random picture is compared with its copy, so a change to any single pixel fails.
TEST_P(ZeroPercent, LeavesEveryPixel) {
    const Bitmap original = RandomPicture(9, 7, 3);
    Bitmap bmp = original;
    GetParam()(bmp);
    EXPECT_EQ(bmp, original);
}

// Contrast is tried with both 128 and 0 as its second argument, which shows that this argument has
// no effect at 0 percent.
INSTANTIATE_TEST_SUITE_P(Colour, ZeroPercent,
                         testing::Values([](Bitmap& b) { Saturation(b, 0); },
                                         [](Bitmap& b) { ChangeContrast(b, 128, 0); },
                                         [](Bitmap& b) { ChangeContrast(b, 0, 0); },
                                         [](Bitmap& b) { ChangeBrightness(b, 0); }));

// Six rows give six pumps, one after each row. A host in preview gets none.
TEST(ChangeSaturation, PumpsAfterEveryRowOutsidePreview) {
    Bitmap bmp = RandomPicture(4, 6, 5);
    test::RecordingHost host;
    ChangeSaturation(bmp, 30, host);
    EXPECT_EQ(host.pumps, 6);

    test::RecordingHost preview;
    preview.preview = true;
    ChangeSaturation(bmp, 30, preview);
    EXPECT_EQ(preview.pumps, 0);
}

// With the stop raised at the fourth pump, the operation pumps exactly four times. Rows 0 to 3
// carry the +100 result and rows 4 to 9 keep (200, 100, 0), so the work ends after the row whose
// pump raised the stop.
TEST(ChangeSaturation, StopLeavesUpperRowsChangedAndLowerRowsAsTheyWere) {
    const Bitmap original = Solid(5, 10, {200, 100, 0});
    Bitmap bmp = original;
    test::RecordingHost host;
    host.stopAtPump = 4;
    ChangeSaturation(bmp, 100, host);
    EXPECT_EQ(host.pumps, 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(GetRgb(bmp, x, y), (y < 4 ? Rgb{255, 100, 0} : Rgb{200, 100, 0}))
                << x << "," << y;
}

// Preview skips the pumps, yet a stop set before the call still ends the work once row 0 is done:
// (2, 0) is changed and (0, 1) is not.
TEST(ChangeSaturation, StopRequestedInPreviewEndsAfterTheFirstRow) {
    Bitmap bmp = Solid(3, 4, {200, 100, 0});
    test::RecordingHost host;
    host.preview = true;
    host.stop = true;
    ChangeSaturation(bmp, 100, host);
    EXPECT_EQ(GetRgb(bmp, 2, 0), (Rgb{255, 100, 0}));
    EXPECT_EQ(GetRgb(bmp, 0, 1), (Rgb{200, 100, 0}));
}

// Rounds of rows over a team: the pixels, the pumps and, for a stop at any
// pump, the rows left as they were of one row after another, for every team
// and pictures of one round and of several.
TEST(ChangeSaturationInBands, StopsAndPumpsAsOneRowAfterAnother) {
    // Heights 1, 7 and 300 give one round of rows and several, and each height also seeds its own
    // random picture.
    for (const int h : {1, 7, 300}) {
        const Bitmap original = RandomPicture(9, h, static_cast<unsigned>(h));
        for (const int stopAt : {0, 1, 5, 40, 299}) {
            Bitmap expected = original;
            test::RecordingHost plain;
            plain.stopAtPump = stopAt;
            {
                // The run with no helpers, closed in its own scope, serves as the
                // one-row-after-another reference for this stop point.
                TileTeam alone(TileTeam::Helpers{0});
                ChangeSaturationInBands(expected, 45, plain, alone);
            }
            // Every helper count must reproduce the reference bitmap and its pump count exactly.
            for (const std::size_t helpers : {1u, 3u, 7u}) {
                Bitmap bmp = original;
                test::RecordingHost host;
                host.stopAtPump = stopAt;
                TileTeam team(TileTeam::Helpers{helpers});
                ChangeSaturationInBands(bmp, 45, host, team);
                // ASSERT ends the test at the first mismatch, so one bad combination does not
                // flood the output.
                ASSERT_EQ(bmp, expected) << h << " rows, stop at pump " << stopAt << ", " << helpers << " helpers";
                EXPECT_EQ(host.pumps, plain.pumps);
            }
        }
    }
}

// (255 - 128) x 2000000000 overflows 32 bits. The channels must still clamp to 0 and 255, with 128
// left on the pivot.
TEST(ChangeContrast, HugePercentClampsInsteadOfOverflowing) {
    Bitmap bmp = Solid(1, 1, {0, 128, 255});
    ChangeContrast(bmp, 128, 2000000000);
    EXPECT_EQ(GetRgb(bmp, 0, 0), (Rgb{0, 128, 255}));
}

// Only the 2x1 area of the source is written into the 3x2 destination: the rest keeps (1, 2, 3)
// and the source is left as it was.
TEST(EnhanceColours, WritesIntoALargerSeparateDestination) {
    const Bitmap src = Solid(2, 1, {100, 150, 200});
    Bitmap dst = Solid(3, 2, {1, 2, 3});
    EnhanceColours(src, dst);
    EXPECT_EQ(GetRgb(dst, 1, 0), (Rgb{99, 155, 211}));
    EXPECT_EQ(GetRgb(dst, 2, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(GetRgb(dst, 0, 1), (Rgb{1, 2, 3}));
    EXPECT_EQ(GetRgb(src, 0, 0), (Rgb{100, 150, 200}));
}

// Each pixel on its own through the conversion and the two curves.
Rgb EnhancedPixel(Rgb c) {
    const Hls hls = ColorRGBToHLS(PackColour(c.r, c.g, c.b));
    auto raise = [](int v, int divisor) {
        return v > 10 ? std::min(v * ((255 - v) / divisor + 100) / 100, 240) : v;
    };
    const std::uint32_t rgb =
        ColorHLSToRGB(hls.hue, raise(hls.luminance, 28), raise(hls.saturation, 7));
    // The packed colour carries red in the low byte, then green, then blue.
    return {std::uint8_t(rgb), std::uint8_t(rgb >> 8), std::uint8_t(rgb >> 16)};
}

TEST(EnhanceColours, EveryPixelAsIfConvertedOnItsOwn) {
    // Many colours, some repeated, so remembered colours and clashing ones
    // in the table of colours met both occur.
    Bitmap bmp = RandomPicture(300, 200, 12);
    // Every third pixel of row 7 gets the same colour, so identical colours recur along one row.
    for (int x = 0; x < 300; x += 3) SetRgb(bmp, x, 7, {1, 2, 3});
    const Bitmap original = bmp;
    EnhanceColours(bmp, bmp);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(GetRgb(bmp, x, y), EnhancedPixel(GetRgb(original, x, y))) << x << "," << y;
}

// A destination one row shorter than the source is refused with std::invalid_argument.
TEST(EnhanceColours, RefusesASmallerDestination) {
    const Bitmap src(3, 3);
    Bitmap dst(3, 2);
    EXPECT_THROW(EnhanceColours(src, dst), std::invalid_argument);
}

// The channels average to (10 + 11) / 2 = 10, truncated, and likewise 20 and 30.
TEST(ComputeMeanColour, TruncatesTheMeanOfEachChannel) {
    Bitmap bmp(2, 1);
    SetRgb(bmp, 0, 0, {10, 20, 30});
    SetRgb(bmp, 1, 0, {11, 21, 31});
    MeanColour mean;
    ComputeMeanColour(bmp, mean);
    EXPECT_EQ(mean, (MeanColour{10, 20, 30}));
}

TEST(ComputeMeanColour, SumsBeyondThirtyTwoBits) {
    // 32768 x 600 white pixels sum to more than 2^32 per channel.
    const Bitmap bmp = Solid(kMaxColumns, 600, {255, 254, 1});
    MeanColour mean;
    // Every pixel has the same colour, so the mean must equal it exactly; any wrapped sum would
    // give a different value.
    ComputeMeanColour(bmp, mean);
    EXPECT_EQ(mean, (MeanColour{255, 254, 1}));
}

// A fresh MeanColour holds {116, 149, 69}, and a picture with zero width must leave those values
// untouched.
TEST(ComputeMeanColour, StartsAtTheProgramDefaultsAndKeepsThemForAnEmptyPicture) {
    MeanColour mean;
    EXPECT_EQ(mean, (MeanColour{116, 149, 69}));
    ComputeMeanColour(Bitmap(0, 4), mean);
    EXPECT_EQ(mean, (MeanColour{116, 149, 69}));
}

}  // namespace
}  // namespace mq
