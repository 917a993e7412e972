/*
 * Tests the per-channel histogram count, the running sum and the tempered histogram equalisation,
 * which replaces each channel value through a table built from count^exponent weights, and the 5 x
 * 5 sharpening. The sharpening is compared with ReferenceSharpen, a plain loop, both in place and
 * into a separate destination. Further cases check stopping through a host, the untouched
 * two-pixel ring, tiny and empty pictures, and rejected arguments.
 */
#include "imaging/ops/equalise.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "filter_fixtures.h"
#include "support/case_name.h"
#include "support/recording_host.h"

namespace mq {
namespace {

using test::RandomPicture;
using test::Solid;
using test::Uniform;

// A picture whose red channel holds the given values, green and blue 0.
Bitmap RedValues(const std::vector<std::pair<int, int>>& valueCounts) {
    // The picture is total pixels wide and one row high, filled left to right in list order;
    // {{0,1},{1,1},{2,2}} gives reds 0, 1, 2, 2.
    int total = 0;
    for (const auto& [value, count] : valueCounts) total += count;
    Bitmap bmp(total, 1);
    int x = 0;
    for (const auto& [value, count] : valueCounts)
        for (int k = 0; k < count; ++k) SetRgb(bmp, x++, 0, {std::uint8_t(value), 0, 0});
    return bmp;
}

TEST(GetHistograms, CountsEachChannel) {
    Bitmap bmp = Solid(3, 2, {10, 20, 30});
    SetRgb(bmp, 1, 1, {10, 21, 255});
    Histogram r, g, b;
    // Filling with 99 first shows that GetHistograms clears the arrays rather than adding to them,
    // since r[0] must come back 0.
    r.fill(99);
    GetHistograms(bmp, r, g, b);
    EXPECT_EQ(r[10], 6);
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(g[20], 5);
    EXPECT_EQ(g[21], 1);
    EXPECT_EQ(b[30], 5);
    EXPECT_EQ(b[255], 1);
}

TEST(CumulateHistogram, RunningSums) {
    std::array<float, 256> w{};
    w[0] = 1.5f;
    w[3] = 2.0f;
    w[255] = 0.25f;
    // Each entry is the sum of all weights up to and including its index, e.g. c[3] = 1.5 + 2.0 =
    // 3.5, unchanged through c[254].
    const auto c = CumulateHistogram(w);
    EXPECT_EQ(c[0], 1.5f);
    EXPECT_EQ(c[2], 1.5f);
    EXPECT_EQ(c[3], 3.5f);
    EXPECT_EQ(c[254], 3.5f);
    EXPECT_EQ(c[255], 3.75f);
}

struct EqualizeCase {
    const char* name;
    std::vector<std::pair<int, int>> valueCounts;
    float exponent;
    std::vector<std::pair<int, int>> mapped;  // value -> new value
};

// In PlainEqualisation the running weights are 1, 2 and 4 of 4, so 255 / 4 = 63.75 truncates to 63
// and 127.5 to 127. In the rare case 255 * 1 / 3 = 85.
const EqualizeCase kEqualizeCases[] = {
    // Weights 100^0.2 = 2.512 each: 50 -> Trunc(2.512 * 255 / 5.024) = 127.
    {"TwoValuesTempered", {{50, 100}, {200, 100}}, 0.2f, {{50, 127}, {200, 255}}},
    // Plain equalisation: weights 1, 1, 2 of 4.
    {"PlainEqualisation", {{0, 1}, {1, 1}, {2, 2}}, 1.0f, {{0, 63}, {1, 127}, {2, 255}}},
    // Counts 1 and 32: weights 1 and 2 with exponent 0.2, so the rare dark
    // value keeps a third of the range instead of 1/33 of it.
    {"RareValuesKeepTheirShare", {{10, 1}, {90, 32}}, 0.2f, {{10, 85}, {90, 255}}},
};

class EqualizeTable : public testing::TestWithParam<EqualizeCase> {};

TEST_P(EqualizeTable, MapsValues) {
    const EqualizeCase& c = GetParam();
    Bitmap bmp = RedValues(c.valueCounts);
    // The copy is needed because EqualizeHistogram rewrites bmp in place, and the expected value
    // is looked up by the pixel's old red value. Only red is checked.
    const Bitmap original = bmp;
    EqualizeHistogram(bmp, c.exponent);
    for (int x = 0; x < bmp.width(); ++x)
        for (const auto& [from, to] : c.mapped)
            if (GetRgb(original, x, 0).r == from) {
                EXPECT_EQ(GetRgb(bmp, x, 0).r, to) << from;
            }
}

INSTANTIATE_TEST_SUITE_P(Equalise, EqualizeTable, testing::ValuesIn(kEqualizeCases),
                         test::CaseName());

// All three channels hold 77 and share one table. The expected 254 instead of 255 pins the float
// result for a count of one million at exponent 0.2.
TEST(EqualizeHistogram, SingleValueAMillionTimesFallsJustShortOf255) {
    Bitmap bmp = Uniform(1000, 1000, 77);
    EqualizeHistogram(bmp, 0.2f);
    EXPECT_EQ(GetRgb(bmp, 999, 999), (Rgb{254, 254, 254}));
}

TEST(EqualizeHistogram, LargestValueOfEachChannelBecomes255AndOrderIsKept) {
    // Bytes range from 20 to 180, so no channel already starts at 255.
    const Bitmap original = RandomPicture(31, 17, 8, 20, 180);
    Bitmap bmp = original;
    EqualizeHistogram(bmp, 0.23f);
    for (int c = 0; c < 3; ++c) {
        int largest = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 31; ++x) largest = std::max<int>(largest, original.pixel(x, y)[c]);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 31; ++x) {
                if (original.pixel(x, y)[c] == largest) {
                    EXPECT_EQ(bmp.pixel(x, y)[c], 255);
                }
                // Order is checked only between horizontal neighbours: a strictly smaller original
                // must not map to a larger result.
                if (x > 0 && original.pixel(x, y)[c] < original.pixel(x - 1, y)[c]) {
                    EXPECT_LE(bmp.pixel(x, y)[c], bmp.pixel(x - 1, y)[c]);
                }
            }
    }
}

