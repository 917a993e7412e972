// mq-render's shape painters, each by its engine's name: the engine alone,
// from the input into a new picture, with the effect's defaults unless
// --params are given, drawing from --seed where the engine draws from the
// generator as it finds it.
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/shapes/abstract_shapes.h"
#include "imaging/resources/catalogue.h"
#include "imaging/shapes/adaptive_mosaics.h"
#include "imaging/shapes/colour_blobs.h"
#include "imaging/shapes/emergence.h"

namespace mq::cli {

namespace {

template <auto Engine>
Bitmap RunMosaic(OpContext& c) {
    Bitmap result;
    Engine(c.source, result, c.params, c.run);
    return result;
}

// The engine raises the contrast of the input in place; MAX mode is off.
template <auto Engine>
Bitmap RunEmergence(OpContext& c) {
    const MeanColour mean = SourceMean(c.source);
    Bitmap result;
    Engine(c.source, result, c.params, false, mean, c.run);
    return result;
}

// The edge strokes take the run's soften and texture options.
Bitmap RunColourBlobs(OpContext& c) {
    const PaperTable paper = PaperTableOf(resources::FindPicture("paper.watercolour"));
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        PaintColourBlobs(c.source, result, {c.params, finish, paper}, c.run);
    });
}

// As a full run draws it: P2 + 1 layers at the input's own width.
Bitmap RunAbstractShapes(OpContext& c) {
    const EffectParameters& p = c.params;
    Bitmap result;
    PaintAbstractShapes(c.source, result, {p.P1, p.P2 + 1, c.source.width(), p.P3, p.P4, p.P5}, SourceMean(c.source),
                        c.run);
    return result;
}

}  // namespace

void RegisterShapeOps(OpRegistry& registry) {
    registry.add({"PaintColouredSquares", {}, EffectSliders(effect::kPixelation),
                  "pixelation's mosaic of squares, without the finish; draws from --seed",
                  RunMosaic<PaintColouredSquares>});
    registry.add({"PaintColouredCircles", {}, EffectSliders(effect::kColouredDots),
                  "coloured dots' mosaic of outlined discs, without the finish; draws from --seed",
                  RunMosaic<PaintColouredCircles>});
    registry.add({"PaintRandomPolygons", {}, EffectSliders(effect::kEmergence),
                  "emergence's random polygons on black, without the finish", RunEmergence<PaintRandomPolygons>});
    registry.add({"PaintShadedTriangles", {}, EffectSliders(effect::kEmergence2),
                  "emergence 2's shaded triangles on black, without the finish", RunEmergence<PaintShadedTriangles>});
    registry.add({"PaintColourBlobs", {}, EffectSliders(effect::kColourBlobs),
                  "painting 9's watercolour of colour blobs, without the finish", RunColourBlobs});
    registry.add({"PaintAbstractShapes", {}, EffectSliders(effect::kAbstract),
                  "abstract's averaged layers of shapes with P2 + 1 layers, without the finish", RunAbstractShapes});
}

}  // namespace mq::cli
