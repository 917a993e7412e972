// Paper: the two paper tables the painters read for grain, and the texture
// step that presses the chosen paper tile into a finished picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "imaging/host.h"
#include "imaging/picture.h"

namespace mq {

// One paper table of 1025 x 769 bytes, indexed [x, y] with x in 0..1024 and
// y in 0..768, stored x-major (the 769 bytes of one x follow each other).
// Cells x 0..1023, y 0..767 hold the red channel of a 1024 x 768 paper
// picture; the last cell [1024, 768] holds their mean (sum div 786432); the
// other cells of column 1024 and row 768 stay 0. A new table is all zeros.
class PaperTable {
public:
    static constexpr int kColumns = 1025;
    static constexpr int kRows = 769;
    static constexpr int kPaperWidth = kColumns - 1;
    static constexpr int kPaperHeight = kRows - 1;

    PaperTable() : cells_(static_cast<std::size_t>(kColumns) * kRows, 0) {}

    std::uint8_t at(int x, int y) const { return cells_[index(x, y)]; }
    std::uint8_t& at(int x, int y) { return cells_[index(x, y)]; }
    // The paper's mean grey, kept in the last cell.
    std::uint8_t mean() const { return at(kColumns - 1, kRows - 1); }

private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(x) * kRows + static_cast<std::size_t>(y);
    }
    std::vector<std::uint8_t> cells_;
};

// The program's two paper tables. The program owns one instance for its whole
// run and hands it to the painters that read grain; it is filled once, when
// the settings panel is first activated, and holds zeros until then.
struct PaperTextures {
    PaperTable WatercolorTexture;
    PaperTable ImpastoTexture;
    bool loaded = false;
};

// Fills both tables from the watercolour and the impasto paper pictures and
// marks them loaded. The message queue is pumped before every row, between
// the two pictures and once at the end, so the program stays responsive; a
// reader running meanwhile sees a partly filled table. Throws
// PictureLimitError for a paper picture larger than 1024 x 768 (it would
// spill into the mean's row and column); a smaller one leaves the rest zero.
void LoadPaperTextures(PaperTextures& tables, const Bitmap& watercolorPaper,
                       const Bitmap& impastoPaper, RenderHost& host);

// One table filled from one paper picture, as LoadPaperTextures fills each,
// without pumping; the same PictureLimitError for a larger picture.
PaperTable PaperTableOf(const Bitmap& paper);

// The strengths S of the texture step for the strength list's items 0, 1, 2
// (light, normal, strong).
using TextureStrengths = std::array<int, 3>;
// The finish and most engines.
inline constexpr TextureStrengths kStandardTextureStrengths{64, 128, 256};
// The first pen-and-ink sketch: twice the usual strengths.
inline constexpr TextureStrengths kDoubledTextureStrengths{128, 256, 512};
// The hatched pencil sketch.
inline constexpr TextureStrengths kHatchingTextureStrengths{128, 200, 400};

// How the tile repeats over the picture: every tile size less one (the tile's
// last row and column are never used) or every tile size.
enum class TexturePeriod { TileLessOne, FullTile };

// The texture step, in place: with S the chosen strength and K = S * 10 div
// 128, every channel c of the pixels outside row 0 and column 0 becomes
// c + S - (t * K) div 10, clamped to 0..255, t being the same channel of the
// tile pixel at (x mod PX, y mod PY). A strength index outside 0..2 (a
// strength list without a selection) counts as item 0. Throws
// PictureLimitError for a picture beyond the working-picture limits and
// std::invalid_argument for a tile that gives no period (empty, or one pixel
// wide or high with TileLessOne).
void ApplyPaperTexture(Bitmap& bmp, const Bitmap& tile, const TextureStrengths& strengths,
                       int strengthIndex, TexturePeriod period);

}  // namespace mq
