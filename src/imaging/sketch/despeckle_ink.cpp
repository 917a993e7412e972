#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/ops/engine_progress.h"
#include "imaging/sketch/ink_lines.h"

namespace mq {

namespace {

constexpr int kMargin = 3;      // half the 7 x 7 vote window
constexpr int kLastRound = 10;  // rounds 0 .. 10
constexpr int kFewChanges = 20;

// The red bytes of the picture as a round began, inside a white margin.
class VoteCopy {
public:
    VoteCopy(int w, int h)
        : stride_(w + 2 * kMargin), bytes_(static_cast<std::size_t>(stride_) * (h + 2 * kMargin), 255) {}

    void load(const Bitmap& bmp) {
        for (int y = 0; y < bmp.height(); ++y) {
            const std::uint8_t* p = bmp.row(y) + 2;
            std::uint8_t* v = row(y + kMargin) + kMargin;
            for (int x = 0; x < bmp.width(); ++x, p += 3) v[x] = *p;
        }
    }
    const std::uint8_t* row(int r) const { return bytes_.data() + static_cast<std::size_t>(r) * stride_; }
    int stride() const { return stride_; }

private:
    std::uint8_t* row(int r) { return bytes_.data() + static_cast<std::size_t>(r) * stride_; }

    int stride_;
    std::vector<std::uint8_t> bytes_;
};

// The vote E of every pixel of a row: the sum over its 7 x 7 window of
// (7 - |dx| - |dy|) times the red byte. The weight splits as (4 - |dx|) +
// (4 - |dy|) - 1, so E = tri(V) + box(U - V) across the row, with V the
// plain and U the (1, 2, 3, 4, 3, 2, 1)-weighted column sums of the window's
// seven rows, both kept running down the picture.
class VoteSums {
public:
    explicit VoteSums(const VoteCopy& copy)
        : copy_(copy), n_(copy.stride()), plain_(n_), weighted_(n_), quads_(n_), votes_(n_ - 2 * kMargin) {}

    // Moves to picture row y (window rows y .. y + 6 of the copy); rows come
    // in order from 0.
    const std::vector<int>& votes(int y) {
        if (y == 0)
            start();
        else
            moveDown(y);
        acrossRow();
        return votes_;
    }

private:
    void start() {
        std::fill(plain_.begin(), plain_.end(), 0);
        std::fill(weighted_.begin(), weighted_.end(), 0);
        for (int k = 0; k < 7; ++k) {
            const std::uint8_t* v = copy_.row(k);
            const int weight = 4 - std::abs(k - 3);
            for (int c = 0; c < n_; ++c) {
                plain_[c] += v[c];
                weighted_[c] += weight * v[c];
            }
        }
    }

    // Row y - 1 leaves the window and row y + 6 enters it; the weighted sum
    // gains rows y + 3 .. y + 6 and loses rows y - 1 .. y + 2.
    void moveDown(int y) {
        std::array<const std::uint8_t*, 8> r;
        for (int k = 0; k < 8; ++k) r[k] = copy_.row(y - 1 + k);
        for (int c = 0; c < n_; ++c) {
            plain_[c] += r[7][c] - r[0][c];
            weighted_[c] += (r[4][c] + r[5][c] + r[6][c] + r[7][c]) - (r[0][c] + r[1][c] + r[2][c] + r[3][c]);
        }
    }

    void acrossRow() {
        const int w = n_ - 2 * kMargin;
        for (int c = 0; c + 3 < n_; ++c)
            quads_[c] = plain_[c] + plain_[c + 1] + plain_[c + 2] + plain_[c + 3];
        int box = 0;
        for (int k = 0; k < 7; ++k) box += weighted_[k] - plain_[k];
        for (int x = 0; x < w; ++x) {
            votes_[x] = quads_[x] + quads_[x + 1] + quads_[x + 2] + quads_[x + 3] + box;
            if (x + 7 < n_) box += (weighted_[x + 7] - plain_[x + 7]) - (weighted_[x] - plain_[x]);
        }
    }

    const VoteCopy& copy_;
    int n_;
    std::vector<int> plain_, weighted_, quads_, votes_;
};

// Green and blue follow red, so the picture is black and white again.
void SpreadRed(Bitmap& bmp) {
    for (int y = 0; y < bmp.height(); ++y) {
        std::uint8_t* p = bmp.row(y);
        for (int x = 0; x < bmp.width(); ++x, p += 3) p[0] = p[1] = p[2];
    }
}

}  // namespace

void DespeckleInk(Bitmap& bmp, const EffectParameters& params, const RunContext& run) {
    RenderHost& host = run.host;
    const int w = bmp.width(), h = bmp.height();
    // After every row of a round: progress and events every 50 rows during a
    // run, counting the rows of all ten rounds; the stop test always. Every
    // way out ends the progress display.
    EngineProgress progress(host, 2, 2, 10 * h,
                            {Beat::Report().every(50).whileBusy(), Beat::Pump().every(50).whileBusy(), Beat::Stop()});
    progress.endOnEveryExit();
    if (params.P3 == 0 || progress.stopped()) return;
    VoteCopy copy(w, h);
    progress.begin(When::OutsidePreview);
    // 175 is the sum of the weights: the limits compare 175 times the
    // weighted mean.
    const int low = 175 * params.P3, high = 175 * (255 - params.P3);

    for (int round = 0; round <= kLastRound; ++round) {
        copy.load(bmp);
        VoteSums sums(copy);
        int changes = 0;
        for (int y = 0; y < h; ++y) {
            const std::vector<int>& votes = sums.votes(y);
            std::uint8_t* red = bmp.row(y) + 2;
            for (int x = 0; x < w; ++x, red += 3) {
                if (votes[x] <= low && *red == 255) {
                    *red = 0;
                    ++changes;
                } else if (votes[x] >= high && *red == 0) {
                    *red = 255;
                    ++changes;
                }
            }
            if (!progress.step(y, y + round * h)) {
                SpreadRed(bmp);
                return;
            }
        }
        if (changes < kFewChanges) break;
    }
    SpreadRed(bmp);
}

}  // namespace mq
