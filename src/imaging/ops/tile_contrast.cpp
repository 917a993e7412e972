// TileContrast, declared in neighbourhood.h.
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"

namespace mq {
namespace {

constexpr int kTile = 10;

// The tile both passes share. A tile that reaches beyond the picture copies
// only the part inside it, so the rest keeps what the tile held before
// (white at first) and still counts toward the tile's mean.
class Tile {
public:
    explicit Tile(int halfStrength) : halfStrength_(halfStrength), tables_(256) {
        block_.fill(255);
    }

    // Stretches the block at (left, top) about the running mean, which the
    // block's own mean first pulls halfway toward itself.
    void stretch(Bitmap& bmp, int left, int top, int& running) {
        const int w = std::min(kTile, bmp.width() - left), h = std::min(kTile, bmp.height() - top);
        for (int r = 0; r < h; ++r) std::memcpy(row(r), bmp.pixel(left, top + r), 3 * w);
        int sum = 0;
        for (std::uint8_t v : block_) sum += v;
        running = (sum / 300 - running) / 2 + running;
        const ByteTable& table = contrast(running);
        for (std::uint8_t& v : block_) v = table[v];
        for (int r = 0; r < h; ++r) std::memcpy(bmp.pixel(left, top + r), row(r), 3 * w);
    }

private:
    std::uint8_t* row(int r) { return block_.data() + 3 * kTile * r; }

    // The running mean stays within 0 .. 255, so each of its contrast
    // tables is built once, when first needed.
    const ByteTable& contrast(int pivot) {
        if (!built_[pivot]) {
            tables_[pivot] = ContrastTable(pivot, halfStrength_);
            built_[pivot] = true;
        }
        return tables_[pivot];
    }

    int halfStrength_;
    std::array<std::uint8_t, 3 * kTile * kTile> block_;
    std::vector<ByteTable> tables_;
    std::array<bool, 256> built_{};
};

struct Pass {
    int offset;  // of the first tile in both directions
    int number;  // 1 or 2
};

// One pass over the tiles; false when a stop request ended it. After every
// tile row, outside preview mode: the progress (only at strength 20), the
// events and the stop test; the second pass also tests the stop flag after
// every tile.
bool RunPass(Bitmap& bmp, int strength, Pass pass, Tile& tile, RenderHost& host) {
    const int lastRow = (bmp.height() - kTile - pass.offset) / kTile;
    const int lastColumn = (bmp.width() - kTile - pass.offset) / kTile;
    EngineProgress progress(host, pass.number, 2, lastRow,
                            {Beat::Report().outsidePreview().onlyIf(strength == 20), Beat::Pump().outsidePreview(),
                             Beat::Stop().outsidePreview()});
    for (int ty = 0; ty <= lastRow; ++ty) {
        int running = 127;
        for (int tx = 0; tx <= lastColumn; ++tx) {
            tile.stretch(bmp, kTile * tx + pass.offset, kTile * ty + pass.offset, running);
            if (pass.number == 2 && progress.stopped()) return false;
        }
        if (!progress.step(ty)) return false;
    }
    return true;
}

}  // namespace

void TileContrast(Bitmap& bmp, int strength, RenderHost& host) {
    CheckColumns(bmp);
    if (strength < 0)
        throw std::invalid_argument("TileContrast: the strength must not be negative");
    Tile tile(strength >> 1);
    if (RunPass(bmp, strength, {0, 1}, tile, host)) RunPass(bmp, strength, {5, 2}, tile, host);
}

}  // namespace mq
