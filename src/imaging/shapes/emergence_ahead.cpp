#include "imaging/shapes/emergence_ahead.h"

#include <algorithm>

namespace mq {

TrialsAhead::TrialsAhead(const EmergenceShapes& shapes, const Bitmap& src, const Bitmap& dst, TileTeam& team)
    : shapes_(shapes),
      src_(src),
      dst_(dst),
      team_(team),
      scratch_(4 * (team.helpers() + 1)),
      changed_(static_cast<std::size_t>(dst.height()), {0, 0}) {}

void TrialsAhead::begin() {
    count_ = next_ = 0;
    for (const int y : changedRows_) changed_[y] = {0, 0};
    changedRows_.clear();
}

PlannedAttempt& TrialsAhead::add() {
    if (count_ == attempts_.size()) attempts_.emplace_back();
    return attempts_[count_++];
}

void TrialsAhead::measure() {
    const std::size_t tiles = std::min(count_, scratch_.size());
    auto work = [&](std::size_t tile) {
        for (std::size_t i = count_ * tile / tiles, end = count_ * (tile + 1) / tiles; i < end; ++i)
            if (attempts_[i].found) shapes_.measure(attempts_[i].plan, scratch_[tile]);
    };
    if (tiles > 0) team_.run(tiles, work);
}

PlannedAttempt* TrialsAhead::next(std::uint32_t before, std::uint32_t after) {
    if (next_ >= count_) return nullptr;
    PlannedAttempt& a = attempts_[next_++];
    if (a.seedBefore == before && a.seedAfter == after) return &a;
    next_ = count_;  // the attempts from here draw otherwise than planned
    return nullptr;
}

const ShapePlan* TrialsAhead::take(std::uint32_t before, std::uint32_t after, const ShapePlan& drawn) {
    PlannedAttempt* a = next(before, after);
    // The same draws from the same seed give the same spot and shape.
    if (!a || !a->found || a->plan.x != drawn.x || a->plan.y != drawn.y || a->plan.d != drawn.d) {
        next_ = count_;
        return nullptr;
    }
    if (changedUnder(a->plan)) a->plan.errors.before = ErrorBefore(a->plan, src_, dst_, scratch_[0].errors);
    return &a->plan;
}

void TrialsAhead::skip(std::uint32_t before, std::uint32_t after) {
    const PlannedAttempt* a = next(before, after);
    if (a && a->found) next_ = count_;
}

void TrialsAhead::laid(const ShapePlan& plan) {
    if (next_ >= count_) return;
    for (const RowSpan& run : plan.runs) {
        std::pair<int, int>& c = changed_[run.y];
        if (c.first >= c.second) {
            c = {run.x0, run.x1};
            changedRows_.push_back(run.y);
        } else {
            c = {std::min(c.first, run.x0), std::max(c.second, run.x1)};
        }
    }
}

bool TrialsAhead::changedUnder(const ShapePlan& plan) const {
    const Rect& w = plan.window;
    return std::any_of(plan.runs.begin(), plan.runs.end(), [&](const RowSpan& run) {
        if (run.y < w.top || run.y >= w.bottom) return false;
        const std::pair<int, int>& c = changed_[run.y];
        return std::max({run.x0, w.left, c.first}) < std::min({run.x1, w.right, c.second});
    });
}

}  // namespace mq
