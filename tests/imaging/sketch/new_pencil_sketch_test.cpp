#include "imaging/sketch/new_pencil_sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/random.h"
#include "imaging/resources/catalogue.h"
#include "support/case_name.h"
#include "support/recording_host.h"
#include "support/test_run.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::ProgressCall;
using test::RecordingHost;
using test::Uniform;

constexpr NewPencilSketchArguments kDefaults{.P1 = 20, .N2 = 101, .P3 = 25, .P4 = 10, .P5 = 140};

// The program's caches, their strokes built once for all the tests that do
// not watch the building itself.
EngineCaches& BuiltCaches() {
    static const bool built = [] {
        RecordingHost host;
        return test::ProgramCaches().pencilStrokes().build(host);
    }();
    EXPECT_TRUE(built);
    return test::ProgramCaches();
}

PencilStrokeCache& ProgramCache() { return BuiltCaches().pencilStrokes(); }

Bitmap Sketch(const Bitmap& src, const NewPencilSketchArguments& args, RecordingHost& host,
              EngineCaches& caches = BuiltCaches()) {
    Bitmap dst;
    EXPECT_EQ(PaintNewPencilSketch(src, dst, args, test::TestRun(host, test::ProgramGenerator(), caches)).effectIndex,
              23);
    return dst;
}

Bitmap Sketch(const Bitmap& src, const NewPencilSketchArguments& args = kDefaults) {
    RecordingHost host;
    return Sketch(src, args, host);
}

// Soft shapes with edges in every direction.
Bitmap Scene(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = (x - w / 2) * (x - w / 2) + (y - h / 3) * (y - h / 3);
            const auto v = static_cast<std::uint8_t>(d < w * w / 9 ? 60 + x : 230 - y / 2);
            SetRgb(bmp, x, y, {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2)});
        }
    return bmp;
}

// ---- The samples and the stroke length ---------------------------------------

TEST(NewPencilSketchSamples, CountInSixtyFourBits) {
    // 200 x 200 with P2 = 100 and P3 = 25: M = 101 + 12, N = 200 x 113.
    EXPECT_EQ(LastNewPencilSample(200, 200, kDefaults), 22600);
    // The largest picture with the largest parameters: W H alone is almost 2^29.
    EXPECT_EQ(LastNewPencilSample(32768, 15001, {.N2 = 256, .P3 = 100}), 752075478LL);
    EXPECT_EQ(LastNewPencilSample(14, 14, kDefaults), 0);
}

TEST(StrokeLengthSchedule, ShrinksEveryTwentiethOfTheSamplesDownToTen) {
    StrokeLengthSchedule schedule(25, 22600);
    std::vector<std::pair<long long, int>> changes;
    int last = 25;
    for (long long k = 0; k <= 22600; ++k) {
        const int length = schedule.forSample(k);
        if (length != last) changes.emplace_back(k, length);
        last = length;
    }
    const std::vector<int> lengths{23, 21, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10};
    ASSERT_EQ(changes.size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i)
        EXPECT_EQ(changes[i], (std::pair<long long, int>{1130LL * static_cast<long long>(i), lengths[i]}));
}

TEST(StrokeLengthSchedule, KeepsTheLengthWithoutATwentieth) {
    StrokeLengthSchedule schedule(25, 19);
    for (long long k = 0; k <= 19; ++k) EXPECT_EQ(schedule.forSample(k), 25) << k;
}

struct DrawCase {
    const char* name;
    int p1, p4;
    int drawsPerSample;
};

class SampleDraws : public ::testing::TestWithParam<DrawCase> {};

// On a flat grey source every gradient is 0: P1 = 0 makes every sample an
// edge stroke (x, y, the jitter, the size and the progress draw), P4 = 255
// leaves the others bare (x, y, jitter, progress draw) and P4 = 0 hatches
// every one (x, y, jitter, Random(256 - g), Random(0), size, slot choice and
// slot, progress draw). All 22601 samples draw from the generator seeded with
// 1969.
TEST_P(SampleDraws, FollowTheFixedOrderForEverySample) {
    const DrawCase& c = GetParam();
    NewPencilSketchArguments args = kDefaults;
    args.P1 = c.p1;
    args.P4 = c.p4;
    Sketch(Uniform(200, 200, 128), args);
    RandomGenerator expected(1969);
    for (long long i = 0; i < 22601LL * c.drawsPerSample; ++i) expected.next(2);
    EXPECT_EQ(test::ProgramGenerator().seed(), expected.seed());
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleDraws,
                         ::testing::Values(DrawCase{"EveryOneAnEdge", 0, 10, 5},
                                           DrawCase{"NoHatching", 1, 255, 4},
                                           DrawCase{"HatchingEverywhere", 1, 0, 9}),
                         test::CaseName());

