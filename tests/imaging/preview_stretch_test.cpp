// The preview's stretch against Canvas24's, with words and with shuffles
// where the processor has them: sources smaller, larger and of the
// preview's size, of one pixel, one row or column, widths whose rows end
// flush with their memory, and previews down to the ring alone; the ring
// stays as it was.
#include "imaging/ops/preview_stretch.h"

#include <gtest/gtest.h>

#include "imaging/canvas24.h"
#include "imaging/filter_fixtures.h"

namespace mq {
namespace {

TEST(PreviewStretch, DrawsWhatTheCanvasStretchDraws) {
    const std::pair<int, int> sources[] = {{1, 1},     {1, 57},    {57, 1},    {7, 5},     {198, 198},
                                           {200, 200}, {201, 199}, {400, 400}, {404, 300}, {800, 800},
                                           {3000, 17}, {16, 640},  {12, 12}};
    const std::pair<int, int> previews[] = {{200, 200}, {50, 70}, {3, 3}, {2, 9}, {1, 1}, {11, 2}};
    for (const bool shuffles : {false, PreviewStretchShuffles()})
        for (const auto& [sw, sh] : sources)
            for (const auto& [pw, ph] : previews) {
                const Bitmap src = test::RandomPicture(sw, sh, sw * 7 + sh);
                Bitmap expected = test::RandomPicture(pw, ph, pw + ph), stretched = expected;
                Canvas24(expected).stretchDraw({1, 1, pw - 1, ph - 1}, src);
                StretchIntoPreviewWith(stretched, src, shuffles);
                ASSERT_EQ(stretched, expected)
                    << sw << " x " << sh << " into " << pw << " x " << ph << (shuffles ? " shuffled" : "");
            }
}

// A stretch of some source rows writes exactly the preview rows the whole
// stretch takes from them, for ranges inside, across and beyond the source,
// and where asked the lowest stretched row too.
TEST(PreviewStretch, OfSomeRowsWritesTheRowsTheWholeStretchTakesFromThem) {
    const std::pair<int, int> sources[] = {{400, 400}, {200, 200}, {37, 501}, {9, 3}};
    const std::pair<int, int> ranges[] = {{0, 1}, {5, 60}, {-3, 2}, {150, 10000}, {7, 7}};
    for (const bool shuffles : {false, PreviewStretchShuffles()})
        for (const bool lowestToo : {false, true})
            for (const auto& [sw, sh] : sources)
                for (const auto& [first, end] : ranges) {
                    const Bitmap src = test::RandomPicture(sw, sh, sw + 3 * sh);
                    const Bitmap before = test::RandomPicture(200, 200, 11);
                    Bitmap whole = before, some = before;
                    StretchIntoPreviewWith(whole, src, shuffles);
                    StretchRowsIntoPreviewWith(some, src, first, end, shuffles, lowestToo);
                    for (int y = 0; y < 200; ++y) {
                        // Preview row y + 1 takes source row (2 y + 1) x H div 396.
                        const int from = (2 * y + 1) * sh / 396;
                        const bool written = y < 198 && ((from >= first && from < end) || (lowestToo && y == 197));
                        for (int x = 0; x < 200; ++x)
                            ASSERT_EQ(GetRgb(some, x, y + 1 < 200 ? y + 1 : 0),
                                      GetRgb(written ? whole : before, x, y + 1 < 200 ? y + 1 : 0))
                                << sw << " x " << sh << ", rows " << first << " .. " << end << ", at " << x << ","
                                << y + 1;
                    }
                }
}

TEST(PreviewStretch, LeavesThePreviewOfAnEmptyPicture) {
    const Bitmap before = test::RandomPicture(200, 200, 3);
    Bitmap preview = before;
    StretchIntoPreview(preview, Bitmap());
    EXPECT_EQ(preview, before);
}

}  // namespace
}  // namespace mq
