// The emergences' trials measured ahead by a team of threads: the engine
// plans a batch of the attempts to come from a copy of the generator, their
// spots searched and shapes drawn against the painting as it stands, and
// the team measures their trials at once. The engine then makes its
// attempts in turn as ever; an attempt that searched and drew exactly as
// its plan did (the generator's seed the same before and after) takes the
// plan's trial, its before sum measured again where a shape laid since the
// batch changed the pixels it counts. The first attempt that differs from
// its plan drops the rest of the batch. Each trial so gives what measuring
// it in its turn gives, whatever the team's size.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "imaging/ops/tile_team.h"
#include "imaging/shapes/emergence_shapes.h"

namespace mq {

// One attempt planned ahead: the generator's seed before its spot search
// and after its draws, whether a spot was found, and the shape there.
struct PlannedAttempt {
    std::uint32_t seedBefore = 0, seedAfter = 0;
    bool found = false;
    ShapePlan plan;
};

class TrialsAhead {
public:
    TrialsAhead(const EmergenceShapes& shapes, const Bitmap& src, const Bitmap& dst, TileTeam& team);

    // Whether the team has threads to measure with: without, nothing is
    // planned and every trial is measured in its turn.
    bool helps() const { return team_.helpers() > 0; }
    // Whether the next attempt has no plan left.
    bool used() const { return next_ >= count_; }

    // A new batch: begin(), then add() for each attempt planned, in order,
    // then measure().
    void begin();
    PlannedAttempt& add();
    std::size_t planned() const { return count_; }
    void measure();

    // The measured plan of the attempt in turn, which searched and drew
    // with the generator from seed `before` to `after` (its spot and shape
    // in `drawn`); null when its plan differs, which drops the batch.
    const ShapePlan* take(std::uint32_t before, std::uint32_t after, const ShapePlan& drawn);
    // The attempt in turn found no spot, from seed `before` to `after`.
    void skip(std::uint32_t before, std::uint32_t after);
    // The engine laid a measured shape: the plans after it count its pixels
    // as changed.
    void laid(const ShapePlan& plan);

private:
    PlannedAttempt* next(std::uint32_t before, std::uint32_t after);
    bool changedUnder(const ShapePlan& plan) const;

    const EmergenceShapes& shapes_;
    const Bitmap& src_;
    const Bitmap& dst_;
    TileTeam& team_;
    std::vector<PlannedAttempt> attempts_;  // kept from one batch to the next, with their buffers
    std::size_t count_ = 0, next_ = 0;
    std::vector<TrialScratch> scratch_;  // one for each of the team's tiles
    // Columns x0 .. x1 - 1 of each row that a shape laid since the batch may
    // have changed (x0 >= x1: none), and the rows so marked.
    std::vector<std::pair<int, int>> changed_;
    std::vector<int> changedRows_;
};

}  // namespace mq
