// The pixels of one row of a 3-D brush stamp: each pixel under enough brush
// alpha gets the stroke's paint, lighter where the brush is thin, at an
// opacity lowered by how far the source there differs from the paint; a
// source differing by 500 or more counts as a mismatch, and below level 1700
// the mismatch that passes the stroke's limit ends the stroke at that pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "imaging/ops/vector_width.h"

namespace mq {

// What every pixel of a stamp shares: the stroke's colour and its lightened
// copy, the opacity rules of its level and size, and its mismatch limit.
struct StampPaint {
    int r = 0, g = 0, b = 0, r2 = 0, g2 = 0, b2 = 0;
    bool above1700 = false, below1700 = false;
    int closeBelow = 1;               // D below it takes the close penalty
    const std::uint8_t* share = nullptr;       // A div Dv, by A
    const std::uint16_t* close = nullptr;      // D x 10 div 22 or 18, by D
    const std::uint16_t* penalty = nullptr;    // D x 10 div 22, 18 or 12, by D
    // The same divisions as multiplications, value x m shr 16 (exact over
    // the values they meet): the base opacity of A, the close and the usual
    // penalty of D x 10.
    int opacityTimes = 0, closeTimes = 0, penaltyTimes = 0;
    std::int64_t limit = 0;
};

// One row of the stamp: the brush's alpha and shade (255 - red) at index
// brushRow + x for column x, the source row's blue, green and red planes
// (SourcePlanes) at index x, and the result row.
struct StampRow {
    const std::uint8_t* alpha;
    const std::uint8_t* shade;
    std::size_t brushRow;
    const std::uint8_t* blue;
    const std::uint8_t* green;
    const std::uint8_t* red;
    std::uint8_t* dst;
};

// The opacity tables of the stamps: D x 10 div 22, 18 and 12 for D = 0 ..
// 767 and A div Dv for Dv = 1 .. 5.
struct StampTables {
    std::array<std::array<std::uint16_t, 768>, 3> penalty{};  // div 22, 18, 12
    std::array<std::array<std::uint8_t, 256>, 6> share{};     // by Dv
    StampTables();
};
const StampTables& Stamps();

// The multipliers of StampPaint: D x 10 div 22, 18, 12; A div Dv by Dv; and
// A x 10 div 15.
inline constexpr int kPenaltyTimes[3] = {2979, 3641, 5462};
inline constexpr int kShareTimes[6] = {0, 65536, 32768, 21846, 16384, 13108};
inline constexpr int kLargeOpacityTimes = 43692;

// Stamps columns from .. to of the row, one pixel at a time; false when the
// stroke hit its mismatch limit (that pixel stays unpainted).
bool StampPixels(const StampRow& row, const StampPaint& paint, int from, int to, std::int64_t& mismatches);

// The mismatches of columns from .. to of the row: its pixels under enough
// alpha whose source is 500 or more from the paint. Nothing is painted.
int CountMismatches(const StampRow& row, const StampPaint& paint, int from, int to);

// The same pixels in vectors of the given width (Bytes16 is the form
// above): 32 bytes, eight pixels at a time up to column wideTo, past which
// the result row may not be read four bytes beyond a pixel's colour, and one
// at a time from there; 64 bytes, thirty-two pixels at a time through the
// whole row. The source planes may be read up to SourcePlanes::kSlack bytes
// past the row.
bool StampPixelsWith(VectorWidth vectors, const StampRow& row, const StampPaint& paint, int from, int to, int wideTo,
                     std::int64_t& mismatches);

}  // namespace mq
