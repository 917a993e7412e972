// Whole effect runs on the 6-megapixel photograph with each effect's default
// parameters and no finishing options, through the same driver and last step
// the program runs (BM_Effect/N), and the same effect's engines alone on the
// pictures the driver hands them (BM_EffectEngines/N). The difference is
// what the driver adds around its engines: work pictures, turns, copies.
// The result picture is kept across runs, as the program keeps its own;
// the resources, the stroke angles and the stroke cache are ready.
#include <utility>

#include "bench_support.h"
#include "cli/engine_inputs.h"
#include "imaging/brush/bilateral_block_smooth.h"
#include "imaging/brush/brush3d_strokes.h"
#include "imaging/brush/expressive_painting.h"
#include "imaging/brush/pencil_strokes.h"
#include "imaging/brush/random_strokes.h"
#include "imaging/brush/simulated_strokes.h"
#include "imaging/brush/watercolour.h"
#include "imaging/busy_host.h"
#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/median.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/random.h"
#include "imaging/region/cartoon.h"
#include "imaging/region/colour_ink.h"
#include "imaging/region/merge.h"
#include "imaging/region/sepia.h"
#include "imaging/region/textured_regions.h"
#include "imaging/region/vivify_image.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/brush_run_support.h"
#include "imaging/runs/effect_table.h"
#include "imaging/runs/region_runs.h"
#include "imaging/runs/halftone_padding.h"
#include "imaging/finish/last_step.h"
#include "imaging/sketch/gradient_angle_table.h"
#include "imaging/sketch/halftone_lines.h"
#include "imaging/sketch/hatched_pencil_sketch.h"
#include "imaging/sketch/ink_lines.h"
#include "imaging/sketch/new_pencil_sketch.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "imaging/sketch/paint_sobel_sketch.h"
#include "imaging/shapes/abstract_shapes.h"
#include "imaging/shapes/adaptive_mosaics.h"
#include "imaging/shapes/colour_blobs.h"
#include "imaging/shapes/emergence.h"

namespace mq::bench {
namespace {

// What a run finds built in the program.
struct ReadyProgram {
    BenchRun run{1};
    HeadlessHost& host = run.host;
    RunView view;
    RunResources resources = RunResources::Catalogue();
    MeanColour mean = cli::SourceMean(Photo());

