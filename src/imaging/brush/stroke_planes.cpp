/*
 * Moves pictures between interleaved rows and three margined byte planes, and prepares a stroke
 * tip's masks, counts, spans and blending weights. Rows are split and joined sixteen pixels at a
 * time with byte shuffles computed at compile time, and the leftover pixels one at a time. The
 * team forms hand bands of rows to the threads. StrokeTipRows::build lays a tip's weights out in
 * the order the vector mix unpacks bytes.
 */
#include "imaging/brush/stroke_planes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <immintrin.h>
#include <stdexcept>

#include "imaging/ops/row_bands.h"

namespace mq {

namespace {

// The byte shuffles between sixteen pixels of a picture row (48 bytes,
// blue, green, red) and sixteen bytes of each plane (0 red, 1 green, 2
// blue): kJoin[k][c] picks, for the row's bytes 16 k .. 16 k + 15, the
// bytes of plane c they take; kSplit[k][c] picks, for plane c, the bytes
// of the row's k-th sixteen. 0x80 picks nothing.
using Shuffle = std::array<std::uint8_t, 16>;
using Shuffles = std::array<std::array<Shuffle, 3>, 3>;

// Row bytes come blue, green, red for each pixel, so byte j belongs to plane 2 - j mod 3: byte 0
// to blue (2) and byte 2 to red (0).
constexpr int PlaneOfByte(int j) { return 2 - j % 3; }

constexpr Shuffles JoinShuffles() {
    Shuffles s{};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 16; ++i) {
                const int j = 16 * k + i;
                // Row byte j takes pixel j / 3 of its own plane; for example, k = 1 and i = 0 give
                // j = 16, green pixel 5, so kJoin[1][1][0] is 5 and the other planes pick nothing
                // there.
                s[k][c][i] = PlaneOfByte(j) == c ? static_cast<std::uint8_t>(j / 3) : 0x80;
            }
    return s;
}

constexpr Shuffles SplitShuffles() {
    Shuffles s{};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            for (int p = 0; p < 16; ++p) {
                // Pixel p of plane c sits at row byte 3p + 2 - c; for example, red pixel 5 is byte
                // 17, byte 1 of the second sixteen, so only kSplit[1][0][5] picks it.
                const int j = 3 * p + 2 - c;
                s[k][c][p] = j / 16 == k ? static_cast<std::uint8_t>(j % 16) : 0x80;
            }
    return s;
}

constexpr Shuffles kJoin = JoinShuffles();
constexpr Shuffles kSplit = SplitShuffles();

// A shuffle index with its top bit set yields zero, so each of the three picks fills only its own
// bytes and ORing them assembles the whole output.
[[gnu::target("ssse3")]] inline __m128i Picked(__m128i v, const Shuffle& s) {
    return _mm_shuffle_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data())));
}

// Pixels x .. width - 1, one at a time.
void SplitPixels(const std::uint8_t* bgr, std::uint8_t* const planes[3], int x, int width) {
    for (; x < width; ++x)
        for (int c = 0; c < 3; ++c) planes[c][x] = bgr[3 * x + 2 - c];
}

void JoinPixels(const std::uint8_t* const planes[3], std::uint8_t* bgr, int x, int width) {
    for (; x < width; ++x)
        for (int c = 0; c < 3; ++c) bgr[3 * x + 2 - c] = planes[c][x];
}

// Whole sixteens of pixels with the shuffles; returns the pixels done.
[[gnu::target("ssse3")]] int SplitShuffled(const std::uint8_t* bgr, std::uint8_t* const planes[3], int width) {
    int x = 0;
    // Each step loads 48 row bytes as three vectors and stores sixteen bytes to each plane; a row
    // of 37 pixels does 32 here and leaves 5 to SplitPixels.
    for (; x + 16 <= width; x += 16) {
        __m128i in[3];
        for (int k = 0; k < 3; ++k) in[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * x + 16 * k));
        for (int c = 0; c < 3; ++c) {
            const __m128i plane = _mm_or_si128(_mm_or_si128(Picked(in[0], kSplit[0][c]), Picked(in[1], kSplit[1][c])),
                                               Picked(in[2], kSplit[2][c]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(planes[c] + x), plane);
        }
    }
    return x;
}

[[gnu::target("ssse3")]] int JoinShuffled(const std::uint8_t* const planes[3], std::uint8_t* bgr, int width) {
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        __m128i in[3];
        for (int c = 0; c < 3; ++c) in[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes[c] + x));
        for (int k = 0; k < 3; ++k) {
            const __m128i out = _mm_or_si128(_mm_or_si128(Picked(in[0], kJoin[k][0]), Picked(in[1], kJoin[k][1])),
                                             Picked(in[2], kJoin[k][2]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bgr + 3 * x + 16 * k), out);
        }
    }
    return x;
}

}  // namespace

ColourPlanes::Plane::Plane(std::size_t size)
    : data_(size ? static_cast<std::uint8_t*>(AllocatePictureBytes(size)) : nullptr), size_(size) {}

ColourPlanes::ColourPlanes(const Bitmap& bmp, VectorWidth width)
    : width_(bmp.width()),
      height_(bmp.height()),
      stride_(static_cast<std::size_t>(bmp.width()) + 2 * kMargin),
      plane_{Plane(stride_ * height_), Plane(stride_ * height_), Plane(stride_ * height_)} {
    readRows(bmp, 0, height_, width);
}

