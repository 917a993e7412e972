// The picture steps of a completed run's last step: the rebuild at the
// source size plus the margin, the solid and lined frames, the shadows of
// the realistic and coloured frames, the brush-stroke edges and the calls of
// the picture frames and the triptych.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/canvas24.h"
#include "imaging/finish/last_step.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

constexpr Rgb kFill{10, 20, 30};
constexpr Rgb kLine{250, 240, 230};

FrameChoice Frame(FrameStyle style, int margin, bool add = true) {
    FrameChoice f;
    f.addFrame = add;
    f.style = style;
    f.margin = margin;
    f.pictureFrame = 7;
    f.colourFrame = 4;
    f.fill = kFill;
    f.line = kLine;
    return f;
}

// Records what the last step asked of the finishing tools; its painter
// paints the canvas in the colour of the side's P3.
class RecordingTools : public FrameTools {
public:
    bool painter = false;
    std::vector<std::string> calls;
    std::vector<EffectParameters> strokeParams;

    void addFrame(Bitmap& r, int n) override { calls.push_back("frame " + Size(r) + " " + std::to_string(n)); }
    void addColorFrame(Bitmap& r, int n) override {
        calls.push_back("colour frame " + Size(r) + " " + std::to_string(n));
    }
    void addTriptych(Bitmap& r, int m) override { calls.push_back("triptych " + Size(r) + " " + std::to_string(m)); }
    bool canPaintStrokes() const override { return painter; }
    void beginStrokeEdges() override { calls.push_back("begin"); }
    void endStrokeEdges() override { calls.push_back("end"); }
    void paintStrokes(const Bitmap& source, Bitmap& canvas, const EffectParameters& p) override {
        calls.push_back("strokes " + Size(source) + " " + Size(canvas));
        strokeParams.push_back(p);
    }

private:
    static std::string Size(const Bitmap& b) { return std::to_string(b.width()) + "x" + std::to_string(b.height()); }
};

struct MarginCase {
    const char* name;
    FrameChoice frame;
    int margin;
};

class FrameMarginCases : public testing::TestWithParam<MarginCase> {};

