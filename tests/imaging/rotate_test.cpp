/*
 * Tests the two rotation routines, RotateBitmap and RotateBitmapWithPreviewBar, by running each on
 * a fresh RecordingHost and destination and then comparing the destination's size and pixels with
 * what the host recorded. The host records progress calls, pumps, preview-line changes,
 * out-of-memory reports and the stop flag. Parameterised suites pin the bounding box, exact
 * sampling on a lettered picture, checksums over larger turns, the progress and pump schedule, and
 * where a stop leaves the destination. Plain tests cover how picture-limit and memory failures
 * reach the host or the caller.
 */
#include "imaging/ops/rotate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_fixtures.h"
#include "imaging/ops/preview.h"
#include "support/address_space_limit.h"
#include "support/case_name.h"
#include "support/pixel_art.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::Art;
using test::FromArt;
using test::Ink;
using test::ProgressCall;
using test::RecordingHost;
using test::Solid;
using test::ToArt;

// The colour of destination pixels that no source pixel covers; the checksum test counts these
// apart instead of decoding them.
const Rgb kWhite{255, 255, 255};
// A fill that is neither white nor the black the stop tests preload, so each of the three states
// can be told apart.
const Rgb kInk{10, 20, 30};

struct BoxCase {
    int width, height, angle;
    // The expected extent for width x height turned by angle; a turn of 0 keeps the size and 90
    // swaps it, as 4 x 2 becomes 2 x 4.
    RotatedSize box;
};

class BoundingBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBoxTest, IsTheTurnedPicturesExtent) {
    const BoxCase& c = GetParam();
    // The comparison uses RotatedSize's equality, so both width and height must match.
    EXPECT_EQ(RotatedBoundingBox(c.width, c.height, c.angle), c.box);
}

// The small odd sizes pin the rounding: 5 x 3 gives 5 x 5 at 30 and 6 x 5 at 40, where an
// off-by-one in the box shows at once.
INSTANTIATE_TEST_SUITE_P(Cases, BoundingBoxTest,
                         testing::Values(BoxCase{100, 100, 40, {141, 141}},
                                         BoxCase{640, 480, 40, {799, 779}},
                                         BoxCase{141, 141, -40, {199, 199}},
                                         BoxCase{100, 100, 0, {100, 100}},
                                         BoxCase{4, 2, 90, {2, 4}}, BoxCase{5, 3, 30, {5, 5}},
                                         BoxCase{5, 3, 40, {6, 5}}));

// Every pixel of small turns, on a source whose letters tell where each
// destination pixel was sampled:
//   ABCDE
//   FGHIJ
//   KLMNO
const Art kLetters{"ABCDE", "FGHIJ", "KLMNO"};

struct TurnCase {
    const char* name;
    void (*rotate)(RenderHost&, const Bitmap&, Bitmap&, int);
    int angle;
    // The expected destination row by row; a dot marks a cell that carries none of the source's
    // letters.
    Art result;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, SamplesTheNearestSourcePixels) {
    const TurnCase& c = GetParam();
    RecordingHost host;
    Bitmap dst;
    // The destination starts empty, so its size comes entirely from the routine under test.
    c.rotate(host, FromArt(kLetters), dst, c.angle);
    EXPECT_EQ(ToArt(dst), c.result);
}

