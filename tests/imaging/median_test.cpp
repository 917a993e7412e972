/*
 * Tests two median filters against plain references built step by step. HistogramMedianFilter
 * clamps its window to 2 .. 11 and pads the picture by drawing it four times, leaving white right
 * and bottom margins. It picks the value at a fixed rank of a histogram that MedianFromHistogram
 * counts from the window's lowest sample. MedianFilter clips windows at the picture's edges,
 * widens even sizes to the next odd one, and averages the middle two samples when the count is
 * even. RecordingHost records progress, pumps and stop requests, which the later tests use to
 * check reporting and what a stop leaves behind.
 */
#include "imaging/ops/median.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <vector>

#include "filter_fixtures.h"
#include "neighbourhood_reference.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::ProgressCall;
using test::RandomPicture;
using test::Solid;
using test::Uniform;

// The histogram median step by step: the padded source drawn four
// times, every window's samples gathered column by column and counted,
// results into a padded destination whose middle is copied out.
Bitmap ReferenceHistogramMedian(const Bitmap& src, int n) {
    // Same clamp as the filter, so sizes 1 and 12 in the parameter range land on 2 and 11.
    n = std::max(std::min(n, 11), 2);
    // Padding equals the window size. `true` draws the down-shifted copy before the right-shifted
    // one.
    const Bitmap padded = test::PaddedByFourDrawings(src, n, true);
    Bitmap paddedDst(src.width() + 2 * n, src.height() + 2 * n);
    MedianWindow window = MakeMedianWindow(n);
    std::vector<std::uint16_t> values(n * n);
    // (k, i) is the window's top-left corner in the padded copy. The result goes to its centre k +
    // n / 2, so for n = 2 the window covers x - 1 .. x.
    for (int i = 0; i + n <= padded.height(); ++i)
        for (int k = 0; k + n <= padded.width(); ++k)
            for (int ch = 0; ch < 3; ++ch) {
                int lowest = 255;
                for (int j = 0; j < n; ++j)
                    for (int c = 0; c < n; ++c) {
                        // Samples are stored column by column, at index c * n + j.
                        values[c * n + j] = padded.pixel(k + c, i + j)[ch];
                        // The smallest sample becomes the bin where MedianFromHistogram starts
                        // counting.
                        lowest = std::min<int>(lowest, values[c * n + j]);
                    }
                paddedDst.pixel(k + n / 2, i + n / 2)[ch] =
                    std::uint8_t(MedianFromHistogram(values, lowest, window));
            }
    Bitmap dst(src.width(), src.height());
    // The picture sits at offset n in the padded destination, so only that middle part is copied
    // out.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) SetRgb(dst, x, y, GetRgb(paddedDst, x + n, y + n));
    return dst;
}

// The counting-sort median step by step: the clipped window's samples
// sorted, the middle one or the mean of the middle two.
Bitmap ReferenceMedian(const Bitmap& bmp, int size) {
    // An even size such as 4 gives r = 2 and a 5 x 5 window. Sizes 0 and 1 give r = 0, a copy.
    const int r = size / 2;
    Bitmap out(bmp.width(), bmp.height());
    for (int x = 0; x < bmp.width(); ++x)
        for (int y = 0; y < bmp.height(); ++y)
            for (int c = 0; c < 3; ++c) {
                std::vector<int> s;
                for (int dx = -r; dx <= r; ++dx)
                    for (int dy = -r; dy <= r; ++dy)
                        if (x + dx >= 0 && x + dx < bmp.width() && y + dy >= 0 &&
                            y + dy < bmp.height())
                            s.push_back(bmp.pixel(x + dx, y + dy)[c]);
                std::sort(s.begin(), s.end());
                const std::size_t k = s.size();
                // With an even count the middle two are averaged and truncated, for example 20 and
                // 31 giving 25.
                out.pixel(x, y)[c] = std::uint8_t(k % 2 ? s[k / 2] : (s[k / 2 - 1] + s[k / 2]) / 2);
            }
    return out;
}

struct Size {
    int w, h;
};

// Lone pixels, rows and columns, and widths whose rows are no multiple of
// the vector widths (16, 32 and 64 bytes).
const Size kSizes[] = {{1, 1},  {2, 3},  {5, 5},   {6, 1},  {1, 30},
                       {30, 1}, {13, 7}, {9, 12},  {40, 21}, {77, 30}};

class HistogramMedianMatches : public testing::TestWithParam<std::tuple<int, Size>> {};

