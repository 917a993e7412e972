#include "imaging/region/sepia.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/ops/channel_math.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/exact_divider.h"
#include "imaging/region/vignette.h"

namespace mq {
namespace {

constexpr int kPaperGrey = 190;
// Columns toned together, row by row, before their beats: the same pixels
// as column by column, read along the rows.
constexpr int kBandColumns = 128;
// Rows of a smoothing pass between the events let in: a 6-megapixel pass
// takes some 45 ms, so a pass as a whole would hold the events back.
constexpr int kSmoothedRowsBetweenEvents = 256;

// The seven neighbours of the inner bytes of row y that are known before
// the row starts (the row above is done, the row below and the pixels to the
// right are not yet reached), into around[i] for bytes 3 <= i < last;
// sixteen bytes at a time where the processor allows.
void SumKnownNeighbours(const std::uint8_t* up, const std::uint8_t* here, const std::uint8_t* down, int last,
                        std::vector<std::uint16_t>& around) {
    int i = 3;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; i + 16 <= last; i += 16) {
        const __m128i bytes[7] = {load(up + i - 3),   load(up + i),   load(up + i + 3), load(down + i - 3),
                                  load(down + i), load(down + i + 3), load(here + i + 3)};
        __m128i low = zero, high = zero;
        for (const __m128i& b : bytes) {
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(b, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(b, zero));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(around.data() + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(around.data() + i + 8), high);
    }
#endif
    for (; i < last; ++i)
        around[i] = static_cast<std::uint16_t>(up[i - 3] + up[i] + up[i + 3] + down[i - 3] + down[i] + down[i + 3] +
                                               here[i + 3]);
}

// The inner pixels of row y: each byte takes (its known neighbours, itself
// weighted, and its left neighbour as just written) div (weight + 8). The
// left neighbours are carried in registers, one per channel.
void SmoothInnerRow(Bitmap& bmp, int y, int weight, const ExactDivider& divide, std::vector<std::uint16_t>& around) {
    const int last = 3 * (bmp.width() - 1);
    std::uint8_t* here = bmp.row(y);
    SumKnownNeighbours(bmp.row(y - 1), here, bmp.row(y + 1), last, around);
    const std::uint32_t w = static_cast<std::uint32_t>(weight);
    std::uint32_t left0 = here[0], left1 = here[1], left2 = here[2];
    for (int i = 3; i < last; i += 3) {
        left0 = divide(around[i] + here[i] * w + left0);
        left1 = divide(around[i + 1] + here[i + 1] * w + left1);
        left2 = divide(around[i + 2] + here[i + 2] * w + left2);
        here[i] = static_cast<std::uint8_t>(left0);
        here[i + 1] = static_cast<std::uint8_t>(left1);
        here[i + 2] = static_cast<std::uint8_t>(left2);
    }
}

// One edge pixel over its neighbours inside the picture.
void SmoothEdgePixel(Bitmap& bmp, int x, int y, int weight) {
    int sum[3] = {0, 0, 0}, count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= bmp.width() || ny >= bmp.height()) continue;
            const std::uint8_t* n = bmp.pixel(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += n[c];
            ++count;
        }
    std::uint8_t* p = bmp.pixel(x, y);
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((sum[c] + p[c] * weight) / (weight + count));
}

// The grain the paper presses in: the whole paper is the tile, read at
// (x mod periodX, y mod periodY), and each red value's grain comes from a
// table.
struct PaperGrain {
    const Bitmap& paper;
    int periodX, periodY;
    std::array<int, 256> ofRed;

    PaperGrain(const Bitmap& paper, int strength)
        : paper(paper), periodX(std::max(1, paper.width() - 1)), periodY(std::max(1, paper.height() - 1)) {
        if (paper.width() == 0 || paper.height() == 0) throw std::invalid_argument("the vintage photo has no paper");
        for (int red = 0; red < 256; ++red) ofRed[red] = (kPaperGrey - red) * strength / 50;
    }
};

// The toning's per-value tables.
struct Toning {
    ByteTable toned, plain, kept, greyed;  // v * P1, v * (255 - P1), v * P4, v * (255 - P4), each div 255
    int shift;                              // P5 - 127
    ExactDivider thousandth{1000};

