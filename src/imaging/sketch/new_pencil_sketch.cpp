#include "imaging/sketch/new_pencil_sketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/bytes_at_most.h"
#include "imaging/ops/channel_math.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/preview.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {

namespace {

constexpr std::uint32_t kSeed = 1969;

// The dark part of a stamp: its pixels whose three channels are all at most
// 240, with their place in the stamp.
struct DarkPixel {
    std::uint16_t i, j;
    std::uint8_t b, g, r;
};

// The cached strokes resampled to the stamping sizes the sketch asks for.
// Each sample needs one slot at one size, and the same pairs come back again
// and again, so each is resampled once and kept for the call, up to a memory
// budget beyond which stamps are resampled every time.
class Stamps {
public:
    explicit Stamps(const PencilStrokeCache& cache)
        : cache_(cache), kept_(PencilStrokeCache::kSlots * kKeptSizes), known_(kept_.size(), false),
          ink_(PencilStrokeCache::kSlots) {}

    // The dark pixels of `slot` at `size`; those not kept are put in `spare`.
    const std::vector<DarkPixel>& get(int slot, int size, std::vector<DarkPixel>& spare) {
        if (size >= kKeptSizes) return resample(slot, size, spare);
        const std::size_t key = static_cast<std::size_t>(slot) * kKeptSizes + size;
        if (known_[key]) return kept_[key];
        resample(slot, size, spare);
        if (keptBytes_ + spare.size() * sizeof(DarkPixel) > kBudgetBytes) return spare;
        keptBytes_ += spare.size() * sizeof(DarkPixel);
        known_[key] = true;
        return kept_[key] = spare;
    }

private:
    static constexpr int kKeptSizes = 256;
    static constexpr std::size_t kBudgetBytes = 64u << 20;
    static constexpr int kDarkest = 240;  // a stamp pixel is dark with every channel at most this

    static bool Dark(const std::uint8_t* p) { return p[0] <= kDarkest && p[1] <= kDarkest && p[2] <= kDarkest; }

    // Each row's pixels from the first to the last with a channel at most
    // kDarkest: a stamp pixel weighs four slot pixels by weights that sum to
    // just over one, so when all four are lighter in one channel, so is it,
    // and it is not dark. The stamp is resampled where it reads those pixels
    // and left white elsewhere.
    const std::vector<ColumnRange>& inkOf(int slot) {
        std::vector<ColumnRange>& ink = ink_[slot];
        if (!ink.empty()) return ink;
        const Bitmap& stroke = cache_.slot(slot);
        ink.resize(stroke.height());
        for (int y = 0; y < stroke.height(); ++y)
            ink[y] = PixelsWithAByteAtMost(stroke.row(y), stroke.width(), kDarkest);
        return ink;
    }

    const std::vector<DarkPixel>& resample(int slot, int size, std::vector<DarkPixel>& out) {
        stamp_.setSize(size, size);
        stamp_.fill(255);
        SmoothResizeWhere(cache_.slot(slot), stamp_, inkOf(slot));
        out.clear();
        for (int j = 0; j < size; ++j) {
            const ColumnRange dark = PixelsWithAByteAtMost(stamp_.row(j), size, kDarkest);
            const std::uint8_t* p = stamp_.pixel(dark.lo, j);
            for (int i = dark.lo; i <= dark.hi; ++i, p += 3)
                if (Dark(p)) out.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j), p[0], p[1], p[2]});
        }
        return out;
    }

    const PencilStrokeCache& cache_;
    std::vector<std::vector<DarkPixel>> kept_;  // by slot and size
    std::vector<bool> known_;
    std::size_t keptBytes_ = 0;
    std::vector<std::vector<ColumnRange>> ink_;  // by slot, found when first resampled
    Bitmap stamp_;
};

// What one sample stamps, as its draws decide it.
struct SamplePlan {
    const std::vector<DarkPixel>* stamp = nullptr;  // nothing to stamp when null
    std::vector<DarkPixel> spare;
    int left = 0, top = 0, size = 0;
    int grey = 0;
    int keep = 4;                // how much of the page stays: 4 for edge strokes, 5 for hatching
    std::array<int, 3> tints{};  // blue, green, red
};

// The tint per channel: ((P5 C + (255 - P5) g) div 255 - offset) div divisor
// for the sample's colour C and grey g.
std::array<int, 3> Tints(Rgb colour, int grey, int colourWeight, int offset, int divisor) {
    const auto tint = [&](int c) {
        return ((colourWeight * c + (255 - colourWeight) * grey) / 255 - offset) / divisor;
    };
    return {tint(colour.b), tint(colour.g), tint(colour.r)};
}

