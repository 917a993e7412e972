#include "imaging/shapes/blob_rays.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>

namespace mq {

namespace {

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// A sampled point's cost before the cost factor: the source's distance from
// the blob colour less the painting's div 19, raised above 120 and 300.
long long PointCost(int source, int painting) {
    const long long v = source - painting / 19;
    return v > 300 ? 4 * v : v > 120 ? 2 * v : v;
}

// One ray stepped plainly.
int PlainLength(const Bitmap& src, const Bitmap& dst, const RayAxis& ax, const RayAxis& ay, long long budget,
                int costFactor, const ColourBlob& blob) {
    const unsigned w = static_cast<unsigned>(src.width()), h = static_cast<unsigned>(src.height());
    long long sx = 0, sy = 0;  // the axes' steps times m
    int m = 1;
    while (budget > 0) {
        sx += ax.step;
        sy += ay.step;
        const int px = blob.x + static_cast<int>(sx >> ax.shift), py = blob.y + static_cast<int>(sy >> ay.shift);
        if (static_cast<unsigned>(px) >= w || static_cast<unsigned>(py) >= h) break;
        budget -= PointCost(Distance(src.pixel(px, py), blob.colour), Distance(dst.pixel(px, py), blob.colour)) *
                  costFactor;
        ++m;
    }
    return m;
}

// A ray's points lie ever further out along both axes, so its first and
// last sampled bound its share of the box.
void TakeIn(const RayAxis& ax, const RayAxis& ay, int m, ColourBlob& blob) {
    if (m <= 1) return;
    for (const int at : {1, m - 1}) {
        const int px = blob.x + ax.at(at), py = blob.y + ay.at(at);
        blob.minX = std::min(blob.minX, px);
        blob.minY = std::min(blob.minY, py);
        blob.maxX = std::max(blob.maxX, px);
        blob.maxY = std::max(blob.maxY, py);
    }
    blob.samples += m - 1;
}

// Offsets floor(step x m / 2^shift) of four rays in 64-bit lanes: the
// shift is logical, so a bias that is a multiple of every 2^shift keeps
// the lanes positive.
constexpr long long kBias = 1LL << 62;

#define MQ_AVX2 [[gnu::target("avx2")]] inline

MQ_AVX2 __m128i LowHalves(__m256i v) {
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
}

MQ_AVX2 __m256i Load4(const long long* p) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(p)); }

// Four pixels of the live lanes (bytes B G R, the fourth 0), read as four
// bytes at `read` and moved down by `down` bits.
MQ_AVX2 __m128i Pixels(const int* base, __m256i read, __m128i down, __m128i live) {
    const __m128i p = _mm256_mask_i64gather_epi32(_mm_setzero_si128(), base, read, live, 1);
    return _mm_and_si128(_mm_srlv_epi32(p, down), _mm_set1_epi32(0x00FFFFFF));
}

// The three channel distances of four pixels (bytes B G R, a fourth
// masked off) from the colour, summed in each 32-bit lane.
MQ_AVX2 __m128i Distances(__m128i pixels, __m128i colour) {
    const __m128i diff = _mm_sub_epi8(_mm_max_epu8(pixels, colour), _mm_min_epu8(pixels, colour));
    return _mm_madd_epi16(_mm_maddubs_epi16(diff, _mm_set1_epi8(1)), _mm_set1_epi16(1));
}