// ---- One stamp -----------------------------------------------------------------

struct StampCase {
    const char* name;
    std::uint8_t grey;
    int p1, p4;
};

class OneStamp : public ::testing::TestWithParam<StampCase> {};

// A 10 x 10 source has a single sample and keeps the stroke length at P3.
// On a flat grey the direction is 0, so an edge stroke (P1 = 0) takes slot
// 0 or 1 by the jitter; P4 = 0 hatches with certainty. Every dark stamp
// pixel T (all channels at most 240) lands on the white page, clipped to all
// but its last row and column, as (keep 255 + (g 255 + (256 - g) T) div 256)
// div (keep + 1) + tint.
TEST_P(OneStamp, BlendsTheStrokeIntoThePage) {
    const StampCase& c = GetParam();
    const NewPencilSketchArguments args{.P1 = c.p1, .N2 = 101, .P3 = 25, .P4 = c.p4, .P5 = 140};
    RandomGenerator rnd(1969);
    const int x = rnd.next(8) + 1, y = rnd.next(8) + 1, jitter = rnd.next(2);
    int g = c.grey, size, slot, keep, offset, divisor;
    if (c.p1 == 0) {
        size = 7 + rnd.next(25) / 2;
        slot = jitter;
        keep = 4, offset = 130, divisor = 3;
    } else {
        rnd.next(256 - g);
        rnd.next(0);
        g = g * 108 / 100;
        size = rnd.next(25) + 7;
        slot = rnd.next(100) < 15 ? rnd.next(5) + c.grey * 138 / 100 : rnd.next(2) + (y % 5 == 0 ? 38 : 325);
        keep = 5, offset = 115, divisor = 4;
    }
    Bitmap stamp(size, size);
    SmoothResize(ProgramCache().slot(slot), stamp);
    const int tint = ((140 * c.grey + 115 * g) / 255 - offset) / divisor;
    Bitmap expected = Uniform(10, 10, 255);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const std::uint8_t* t = stamp.pixel(i, j);
            const int u = x - size / 2 + i, v = y - size / 2 + j;
            if (t[0] > 240 || t[1] > 240 || t[2] > 240 || u < 0 || u >= 9 || v < 0 || v >= 9) continue;
            for (int ch = 0; ch < 3; ++ch)
                expected.pixel(u, v)[ch] = static_cast<std::uint8_t>(std::clamp(
                    (keep * 255 + (g * 255 + (256 - g) * t[ch]) / 256) / (keep + 1) + tint, 0, 255));
        }
    ASSERT_NE(expected, Uniform(10, 10, 255));
    EXPECT_EQ(Sketch(Uniform(10, 10, c.grey), args), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneStamp,
                         ::testing::Values(StampCase{"EdgeStroke", 128, 0, 10},
                                           StampCase{"DarkEdgeStroke", 20, 0, 10},
                                           StampCase{"Hatching", 128, 1, 0},
                                           StampCase{"DarkHatching", 30, 1, 0}),
                         test::CaseName());

// ---- Pictures -----------------------------------------------------------------

TEST(PaintNewPencilSketch, AWhiteSourceStaysWhite) {
    // Its hatching is rare (Random(1) below Random(80)) and lightens.
    EXPECT_EQ(Sketch(Uniform(120, 90, 255)), Uniform(120, 90, 255));
}

// Many stamps on a small page, most of them reaching over its edges.
TEST(PaintNewPencilSketch, ABlackSourceIsHatchedDarkButNeverOnTheLastRowAndColumn) {
    NewPencilSketchArguments args = kDefaults;
    args.N2 = 256;
    const Bitmap dst = Sketch(Uniform(30, 20, 0), args);
    long long sum = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 29; ++x) sum += GetRgb(dst, x, y).g;
    EXPECT_LT(sum / (29 * 19), 128);
    for (int x = 0; x < 30; ++x) EXPECT_EQ(GetRgb(dst, x, 19), (Rgb{255, 255, 255})) << x;
    for (int y = 0; y < 20; ++y) EXPECT_EQ(GetRgb(dst, 29, y), (Rgb{255, 255, 255})) << y;
}

