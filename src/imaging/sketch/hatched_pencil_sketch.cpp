#include "imaging/sketch/hatched_pencil_sketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/equalise.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/scharr_rows.h"
#include "imaging/ops/single_math.h"
#include "imaging/sketch/pencil_texture_shading.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {

namespace {

constexpr int kPasses = 3;

// 255 - (R + G + B) div 3.
int Darkness(const std::uint8_t* p) { return 255 - (p[0] + p[1] + p[2]) / 3; }

// Darkens the points of strokes on the drawing; points outside it are moved
// onto its border rather than left out, so long strokes pile up along the
// edges.
class Darkener {
public:
    explicit Darkener(Bitmap& dst) : dst_(dst), maxX_(dst.width() - 1), maxY_(dst.height() - 1) {}

    // Starts a stroke centred on (x, y) whose steps reach at most `reach`
    // pixels either way. When every point of it lies in the drawing, none
    // needs moving and each is reached straight from the centre.
    void startStroke(int x, int y, int reach) {
        x_ = x;
        y_ = y;
        const bool within = x >= reach && y >= reach && x + reach <= maxX_ && y + reach <= maxY_;
        centre_ = within ? dst_.pixel(x, y) : nullptr;
    }

    // Both points of a step of the stroke: (x + dx, y + dy) and (x - dx, y - dy).
    void darkenPair(int dx, int dy, int amount) {
        if (centre_ != nullptr) {
            const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(dy) * stride_ + 3 * dx;
            Darken(centre_ + step, amount);
            Darken(centre_ - step, amount);
            return;
        }
        Darken(onDrawing(x_ + dx, y_ + dy), amount);
        Darken(onDrawing(x_ - dx, y_ - dy), amount);
    }

private:
    static void Darken(std::uint8_t* p, int amount) {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::max(0, p[c] - amount));
    }
    std::uint8_t* onDrawing(int u, int v) { return dst_.pixel(std::clamp(u, 0, maxX_), std::clamp(v, 0, maxY_)); }

    Bitmap& dst_;
    int maxX_, maxY_;
    std::ptrdiff_t stride_ = static_cast<std::ptrdiff_t>(dst_.stride());
    int x_ = 0, y_ = 0;
    std::uint8_t* centre_ = nullptr;  // while the stroke lies within
};

// After a row of a stroke pass: every 200 rows the events are pumped, the
// drawing is shown in the result pane (not in preview or retouch mode) and
// the progress reported; the stop flag is tested after every row. Outside
// the preview the events are also let in every 100 rows, as 200 rows of a
// large picture take a while.
constexpr ProgressRhythm kRowRhythm{Beat::Pump().every(200), Beat::LetIn().every(100).outsidePreview(),
                                    Beat::Refresh().every(200).when(When::OutsidePreviewAndRetouch),
                                    Beat::Report().every(200), Beat::Stop()};

// The rows of pass `pass` of the three, as step y of height - 1.
EngineProgress PassProgress(RenderHost& host, int pass, int height) {
    return EngineProgress(host, pass, kPasses, height - 1, kRowRhythm);
}

// --- Pass 1: random hatching ------------------------------------------------

// The steps of a hatching stroke at one slant: Floor(s sin a), Floor(s cos a)
// for s = 0 .. 6, the longest stroke (Random(255 div 35) is at most 6).
struct Slant {
    std::array<int, 7> dx, dy;
};

Slant MakeSlant(double a) {
    Slant slant;
    for (int s = 0; s < 7; ++s) {
        slant.dx[s] = static_cast<int>(std::floor(s * std::sin(a)));
        slant.dy[s] = static_cast<int>(std::floor(s * std::cos(a)));
    }
    return slant;
}

// The slants a hatching stroke can take: -(700 + r) / 1000 radians for the
// draw r = 0..99, the same plus 1.8, and -0.65.
class Slants {
public:
    Slants() {
        for (int r = 0; r < 100; ++r) {
            const double a = -(700 + r) / 1000.0;
            usual_[r] = MakeSlant(a);
            turned_[r] = MakeSlant(a + 1.8);
        }
        steep_ = MakeSlant(-0.65);
    }
    const Slant& usual(int r) const { return usual_[r]; }
    const Slant& turned(int r) const { return turned_[r]; }
    const Slant& steep() const { return steep_; }

private:
    std::array<Slant, 100> usual_, turned_;
    Slant steep_;
};

// One hatching stroke, with its draws: k = D div 6 - Random(10) - P4 div 8;
// only for k >= 1 the acceptance Random(256 - D div 2) <= 150, and only then
// the length Random(D div 35). Each step s darkens its pair of points by k
// less s + 1, at least 1.
void HatchStroke(Darkener& out, RandomGenerator& rnd, int x, int y, int darkness, int lighten,
                 const Slant& slant) {
    int k = darkness / 6 - rnd.next(10) - lighten;
    if (k < 1 || rnd.next(256 - darkness / 2) > 150) return;
    const int n = rnd.next(darkness / 35);
    out.startStroke(x, y, n);
    for (int s = 0; s <= n; ++s) {
        k = std::max(1, k - 1);
        out.darkenPair(slant.dx[s], slant.dy[s], k);
    }
}

