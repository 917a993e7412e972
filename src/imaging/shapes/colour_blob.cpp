#include "imaging/shapes/colour_blob.h"

#include "imaging/shapes/blob_rays.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mq {

namespace {

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

bool IsWhite(const std::uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

// A pixel's three bytes as one number, the first lowest.
std::uint32_t BytesOf(const std::uint8_t* p) { return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16; }

// The paper's pattern repeats every 1023 columns and 767 rows.
constexpr int kPaperColumns = 1023, kPaperRows = 767;

// Random(5) drawn `count` times, the k-th into out[k x stride]: the seeds
// of eight draws in turn held in one vector where the processor has AVX2,
// each step of eight one multiplication and one addition (seed x a^8 +
// (a^7 + ... + 1), the generator's a), the same numbers and the same seed
// left as drawing them one by one.
[[gnu::target("avx2")]] void WideFives(RandomGenerator& random, int count, std::uint8_t* out, std::size_t stride) {
    alignas(32) std::uint32_t seeds[8];
    std::uint32_t a8 = 1, c8 = 0;
    for (int k = 0; k < 8; ++k) {
        c8 = c8 * 134775813u + 1u;
        a8 *= 134775813u;
    }
    int k = 0;
    if (count >= 8) {
        for (std::uint32_t& s : seeds) {
            random.next(0);
            s = random.seed();
        }
        __m256i state = _mm256_load_si256(reinterpret_cast<const __m256i*>(seeds));
        const __m256i five = _mm256_set1_epi32(5), times = _mm256_set1_epi32(static_cast<int>(a8)),
                      plus = _mm256_set1_epi32(static_cast<int>(c8));
        for (;; state = _mm256_add_epi32(_mm256_mullo_epi32(state, times), plus)) {
            // The high half of seed x 5, even and odd lanes.
            const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(state, five), 32);
            const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(state, 32), five);
            alignas(32) std::uint32_t drawn[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(drawn),
                               _mm256_or_si256(even, _mm256_and_si256(odd, _mm256_set1_epi64x(~0xFFFFFFFFLL))));
            for (int i = 0; i < 8; ++i) out[(k + i) * stride] = static_cast<std::uint8_t>(drawn[i]);
            k += 8;
            if (k + 8 > count) {
                _mm256_store_si256(reinterpret_cast<__m256i*>(seeds), state);
                random.setSeed(seeds[7]);
                break;
            }
        }
    }
    for (; k < count; ++k) out[k * stride] = static_cast<std::uint8_t>(random.next(5));
}

void DrawFives(RandomGenerator& random, int count, std::uint8_t* out, std::size_t stride, VectorWidth width) {
    if (width != VectorWidth::Bytes16) {
        WideFives(random, count, out, stride);
        return;
    }
    for (int k = 0; k < count; ++k) out[k * stride] = static_cast<std::uint8_t>(random.next(5));
}

