// The emergence scheme shared by both engines: iterations, spot search,
// spans, trial windows, convergence, progress and preview drawing. The
// shapes themselves (emergence_shapes.h) draw their vertices, paint
// straight into the picture and measure a trial.
#include "imaging/shapes/emergence.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/allowed_cores.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/preview.h"
#include "imaging/shapes/emergence_ahead.h"
#include "imaging/shapes/emergence_shapes.h"

namespace mq {

namespace {

// The edge strength of every inner pixel: the three channels' distances
// from their 8 neighbours' mean, summed, div 3; 0 along the border. The
// events are let in every 64 rows.
std::vector<std::uint8_t> EdgeMap(const Bitmap& src, RenderHost& host) {
    const int w = src.width(), h = src.height();
    std::vector<std::uint8_t> edges(static_cast<std::size_t>(w) * h, 0);
    LoopEvents events(&host, 64);
    for (int y = 1; y + 1 < h; ++y) {
        events.at(y);
        const std::uint8_t* up = src.row(y - 1);
        const std::uint8_t* mid = src.row(y);
        const std::uint8_t* down = src.row(y + 1);
        std::uint8_t* out = edges.data() + static_cast<std::size_t>(y) * w;
        for (int x = 1; x + 1 < w; ++x) {
            int sum = 0;
            for (int c = 0; c < 3; ++c) {
                const int i = 3 * x + c;
                const int around = up[i - 3] + up[i] + up[i + 3] + mid[i - 3] + mid[i + 3] + down[i - 3] + down[i] +
                                   down[i + 3];
                sum += std::abs(mid[i] - around / 8);
            }
            out[x] = static_cast<std::uint8_t>(sum / 3);
        }
    }
    return edges;
}

// More threads than this outrun the engine's planning.
constexpr std::size_t kMostHelpers = 4;

struct Scheme {
    EmergenceShape kind;
    int first;      // N0
    int blindFrom;  // iterations above this lay shapes of span 1000 untried
};

// Before iteration n: a pump every 300; every 100 the report (every 500),
// a pump and the stop test.
constexpr ProgressRhythm kIterationRhythm{Beat::Pump().every(300), Beat::Report().every(500), Beat::Pump().every(100),
                                          Beat::Stop().every(100)};

class Emergence {
public:
    // `progress` counts the iterations from N0 down, on kIterationRhythm.
    Emergence(Bitmap& src, Bitmap& dst, const EffectParameters& p, const RunContext& run, const Scheme& scheme,
              EngineProgress& progress)
        : src_(src), dst_(dst), p_(p), run_(run), host_(run.host), scheme_(scheme), progress_(progress) {}

    // Runs the iterations; false when a stop or convergence ended them. The
    // trials are measured ahead by `helpers` threads.
    bool iterate(bool maxMode, EmergenceShapes& shapes, std::size_t helpers) {
        const int w = src_.width(), h = src_.height();
        k_ = host_.previewMode() ? 0 : (w / 102 + h / 77) / 20 + 2;
        m_ = maxMode ? 3 : 1;
        EmergenceTrialsAhead ahead(shapes, src_, dst_, helpers);
        for (int n = scheme_.first; n >= 0; --n) {
            if (!progress_.step(n, scheme_.first - n) || (n % 100 == 0 && converged())) return false;
            const long long attempts = attemptsOf(n);
            for (long long j = 0; j <= attempts; ++j)
                if (!attempt(n, j, shapes, ahead)) return false;
        }
        return true;
    }

    bool converged() const { return rejected_ >= 800; }
    void prepare() { edges_ = EdgeMap(src_, host_); }

private:
    // Iteration n's attempts beyond its first: M x Extra x K, Extra growing
    // once n falls below 7000.
    long long attemptsOf(int n) const {
        const long long extra = n < 7000 ? (7000 - n) / (1315 - 5 * p_.P2) : 0;
        return m_ * extra * k_;
    }

    int span(int n) const {
        return n > scheme_.blindFrom ? 1000 : std::min((n >> 7) + 2 * p_.P4 + 20, 2 * p_.P5 + 20);
    }

    // The trial window and tile of a shape of span d at (x, y).
    void place(ShapePlan& plan) const { PlaceShape(plan, dst_.width(), dst_.height()); }

