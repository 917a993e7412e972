// Where a picture may hold other pixels than white, as found when the spans
// are made: each row's from its first to its last pixel that is not white.
#include "imaging/region/dirty_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace mq {
namespace {

struct Dirt {
    int y, first, last;  // the row's first and last pixel that is not white
    int channel;         // the one channel below 255 at those two pixels
};

// Clearing the whole picture whites exactly the rows' spans: marks put just
// outside a span after the spans were made survive, everything else is white.
TEST(DirtyRows, SpanEachRowFromItsFirstToItsLastPixelThatIsNotWhite) {
    for (const int w : {1, 5, 6, 17, 40}) {
        const int h = 6;
        Bitmap bmp(w, h);
        std::vector<Dirt> dirt{{1, 0, w - 1, 2}, {3, w / 2, w / 2, 0}, {4, w > 2 ? 1 : 0, w > 2 ? w - 2 : 0, 1}};
        for (const Dirt& d : dirt)
            for (const int x : {d.first, d.last}) bmp.pixel(x, d.y)[d.channel] = 254;
        DirtyRows rows(bmp);
        // Outside the spans: never whitened by a clearing.
        Bitmap expected(w, h);
        const auto probe = [&](int x, int y) {
            if (x < 0 || x >= w) return;
            SetRgb(bmp, x, y, {1, 2, 3});
            SetRgb(expected, x, y, {1, 2, 3});
        };
        for (const Dirt& d : dirt) probe(d.first - 1, d.y), probe(d.last + 1, d.y);
        probe(0, 0);  // an all-white row has no span
        rows.clear(bmp, 0, 0, w - 1, h - 1);
        EXPECT_EQ(bmp, expected) << w << " wide";
    }
}

}  // namespace
}  // namespace mq
