// Rows of a picture operation shared by a team of threads in bands: four
// bands for each thread, so that one held up is made up for by the others,
// or a single band when the team has no helpers.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/ops/tile_team.h"

namespace mq {

// Calls band(y0, y1) for bands of rows covering first .. last - 1, each once,
// spread over the team; returns when all have returned. `band` must not
// throw and writes only rows of its own band.
template <class Band>
void RunRowBands(TileTeam& team, int first, int last, Band&& band) {
    const int rows = last - first;
    if (rows <= 0) return;
    const int bands = team.helpers() == 0 ? 1 : std::min(rows, static_cast<int>(4 * (team.helpers() + 1)));
    auto tile = [&](std::size_t b) {
        const auto at = [&](std::size_t k) {
            return first + static_cast<int>(static_cast<std::int64_t>(rows) * static_cast<std::int64_t>(k) / bands);
        };
        band(at(b), at(b + 1));
    };
    team.run(static_cast<std::size_t>(bands), tile);
}

}  // namespace mq