// Each byte of a row mixed, a percent// Each byte of a row mixed, a percent of the painting's and the rest of
// the canvas's, a given for every byte: (a x d + (100 - a) x c) div 100,
// eight bytes at a time in 16-bit lanes. The sum stays below 25501, where
// (x x 41944) >> 22 is x div 100 exactly.
void MixRow(std::uint8_t* d, const std::uint8_t* c, const std::uint8_t* a, int bytes) {
    const __m128i zero = _mm_setzero_si128(), hundred = _mm_set1_epi16(100), reciprocal = _mm_set1_epi16(-23592);
    const auto mix = [&](__m128i d16, __m128i c16, __m128i a16) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a16, d16), _mm_mullo_epi16(_mm_sub_epi16(hundred, a16), c16));
        return _mm_srli_epi16(_mm_mulhi_epu16(x, reciprocal), 6);
    };
    int i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const auto load = [i](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)); };
        const __m128i dv = load(d), cv = load(c), av = load(a);
        const __m128i lo = mix(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(cv, zero), _mm_unpacklo_epi8(av, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(cv, zero), _mm_unpackhi_epi8(av, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < bytes; ++i) d[i] = static_cast<std::uint8_t>((a[i] * d[i] + (100 - a[i]) * c[i]) / 100);
}

// The paper printed on a blob's colour: a pixel of exactly that colour
// takes the colour raised by the paper's offset there, each channel held to
// 0 .. 255.
struct PaperPrint {
    std::uint32_t colour;
    std::uint8_t printed[129][4];  // by offset + 64, offsets -64 .. 64
    alignas(16) std::uint8_t pattern[16];  // the colour five times over, then a 0
    explicit PaperPrint(const std::uint8_t* c) : colour(BytesOf(c)), pattern{} {
        for (int o = -64; o <= 64; ++o)
            for (int k = 0; k < 3; ++k) printed[o + 64][k] = static_cast<std::uint8_t>(std::clamp(c[k] + o, 0, 255));
        for (int i = 0; i < 15; ++i) pattern[i] = c[i % 3];
    }
};

// Pixels from..count - 1 of a run whose paper offsets are offsets[0 ..
// count - 1], one at a time.
void PrintRun(std::uint8_t* p, const std::int8_t* offsets, int from, int count, const PaperPrint& print) {
    for (int i = from; i < count; ++i)
        if (BytesOf(p + 3 * i) == print.colour) std::memcpy(p + 3 * i, print.printed[offsets[i] + 64], 3);
}

// The same five pixels (fifteen bytes) at a time where the processor has
// AVX2, in runs of six pixels and more: a sixteenth byte, the next pixel's
// first, is read and written back as it was, and the offsets are read
// eight at a time (the table's padding covers the last of them). The raised
// colour is the colour plus the offset's positive part less its negative
// part, both saturated.
[[gnu::target("avx2")]] void PrintRunWide(std::uint8_t* p, const std::int8_t* offsets, int count,
                                          const PaperPrint& print) {
    const __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(print.pattern));
    const __m128i firstOfEach = _mm_setr_epi8(0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, -1);
    const __m128i ownOffset = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, -1);
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    if (count >= 6) {
        // Each chunk is read before the one ahead is written: that write
        // ends on the chunk's first byte, which a read after it would wait
        // for.
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        for (;;) {
            const bool more = i + 11 <= count;
            const __m128i next = more ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * (i + 5))) : v;
            const __m128i same = _mm_cmpeq_epi8(v, pattern);
            // Byte 3j holds whether pixel j matches in all three, spread to its bytes.
            const __m128i whole =
                _mm_and_si128(same, _mm_and_si128(_mm_srli_si128(same, 1), _mm_srli_si128(same, 2)));
            const __m128i matches = _mm_shuffle_epi8(whole, firstOfEach);
            const __m128i o =
                _mm_shuffle_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(offsets + i)), ownOffset);
            const __m128i raised = _mm_subs_epu8(_mm_adds_epu8(pattern, _mm_max_epi8(o, zero)),
                                                 _mm_max_epi8(_mm_sub_epi8(zero, o), zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 3 * i), _mm_blendv_epi8(v, raised, matches));
            i += 5;
            if (!more) break;
            v = next;
        }
    }
    PrintRun(p, offsets, i, count, print);
}

// A blob pixel's mix, percent of the painting: base + r div 6 + its jitter,
// at most 90 (never below base, 5), where r = floor(sqrt(n)) of the whole
// distance from the centre, n = dx² + dy². The mixes are kept three times,
// one for each of the pixel's bytes.
//
// Columns from .. to - 1 of a row, the first at dx from the centre: r
// worked out at the first and walked along the row, where it moves by at
// most 1 a column, when n leaves [r², (r + 1)²).
void PlainMixes(long long dx, int dy, int from, int to, int base, const std::uint8_t* jitter, std::uint8_t* alpha) {
    if (from >= to) return;
    long long n = dx * dx + 1LL * dy * dy;
    long long r = static_cast<long long>(std::floor(std::sqrt(static_cast<double>(n))));
    long long low = r * r, high = (r + 1) * (r + 1);
    int level = base + static_cast<int>(r / 6);
    for (int column = from; column < to; ++column, n += 2 * dx + 1, ++dx) {
        if (n >= high || n < low) {
            r += n >= high ? 1 : -1;
            low = r * r;
            high = (r + 1) * (r + 1);
            level = base + static_cast<int>(r / 6);
        }
        const std::uint32_t spread = static_cast<std::uint32_t>(std::min(level + jitter[column], 90)) * 0x010101u;
        std::memcpy(alpha + 3 * column, &spread, 4);  // the fourth byte is the next pixel's, written next
    }
}

// Below this n, a single-precision square root rounds no whole number's
// root up to the next whole number (r stays under 2^11, where the gap below
// r + 1 is more than the rounding), so its floor is r.
constexpr long long kFloatRoots = 1LL << 22;

// The mixes of the eight columns from dx, each in a 32-bit lane.
[[gnu::target("avx2")]] __m256i EightMixes(int dx, __m256i dy2, __m256i base, const std::uint8_t* jitter) {
    const __m256i x = _mm256_add_epi32(_mm256_set1_epi32(dx), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i n = _mm256_add_epi32(_mm256_mullo_epi32(x, x), dy2);
    const __m256i r = _mm256_cvttps_epi32(_mm256_sqrt_ps(_mm256_cvtepi32_ps(n)));
    const __m256i sixth = _mm256_srli_epi32(_mm256_mullo_epi32(r, _mm256_set1_epi32(43691)), 18);
    const __m256i level = _mm256_add_epi32(base, sixth);
    const __m256i j = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(jitter)));
    return _mm256_min_epi32(_mm256_add_epi32(level, j), _mm256_set1_epi32(90));
}