    explicit Toning(const EffectParameters& p) : shift(p.P5 - 127) {
        for (int v = 0; v < 256; ++v) {
            toned[v] = static_cast<std::uint8_t>(v * p.P1 / 255);
            plain[v] = static_cast<std::uint8_t>(v * (255 - p.P1) / 255);
            kept[v] = static_cast<std::uint8_t>(v * p.P4 / 255);
            greyed[v] = static_cast<std::uint8_t>(v * (255 - p.P4) / 255);
        }
    }

    std::uint8_t matrix(int r, int g, int b, int kr, int kg, int kb) const {
        return Clamp255(thousandth(static_cast<std::uint32_t>(kr * r + kg * g + kb * b)));
    }
};

void ToneBand(const Bitmap& src, Bitmap& dst, int x0, int x1, const PaperGrain& grain, const Toning& t) {
    for (int y = 0; y < src.height(); ++y) {
        const std::uint8_t* paperRow = grain.paper.row(y % grain.periodY);
        int paperX = x0 % grain.periodX;
        const std::uint8_t* s = src.row(y) + 3 * x0;
        std::uint8_t* out = dst.row(y) + 3 * x0;
        for (int x = x0; x < x1; ++x, s += 3, out += 3) {
            const int d = grain.ofRed[paperRow[3 * paperX + 2]];
            if (++paperX == grain.periodX) paperX = 0;
            const int b = Clamp255(s[0] + d), g = Clamp255(s[1] + d), r = Clamp255(s[2] + d);
            const std::uint8_t tone[3] = {t.matrix(r, g, b, 272, 534, 131), t.matrix(r, g, b, 349, 686, 168),
                                          t.matrix(r, g, b, 420, 769, 189)};
            const int grey = t.greyed[(r + g + b) / 3];
            for (int c = 0; c < 3; ++c) {
                const int mixed = t.toned[tone[c]] + t.plain[s[c]];
                out[c] = Clamp255(t.shift + t.kept[mixed] + grey);
            }
        }
    }
}

}  // namespace

void SmoothSepiaPass(Bitmap& bmp, int weight, RenderHost* host) {
    const int w = bmp.width(), h = bmp.height();
    const ExactDivider divide(static_cast<std::uint32_t>(weight + 8));
    std::vector<std::uint16_t> around(3 * static_cast<std::size_t>(w));
    LoopEvents events(host, kSmoothedRowsBetweenEvents);
    for (int y = 1; y < h - 1; ++y) {
        events.at(y);
        SmoothInnerRow(bmp, y, weight, divide, around);
    }
    for (int x = 1; x < w - 1; ++x) SmoothEdgePixel(bmp, x, 0, weight);
    if (h > 1)
        for (int x = 1; x < w - 1; ++x) SmoothEdgePixel(bmp, x, h - 1, weight);
    for (int y = 1; y < h - 1; ++y) SmoothEdgePixel(bmp, 0, y, weight);
    if (w > 1)
        for (int y = 1; y < h - 1; ++y) SmoothEdgePixel(bmp, w - 1, y, weight);
}

void PaintSepia(Bitmap& src, Bitmap& dst, const EffectParameters& params, const Bitmap& paper,
                const RunContext& run) {
    CheckPictureLimits(src.width(), src.height());
    const PaperGrain grain(paper, params.P3);
    RenderHost& host = run.host;
    if (!host.previewMode()) AddVignette(src, &host);
    dst = Bitmap(src.width(), src.height());

    const int passes = params.P2 / 10 + 1;
    // Outside the preview a stop asked ends the run before a smoothing pass
    // or after a band of toned columns.
    EngineProgress smoothing(host, 1, 2, passes,
                             {Beat::Report().outsidePreview(), Beat::Pump(), Beat::Stop().outsidePreview()});
    smoothing.begin(When::OutsidePreview);
    for (int pass = 0; pass < passes; ++pass) {
        if (!smoothing.step(pass)) return;
        SmoothSepiaPass(src, 255 - params.P2, &host);
    }

    const int w = src.width();
    EngineProgress toning(host, 2, 2, w - 1,
                          {Beat::Pump(), Beat::Report().outsidePreview(),
                           Beat::Stop().every(kBandColumns).outsidePreview()});
    toning.begin(When::OutsidePreview);
    const Toning tables(params);
    for (int x0 = 0; x0 < w; x0 += kBandColumns) {
        const int x1 = std::min(x0 + kBandColumns, w);
        ToneBand(src, dst, x0, x1, grain, tables);
        for (int x = x0; x < x1; ++x)
            if (!toning.step(x)) return;
    }
    toning.complete(When::OutsidePreview);
}

}  // namespace mq