    // One attempt of iteration n; false when the run ends at its stop test.
    bool attempt(int n, long long j, EmergenceShapes& shapes, EmergenceTrialsAhead& ahead) {
        const int d = span(n);
        const bool tried = d <= 500;
        if (tried) {
            shapes.settle();
            if (ahead.helps()) planAhead(n, j, shapes, ahead);
        }
        const std::uint32_t before = run_.random.seed();
        if (!findSpot(n, run_.random, shape_.x, shape_.y, shapes)) {
            if (tried) ahead.skip(before, run_.random.seed());
            return j % 50 != 0 || pumpAndGoOn();
        }
        shape_.d = d;
        shapes.draw(run_.random, shape_);
        if (!tried) {
            shapes.paint(shape_);
        } else {
            place(shape_);
            const ShapePlan* trial = ahead.take(before, run_.random.seed(), shape_);
            if (!trial) {
                shapes.measure(shape_, scratch_, EmergenceGain(scheme_.kind, p_.P1, d));
                trial = &shape_;
            }
            if (EmergenceKeeps(scheme_.kind, trial->errors.before, trial->errors.after, p_.P1, d)) {
                shapes.commit(*trial);
                rejected_ = 0;
            } else {
                ++rejected_;
            }
        }
        if (j % 50 != 0) return true;
        if (n % 250 == 0) {
            progress_.report(scheme_.first - n);
            if (!host_.previewMode() && !host_.manualBrushMode()) {
                shapes.settle();
                progress_.refresh();
            } else if (n % 1000 == 0 && !host_.manualBrushMode()) {
                shapes.settle();
                ShowInPreview(host_, dst_);
                DrawPreviewProgress(host_, static_cast<int>((scheme_.first - n) * 200LL / scheme_.first));
            }
        }
        return pumpAndGoOn();
    }

    // The attempts to come as they will search and draw while no shape is
    // laid, planned from attempt (n, j) on when no plan is waiting, until
    // the plans fill their room or an attempt would paint untried.
    void planAhead(int n, long long j, const EmergenceShapes& shapes, EmergenceTrialsAhead& ahead) {
        if (ahead.waiting() == 0) {
            plan_ = {n, j, run_.random};
        }
        for (; ahead.room() && plan_.n >= 0 && span(plan_.n) <= 500; ahead.publish()) {
            PlannedAttempt& a = ahead.add();
            a.seedBefore = plan_.random.seed();
            a.found = findSpot(plan_.n, plan_.random, a.plan.x, a.plan.y, shapes);
            if (a.found) {
                a.plan.d = span(plan_.n);
                shapes.draw(plan_.random, a.plan);
                place(a.plan);
            }
            a.seedAfter = plan_.random.seed();
            if (++plan_.j > attemptsOf(plan_.n)) {
                --plan_.n;
                plan_.j = 0;
            }
        }
    }

    bool pumpAndGoOn() {
        progress_.pumpEvents();
        return !progress_.stopped() && !converged();
    }

    // At most 76 draws for a spot scoring above the threshold; one found only
    // at the 75th or 76th draw is not used. The painting is read through the
    // shapes, which only the trial phase's plans see unsettled.
    bool findSpot(int n, RandomGenerator& random, int& x, int& y, const EmergenceShapes& shapes) const {
        const int w = src_.width(), h = src_.height(), threshold = p_.P1 - (n >> 8);
        int draws = 0, score = 0;
        do {
            x = random.next(w);
            y = random.next(h);
            ++draws;
            const std::uint8_t* s = src_.pixel(x, y);
            const std::uint8_t* t = shapes.pixel(x, y);
            score = std::abs(s[0] - t[0]) + std::abs(s[1] - t[1]) + std::abs(s[2] - t[2]) +
                    edges_[static_cast<std::size_t>(y) * w + x];
        } while (score <= threshold && draws < 76);
        return draws < 75;
    }

