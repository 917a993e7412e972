// "Emergence" and "Emergence 2": the picture emerges on a black canvas from
// many thousands of random shapes, four-point polygons in one colour or
// triangles shaded between their corners' colours. The first shapes are
// very large and laid blind; later ones shrink and are tried in a small
// window, where a shape stays only when it brings that window closer to the
// source. Spots are drawn at random but favour places where the painting
// still differs from the source and where the source has edges.
#pragma once

#include <cstddef>

#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"
#include "imaging/shapes/shape_report.h"

namespace mq {

enum class EmergenceShape { Polygons, Triangles };

// The first iteration's number N0; iterations run from N0 down to 0:
// P2 x 128 + 4000 for polygons, + 5000 for triangles.
int EmergenceFirstIteration(EmergenceShape shape, int p2);

// How far a trial shape's window's summed error must fall for it to stay:
// for triangles (P1 div 8) x d, the span d; for polygons nothing.
long long EmergenceGain(EmergenceShape shape, int p1, int span);

// Whether a trial shape stays: its window's summed error must fall by more
// than the gain.
bool EmergenceKeeps(EmergenceShape shape, long long errorBefore, long long errorAfter, int p1, int span);

// Paints Dst (of Src's size) black, then emerges the picture on it from
// Src, whose local contrast (2 x P3 percent, with `mean`, the source's mean
// colour) and brightness (P3 div 8 percent) are raised in place first. The
// generator is seeded with 1969. `maxMode` (P2's "MAX") triples the attempts
// of the last 7000 iterations in a full run. P5 below P4 is painted as P4,
// and the report moves the P5 slider there. The engine pumps and tests the
// stop flag at least once an iteration; a stop returns with Dst as far as it
// got. 800 trial shapes rejected in a row end the run there too, reported
// as converged. Outside preview and retouch modes the result pane is
// refreshed every 250 iterations, Dst being the result picture; in preview
// mode Dst and the progress line are shown every 1000 iterations.
ShapeEngineReport PaintRandomPolygons(Bitmap& src, Bitmap& dst, const EffectParameters& params, bool maxMode,
                                      const MeanColour& mean, const RunContext& run);
ShapeEngineReport PaintShadedTriangles(Bitmap& src, Bitmap& dst, const EffectParameters& params, bool maxMode,
                                       const MeanColour& mean, const RunContext& run);

// Both with the trials measured ahead by `helpers` threads (at most 4,
// emergence_ahead.h); the polygons above take one for each idle core they
// may run on outside the preview (none when that is one), the triangles
// none (measured no faster with them). The pictures, the generator and the calls to the host
// are the same whatever the number.
ShapeEngineReport PaintRandomPolygonsWith(std::size_t helpers, Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                          bool maxMode, const MeanColour& mean, const RunContext& run);
ShapeEngineReport PaintShadedTrianglesWith(std::size_t helpers, Bitmap& src, Bitmap& dst,
                                           const EffectParameters& params, bool maxMode, const MeanColour& mean,
                                           const RunContext& run);

}  // namespace mq