// The gradient at (x, y) on the grey values of the source: the corners count
// (R + G + B) div 3, the middles of the sides (2 (R + G + B)) div 3.
struct Gradient {
    int gx, gy;
};

Gradient SampleGradient(const Bitmap& src, int x, int y) {
    const auto sum = [&](int u, int v) {
        const std::uint8_t* p = src.pixel(u, v);
        return p[0] + p[1] + p[2];
    };
    const auto corner = [&](int u, int v) { return sum(u, v) / 3; };
    const auto side = [&](int u, int v) { return 2 * sum(u, v) / 3; };
    return {corner(x - 1, y - 1) + side(x - 1, y) + corner(x - 1, y + 1) - corner(x + 1, y - 1) -
                side(x + 1, y) - corner(x + 1, y + 1),
            corner(x - 1, y - 1) + side(x, y - 1) + corner(x + 1, y - 1) - corner(x - 1, y + 1) -
                side(x, y + 1) - corner(x + 1, y + 1)};
}

// Decides the samples, drawing from the program-wide generator in the
// fixed order.
class Planner {
public:
    Planner(const Bitmap& src, const NewPencilSketchArguments& args, Stamps& stamps, RandomGenerator& rnd)
        : src_(src), args_(args), stamps_(stamps), rnd_(rnd) {}

    // One sample at stroke length `length`; the draws: x, y, the direction
    // jitter, then those of the edge stroke or of the hatching.
    void plan(int length, SamplePlan& out) {
        const int x = rnd_.next(src_.width() - 2) + 1;
        const int y = rnd_.next(src_.height() - 2) + 1;
        const Gradient g = SampleGradient(src_, x, y);
        const int strength = (std::abs(g.gx) + std::abs(g.gy)) / 8;
        // 1.5708 and 57 are the sketch's own constants, not pi / 2 and
        // 180 / pi.
        const double a = g.gx != 0 ? std::atan(static_cast<double>(g.gy) / g.gx) + 1.5708 : 0.0;
        const int degrees = static_cast<int>(std::floor(a * 57 + rnd_.next(2)));
        const Rgb colour = GetRgb(src_, x, y);
        const int grey = (colour.r + colour.g + colour.b) / 3;
        out.stamp = nullptr;
        if (strength >= args_.P1)
            edgeStroke(x, y, length, strength, degrees, colour, grey, out);
        else
            hatch(x, y, length, colour, grey, out);
    }

private:
    void edgeStroke(int x, int y, int length, int strength, int degrees, Rgb colour, int grey,
                    SamplePlan& out) {
        const int size = length * strength / 170 + 7 + rnd_.next(length) / 2;
        place(out, degrees, size, x, y, grey);
        out.keep = 4;
        out.tints = Tints(colour, grey, args_.P5, 130, 3);
    }

    // Dark places and a low P4 hatch more; P4 = 255 never hatches.
    void hatch(int x, int y, int length, Rgb colour, int grey, SamplePlan& out) {
        if (args_.P4 >= 255) return;
        const int r1 = rnd_.next(256 - grey);
        const int r2 = rnd_.next(8 * args_.P4);
        if (r1 < r2) return;
        grey = grey * 108 / 100;
        const int size = rnd_.next(length) + 7;
        int slot;
        if (rnd_.next(100) < 15)
            slot = rnd_.next(5) + colour.r * 138 / 100;
        else
            slot = rnd_.next(2) + (y % 5 == 0 ? 38 : 325);
        place(out, slot, size, x, y, grey);
        out.keep = 5;
        out.tints = Tints(colour, grey, args_.P5, 115, 4);
    }

    void place(SamplePlan& out, int slot, int size, int x, int y, int grey) {
        out.stamp = &stamps_.get(slot, size, out.spare);
        out.left = x - size / 2;
        out.top = y - size / 2;
        out.size = size;
        out.grey = grey;
    }

    const Bitmap& src_;
    const NewPencilSketchArguments& args_;
    Stamps& stamps_;
    RandomGenerator& rnd_;
};

// Asks for the cache line holding p. GCC drops __builtin_prefetch here
// (it finds nothing that depends on it), so on x86 the instruction is
// written out.
inline void FetchLine(const void* p) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

