// Linear halftoning: the picture drawn as rows of short vertical strokes on
// white, one stroke per pixel column, whose thickness follows the darkness of
// the cell they stand in and whose colour mixes the cell's colour with a grey
// of its brightness. The strokes come out at an angle because the caller
// turns the picture before and the drawing back after.
#pragma once

#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The thickness of the strokes along one strip of cells. It starts at 0,
// jumps to 1.1, then moves toward the cell's target by a step that grows by
// 0.07 a column (at most 2.5) while the two differ by more than the step,
// and falls back to 0.2 once they are close. For cells larger than 15 pixels
// it never exceeds the cell size less 1.5.
class HalftoneThickness {
public:
    explicit HalftoneThickness(int cellSize) : cellSize_(cellSize) {}

    double thickness() const { return t_; }
    // After a column has been drawn: one step toward `target`.
    void step(int target);
    // Every strip starts thin again.
    void restart() {
        t_ = 0.0;
        u_ = 0.2;
    }

private:
    int cellSize_;
    double t_ = 0.0;
    double u_ = 0.2;
};

// Draws on dst, which has src's size and is white already; it never clears
// it. P1 gives the cell size C = P1 div 2 + 4; P3 (0..100) is the share of
// the picture's own colour in the stroke colour. Cells are visited strip by
// strip from the top; a cell's darkness and colour come from the C x C
// window half a cell to its right and below, its strokes stand in its own
// columns centred one and a half cells below its top. Only cells whose
// window fits the picture are drawn. Outside preview mode it reports
// progress as pass 2 of 3 after the cells of strips whose top is a multiple
// of 50, and pumps after the cells of strips whose top is a multiple of 100;
// it never ends the progress display. Outside preview mode it also lets the
// events in after each strip and ends there when a stop was asked, the strips
// below left as they were.
// Throws PictureLimitError beyond the working-picture limits and
// std::invalid_argument when the pictures differ in size.
void PaintHalfToneLines(const Bitmap& src, Bitmap& dst, const EffectParameters& params, const RunContext& run);

}  // namespace mq
