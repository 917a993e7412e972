// The draws of the 3-D brush strokes' attempts: the centre and its
// threshold, and for an attempt that paints its stroke's size, direction,
// stamps and paint. They read the generator, the source and, through the
// centres from level 1500 on, the painting; nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/brush3d_centres.h"
#include "imaging/brush/brush3d_stroke.h"
#include "imaging/brush/brush3d_strokes.h"
#include "imaging/random.h"

namespace mq {

// The brush copy: alpha scaled by K / 255 (never above 255) and the shade
// 255 - red, a byte each, row by row, and each row's span of alpha 15 on.
struct BrushCopy {
    int width = 0, height = 0, halfW = 0, halfH = 0;
    std::vector<std::uint8_t> alpha, shade;
    std::vector<BrushSpan> spans;
    BrushCopy(const BrushBitmap& brush, int k);
};

// What an attempt drew: whether it paints, and the stroke it paints.
struct StrokeDraw {
    bool painted = false;
    std::int64_t steps = 0;
    int rx = 0, ry = 0;
    std::vector<StampCentre> centres;
    const int* discHalf = nullptr;  // per stamp row offset oy + ry: the half-width of the disc
    StampPaint paint;
    StrokeStamps stamps() const { return {steps, rx, ry, discHalf, centres.data()}; }
};

// The last painted stroke's final length and width, which the next one's
// alpha divisor draws from (both 0 before the first).
struct LastStroke {
    int length = 0, width = 0;
    bool operator==(const LastStroke&) const = default;
};

class AttemptDraws {
public:
    // Src's pixels and gradients and Dst's unpainted pixels as they stand
    // when an attempt is drawn; the preview variant's strokes are twice, a
    // full run's three times their size with "X 2", and start unclamped.
    AttemptDraws(const Bitmap& src, const Bitmap& dst, const Brush3DSettings& s, bool preview, const BrushCopy& brush,
                 TileTeam& team);

    // One attempt at `level`: its draws from `random`; a stroke that paints
    // replaces `last` with its own length and width.
    void draw(int level, RandomGenerator& random, LastStroke& last, StrokeDraw& out);

private:
    struct Shape {
        int m, dv, length, width;
    };
    StampPaint paintOf(int level, const Shape& shape, const std::uint8_t* colour) const;
    // The disc of radius `width` cut to the stamp's ry rows either side:
    // the columns each row keeps, worked out once for each width.
    const int* discOf(int width, int ry);

    const Bitmap& src_;
    const Bitmap& dst_;
    const EffectParameters p_;
    const int k_;
    const BrushCopy& brush_;
    const bool preview_, doubleSize_;
    StrokeCentres centres_;
    std::vector<std::vector<int>> discs_;  // by width, below the brush's height
};

}  // namespace mq
