// The painting and the source as planes of bytes while the stroke scheme
// paints, and the tip as rows of masks and weights, so that a stroke's
// trial reads and writes a vector of pixels at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ops/tile_team.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// Three planes (red, green, blue) of a picture with a margin of columns on
// either side: a trial's vectors start within one vector's width before a
// picture column and end within one after. The margins' bytes are never
// part of a result: trials mask them out, and a stroke may write there.
class ColourPlanes {
public:
    static constexpr int kMargin = 64;

    // The bytes move sixteen pixels at a time with byte shuffles at widths
    // of 32 bytes and more, one at a time at 16 (the plain form); with a
    // team, its threads share the rows.
    explicit ColourPlanes(const Bitmap& bmp, VectorWidth width = WidestVectors());
    ColourPlanes(const Bitmap& bmp, TileTeam& team);
    void writeTo(Bitmap& bmp, VectorWidth width = WidestVectors()) const;
    void writeTo(Bitmap& bmp, TileTeam& team) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t stride() const { return stride_; }
    // Channel c (0 red, 1 green, 2 blue) at (x, y); x may reach into the margins.
    std::uint8_t* at(int c, int x, int y) { return plane_[c].data() + offset(x, y); }
    const std::uint8_t* at(int c, int x, int y) const { return plane_[c].data() + offset(x, y); }

private:
    void readRows(const Bitmap& bmp, int y0, int y1, VectorWidth width);
    void writeRows(Bitmap& bmp, int y0, int y1, VectorWidth width) const;
    std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x + kMargin);
    }
    // A plane's bytes, every one written when the planes are made.
    class Plane {
    public:
        explicit Plane(std::size_t size);
        Plane(const Plane&) = delete;
        Plane& operator=(const Plane&) = delete;
        ~Plane() { FreePictureBytes(data_, size_); }
        std::uint8_t* data() { return data_; }
        const std::uint8_t* data() const { return data_; }

    private:
        std::uint8_t* data_;
        std::size_t size_;
    };

    int width_, height_;
    std::size_t stride_;
    Plane plane_[3];
};

// A square tip as rows padded to whole blocks of 64 pixels. A pixel whose
// coverage a (the tip's red) is below 250 belongs to the stroke; away from
// the tip's outermost rows and columns it is painted, the painting's byte d
// becoming (d x a + colour x (255 - a)) shr 8. Every pixel has the two
// weights of that sum, (256, 0) where nothing is painted, so that the sum
// leaves d as it is there.
struct StrokeTipRows {
    static constexpr int kBlock = 64;
    static constexpr int kLargestSide = 512;

    int side = 0, stride = 0;
    std::vector<std::uint8_t> stroke;       // 0xFF on the stroke's pixels
    // The weights of d and of the colour, row by row. Within each block of
    // 64 pixels the words lie in the order in which unpacking a vector's
    // bytes gives them: the first eight pixels of each sixteen, then the
    // last eight; so the blocks of any narrower width find theirs in place.
    std::vector<std::uint16_t> ownWeight, colourWeight;
    std::vector<std::uint32_t> strokeBefore;  // the stroke's pixels in the rows above each row
    // The first and last column of the stroke's pixels in each row, first >
    // last where the row has none: a tip's stroke is often a thin line
    // through its square, and a pass skips the blocks it does not reach.
    struct Columns {
        int first, last;
    };
    std::vector<Columns> strokeColumns;
    int strokeTop = 0, strokeBottom = -1;  // the first and last row holding stroke pixels

    // The stroke's pixels in rows first .. last.
    std::uint64_t strokePixels(int first, int last) const { return strokeBefore[last + 1] - strokeBefore[first]; }

    // From a tip of at most kLargestSide pixels a side.
    void build(const Bitmap& tip);

    // Where in its row the words of a vector's block at column bx start (bx
    // a multiple of the vector's width), for the first half of its bytes;
    // those of the second half follow kBlock / 2 words later.
    static std::size_t blockWords(int bx) {
        const auto b = static_cast<std::size_t>(bx);
        return (b & ~std::size_t{kBlock - 1}) + (b & (kBlock - 1)) / 2;
    }
};

}  // namespace mq