TEST(EqualizeHistogram, EmptyPictureIsFine) {
    // A zero-width picture only has to pass through without failing.
    Bitmap bmp(0, 3);
    EqualizeHistogram(bmp, 0.2f);
    EXPECT_EQ(bmp.width(), 0);
}

// The sharpening written as plainly as it can be: 16 values summed
// for every pixel, in raster order, reading Src as it is at that moment.
void ReferenceSharpen(const Bitmap& src, Bitmap& dst, int amount) {
    // Loops cover only pixels at least 2 from every edge, so the outer two rows and columns of dst
    // are never written.
    for (int y = 2; y < src.height() - 2; ++y)
        for (int x = 2; x < src.width() - 2; ++x) {
            int m[3], v[3], diff = 0;
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (dx != 0 && dx != dy) sum += src.pixel(x + dx, y + dy)[c];
                m[c] = sum / 24;
                v[c] = src.pixel(x, y)[c];
                diff += v[c] - m[c];
            }
            // t comes from the summed deviation of all three channels, so one strength applies to
            // every channel. With amount 256 the divisor below would be zero.
            const int t = std::abs(diff) / 3;
            for (int c = 0; c < 3; ++c) {
                const int n = v[c] + (v[c] - m[c]) * t / (256 - amount);
                dst.pixel(x, y)[c] = std::uint8_t(n > 255 ? 255 : n < 0 ? 0 : n);
            }
        }
}

class SharpenMatchesStraightforward : public testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(SharpenMatchesStraightforward, InPlaceAndIntoASeparatePicture) {
    const auto [w, h, amount] = GetParam();
    // The seed is derived from the case, so each size and amount gets its own picture.
    const Bitmap original = RandomPicture(w, h, unsigned(w * h + amount));
    Bitmap inPlace = original, expected = original;
    SharpenImage(inPlace, inPlace, amount);
    ReferenceSharpen(expected, expected, amount);
    EXPECT_EQ(inPlace, expected);

    // A destination larger than the source is accepted. Its extra column, its extra rows and its
    // two-pixel ring keep the value 7.
    Bitmap separate = Uniform(w + 1, h + 2, 7), expectedSeparate = separate;
    SharpenImage(original, separate, amount);
    ReferenceSharpen(original, expectedSeparate, amount);
    EXPECT_EQ(separate, expectedSeparate);
}

INSTANTIATE_TEST_SUITE_P(Equalise, SharpenMatchesStraightforward,
                         testing::Values(std::tuple{5, 5, 20}, std::tuple{6, 9, 15},
                                         std::tuple{23, 11, 25}, std::tuple{40, 30, 200},
                                         std::tuple{12, 7, -100}, std::tuple{10, 8, 300},
                                         std::tuple{9, 9, -70000}, std::tuple{9, 7, 255},
                                         std::tuple{37, 6, 15}, std::tuple{101, 8, 15}));

