// The working pictures of the picture library.
//
// `Bitmap` is the 24-bit working picture: three bytes a pixel in the order
// blue, green, red, rows reached through row pointers, row 0 at the top.
// `BrushBitmap` is the 32-bit brush picture whose fourth byte is alpha.
// New pictures start white (every byte 255); padded copies, rotation
// backgrounds and the undrawn margins of work pictures rely on it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace mq {

// Operations that walk a picture through a table of row pointers accept at
// most this many rows, and pixel indices within a row are limited to
// 0 .. kMaxColumns - 1.
inline constexpr int kMaxRows = 15001;
inline constexpr int kMaxColumns = 32768;
// The 15-bit bilinear resampler limits byte offsets within a row to 0..65535.
inline constexpr int kMaxBilinearColumns = 21845;
// The counting-sort median filter caches this many row pointers.
inline constexpr int kMaxMedianRows = 65536;

// Pixel storage. Blocks of 2 MB and more start on a huge-page boundary and
// are marked for huge pages: the first touch of a fresh picture otherwise
// costs a page fault every 4 KB, which on virtual machines takes longer than
// most operations on the picture itself.
void* AllocatePictureBytes(std::size_t bytes);
void FreePictureBytes(void* block, std::size_t bytes) noexcept;

// One picture's pixel bytes in a block of AllocatePictureBytes. Copies copy
// the bytes in one go; a copy into a block of the same length reuses it.
class PictureBytes {
public:
    PictureBytes() = default;
    // `size` bytes, each `value`.
    PictureBytes(std::size_t size, std::uint8_t value);
    // `size` bytes left unwritten, for a caller that writes every one.
    explicit PictureBytes(std::size_t size);
    PictureBytes(const PictureBytes& other);
    PictureBytes(PictureBytes&& other) noexcept { swap(other); }
    PictureBytes& operator=(const PictureBytes& other);
    PictureBytes& operator=(PictureBytes&& other) noexcept {
        PictureBytes(std::move(other)).swap(*this);
        return *this;
    }
    ~PictureBytes() { FreePictureBytes(data_, size_); }

    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    void swap(PictureBytes& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// A picture beyond the size an operation or a reader accepts.
class PictureLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture larger than the limits it met, which it keeps for the callers
// that word the refusal in their own terms.
class PictureTooLargeError : public PictureLimitError {
public:
    PictureTooLargeError(const std::string& message, int maxWidth, int maxHeight)
        : PictureLimitError(message), maxWidth_(maxWidth), maxHeight_(maxHeight) {}
    int maxWidth() const { return maxWidth_; }
    int maxHeight() const { return maxHeight_; }

private:
    int maxWidth_;
    int maxHeight_;
};

// Throws PictureLimitError for a negative size, PictureTooLargeError
// ("picture too large: 40000 x 10, at most 32768 x 15001") for a size beyond
// maxWidth or maxHeight.
void CheckPictureLimits(long long width, long long height, int maxWidth = kMaxColumns,
                        int maxHeight = kMaxRows);

// Pixel storage shared by the 24-bit and the 32-bit picture. Rows are padded
// to a multiple of four bytes, as a device-independent bitmap's are, so a
// row can be handed to a display image without copying.
template <int BytesPerPixel>
class BasicBitmap {
public:
    static constexpr int kBytesPerPixel = BytesPerPixel;

    BasicBitmap() = default;
    BasicBitmap(int width, int height) { setSize(width, height); }

    // A picture of this size whose bytes, the rows' padding included, are
    // left for a reader that writes every one: the pages of the rows it has
    // not reached take no memory.
    static BasicBitmap Unwritten(int width, int height);
    // Makes the bytes past row y's pixels white, as a new picture's are: the
    // step a reader filling an Unwritten picture takes for each row.
    void whitenPadding(int y);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::size_t stride() const { return stride_; }

    std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y) * stride_; }
    const std::uint8_t* row(int y) const {
        return data_.data() + static_cast<std::size_t>(y) * stride_;
    }
    std::uint8_t* pixel(int x, int y) { return row(y) + static_cast<std::size_t>(x) * BytesPerPixel; }
    const std::uint8_t* pixel(int x, int y) const {
        return row(y) + static_cast<std::size_t>(x) * BytesPerPixel;
    }
    std::uint8_t* bits() { return data_.data(); }
    const std::uint8_t* bits() const { return data_.data(); }

    // Changes the size the way the platform bitmap does: the overlapping
    // top-left part keeps its pixels, everything new is white.
    void setSize(int width, int height);

    // Fills every byte of every pixel with the same value.
    void fill(std::uint8_t value);

    bool operator==(const BasicBitmap& other) const {
        if (width_ != other.width_ || height_ != other.height_) return false;
        const std::size_t used = static_cast<std::size_t>(width_) * BytesPerPixel;
        for (int y = 0; y < height_; ++y)
            if (!std::equal(row(y), row(y) + used, other.row(y))) return false;
        return true;
    }

private:
    // Rows padded to a multiple of four bytes.
    static std::size_t StrideOf(int width) {
        return (static_cast<std::size_t>(width) * BytesPerPixel + 3) & ~static_cast<std::size_t>(3);
    }

    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    PictureBytes data_;
};

// The 24-bit working picture, bytes B G R.
using Bitmap = BasicBitmap<3>;
// The 32-bit brush picture, bytes B G R A.
using BrushBitmap = BasicBitmap<4>;

extern template class BasicBitmap<3>;
extern template class BasicBitmap<4>;

// One 24-bit colour as the engines name it: red, green, blue.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline Rgb GetRgb(const Bitmap& bmp, int x, int y) {
    const std::uint8_t* p = bmp.pixel(x, y);
    return {p[2], p[1], p[0]};
}
inline void SetRgb(Bitmap& bmp, int x, int y, Rgb c) {
    std::uint8_t* p = bmp.pixel(x, y);
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
}

}  // namespace mq
