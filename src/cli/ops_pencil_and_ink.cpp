// mq-render's pencil and ink engines: the edge strokes of the painters'
// outline layers, pencil sketches 1 to 3, pen and ink sketch 1 and the colour
// ink flattening of the second cartoon. --params defaults to each effect's
// own defaults.
#include <string>

#include "cli/command_line.h"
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

// All three arguments must be 0..255 before anything is drawn. The example 4,180,20 passes, while
// an intensity of 300 throws "DrawEdgeStrokes: intensity 300 is not 0..255".
Bitmap RunEdgeStrokes(OpContext& c) {
    // The names are in the same order as c.args, so the error message names the argument that
    // failed.
    static constexpr const char* kNames[3] = {"threshold", "intensity", "length"};
    for (int i = 0; i < 3; ++i)
        if (c.args[i] < 0 || c.args[i] > 255)
            throw UsageError(std::string("DrawEdgeStrokes: ") + kNames[i] + " " + std::to_string(c.args[i]) +
                             " is not 0..255");
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        DrawEdgeStrokes(c.source, result, c.args[0], c.args[1], c.args[2], finish, c.run.host);
    });
}

Bitmap RunSobelSketch(OpContext& c) {
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        // EngineParameters takes the parameters for the pencil sketch 2 effect from the context,
        // so the effect id chosen here decides which defaults apply.
        PaintSobelSketch(c.source, result, EngineParameters(c, effect::kPencilSketch2), finish, c.run.host);
    });
}

Bitmap RunColourSobel(OpContext& c) {
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        PaintColourSobel(c.source, result, EngineParameters(c, effect::kPencilSketch3), finish, c.run.host);
    });
}

Bitmap RunPencilSketch(OpContext& c) {
    // The grain is a reference into the catalogue, looked up once, and the lambda uses it by
    // reference.
    const Bitmap& grain = resources::FindPicture("Form1.Image3");
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        PaintPencilSketch(c.source, result, EngineParameters(c, effect::kPencilSketch1), grain, finish,
                          c.run.host);
    });
}

Bitmap RunPenAndInk(OpContext& c) {
    // Like the grain above, the strip is looked up once and captured by reference.
    const Bitmap& strip = resources::FindPicture("Repository.Form1ImageList1");
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        PaintPenAndInk(c.source, result, EngineParameters(c, effect::kPenAndInk1), strip, finish, c.run);
    });
}

Bitmap RunFlattenColours(OpContext& c) {
    // The mean is taken from the untouched input before the flattening runs.
    const MeanColour mean = SourceMean(c.source);
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        FlattenColoursWithInk(c.source, result, EngineParameters(c, effect::kCartoon2), mean, finish, c.run.host);
    });
}

}  // namespace

// These rows have four fields, with no sliders or example. DrawEdgeStrokes declares its three
// arguments in the order RunEdgeStrokes checks them.
void RegisterPencilAndInkOps(OpRegistry& registry) {
    registry.add({"DrawEdgeStrokes", {"threshold", "intensity", "length"},
                  "grey strokes along the edges on white (the painters' outline layer, e.g. 4,180,20)",
                  RunEdgeStrokes});
    registry.add({"PaintSobelSketch", {}, "pencil sketch 2 (b&w): edge and tone strokes; draws from --seed",
                  RunSobelSketch});
    registry.add({"PaintColourSobel", {},
                  "pencil sketch 3 (color): the strokes coloured from the picture; draws from --seed",
                  RunColourSobel});
    registry.add({"PaintPencilSketch", {},
                  "pencil sketch 1, drawn level (the effect turns the picture by 40 degrees around it)",
                  RunPencilSketch});
    registry.add({"PaintPenAndInk", {}, "pen & ink sketch 1: pen hatching by tone, ink on colour steps",
                  RunPenAndInk});
    registry.add({"FlattenColoursWithInk", {}, "cartoon 2's flattened colours and ink, without its outlines",
                  RunFlattenColours});
}

}  // namespace mq::cli
