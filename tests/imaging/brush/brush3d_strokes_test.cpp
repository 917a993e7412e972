// The 3-D brush strokes: the seed, the levels and attempts the parameters
// give, brushes of one pixel and larger than the picture, the two variants,
// stops and pictures too small for a stroke centre.
#include <gtest/gtest.h>

#include "imaging/brush/brush3d_strokes.h"
#include "imaging/brush/brush_fixtures.h"
#include "imaging/resources/catalogue.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/small_photo.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

const BrushBitmap& BuiltIn() { return resources::FindBrush("brush.3d"); }

struct Stroked {
    Bitmap src, dst;
    test::RecordingHost host;
    RandomGenerator random{5};
};

void Stroke(Stroked& s, EffectParameters p, const BrushBitmap& brush = BuiltIn(), bool preview = false,
            bool doubleSize = false, VectorWidth vectors = WidestVectors(), TileTeam* team = nullptr) {
    test::BrushRun run(s.host, s.random);
    const Brush3DSettings settings{p, brush, doubleSize, vectors, team};
    if (preview)
        PaintBrush3DStrokesForPreview(s.src, s.dst, settings, run);
    else
        PaintBrush3DStrokes(s.src, s.dst, settings, run);
}

TEST(PaintBrush3DStrokes, SeedsWith69006SoAnyGeneratorStateGivesTheSamePainting) {
    Stroked a, b;
    a.src = b.src = test::SmallPhoto(60, 40);
    b.random.setSeed(123456);
    Stroke(a, {50, 50, 50, 130, 130});
    Stroke(b, {50, 50, 50, 130, 130});
    EXPECT_EQ(a.dst, b.dst);
    EXPECT_NE(a.dst, test::Uniform(60, 40, 255));
    EXPECT_EQ(a.host.progress.front(), (test::ProgressCall{0, 100, 1, 1}));
    EXPECT_EQ(a.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
}

// On a uniform grey source with P3 = 0 every attempt paints and none meets
// a mismatch, so the pumps count the attempts: P2 * F div 40 + 1 per cycle of
// every even level (one cycle below 400 x 400), one per progress point and
// one per row of the saturation change.
struct LevelCase {
    const char* name;
    int p1, p2;
    int top, bottom;
};

class Brush3DLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(Brush3DLevelTest, PaintsTheAttemptsOfEveryEvenLevelFromTopToBottom) {
    const LevelCase& c = GetParam();
    Stroked s;
    s.src = test::Uniform(40, 30, 100);
    Stroke(s, {c.p1, c.p2, 0, 130, 128});
    int attempts = 0;
    for (int level = c.top; level >= c.bottom; level -= 1) {
        if (level % 2 != 0) continue;
        int f = 0;
        if (level <= 1570) {
            f = (1600 - level) / 40;
            if (level <= 4 * c.p1 + 500) f *= 3;
        }
        attempts += c.p2 * f / 40 + 1;
    }
    int shown = 0;
    for (const test::ProgressCall& call : s.host.progress)
        if (call.steps == 1850 - c.bottom) {
            ++shown;
            EXPECT_GE(call.step, 1850 - c.top);
            EXPECT_LE(call.step, 1850 - c.bottom);
        }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(s.host.pumps, attempts + shown + 30);
}

INSTANTIATE_TEST_SUITE_P(Parameters, Brush3DLevelTest,
                         testing::Values(
                             // P2 = 0: Top 1800 and one attempt per cycle; P1 = 255 ends at 1020.
                             LevelCase{"p2_zero_one_attempt_a_cycle", 255, 0, 1800, 1020},
                             // F tripled from level 1520 down; Top 1800 + 25.
                             LevelCase{"p1_255_triples_from_1520", 255, 50, 1825, 1020},
                             LevelCase{"p2_255_tops_at_1850", 200, 255, 1850, 800}),
                         test::CaseName{});

// The stamps' vector forms, and teams of every size sharing the large
// strokes, paint the pictures and meet the host as the one-pixel-at-a-time
// form on one thread does, in both variants, with "X 2", on sizes that are
// not a multiple of any vector width.
struct FormCase {
    const char* name;
    int width, height;
    EffectParameters params;
    bool preview, doubleSize;
};

class Brush3DFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(Brush3DFormTest, EveryVectorWidthAndTeamPaintsThePlainPicture) {
    const FormCase& c = GetParam();
    TileTeam alone(TileTeam::Helpers{0});
    Stroked plain;
    plain.src = test::SmallPhoto(c.width, c.height);
    Stroke(plain, c.params, BuiltIn(), c.preview, c.doubleSize, VectorWidth::Bytes16, &alone);
    for (const std::size_t helpers : {0, 2}) {
        TileTeam team(TileTeam::Helpers{helpers});
        for (const VectorWidth width : UsableVectorWidths()) {
            Stroked s;
            s.src = test::SmallPhoto(c.width, c.height);
            Stroke(s, c.params, BuiltIn(), c.preview, c.doubleSize, width, &team);
            const auto where = testing::Message() << static_cast<int>(width) << " bytes, " << helpers << " helpers";
            EXPECT_EQ(s.dst, plain.dst) << where;
            EXPECT_EQ(s.src, plain.src) << where;
            EXPECT_EQ(s.host.pumps, plain.host.pumps) << where;
            EXPECT_EQ(s.host.progress, plain.host.progress) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Brush3DFormTest,
                         testing::Values(FormCase{"three_by_three", 3, 3, {0, 255, 0, 255, 255}, false, false},
                                         FormCase{"one_stroke_column", 3, 41, {50, 50, 50, 130, 130}, false, true},
                                         FormCase{"one_stroke_row", 41, 3, {50, 50, 50, 130, 130}, true, false},
                                         FormCase{"odd_size", 61, 47, {50, 50, 50, 130, 130}, false, false},
                                         FormCase{"odd_size_preview_x2", 61, 47, {50, 50, 50, 130, 130}, true, true},
                                         FormCase{"every_attempt_paints", 48, 32, {150, 255, 0, 200, 60}, false, false},
                                         FormCase{"few_long_strokes", 96, 64, {255, 0, 100, 0, 255}, true, false}),
                         test::CaseName{});

// A stop keeps the strokes laid so far, the same ones whatever the team:
// stops among the large strokes, the ones found unpainted centres and the
// small ones laid together between the progress points.
TEST(PaintBrush3DStrokes, AStopKeepsTheSameStrokesWhateverTheTeam) {
    const EffectParameters p{150, 120, 50, 130, 130};
    Stroked whole;
    whole.src = test::SmallPhoto(61, 47);
    Stroke(whole, p);
    for (const int percent : {5, 40, 75, 97}) {
        const int stopAt = whole.host.pumps * percent / 100;
        TileTeam alone(TileTeam::Helpers{0});
        Stroked plain;
        plain.src = test::SmallPhoto(61, 47);
        plain.host.stopAtPump = stopAt;
        Stroke(plain, p, BuiltIn(), false, false, VectorWidth::Bytes16, &alone);
        EXPECT_NE(plain.dst, whole.dst) << percent;
        TileTeam team(TileTeam::Helpers{2});
        Stroked shared;
        shared.src = test::SmallPhoto(61, 47);
        shared.host.stopAtPump = stopAt;
        Stroke(shared, p, BuiltIn(), false, false, WidestVectors(), &team);
        EXPECT_EQ(shared.dst, plain.dst) << percent;
        EXPECT_EQ(shared.host.pumps, plain.host.pumps) << percent;
        EXPECT_EQ(shared.host.progress, plain.host.progress) << percent;
    }
}

TEST(PaintBrush3DStrokes, AOnePixelBrushPaintsNothing) {
    BrushBitmap dot(1, 1);
    dot.fill(0);
    dot.pixel(0, 0)[3] = 255;
    Stroked s;
    s.src = test::SmallPhoto(50, 40);
    Stroke(s, {50, 50, 0, 130, 130}, dot);
    EXPECT_EQ(s.dst, test::Uniform(50, 40, 255));
}

TEST(PaintBrush3DStrokes, ABrushLargerThanThePictureIsCutToIt) {
    BrushBitmap big(120, 90);
    big.fill(0);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) big.pixel(x, y)[3] = static_cast<std::uint8_t>(60 + (x * 7 + y * 3) % 190);
    for (const bool preview : {false, true}) {
        Stroked s;
        s.src = test::SmallPhoto(30, 20);
        Stroke(s, {100, 50, 50, 130, 130}, big, preview, true);
        EXPECT_NE(s.dst, test::Uniform(30, 20, 255)) << preview;
        EXPECT_EQ(s.dst.width(), 30);
    }
}

TEST(PaintBrush3DStrokes, ThePreviewVariantDiffersOnlyWithX2AndInUnclampedStarts) {
    const auto paint = [](bool preview, bool doubleSize) {
        Stroked s;
        s.src = test::SmallPhoto(60, 40);
        Stroke(s, {50, 50, 50, 130, 130}, BuiltIn(), preview, doubleSize);
        return s.dst;
    };
    EXPECT_NE(paint(false, true), paint(true, true));
    EXPECT_NE(paint(false, true), paint(false, false));
    // Without "X 2" only starts that fall outside the picture differ; with the
    // built-in brush most strokes start inside.
    const Bitmap full = paint(false, false), preview = paint(true, false);
    int same = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) same += GetRgb(full, x, y) == GetRgb(preview, x, y);
    EXPECT_GT(same, 0);
}

TEST(PaintBrush3DStrokes, ChangesTheSourcesSaturationInPlace) {
    Stroked s;
    const Bitmap photo = test::SmallPhoto(30, 20);
    s.src = photo;
    Stroke(s, {50, 50, 50, 130, 0});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const Rgb c = GetRgb(s.src, x, y);
            EXPECT_EQ(c.r, c.g);
            EXPECT_EQ(c.g, c.b);
        }
}