// On a flat grey with P1 = 0 every sample draws five numbers, the fifth
// deciding whether the progress is shown (998 or more). A stop raised in the
// pump of the first such sample ends the sketch after the next one, before
// its fifth draw.
TEST(PaintNewPencilSketch, AStopWhileStampingEndsBeforeTheProgressDraw) {
    RandomGenerator replay(1969);
    long long shown = 0;
    for (;; ++shown) {
        for (int i = 0; i < 4; ++i) replay.next(2);
        if (replay.next(1000) >= 998) break;
    }
    for (int i = 0; i < 4; ++i) replay.next(2);
    RecordingHost host;
    host.stopAtPump = 1;
    NewPencilSketchArguments args = kDefaults;
    args.P1 = 0;
    Sketch(Uniform(200, 200, 128), args, host);
    EXPECT_EQ(test::ProgramGenerator().seed(), replay.seed());
    EXPECT_EQ(host.resultRefreshes, 1);
    EXPECT_EQ(host.progress.back(), (ProgressCall{101, 100, 1, 1}));
    ASSERT_LT(shown, 22600);
}

TEST(PaintNewPencilSketch, TinyPicturesNeedNoGuessAtTheirSampleCounts) {
    // 10 x 10 has one sample, no twentieth and no 200 pixels.
    RecordingHost host;
    const Bitmap first = Sketch(Scene(10, 10), kDefaults, host);
    EXPECT_EQ(host.progress.front(), (ProgressCall{0, 0, 1, 1}));
    EXPECT_EQ(host.progress.back(), (ProgressCall{101, 100, 1, 1}));
    EXPECT_EQ(Sketch(Scene(10, 10)), first);
    // Below 3 x 3 there is nothing to sample: the page stays white.
    EXPECT_EQ(Sketch(Uniform(2, 5, 0)), Uniform(2, 5, 255));
}

TEST(PaintNewPencilSketch, TwoRunsGiveTheSamePictureAndTheSecondBuildsNoCache) {
    EngineCaches caches;
    const Bitmap scene = Scene(80, 60);
    RecordingHost first, second;
    first.preview = second.preview = true;
    const Bitmap one = Sketch(scene, kDefaults, first, caches);
    EXPECT_TRUE(caches.pencilStrokes().complete());
    const Bitmap two = Sketch(scene, kDefaults, second, caches);
    EXPECT_EQ(two, one);
    EXPECT_NE(one, Uniform(80, 60, 255));
    // The five dots of the first building are its only extra pumps.
    EXPECT_EQ(first.pumps - second.pumps, 5);
    EXPECT_EQ(second.progress, (std::vector<ProgressCall>{{101, 100, 1, 1}}));
    EXPECT_EQ(Sketch(scene), one);  // the program's cache holds the same strokes
}

TEST(PaintNewPencilSketch, InPreviewClearsThePreviewAndShowsTheSketchInIt) {
    RecordingHost host;
    host.preview = true;
    host.previewBitmap.fill(0);
    Sketch(Uniform(50, 50, 255), kDefaults, host);
    EXPECT_EQ(GetRgb(host.previewBitmap, 0, 0), (Rgb{0, 0, 0}));  // the outer ring stays
    EXPECT_EQ(GetRgb(host.previewBitmap, 100, 50), (Rgb{255, 255, 255}));
    EXPECT_GE(host.previewChanges, 2);
}

// ---- The stroke cache -----------------------------------------------------------

struct SlotCase {
    const char* name;
    int degrees;
    const char* stroke;
};

class CacheSlots : public ::testing::TestWithParam<SlotCase> {};