    Bitmap& src_;
    Bitmap& dst_;
    const EffectParameters& p_;
    const RunContext& run_;
    RenderHost& host_;
    Scheme scheme_;
    EngineProgress& progress_;
    std::vector<std::uint8_t> edges_;
    long long k_ = 0, m_ = 1;
    int rejected_ = 0;
    ShapePlan shape_;  // the attempt in hand
    TrialScratch scratch_;
    // Where the planning goes on: the next attempt to plan and the
    // generator as it will find it.
    struct PlanPosition {
        int n = -1;
        long long j = 0;
        RandomGenerator random;
    } plan_;
};

ShapeEngineReport Emerge(std::size_t helpers, Bitmap& src, Bitmap& dst, EffectParameters p, bool maxMode,
                         const MeanColour& mean, const RunContext& run, EmergenceShape kind) {
    ShapeEngineReport report;
    report.effectIndex = kind == EmergenceShape::Polygons ? 22 : 25;
    if (p.P4 > p.P5) report.p5Slider = p.P5 = p.P4;
    dst = Bitmap(src.width(), src.height());
    dst.fill(0);
    if (src.empty()) return report;
    run.random.setSeed(1969);
    const Scheme scheme{kind, EmergenceFirstIteration(kind, p.P2), p.P2 * 128 + 2000};
    EngineProgress progress(run.host, 1, 1, scheme.first, kIterationRhythm);
    Emergence emergence(src, dst, p, run, scheme, progress);
    progress.admitEvents();  // after the pictures' copies
    emergence.prepare();
    // A stop seen after the edge map ends the run before the shapes.
    const auto paint = [&] {
        if (!progress.admitEvents()) return false;
        EnhanceLocalContrast(src, 2 * p.P3, mean, run.host);
        ChangeBrightness(src, p.P3 / 8);
        progress.begin();
        // In the preview, the shapes laid untried cover the small crop many
        // times over: they are kept and painted once, as far as they show.
        const auto shapes = MakeEmergenceShapes(kind, src, dst, run.host.previewMode());
        const bool completed = emergence.iterate(maxMode, *shapes, helpers);
        shapes->settle();
        return completed;
    };
    if (!paint()) {
        // These engines close the display with a step past the end, 110 of 100.
        EngineProgress(run.host, 1, 1, 100, {}).report(110);
        report.converged = emergence.converged();
    }
    return report;
}

// The polygons take a helper for each other core they may run on, but none
// in the preview or when that makes one. On a preview's crop a trial is a
// few microseconds, about what reading a helper's runs across cores costs
// the engine, which also plans and searches twice: with one helper on a
// core of its own, 11 763 of 12 241 trials came measured and the zoom-50
// preview still took 47 ms against 42 ms without. Helpers counted from the
// whole machine spin on the engine's own core when it is given fewer (on
// one core, 46 ms of processor time took 83 ms with three).
std::size_t PolygonHelpers(const RenderHost& host) {
    if (host.previewMode()) return 0;
    const std::size_t helpers = OtherAllowedCores();
    return helpers >= 2 ? helpers : 0;
}

}  // namespace

int EmergenceFirstIteration(EmergenceShape shape, int p2) {
    return p2 * 128 + (shape == EmergenceShape::Polygons ? 4000 : 5000);
}

long long EmergenceGain(EmergenceShape shape, int p1, int span) {
    return shape == EmergenceShape::Triangles ? 1LL * (p1 / 8) * span : 0;
}

bool EmergenceKeeps(EmergenceShape shape, long long errorBefore, long long errorAfter, int p1, int span) {
    return errorAfter < errorBefore - EmergenceGain(shape, p1, span);
}

ShapeEngineReport PaintRandomPolygons(Bitmap& src, Bitmap& dst, const EffectParameters& params, bool maxMode,
                                      const MeanColour& mean, const RunContext& run) {
    return PaintRandomPolygonsWith(PolygonHelpers(run.host), src, dst, params, maxMode, mean, run);
}

// The triangles take no helpers: their spot searches, the kept triangles
// of their preview and the painting under each trial, which the engine
// measures itself, hold most of their time, and helpers measured no faster
// (preview and full run).
ShapeEngineReport PaintShadedTriangles(Bitmap& src, Bitmap& dst, const EffectParameters& params, bool maxMode,
                                       const MeanColour& mean, const RunContext& run) {
    return PaintShadedTrianglesWith(0, src, dst, params, maxMode, mean, run);
}

ShapeEngineReport PaintRandomPolygonsWith(std::size_t helpers, Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                          bool maxMode, const MeanColour& mean, const RunContext& run) {
    return Emerge(std::min(helpers, kMostHelpers), src, dst, params, maxMode, mean, run, EmergenceShape::Polygons);
}

ShapeEngineReport PaintShadedTrianglesWith(std::size_t helpers, Bitmap& src, Bitmap& dst,
                                           const EffectParameters& params, bool maxMode, const MeanColour& mean,
                                           const RunContext& run) {
    return Emerge(std::min(helpers, kMostHelpers), src, dst, params, maxMode, mean, run, EmergenceShape::Triangles);
}

}  // namespace mq