// At 30 RotateBitmap keeps the 5 x 3 frame while the bar variant takes the 5 x 5 box. At 40 both
// give the same 6 x 5 result. The bar variant at -90 gives a 3 x 5 picture, and RotateBitmap at 90
// keeps 5 x 3 with its two right columns empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnTest,
    testing::Values(TurnCase{"zeroIsACopy", RotateBitmap, 0, kLetters},
                    // Other angles keep the size: corners leaving the frame are cut.
                    TurnCase{"thirty", RotateBitmap, 30, {"FGCC.", "GHHDE", "LMHIJ"}},
                    TurnCase{"minusForty", RotateBitmap, -40, {".CHII", "AGHMN", "FFLM."}},
                    TurnCase{"ninety", RotateBitmap, 90, {"LGB..", "MHC..", "NID.."}},
                    TurnCase{"fortyTakesTheBoundingBox",
                             RotateBitmap,
                             40,
                             {"FA....", "FGC...", "LHHDD.", "MMIIE.", ".MNJ.."}},
                    TurnCase{"barThirty",
                             RotateBitmapWithPreviewBar,
                             30,
                             {"AB...", "FGCC.", "GHHDE", "LMHIJ", "..NO."}},
                    TurnCase{"barMinusNinety",
                             RotateBitmapWithPreviewBar,
                             -90,
                             {"DIN", "CHM", "BGL", "AFK", "..."}},
                    TurnCase{"barForty",
                             RotateBitmapWithPreviewBar,
                             40,
                             {"FA....", "FGC...", "LHHDD.", "MMIIE.", ".MNJ.."}}),
    test::CaseName());

// Larger turns, pinned by two sums over the destination: the white pixels,
// and for every sampled pixel sx + 1000·sy + x·y·(sx xor sy), where (sx, sy)
// is the source pixel that its colour names. Worked out independently of
// this code, from the sampling rule alone.
Rgb PositionColour(int x, int y) {
    // Packs the low bytes of x and y into red and green and their high bits into the two halves of
    // blue, so positions up to 4095 can be read back. For example, (1200, 900) gives red 176,
    // green 132 and blue 4 | 3 << 4 = 52.
    return {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
            static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4))};
}

struct SumCase {
    const char* name;
    void (*rotate)(RenderHost&, const Bitmap&, Bitmap&, int);
    int width, height, angle;
    // The expected count of white pixels and the expected weighted sum; any shift in where a pixel
    // is sampled, or in the box, changes one of them.
    long long whitePixels, sampleSum;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class TurnSumTest : public testing::TestWithParam<SumCase> {};

TEST_P(TurnSumTest, FillsTheCornersWhiteAndSamplesTheTurnedSourcePixels) {
    const SumCase& c = GetParam();
    Bitmap src(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) SetRgb(src, x, y, PositionColour(x, y));
    RecordingHost host;
    Bitmap dst;
    c.rotate(host, src, dst, c.angle);
    long long white = 0, sum = 0;
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            const Rgb p = GetRgb(dst, x, y);
            // PositionColour is white only at x = y = 4095, beyond every source here, so each
            // white pixel is uncovered and never a real sample.
            if (p == kWhite) {
                ++white;
                continue;
            }
            // Reverses PositionColour: red plus the low half of blue, times 256, gives sx; green
            // plus the high half gives sy.
            const long long sx = p.r | ((p.b & 15) << 8), sy = p.g | ((p.b >> 4) << 8);
            // The x·y factor ties each sample to where it landed, so swapped samples change the
            // sum. The cast comes before the product because x·y·(sx xor sy) can pass the int
            // range on the larger cases.
            sum += sx + 1000 * sy + static_cast<long long>(x) * y * (sx ^ sy);
        }
    EXPECT_EQ(white, c.whitePixels);
    EXPECT_EQ(sum, c.sampleSum);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnSumTest,
    testing::Values(
        SumCase{"forty640x480", RotateBitmap, 640, 480, 40, 314664, 22855533337056},
        SumCase{"thirty640x480", RotateBitmap, 640, 480, 30, 51244, 8803313100780},
        SumCase{"minusForty141", RotateBitmap, 141, 141, -40, 3316, 8210896806},
        SumCase{"barMinusForty100", RotateBitmapWithPreviewBar, 100, 100, -40, 9785, 3621591253},
        SumCase{"barMinus135", RotateBitmapWithPreviewBar, 333, 222, -135, 79329, 414358564120},
        // Large enough to be shared by a team of threads when cores are idle
        // (the team itself is tested on its own).
        SumCase{"forty1200x900", RotateBitmap, 1200, 900, 40, 1106032, 506927299090791},
        SumCase{"thirty1600x1000", RotateBitmap, 1600, 1000, 30, 302664, 630336526066902},
        SumCase{"barMinus135Of1000x800", RotateBitmapWithPreviewBar, 1000, 800, -135, 818933, 155103341169818}),
    test::CaseName());