// The first `count` columns (a multiple of 16) of a row whose n all lie
// below kFloatRoots, sixteen at a time where the processor has AVX2, r from
// the square roots; r div 6 is (r x 43691) shr 18 for r below 2^11.
[[gnu::target("avx2")]] void WideMixes(int dx, int dy, int count, int base, const std::uint8_t* jitter,
                                       std::uint8_t* alpha) {
    const __m256i dy2 = _mm256_set1_epi32(dy * dy), baseLevel = _mm256_set1_epi32(base);
    // Each mix three times: bytes 0 .. 15 of the sixteen, three shuffles.
    const __m128i spread[3] = {_mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
                               _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
                               _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
    for (int column = 0; column < count; column += 16) {
        // The mixes are at most 90, so the packing keeps them whole.
        const __m256i words = _mm256_permute4x64_epi64(
            _mm256_packus_epi32(EightMixes(dx + column, dy2, baseLevel, jitter + column),
                                EightMixes(dx + column + 8, dy2, baseLevel, jitter + column + 8)),
            0xD8);
        const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
        for (int k = 0; k < 3; ++k) {
            __m128i* const to = reinterpret_cast<__m128i*>(alpha + 3 * column + 16 * k);
            _mm_storeu_si128(to, _mm_shuffle_epi8(bytes, spread[k]));
        }
    }
}

}  // namespace

RayAxis::RayAxis(float f) {
    if (f == 0) return;
    int exponent = 0;
    const float fraction = std::frexp(f, &exponent);  // f = fraction x 2^exponent, 0.5 <= |fraction| < 1
    step = static_cast<long long>(std::ldexp(fraction, 24));  // a float's 24 digits, whole
    shift = 24 - exponent;
    if (shift < 0) {
        step <<= -shift;
        shift = 0;
    } else if (shift > 62) {  // |f| below 2^-38: f x m lies within (-1, 1) for every length
        step = f < 0 ? -1 : 0;
        shift = 62;
    }
}

BlobRays::BlobRays() {
    for (int i = 0; i < kBlobRays; ++i) {
        x[i] = RayAxis(static_cast<float>(std::cos(i * 0.0419)));
        y[i] = RayAxis(static_cast<float>(std::sin(i * 0.0419)));
    }
}

bool ChooseBlobCentre(const Bitmap& src, const Bitmap& dst, bool early, int limit, RandomGenerator& random,
                      ColourBlob& blob) {
    const int w = dst.width(), h = dst.height();
    for (int tries = 0;;) {
        int x = random.next(w - 1), y = random.next(h - 1);
        for (int again = 0; early && again < 4 && !IsWhite(dst.pixel(x, y)); ++again) {
            x = random.next(w - 1);
            y = random.next(h - 1);
        }
        const std::uint8_t* s = src.pixel(x, y);
        const std::uint8_t* d = dst.pixel(x, y);
        blob.x = x;
        blob.y = y;
        std::memcpy(blob.colour, s, 3);
        blob.diff = Distance(d, s);
        if (IsWhite(d) && s[0] + s[1] + s[2] < 700) return true;
        if (++tries == 10) return false;
        if (blob.diff > limit) return true;
    }
}

void GrowBlob(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, int startBudget, int costFactor,
              RandomGenerator& random, ColourBlob& blob) {
    blob.minX = dst.width();
    blob.minY = dst.height();
    blob.maxX = blob.maxY = 0;
    blob.samples = 0;
    std::array<int, kBlobRays> lengths;
    RayLengths(src, dst, rays, startBudget, costFactor, blob, lengths);
    int previous = 0;
    for (int i = 0; i < kBlobRays; ++i) {
        int m = lengths[i];
        if (previous > 0) m = (4 * m + 7 * previous) / 11;
        m = m * (100 - random.next(6)) / 100;
        previous = m;
        blob.outline[i] = {blob.x + rays.x[i].at(m), blob.y + rays.y[i].at(m)};
    }
}

long long BlobWork(const ColourBlob& blob) {
    if (blob.minX > blob.maxX || blob.minY > blob.maxY) return blob.samples;
    return blob.samples + static_cast<long long>(blob.maxX - blob.minX + 1) * (blob.maxY - blob.minY + 1);
}

