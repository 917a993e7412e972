// The two passes of the matched brush-stroke engine and what they share.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/match_kernel.h"
#include "imaging/brush/matched_strokes.h"

namespace mq {

// A pixel the stamping pass tried, with its best orientation.
struct TriedPixel {
    int x, y;
    MatchEntry match;
};

// Everything one call of the engine works with.
struct MatchedRun {
    const Bitmap& src;
    Bitmap& dst;
    int strokesPerCell, chanceRange, pass;
    const MatchedStrokeSettings& settings;
    RandomGenerator& random;
    RenderHost& host;
    const SourcePlanes& planes;
    const std::vector<std::uint8_t>& edges;  // edge strength per pixel, 0 on the outer ring
    OrientedTips tips;
    // The tried pixels of each grid cell, in the order tried; cell (gx, gy)
    // of gx = 1 .. width div size - 1 and gy likewise holds the pixels of
    // its window, the size square centred on its corner (gx, gy) x size.
    std::vector<std::vector<TriedPixel>> cells;
    int cellColumns = 0, cellRows = 0;
    std::int64_t stampThreshold = 0;

    void makeCells();
    // Keeps a tried pixel that found a match for the grid pass of its cell.
    void remember(int x, int y, const MatchEntry& match);
    std::vector<TriedPixel>& cell(int gx, int gy) {
        return cells[static_cast<std::size_t>(gy - 1) * cellColumns + (gx - 1)];
    }
    int edge(int x, int y) const { return edges[static_cast<std::size_t>(y) * dst.width() + x]; }
};

// Per channel: |c - mean of the 8 neighbours|, the three averaged.
std::vector<std::uint8_t> MakeEdgeMap(const Bitmap& src, TileTeam& team);

// Stamps tip `orientation` at (x, y) moved by (dx, dy) and trimmed by
// |dx|, |dy| on every side, in the entry's colour.
void StampJittered(MatchedRun& run, int x, int y, int dx, int dy, const MatchEntry& match);

// Each returns false when it stopped on a stop request.
bool RunStampingPass(MatchedRun& run);
bool RunGridPass(MatchedRun& run);

}  // namespace mq