// RotateBitmap at -40 keeps its source's frame, so turning the 141 x 141 result back stays 141 x
// 141 rather than shrinking to 100 x 100.
TEST(RotateBitmap, FortyThenMinusFortyKeepsTheBoundingBox) {
    RecordingHost host;
    const Bitmap src = Solid(100, 100, kInk);
    Bitmap turned, back;
    RotateBitmap(host, src, turned, 40);
    ASSERT_EQ(turned.width(), 141);
    ASSERT_EQ(turned.height(), 141);
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{0, 0}, {140, 0}, {0, 140}, {140, 140}})
        EXPECT_EQ(GetRgb(turned, x, y), kWhite) << x << "," << y;
    EXPECT_EQ(GetRgb(turned, 70, 70), kInk);
    RotateBitmap(host, turned, back, -40);
    EXPECT_EQ(back.width(), 141);
    EXPECT_EQ(back.height(), 141);
    EXPECT_EQ(GetRgb(back, 70, 70), kInk);
    // The top middle of the turned-back picture comes from the white corners of the first turn.
    EXPECT_EQ(GetRgb(back, 70, 0), kWhite);
}

TEST(RotateBitmap, FortyOn640x480Gives799x779) {
    RecordingHost host;
    Bitmap dst;
    RotateBitmap(host, Solid(640, 480, kInk), dst, 40);
    EXPECT_EQ(dst.width(), 799);
    EXPECT_EQ(dst.height(), 779);
}

// The marked corners test that at 30 the frame is kept and the turned corners fall outside it.
TEST(RotateBitmap, ThirtyCutsTheTurnedCornersAndWhitensTheUncovered) {
    RecordingHost host;
    Bitmap src = Solid(100, 60, kInk);
    const Rgb corner{1, 2, 3};
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {99, 0}, {0, 59}, {99, 59}})
        SetRgb(src, x, y, corner);
    Bitmap dst;
    RotateBitmap(host, src, dst, 30);
    ASSERT_EQ(dst.width(), 100);
    ASSERT_EQ(dst.height(), 60);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {99, 0}, {0, 59}, {99, 59}})
        EXPECT_EQ(GetRgb(dst, x, y), kWhite);
    // Scans every pixel, so a corner sample that moved anywhere else in the frame would still
    // fail.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_NE(GetRgb(dst, x, y), corner);
    EXPECT_EQ(GetRgb(dst, 50, 30), kInk);
}

// ---- progress, pumps and the preview line ----

struct ProgressCase {
    const char* name;
    void (*rotate)(RenderHost&, const Bitmap&, Bitmap&, int);
    int angle;
    bool preview;
    // The progress calls in the order the host received them.
    std::vector<ProgressCall> calls;
    int pumps;
    // How many times the preview picture was changed, one per preview line drawn.
    int previewLines;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class RotationProgressTest : public testing::TestWithParam<ProgressCase> {};

// A 100 x 100 source: angle 40 gives 141 rows (RotateBitmap and the bar
// variant), -40 keeps 100 rows in RotateBitmap and takes 141 in the bar
// variant; rows are visited from the bottom up and reported at multiples of 50.
TEST_P(RotationProgressTest, ReportsAndPumpsEveryFiftyRowsFromTheBottomUp) {
    const ProgressCase& c = GetParam();
    RecordingHost host;
    host.preview = c.preview;
    Bitmap dst;
    c.rotate(host, Solid(100, 100, kInk), dst, c.angle);
    EXPECT_EQ(host.progress, c.calls);
    EXPECT_EQ(host.pumps, c.pumps);
    EXPECT_EQ(host.previewChanges, c.previewLines);
}

// At 30 and -30 RotateBitmap keeps the 100-row frame and only pumps, with no progress calls. In
// preview it neither reports nor pumps, while the bar variant still pumps three times and draws
// its lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotationProgressTest,
    testing::Values(
        ProgressCase{"forty",
                     RotateBitmap,
                     40,
                     false,
                     {{81, 141, 1, 3}, {111, 141, 1, 3}, {141, 141, 1, 3}},
                     3,
                     0},
        ProgressCase{
            "minusForty", RotateBitmap, -40, false, {{70, 100, 3, 3}, {100, 100, 3, 3}}, 2, 0},
        ProgressCase{"thirtyOnlyPumps", RotateBitmap, 30, false, {}, 2, 0},
        ProgressCase{"minusThirtyOnlyPumps", RotateBitmap, -30, false, {}, 2, 0},
        ProgressCase{"fortyInPreview", RotateBitmap, 40, true, {}, 0, 0},
        ProgressCase{"barForty",
                     RotateBitmapWithPreviewBar,
                     40,
                     false,
                     {{40, 140, 1, 3}, {90, 140, 1, 3}, {140, 140, 1, 3}},
                     3,
                     0},
        ProgressCase{"barMinusFortyStopsAt95",
                     RotateBitmapWithPreviewBar,
                     -40,
                     false,
                     {{38, 140, 3, 3}, {85, 140, 3, 3}, {133, 140, 3, 3}},
                     3,
                     0},
        // In preview mode a line every 10 rows: y = 140, 130, .., 0.
        ProgressCase{"barFortyInPreview", RotateBitmapWithPreviewBar, 40, true, {}, 3, 15},
        ProgressCase{"barMinusFortyInPreview", RotateBitmapWithPreviewBar, -40, true, {}, 3, 15}),
    test::CaseName());

