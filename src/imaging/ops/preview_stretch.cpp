#include "imaging/ops/preview_stretch.h"

#include <immintrin.h>

#include <cstring>
#include <vector>

namespace mq {

namespace {

// The source pixel under the centre of each destination pixel d of
// dstSize, as Canvas24::stretchDraw takes it: (2d + 1) x srcSize div
// (2 dstSize), stepped from one d to the next without dividing.
class StretchSources {
public:
    StretchSources(int srcSize, int dstSize) : step_(2LL * srcSize), divisor_(2LL * dstSize), rest_(srcSize) {
        advance(0);
    }
    int operator*() const { return source_; }
    void next() { advance(step_); }

private:
    void advance(long long by) {
        rest_ += by;
        for (; rest_ >= divisor_; rest_ -= divisor_) ++source_;
    }

    long long step_, divisor_, rest_;
    int source_ = 0;
};

void CopyPixels(std::uint8_t* out, const std::uint8_t* in, const int* offsets, int count) {
    for (int i = 0; i < count; ++i, out += 3) std::memcpy(out, in + offsets[i], 3);
}

// Eight pixels a step: each fetched as four bytes, the fourth dropped. Only
// the first `fetched` pixels are taken so, those whose fourth byte still
// lies in the source row's memory; the rest one at a time.
[[gnu::target("avx2")]] void CopyPixelsWide(std::uint8_t* out, const std::uint8_t* in, const int* offsets,
                                            int count, int fetched) {
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                          0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i together = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const __m256i sixWords = _mm256_setr_epi32(-1, -1, -1, -1, -1, -1, 0, 0);
    int i = 0;
    for (; i + 8 <= fetched; i += 8, out += 24) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + i));
        const __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(in), at, 1);
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(pixels, pack), together);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), sixWords, packed);
    }
    CopyPixels(out, in, offsets + i, count - i);
}

}  // namespace

void StretchIntoPreview(Bitmap& preview, const Bitmap& bmp) {
    StretchIntoPreviewWith(preview, bmp, WidestVectors());
}

void StretchIntoPreviewWith(Bitmap& preview, const Bitmap& bmp, VectorWidth vectors) {
    const int width = preview.width() - 2, height = preview.height() - 2;
    if (width <= 0 || height <= 0 || bmp.empty()) return;
    std::vector<int> offsets(static_cast<std::size_t>(width));
    int fetched = 0;  // the pixels whose four bytes lie in their row
    StretchSources column(bmp.width(), width);
    for (int i = 0; i < width; ++i, column.next()) {
        offsets[i] = 3 * *column;
        if (static_cast<std::size_t>(offsets[i]) + 4 <= bmp.stride()) fetched = i + 1;
    }
    const bool wide = vectors >= VectorWidth::Bytes32 && WidestVectors() >= VectorWidth::Bytes32;
    StretchSources row(bmp.height(), height);
    for (int y = 0; y < height; ++y, row.next()) {
        const std::uint8_t* in = bmp.row(*row);
        std::uint8_t* out = preview.pixel(1, y + 1);
        if (wide)
            CopyPixelsWide(out, in, offsets.data(), width, fetched);
        else
            CopyPixels(out, in, offsets.data(), width);
    }
}

}  // namespace mq
