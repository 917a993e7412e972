// The region pass of the region painters: the picture becomes a patchwork of
// regions of one colour each, grown from random seeds.
//
// A region starts at a random seed pixel that is still unpainted, grows in
// square rings while the source stays close to the seed colour, and when it
// passed three rings it is painted with the mean source colour of its
// pixels (flat mode) or with that mean shifted by a random draw and pressed
// into a paper texture (textured mode). What the regions leave unpainted is
// painted from the source at the end. Exact white marks an unpainted pixel of
// the destination, so no painted channel ever exceeds 254.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ops/paper_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The paper of textured mode: the table's cells x 0..1022, y 0..766 as the
// pass reads them, and the strength S. A channel c painted at texture
// position (u, v) becomes c + ((M - T[u, v]) * S) div 255 clamped to 0..254,
// M being the table's mean.
class RegionPaper {
public:
    static constexpr int kColumns = PaperTable::kPaperWidth - 1;  // 1023
    static constexpr int kRows = PaperTable::kPaperHeight - 1;    // 767

    // A private copy of `table`'s cells, pressed with strength `strength`.
    RegionPaper(const PaperTable& table, int strength);
    // The same paper as from PaperTableOf(paper), read from the paper
    // picture's red bytes, which must then outlive it (a picture of at
    // least 1023 x 767 is read where it is, a smaller one copied); the same
    // PictureLimitError for a larger picture.
    RegionPaper(const Bitmap& paper, int strength);
    RegionPaper(const RegionPaper&) = delete;
    RegionPaper& operator=(const RegionPaper&) = delete;

    // The texture's shift of a channel at (u, v), u < 1023 and v < 767.
    int shift(int u, int v) const {
        return shiftOf_[cells_[static_cast<std::size_t>(v) * rowBytes_ + static_cast<std::size_t>(u) * cellBytes_]];
    }

private:
    void press(int mean, int strength);

    std::vector<std::uint8_t> own_;  // the copied cells, row-major, kColumns x kRows
    const std::uint8_t* cells_;      // cell (u, v) at v rowBytes_ + u cellBytes_
    std::size_t rowBytes_;
    std::size_t cellBytes_;
    int shiftOf_[256];
};

// Flat mode (no paper) or textured mode.
struct RegionMode {
    const RegionPaper* paper = nullptr;
    bool textured() const { return paper != nullptr; }
};

enum class RegionPassEnd { Completed, Stopped };

// Paints `dst` (the source's size, white where nothing is painted yet) from
// `src`, using `work` (the same size, white) as the pass's scratch picture.
// `coverage` and `tolerance` are the effect's P1 and P2.
//
// Progress: flat mode reports as pass 1 of 3 while the settings panel is
// hidden; textured mode as pass 1 of 1, always. Once per attempt it pumps
// while the panel is hidden, then tests the stop flag; a stop returns at once
// with the regions painted so far. Every 150 attempts the result pane is
// refreshed: in flat mode while busy with the panel hidden, in textured mode
// while busy; never in retouch mode. A busy host grows the tolerance with
// the number of attempts 16 times slower than an idle one (the live preview
// of the textured effects). Pictures under 140 pixels go straight to the
// fill-in.
RegionPassEnd GrowRegions(const Bitmap& src, Bitmap& dst, Bitmap& work, const RegionMode& mode, int coverage,
                          int tolerance, const RunContext& run);

}  // namespace mq
