// The shapes of the emergence scheme: what each draws from the generator
// around a spot, how it paints straight into the picture, and what a trial
// of it in a window measures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/random.h"
#include "imaging/shape_spans.h"
#include "imaging/shapes/emergence.h"
#include "imaging/shapes/run_errors.h"
#include "imaging/shapes/shaded_triangle.h"

namespace mq {

// The summed channel distances to the source over the trial window, before
// and after the shape: only the pixels the shape paints count, since every
// other pixel adds the same to both.
struct TrialErrors {
    long long before = 0, after = 0;
};

// One attempt: its spot and span, the shape drawn there, and, once
// measured, its trial.
struct ShapePlan {
    int x = 0, y = 0, d = 0;
    // The window the trial measures and the d x d tile its top-left corner
    // starts (the tile's parts outside the picture are never read back).
    Rect window, tile;
    // The shape: four points and their colour, or a shaded triangle.
    std::array<Point, 4> polygon{};
    Rgb colour;
    TShadedTriangle triangle;

    // The trial, as measure() leaves it: the errors, and the runs of the
    // tile the shape covers inside the picture, by rows; for a triangle
    // also its shading there, the runs' bytes one after another.
    TrialErrors errors;
    std::vector<RowSpan> runs;
    std::vector<std::uint8_t> shaded;
};

// What measuring a trial works in besides its plan: one for each thread
// that measures.
struct TrialScratch {
    ShapeSpans spans;
    std::vector<std::uint8_t> colourRow;
    std::vector<ShadedSpan> shading;  // a triangle's runs' shading, run by run
    RunErrorsKernel errors;
};

class EmergenceShapes {
public:
    virtual ~EmergenceShapes() = default;
    // Draws the shape of span d (half = d shr 1) around the plan's spot from
    // `random`, taking its colours from the source.
    virtual void draw(RandomGenerator& random, ShapePlan& plan) const = 0;
    // Paints it into the picture, or keeps it to be painted by settle().
    virtual void paint(const ShapePlan& plan) = 0;
    // The painting's pixel (bytes B G R) as every shape painted so far
    // leaves it.
    virtual const std::uint8_t* pixel(int x, int y) const = 0;
    // Brings the shapes kept by paint() into the picture.
    virtual void settle() {}
    // The plan's trial against the picture as it stands. A shape may stop
    // summing the after sum once it reaches the before sum less `gain`,
    // where the trial can no longer be kept: the sum then left is that far
    // at least, and the shape's runs outside the picture's part it reached
    // are not worked out for a commit.
    virtual void measure(ShapePlan& plan, TrialScratch& scratch, long long gain) const = 0;
    // Its runs and after sum only, from the source alone (the before sum is
    // left 0): several threads may measure plans of their own at once while
    // the engine paints.
    virtual void measureShape(ShapePlan& plan, TrialScratch& scratch) const = 0;
    // Draws the measured shape into the picture as far as the tile reaches.
    virtual void commit(const ShapePlan& plan) = 0;
};

// Sets the plan's trial window (its span d centred on (x, y), clipped to a
// picture of width x height) and the d x d tile the window's corner starts.
void PlaceShape(ShapePlan& plan, int width, int height);

// The shapes over Src (as the scheme has changed it) and Dst. With
// `keepPainted`, shapes painted untried are kept and laid at settle(), the
// last first onto what no later one covers, so a small picture that large
// shapes cover many times over is painted about once.
std::unique_ptr<EmergenceShapes> MakeEmergenceShapes(EmergenceShape kind, const Bitmap& src, Bitmap& dst,
                                                     bool keepPainted = false);

// The before sum of a measured plan again, against the picture as it
// stands now.
long long ErrorBefore(const ShapePlan& plan, const Bitmap& src, const Bitmap& dst, const RunErrorsKernel& errors);

}  // namespace mq
