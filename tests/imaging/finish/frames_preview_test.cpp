// The frames window's corner preview: the plain and lined corners, the
// picture frames stretched and never turned, the triptych's band for wide
// and tall pictures, the brush-stroke strips kept within the preview, and
// the black border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/finish/frames_preview.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

constexpr Rgb kFill{10, 20, 30};
constexpr Rgb kLine{250, 240, 230};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kWhite{255, 255, 255};

FramesPreviewValues Values(FrameStyle style, int margin) {
    FramesPreviewValues v;
    v.style = static_cast<int>(style);
    v.margin = margin;
    v.fill = kFill;
    v.line = kLine;
    v.panelDistance = 2;
    return v;
}

Bitmap Preview(const Bitmap& source, const FramesPreviewValues& v) {
    Bitmap preview;
    DrawFramesPreview(preview, source, v);
    return preview;
}

TEST(FramesPreview, SolidCornerHasFillBordersOnGreyAndThePictureUnscaled) {
    const Bitmap photo = test::PatternPicture(48, 32);
    const Bitmap p = Preview(photo, Values(FrameStyle::Solid, 20));
    ASSERT_EQ(p.width(), 200);
    ASSERT_EQ(p.height(), 200);
    EXPECT_EQ(GetRgb(p, 1, 1), kGrey);
    EXPECT_EQ(GetRgb(p, 2, 2), kFill);
    EXPECT_EQ(GetRgb(p, 150, 11), kFill);
    EXPECT_EQ(GetRgb(p, 11, 150), kFill);
    EXPECT_EQ(GetRgb(p, 150, 150), kGrey);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_EQ(GetRgb(p, 10 + x, 10 + y), GetRgb(photo, x, y));
    EXPECT_EQ(GetRgb(p, 58, 20), kGrey);
}

TEST(FramesPreview, LinedCornerDrawsTheLineTwoPixelsOutsideThePicture) {
    const Bitmap photo = test::PatternPicture(48, 32);
    const Bitmap p = Preview(photo, Values(FrameStyle::Lined, 20));
    for (const int along : {8, 60, 199}) {
        EXPECT_EQ(GetRgb(p, along, 8), kLine) << along;
        EXPECT_EQ(GetRgb(p, 8, along), kLine) << along;
    }
    EXPECT_EQ(GetRgb(p, 7, 7), kFill);
    EXPECT_EQ(GetRgb(p, 10, 10), GetRgb(photo, 0, 0));
}