BlobPainter::BlobPainter(int width, int height, const PaperTable& paper, VectorWidth vectors)
    : canvas_(width, height), paperColumns_(std::min(kPaperColumns, width + 255)), width_(vectors) {
    // A printed pixel reads the paper at ((x + its red) mod 1023, y mod 767).
    const int rows = std::min(kPaperRows, height), mean = paper.mean();
    std::array<std::int8_t, 256> offsetOf;
    for (int grain = 0; grain < 256; ++grain) offsetOf[grain] = static_cast<std::int8_t>((mean - grain) * 64 / 255);
    // Eight bytes of padding for the wide print's reads past a run's end.
    paperOffsets_.resize(static_cast<std::size_t>(rows) * paperColumns_ + 8);
    for (int column = 0; column < paperColumns_; ++column)
        for (int row = 0; row < rows; ++row)
            paperOffsets_[static_cast<std::size_t>(row) * paperColumns_ + column] = offsetOf[paper.at(column, row)];
}

void BlobPainter::lay(Bitmap& dst, const ColourBlob& blob, RandomGenerator& random) {
    const bool boxed = blob.minX <= blob.maxX && blob.minY <= blob.maxY;
    if (boxed) {
        drawBox(dst, blob);
        if (std::abs(blob.minX - blob.maxX) + std::abs(blob.minY - blob.maxY) >= 20) printPaper(blob);
    }
    const int base = random.next(30 - blob.diff * 30 / 765) + 5;
    if (boxed) blend(dst, blob, base, random);
}

void BlobPainter::drawBox(const Bitmap& dst, const ColourBlob& blob) {
    const std::size_t bytes = static_cast<std::size_t>(blob.maxX - blob.minX + 1) * 3;
    for (int y = blob.minY; y <= blob.maxY; ++y) std::memcpy(canvas_.pixel(blob.minX, y), dst.pixel(blob.minX, y), bytes);
    const Rgb colour{blob.colour[2], blob.colour[1], blob.colour[0]};
    FillSpans(canvas_, spans_.polygonCover(blob.outline, {blob.minX, blob.minY, blob.maxX + 1, blob.maxY + 1}), colour);
}

void BlobPainter::printPaper(const ColourBlob& blob) {
    const PaperPrint print(blob.colour);
    const bool wide = width_ != VectorWidth::Bytes16;
    const int shift = blob.colour[2];  // the blob's red moves the paper pattern
    for (int py = blob.minY; py <= blob.maxY; ++py) {
        std::uint8_t* p = canvas_.pixel(blob.minX, py);
        const std::int8_t* offsets = paperOffsets_.data() + static_cast<std::size_t>(py % kPaperRows) * paperColumns_;
        // The row in runs of consecutive paper columns, the pattern wrapping
        // after its last.
        int column = (blob.minX + shift) % kPaperColumns;
        for (int left = blob.maxX - blob.minX + 1; left > 0; column = 0) {
            const int run = std::min(left, kPaperColumns - column);
            if (wide)
                PrintRunWide(p, offsets + column, run, print);
            else
                PrintRun(p, offsets + column, 0, run, print);
            p += 3 * run;
            left -= run;
        }
    }
}

void BlobPainter::blend(Bitmap& dst, const ColourBlob& blob, int base, RandomGenerator& random) {
    const int columns = blob.maxX - blob.minX + 1, rows = blob.maxY - blob.minY + 1;
    jitter_.resize(static_cast<std::size_t>(columns) * rows);
    // Drawn columns outer, as the pixels are laid; kept by rows and mixed
    // row by row.
    for (int column = 0; column < columns; ++column) DrawFives(random, rows, jitter_.data() + column, columns, width_);
    alpha_.resize(3 * static_cast<std::size_t>(columns) + 1);
    const long long firstDx = blob.minX - blob.x, lastDx = blob.maxX - blob.x;
    for (int row = 0; row < rows; ++row) {
        const int py = blob.minY + row, dy = py - blob.y;
        const std::uint8_t* jitter = jitter_.data() + static_cast<std::size_t>(row) * columns;
        const long long farthest = std::max(firstDx * firstDx, lastDx * lastDx) + 1LL * dy * dy;
        const int wide = width_ != VectorWidth::Bytes16 && farthest < kFloatRoots ? columns / 16 * 16 : 0;
        if (wide > 0) WideMixes(static_cast<int>(firstDx), dy, wide, base, jitter, alpha_.data());
        PlainMixes(firstDx + wide, dy, wide, columns, base, jitter, alpha_.data());
        // A pixel of the canvas's colour keeps the painting: (a x d + (100 -
        // a) x d) div 100 is d.
        MixRow(dst.pixel(blob.minX, py), canvas_.pixel(blob.minX, py), alpha_.data(), 3 * columns);
    }
}

}  // namespace mq