TEST_P(FrameMarginCases, IsTheFramesMarginOnlyWhenFramedAndNotATriptych) {
    EXPECT_EQ(FrameMargin(GetParam().frame), GetParam().margin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameMarginCases,
    testing::Values(MarginCase{"unticked", Frame(FrameStyle::Solid, 150, false), 0},
                    MarginCase{"solid", Frame(FrameStyle::Solid, 150), 150},
                    MarginCase{"lined", Frame(FrameStyle::Lined, 33), 33},
                    MarginCase{"brushstrokes", Frame(FrameStyle::Brushstrokes, 20), 20},
                    MarginCase{"triptych_takes_none", Frame(FrameStyle::HorizontalTriptych, 150), 0}),
    test::CaseName{});

// A result larger than the source: the rebuild takes its centred area.
TEST(LastStep, WithoutAFrameTheResultIsRebuiltAtTheSourceSizeFromItsCentre) {
    const Bitmap result = test::PatternPicture(31, 20);
    RecordingTools tools;
    Bitmap framed = result;
    FrameCompletedRun(framed, 20, 11, Frame(FrameStyle::Solid, 150, false), tools);
    ASSERT_EQ(framed.width(), 20);
    ASSERT_EQ(framed.height(), 11);
    // left 31 div 2 - 20 div 2 = 5, top 20 div 2 - 11 div 2 = 5
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(GetRgb(framed, x, y), GetRgb(result, x + 5, y + 5));
    EXPECT_TRUE(tools.calls.empty());
}

// What each pixel of a framed 8 x 6 picture becomes: the fill colour (f),
// the line colour (l) or the picture's own pixel (p).

struct FrameCase {
    const char* name;
    FrameStyle style;
    int margin;
    std::vector<std::string> rows;
};

class SolidAndLinedFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(SolidAndLinedFrames, PaintTheMarginRingsAndLine) {
    const FrameCase& c = GetParam();
    const Bitmap source = test::PatternPicture(8, 6);
    RecordingTools tools;
    Bitmap framed = source;
    FrameCompletedRun(framed, 8, 6, Frame(c.style, c.margin), tools);
    ASSERT_EQ(framed.height(), static_cast<int>(c.rows.size()));
    const int m = c.margin / 2;
    for (int y = 0; y < framed.height(); ++y) {
        ASSERT_EQ(framed.width(), static_cast<int>(c.rows[y].size()));
        for (int x = 0; x < framed.width(); ++x) {
            const char want = c.rows[y][x];
            const Rgb got = GetRgb(framed, x, y);
            const Rgb expected = want == 'f' ? kFill : want == 'l' ? kLine : GetRgb(source, x - m, y - m);
            EXPECT_EQ(got, expected) << want << " at " << x << "," << y;
        }
    }
    EXPECT_TRUE(tools.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolidAndLinedFrames,
    testing::Values(
        FrameCase{"solid_margin0_has_no_rings", FrameStyle::Solid, 0,
                  {"pppppppp", "pppppppp", "pppppppp", "pppppppp", "pppppppp", "pppppppp"}},
        FrameCase{"solid_margin2_paints_the_pictures_two_outer_rings", FrameStyle::Solid, 2,
                  {"ffffffffff", "ffffffffff", "ffffffffff", "fffppppfff", "fffppppfff", "ffffffffff", "ffffffffff", "ffffffffff"}},
        FrameCase{"odd_margin3_is_one_wider_right_and_below", FrameStyle::Solid, 3,
                  {"fffffffffff", "fffffffffff", "fffffffffff", "fffpppppfff", "fffpppppfff", "fffpppppfff", "fffffffffff", "fffffffffff", "fffffffffff"}},
        FrameCase{"lined_margin4_line_on_the_outermost_ring", FrameStyle::Lined, 4,
                  {"llllllllllll", "lffffffffffl", "lffffffffffl", "lffffffffffl", "lfffppppfffl", "lfffppppfffl", "lffffffffffl", "lffffffffffl", "lffffffffffl", "llllllllllll"}},
        FrameCase{"lined_margin3_line_falls_outside", FrameStyle::Lined, 3,
                  {"fffffffffff", "fffffffffff", "fffffffffff", "fffpppppfff", "fffpppppfff", "fffpppppfff", "fffffffffff", "fffffffffff", "fffffffffff"}},
        FrameCase{"lined_margin9_line_two_and_three_outside_the_picture", FrameStyle::Lined, 9,
                  {"fffffffffffffffff", "fffffffffffffffff", "fflllllllllllllff", "fflffffffffffflff", "fflffffffffffflff", "fflffffffffffflff", "fflfffpppppffflff", "fflfffpppppffflff", "fflfffpppppffflff", "fflffffffffffflff", "fflffffffffffflff", "fflffffffffffflff", "fflllllllllllllff", "fffffffffffffffff", "fffffffffffffffff"}}),
    test::CaseName{});

// Uniform 200: 80 darker at the top and left edges, 8 less a pixel inward;
// the top-left 10 x 10 corner is then blurred (its own outer ring kept).
TEST(ShadeTopLeftEdges, DarkensTheTopAndLeftEdgesAndBlursTheCorner) {
    Bitmap bmp = test::Uniform(30, 30, 200);
    ShadeTopLeftEdges(bmp);
    struct Probe {
        int x, y, value;
    };
    const Probe probes[] = {
        {15, 0, 120}, {15, 5, 160}, {15, 9, 192}, {15, 10, 200}, {0, 15, 120}, {5, 15, 160}, {12, 12, 200},
        {29, 3, 144}, {0, 0, 120},  {9, 0, 120},  {0, 9, 120},
        {5, 5, 156},  // (5 x 152 + 3 x 160 + 168) div 9
    };
    for (const Probe& p : probes) EXPECT_EQ(GetRgb(bmp, p.x, p.y).r, p.value) << p.x << "," << p.y;
}

TEST(ShadeTopLeftEdges, NeverGoesBelowBlack) {
    Bitmap bmp = test::Uniform(12, 12, 50);
    ShadeTopLeftEdges(bmp);
    EXPECT_EQ(GetRgb(bmp, 11, 0).r, 0);
    EXPECT_EQ(GetRgb(bmp, 11, 5).r, 10);
}

struct ToolCase {
    const char* name;
    FrameStyle style;
    int margin;
    std::vector<std::string> calls;
};

class PictureFrameCalls : public testing::TestWithParam<ToolCase> {};

TEST_P(PictureFrameCalls, CallTheFinishingToolOnTheMarginPicture) {
    const ToolCase& c = GetParam();
    RecordingTools tools;
    Bitmap result = test::PatternPicture(8, 6);
    FrameCompletedRun(result, 8, 6, Frame(c.style, c.margin), tools);
    EXPECT_EQ(tools.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PictureFrameCalls,
    testing::Values(ToolCase{"realistic_frame_number", FrameStyle::Realistic, 12, {"frame 20x18 7"}},
                    ToolCase{"coloured_frame_number", FrameStyle::Colored, 12, {"colour frame 20x18 4"}},
                    ToolCase{"triptych_gets_the_margin_and_no_margin_picture", FrameStyle::HorizontalTriptych,
                             150, {"triptych 8x6 150"}},
                    ToolCase{"brushstrokes_without_a_painter_keep_the_margin_only", FrameStyle::Brushstrokes, 12,
                             {}}),
    test::CaseName{});

// The realistic frame shades the picture, builds the margin, then shades
// the margin picture's own top and left edges.
TEST(LastStep, RealisticFrameShadesThePictureAndTheMargin) {
    RecordingTools tools;
    Bitmap result = test::Uniform(40, 30, 200);
    FrameCompletedRun(result, 40, 30, Frame(FrameStyle::Realistic, 20), tools);
    ASSERT_EQ(result.width(), 60);
    // The margin: fill 10, 20, 30 less 80 at the edge, 40 five pixels in.
    EXPECT_EQ(GetRgb(result, 30, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(result, 30, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(result, 30, 45), kFill);
    // The picture at (10, 10) inside the rings: its own shadow, row 2 of
    // the picture, 200 - 64; the margin's shadow ends at distance 10.
    EXPECT_EQ(GetRgb(result, 30, 12).r, 136);
    EXPECT_EQ(GetRgb(result, 30, 25).r, 200);
}

// Without a frame margin the bands are 10 pixels wide; a painter that
// paints nothing leaves the fill colour (black here), so the merge shows
// the picture's share: pure strokes in the outer half, then 5 % more a
// pixel inward.
TEST(BrushStrokeEdges, BandsOfTenMergeWithTheirSharesAndTheirParameters) {
    RecordingTools tools;
    tools.painter = true;
    Bitmap result = test::Uniform(40, 30, 200);
    FrameChoice frame = Frame(FrameStyle::Brushstrokes, 1);
    frame.fill = {0, 0, 0};
    FrameCompletedRun(result, 40, 30, frame, tools);
    ASSERT_EQ(result.width(), 41);
    EXPECT_EQ(tools.calls, (std::vector<std::string>{"begin", "strokes 41x10 41x10", "strokes 41x10 41x10",
                                                     "strokes 10x31 10x31", "strokes 10x31 10x31", "end"}));
    const EffectParameters top{23, 150, 40, 0, 190}, left{21, 150, 55, 0, 230};
    ASSERT_EQ(tools.strokeParams.size(), 4u);
    EXPECT_EQ(tools.strokeParams[0], top);
    EXPECT_EQ(tools.strokeParams[1], top);
    EXPECT_EQ(tools.strokeParams[2], left);
    EXPECT_EQ(tools.strokeParams[3], left);

    // Column 20 lies outside the left and right bands. Top band rows 0..9:
    // strokes to k = 6, then 10, 15 and 20 %.
    const int column[21] = {0, 0, 0, 0, 0, 0, 0, 20, 30, 40, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200};
    // Bottom band rows 21..30: k = 0 (row 21) mixes 25 %, then 20, 15, 10, 5,
    // 0 % at k = 5, pure strokes beyond.
    const int bottom[10] = {50, 40, 30, 20, 10, 0, 0, 0, 0, 0};
    for (int y = 0; y < 21; ++y) EXPECT_EQ(GetRgb(result, 20, y).r, column[y]) << "row " << y;
    for (int k = 0; k < 10; ++k) EXPECT_EQ(GetRgb(result, 20, 21 + k).r, bottom[k]) << "row " << 21 + k;
}

}  // namespace
}  // namespace mq