// The destination starts as a uniform 1, so every pixel the filter misses shows up. The second
// seed passes 6 where the first passes 255.
TEST_P(HistogramMedianMatches, TheStraightforwardFilter) {
    const auto [n, size] = GetParam();
    for (unsigned seed = 1; seed <= 2; ++seed) {
        const Bitmap src = RandomPicture(size.w, size.h, seed * 31 + n, 0, seed == 1 ? 255 : 6);
        Bitmap dst = Uniform(size.w, size.h, 1);
        test::RecordingHost host;
        HistogramMedianFilter(src, dst, n, 1, 1, host);
        ASSERT_EQ(dst, ReferenceHistogramMedian(src, n)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Median, HistogramMedianMatches,
                         testing::Combine(testing::Range(1, 13), testing::ValuesIn(kSizes)));

class MedianMatches : public testing::TestWithParam<std::tuple<int, Size>> {};

TEST_P(MedianMatches, TheStraightforwardFilter) {
    const auto [size, dims] = GetParam();
    for (unsigned seed = 1; seed <= 2; ++seed) {
        const Bitmap bmp = RandomPicture(dims.w, dims.h, seed * 17 + size, 0, seed == 1 ? 255 : 6);
        test::RecordingHost host;
        ASSERT_EQ(MedianFilter(bmp, size, host), ReferenceMedian(bmp, size)) << "seed " << seed;
    }
}

// Sizes 0 .. 27 take every path: copies, every window the networks know,
// and windows they do not (13 and up), some wider than the picture.
INSTANTIATE_TEST_SUITE_P(Median, MedianMatches,
                         testing::Combine(testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 14,
                                                          27),
                                          testing::ValuesIn(kSizes)));

TEST(MedianFilter, MatchesAcrossColumnStrips) {
    // Wider than one strip of 1024 columns, for a network and a histogram.
    const Bitmap bmp = RandomPicture(1100, 15, 3);
    // One pump per column, as the count 1100 shows.
    for (int size : {5, 13}) {
        test::RecordingHost host;
        EXPECT_EQ(MedianFilter(bmp, size, host), ReferenceMedian(bmp, size)) << "size " << size;
        EXPECT_EQ(host.pumps, 1100);
    }
}

// A 3 x 3 block holding 10, 20, .. 90 (columns first) in a larger picture.
Bitmap NineValues() {
    Bitmap bmp = Uniform(9, 9, 0);
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < 3; ++j) {
            // Column c, row j holds 10 * (3c + j + 1), so the centre (4, 4) holds 50.
            const std::uint8_t v = std::uint8_t(10 * (c * 3 + j + 1));
            SetRgb(bmp, 3 + c, 3 + j, {v, v, v});
        }
    return bmp;
}

TEST(HistogramMedianFilter, PicksOneRankBelowTheMiddle) {
    const Bitmap src = NineValues();
    Bitmap dst(9, 9);
    test::RecordingHost host;
    HistogramMedianFilter(src, dst, 3, 1, 1, host);
    // Rank 4 of the histogram is the fourth smallest value, 40. MedianFilter takes the true middle
    // of nine, 50.
    EXPECT_EQ(GetRgb(dst, 4, 4).r, 40);
    test::RecordingHost other;
    EXPECT_EQ(GetRgb(MedianFilter(src, 3, other), 4, 4).r, 50);
}

TEST(HistogramMedianFilter, WindowOfTwoIsAMinimumFilter) {
    const Bitmap src = RandomPicture(8, 7, 5);
    Bitmap dst(8, 7);
    test::RecordingHost host;
    // With four samples the histogram's rank lands on the smallest one.
    HistogramMedianFilter(src, dst, 2, 1, 1, host);
    // The window of (x, y) covers x - 1 .. x and y - 1 .. y.
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 8; ++x) {
            int lowest = 255;
            for (int dy = -1; dy <= 0; ++dy)
                for (int dx = -1; dx <= 0; ++dx)
                    lowest = std::min<int>(lowest, src.pixel(x + dx, y + dy)[1]);
            EXPECT_EQ(dst.pixel(x, y)[1], lowest) << x << "," << y;
        }
}

TEST(HistogramMedianFilter, WindowSizesAreClampedTo2And11) {
    const Bitmap src = RandomPicture(30, 26, 6);
    test::RecordingHost host;
    auto filtered = [&](int n) {
        Bitmap dst(30, 26);
        HistogramMedianFilter(src, dst, n, 1, 1, host);
        return dst;
    };
    // 1 and -4 act as 2, and 20 acts as 11. 10 differing from 11 shows that 11 itself is not
    // clamped.
    EXPECT_EQ(filtered(1), filtered(2));
    EXPECT_EQ(filtered(-4), filtered(2));
    EXPECT_EQ(filtered(20), filtered(11));
    EXPECT_NE(filtered(10), filtered(11));
}

