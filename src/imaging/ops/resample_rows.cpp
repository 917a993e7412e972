#include "imaging/ops/resample_rows.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

// GCC 12's own AVX-512 header leaves a conversion's unused lanes undefined on
// purpose and then warns about them wherever its functions are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace mq::resample {
namespace {

// The blend of one byte, in the form the vectors take:
// 15-bit: ((TL shl 15) + FracY (BL - TL) + WTR (TR - TL) + WBR (BR - BL)) shr 15,
// which is TL WTL + TR WTR + BL WBL + BR WBR shr 15 with WTL = InvY - WTR
// and WBL = FracY - WBR written out.
// 16.16: ((T0 shl 16) + F (B0 - T0) + B0 + W2 (T1 - T0) + W4 (B1 - B0)) shr 16,
// which is T0 W1 + T1 W2 + B0 W3 + B1 W4 shr 16 with HighW = 65536 - F,
// LowW = F + 1, W1 = HighW - W2 and W3 = LowW - W4 written out.
// Every sum stays within 0 .. 255 · 65537, so 32 bits hold it. I and U are
// signed and unsigned 32-bit lanes (or plain integers); results come back
// through references, so that wide vectors never cross a call.
template <Weighting K, class I, class U>
[[gnu::always_inline]] inline void BlendLanes(const I& tl, const I& tr, const I& bl, const I& br,
                                              const U& frac, int rowFraction, I& out) {
    if constexpr (K == Weighting::Bilinear15) {
        const I fx = (I)frac;
        const I wtr = (fx * (32768 - rowFraction)) >> 15, wbr = (fx * rowFraction) >> 15;
        out = ((tl << 15) + rowFraction * (bl - tl) + wtr * (tr - tl) + wbr * (br - bl)) >> 15;
    } else {
        const unsigned high = 65536u - rowFraction, low = rowFraction + 1u;
        const I w2 = (I)((frac * high + 32768u) >> 16);
        const I w4 = (I)((frac * low + 32768u) >> 16);
        out = ((tl << 16) + rowFraction * (bl - tl) + bl + w2 * (tr - tl) + w4 * (br - bl)) >> 16;
    }
}

template <Weighting K>
void BlendScalar(const std::uint8_t* const* rows, const std::uint16_t* frac, int rowFraction,
                 std::uint8_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        int v;
        BlendLanes<K, int, unsigned>(rows[0][i], rows[1][i], rows[2][i], rows[3][i], frac[i],
                                     rowFraction, v);
        out[i] = static_cast<std::uint8_t>(v);
    }
}

// One destination row straight from two source rows, pixel by pixel, with
// the four weights as the resamplers state them: plain sums of four
// products suit scalar code better than the vectors' written-out form.
template <Weighting K>
void BlendDirect(const std::uint8_t* top, const std::uint8_t* bottom, const RowResampler::Column* columns,
                 std::size_t count, int rowFraction, std::uint8_t* out) {
    constexpr int shift = K == Weighting::Bilinear15 ? 15 : 16;
    const unsigned upper = K == Weighting::Bilinear15 ? 32768u - rowFraction : 65536u - rowFraction;
    const unsigned lower = K == Weighting::Bilinear15 ? rowFraction : rowFraction + 1u;
    // The column is copied and the three sums made before any byte is
    // stored, so that the stores do not make the compiler read them again.
    for (const RowResampler::Column column : std::span(columns, count)) {
        const unsigned frac = static_cast<unsigned>(column.frac);
        const int wtr = K == Weighting::Bilinear15 ? (frac * upper) >> 15 : (frac * upper + 32768u) >> 16;
        const int wbr = K == Weighting::Bilinear15 ? (frac * lower) >> 15 : (frac * lower + 32768u) >> 16;
        const int wtl = static_cast<int>(upper) - wtr, wbl = static_cast<int>(lower) - wbr;
        const std::uint8_t *tl = top + column.left, *tr = top + column.right;
        const std::uint8_t *bl = bottom + column.left, *br = bottom + column.right;
        int v[3];
        for (int c = 0; c < 3; ++c) v[c] = (tl[c] * wtl + tr[c] * wtr + bl[c] * wbl + br[c] * wbr) >> shift;
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(v[c]);
        out += 3;
    }
}

