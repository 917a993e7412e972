#include "imaging/ops/paper_texture.h"

#include <algorithm>
#include <stdexcept>

#include "imaging/ops/engine_progress.h"

namespace mq {

namespace {

// The table is filled in bands of rows, column by column within a band:
// the table runs down the columns and the picture along the rows, and a
// column at a time over the whole height wrote each byte into another cache
// line. A band of 16 rows writes a quarter of a line a column while its rows
// stay in the cache; the rows of a 1024-pixel paper lie 3072 bytes apart,
// and more of them than that share too few of the cache's sets.
constexpr int kBandRows = 16;

// Copies the paper's red channel into a fresh table, taking a step of
// `rows` before every row when there are any, and stores the mean over the
// full 1024 x 768 cells in the last cell.
void FillPaperTable(PaperTable& table, const Bitmap& paper, EngineProgress* rows) {
    table = PaperTable{};
    long long sum = 0;
    for (int top = 0; top < paper.height(); top += kBandRows) {
        const int count = std::min(kBandRows, paper.height() - top);
        // Held apart from the pictures, so that no byte written is taken to move them.
        const std::uint8_t* reds[kBandRows];
        for (int k = 0; k < count; ++k) {
            if (rows) rows->step(top + k);
            reds[k] = paper.row(top + k) + 2;
        }
        for (int x = 0; x < paper.width(); ++x) {
            std::uint8_t* cell = &table.at(x, top);
            for (int k = 0; k < count; ++k) {
                const std::uint8_t red = reds[k][3 * x];
                cell[k] = red;
                sum += red;
            }
        }
    }
    constexpr long long kCells = 1LL * PaperTable::kPaperWidth * PaperTable::kPaperHeight;
    table.at(PaperTable::kColumns - 1, PaperTable::kRows - 1) =
        static_cast<std::uint8_t>(sum / kCells);
}

}  // namespace

void LoadPaperTextures(PaperTextures& tables, const Bitmap& watercolorPaper,
                       const Bitmap& impastoPaper, RenderHost& host) {
    for (const Bitmap* paper : {&watercolorPaper, &impastoPaper})
        CheckPictureLimits(paper->width(), paper->height(), PaperTable::kPaperWidth,
                           PaperTable::kPaperHeight);
    EngineProgress rows(host, 1, 1, 0, {Beat::Pump()});  // a pump before every row
    FillPaperTable(tables.WatercolorTexture, watercolorPaper, &rows);
    rows.pumpEvents();
    FillPaperTable(tables.ImpastoTexture, impastoPaper, &rows);
    rows.pumpEvents();
    tables.loaded = true;
}

PaperTable PaperTableOf(const Bitmap& paper) {
    CheckPictureLimits(paper.width(), paper.height(), PaperTable::kPaperWidth, PaperTable::kPaperHeight);
    PaperTable table;
    FillPaperTable(table, paper, nullptr);
    return table;
}

void ApplyPaperTexture(Bitmap& bmp, const Bitmap& tile, const TextureStrengths& strengths,
                       int strengthIndex, TexturePeriod period) {
    CheckPictureLimits(bmp.width(), bmp.height());
    const int less = period == TexturePeriod::TileLessOne ? 1 : 0;
    const int periodX = tile.width() - less;
    const int periodY = tile.height() - less;
    if (periodX <= 0 || periodY <= 0)
        throw std::invalid_argument("paper texture tile of " + std::to_string(tile.width()) +
                                    " x " + std::to_string(tile.height()) + " gives no period");

    const int strength = strengths[strengthIndex >= 0 && strengthIndex <= 2 ? strengthIndex : 0];
    const int k = strength * 10 / 128;
    // What a tile byte adds to the picture: S, less the paper's brightness.
    // Sixteen bits hold every shift the strengths allow and keep the inner loop narrow.
    std::array<std::int16_t, 256> shiftOfTileByte{};
    for (int t = 0; t < 256; ++t) shiftOfTileByte[t] = static_cast<std::int16_t>(strength - t * k / 10);

    // One period of shifts for the tile row in use, so that the inner loop
    // runs over whole stretches of the picture row without a modulo.
    std::vector<std::int16_t> rowShift(static_cast<std::size_t>(3) * periodX);
    for (int y = 1; y < bmp.height(); ++y) {
        const std::uint8_t* tileRow = tile.row(y % periodY);
        for (std::size_t i = 0; i < rowShift.size(); ++i) rowShift[i] = shiftOfTileByte[tileRow[i]];
        std::uint8_t* row = bmp.row(y);
        for (int x = 1; x < bmp.width();) {
            const int tileX = x % periodX;
            const int run = std::min(bmp.width() - x, periodX - tileX);
            std::uint8_t* p = row + 3 * x;
            const std::int16_t* shift = rowShift.data() + 3 * tileX;
            for (int i = 0; i < 3 * run; ++i) {
                const auto v = static_cast<std::int16_t>(p[i] + shift[i]);
                p[i] = static_cast<std::uint8_t>(std::min<std::int16_t>(std::max<std::int16_t>(v, 0), 255));
            }
            x += run;
        }
    }
}

}  // namespace mq