TEST(FramesPreview, BrushStrokeStyleStartsOnBlack) {
    const Bitmap p = Preview(test::PatternPicture(48, 32), Values(FrameStyle::Brushstrokes, 400));
    EXPECT_EQ(GetRgb(p, 1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(p, 199, 199), kFill);  // the fill borders cover the corner
}

// The frame photograph is stretched over 700 x 700 as it is, for a portrait
// picture too; the coloured style tints it, not the fill drawn after.
class PictureFramePreview : public testing::TestWithParam<FrameStyle> {};

TEST_P(PictureFramePreview, StretchesTheFrameUnturnedWithThePictureInsideTheFill) {
    FramesPreviewValues v = Values(GetParam(), 20);
    v.pictureFrame = 1;
    v.colourFrame = 1;
    v.offsets = {40, -30, 20};
    Bitmap frame(200, 200);
    Canvas24(frame).stretchDraw({0, 0, 700, 700}, RealisticFramePicture(1));
    // The fill starts at the first column and row that is not light,
    // searched from the corner's far side along row and column 180 before
    // any tint.
    int fx = 199, fy = 199;
    while (IsLightFramePixel(frame, fx, 180)) --fx;
    while (IsLightFramePixel(frame, 180, fy)) --fy;
    ASSERT_GT(fx, 20);
    ASSERT_GT(fy, 20);
    if (GetParam() == FrameStyle::Colored) TintPicture(frame, v.offsets);
    const Bitmap landscape = test::PatternPicture(48, 32), portrait = test::PatternPicture(32, 48);
    for (const Bitmap* photo : {&landscape, &portrait}) {
        const Bitmap p = Preview(*photo, v);
        EXPECT_EQ(GetRgb(p, 5, 100), GetRgb(frame, 5, 100));
        EXPECT_EQ(GetRgb(p, 100, 5), GetRgb(frame, 100, 5));
        EXPECT_EQ(GetRgb(p, fx, fy), kFill);
        EXPECT_EQ(GetRgb(p, fx - 1, 150), GetRgb(frame, fx - 1, 150));
        EXPECT_EQ(GetRgb(p, fx + 10, fy + 10), GetRgb(*photo, 0, 0));
        EXPECT_EQ(GetRgb(p, 199, 199), kFill);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, PictureFramePreview, testing::Values(FrameStyle::Realistic, FrameStyle::Colored),
                         [](const auto& info) { return std::string(info.index == 0 ? "Realistic" : "Coloured"); });

struct BandCase {
    const char* name;
    int width, height;
    Rgb fill, background;
    Rect band;
};

class TriptychPreview : public testing::TestWithParam<BandCase> {};

// The triptych of margin 4 and distance 2 stretched into a band of the
// fill colour centred across the preview.
TEST_P(TriptychPreview, ShowsTheTriptychInACentredBand) {
    const BandCase& c = GetParam();
    FramesPreviewValues v = Values(FrameStyle::HorizontalTriptych, 4);
    v.fill = c.fill;
    const Bitmap p = Preview(test::PatternPicture(c.width, c.height), v);
    const Rect& b = c.band;
    EXPECT_EQ(GetRgb(p, b.left, b.top), c.fill);  // the triptych's border
    EXPECT_EQ(GetRgb(p, b.right - 1, b.bottom - 1), c.fill);
    if (b.left > 0) {
        EXPECT_EQ(GetRgb(p, b.left - 1, 100), c.background);
        EXPECT_EQ(GetRgb(p, b.right, 100), c.background);
    } else {
        EXPECT_EQ(GetRgb(p, 100, b.top - 1), c.background);
        EXPECT_EQ(GetRgb(p, 100, b.bottom), c.background);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriptychPreview,
    testing::Values(
        // 72 x 28: b = floor(28 / 72 x 200) div 2 = 38.
        BandCase{"wide_picture_horizontal_band", 60, 20, kFill, kWhite, {0, 62, 200, 138}},
        // 32 x 68: b = floor(32 / 68 x 200) div 2 = 47.
        BandCase{"tall_picture_vertical_band", 20, 60, kFill, kWhite, {53, 0, 147, 200}},
        BandCase{"light_fill_shows_on_grey", 60, 20, {250, 250, 250}, kGrey, {0, 62, 200, 138}}),
    test::CaseName{});

struct StripCall {
    int width, height;
    EffectParameters params;
};

// Paints each strip's canvas white and records the call.
StripPainter Recorder(std::vector<StripCall>& calls) {
    return [&calls](const Bitmap& source, Bitmap& canvas, const EffectParameters& p) {
        EXPECT_EQ(source.width(), canvas.width());
        EXPECT_EQ(source.height(), canvas.height());
        calls.push_back({canvas.width(), canvas.height(), p});
        canvas.fill(255);
    };
}

// A margin of 10 gives strips of 10: strokes up to row 6 (T div 2 + 1), then
// the picture's share 10, 15 and 20 %.
TEST(PreviewStrips, PaintTheTopThenTheLeftStripAndMergeThem) {
    Bitmap preview = test::Uniform(200, 200, 0);
    std::vector<StripCall> calls;
    EXPECT_TRUE(PaintPreviewStrips(preview, 10, kFill, [] { return false; }, Recorder(calls)));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].width, 200);
    EXPECT_EQ(calls[0].height, 10);
    EXPECT_EQ(calls[0].params, (EffectParameters{23, 150, 40, 0, 190}));
    EXPECT_EQ(calls[1].width, 10);
    EXPECT_EQ(calls[1].height, 200);
    EXPECT_EQ(calls[1].params, (EffectParameters{21, 150, 55, 0, 230}));
    const int column[11] = {255, 255, 255, 255, 255, 255, 255, 229, 216, 204, 0};
    for (int y = 0; y < 11; ++y) EXPECT_EQ(GetRgb(preview, 100, y).r, column[y]) << y;
    for (int x = 0; x < 11; ++x) EXPECT_EQ(GetRgb(preview, x, 100).r, column[x]) << x;
}

// Strips thicker than the preview are cut to it.
TEST(PreviewStrips, AreKeptWithinThePreview) {
    Bitmap preview = test::Uniform(200, 200, 0);
    std::vector<StripCall> calls;
    EXPECT_TRUE(PaintPreviewStrips(preview, 349, kFill, [] { return false; }, Recorder(calls)));
    ASSERT_EQ(calls.size(), 2u);
    for (const StripCall& call : calls) {
        EXPECT_EQ(call.width, 200);
        EXPECT_EQ(call.height, 200);
        EXPECT_EQ(call.params.P1, call.params.P3 == 40 ? 120 : 100);
    }
}

TEST(PreviewStrips, StopBeforeTheNextStripOnceTheWindowCloses) {
    Bitmap preview = test::Uniform(200, 200, 0);
    std::vector<StripCall> calls;
    int asked = 0;
    EXPECT_FALSE(PaintPreviewStrips(preview, 10, kFill, [&asked] { return ++asked == 2; }, Recorder(calls)));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(GetRgb(preview, 3, 100).r, 0);  // the left strip was never merged
}

TEST(PreviewBorder, IsTwoBlackPixelsAlongEveryEdge) {
    Bitmap preview = test::Uniform(200, 200, 200);
    DrawPreviewBorder(preview);
    for (const int i : {0, 1, 198, 199}) {
        EXPECT_EQ(GetRgb(preview, 100, i), (Rgb{0, 0, 0})) << i;
        EXPECT_EQ(GetRgb(preview, i, 100), (Rgb{0, 0, 0})) << i;
    }
    EXPECT_EQ(GetRgb(preview, 2, 2).r, 200);
    EXPECT_EQ(GetRgb(preview, 197, 197).r, 200);
}

}  // namespace
}  // namespace mq