// The samples planned ahead of the stamping. Planning draws from the
// generator and reads only the source, so the samples after the one being
// stamped are planned first and the page rows they will stamp, and the
// source pixels the next plan reads, are fetched from memory meanwhile.
// Before the host sees the run (a stop, the progress beat) the generator
// and the stroke length are put back where sample by sample work leaves
// them, and the samples planned beyond are planned again afterwards.
class LookAhead {
public:
    struct Planned {
        SamplePlan plan;
        int beat = 0;              // the sample's last draw, Random(1000)
        std::uint32_t ownDraws = 0, allDraws = 0;  // the generator before and after the beat
        StrokeLengthSchedule length;               // the stroke length after the sample
    };

    LookAhead(const Bitmap& src, const Bitmap& dst, Planner& planner, RandomGenerator& rnd,
              StrokeLengthSchedule& length, long long samples)
        : src_(src), dst_(dst), planner_(planner), rnd_(rnd), length_(length), samples_(samples),
          ring_(kAhead, Planned{{}, 0, 0, 0, length}) {}

    // Sample k's plan; samples come in order from 0.
    const Planned& take(long long k) {
        for (; planned_ <= std::min(k + kAhead - 1, samples_); ++planned_) planOne(planned_);
        return ring_[k % kAhead];
    }

    // A stop after sample k: its beat is never drawn.
    void stopAfter(long long k) { rnd_.setSeed(ring_[k % kAhead].ownDraws); }

    // The host is about to see the run after sample k's beat.
    void rewindAfter(long long k) {
        const Planned& p = ring_[k % kAhead];
        rnd_.setSeed(p.allDraws);
        length_ = p.length;
        planned_ = k + 1;
    }

private:
    static constexpr int kAhead = 8;

    void planOne(long long j) {
        Planned& p = ring_[j % kAhead];
        planner_.plan(length_.forSample(j), p.plan);
        p.ownDraws = rnd_.seed();
        p.length = length_;
        p.beat = rnd_.next(1000);
        p.allDraws = rnd_.seed();
        fetchPage(p.plan);
        fetchNextSource();
    }

    // The page rows the stamp will blend into.
    void fetchPage(const SamplePlan& plan) const {
        if (!plan.stamp) return;
        const int left = std::max(plan.left, 0), right = std::min(plan.left + plan.size, dst_.width()) - 1;
        const int top = std::max(plan.top, 0), bottom = std::min(plan.top + plan.size, dst_.height());
        if (left > right) return;
        for (int y = top; y < bottom; ++y) {
            FetchLine(dst_.pixel(left, y));
            FetchLine(dst_.pixel(right, y) + 2);
        }
    }

    // The next sample's point is its first two draws: the three source rows
    // around it.
    void fetchNextSource() const {
        RandomGenerator peek = rnd_;
        const int x = peek.next(src_.width() - 2) + 1, y = peek.next(src_.height() - 2) + 1;
        for (int v = y - 1; v <= y + 1; ++v) {
            FetchLine(src_.pixel(x - 1, v));
            FetchLine(src_.pixel(x + 1, v) + 2);
        }
    }

    const Bitmap& src_;
    const Bitmap& dst_;
    Planner& planner_;
    RandomGenerator& rnd_;
    StrokeLengthSchedule& length_;
    const long long samples_;
    std::vector<Planned> ring_;
    long long planned_ = 0;  // the first sample not planned
};

// Each channel D of the page under a dark stamp pixel T becomes (keep D +
// (g D + (256 - g) T) div 256) div (keep + 1) + tint, clamped. For g up to
// 256 the sum is never negative and the two divisions are one:
// ((256 keep + g) D + (256 - g) T) div (256 (keep + 1)).
template <int Keep>
struct Blend {
    explicit Blend(int grey) : grey_(grey), page_(256 * Keep + grey), stamp_(256 - grey) {}

    int operator()(int page, int stamp) const {
        if (grey_ <= 256) return (page_ * page + stamp_ * stamp) / (256 * (Keep + 1));
        return (Keep * page + (grey_ * page + stamp_ * stamp) / 256) / (Keep + 1);
    }

    int grey_, page_, stamp_;
};

