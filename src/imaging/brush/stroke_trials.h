// The stroke scheme's attempts planned and judged ahead by a team of
// threads. A plan draws the next attempts from a copy of the generator, as
// the loop will draw them against the painting as it stands, up to the
// next tip or size change; the team judges their trials meanwhile. The
// loop then takes them in their order: an attempt one of whose drawn
// points a stroke laid since has turned (one qualifies now that did not,
// or the other way) ends the plan, and the loop draws that attempt itself; a
// trial whose square a stroke laid since overlaps is judged again. Each
// attempt so draws and decides what the loop alone would, whatever the
// team's size; without helpers nothing is planned.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/stroke_draws.h"
#include "imaging/brush/stroke_trial.h"
#include "imaging/ops/tile_team.h"

namespace mq {

class StrokeTrials {
public:
    StrokeTrials(const StrokeDraws& draws, const ColourPlanes& src, ColourPlanes& dst, TileTeam& team);

    // The loop before an attempt: its counter and the size's attempt limit
    // (an attempt that reaches it, or a multiple of the tip changes, is the
    // loop's own), the phase, the tip and the trial's values.
    struct Loop {
        std::int64_t counter, perSize;
        int tipChangeEvery;
        bool firstPhase;
        const StrokeTipRows& tip;
        StrokeTrial trial;
    };

    // Before an attempt's draws: plans the next attempts when none is left.
    void prepare(const RandomGenerator& random, const Loop& loop);

    // After the attempt's counting draw, with `random` and the counter as
    // the loop has them: the planned point, the generator moved past the
    // attempt's draws; false when the attempt was not planned or its draws
    // no longer stand (the plan ends there).
    bool takePoint(RandomGenerator& random, std::int64_t counter, int& x, int& y);

    // The attempt at (x, y) with the tip and the trial's values as they are
    // now: its verdict planned when takePoint gave the point, judged now
    // otherwise, and its stroke laid into Dst when kept; true then.
    bool attempt(const StrokeTipRows& tip, const StrokeTrial& trial, int x, int y, bool planned);

private:
    struct Square {
        int left, top, side;
        bool overlaps(const Square& other) const {
            return left < other.left + other.side && other.left < left + side && top < other.top + other.side &&
                   other.top < top + side;
        }
        bool holds(StrokePoint p) const { return p.x >= left && p.x < left + side && p.y >= top && p.y < top + side; }
    };
    struct Planned {
        std::uint32_t afterCount, afterPoint;  // the generator's seed after each draw
        std::int64_t counter;
        int x, y;
        std::size_t drawsEnd;  // the attempt's pairs end here in drawn_
    };
    static Square SquareOf(int x, int y, int side) { return {x - (side >> 1), y - (side >> 1), side}; }

    void countFrom(int side);
    int planLength(int side) const;
    void plan(const RandomGenerator& random, const Loop& loop, int length);
    bool drawsStand(std::size_t begin, std::size_t end) const;

    const StrokeDraws& draws_;
    const ColourPlanes& src_;
    ColourPlanes& dst_;
    TileTeam& team_;
    const bool uncached_;  // the planes and bits do not stay in the processor's cache
    std::vector<std::uint8_t> scratch_;  // the bytes a trial that lays as it sums may put back
    const StrokeTipRows* tip_ = nullptr;
    StrokeTrial trial_{};
    std::vector<Planned> planned_;
    std::vector<StrokeVerdict> verdicts_;  // the team's, one for each planned attempt
    std::vector<StrokePoint> drawn_;  // every pair the plan drew, attempt after attempt
    std::size_t next_ = 0;
    std::vector<Square> laid_;  // the strokes laid since the plan was drawn
    // The strokes kept among the trials judged at the current side (counted
    // anew from the first at another): how many a plan may hold without its
    // trials meeting many of them.
    int side_ = 0;
    std::int64_t judged_ = 0, kept_ = 0;
};

}  // namespace mq