// Multiples of 3 turn the second stroke, the others the first; even degrees
// are blurred; 40 degrees turns into the bounding box, whose middle is kept.
TEST_P(CacheSlots, HoldTheTurnedStrokeCentredInAWhiteSquare) {
    const SlotCase& c = GetParam();
    RecordingHost host;
    Bitmap turned;
    RotateBitmap(host, resources::FindPicture(c.stroke), turned, c.degrees);
    if (c.degrees % 2 == 0) Blur3x3(turned);
    Bitmap expected(100, 100);
    Canvas24(expected).copyBlock((100 - turned.width()) / 2, (100 - turned.height()) / 2, turned,
                                 {0, 0, turned.width(), turned.height()});
    EXPECT_EQ(ProgramCache().slot(c.degrees), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CacheSlots,
                         ::testing::Values(SlotCase{"Zero", 0, "pencil.stroke2"},
                                           SlotCase{"One", 1, "pencil.stroke"},
                                           SlotCase{"Two", 2, "pencil.stroke"},
                                           SlotCase{"Three", 3, "pencil.stroke2"},
                                           SlotCase{"Forty", 40, "pencil.stroke"},
                                           SlotCase{"OneHundredAndTwenty", 120, "pencil.stroke2"},
                                           SlotCase{"ThreeHundredAndFiftyNine", 359,
                                                    "pencil.stroke"}),
                         test::CaseName());

bool SameAsTheProgramCache(const PencilStrokeCache& cache) {
    for (int i = 0; i < PencilStrokeCache::kSlots; ++i)
        if (cache.slot(i) != ProgramCache().slot(i)) return false;
    return true;
}

// Outside preview mode the rotations pump every 50 rows: the third pump
// comes while slot 1 is turned. The stop neither cuts a stroke short nor is
// lost: the cache is finished and the sketch ends before its first sample.
TEST(PencilStrokeCache, AStopDuringTheBuildingIsHonouredOnceTheCacheIsComplete) {
    EngineCaches caches;
    RecordingHost host;
    host.stopAtPump = 3;
    const Bitmap dst = Sketch(Scene(60, 40), kDefaults, host, caches);
    EXPECT_TRUE(caches.pencilStrokes().complete());
    EXPECT_TRUE(SameAsTheProgramCache(caches.pencilStrokes()));
    EXPECT_EQ(dst, Uniform(60, 40, 255));
    EXPECT_EQ(test::ProgramGenerator().seed(), 1969u);  // no sample drawn
    EXPECT_EQ(host.progress.front(), (ProgressCall{0, 12 * 101, 1, 1}));
    EXPECT_EQ(host.progress.back(), (ProgressCall{101, 100, 1, 1}));
}

// Memory running out inside a rotation (here: while slot 2 is turned) is
// reported and stops the run; that slot stays empty and the next run builds
// it again.
class OutOfMemoryAtPump : public RecordingHost {
public:
    explicit OutOfMemoryAtPump(int pump) : pump_(pump) {}
    void pump() override {
        RecordingHost::pump();
        if (pumps == pump_) throw std::bad_alloc();
    }

private:
    int pump_;
};

TEST(PencilStrokeCache, ASlotLeftUnfinishedIsBuiltAgainNextTime) {
    EngineCaches caches;
    const PencilStrokeCache& cache = caches.pencilStrokes();
    OutOfMemoryAtPump host(5);
    EXPECT_EQ(Sketch(Scene(60, 40), kDefaults, host, caches), Uniform(60, 40, 255));
    EXPECT_EQ(host.outOfMemoryReports, 1);
    EXPECT_TRUE(cache.built(1));
    EXPECT_FALSE(cache.built(2));
    EXPECT_FALSE(cache.complete());

    RecordingHost again;
    EXPECT_EQ(Sketch(Scene(60, 40), kDefaults, again, caches), Sketch(Scene(60, 40)));
    EXPECT_TRUE(SameAsTheProgramCache(cache));
}

// In preview mode a team turns the slots ahead of their turns: the strokes
// are those turned one by one, and the slots still to build bring their
// dots, each with its pump, as in order, whatever the cache held before.
TEST(PencilStrokeCache, InPreviewModeTurnsTheSameSlotsAndWritesTheSameDots) {
    EngineCaches caches;
    PencilStrokeCache& cache = caches.pencilStrokes();
    OutOfMemoryAtPump failing(5);
    Sketch(Scene(60, 40), kDefaults, failing, caches);
    ASSERT_TRUE(cache.built(1));
    ASSERT_FALSE(cache.built(2));

    RecordingHost preview;
    preview.preview = true;
    EXPECT_TRUE(cache.build(preview));
    EXPECT_TRUE(SameAsTheProgramCache(cache));
    EXPECT_EQ(preview.pumps, 5);
    EXPECT_EQ(preview.previewChanges, 5);
    for (int dot = 0; dot < 6; ++dot)
        EXPECT_EQ(GetRgb(preview.previewBitmap, 91 + 3 * dot, 102), dot < 5 ? (Rgb{0, 0, 0}) : (Rgb{255, 255, 255}))
            << dot;
}

}  // namespace
}  // namespace mq
