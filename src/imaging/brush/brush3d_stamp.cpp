/*
 * Holds the scalar row kernel of a 3-D brush stamp and the tables it reads. For every pixel with
 * alpha 15 or more, it computes the paint under that alpha and D, the source's summed channel
 * distance from it. The opacity is then lowered by a table penalty on D, and the paint is blended
 * into the result row. `StampPixelsWith` sends a row to the 32- or 64-byte kernel when asked and
 * falls back to this one otherwise.
 */
#include "imaging/brush/brush3d_stamp.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/brush/brush3d_stamp_forms.h"

namespace mq {

StampTables::StampTables() {
    // penalty[k][d] = d x 10 / divisor; d = 100 with divisor 22 gives 45.
    const int divisors[3] = {22, 18, 12};
    for (int k = 0; k < 3; ++k)
        for (int d = 0; d < 768; ++d) penalty[k][d] = static_cast<std::uint16_t>(d * 10 / divisors[k]);
    // Row 0 of share stays zero.
    for (int dv = 1; dv <= 5; ++dv)
        for (int a = 0; a < 256; ++a) share[dv][a] = static_cast<std::uint8_t>(a / dv);
}

const StampTables& Stamps() {
    // Built once, on the first call.
    static const StampTables tables;
    return tables;
}

namespace {

// The paint of one pixel under alpha A, and D.
struct PixelPaint {
    int pr, pg, pb, diff;
};

PixelPaint PaintAt(const StampRow& row, const StampPaint& k, int xx, int a) {
    PixelPaint p;
    p.pr = (k.r * a + k.r2 * (256 - a)) >> 8;
    p.pg = (k.g * a + k.g2 * (256 - a)) >> 8;
    p.pb = (k.b * a + k.b2 * (256 - a)) >> 8;
    // The +1 keeps D at least 1, and its largest value, 3 x 255 + 1 = 766, still fits the
    // 768-entry tables.
    p.diff = std::abs(row.red[xx] - p.pr) + std::abs(row.green[xx] - p.pg) + std::abs(row.blue[xx] - p.pb) + 1;
    return p;
}

}  // namespace

bool StampPixels(const StampRow& row, const StampPaint& k, int from, int to, std::int64_t& mismatches) {
    for (int xx = from; xx <= to; ++xx) {
        const std::size_t bi = row.brushRow + static_cast<std::size_t>(xx);
        const int a = row.alpha[bi];
        // Such pixels are neither painted nor counted.
        if (a < 15) continue;
        const auto [pr, pg, pb, diff] = PaintAt(row, k, xx, a);
        // From level 1700 the opacity is A x 10 / 15; A = 150 gives 100.
        const int am = k.above1700 ? a * 10 / 15 : k.share[a];
        if (diff >= 500) {
            ++mismatches;
            // The limit holds only below level 1700. The pixel that passes it is counted but left
            // unpainted.
            if (k.below1700 && mismatches > k.limit) return false;
        }
        // With am = 100 and a penalty of 45, e = 55. The result is clamped to 0 .. 255.
        const int e = std::min(255, std::max(0, am - (diff < k.closeBelow ? k.close : k.penalty)[diff]));
        if (e < 5) continue;
        const int shade = row.shade[bi];
        std::uint8_t* dp = row.dst + 3 * xx;
        // The result row is B, G, R, so index 2 takes the red paint.
        dp[2] = static_cast<std::uint8_t>(((256 - e) * dp[2] + ((e * shade * pr) >> 8)) >> 8);
        dp[1] = static_cast<std::uint8_t>(((256 - e) * dp[1] + ((e * shade * pg) >> 8)) >> 8);
        dp[0] = static_cast<std::uint8_t>(((256 - e) * dp[0] + ((e * shade * pb) >> 8)) >> 8);
    }
    return true;
}

int CountMismatches(const StampRow& row, const StampPaint& paint, int from, int to) {
    int mismatches = 0;
    for (int xx = from; xx <= to; ++xx) {
        const int a = row.alpha[row.brushRow + static_cast<std::size_t>(xx)];
        // The same test as `StampPixels`, with no limit and nothing written.
        mismatches += a >= 15 && PaintAt(row, paint, xx, a).diff >= 500;
    }
    return mismatches;
}

bool StampPixelsWith(VectorWidth vectors, const StampRow& row, const StampPaint& paint, int from, int to, int wideTo,
                     std::int64_t& mismatches) {
#if defined(__x86_64__)
    if (vectors == VectorWidth::Bytes64) return StampPixelsWidest(row, paint, from, to, mismatches);
    if (vectors == VectorWidth::Bytes32) return StampPixelsWide(row, paint, from, to, wideTo, mismatches);
#else
    (void)vectors, (void)wideTo;
#endif
    // Every other width, and any platform other than x86-64, takes one pixel at a time.
    return StampPixels(row, paint, from, to, mismatches);
}

}  // namespace mq