TEST(SharpenImage, UniformIntoSeparatePictureWorkedValueAndUnwrittenRings) {
    // M = 16 * 90 div 24 = 60, T = 30, 90 + 30 * 30 div 236 = 93.
    const Bitmap src = Uniform(7, 6, 90);
    Bitmap dst = Uniform(7, 6, 7);
    SharpenImage(src, dst, 20);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            // In a 7 x 6 picture the inner pixels are x 2..4 and y 2..3. Every other pixel keeps
            // the destination's 7.
            const bool inner = x >= 2 && x <= 4 && y >= 2 && y <= 3;
            EXPECT_EQ(GetRgb(dst, x, y).r, inner ? 93 : 7) << x << "," << y;
        }
}

// A stop seen as the events are let in ends the sharpening at that row: the
// rows above are sharpened as in a whole run, the rows from it on unwritten.
TEST(SharpenImage, AStopSeenAsTheEventsAreLetInLeavesTheRowsFromThereUnwritten) {
    const Bitmap src = RandomPicture(8, 60, 5);
    Bitmap whole = Uniform(8, 60, 7), stopped = Uniform(8, 60, 7);
    SharpenImage(src, whole, 20);
    test::RecordingHost host;
    // The host asks for a stop at its second letting-in of events.
    host.stopAtLetIn = 2;
    SharpenImage(src, stopped, 20, &host);
    EXPECT_EQ(host.eventsLetIn, 2);
    const auto RowBytes = [](const Bitmap& bmp, int y) {
        return std::vector<std::uint8_t>(bmp.row(y), bmp.row(y) + 3 * bmp.width());
    };
    // Rows 0 and 1 are never written, so the search starts at row 2. It ends before row 58, the
    // first row of the bottom ring.
    int firstUnwritten = 2;
    while (firstUnwritten < 58 && RowBytes(stopped, firstUnwritten) == RowBytes(whole, firstUnwritten)) ++firstUnwritten;
    // At least one row must match the whole run, and the stop must come before the last inner row.
    EXPECT_GT(firstUnwritten, 2);
    EXPECT_LT(firstUnwritten, 58);
    const Bitmap unwritten = Uniform(8, 60, 7);
    for (int y = firstUnwritten; y < 60; ++y) EXPECT_EQ(RowBytes(stopped, y), RowBytes(unwritten, y)) << y;
}

TEST(SharpenImage, InPlaceLaterWindowsSeeSharpenedPixels) {
    // From a separate picture every inner pixel of a uniform 200 becomes
    // 200 + 67 * 67 div 236 = 219; in place only the first one does, the
    // later windows holding sharpened pixels already.
    const Bitmap src = Uniform(9, 9, 200);
    Bitmap separate = src;
    SharpenImage(src, separate, 20);
    EXPECT_EQ(GetRgb(separate, 4, 4).g, 219);
    Bitmap bmp = src;
    SharpenImage(bmp, bmp, 20);
    EXPECT_EQ(GetRgb(bmp, 2, 2).g, 219);
    EXPECT_EQ(GetRgb(bmp, 3, 2).g, 218);
    EXPECT_EQ(GetRgb(bmp, 3, 3).g, 217);
    // (1, 4) lies in the unwritten ring.
    EXPECT_EQ(GetRgb(bmp, 1, 4).g, 200);
}

TEST(SharpenImage, BlackStaysBlackAndTinyPicturesStay) {
    Bitmap black = Uniform(8, 8, 0);
    // For black every mean and difference is 0, so even amount 0 changes nothing.
    SharpenImage(black, black, 0);
    EXPECT_EQ(black, Uniform(8, 8, 0));
    // With width 4 the inner column range 2 .. width - 3 is empty.
    const Bitmap tiny = RandomPicture(4, 9, 2);
    Bitmap bmp = tiny;
    SharpenImage(bmp, bmp, 20);
    EXPECT_EQ(bmp, tiny);
}

TEST(SharpenImage, RefusesAnAmountOf256AndASmallerDestination) {
    Bitmap bmp = Uniform(8, 8, 50);
    EXPECT_THROW(SharpenImage(bmp, bmp, 256), std::invalid_argument);
    // The destination is one row shorter than the source.
    Bitmap small(8, 7);
    EXPECT_THROW(SharpenImage(bmp, small, 20), std::invalid_argument);
}

}  // namespace
}  // namespace mq
