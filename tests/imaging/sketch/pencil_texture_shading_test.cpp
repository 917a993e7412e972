#include "imaging/sketch/pencil_texture_shading.h"

#include <gtest/gtest.h>

#include <array>

#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/tiles.h"
#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// A run whose generator these tests do not watch.
class UnwatchedRun {
public:
    operator const RunContext&() const { return run_; }

private:
    test::RecordingHost host_;
    test::TestRun run_{host_};
};

using test::Uniform;

// The tone tiles (0 darkest .. 9 lightest) of the pencil-hatching strip, the
// middle six sharpened as the fill uses them.
const std::array<Bitmap, 10>& Tiles() {
    static const std::array<Bitmap, 10> tiles = [] {
        std::array<Bitmap, 10> cut;
        for (int level = 0; level < 10; ++level) {
            cut[level].setSize(256, 205);
            GetImageListTile(resources::FindPicture("pencil.hatching"), cut[level], 256,
                             205, level % 5, level / 5);
            if (level >= 2 && level <= 7) Sharpen3x3(cut[level]);
        }
        return cut;
    }();
    return tiles;
}

const Bitmap& Tile(int level) { return Tiles()[level]; }

// The channel a white drawing pixel takes when mixed with weight 2 P3 into
// the fill of level q, fraction f, at picture pixel (x, y).
int OnWhite(int q, int f, int p3, int x, int y, int ch) {
    const auto at = [&](int level) { return level >= 10 ? 255 : Tile(level).pixel(x % 256, y % 205)[ch]; };
    const int tone = at(q + 1) * f / 24 + (24 - f) * at(q) / 24;
    return ((255 - 2 * p3) * 255 + 2 * p3 * tone) / 255;
}

struct ToneCase {
    const char* name;
    Rgb source;
    int p4;
    int level, fraction;
};

class ToneLevels : public ::testing::TestWithParam<ToneCase> {};

// The source's brightness, lifted by P4 div 2 - 120 and lowered by a third
// of the blue excess of bluish pixels, picks the two tiles; a white drawing
// takes their mix. The picture is larger than a tile, so the tiles repeat.
TEST_P(ToneLevels, PickTheTilesFromTheSourcesBrightness) {
    const ToneCase& c = GetParam();
    Bitmap src(300, 220);
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 300; ++x) SetRgb(src, x, y, c.source);
    Bitmap dst = Uniform(300, 220, 255);
    ShadeWithPencilTextures(src, dst, {.P3 = 100, .P4 = c.p4}, UnwatchedRun());
    Bitmap expected(300, 220);
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 300; ++x)
            for (int ch = 0; ch < 3; ++ch)
                expected.pixel(x, y)[ch] =
                    static_cast<std::uint8_t>(OnWhite(c.level, c.fraction, 100, x, y, ch));
    EXPECT_EQ(dst, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToneLevels,
    ::testing::Values(ToneCase{"WhiteBlendsTheTwoLightest", {255, 255, 255}, 128, 8, 7},  // O = 199
                      ToneCase{"BlackTakesTheDarkestAlone", {0, 0, 0}, 0, 0, 0},          // O = 0
                      ToneCase{"GreyUsesSharpenedTiles", {200, 200, 200}, 0, 3, 8},       // O = 80
                      ToneCase{"MidGreyFourAndFive", {93, 93, 93}, 255, 4, 4},            // O = 100
                      ToneCase{"LightGreySixAndSeven", {150, 150, 150}, 255, 6, 13},      // O = 157
                      ToneCase{"RedHasNoBlueExcess", {255, 0, 0}, 128, 1, 5},             // O = 29
                      ToneCase{"BlueLosesAThirdOfItsExcess", {0, 0, 255}, 128, 0, 0},     // 29 - 170
                      ToneCase{"BrightMixesTwoWhites", {255, 255, 255}, 255, 10, 15}),    // O = 262 -> 255
    test::CaseName());

