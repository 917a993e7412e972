// The live preview's renderings of the shape painters' effects on the crop
// (`in.source`), leaving the picture the preview shows in the rendering's
// result. What a rendering asks of the program (a slider moved, the effect
// made current) comes back as a run's would; the panel then clears Busy and
// the preview's effect number as after every rendering.
#pragma once

#include "imaging/previews/preview_rendering.h"

namespace mq {

// The mosaics paint the crop into the result; the finish follows in place.
PreviewRendering PreviewColouredSquares(const RunInputs& in, RunEnvironment& env);
PreviewRendering PreviewColouredCircles(const RunInputs& in, RunEnvironment& env);
// The emergences paint a copy of the crop into a second copy; the finish
// goes from that into the result.
PreviewRendering PreviewRandomPolygons(const RunInputs& in, RunEnvironment& env);
PreviewRendering PreviewShadedTriangles(const RunInputs& in, RunEnvironment& env);
// The colour blobs paint a copy of the crop into a second picture; the
// finish goes from that into the result.
PreviewRendering PreviewPainting9(const RunInputs& in, RunEnvironment& env);
// Abstract shapes with P2 layers after the first (one fewer than a full
// run, from a seed one lower), sized by the source picture's width as the
// source pane shows it at the view zoom.
PreviewRendering PreviewAbstract(const PreviewInputs& in, RunEnvironment& env);

}  // namespace mq