// Up to four rays, from index `first`, stepped together: a lane stops
// where its ray would.
MQ_AVX2 void FourLengths(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, int first, int lanes,
                         int budget, int costFactor, const ColourBlob& blob, int* lengths) {
    alignas(32) long long stepX[4] = {}, stepY[4] = {}, shiftX[4] = {}, shiftY[4] = {}, biasX[4] = {}, biasY[4] = {};
    alignas(16) int live0[4] = {};
    for (int k = 0; k < lanes; ++k) {
        const RayAxis &ax = rays.x[first + k], &ay = rays.y[first + k];
        stepX[k] = ax.step;
        stepY[k] = ay.step;
        shiftX[k] = ax.shift;
        shiftY[k] = ay.shift;
        biasX[k] = kBias >> ax.shift;
        biasY[k] = kBias >> ay.shift;
        live0[k] = -1;
    }
    const __m256i vStepX = Load4(stepX), vStepY = Load4(stepY), vShiftX = Load4(shiftX), vShiftY = Load4(shiftY);
    const __m256i vBiasX = Load4(biasX), vBiasY = Load4(biasY), bias = _mm256_set1_epi64x(kBias);
    const __m256i stride = _mm256_set1_epi64x(static_cast<long long>(src.stride()));
    // A pixel is read as four bytes; the picture's last is read from one
    // byte before and moved down.
    const __m256i lastRead = _mm256_set1_epi64x(static_cast<long long>(src.stride() * src.height()) - 4);
    const __m128i zero = _mm_setzero_si128(), w = _mm_set1_epi32(src.width()), h = _mm_set1_epi32(src.height());
    const __m128i bx = _mm_set1_epi32(blob.x), by = _mm_set1_epi32(blob.y);
    const __m128i colour = _mm_set1_epi32(static_cast<int>(blob.colour[0] | blob.colour[1] << 8 | blob.colour[2] << 16));
    const __m128i factor = _mm_set1_epi32(costFactor);
    const int* srcBytes = reinterpret_cast<const int*>(src.bits());
    const int* dstBytes = reinterpret_cast<const int*>(dst.bits());
    __m256i sx = _mm256_setzero_si256(), sy = sx;
    __m128i m = _mm_set1_epi32(1), left = _mm_set1_epi32(budget);
    __m128i active = _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(live0)), _mm_cmpgt_epi32(left, zero));
    while (_mm_movemask_epi8(active)) {
        sx = _mm256_add_epi64(sx, vStepX);
        sy = _mm256_add_epi64(sy, vStepY);
        const __m128i px = _mm_add_epi32(bx, LowHalves(_mm256_sub_epi64(_mm256_srlv_epi64(_mm256_add_epi64(sx, bias), vShiftX), vBiasX)));
        const __m128i py = _mm_add_epi32(by, LowHalves(_mm256_sub_epi64(_mm256_srlv_epi64(_mm256_add_epi64(sy, bias), vShiftY), vBiasY)));
        const __m128i inside = _mm_andnot_si128(_mm_or_si128(_mm_cmpgt_epi32(zero, px), _mm_cmpgt_epi32(zero, py)),
                                                _mm_and_si128(_mm_cmpgt_epi32(w, px), _mm_cmpgt_epi32(h, py)));
        const __m128i live = _mm_and_si128(active, inside);
        if (!_mm_movemask_epi8(live)) break;
        const __m256i at = _mm256_add_epi64(_mm256_mul_epi32(_mm256_cvtepi32_epi64(py), stride),
                                            _mm256_cvtepi32_epi64(_mm_mullo_epi32(px, _mm_set1_epi32(3))));
        const __m256i read = _mm256_blendv_epi8(at, lastRead, _mm256_cmpgt_epi64(at, lastRead));
        const __m128i down = _mm_slli_epi32(LowHalves(_mm256_sub_epi64(at, read)), 3);
        const __m128i fromSource = Distances(Pixels(srcBytes, read, down, live), colour);
        const __m128i fromPainting = Distances(Pixels(dstBytes, read, down, live), colour);
        const __m128i v = _mm_sub_epi32(fromSource, _mm_srli_epi32(_mm_mullo_epi32(fromPainting, _mm_set1_epi32(3450)), 16));
        __m128i cost = _mm_blendv_epi8(v, _mm_slli_epi32(v, 1), _mm_cmpgt_epi32(v, _mm_set1_epi32(120)));
        cost = _mm_blendv_epi8(cost, _mm_slli_epi32(v, 2), _mm_cmpgt_epi32(v, _mm_set1_epi32(300)));
        left = _mm_sub_epi32(left, _mm_and_si128(live, _mm_mullo_epi32(cost, factor)));
        m = _mm_sub_epi32(m, live);
        active = _mm_and_si128(live, _mm_cmpgt_epi32(left, zero));
    }
    alignas(16) int out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), m);
    for (int k = 0; k < lanes; ++k) lengths[k] = out[k];
}

}  // namespace

void RayLengths(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, long long budget, int costFactor,
                ColourBlob& blob, std::array<int, kBlobRays>& lengths, VectorWidth width) {
    // The vectors hold the budget in 32 bits: it falls by at most 3060 x the
    // factor a step and rises by at most 40 x the factor, for at most as
    // many steps as the picture is wide and high.
    const long long most = budget + 40LL * costFactor * (1LL * src.width() + src.height());
    if (width == VectorWidth::Bytes16 || budget <= 0 || most >= (1LL << 30) || costFactor > (1 << 16)) {
        for (int i = 0; i < kBlobRays; ++i)
            lengths[i] = PlainLength(src, dst, rays.x[i], rays.y[i], budget, costFactor, blob);
    } else {
        for (int i = 0; i < kBlobRays; i += 4)
            FourLengths(src, dst, rays, i, std::min(4, kBlobRays - i), static_cast<int>(budget), costFactor, blob,
                        lengths.data() + i);
    }
    for (int i = 0; i < kBlobRays; ++i) TakeIn(rays.x[i], rays.y[i], lengths[i], blob);
}

}  // namespace mq
