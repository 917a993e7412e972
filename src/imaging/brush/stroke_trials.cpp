#include "imaging/brush/stroke_trials.h"

#include <algorithm>

namespace mq {

namespace {

// A plan holds at most this many attempts, and none when fewer would do:
// a round of the team is then over before its threads wake.
constexpr int kMostPlanned = 512;
constexpr int kFewestPlanned = 4;
// Pairs whose point bits a plan fetches ahead of its searches outside the
// first phase, where every draw is a pair.
constexpr std::size_t kPairsAhead = 32;
// The planes and point bits of a picture this large no longer stay in the
// processor's cache: a plan then fetches its searches' bits ahead, and a
// thread its next attempt's first rows while it judges one.
constexpr long long kCachedPixels = 1 << 20;

}  // namespace

StrokeTrials::StrokeTrials(const StrokeDraws& draws, const ColourPlanes& src, ColourPlanes& dst, TileTeam& team)
    : draws_(draws),
      src_(src),
      dst_(dst),
      team_(team),
      uncached_(static_cast<long long>(src.width()) * src.height() > kCachedPixels) {}

void StrokeTrials::countFrom(int side) {
    if (side == side_) return;
    side_ = side;
    judged_ = kept_ = 0;
}

// A trial is judged again when one of the strokes kept before it in its
// plan overlaps its square; with n attempts kept at the rate p, each a
// square of side s, on a picture of area A, about p n^2 2 s^2 / A of them
// are. A plan of n = A / (16 p s^2) attempts judges about one in eight again.
int StrokeTrials::planLength(int side) const {
    const double area = static_cast<double>(src_.width()) * src_.height();
    const double rate = static_cast<double>(kept_ + 1) / static_cast<double>(judged_ + 1);
    const double n = area / (16.0 * rate * side * side);
    if (n < kFewestPlanned) return 0;
    return static_cast<int>(std::min<double>(n, kMostPlanned));
}

void StrokeTrials::prepare(const RandomGenerator& random, const Loop& loop) {
    if (team_.helpers() == 0 || next_ < planned_.size()) return;
    planned_.clear();
    next_ = 0;
    countFrom(loop.tip.side);
    const int length = planLength(loop.tip.side);
    if (length > 0) plan(random, loop, length);
}

void StrokeTrials::plan(const RandomGenerator& random, const Loop& loop, int length) {
    tip_ = &loop.tip;
    trial_ = loop.trial;
    drawn_.clear();
    laid_.clear();
    RandomGenerator ahead = random, peek = random;
    std::size_t fetched = 0;
    const auto fetchUpTo = [&](std::size_t pairs) {
        for (; fetched < pairs; ++fetched) {
            const int x = peek.next(src_.width());
            draws_.fetch(x, peek.next(src_.height()));
        }
    };
    const bool fetchBits = uncached_ && !loop.firstPhase;
    if (fetchBits) fetchUpTo(kPairsAhead);
    std::int64_t counter = loop.counter;
    // The counter's place between two tip changes, kept as it grows.
    std::int64_t sinceChange = counter % loop.tipChangeEvery;
    while (static_cast<int>(planned_.size()) < length) {
        Planned p{};
        const bool counted = StrokeDraws::counts(ahead, loop.firstPhase);
        p.counter = counter + (counted ? 1 : 0);
        if (counted && ++sinceChange == loop.tipChangeEvery) sinceChange = 0;
        if (p.counter >= loop.perSize || sinceChange == 0) break;
        p.afterCount = ahead.seed();
        if (!draws_.findPoint(ahead, p.x, p.y, &drawn_)) break;
        p.afterPoint = ahead.seed();
        p.drawsEnd = drawn_.size();
        planned_.push_back(p);
        if (fetchBits) fetchUpTo(drawn_.size() + kPairsAhead);
        counter = p.counter;
    }
    if (planned_.empty()) return;
    verdicts_.resize(planned_.size());
    // Eight tiles a thread: trials that end early leave the round's end
    // to the others' last tiles.
    const std::size_t tiles = std::min(planned_.size(), 8 * (team_.helpers() + 1));
    auto judge = [&](std::size_t tile) {
        const std::size_t begin = planned_.size() * tile / tiles, end = planned_.size() * (tile + 1) / tiles;
        for (std::size_t i = begin; i < end; ++i) {
            if (uncached_ && i + 1 < end) FetchStroke(src_, dst_, *tip_, planned_[i + 1].x, planned_[i + 1].y);
            verdicts_[i] = JudgeStroke(src_, dst_, *tip_, trial_, planned_[i].x, planned_[i].y);
        }
    };
    team_.run(tiles, judge);
}

bool StrokeTrials::takePoint(RandomGenerator& random, std::int64_t counter, int& x, int& y) {
    if (next_ >= planned_.size()) return false;
    const Planned& p = planned_[next_];
    const std::size_t drawsBegin = next_ == 0 ? 0 : planned_[next_ - 1].drawsEnd;
    if (random.seed() != p.afterCount || counter != p.counter || !drawsStand(drawsBegin, p.drawsEnd)) {
        next_ = planned_.size();
        return false;
    }
    random.setSeed(p.afterPoint);
    x = p.x;
    y = p.y;
    ++next_;
    return true;
}

// The attempt's pairs all failed but the last, which qualified; a stroke
// laid since the plan may have turned those under it, as the point bits
// now say.
bool StrokeTrials::drawsStand(std::size_t begin, std::size_t end) const {
    if (laid_.empty()) return true;
    for (std::size_t i = begin; i < end; ++i) {
        const StrokePoint p = drawn_[i];
        if (std::none_of(laid_.begin(), laid_.end(), [&](const Square& s) { return s.holds(p); })) continue;
        if (draws_.qualifies(p.x, p.y) != (i + 1 == end)) return false;
    }
    return true;
}

bool StrokeTrials::attempt(const StrokeTipRows& tip, const StrokeTrial& trial, int x, int y, bool planned) {
    countFrom(tip.side);
    const Square square = SquareOf(x, y, tip.side);
    bool kept = false;
    if (planned && std::none_of(laid_.begin(), laid_.end(), [&](const Square& s) { return s.overlaps(square); })) {
        const StrokeVerdict& v = verdicts_[next_ - 1];
        if (v.keep) LayStroke(dst_, tip, v.colour, x, y, team_);
        kept = v.keep;
    } else {
        kept = JudgeAndLayStroke(src_, dst_, tip, trial, x, y, scratch_, team_).keep;
    }
    ++judged_;
    kept_ += kept;
    if (kept && next_ < planned_.size()) laid_.push_back(square);
    return kept;
}

}  // namespace mq