TEST(PaintBrush3DStrokes, AStopKeepsTheStrokesSoFarWithoutSharpening) {
    Stroked s;
    s.src = test::SmallPhoto(60, 40);
    s.host.stopAtPump = 200;
    Stroke(s, {50, 50, 50, 130, 130});
    EXPECT_EQ(s.host.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
    Stroked whole;
    whole.src = test::SmallPhoto(60, 40);
    Stroke(whole, {50, 50, 50, 130, 130});
    // The stop is seen at the next even level's cycle.
    EXPECT_LT(s.host.pumps, whole.host.pumps);
    EXPECT_NE(s.dst, whole.dst);
}

TEST(PaintBrush3DStrokes, PicturesTooSmallForAStrokeCentreGetTheWhiteCanvas) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 9}, std::pair{9, 2}}) {
        for (const bool preview : {false, true}) {
            Stroked s;
            s.src = test::SmallPhoto(w, h);
            Stroke(s, {50, 50, 50, 130, 130}, BuiltIn(), preview);
            EXPECT_EQ(s.dst, test::Uniform(w, h, 255)) << w << " x " << h;
        }
    }
    Stroked three;
    three.src = test::SmallPhoto(3, 3);
    Stroke(three, {0, 255, 0, 255, 255});
    EXPECT_EQ(three.dst.width(), 3);
}

}  // namespace
}  // namespace mq