struct LineCase {
    int angle;
    int filledTo;  // the line covers x = 0 .. filledTo - 1
};

class PreviewBarLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PreviewBarLineTest, FirstTurnFillsTheLeftHalfAndSecondTheWhole) {
    RecordingHost host;
    host.preview = true;
    Bitmap dst;
    // The check reads rows 198 and 199 across 200 columns of the host's preview picture, which the
    // bar variant draws into.
    RotateBitmapWithPreviewBar(host, Solid(100, 100, kInk), dst, GetParam().angle);
    for (const int y : {198, 199})
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(GetRgb(host.previewBitmap, x, y),
                      x < GetParam().filledTo ? kPreviewProgressColour : kWhite)
                << x << "," << y;
}

// Angle 40 leaves the line at 100 of 200 columns, while -40 and 0 run it across all 200.
INSTANTIATE_TEST_SUITE_P(Angles, PreviewBarLineTest,
                         testing::Values(LineCase{40, 100}, LineCase{-40, 200}, LineCase{0, 200}));

// ---- stopping ----

struct StopCase {
    const char* name;
    void (*rotate)(RenderHost&, const Bitmap&, Bitmap&, int);
    bool preview;
    bool stopBefore;
    int stopAtPump;
    int firstFilledRow;  // rows from here to the bottom are filled
    // Cases that keep the default use a 4-wide picture; the wide cases use 20000 columns.
    int width = 4;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RotationStopTest : public testing::TestWithParam<StopCase> {};

// Angle 0 on W x 100 keeps the size, so filled rows are the source's and the
// others keep the destination's earlier black. Pumps come at rows 50 and 0.
TEST_P(RotationStopTest, LeavesTheRowsFromTheBottomUpToTheStopFilled) {
    const StopCase& c = GetParam();
    RecordingHost host;
    host.preview = c.preview;
    host.stop = c.stopBefore;
    // A nonzero stopAtPump makes the host ask to stop at that pump; stopBefore has it asking
    // before the routine starts.
    host.stopAtPump = c.stopAtPump;
    Bitmap dst = Solid(c.width, 100, {0, 0, 0});
    c.rotate(host, Solid(c.width, 100, kInk), dst, 0);
    ASSERT_EQ(dst.height(), 100);
    for (int y = 0; y < 100; ++y)
        for (int x : {0, c.width / 2, c.width - 1})
            EXPECT_EQ(GetRgb(dst, x, y), (y >= c.firstFilledRow ? kInk : Rgb{0, 0, 0})) << x << ", " << y;
}

// The row at which the pump stops is itself left unwritten: a stop at the first pump (row 50)
// leaves rows 51 to 99 filled, and a stop at the second (row 0) leaves rows 1 to 99. A stop before
// the start leaves every row black, and RotateBitmap in preview fills all rows because it never
// pumps.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotationStopTest,
    testing::Values(StopCase{"barAtFirstPump", RotateBitmapWithPreviewBar, false, false, 1, 51},
                    StopCase{"barAtLastPump", RotateBitmapWithPreviewBar, false, false, 2, 1},
                    StopCase{"barInPreviewAtFirstPump", RotateBitmapWithPreviewBar, true, false, 1,
                             51},
                    StopCase{"barAlreadyStopped", RotateBitmapWithPreviewBar, false, true, 0, 100},
                    StopCase{"rotateAtFirstPump", RotateBitmap, false, false, 1, 51},
                    StopCase{"rotateAlreadyStopped", RotateBitmap, true, true, 0, 100},
                    StopCase{"rotateInPreviewNeverPumps", RotateBitmap, true, false, 1, 0},
                    // Wide enough to be shared by a team of threads when cores are idle.
                    StopCase{"wideRotateAtFirstPump", RotateBitmap, false, false, 1, 51, 20000},
                    StopCase{"wideBarAtLastPump", RotateBitmapWithPreviewBar, false, false, 2, 1, 20000}),
    test::CaseName());

