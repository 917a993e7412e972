/*
 * Runs PaintMatchedBrushStrokes on landscape pictures through a recording host and sheet tips, and
 * checks what it paints and reports. Paint copies the source into dst and hands both to one call,
 * so each test compares the result with the source or with another run. The progress and preview
 * checks depend on the effect index and the pass in the settings. The stop checks set the host to
 * stop at once or at a given pump.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "brush_fixtures.h"
#include "imaging/brush/matched_strokes.h"
#include "imaging/ops/preview.h"
#include "imaging/ops/preview_stretch.h"
#include "imaging/ops/tiles.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// The arguments of one call; every test keeps these defaults unless it overrides a field.
struct Call {
    int brushSize = 16, strokesPerCell = 20, chanceRange = 104, pass = 1;
    MatchedStrokeSettings settings{25, 70, 20};
};

// seedBefore only seeds the generator that is handed in; the host and tips stay the caller's, so
// their records can be checked afterwards.
Bitmap Paint(const Bitmap& src, const Call& call, test::RecordingHost& host, test::SheetTips& tips,
             std::uint32_t seedBefore = 5) {
    Bitmap dst = src;
    RandomGenerator random(seedBefore);
    PaintMatchedBrushStrokes(src, dst, call.brushSize, call.strokesPerCell, call.chanceRange, call.pass,
                             call.settings, tips.pictures, test::BrushRun(host, random));
    return dst;
}

Bitmap Paint(const Bitmap& src, const Call& call = {}) {
    test::RecordingHost host;
    test::SheetTips tips;
    return Paint(src, call, host, tips);
}

// Seeds 1 and 123456 give the same picture, and that picture differs from the source, so strokes
// were painted.
TEST(MatchedStrokes, RepeatsItsStrokesWhateverTheGeneratorHeld) {
    const Bitmap src = test::Landscape(90, 70);
    test::RecordingHost host;
    test::SheetTips tips;
    const Bitmap first = Paint(src, {}, host, tips, 1);
    const Bitmap second = Paint(src, {}, host, tips, 123456);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, src);
}

// A brush of 15 paints exactly as the default of 16.
TEST(MatchedStrokes, AnOddSizeWorksAsTheNextEvenOne) {
    const Bitmap src = test::Landscape(90, 70);
    Call odd, even;
    odd.brushSize = 15;
    EXPECT_EQ(Paint(src, odd), Paint(src, even));
}

// gridPaints says whether turning the cell picking off, with strokesPerCell -1, changes the
// picture.
struct GridCase {
    const char* name;
    int width, height;
    bool gridPaints;
};

class MatchedGridTest : public testing::TestWithParam<GridCase> {};

// Without cells (a picture narrower or lower than two brush sizes) or with
// the picking disabled only the stamping pass paints.
TEST_P(MatchedGridTest, PaintsOnlyWhenThereAreCellsToPick) {
    const GridCase c = GetParam();
    const Bitmap src = test::Landscape(c.width, c.height);
    Call none;
    none.strokesPerCell = -1;
    // Both 31-pixel sides are below two default brush sizes (32), so they have no cells, while 32
    // x 32 has them.
    EXPECT_EQ(Paint(src) != Paint(src, none), c.gridPaints);
}

INSTANTIATE_TEST_SUITE_P(Pictures, MatchedGridTest,
                         testing::Values(GridCase{"narrow", 31, 90, false}, GridCase{"low", 90, 31, false},
                                         GridCase{"two_sizes", 32, 32, true}, GridCase{"wide", 90, 70, true}),
                         test::CaseName{});

TEST(MatchedStrokes, AnAllWhiteTipPaintsNothing) {
    const Bitmap src = test::Landscape(60, 60);
    const Bitmap white = test::Uniform(64, 64, 255);
    test::RecordingHost host;
    test::SheetTips tips;
    // The all-white tip replaces the sheet tip, and the working tip is left equal to it.
    tips.pictures.customBrush = &white;
    EXPECT_EQ(Paint(src, {}, host, tips), src);
    EXPECT_EQ(tips.working, white);
}

struct TipCase {
    const char* name;
    int pass, row;
};

class WorkingTipTest : public testing::TestWithParam<TipCase> {};

// The working tip must equal the 250 x 250 sheet cell read with index 1 and row 2 for pass 1, and
// with row 7 for passes 2 and 3.
TEST_P(WorkingTipTest, IsLeftHoldingTheSheetCellOfItsPass) {
    test::RecordingHost host;
    test::SheetTips tips;
    Call call;
    call.pass = GetParam().pass;
    Paint(test::Landscape(40, 40), call, host, tips);
    Bitmap cell(250, 250);
    GetImageListTile(tips.pictures.sheet, cell, 250, 250, 1, GetParam().row);
    EXPECT_EQ(tips.working, cell);
}

INSTANTIATE_TEST_SUITE_P(Passes, WorkingTipTest,
                         testing::Values(TipCase{"coarse", 1, 2}, TipCase{"detail", 2, 7}, TipCase{"other", 3, 7}),
                         test::CaseName{});

struct ProgressCase {
    const char* name;
    int effectIndex, pass;
};

class MatchedProgressTest : public testing::TestWithParam<ProgressCase> {};

// Effect 20 first reports every tenth row as pass 2p - 1 of 4. Effects 20 and 4 then report once
// per cell, for gy from h / size - 1 down to 1 and gx likewise, at h - gy x size, as pass 2p or 3.
// Any other effect reports nothing. For 53 x 41 at size 10 that is rows 0, 10, 20, 30 and 40, then
// gy 3..1 times gx 4..1 at positions 11, 21 and 31.
std::vector<test::ProgressCall> ExpectedProgress(const ProgressCase& c, int w, int h, int size) {
    std::vector<test::ProgressCall> calls;
    if (c.effectIndex == 20)
        for (int y = 0; y < h; y += 10) calls.push_back({y, h, 2 * c.pass - 1, 4});
    if (c.effectIndex != 20 && c.effectIndex != 4) return calls;
    for (int gy = h / size - 1; gy >= 1; --gy)
        for (int gx = w / size - 1; gx >= 1; --gx)
            calls.push_back({h - gy * size, h, c.effectIndex == 20 ? 2 * c.pass : 3, 4});
    return calls;
}

TEST_P(MatchedProgressTest, ReportsItsPassesOfTheRun) {
    test::RecordingHost host;
    test::SheetTips tips;
    Call call;
    call.brushSize = 10;
    call.pass = GetParam().pass;
    call.settings.effectIndex = GetParam().effectIndex;
    Paint(test::Landscape(53, 41), call, host, tips);
    EXPECT_EQ(host.progress, ExpectedProgress(GetParam(), 53, 41, 10));
}

INSTANTIATE_TEST_SUITE_P(Effects, MatchedProgressTest,
                         testing::Values(ProgressCase{"expressive_coarse", 20, 1},
                                         ProgressCase{"expressive_detail", 20, 2},
                                         ProgressCase{"watercolour", 4, 2}, ProgressCase{"other", 9, 1}),
                         test::CaseName{});

struct PreviewCase {
    const char* name;
    int effectIndex, pass;
    bool shows, line;
};

class MatchedPreviewTest : public testing::TestWithParam<PreviewCase> {};

TEST_P(MatchedPreviewTest, ShowsEffect20WithTheLineOfItsCoarsePass) {
    const PreviewCase c = GetParam();
    test::RecordingHost host;
    host.preview = true;
    test::SheetTips tips;
    Call call;
    call.pass = c.pass;
    call.settings.effectIndex = c.effectIndex;
    Paint(test::Landscape(80, 80), call, host, tips);
    // Preview mode sends no progress calls. Effect 20 changes the preview in both passes and
    // effect 4 not at all, and only the coarse pass draws the line in row 199.
    EXPECT_EQ(host.previewChanges > 0, c.shows);
    EXPECT_TRUE(host.progress.empty());
    // The line ends after the last cell at 150 + (80 - 16) x 50 div 80 = 190.
    const Rgb line = kPreviewProgressColour, white{255, 255, 255};
    EXPECT_EQ(GetRgb(host.previewBitmap, 0, 199), c.line ? line : white);
    EXPECT_EQ(GetRgb(host.previewBitmap, 189, 199), c.line ? line : white);
    EXPECT_EQ(GetRgb(host.previewBitmap, 190, 199), white);
}

INSTANTIATE_TEST_SUITE_P(Effects, MatchedPreviewTest,
                         testing::Values(PreviewCase{"coarse", 20, 1, true, true},
                                         PreviewCase{"detail", 20, 2, true, false},
                                         PreviewCase{"watercolour", 4, 2, false, false}),
                         test::CaseName{});

// A host that, every time the preview changes, holds it against the whole
// painting stretched into it: the rows the progress line never reaches
// always agree, and after the detail pass, which draws no line, all agree.
class StretchCheckingHost : public test::RecordingHost {
public:
    const Bitmap* painting = nullptr;
    int checked = 0;
    // Each change is first recorded as usual; then rows 1 to 197 of the preview must equal the
    // whole painting stretched into a copy of the preview, and the other rows are not compared.
    void previewChanged() override {
        RecordingHost::previewChanged();
        Bitmap whole = previewBitmap;
        StretchIntoPreview(whole, *painting);
        for (int y = 1; y < 198; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(GetRgb(previewBitmap, x, y), GetRgb(whole, x, y)) << "change " << previewChanges << " at "
                                                                           << x << "," << y;
        ++checked;
    }
};

TEST(MatchedStrokes, EveryShowInThePreviewIsThePaintingAsItStands) {
    // Square, smaller and tall pictures, each painted with a coarse pass of 28 and a detail pass
    // of 14 on the same dst the host watches.
    for (const auto& [w, h] : {std::pair{400, 400}, std::pair{200, 200}, std::pair{150, 260}}) {
        const Bitmap src = test::Landscape(w, h);
        StretchCheckingHost host;
        host.preview = true;
        test::SheetTips tips;
        Bitmap dst = src;
        host.painting = &dst;
        RandomGenerator random(5);
        for (const int pass : {1, 2})
            PaintMatchedBrushStrokes(src, dst, pass == 1 ? 28 : 14, 30, 104, pass, {25, 70, 20}, tips.pictures,
                                     test::BrushRun(host, random));
        // More than 100 checked changes mean the preview was compared many times during painting,
        // not only at the end.
        EXPECT_GT(host.checked, 100);
        Bitmap whole = host.previewBitmap;
        StretchIntoPreview(whole, dst);
        EXPECT_EQ(host.previewBitmap, whole) << w << " x " << h;
    }
}

// A stop already set before the call leaves the picture as it was, pumps nothing and never loads a
// working tip.
TEST(MatchedStrokes, AStopAtTheStartChangesNothing) {
    const Bitmap src = test::Landscape(60, 60);
    test::RecordingHost host;
    host.stop = true;
    test::SheetTips tips;
    EXPECT_EQ(Paint(src, {}, host, tips), src);
    EXPECT_EQ(host.pumps, 0);
    EXPECT_TRUE(tips.working.empty());
}

TEST(MatchedStrokes, AStopInTheGridPassKeepsTheStrokesSoFarAndClosesTheDisplay) {
    const Bitmap src = test::Landscape(90, 70);
    test::RecordingHost full;
    test::SheetTips tips;
    const Bitmap whole = Paint(src, {}, full, tips);
    // The last pumps: after cell row 2, after cell row 1, at the end.
    test::RecordingHost stopped;
    // Stopping two pumps before the end cuts the grid pass, so the picture lies between the source
    // and the full painting; the closing progress call is 101 of 100 for pass 1 of 1.
    stopped.stopAtPump = full.pumps - 2;
    const Bitmap part = Paint(src, {}, stopped, tips);
    EXPECT_NE(part, whole);
    EXPECT_NE(part, src);
    ASSERT_FALSE(stopped.progress.empty());
    EXPECT_EQ(stopped.progress.back(), (test::ProgressCall{101, 100, 1, 1}));
}

TEST(MatchedStrokes, AStopSeenAtTheFirstTriedPixelEndsWithoutProgress) {
    const Bitmap src = test::Landscape(60, 60);
    test::RecordingHost host;
    host.stopAtPump = 1;  // the pump after the edge map
    test::SheetTips tips;
    EXPECT_EQ(Paint(src, {}, host, tips), src);
    EXPECT_TRUE(host.progress.empty());
}

// A source and dst of different sizes throw, and so do brush sizes 0 and 257.
TEST(MatchedStrokes, RefusesPicturesOfTwoSizesAndTipsBeyond256) {
    const Bitmap src = test::Landscape(20, 20);
    Bitmap other(20, 21);
    test::RecordingHost host;
    test::SheetTips tips;
    RandomGenerator random;
    const MatchedStrokeSettings settings;
    EXPECT_THROW(PaintMatchedBrushStrokes(src, other, 16, 1, 100, 1, settings, tips.pictures, test::BrushRun(host, random)),
                 std::invalid_argument);
    Bitmap dst = src;
    for (const int size : {0, 257})
        EXPECT_THROW(PaintMatchedBrushStrokes(src, dst, size, 1, 100, 1, settings, tips.pictures, test::BrushRun(host, random)),
                     std::invalid_argument);
}

}  // namespace
}  // namespace mq
