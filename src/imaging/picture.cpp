/*
 * Allocates picture storage, switching at 2 MB from operator new to huge-page-aligned blocks, and
 * wraps it in PictureBytes, on which BasicBitmap builds resizing, unwritten pictures and filling
 * for 3- and 4-byte pixels.
 */
#include "imaging/picture.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace mq {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* AllocatePictureBytes(std::size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    // aligned_alloc wants a size that is a multiple of the alignment, so 3 MB rounds up to 4 MB.
    const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (!block) throw std::bad_alloc();
    madvise(block, rounded, MADV_HUGEPAGE);  // a hint: where huge pages are off, nothing changes
    return block;
}

// The caller must pass the length the block was allocated with: the same 2 MB test picks operator
// delete or free to match the allocator.
void FreePictureBytes(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes < kHugePage)
        ::operator delete(block);
    else
        std::free(block);
}

PictureBytes::PictureBytes(std::size_t size)
    : data_(size ? static_cast<std::uint8_t*>(AllocatePictureBytes(size)) : nullptr), size_(size) {}

PictureBytes::PictureBytes(std::size_t size, std::uint8_t value) : PictureBytes(size) {
    if (size) std::memset(data_, value, size);
}

PictureBytes::PictureBytes(const PictureBytes& other)
    : data_(other.size_ ? static_cast<std::uint8_t*>(AllocatePictureBytes(other.size_)) : nullptr),
      size_(other.size_) {
    if (size_) std::memcpy(data_, other.data_, size_);
}

PictureBytes& PictureBytes::operator=(const PictureBytes& other) {
    if (this == &other) return *this;
    // A different length needs a new block: the copy is built first and moved in, so a failed
    // allocation leaves this object as it was.
    if (size_ != other.size_) return *this = PictureBytes(other);
    if (size_) std::memcpy(data_, other.data_, size_);
    return *this;
}

void CheckPictureLimits(long long width, long long height, int maxWidth, int maxHeight) {
    if (width < 0 || height < 0)
        throw PictureLimitError("picture size is negative: " + std::to_string(width) + " x " +
                                std::to_string(height));
    if (width > maxWidth || height > maxHeight)
        throw PictureTooLargeError("picture too large: " + std::to_string(width) + " x " +
                                       std::to_string(height) + ", at most " + std::to_string(maxWidth) +
                                       " x " + std::to_string(maxHeight),
                                   maxWidth, maxHeight);
}

template <int BytesPerPixel>
void BasicBitmap<BytesPerPixel>::setSize(int width, int height) {
    // A picture may take any size an int holds, but not a negative one.
    CheckPictureLimits(width, height, INT_MAX, INT_MAX);
    if (width == width_ && height == height_) return;
    const std::size_t newStride = StrideOf(width);
    // The new block starts white; only the rows and bytes both sizes share are copied, each at its
    // new stride, so growth adds white on the right and below. A picture with no rows copies
    // nothing.
    PictureBytes fresh(newStride * static_cast<std::size_t>(height), 255);
    const int keepRows = std::min(height, height_);
    const std::size_t keepBytes = static_cast<std::size_t>(std::min(width, width_)) * BytesPerPixel;
    for (int y = 0; y < keepRows; ++y)
        std::memcpy(fresh.data() + static_cast<std::size_t>(y) * newStride, row(y), keepBytes);
    data_ = std::move(fresh);
    width_ = width;
    height_ = height;
    stride_ = newStride;
}

template <int BytesPerPixel>
BasicBitmap<BytesPerPixel> BasicBitmap<BytesPerPixel>::Unwritten(int width, int height) {
    CheckPictureLimits(width, height, INT_MAX, INT_MAX);
    BasicBitmap picture;
    picture.stride_ = StrideOf(width);
    picture.data_ = PictureBytes(picture.stride_ * static_cast<std::size_t>(height));
    picture.width_ = width;
    picture.height_ = height;
    return picture;
}

template <int BytesPerPixel>
void BasicBitmap<BytesPerPixel>::whitenPadding(int y) {
    // Padding is 0 .. 3 bytes: a 24-bit row 5 pixels wide has 15 pixel bytes and a stride of 16,
    // so one byte.
    const std::size_t pixelBytes = static_cast<std::size_t>(width_) * BytesPerPixel;
    std::memset(row(y) + pixelBytes, 255, stride_ - pixelBytes);
}

template <int BytesPerPixel>
void BasicBitmap<BytesPerPixel>::fill(std::uint8_t value) {
    if (data_.size()) std::memset(data_.data(), value, data_.size());
}

// Explicit instantiations for the two pixel forms the header declares extern.
template class BasicBitmap<3>;
template class BasicBitmap<4>;

}  // namespace mq