constexpr int kLanes = 16;  // bytes a step; the compiler splits them to its registers
using Bytes = std::uint8_t __attribute__((vector_size(kLanes)));
using Words = std::uint16_t __attribute__((vector_size(2 * kLanes)));
using Ints = std::int32_t __attribute__((vector_size(4 * kLanes)));
using Unsigned = std::uint32_t __attribute__((vector_size(4 * kLanes)));

[[gnu::always_inline]] inline void Widen(const std::uint8_t* p, Ints& out) {
    Bytes b;
    std::memcpy(&b, p, sizeof b);
    out = __builtin_convertvector(b, Ints);
}

// kLanes bytes at a time; the last step may overlap the one before, which
// writes the same bytes again. Rows shorter than a step go byte by byte.
template <Weighting K>
[[gnu::always_inline]] inline void BlendVectors(const std::uint8_t* const* rows,
                                                const std::uint16_t* frac, int rowFraction,
                                                std::uint8_t* out, int count) {
    if (count < kLanes) return BlendScalar<K>(rows, frac, rowFraction, out, count);
    for (int i = 0;; i += kLanes) {
        const int at = std::min(i, count - kLanes);
        Words words;
        std::memcpy(&words, frac + at, sizeof words);
        const Unsigned fx = __builtin_convertvector(words, Unsigned);
        Ints tl, tr, bl, br, v;
        Widen(rows[0] + at, tl);
        Widen(rows[1] + at, tr);
        Widen(rows[2] + at, bl);
        Widen(rows[3] + at, br);
        BlendLanes<K, Ints, Unsigned>(tl, tr, bl, br, fx, rowFraction, v);
        const Bytes b = __builtin_convertvector(v, Bytes);
        std::memcpy(out + at, &b, sizeof b);
        if (at + kLanes >= count) break;
    }
}

template <Weighting K>
void BlendPlain(const std::uint8_t* const* rows, const std::uint16_t* frac, int rowFraction,
                std::uint8_t* out, int count) {
    BlendVectors<K>(rows, frac, rowFraction, out, count);
}

// The AVX2 form works in sixteen 16-bit lanes and sums products of words
// in pairs (a multiply-add per pair), with each weight as its own low 16
// bits, signed: a weight w of 32768 or more counts as w - 65536, and the
// difference it leaves, 65536 times the pixels' difference, adds exactly
// that difference once the sum is shifted down by 16. The 16.16 weights
// (Z·High + 32768) shr 16 come from the high and low halves of Z·High
// (High = 65536 makes it Z); the 15-bit ones, (Z·W) shr 15, likewise.
struct WordWeights {
    __m256i rowWeight, rowCarry;   // the row's fraction as a signed word, and all ones if it counts 65536 less
    __m256i upper, upperWhole;     // InvY (15-bit) or High (16.16) as a word, and all ones for a High of 65536
    __m256i lower, lowerWhole;     // FracY or Low likewise
};

[[gnu::target("avx2")]] inline __m256i Word(int v) { return _mm256_set1_epi16(static_cast<short>(v & 0xFFFF)); }
[[gnu::target("avx2")]] inline __m256i AllOnesIf(bool on) { return _mm256_set1_epi16(static_cast<short>(on ? -1 : 0)); }

template <Weighting K>
[[gnu::target("avx2")]] WordWeights WordWeightsOf(int rowFraction) {
    const int upper = K == Weighting::Bilinear15 ? 32768 - rowFraction : 65536 - rowFraction;
    const int lower = K == Weighting::Bilinear15 ? rowFraction : rowFraction + 1;
    return {Word(rowFraction), AllOnesIf(rowFraction >= 32768), Word(upper), AllOnesIf(upper == 65536),
            Word(lower),       AllOnesIf(lower == 65536)};
}