TEST(ShadeWithPencilTextures, BlackDrawingStaysBlack) {
    Bitmap dst = Uniform(40, 30, 0);
    ShadeWithPencilTextures(Uniform(40, 30, 255), dst, {.P3 = 100, .P4 = 128}, UnwatchedRun());
    EXPECT_EQ(dst, Uniform(40, 30, 0));
}

// The drawing's lightness (r + g + 2 b) div 3 is capped at 255, so grey 192
// already counts as white and takes the tone itself; 191 keeps 1/255 of its
// own value.
TEST(ShadeWithPencilTextures, LightGreysCountAsWhite) {
    const Bitmap src = Uniform(20, 20, 0);  // with P4 = 0: tile 0 alone
    const int t = Tile(0).pixel(5, 5)[1];
    for (const auto& [grey, light] : {std::pair{192, 255}, std::pair{191, 254}}) {
        Bitmap dst = Uniform(20, 20, static_cast<std::uint8_t>(grey));
        ShadeWithPencilTextures(src, dst, {.P3 = 100, .P4 = 0}, UnwatchedRun());
        const int fill = ((255 - light) * grey + light * t) / 255;
        EXPECT_EQ(dst.pixel(5, 5)[1], (55 * grey + 200 * fill) / 255) << grey;
    }
}

// Blue counts twice in the drawing's lightness: (0 + 0 + 2 x 150) div 3.
TEST(ShadeWithPencilTextures, BlueCountsTwiceInTheDrawingsLightness) {
    Bitmap dst(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) SetRgb(dst, x, y, {0, 0, 150});
    ShadeWithPencilTextures(Uniform(20, 20, 0), dst, {.P3 = 100, .P4 = 0}, UnwatchedRun());
    const std::uint8_t* t = Tile(0).pixel(5, 5);
    const std::uint8_t* d = dst.pixel(5, 5);
    const int before[3] = {150, 0, 0};  // blue, green, red
    for (int ch = 0; ch < 3; ++ch) {
        const int fill = (155 * before[ch] + 100 * t[ch]) / 255;
        EXPECT_EQ(d[ch], (55 * before[ch] + 200 * fill) / 255) << ch;
    }
}

TEST(ShadeWithPencilTextures, P3ZeroLeavesTheDrawingButSeedsTheGenerator) {
    Bitmap dst = Uniform(20, 10, 140);
    test::RecordingHost host;
    const test::TestRun run(host, 5);
    ShadeWithPencilTextures(Uniform(20, 10, 60), dst, {.P3 = 0, .P4 = 128}, run);
    EXPECT_EQ(dst, Uniform(20, 10, 140));
    EXPECT_EQ(run.random().seed(), 1969u);
}

TEST(ShadeWithPencilTextures, AStopSeenAsTheEventsAreLetInLeavesTheRowsFromThereUnshaded) {
    const Bitmap white = Uniform(20, 40, 255);
    Bitmap whole;
    ShadeWithPencilTextures(Uniform(20, 40, 0), whole, {.P3 = 100, .P4 = 0}, UnwatchedRun());
    test::RecordingHost host;
    host.stopAtLetIn = 2;  // at row 16
    Bitmap dst = white;
    ShadeWithPencilTextures(Uniform(20, 40, 0), dst, {.P3 = 100, .P4 = 0}, test::TestRun(host));
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(GetRgb(dst, 5, y), GetRgb(y < 16 ? whole : white, 5, y)) << y;
    ASSERT_NE(GetRgb(whole, 5, 20), GetRgb(white, 5, 20));
}

TEST(ShadeWithPencilTextures, GivesTheDrawingTheSourcesSize) {
    Bitmap dst(3, 2);
    ShadeWithPencilTextures(Uniform(20, 10, 0), dst, {.P3 = 0, .P4 = 0}, UnwatchedRun());
    EXPECT_EQ(dst, Uniform(20, 10, 255));
}

}  // namespace
}  // namespace mq