// On a uniform picture the white right and bottom margins win wherever they
// fill more than the rank of the window.
TEST(HistogramMedianFilter, WhiteMarginsWhitenTheBottomRightCornerFromWindowFive) {
    const Bitmap src = Uniform(12, 10, 60);
    Bitmap three(12, 10), five(12, 10);
    test::RecordingHost host;
    HistogramMedianFilter(src, three, 3, 1, 1, host);
    // At n = 3 the corner window still holds 4 samples of 60, enough for rank 4. At n = 5 only 9
    // are inside, fewer than the 12 the rank needs, so white is picked.
    HistogramMedianFilter(src, five, 5, 1, 1, host);
    EXPECT_EQ(three, src);
    EXPECT_EQ(GetRgb(five, 11, 9), (Rgb{255, 255, 255}));  // 9 of 25 samples inside
    EXPECT_EQ(GetRgb(five, 10, 9).r, 60);                  // 12 inside: the 12th smallest
    EXPECT_EQ(GetRgb(five, 11, 8).r, 60);
    EXPECT_EQ(GetRgb(five, 0, 0).r, 60);
}

TEST(HistogramMedianFilter, ReportsEveryRowOfWindowsAndPumpsOutsidePreview) {
    const Bitmap src = RandomPicture(6, 9, 1);
    Bitmap dst(6, 9);
    test::RecordingHost host;
    // Each progress call carries its index, then 5, then the 2 and 3 passed in. A previewing host
    // gets the same calls but no pumps.
    HistogramMedianFilter(src, dst, 3, 2, 3, host);
    ASSERT_EQ(host.progress.size(), 12u);  // 9 + 3 rows of windows
    for (int i = 0; i < 12; ++i) EXPECT_EQ(host.progress[i], (ProgressCall{i, 5, 2, 3}));
    EXPECT_EQ(host.pumps, 12);

    test::RecordingHost preview;
    preview.preview = true;
    HistogramMedianFilter(src, dst, 3, 1, 1, preview);
    EXPECT_EQ(preview.pumps, 0);
    EXPECT_EQ(preview.progress.size(), 12u);
}

TEST(HistogramMedianFilter, StopLeavesTheDestinationExactlyAsItWas) {
    const Bitmap src = RandomPicture(20, 20, 2);
    const Bitmap before = RandomPicture(20, 20, 3);
    Bitmap dst = before;
    test::RecordingHost host;
    // A stop on the 15th pump must leave every pixel of the destination as it was, so output is
    // held back until the end.
    host.stopAtPump = 15;
    HistogramMedianFilter(src, dst, 5, 1, 1, host);
    EXPECT_EQ(host.pumps, 15);
    EXPECT_EQ(dst, before);

    test::RecordingHost preview;
    preview.preview = true;
    // Already stopped in preview: one progress call and no change.
    preview.stop = true;
    HistogramMedianFilter(src, dst, 5, 1, 1, preview);
    EXPECT_EQ(preview.progress.size(), 1u);
    EXPECT_EQ(dst, before);
}

TEST(HistogramMedianFilter, FiltersInPlaceAndRefusesADestinationOfAnotherSize) {
    const Bitmap src = RandomPicture(11, 8, 4);
    Bitmap bmp = src;
    test::RecordingHost host;
    // Source and destination may be the same bitmap. The result equals the reference computed on a
    // copy.
    HistogramMedianFilter(bmp, bmp, 4, 1, 1, host);
    EXPECT_EQ(bmp, ReferenceHistogramMedian(src, 4));
    Bitmap other(11, 9);
    EXPECT_THROW(HistogramMedianFilter(src, other, 3, 1, 1, host), std::invalid_argument);
}

TEST(MedianFilter, CornerAndEdgeWindowsAreClipped) {
    // Top-left corner, size 3: four samples 10, 20, 30, 200 -> (20 + 30) div 2.
    Bitmap bmp = Uniform(5, 4, 90);
    SetRgb(bmp, 0, 0, {10, 10, 10});
    SetRgb(bmp, 1, 0, {20, 20, 20});
    SetRgb(bmp, 0, 1, {31, 31, 31});
    SetRgb(bmp, 1, 1, {200, 200, 200});
    test::RecordingHost host;
    const Bitmap out = MedianFilter(bmp, 3, host);
    EXPECT_EQ(GetRgb(out, 0, 0).r, 25);
    // Top edge at x = 2: six samples 20, 90, 90, 200, 90, 90 -> 90.
    EXPECT_EQ(GetRgb(out, 2, 0).r, 90);
    // x = 1: six samples 10, 20, 90, 31, 200, 90 -> (31 + 90) div 2.
    EXPECT_EQ(GetRgb(out, 1, 0).r, 60);
}

