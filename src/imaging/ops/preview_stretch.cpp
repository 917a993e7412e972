#include "imaging/ops/preview_stretch.h"

#include <tmmintrin.h>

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

// A run of neighbouring pixels of a row whose source bytes lie within the
// sixteen from `from`: one shuffle picks them out, and the sixteen bytes it
// writes from `first` on end before the row's last pixel, the bytes past
// the run being overwritten by the next one.
struct ShuffleRun {
    int from, first;
    alignas(16) std::uint8_t pick[16];
};

// A row's runs from the left while a run's sixteen source bytes lie in its
// row's memory and its sixteen written bytes before the row's last pixel;
// the pixels after them are copied a word at a time.
struct ShuffledPixels {
    std::vector<ShuffleRun> runs;
    int pixels = 0;  // the runs' pixels, from the first
};

ShuffledPixels ShuffleRuns(const std::vector<int>& offsets, std::size_t stride) {
    ShuffledPixels shuffled;
    const int width = static_cast<int>(offsets.size());
    int& i = shuffled.pixels;
    while (i < width) {
        ShuffleRun run{offsets[i], i, {}};
        if (static_cast<std::size_t>(run.from) + 16 > stride || 3 * i + 16 > 3 * (width - 1)) break;
        std::memset(run.pick, 0x80, sizeof run.pick);  // zero
        for (int k = 0; k < 5 && i < width && offsets[i] + 3 <= run.from + 16; ++k, ++i)
            for (int c = 0; c < 3; ++c) run.pick[3 * k + c] = static_cast<std::uint8_t>(offsets[i] - run.from + c);
        shuffled.runs.push_back(run);
    }
    // Runs of one pixel do no better than words.
    if (2 * shuffled.runs.size() > static_cast<std::size_t>(shuffled.pixels)) shuffled = {};
    return shuffled;
}

// The pixels `first` .. offsets.size() - 1 of a row, those before `words`
// a word at a time.
void CopyWords(std::uint8_t* out, const std::uint8_t* in, const std::vector<int>& offsets, int first, int words) {
    int i = first;
    out += 3 * first;
    for (; i < words; ++i, out += 3) std::memcpy(out, in + offsets[i], 4);
    for (; i < static_cast<int>(offsets.size()); ++i, out += 3) std::memcpy(out, in + offsets[i], 3);
}

[[gnu::target("ssse3")]] void CopyShuffled(std::uint8_t* out, const std::uint8_t* in,
                                           const std::vector<ShuffleRun>& runs) {
    for (const ShuffleRun& run : runs) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + run.from));
        const __m128i picked = _mm_shuffle_epi8(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(run.pick)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * run.first), picked);
    }
}

}  // namespace

bool PreviewStretchShuffles() {
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    return shuffles;
}

void StretchIntoPreview(Bitmap& preview, const Bitmap& bmp) {
    StretchIntoPreviewWith(preview, bmp, PreviewStretchShuffles());
}

void StretchIntoPreviewWith(Bitmap& preview, const Bitmap& bmp, bool shuffles) {
    StretchRowsIntoPreviewWith(preview, bmp, 0, bmp.height(), shuffles, false);
}

void StretchRowsIntoPreview(Bitmap& preview, const Bitmap& bmp, int first, int end, bool lowestToo) {
    StretchRowsIntoPreviewWith(preview, bmp, first, end, PreviewStretchShuffles(), lowestToo);
}

void StretchRowsIntoPreviewWith(Bitmap& preview, const Bitmap& bmp, int first, int end, bool shuffles,
                                bool lowestToo) {
    const int width = preview.width() - 2, height = preview.height() - 2;
    if (width <= 0 || height <= 0 || bmp.empty()) return;
    std::vector<int> offsets(static_cast<std::size_t>(width));
    // The pixels copied as four bytes, the fourth overwritten by the next
    // pixel: all but the last, and only while the source's fourth byte
    // still lies in its row's memory.
    int words = 0;
    StretchSources column(bmp.width(), width);
    for (int i = 0; i < width; ++i, column.next()) {
        offsets[i] = 3 * *column;
        if (i + 1 < width && static_cast<std::size_t>(offsets[i]) + 4 <= bmp.stride()) words = i + 1;
    }
    const ShuffledPixels shuffled = shuffles ? ShuffleRuns(offsets, bmp.stride()) : ShuffledPixels{};
    StretchSources row(bmp.height(), height);
    for (int y = 0; y < height; ++y, row.next()) {
        const bool lowest = lowestToo && y == height - 1;
        if ((*row < first || *row >= end) && !lowest) continue;
        const std::uint8_t* in = bmp.row(*row);
        std::uint8_t* out = preview.pixel(1, y + 1);
        if (!shuffled.runs.empty()) CopyShuffled(out, in, shuffled.runs);
        CopyWords(out, in, offsets, shuffled.pixels, words);
    }
}

}  // namespace mq