// Sixteen bytes of a row widened to words.
[[gnu::target("avx2")]] inline __m256i Words16(const std::uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// One column weight per lane: (Z·W + 32768) shr 16 for the 16.16 weights,
// (Z·W) shr 15 for the 15-bit ones.
template <Weighting K>
[[gnu::target("avx2")]] inline __m256i ColumnWeight(__m256i z, __m256i w, __m256i whole) {
    const __m256i high = _mm256_mulhi_epu16(z, w), low = _mm256_mullo_epi16(z, w);
    if constexpr (K == Weighting::Bilinear15)
        return _mm256_add_epi16(_mm256_slli_epi16(high, 1), _mm256_srli_epi16(low, 15));
    return _mm256_add_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(low, 15)), _mm256_and_si256(z, whole));
}

template <Weighting K>
[[gnu::target("avx2")]] void BlendWide(const std::uint8_t* const* rows, const std::uint16_t* frac,
                                       int rowFraction, std::uint8_t* out, int count) {
    if (count < kLanes) return BlendScalar<K>(rows, frac, rowFraction, out, count);
    constexpr int shift = K == Weighting::Bilinear15 ? 15 : 16;
    const WordWeights ww = WordWeightsOf<K>(rowFraction);
    const __m256i one = _mm256_set1_epi16(1);
    // In locals, since the stores could otherwise alias them for the compiler.
    const std::uint8_t *top = rows[0], *topRight = rows[1], *bottom = rows[2], *bottomRight = rows[3];
    for (int i = 0;; i += kLanes) {
        const int at = std::min(i, count - kLanes);
        const __m256i tl = Words16(top + at), tr = Words16(topRight + at);
        const __m256i bl = Words16(bottom + at), br = Words16(bottomRight + at);
        const __m256i z = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frac + at));
        const __m256i w2 = ColumnWeight<K>(z, ww.upper, ww.upperWhole);
        const __m256i w4 = ColumnWeight<K>(z, ww.lower, ww.lowerWhole);
        const __m256i down = _mm256_sub_epi16(bl, tl), right = _mm256_sub_epi16(tr, tl);
        const __m256i lowRight = _mm256_sub_epi16(br, bl);
        // FracY (bl - tl) + W2 (tr - tl) + W4 (br - bl), plus bl for the
        // 16.16 form's lower row weighing its fraction + 1; the lanes stay
        // in their 128-bit halves through unpacking and packing alike.
        const __m256i carry = K == Weighting::Bilinear15 ? _mm256_setzero_si256() : bl;
        const __m256i rowAndRight = _mm256_unpacklo_epi16(ww.rowWeight, w2);
        const __m256i rowAndRightHigh = _mm256_unpackhi_epi16(ww.rowWeight, w2);
        const __m256i sumLow = _mm256_add_epi32(
            _mm256_madd_epi16(_mm256_unpacklo_epi16(down, right), rowAndRight),
            _mm256_madd_epi16(_mm256_unpacklo_epi16(lowRight, carry), _mm256_unpacklo_epi16(w4, one)));
        const __m256i sumHigh = _mm256_add_epi32(
            _mm256_madd_epi16(_mm256_unpackhi_epi16(down, right), rowAndRightHigh),
            _mm256_madd_epi16(_mm256_unpackhi_epi16(lowRight, carry), _mm256_unpackhi_epi16(w4, one)));
        __m256i v = _mm256_add_epi16(
            tl, _mm256_packs_epi32(_mm256_srai_epi32(sumLow, shift), _mm256_srai_epi32(sumHigh, shift)));
        if constexpr (K == Weighting::Smooth16) {
            v = _mm256_add_epi16(v, _mm256_and_si256(down, ww.rowCarry));
            v = _mm256_add_epi16(v, _mm256_and_si256(right, _mm256_srai_epi16(w2, 15)));
            v = _mm256_add_epi16(v, _mm256_and_si256(lowRight, _mm256_srai_epi16(w4, 15)));
        }
        const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), bytes);
        if (at + kLanes >= count) break;
    }
}

