#include "imaging/ops/sliding_median.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace mq {
namespace {

// The samples of one window, per channel, with each channel's tracked
// median and the count of samples below it.
class WindowHistograms {
public:
    void add(const std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) {
            ++bins_[c][p[c]];
            below_[c] += p[c] < median_[c];
        }
        ++count_;
    }

    void remove(const std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) {
            --bins_[c][p[c]];
            below_[c] -= p[c] < median_[c];
        }
        --count_;
    }

    // The median of each channel of the window as it stands.
    void median(std::uint8_t* out) {
        const std::uint32_t half = count_ / 2;
        for (int c = 0; c < 3; ++c) {
            if (count_ % 2) {
                out[c] = static_cast<std::uint8_t>(select(c, half));
            } else {
                const int low = select(c, half - 1);
                out[c] = static_cast<std::uint8_t>((low + above(c, half)) / 2);
            }
        }
    }

private:
    // The k-th smallest sample (from 0) of channel c; moves the tracked
    // median there.
    int select(int c, std::uint32_t k) {
        const std::array<std::uint32_t, 256>& h = bins_[c];
        int m = median_[c];
        std::uint32_t below = below_[c];
        while (below > k) below -= h[--m];
        while (below + h[m] <= k) below += h[m++];
        median_[c] = m;
        below_[c] = below;
        return m;
    }

    // The k-th smallest sample of channel c when the (k - 1)-th is the
    // tracked median: the same bin or the next one holding samples.
    int above(int c, std::uint32_t k) const {
        const std::array<std::uint32_t, 256>& h = bins_[c];
        int m = median_[c];
        if (below_[c] + h[m] > k) return m;
        while (h[++m] == 0) {
        }
        return m;
    }

    std::array<std::array<std::uint32_t, 256>, 3> bins_{};
    std::array<int, 3> median_{};
    std::array<std::uint32_t, 3> below_{};
    std::uint32_t count_ = 0;
};

// Walks one block of a picture in a snake: left to right on its first row,
// right to left on the next, one row down between them.
class SnakeWalk {
public:
    SnakeWalk(const Bitmap& bmp, int radius) : bmp_(bmp), radius_(radius) {}

    void run(Bitmap& result, MedianBlock block) {
        int x = block.x0;
        addBlock(columnsAround(x), rowsAround(block.y0));
        for (int y = block.y0; y < block.y1; ++y) {
            const int step = (y - block.y0) % 2 == 0 ? 1 : -1;
            const int last = step > 0 ? block.x1 - 1 : block.x0;
            for (;; x += step) {
                hist_.median(result.pixel(x, y));
                if (x == last) break;
                moveAcross(x, step, rowsAround(y));
            }
            if (y + 1 < block.y1) moveDown(y, columnsAround(x));
        }
    }

private:
    struct Span {
        int first, last;
    };

    Span columnsAround(int x) const {
        return {std::max(x - radius_, 0), std::min(x + radius_, bmp_.width() - 1)};
    }
    Span rowsAround(int y) const {
        return {std::max(y - radius_, 0), std::min(y + radius_, bmp_.height() - 1)};
    }

    void addBlock(Span columns, Span rows) {
        for (int y = rows.first; y <= rows.last; ++y)
            for (int x = columns.first; x <= columns.last; ++x) hist_.add(bmp_.pixel(x, y));
    }

    // The window of x moves to x + step: the column leaving it is counted
    // out and the column entering it counted in, where they lie inside.
    void moveAcross(int x, int step, Span rows) {
        const int leaving = x - step * radius_, entering = x + step * (radius_ + 1);
        const bool out = leaving >= 0 && leaving < bmp_.width();
        const bool in = entering >= 0 && entering < bmp_.width();
        for (int y = rows.first; y <= rows.last; ++y) {
            const std::uint8_t* row = bmp_.row(y);
            if (out) hist_.remove(row + 3 * leaving);
            if (in) hist_.add(row + 3 * entering);
        }
    }

    // The window of row y moves to row y + 1.
    void moveDown(int y, Span columns) {
        const int leaving = y - radius_, entering = y + radius_ + 1;
        if (leaving >= 0)
            for (int x = columns.first; x <= columns.last; ++x) hist_.remove(bmp_.pixel(x, leaving));
        if (entering < bmp_.height())
            for (int x = columns.first; x <= columns.last; ++x) hist_.add(bmp_.pixel(x, entering));
    }

    const Bitmap& bmp_;
    const int radius_;
    WindowHistograms hist_;
};

}  // namespace

void SlidingMedianBlock(const Bitmap& bmp, int radius, Bitmap& result, MedianBlock block) {
    if (block.x0 >= block.x1 || block.y0 >= block.y1) return;
    SnakeWalk(bmp, radius).run(result, block);
}

}  // namespace mq
