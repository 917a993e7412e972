// The colour ink's last ink pass against the colour steps it stands for,
// pixel by pixel, for every vector width and team size, on random pictures
// of awkward sizes, thresholds and lightness shifts beyond the bytes' range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/filter_fixtures.h"
#include "imaging/sketch/colour_step_ink.h"

namespace mq {
namespace {

Bitmap PlainSteps(const Bitmap& src, Bitmap dst, int threshold, int lightness) {
    const auto difference = [&](int x0, int y0, int x1, int y1) {
        int sum = 0;
        for (int c = 0; c < 3; ++c) sum += std::abs(src.pixel(x0, y0)[c] - src.pixel(x1, y1)[c]);
        return sum;
    };
    for (int y = 1; y < src.height(); ++y)
        for (int x = 1; x < src.width(); ++x) {
            const bool inked = difference(x - 1, y, x, y) >= threshold || difference(x, y - 1, x, y) >= threshold;
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& out = dst.pixel(x, y)[c];
                out = static_cast<std::uint8_t>(inked ? src.pixel(x, y)[c] * 98 / 100
                                                      : std::clamp(out + lightness, 0, 255));
            }
        }
    return dst;
}

TEST(InkColourSteps, InksAsThePlainStepsForEveryWidthAndTeam) {
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {33, 5}, {34, 4}, {35, 3}, {97, 6}, {130, 21}};
    for (const auto& [w, h] : sizes)
        for (const int threshold : {-5, 0, 1, 40, 255, 256, 700})
            for (const int lightness : {-300, -40, 0, 77, 300}) {
                // Low contrast for the thresholds near the sums, full for the rest.
                const int spread = threshold > 0 && threshold < 80 ? 30 : 255;
                const Bitmap src = test::RandomPicture(w, h, w * 3 + h + threshold, 100, 100 + spread / 2);
                const Bitmap before = test::RandomPicture(w, h, w * 13 + h);
                const Bitmap plain = PlainSteps(src, before, threshold, lightness);
                for (const std::size_t helpers : {0u, 3u}) {
                    TileTeam team(TileTeam::Helpers{helpers});
                    for (const VectorWidth width : UsableVectorWidths()) {
                        Bitmap dst = before;
                        InkColourSteps(src, dst, threshold, lightness, width, team);
                        ASSERT_EQ(dst, plain) << w << " x " << h << " threshold " << threshold << " lightness "
                                              << lightness << " helpers " << helpers << " width "
                                              << static_cast<int>(width);
                    }
                }
            }
}

}  // namespace
}  // namespace mq
