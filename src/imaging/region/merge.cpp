/*
 * Merges the source into the result channel by channel through lookup tables. MergeTables turns
 * P1, P2 and P3 into per-value weights and a clamped multiply table once. MergeSourceAndResult
 * then walks both pictures row by row and rewrites each result byte through those tables, between
 * the opening and the completion of one progress pass.
 */
#include "imaging/region/merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"

namespace mq {
namespace {

// Every channel's answer by table: the two weights of each blend per value,
// and the clamped multiply of every pair of values.
struct MergeTables {
    ByteTable ofResult, ofSource, ofMultiply, ofBlend;
    std::vector<std::uint8_t> multiply;  // [source * 256 + result]

    explicit MergeTables(const EffectParameters& p) : multiply(256 * 256) {
        for (int v = 0; v < 256; ++v) {
            ofResult[v] = static_cast<std::uint8_t>(v * p.P1 / 255);
            ofSource[v] = static_cast<std::uint8_t>(v * (255 - p.P1) / 255);
            ofMultiply[v] = static_cast<std::uint8_t>(v * p.P2 / 255);
            ofBlend[v] = static_cast<std::uint8_t>(v * (255 - p.P2) / 255);
        }
        // For example, P3 = 100 gives 55, so s = r = 255 gives 65025 / 55 = 1182, clamped to 255.
        const int divisor = 455 - 4 * p.P3;
        for (int s = 0; s < 256; ++s)
            for (int r = 0; r < 256; ++r) multiply[s * 256 + r] = static_cast<std::uint8_t>(std::min(255, s * r / divisor));
    }
};

}  // namespace

bool MergeSourceAndResult(const Bitmap& src, Bitmap& res, const EffectParameters& params, RenderHost& host) {
    // Checked before any progress object exists, so a size mismatch reports nothing.
    if (src.width() != res.width() || src.height() != res.height()) return false;
    EngineProgress progress(host, 1, 1, 100, {});
    progress.begin();
    const MergeTables t(params);
    // Every channel is merged alike, so each row is one flat run of bytes.
    const int bytes = 3 * src.width();
    LoopEvents events(&host, 256);
    for (int y = 0; y < src.height(); ++y) {
        events.at(y);  // the merge is made whole, stop or not
        const std::uint8_t* s = src.row(y);
        std::uint8_t* r = res.row(y);
        for (int i = 0; i < bytes; ++i) {
            // Each weight rounds down, so the sum never exceeds 255 and stays a valid index into
            // ofBlend.
            const int blend = t.ofResult[r[i]] + t.ofSource[s[i]];
            // For the same reason the two weighted parts add to at most 255 and fit the byte.
            r[i] = static_cast<std::uint8_t>(t.ofMultiply[t.multiply[s[i] * 256 + r[i]]] + t.ofBlend[blend]);
        }
    }
    progress.complete();
    return true;
}

}  // namespace mq
