// An in-place filter run in bands of rows over a team: every output row is
// computed from the rows up to `halo` above and below it as they were, so a
// band puts the rows its neighbours read, its first and last `halo`, into
// copies of its own and writes them in once every band is done.
//
// Given a host, the calling thread lets the program's events in every
// kRowsBetweenEvents rows of the bands it takes, so that the window answers
// during a long filter; the helpers never meet the host.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"

namespace mq {

// Where a band writes its rows: in place, or a copy of the row as it was
// for the rows the bands beside it still read.
class BandRows {
public:
    BandRows(Bitmap& bmp, int y0, int y1, int halo)
        : bmp_(bmp), y0_(y0), y1_(y1), halo_(std::min(halo, (y1 - y0 + 1) / 2)),
          bytes_(3 * static_cast<std::size_t>(bmp.width())), kept_(2 * static_cast<std::size_t>(halo_) * bytes_) {}

    static constexpr int kRowsBetweenEvents = 16;

    // Row y of the band, y0 <= y < y1, asked for once before it is written.
    std::uint8_t* out(int y) {
        if (events_) events_->at(y - y0_);
        if (y >= y0_ + halo_ && y < y1_ - halo_) return bmp_.row(y);
        std::uint8_t* copy = kept(y);
        std::memcpy(copy, bmp_.row(y), bytes_);
        return copy;
    }

    // The band lets events in through `events` as it asks for its rows.
    void admitEventsThrough(LoopEvents* events) { events_ = events; }

    // Writes the kept rows in.
    void finish() {
        for (int y = y0_; y < y1_; ++y)
            if (y < y0_ + halo_ || y >= y1_ - halo_) std::memcpy(bmp_.row(y), kept(y), bytes_);
    }

private:
    std::uint8_t* kept(int y) {
        const int slot = y < y0_ + halo_ ? y - y0_ : halo_ + (y - (y1_ - halo_));
        return kept_.data() + static_cast<std::size_t>(slot) * bytes_;
    }

    Bitmap& bmp_;
    int y0_, y1_, halo_;
    std::size_t bytes_;
    std::vector<std::uint8_t> kept_;  // the first halo rows, then the last
    LoopEvents* events_ = nullptr;
};

// Calls band(y0, y1, rows) for bands covering the picture's rows, spread over
// the team, each band at least `minRows` high (the whole picture when it is
// lower); `band` filters its rows in order, writing row y into rows.out(y),
// and reads only rows within `halo` of its own. Returns when every row is
// in place. `band` must not throw. With `host`, the bands the calling thread
// takes let its events in outside the preview.
template <class Band>
void FilterInBands(TileTeam& team, Bitmap& bmp, int halo, int minRows, Band&& band, RenderHost* host = nullptr) {
    const int h = bmp.height();
    if (h <= 0) return;
    const int most = std::max(1, h / std::max(minRows, 2 * halo + 1));
    const int bands = team.helpers() == 0 ? 1 : std::min(most, static_cast<int>(4 * (team.helpers() + 1)));
    std::vector<BandRows> rows;
    rows.reserve(static_cast<std::size_t>(bands));
    const auto at = [&](int b) { return static_cast<int>(static_cast<std::int64_t>(h) * b / bands); };
    for (int b = 0; b < bands; ++b) rows.emplace_back(bmp, at(b), at(b + 1), bands == 1 ? 0 : halo);
    const std::thread::id caller = std::this_thread::get_id();
    LoopEvents events(host, BandRows::kRowsBetweenEvents);
    auto tile = [&](std::size_t b) {
        if (host && std::this_thread::get_id() == caller) rows[b].admitEventsThrough(&events);
        band(at(static_cast<int>(b)), at(static_cast<int>(b) + 1), rows[b]);
    };
    team.run(static_cast<std::size_t>(bands), tile);
    for (BandRows& r : rows) r.finish();
}

}  // namespace mq