// Each thread writes its rows' bytes first, so the pages are also first
// touched in parallel.
ColourPlanes::ColourPlanes(const Bitmap& bmp, TileTeam& team)
    : width_(bmp.width()),
      height_(bmp.height()),
      stride_(static_cast<std::size_t>(bmp.width()) + 2 * kMargin),
      plane_{Plane(stride_ * height_), Plane(stride_ * height_), Plane(stride_ * height_)} {
    RunRowBands(team, 0, height_, [&](int y0, int y1) { readRows(bmp, y0, y1, WidestVectors()); });
}

void ColourPlanes::readRows(const Bitmap& bmp, int y0, int y1, VectorWidth width) {
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* const planes[3] = {at(0, 0, y), at(1, 0, y), at(2, 0, y)};
        for (std::uint8_t* p : planes) {
            // Zeroing both margins of every row makes vector reads that run past the picture's
            // edges see zero bytes.
            std::memset(p - kMargin, 0, kMargin);
            std::memset(p + width_, 0, kMargin);
        }
        // The shuffled path, which uses SSSE3, is taken only for widths of 32 bytes or more. At 16
        // bytes every pixel is split one at a time, and in both cases SplitPixels finishes from
        // the first pixel not yet done.
        const int done = width >= VectorWidth::Bytes32 ? SplitShuffled(bmp.row(y), planes, width_) : 0;
        SplitPixels(bmp.row(y), planes, done, width_);
    }
}

void ColourPlanes::writeTo(Bitmap& bmp, VectorWidth width) const { writeRows(bmp, 0, height_, width); }

void ColourPlanes::writeTo(Bitmap& bmp, TileTeam& team) const {
    RunRowBands(team, 0, height_, [&](int y0, int y1) { writeRows(bmp, y0, y1, WidestVectors()); });
}

void ColourPlanes::writeRows(Bitmap& bmp, int y0, int y1, VectorWidth width) const {
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* const planes[3] = {at(0, 0, y), at(1, 0, y), at(2, 0, y)};
        // Only the width_ picture bytes of each row are written back; the margins never reach the
        // bitmap.
        const int done = width >= VectorWidth::Bytes32 ? JoinShuffled(planes, bmp.row(y), width_) : 0;
        JoinPixels(planes, bmp.row(y), done, width_);
    }
}

void StrokeTipRows::build(const Bitmap& tip) {
    side = tip.width();
    if (side > kLargestSide || tip.height() != side) throw std::invalid_argument("stroke tip too large or not square");
    // Rows are padded to whole blocks so a vector pass over a row never splits a block, and the
    // padding keeps stroke 0 and weights 256/0.
    stride = (side + kBlock - 1) / kBlock * kBlock;
    const std::size_t n = static_cast<std::size_t>(stride) * side;
    stroke.assign(n, 0);
    // Weights 256 and 0 give (d x 256 + c x 0) shr 8 = d, so pixels outside the stroke leave Dst
    // unchanged in the trial's mix.
    ownWeight.assign(n, 256);
    colourWeight.assign(n, 0);
    strokeBefore.assign(static_cast<std::size_t>(side) + 1, 0);
    // {side, -1} marks a row without stroke, as strokeTop = side and strokeBottom = -1 mark a tip
    // without any; StrokeDraws::changed then finds first > last and refreshes nothing for such a
    // row.
    strokeColumns.assign(static_cast<std::size_t>(side), {side, -1});
    strokeTop = side;
    strokeBottom = -1;
    for (int by = 0; by < side; ++by) {
        // strokeBefore[by + 1] counts the stroke pixels of rows 0..by, so rows a..b hold
        // strokeBefore[b + 1] - strokeBefore[a] of them.
        strokeBefore[by + 1] = strokeBefore[by];
        for (int bx = 0; bx < side; ++bx) {
            const int a = tip.pixel(bx, by)[2];
            if (a >= 250) continue;
            stroke[static_cast<std::size_t>(by) * stride + bx] = 0xFF;
            ++strokeBefore[by + 1];
            Columns& columns = strokeColumns[static_cast<std::size_t>(by)];
            columns.first = std::min(columns.first, bx);
            columns.last = bx;
            strokeTop = std::min(strokeTop, by);
            strokeBottom = by;
            // The outermost rows and columns join the mask, the counts and the spans, but keep
            // weights 256/0, so the blended trial leaves Dst unchanged there.
            if (bx < 1 || by < 1 || bx > side - 2 || by > side - 2) continue;
            // The word of pixel bx within its block: its sixteen's half, then its place there.
            const int inBlock = bx % kBlock, sixteen = inBlock / 16, place = inBlock % 16;
            // The mix unpacks each sixteen bytes into a low half of the first eight and a high
            // half of the last eight. A block's words therefore hold all low halves, then all high
            // halves from kBlock / 2, with sixteen s at word 8 s. For example, inBlock 5 is word
            // 5, and inBlock 12 (sixteen 0, place 12) is word kBlock / 2 + 4.
            const std::size_t word = static_cast<std::size_t>(by) * stride + blockWords(bx - inBlock) +
                                     (place < 8 ? 0 : kBlock / 2) + static_cast<std::size_t>(sixteen * 8 + place % 8);
            // Since a + (255 - a) = 255 and d, c <= 255, each sum stays within 255 x 255, below
            // the 65536 a sixteen-bit word holds; for example, a = 100 blends (d x 100 + c x 155)
            // shr 8.
            ownWeight[word] = static_cast<std::uint16_t>(a);
            colourWeight[word] = static_cast<std::uint16_t>(255 - a);
        }
    }
}

}  // namespace mq