// ---- running out of memory ----

using test::AddressSpaceLimit;

TEST(RotateBitmap, RunningOutOfMemoryIsReportedToTheHostAndReturns) {
    // The test needs a failed allocation to throw std::bad_alloc, so it is skipped where that is
    // not so.
    if (!test::kFailedAllocationsThrow) GTEST_SKIP() << "failed allocations end the process here";
    RecordingHost host;
    host.isBusy = true;
    // Turned by 40: 5635 x 5635, 95 MB, more than a thread's malloc arena
    // (64 MB) could hand out from address space it already holds.
    const Bitmap src = Solid(4000, 4000, kInk);
    Bitmap dst;
    {
        // Caps the address space only for this block, so the checks after it can allocate again.
        AddressSpaceLimit limit(16 << 20);
        // RotateBitmap catches the failure itself: the call returns normally, one report reaches
        // the host, a final progress call is recorded and the host's stop flag ends up set.
        EXPECT_NO_THROW(RotateBitmap(host, src, dst, 40));
    }
    EXPECT_EQ(host.outOfMemoryReports, 1);
    ASSERT_FALSE(host.progress.empty());
    EXPECT_EQ(host.progress.back(), (ProgressCall{101, 100, 1, 1}));
    EXPECT_TRUE(host.stop);
}

TEST(RotateBitmap, OtherFailuresReachTheCaller) {
    RecordingHost host;
    Bitmap dst;
    // 32768 x 1 turned by 40 needs 21063 rows, beyond the row limit.
    EXPECT_THROW(RotateBitmap(host, Bitmap(32768, 1), dst, 40), PictureLimitError);
    // At 30 RotateBitmap keeps the source's height, so kMaxRows + 1 rows is already over the
    // limit.
    EXPECT_THROW(RotateBitmap(host, Bitmap(1, kMaxRows + 1), dst, 30), PictureLimitError);
    EXPECT_EQ(host.outOfMemoryReports, 0);
    EXPECT_TRUE(host.progress.empty());
}

TEST(RotateBitmapWithPreviewBar, RunningOutOfMemoryReachesTheCaller) {
    if (!test::kFailedAllocationsThrow) GTEST_SKIP() << "failed allocations end the process here";
    RecordingHost host;
    const Bitmap src = Solid(4000, 4000, kInk);
    Bitmap dst;
    AddressSpaceLimit limit(16 << 20);
    // Unlike RotateBitmap, the bar variant lets std::bad_alloc reach the caller without reporting
    // it to the host.
    EXPECT_THROW(RotateBitmapWithPreviewBar(host, src, dst, 40), std::bad_alloc);
    EXPECT_EQ(host.outOfMemoryReports, 0);
}

}  // namespace
}  // namespace mq