template <int Keep>
void StampWith(Bitmap& dst, const SamplePlan& plan) {
    const Blend<Keep> blend(plan.grey);
    const auto put = [&](std::uint8_t* d, const DarkPixel& p) {
        d[0] = Clamp255(blend(d[0], p.b) + plan.tints[0]);
        d[1] = Clamp255(blend(d[1], p.g) + plan.tints[1]);
        d[2] = Clamp255(blend(d[2], p.r) + plan.tints[2]);
    };
    // The last column and row of the page are never stamped.
    const int columns = dst.width() - 1, rows = dst.height() - 1;
    const bool inside =
        plan.left >= 0 && plan.top >= 0 && plan.left + plan.size <= columns && plan.top + plan.size <= rows;
    for (const DarkPixel& p : *plan.stamp) {
        const int u = plan.left + p.i, v = plan.top + p.j;
        if (!inside && (u < 0 || u >= columns || v < 0 || v >= rows)) continue;
        put(dst.pixel(u, v), p);
    }
}

void Stamp(Bitmap& dst, const SamplePlan& plan) {
    if (!plan.stamp) return;
    if (plan.keep == 4)
        StampWith<4>(dst, plan);
    else
        StampWith<5>(dst, plan);
}

// Before the first sample: the page, and in preview mode a white preview.
void StartPage(const Bitmap& src, Bitmap& dst, RenderHost& host, EngineProgress& progress) {
    MakeWhiteSheet(src, dst);
    BeginPreviewProgress(host);
    if (!host.previewMode()) return;
    if (Bitmap* preview = host.previewPicture()) {
        Canvas24(*preview).fillRect({1, 1, 199, 199}, {255, 255, 255});
        host.previewChanged();
    }
    progress.pumpEvents();
}

// On about one sample in 500: the progress (even samples only) and the
// result pane, or in preview mode the preview with its progress line at
// k 200 div (W H M div 200); then the events.
constexpr ProgressRhythm kSoFarRhythm{Beat::Report().every(2).outsidePreview(), Beat::Refresh().outsidePreview(),
                                      Beat::Pump()};

void ShowSketchSoFar(RenderHost& host, EngineProgress& progress, const Bitmap& dst, long long k,
                     long long lineScale) {
    if (host.previewMode()) {
        ShowInPreview(host, dst);
        DrawPreviewProgress(host, static_cast<int>(std::min(200LL, k * 200 / lineScale)));
    }
    progress.step(static_cast<int>(k));
}

}  // namespace

long long LastNewPencilSample(int width, int height, const NewPencilSketchArguments& args) {
    return 1LL * width * height / 200 * (args.N2 + args.P3 / 2);
}

NewPencilSketchResult PaintNewPencilSketch(const Bitmap& src, Bitmap& dst,
                                           const NewPencilSketchArguments& args, const RunContext& run) {
    const NewPencilSketchResult result;
    const int w = src.width(), h = src.height();
    if (w < 3 || h < 3) {
        MakeWhiteSheet(src, dst);
        return result;
    }
    RenderHost& host = run.host;
    // W H M passes 2^31 for large pictures; small ones have fewer than 200
    // pixels, so the progress line's scale is kept at 1 or more.
    const long long area = 1LL * w * h;
    const long long samples = LastNewPencilSample(w, h, args);
    const long long lineScale = std::max(1LL, area * (args.N2 + args.P3 / 2) / 200);
    EngineProgress progress(host, 1, 1, static_cast<int>(samples), kSoFarRhythm);
    StartPage(src, dst, host, progress);
    RandomGenerator& rnd = run.random;
    rnd.setSeed(kSeed);
    // The opening report counts the samples without the stroke-length share.
    EngineProgress(host, 1, 1, static_cast<int>(area / 200 * args.N2), {}).begin(When::OutsidePreview);
    progress.endOnEveryExit();

    PencilStrokeCache& cache = run.caches.pencilStrokes();
    if (!cache.build(host) || progress.stopped()) return result;
    Stamps stamps(cache);
    Planner planner(src, args, stamps, rnd);
    StrokeLengthSchedule length(args.P3, samples);
    LookAhead ahead(src, dst, planner, rnd, length, samples);
    for (long long k = 0; k <= samples; ++k) {
        const LookAhead::Planned& sample = ahead.take(k);
        Stamp(dst, sample.plan);
        if (progress.stopped()) {
            ahead.stopAfter(k);
            return result;
        }
        if (sample.beat >= 998) {  // the generator's beat
            ahead.rewindAfter(k);
            ShowSketchSoFar(host, progress, dst, k, lineScale);
        }
    }
    progress.end();
    ShowInPreview(host, dst);
    return result;
}

}  // namespace mq
