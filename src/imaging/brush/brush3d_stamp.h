// The pixels of one row of a 3-D brush stamp: each pixel under enough brush
// alpha gets the stroke's paint, lighter where the brush is thin, at an
// opacity lowered by how far the source there differs from the paint; a
// source differing by 500 or more counts as a mismatch, and below level 1700
// the mismatch that passes the stroke's limit ends the stroke at that pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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
    const std::int32_t* baseOpacity = nullptr;  // the base opacity by A (as share or A x 10 div 15)
    const std::int32_t* penalties = nullptr;    // close then penalty, 768 each, by D (+768 from closeBelow)
    std::int64_t limit = 0;
};

// One row of the stamp: the brush's alpha and shade (255 - red) at index
// brushRow + x for column x, and the source and result rows.
struct StampRow {
    const std::uint8_t* alpha;
    const std::uint8_t* shade;
    std::size_t brushRow;
    const std::uint8_t* src;
    std::uint8_t* dst;
};

// The opacity tables of the stamps: D x 10 div 22, 18 and 12 for D = 0 ..
// 767, A div Dv for Dv = 1 .. 5, and their 32-bit forms for StampPaint.
struct StampTables {
    std::array<std::array<std::uint16_t, 768>, 3> penalty{};  // div 22, 18, 12
    std::array<std::array<std::uint8_t, 256>, 6> share{};     // by Dv
    std::array<std::array<std::int32_t, 256>, 7> baseOpacity{};  // 0..5 as share, 6: A x 10 div 15
    std::array<std::array<std::int32_t, 1536>, 3> penalties{};   // (22, 22), (18, 18), (18, 12)
    StampTables();
};
const StampTables& Stamps();

// Stamps columns from .. to of the row, one pixel at a time; false when the
// stroke hit its mismatch limit (that pixel stays unpainted).
bool StampPixels(const StampRow& row, const StampPaint& paint, int from, int to, std::int64_t& mismatches);

// The same pixels, eight at a time where the processor has AVX2, for the
// columns up to wideTo: each of them may be read one byte past its last
// colour byte in the source and the result rows.
bool StampPixelsFast(const StampRow& row, const StampPaint& paint, int from, int to, int wideTo,
                     std::int64_t& mismatches);

// Whether StampPixelsFast works eight pixels at a time here.
bool WideStamps();

}  // namespace mq