bool HatchingPass(const Bitmap& src, Bitmap& dst, const EffectParameters& params, RandomGenerator& rnd,
                  EngineProgress& progress) {
    static const Slants slants;
    Darkener out(dst);
    const int lighten = params.P4 / 8;
    for (int y = 0; y < src.height(); ++y) {
        const std::uint8_t* p = src.row(y);
        for (int x = 0; x < src.width(); ++x, p += 3) {
            const int darkness = Darkness(p);
            const int r = rnd.next(100);
            const bool turned = rnd.next(darkness / 20 + 100) >= 95;
            const Slant& first = turned ? slants.turned(r) : slants.usual(r);
            HatchStroke(out, rnd, x, y, darkness, lighten, first);
            const Slant& second = rnd.next(darkness / 20 + 100) >= 99 ? slants.steep() : first;
            HatchStroke(out, rnd, x, y, darkness, lighten, second);
        }
        if (!progress.step(y)) return false;
    }
    return true;
}

// --- Passes 2 and 3: contour strokes ----------------------------------------

struct ContourPassKind {
    int strengthDivisor;  // S = (|Gx| + |Gy|) div this
    int lengthDivisor;    // n = S div this
};

bool ContourPass(const Bitmap& src, Bitmap& dst, const EffectParameters& params, ContourPassKind kind,
                 EngineProgress& progress) {
    Darkener out(dst);
    const int shift = (135 - params.P2) / 8;
    ScharrRow gradients(src.width());
    for (int y = 1; y < src.height() - 1; ++y) {
        const std::uint8_t* here = src.row(y);
        gradients.compute(src.row(y - 1), here, src.row(y + 1));
        for (int x = 1; x < src.width() - 1; ++x) {
            const ScharrGradient g = gradients.at(x);
            const int strength = (std::abs(g.gx) + std::abs(g.gy)) / kind.strengthDivisor;
            if (strength < params.P1) continue;
            // The arctangent in single precision, the sum in double: the
            // constant is 1.5707, and t runs along the edge.
            const double t =
                static_cast<double>(Atan2Single(g.gy, g.gx)) + 1.5707;
            const double cosT = std::cos(t), sinT = std::sin(t);
            const int n = strength / kind.lengthDivisor;
            const int tone = Darkness(here + 3 * x) / 20;
            out.startStroke(x, y, n);
            for (int l = 0; l <= n; ++l) {
                const int w = std::max(1, std::min(255, (n - l) / 8 + tone) - shift);
                out.darkenPair(static_cast<int>(std::floor(l * cosT)), static_cast<int>(std::floor(l * sinT)), w);
            }
        }
        if (!progress.step(y)) return false;
    }
    return true;
}

// --- The colour blend and the finish ----------------------------------------

// Per channel, with s the source and d the drawing: m = (255 - s)(255 - d)
// div 256, then d = (P5 (255 - m) + (255 - P5) d) div 255.
void ScreenBlend(const Bitmap& src, Bitmap& dst, int weight) {
    std::vector<std::uint8_t> blend(256 * 256);
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) {
            const int m = (255 - s) * (255 - d) / 256;
            blend[s * 256 + d] = static_cast<std::uint8_t>((weight * (255 - m) + (255 - weight) * d) / 255);
        }
    const std::size_t bytes = 3 * static_cast<std::size_t>(src.width());
    for (int y = 0; y < dst.height(); ++y) {
        const std::uint8_t* s = src.row(y);
        std::uint8_t* d = dst.row(y);
        for (std::size_t i = 0; i < bytes; ++i) d[i] = blend[s[i] * 256 + d[i]];
    }
}

// The events are let in between the stages; a stop seen after the
// saturation or the sharpening ends the sketch there.
void Finish(Bitmap& dst, int colour, const FinishingOptions& finish, RenderHost& host) {
    EngineProgress events(host);
    if (colour > 50) ChangeSaturation(dst, colour / 2, host);
    if (events.stopped()) return;
    SharpenImage(dst, dst, 15, &host);
    if (events.stopped()) return;
    if (colour > 50) EqualizeHistogram(dst, 0.2f);
    events.admitEvents();
    if (finish.soften) SoftenImage(dst);
    events.admitEvents();
    ApplyTextureOption(dst, finish, kHatchingTextureStrengths, TexturePeriod::FullTile);
}

}  // namespace

void DrawHatchedPencilSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                             const FinishingOptions& finish, const RunContext& run) {
    if (&src == &dst)
        throw std::invalid_argument("DrawHatchedPencilSketch: src and dst are the same picture");
    CheckPictureLimits(src.width(), src.height());
    MakeWhiteSheet(src, dst);

    const int h = src.height();
    RenderHost& host = run.host;
    EngineProgress hatching = PassProgress(host, 1, h);
    hatching.begin();
    if (!HatchingPass(src, dst, params, run.random, hatching)) return;
    EngineProgress contours = PassProgress(host, 2, h);
    if (!ContourPass(src, dst, params, {5, 12}, contours)) return;
    contours.refresh();
    ShadeWithPencilTextures(src, dst, params, run);
    if (!contours.admitEvents()) return;  // stopped in the shading
    ScreenBlend(src, dst, params.P5);
    contours.admitEvents();
    EngineProgress last = PassProgress(host, 3, h);
    if (!ContourPass(src, dst, params, {8, 14}, last)) return;
    Finish(dst, params.P5, finish, host);
    last.end();
}

}  // namespace mq
