#include "imaging/ops/preview_stretch.h"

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

}  // namespace

void StretchIntoPreview(Bitmap& preview, const Bitmap& bmp) {
    const int width = preview.width() - 2, height = preview.height() - 2;
    if (width <= 0 || height <= 0 || bmp.empty()) return;
    std::vector<int> offsets(static_cast<std::size_t>(width));
    // The pixels copied as four bytes, the fourth overwritten by the next
    // pixel: all but the last, and only while the source's fourth byte
    // still lies in its row's memory.
    int wide = 0;
    StretchSources column(bmp.width(), width);
    for (int i = 0; i < width; ++i, column.next()) {
        offsets[i] = 3 * *column;
        if (i + 1 < width && static_cast<std::size_t>(offsets[i]) + 4 <= bmp.stride()) wide = i + 1;
    }
    StretchSources row(bmp.height(), height);
    for (int y = 0; y < height; ++y, row.next()) {
        const std::uint8_t* in = bmp.row(*row);
        std::uint8_t* out = preview.pixel(1, y + 1);
        int i = 0;
        for (; i < wide; ++i, out += 3) std::memcpy(out, in + offsets[i], 4);
        for (; i < width; ++i, out += 3) std::memcpy(out, in + offsets[i], 3);
    }
}

}  // namespace mq