    ReadyProgram() {
        run.caches.gradientAngles();
        run.caches.pencilStrokes().build(host);
        for (const char* name : {"pencil.grain", "pen.hatching", "pencil.hatching",
                                 "paper.aged"})
            resources.picture(name);
    }
};

void AddEveryEffect(benchmark::internal::Benchmark* b) {
    for (int effect = 0; effect < runs::kEffectCount; ++effect) b->Arg(effect);
}

void BM_Effect(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    const EffectDriver driver = runs::EffectRowOf(effect).draw;
    ReadyProgram program;
    BusyHost busy(program.host);  // the program sets Busy around every driver
    RunEnvironment env{{busy, program.run.random, program.run.caches}, program.view};
    const RunInputs in{Photo(), runs::DefaultParameters(effect), {}, program.mean, false, program.resources};
    const FrameChoice noFrame;
    FrameTools noTools;
    Bitmap result = Photo();
    for (auto _ : state) {
        program.run.random.setSeed(1);
        driver(in, result, env);
        FrameCompletedRun(result, Photo().width(), Photo().height(), noFrame, noTools);
        benchmark::DoNotOptimize(result.bits());
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_Effect)->Apply(AddEveryEffect)->Unit(benchmark::kMillisecond);

// The engines of one effect, called as its driver calls them; for the
// effects drawn on a turned picture, the picture operations the driver runs
// on the picture turned back count with them. prepare() makes the pictures
// the driver would hand over, outside the timing.
template <class Prepare, class Engines>
void TimeEngines(benchmark::State& state, RandomGenerator& random, Prepare&& prepare, Engines&& engines) {
    auto pictures = prepare();
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Copied into the same pictures every time, as the full run keeps
            // its result picture: neither pays for fresh memory.
            const auto fresh = prepare();
            pictures = fresh;
        }
        random.setSeed(1);
        state.ResumeTiming();
        engines(pictures);
        benchmark::DoNotOptimize(&pictures);
    }
    CountMegapixels(state, Photo());
}

struct Pair {
    Bitmap src, dst;
};

// The pictures of the effects drawn on a turned picture: the turned one, the
// drawing and the picture at the source's size they end with.
struct Turned {
    Bitmap src, dst, back;
};

void BM_EffectEngines(benchmark::State& state) {
    const int effect = static_cast<int>(state.range(0));
    const EffectParameters p = runs::DefaultParameters(effect);
    static ReadyProgram program;
    // The engines see Busy set, as in the full run.
    BusyHost host(program.host);
    const RunContext run{host, program.run.random, program.run.caches};
    const RunResources& res = program.resources;
    const auto photoPair = [] { return Pair{Photo(), Bitmap(Photo().width(), Photo().height())}; };
    switch (effect) {
    case 0: {
        // The sketch on the turned photograph, and the softening of the
        // picture turned back.
        Bitmap turned;
        RotateBitmap(host, Photo(), turned, 40);
        TimeEngines(state, program.run.random, [&] { return Turned{turned, Bitmap(turned.width(), turned.height()), Photo()}; }, [&](Turned& w) {
            PaintPencilSketch(w.src, w.dst, p, res.picture("pencil.grain"), {}, run);
            SoftenImage(w.back);
        });
        break;
    }
    case 1:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { PaintSobelSketch(w.src, w.dst, p, {}, run); });
        break;
    case 2:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { PaintColourSobel(w.src, w.dst, p, {}, run); });
        break;
    case 3:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintPenAndInk(w.src, w.dst, p, res.picture("pen.hatching"), {}, run);
        });
        break;
    case 4: {
        const PaperTable paper = PaperTableOf(res.picture("paper.watercolour"));
        Bitmap working;
        BrushTipPictures tips{res.picture("brush.tips"), nullptr, working};
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintWatercolour(w.src, w.dst, {p, {}, program.mean, paper}, tips, run);
        });
        break;
    }
    case 5:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            w.dst = w.src;
            PaintSimulatedBrushStrokes(w.src, w.dst,
                                       {p,
                                        {res.brush("brush.simulated.large"), res.brush("brush.simulated.medium"),
                                         res.brush("brush.simulated.small")}},
                                       run);
        });
        break;
    case 6:
        TimeEngines(state, program.run.random, [] { return Pair{Photo(), Photo()}; }, [&](Pair& w) {
            Blur3x3(w.dst);
            HistogramMedianFilter(w.src, w.dst, p.P2 + 1, 1, 2, host);
            Sharpen3x3(w.dst);
            BilateralBlockSmooth(w.dst, w.src, 2, 2, p, {}, program.mean, run);
        });
        break;
    case 28:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintBrush3DStrokes(w.src, w.dst, {p, res.brush("brush.3d")}, run);
        });
        break;
    case 7:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            ChangeSaturation(w.src, (p.P3 - 50) * 2, host);
            ChangeBrightness(w.src, p.P4 - 127);
            for (int i = 1; i <= p.P1; ++i) {
                w.dst = MedianFilter(w.src, i == 6 ? 5 : 3, host);
                Sharpen3x3(w.dst);
                Sharpen3x3(w.dst);
                std::swap(w.src, w.dst);
            }
            if (p.P2 > 0) SelectiveSmooth(w.src, p.P2, program.mean, host);
        });
        break;
    case 8:
    case 9: {
        const RegionPaper paper(RegionPaperPicture(res, RegionPaperName(effect), host), 2 * p.P5);
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintTexturedRegions(w.src, w.dst, RegionPaperName(effect), p, paper, run);
        });
        break;
    }
    case 10:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { PaintColouredSquares(w.src, w.dst, p, run); });
        break;
    case 11:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { PaintColouredCircles(w.src, w.dst, p, run); });
        break;
    case 12:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { VivifyImage(w.src, w.dst, p, program.mean, run); });
        break;
    case 13:
        TimeEngines(state, program.run.random, [] { return Pair{Photo(), Photo()}; },
                    [&](Pair& w) { MergeSourceAndResult(w.src, w.dst, p, host); });
        break;
    case 14:
        for (auto _ : state) benchmark::DoNotOptimize(p);  // no engine: the finish is a copy
        break;
    case 15: {
        // Its driver paints from a copy of the source, which the engine changes.
        const RunInputs in{Photo(), p, {}, program.mean, false, res};
        BrushEngineReport moved;
        const RandomStrokeArguments args = RandomStrokeArgumentsOf(p, moved);
        const RandomStrokeSettings settings = RandomStrokeSettingsOf(in);
        Bitmap working;
        BrushTipPictures tips{res.picture("brush.tips"), nullptr, working};
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintRandomStrokes(w.src, w.dst, args, settings, program.mean, tips, run);
        });
        break;
    }
    case 16:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintPencilStrokes(w.src, w.dst, p, res.picture("pencil.tip"), {}, program.mean, run);
        });
        break;
    case 17: {
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { PaintCartoon(w.src, w.dst, p, run); });
        break;
    }
    case 18:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { PaintColourInk(w.src, w.dst, p, program.mean, {}, run); });
        break;
    case 19:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintSepia(w.src, w.dst, p, res.picture("paper.aged"), run);
        });
        break;
    case 20: {
        // The strokes are laid over a copy of the photograph.
        Bitmap working;
        BrushTipPictures tips{res.picture("brush.tips"), nullptr, working};
        TimeEngines(state, program.run.random, [] { return Pair{Photo(), Photo()}; }, [&](Pair& w) {
            ExpressivePainting(w.src, w.dst, p, program.mean, tips, run);
        });
        break;
    }
    case 21:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            ExtractInkLines(w.src, p, program.mean, run);
            DespeckleInk(w.src, p, run);
        });
        break;
    case 22:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintRandomPolygons(w.src, w.dst, p, false, program.mean, run);
        });
        break;
    case 23:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintNewPencilSketch(w.src, w.dst, NewPencilSketchArguments::FromParameters(p),
                                 run);
        });
        break;
    case 24:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) { DrawHatchedPencilSketch(w.src, w.dst, p, {}, run); });
        break;
    case 25:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintShadedTriangles(w.src, w.dst, p, false, program.mean, run);
        });
        break;
    case 26: {
        // The strokes on the turned, padded photograph, and the softening and
        // two sharpenings of the picture turned back.
        Bitmap turned;
        RotateBitmapWithPreviewBar(host, PadWithShiftedMargins(Photo(), kHalftonePadding), turned, p.P2);
        TimeEngines(state, program.run.random, [&] { return Turned{turned, Bitmap(turned.width(), turned.height()), Photo()}; },
                    [&](Turned& w) {
                        PaintHalfToneLines(w.src, w.dst, p, run);
                        SoftenImage(w.back);
                        Sharpen3x3(w.back);
                        Sharpen3x3(w.back);
                    });
        break;
    }
    case 27: {
        const PaperTable paper = PaperTableOf(res.picture("paper.watercolour"));
        TimeEngines(state, program.run.random, photoPair,
                    [&](Pair& w) { PaintColourBlobs(w.src, w.dst, {p, {}, paper}, program.run); });
        break;
    }
    case 29:
        TimeEngines(state, program.run.random, photoPair, [&](Pair& w) {
            PaintAbstractShapes(w.src, w.dst, {p.P1, p.P2 + 1, w.src.width(), p.P3, p.P4, p.P5}, program.mean,
                                run);
        });
        break;
    default:
        state.SkipWithError("no engines listed for this effect");
    }
}
BENCHMARK(BM_EffectEngines)->Apply(AddEveryEffect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
