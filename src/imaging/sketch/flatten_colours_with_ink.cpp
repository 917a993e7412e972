#include "imaging/sketch/flatten_colours_with_ink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/sketch/colour_step.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {
namespace {

// The bytes of one row of a flattening pass, indexed like the row's bytes:
// each byte summed over three rows, the window's mean and its distance to
// the pixel's own byte.
struct FlattenRow {
    explicit FlattenRow(int bytes)
        : columns(static_cast<std::size_t>(bytes)), mean(columns.size()), apart(columns.size()) {}
    std::vector<std::uint16_t> columns, mean, apart;
};

// Each byte of the row summed with the bytes above and below it, sixteen
// at a time; returns where the bytes left to the caller start.
int SumThreeRows(FlattenRow& row, const std::uint8_t* up, const std::uint8_t* mid, const std::uint8_t* down,
                 int bytes) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; i + 16 <= bytes; i += 16) {
        const __m128i u = load(up + i), m = load(mid + i), d = load(down + i);
        const __m128i low = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(m, zero)),
                                          _mm_unpacklo_epi8(d, zero));
        const __m128i high = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(m, zero)),
                                           _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.columns.data() + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.columns.data() + i + 8), high);
    }
#endif
    return i;
}

// The mean (window - centre) div 14 and its distance to the centre for the
// bytes from `from` up to `to` (excluded), eight at a time; returns where
// the bytes left to the caller start. The window is at most 15 x 255, where
// (v x 18725) shr 18 is v div 14.
int MeansAndDistances(FlattenRow& row, const std::uint8_t* mid, int from, int to) {
    int k = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), fourteenth = _mm_set1_epi16(18725);
    const std::uint16_t* col = row.columns.data();
    auto at = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i)); };
    for (; k + 8 <= to; k += 8) {
        const __m128i centre = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mid + k)), zero);
        const __m128i window = _mm_add_epi16(_mm_add_epi16(_mm_add_epi16(at(k - 6), at(k - 3)), _mm_add_epi16(at(k), at(k + 3))),
                                             at(k + 6));
        const __m128i mean = _mm_srli_epi16(_mm_mulhi_epu16(_mm_sub_epi16(window, centre), fourteenth), 2);
        const __m128i apart = _mm_or_si128(_mm_subs_epu16(mean, centre), _mm_subs_epu16(centre, mean));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.mean.data() + k), mean);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.apart.data() + k), apart);
    }
#endif
    return k;
}

// One flattening pass from `from` into `to`, which holds the reference
// wherever the pass writes nothing.
void FlattenPass(const Bitmap& from, Bitmap& to, const Bitmap& reference, int tolerance) {
    const int w = from.width(), h = from.height();
    if (w < 5 || h < 4) return;
    const int bytes = 3 * w, first = 6, last = 3 * (w - 2);  // the pixels' first bytes: first <= i < last
    FlattenRow row(bytes);
    for (int y = 2; y < h - 1; ++y) {
        const std::uint8_t* up = from.row(y - 1);
        const std::uint8_t* mid = from.row(y);
        const std::uint8_t* down = from.row(y + 1);
        for (int i = SumThreeRows(row, up, mid, down, bytes); i < bytes; ++i)
            row.columns[i] = static_cast<std::uint16_t>(up[i] + mid[i] + down[i]);
        for (int k = MeansAndDistances(row, mid, first, last); k < last; ++k) {
            const int window = row.columns[k - 6] + row.columns[k - 3] + row.columns[k] + row.columns[k + 3] +
                               row.columns[k + 6];
            const int mean = (window - mid[k]) / 14;
            row.mean[k] = static_cast<std::uint16_t>(mean);
            row.apart[k] = static_cast<std::uint16_t>(std::abs(mean - mid[k]));
        }
        const std::uint8_t* ref = reference.row(y);
        std::uint8_t* out = to.row(y);
        for (int i = first; i < last; i += 3) {
            const bool flat = std::max({row.apart[i], row.apart[i + 1], row.apart[i + 2]}) <= tolerance;
            for (int c = i; c < i + 3; ++c) out[c] = flat ? static_cast<std::uint8_t>(row.mean[c]) : ref[c];
        }
    }
}

// Inks the strong colour steps of the softened source and shifts the rest of
// Dst's pixels by the lightness.
void InkPass(const Bitmap& src, Bitmap& dst, int threshold, int lightness) {
    ByteTable inked, shifted;
    for (int v = 0; v < 256; ++v) {
        inked[v] = static_cast<std::uint8_t>(v * 98 / 100);
        shifted[v] = Clamp255(v + lightness);
    }
    for (int y = 1; y < src.height(); ++y) {
        const std::uint8_t* above = src.row(y - 1);
        const std::uint8_t* here = src.row(y);
        std::uint8_t* out = dst.row(y);
        for (int i = 3; i < 3 * src.width(); i += 3) {
            const bool ink = ColourDifference(here + i - 3, here + i) >= threshold ||
                             ColourDifference(above + i, here + i) >= threshold;
            for (int c = i; c < i + 3; ++c) out[c] = ink ? inked[here[c]] : shifted[out[c]];
        }
    }
}

}  // namespace

void FlattenColoursWithInk(Bitmap& src, Bitmap& dst, const EffectParameters& params, const MeanColour& mean,
                           const FinishingOptions& finish, const RunContext& run) {
    run.random.setSeed(1969);
    RenderHost& host = run.host;
    SoftenImage(src);
    Bitmap reference = src;
    dst = src;
    SoftenImage(src);
    ChangeSaturation(src, 15, host);
    ChangeSaturation(src, 15, host);
    EnhanceLocalContrast(src, 100, mean, host);
    ChangeBrightness(src, 25);
    const int passes = params.P3;
    EngineProgress progress(host, 1, 1, passes,
                            {Beat::Report().outsidePreview(), Beat::Pump().outsidePreview(), Beat::Stop()});
    for (int k = 0; k <= passes; ++k) {
        if (!progress.step(k)) return;
        FlattenPass(src, dst, reference, params.P1 / 2);
        src = dst;
    }
    src = std::move(reference);
    SoftenImage(src);
    InkPass(src, dst, 255 - params.P2, params.P4 - 127);
    SoftenImage(dst);
    ApplyTextureOption(dst, finish, kStandardTextureStrengths, TexturePeriod::TileLessOne);
}

}  // namespace mq