// The AVX-512 form widens the bytes and narrows the sums back in one
// instruction each, which the generic vectors above do not get; the
// arithmetic is the same generic lanes.
template <Weighting K>
[[gnu::target("avx512f,avx512bw,avx512vl")]] void BlendWidest(const std::uint8_t* const* rows,
                                                              const std::uint16_t* frac,
                                                              int rowFraction, std::uint8_t* out,
                                                              int count) {
    if (count < kLanes) return BlendScalar<K>(rows, frac, rowFraction, out, count);
    for (int i = 0;; i += kLanes) {
        const int at = std::min(i, count - kLanes);
        Ints lanes[4], v;
        for (int r = 0; r < 4; ++r)
            lanes[r] = (Ints)_mm512_cvtepu8_epi32(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[r] + at)));
        const Unsigned fx = (Unsigned)_mm512_cvtepu16_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frac + at)));
        BlendLanes<K, Ints, Unsigned>(lanes[0], lanes[1], lanes[2], lanes[3], fx, rowFraction, v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm512_cvtepi32_epi8((__m512i)v));
        if (at + kLanes >= count) break;
    }
}

template <Weighting K>
RowResampler::BlendFunction Pick(VectorWidth width) {
    switch (width) {
        case VectorWidth::Bytes64: return BlendWidest<K>;
        case VectorWidth::Bytes32: return BlendWide<K>;
        case VectorWidth::Bytes16: break;
    }
    return BlendPlain<K>;
}

// The quads of one source row, each sixteen bytes shuffled twice; returns
// the bytes spread.
[[gnu::target("avx2")]] std::size_t ShuffleQuads(const std::uint8_t* in, const std::vector<RowResampler::Quad>& quads,
                                                 std::uint8_t* left, std::uint8_t* right) {
    for (const RowResampler::Quad& quad : quads) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + quad.base));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(left),
                         _mm_shuffle_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(quad.left))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(right),
                         _mm_shuffle_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(quad.right))));
        left += 12;
        right += 12;
    }
    return 12 * quads.size();
}

// The quads from the row's start for as long as each one's bytes lie within
// its sixteen source bytes and those within the source row.
std::vector<RowResampler::Quad> QuadsOf(const std::vector<std::int32_t>& leftOffset,
                                        const std::vector<std::int32_t>& rightOffset, int rowBytes) {
    std::vector<RowResampler::Quad> quads;
    for (std::size_t first = 0; first + 12 <= leftOffset.size(); first += 12) {
        RowResampler::Quad quad{leftOffset[first], {}, {}};
        if (quad.base + 16 > rowBytes) break;
        std::fill(std::begin(quad.left), std::end(quad.left), 0x80);  // shuffled in as 0
        std::fill(std::begin(quad.right), std::end(quad.right), 0x80);
        for (std::size_t i = 0; i < 12; ++i) {
            const std::int32_t l = leftOffset[first + i] - quad.base, r = rightOffset[first + i] - quad.base;
            if (l < 0 || l > 15 || r < 0 || r > 15) return quads;
            quad.left[i] = static_cast<std::uint8_t>(l);
            quad.right[i] = static_cast<std::uint8_t>(r);
        }
        quads.push_back(quad);
    }
    return quads;
}

}  // namespace

