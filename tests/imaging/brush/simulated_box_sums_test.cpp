// The box sums of the painting's difference from the source give what
// summing the box anew gives, for boxes inside one block, across blocks and
// reaching the last, partial block, before and after parts of the painting
// change, in vectors of every width.
#include "imaging/brush/simulated_box_sums.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/brush/simulated_stamp.h"
#include "imaging/random.h"

namespace mq {
namespace {

void Scramble(Bitmap& bmp, RandomGenerator& random, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int i = 3 * left; i < 3 * (right + 1); ++i) bmp.row(y)[i] = static_cast<std::uint8_t>(random.next(256));
}

TEST(BoxDifferences, SumWhatTheBoxSumsAnewAsThePaintingChanges) {
    for (const VectorWidth width : UsableVectorWidths())
        for (const auto& [w, h] : {std::pair{1, 7}, std::pair{63, 5}, std::pair{64, 3}, std::pair{201, 9}}) {
            RandomGenerator random(12);
            Bitmap painting(w, h), src(w, h);
            Scramble(painting, random, 0, 0, w - 1, h - 1);
            Scramble(src, random, 0, 0, w - 1, h - 1);
            BoxDifferences sums(painting, src, width);
            for (int round = 0; round < 60; ++round) {
                const int l = random.next(w), r = l + random.next(w - l), t = random.next(h), b = t + random.next(h - t);
                if (round % 3 == 2) {
                    Scramble(painting, random, l, t, r, b);
                    sums.changed(l, t, r, b);
                    continue;
                }
                EXPECT_EQ(sums.sum(l, t, r, b), AbsDiffSum(painting, src, l, t, r, b, VectorWidth::Bytes16))
                    << static_cast<int>(width) << " bytes, " << w << " x " << h << ": " << l << "," << t << ".." << r
                    << "," << b;
            }
            EXPECT_EQ(sums.sum(0, 0, w - 1, h - 1), AbsDiffSum(painting, src, 0, 0, w - 1, h - 1));
        }
}

}  // namespace
}  // namespace mq