TEST(MedianFilter, SizesZeroAndOneCopyAndEvenSizesWidenToTheNextOdd) {
    const Bitmap bmp = RandomPicture(7, 6, 8);
    test::RecordingHost host;
    EXPECT_EQ(MedianFilter(bmp, 0, host), bmp);
    EXPECT_EQ(MedianFilter(bmp, 1, host), bmp);
    // Size 4 is widened to 5.
    EXPECT_EQ(MedianFilter(bmp, 4, host), MedianFilter(bmp, 5, host));
    EXPECT_THROW(MedianFilter(bmp, -3, host), std::invalid_argument);
}

// Windows wider than the picture all hold the whole picture, so any size
// beyond it gives the whole picture's median, however large (a size of
// 65536 once took gigabytes).
TEST(MedianFilter, WindowsBeyondThePictureGiveTheWholePicturesMedian) {
    test::RecordingHost host;
    const Bitmap one = RandomPicture(1, 1, 4);
    EXPECT_EQ(MedianFilter(one, 65536, host), one);
    const Bitmap small = RandomPicture(7, 3, 5);
    const Bitmap whole = ReferenceMedian(small, 13);
    EXPECT_EQ(MedianFilter(small, 65536, host), whole);
    // A 13 window (r = 6) already covers the whole 7 x 3 picture from every pixel, so it serves as
    // the reference for any larger size, including INT_MAX.
    EXPECT_EQ(MedianFilter(small, std::numeric_limits<int>::max(), host), whole);
}

TEST(MedianFilter, PumpsBeforeEveryColumnInEveryMode) {
    const Bitmap bmp = RandomPicture(9, 4, 1);
    test::RecordingHost preview;
    preview.preview = true;
    MedianFilter(bmp, 3, preview);
    // Preview does not suppress MedianFilter's pumps.
    EXPECT_EQ(preview.pumps, 9);
}

TEST(MedianFilter, StopLeavesTheColumnsNotReachedWhite) {
    const Bitmap bmp = RandomPicture(300, 5, 9);
    const Bitmap full = ReferenceMedian(bmp, 3);
    // Pump k comes before column k - 1. Stopping there leaves columns from k - 1 on white, so a
    // stop at 300 loses only the last column.
    for (int stopAt : {1, 4, 257, 300}) {
        test::RecordingHost host;
        host.stopAtPump = stopAt;
        const Bitmap out = MedianFilter(bmp, 3, host);
        EXPECT_EQ(host.pumps, stopAt);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(GetRgb(out, x, y),
                          (x < stopAt - 1 ? GetRgb(full, x, y) : Rgb{255, 255, 255}))
                    << "stop " << stopAt << " at " << x << "," << y;
    }
}

TEST(MedianFromHistogram, FirstBinReachingTheRankFromTheStartBin) {
    MedianWindow window = MakeMedianWindow(3);
    // For n = 3 the rank is 4 and the last index is 8, which is n * n - 1.
    EXPECT_EQ(window.rank, 4u);
    EXPECT_EQ(window.lastIndex, 8);
    const std::vector<std::uint16_t> values{90, 10, 80, 20, 70, 30, 60, 40, 50};
    EXPECT_EQ(MedianFromHistogram(values, 10, window), 40);
    EXPECT_EQ(MedianFromHistogram(values, 0, window), 40);
    // The counts from the last call stay in the window: bin 90 holds 1 after two calls, not 2.
    EXPECT_EQ(window.histogram[90], 1u);
    // Started above the values it needs, it counts only from there.
    EXPECT_EQ(MedianFromHistogram(values, 45, window), 80);
    EXPECT_EQ(MedianFromHistogram(values, 95, window), 0);
}

TEST(MedianFromHistogram, RefusesValuesAbove255AndTooFewSamples) {
    MedianWindow window = MakeMedianWindow(2);
    // Bins stop at 255, and a window of 2 needs all four samples.
    EXPECT_THROW(MedianFromHistogram(std::vector<std::uint16_t>{1, 256, 3, 4}, 0, window),
                 std::out_of_range);
    EXPECT_THROW(MedianFromHistogram(std::vector<std::uint16_t>{1, 2, 3}, 0, window),
                 std::out_of_range);
}

TEST(SortBytes, AscendingAndDescending) {
    std::vector<std::uint8_t> v{3, 1, 2, 1};
    SortBytes(v, true);
    EXPECT_EQ(v, (std::vector<std::uint8_t>{1, 1, 2, 3}));
    v = {3, 1, 2, 1};
    SortBytes(v, false);
    EXPECT_EQ(v, (std::vector<std::uint8_t>{3, 2, 1, 1}));
}

}  // namespace
}  // namespace mq