RowResampler::RowResampler(const Bitmap& src, int dstWidth, int dstHeight, int stepX,
                           Weighting weighting, VectorWidth width)
    : src_(src),
      blend_(weighting == Weighting::Bilinear15
                 ? Pick<Weighting::Bilinear15>(std::min(width, WidestVectors()))
                 : Pick<Weighting::Smooth16>(std::min(width, WidestVectors()))),
      direct_(dstHeight > src.height()               ? nullptr
              : weighting == Weighting::Bilinear15 ? BlendDirect<Weighting::Bilinear15>
                                                   : BlendDirect<Weighting::Smooth16>) {
    const int shift = weighting == Weighting::Bilinear15 ? 15 : 16;
    columns_.resize(dstWidth);
    int fx = 0;
    for (Column& column : columns_) {
        const int x0 = fx >> shift;
        const int x1 = x0 + 1 < src.width() ? x0 + 1 : src.width() - 1;
        column = {3 * x0, 3 * x1, fx & ((1 << shift) - 1)};
        fx += stepX;
    }
    if (direct_) return;
    const int bytes = 3 * dstWidth;
    leftOffset_.resize(bytes);
    rightOffset_.resize(bytes);
    frac_.resize(bytes);
    for (int i = 0; i < bytes; ++i) {
        const Column& column = columns_[i / 3];
        leftOffset_[i] = column.left + i % 3;
        rightOffset_[i] = column.right + i % 3;
        frac_[i] = static_cast<std::uint16_t>(column.frac);
    }
    if (std::min(width, WidestVectors()) >= VectorWidth::Bytes32)
        quads_ = QuadsOf(leftOffset_, rightOffset_, 3 * src.width());
}

RowResampler::Band RowResampler::band() const {
    Band band;
    // A quad stores sixteen bytes, four beyond its twelve.
    for (Band::SpreadRow& row : band.rows_) {
        row.left.resize(leftOffset_.size() + 4);
        row.right.resize(leftOffset_.size() + 4);
    }
    return band;
}

// Spreads source row y into the slot that does not hold row `keep`.
const RowResampler::Band::SpreadRow& RowResampler::spread(Band& band, int y, int keep) const {
    for (const Band::SpreadRow& row : band.rows_)
        if (row.source == y) return row;
    Band::SpreadRow& row = band.rows_[band.rows_[0].source == keep ? 1 : 0];
    const std::uint8_t* in = src_.row(y);
    std::uint8_t* const left = row.left.data();
    std::uint8_t* const right = row.right.data();
    const std::int32_t* const leftOffset = leftOffset_.data();
    const std::int32_t* const rightOffset = rightOffset_.data();
    const std::size_t bytes = leftOffset_.size();
    for (std::size_t k = quads_.empty() ? 0 : ShuffleQuads(in, quads_, left, right); k < bytes; ++k) {
        left[k] = in[leftOffset[k]];
        right[k] = in[rightOffset[k]];
    }
    row.source = y;
    return row;
}

void RowResampler::blend(Band& band, int top, int bottom, int rowFraction, std::uint8_t* out) const {
    if (direct_) return direct_(src_.row(top), src_.row(bottom), columns_.data(), columns_.size(), rowFraction, out);
    const Band::SpreadRow& t = spread(band, top, bottom);
    const Band::SpreadRow& b = spread(band, bottom, top);
    const std::uint8_t* rows[4] = {t.left.data(), t.right.data(), b.left.data(), b.right.data()};
    blend_(rows, frac_.data(), rowFraction, out, static_cast<int>(frac_.size()));
}

void RowResampler::blendPart(int top, int bottom, int rowFraction, int lo, int hi, std::uint8_t* out) const {
    // The columns' neighbours only ever move right along the row.
    const auto first = std::partition_point(columns_.begin(), columns_.end(),
                                            [&](const Column& c) { return c.right < 3 * lo; });
    const auto end = std::partition_point(first, columns_.end(), [&](const Column& c) { return c.left <= 3 * hi; });
    if (first == end) return;
    direct_(src_.row(top), src_.row(bottom), &*first, static_cast<std::size_t>(end - first), rowFraction,
            out + 3 * (first - columns_.begin()));
}

}  // namespace mq::resample
