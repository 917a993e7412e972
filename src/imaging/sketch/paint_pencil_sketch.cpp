#include "imaging/sketch/paint_pencil_sketch.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/ops/channel_math.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/sketch/colour_step.h"
#include "imaging/sketch/sketch_steps.h"

namespace mq {
namespace {

// The grey (R + G + B) div 3 of the grain picture at column 2 L of every
// row, for every tone L: the one value a tone pixel reads of the grain.
class GrainGreys {
public:
    explicit GrainGreys(const Bitmap& grain)
        : height_(grain.height()), greys_(256 * static_cast<std::size_t>(grain.height())) {
        if (grain.width() < kMinGrainWidth || grain.height() < kMinGrainHeight)
            throw std::invalid_argument("grain picture of " + std::to_string(grain.width()) + " x " +
                                        std::to_string(grain.height()) + " is smaller than 511 x 4");
        for (int y = 0; y < grain.height(); ++y)
            for (int tone = 0; tone < 256; ++tone) {
                const std::uint8_t* p = grain.pixel(2 * tone, y);
                greys_[256 * static_cast<std::size_t>(y) + tone] =
                    static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
            }
    }
    int height() const { return height_; }
    const std::uint8_t* row(int y) const { return greys_.data() + 256 * static_cast<std::size_t>(y); }

private:
    int height_;
    std::vector<std::uint8_t> greys_;
};

// Draws one row: Src row y (with its neighbours) into Dst row y - 1.
class PencilRow {
public:
    PencilRow(const EffectParameters& params, const GrainGreys& grain, bool soften)
        : p_(params), grain_(grain), patchLightens_(!soften) {}

    void draw(const Bitmap& src, Bitmap& dst, int y, RandomGenerator& random) {
        const std::uint8_t* up = src.row(y - 1);
        const std::uint8_t* mid = src.row(y);
        const std::uint8_t* down = src.row(y + 1);
        std::uint8_t* out = dst.row(y - 1);
        grainRow_ = grain_.row(y % (grain_.height() - 2) + 1);
        for (int i = 3; i < 3 * (src.width() - 1); i += 3, out += 3) {
            const std::uint8_t* c = mid + i;
            const int tone = (3 * c[2] + 6 * c[1] + c[0]) / 10;
            if (random.next(100) >= 92) {
                jumpGrain(random);
                patch_ = random.next(100) > 50;
            }
            const int e1 = (ColourDifference(c, mid + i - 3) + ColourDifference(c, up + i - 3)) / 4;
            const int e2 = (ColourDifference(c, up + i) + ColourDifference(c, down + i - 3)) / 4;
            if (e1 >= p_.P1 || e2 >= p_.P1) {
                patch_ = random.next(100) > 50;
                jumpGrain(random);
                edge(mid + i - 3, 255 - 2 * p_.P2 - e1 - e2, out);
            } else {
                for (int k = 0; k < 3; ++k) random.next(1);
                this->tone(mid + i - 3, tone, out);
            }
        }
    }

private:
    void jumpGrain(RandomGenerator& random) { grainRow_ = grain_.row(random.next(grain_.height() - 3) + 1); }

    // The left neighbour shifted on every channel, then P3 percent of it kept
    // and the rest taken from its grey.
    void edge(const std::uint8_t* left, int shift, std::uint8_t* out) const {
        int v[3], sum = 0;
        for (int k = 0; k < 3; ++k) sum += v[k] = Clamp255(left[k] + shift);
        const int grey = (100 - p_.P3) * sum / 3;
        for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>((p_.P3 * v[k] + grey) / 100);
    }

    // The left neighbour in steps of 10, shifted by the tone against the grain.
    void tone(const std::uint8_t* left, int tone, std::uint8_t* out) const {
        int q[3];
        for (int k = 0; k < 3; ++k) q[k] = left[k] / 10 * 10;
        int shift = tone - grainRow_[tone] + 2 * (p_.P4 - 127) + tone * p_.P5 / 64 - p_.P5;
        if (patch_ && patchLightens_) shift += tone / 2;
        const int grey = Clamp255((q[0] + q[1] + q[2]) / 3 + shift);
        for (int k = 0; k < 3; ++k)
            out[k] = static_cast<std::uint8_t>((p_.P3 * Clamp255(q[k] + shift) + (100 - p_.P3) * grey) / 100);
    }

    const EffectParameters& p_;
    const GrainGreys& grain_;
    bool patchLightens_;
    bool patch_ = false;
    const std::uint8_t* grainRow_ = nullptr;
};

// With the soften option: every inner pixel of grey 1 or of 254 and more
// becomes (2 x itself + its 8 neighbours) div 10 on each channel, in place,
// so the pixels before it in the walk feed it already smoothed.
void SmoothWhiteSpecks(Bitmap& bmp) {
    const std::size_t stride = bmp.stride();
    for (int y = 1; y < bmp.height() - 1; ++y) {
        std::uint8_t* p = bmp.row(y);
        for (int i = 3; i < 3 * (bmp.width() - 1); i += 3) {
            const int grey = (p[i] + p[i + 1] + p[i + 2]) / 3;
            if (grey != 1 && grey < 254) continue;
            for (int k = i; k < i + 3; ++k) {
                const std::uint8_t* a = p + k - stride;
                const std::uint8_t* b = p + k + stride;
                const int around = a[-3] + a[0] + a[3] + p[k - 3] + p[k + 3] + b[-3] + b[0] + b[3];
                p[k] = static_cast<std::uint8_t>((2 * p[k] + around) / 10);
            }
        }
    }
}

}  // namespace

void PaintPencilSketch(const Bitmap& src, Bitmap& dst, const EffectParameters& params,
                       const Bitmap& grain, const FinishingOptions& finish, const RunContext& run) {
    RandomGenerator& random = run.random;
    random.setSeed(1969);
    CheckColumns(src);
    const GrainGreys greys(grain);
    MakeWhiteSheet(src, dst);
    PencilRow row(params, greys, finish.soften);
    const int h = src.height();
    EngineProgress progress(run.host, 2, 3, h - 3,
                            {Beat::Report().whileBusy(), Beat::Pump().whileBusy(), Beat::Stop()});
    for (int y = 1; y < h - 1; ++y) {
        if (!progress.step(y - 1)) return;
        row.draw(src, dst, y, random);
    }
    if (finish.soften) SmoothWhiteSpecks(dst);
    ApplyTextureOption(dst, finish, kStandardTextureStrengths, TexturePeriod::FullTile);
}

}  // namespace mq
