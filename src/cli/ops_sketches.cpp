// mq-render's sketches drawn into a fresh result with the run's finish:
// pencil sketches 1 to 3, pen and ink sketch 1, the colour ink flattening of
// the second cartoon and the edge strokes of the painters' outline layers. --params defaults to each effect's own defaults.
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/draw_edge_strokes.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/paint_colour_sobel.h"
#include "imaging/sketch/paint_pen_and_ink.h"
#include "imaging/sketch/paint_pencil_sketch.h"
#include "imaging/sketch/paint_sobel_sketch.h"

namespace mq::cli {

namespace {

// A row's call that hands draw(c, result, finish) a fresh result and the
// run's finishing options.
template <class Draw>
std::function<Bitmap(OpContext&)> Finished(Draw draw) {
    // The lambda holds its own copy of draw, so the returned function stays usable after Finished
    // returns; each call passes that call's OpContext.
    return [draw](OpContext& c) {
        // The inner lambda adds c to the two arguments RenderFinished passes, fitting draw's
        // three-argument form.
        return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) { draw(c, result, finish); });
    };
}

}  // namespace

// Adds six rows, each wrapped by Finished, so each draws into a fresh result with the run's
// finishing options.
void RegisterSketchOps(OpRegistry& registry) {
    // The only row with arguments of its own: three values in 0..255 defaulting to 4, 180 and 20,
    // and std::nullopt in place of an effect's sliders.
    registry.add({"DrawEdgeStrokes",
                  {{"threshold", 0, 255}, {"intensity", 0, 255}, {"length", 0, 255}},
                  std::nullopt,
                  "grey strokes along the edges on white (the painters' outline layer)",
                  Finished([](OpContext& c, Bitmap& result, const FinishingOptions& finish) {
                      // Arguments 0 to 2 are threshold, intensity and length, in the order the row
                      // lists them.
                      DrawEdgeStrokes(c.source, result, c.args[0], c.args[1], c.args[2], finish, c.run);
                  }),
                  {4, 180, 20}});
    // The rows from here take no arguments; EffectSliders gives --params the effect's ranges and
    // defaults.
    registry.add({"PaintSobelSketch", {}, EffectSliders(effect::kPencilSketch2),
                  "pencil sketch 2 (b&w): edge and tone strokes; draws from --seed",
                  Finished([](OpContext& c, Bitmap& result, const FinishingOptions& finish) {
                      PaintSobelSketch(c.source, result, c.params, finish, c.run);
                  })});
    registry.add({"PaintColourSobel", {}, EffectSliders(effect::kPencilSketch3),
                  "pencil sketch 3 (color): the strokes coloured from the picture; draws from --seed",
                  Finished([](OpContext& c, Bitmap& result, const FinishingOptions& finish) {
                      PaintColourSobel(c.source, result, c.params, finish, c.run);
                  })});
    registry.add({"PaintPencilSketch", {}, EffectSliders(effect::kPencilSketch1),
                  "pencil sketch 1, drawn level (the effect turns the picture by 40 degrees around it)",
                  Finished([](OpContext& c, Bitmap& result, const FinishingOptions& finish) {
                      // The grain picture is looked up in the resource catalogue on every call.
                      PaintPencilSketch(c.source, result, c.params, resources::FindPicture("pencil.grain"), finish,
                                        c.run);
                  })});
    registry.add({"PaintPenAndInk", {}, EffectSliders(effect::kPenAndInk1),
                  "pen & ink sketch 1: pen hatching by tone, ink on colour steps",
                  Finished([](OpContext& c, Bitmap& result, const FinishingOptions& finish) {
                      // The hatching picture is looked up in the resource catalogue on every call.
                      PaintPenAndInk(c.source, result, c.params, resources::FindPicture("pen.hatching"),
                                     finish, c.run);
                  })});
    registry.add({"FlattenColoursWithInk", {}, EffectSliders(effect::kCartoon2),
                  "cartoon 2's flattened colours and ink, without its outlines",
                  Finished([](OpContext& c, Bitmap& result, const FinishingOptions& finish) {
                      // The mean colour is taken from the source before the engine runs.
                      const MeanColour mean = SourceMean(c.source);
                      FlattenColoursWithInk(c.source, result, c.params, mean, finish, c.run);
                  })});
}

}  // namespace mq::cli
