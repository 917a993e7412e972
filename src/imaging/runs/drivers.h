// The drivers of the effects, each a function of the run's inputs, the
// result picture and the program around the run (effect_run.h), named after
// the effect's routine in the effect table (effect_table.h). The comment
// gives the effect.
#pragma once

#include "imaging/effect_run.h"

namespace mq {

// Each driver fills `result` and returns EndOfRun(env), adjusted where the effect needs it.
RunOutcome ProcessPencilSketch(const RunInputs& in, Bitmap& result, RunEnvironment& env);      // 0
RunOutcome ProcessSobelFilter(const RunInputs& in, Bitmap& result, RunEnvironment& env);       // 1
RunOutcome ProcessColourSobel(const RunInputs& in, Bitmap& result, RunEnvironment& env);       // 2
RunOutcome ProcessPenandInkSketch(const RunInputs& in, Bitmap& result, RunEnvironment& env);   // 3
RunOutcome ProcessPainting(const RunInputs& in, Bitmap& result, RunEnvironment& env);          // 4
RunOutcome ProcessPainting2(const RunInputs& in, Bitmap& result, RunEnvironment& env);         // 5
// Runs the median and block stages with two passes. Its preview runs the same stages with one.
RunOutcome ProcessPainting3(const RunInputs& in, Bitmap& result, RunEnvironment& env);         // 6
RunOutcome ProcessPainting4(const RunInputs& in, Bitmap& result, RunEnvironment& env);         // 7
// 8 and 9, told apart by the effect number; RegionGrowingOf<8> and <9> are
// the driver as each effect's own.
RunOutcome ProcessRegionGrowing(const RunInputs& in, Bitmap& result, RunEnvironment& env, int effect);
// Fixes the effect number at compile time, so effects 8 and 9 each get a driver with the same
// three-argument signature as the rest.
template <int Effect>
RunOutcome RegionGrowingOf(const RunInputs& in, Bitmap& result, RunEnvironment& env) {
    return ProcessRegionGrowing(in, result, env, Effect);
}
RunOutcome ProcessColouredSquares(const RunInputs& in, Bitmap& result, RunEnvironment& env);   // 10
RunOutcome ProcessColouredCircles(const RunInputs& in, Bitmap& result, RunEnvironment& env);   // 11
// Fills the result with 255 before the engine runs, then finishes the drawing into it.
RunOutcome ProcessVivify(const RunInputs& in, Bitmap& result, RunEnvironment& env);             // 12
RunOutcome ProcessAlphaBlend(const RunInputs& in, Bitmap& result, RunEnvironment& env);         // 13
RunOutcome ProcessNoFilter(const RunInputs& in, Bitmap& result, RunEnvironment& env);          // 14
RunOutcome ProcessRandomStrokes(const RunInputs& in, Bitmap& result, RunEnvironment& env);     // 15
RunOutcome ProcessPencilStrokes(const RunInputs& in, Bitmap& result, RunEnvironment& env);     // 16
RunOutcome ProcessCartoonify(const RunInputs& in, Bitmap& result, RunEnvironment& env);        // 17
// Leaves `result` untouched until the engine returns and then moves the drawing in. Unlike 12 and
// 19, it applies no finish.
RunOutcome ProcessColourInk(const RunInputs& in, Bitmap& result, RunEnvironment& env);          // 18
// Reads the aged paper through the host before painting, then finishes the drawing into `result`.
RunOutcome ProcessSepia(const RunInputs& in, Bitmap& result, RunEnvironment& env);              // 19
RunOutcome ProcessExpressivePainting(const RunInputs& in, Bitmap& result, RunEnvironment& env);  // 20
RunOutcome ProcessPenandInkSketch2(const RunInputs& in, Bitmap& result, RunEnvironment& env);  // 21
RunOutcome ProcessRandomPolygons(const RunInputs& in, Bitmap& result, RunEnvironment& env);    // 22
RunOutcome ProcessNewPencilSketch(const RunInputs& in, Bitmap& result, RunEnvironment& env);   // 23
RunOutcome ProcessPencilSketch5(const RunInputs& in, Bitmap& result, RunEnvironment& env);     // 24
RunOutcome ProcessShadedTriangles(const RunInputs& in, Bitmap& result, RunEnvironment& env);   // 25
RunOutcome ProcessHalfToneLines(const RunInputs& in, Bitmap& result, RunEnvironment& env);     // 26
RunOutcome ProcessPainting9(const RunInputs& in, Bitmap& result, RunEnvironment& env);         // 27
// Wraps the strokes and the in-place finish between the begin and end of one progress report.
RunOutcome ProcessPainting10(const RunInputs& in, Bitmap& result, RunEnvironment& env);        // 28

RunOutcome ProcessAbstract(const RunInputs& in, Bitmap& result, RunEnvironment& env);          // 29

}  // namespace mq
