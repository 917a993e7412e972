// The region pass against a plain rendering of its rules: every ring
// position visited and written, the statistics read column by column over
// the whole search box, the canvas's flood fill and rectangle fill. The
// pass skips painted positions, leaves rings unwritten and clears only what
// was written; its pictures must not differ by one byte, also where work
// pixels of the marker colour or seeds of that colour meet the region.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "imaging/canvas24.h"
#include "imaging/region/grow_regions.h"
#include "imaging/region/region_fixtures.h"
#include "support/case_name.h"

namespace mq {
namespace {

// Reads as marked only where a work pixel has exactly this colour, but markedAround tests just its
// green 127, so any work pixel with that green counts toward filling holes.
constexpr Rgb kMarker{255, 127, 0};

bool IsColour(const Bitmap& bmp, int x, int y, Rgb c) { return GetRgb(bmp, x, y) == c; }
// Clamps a shifted channel into 0..254, so a painted destination pixel never equals white, the
// colour that seed, side and the fill-in treat as unpainted.
std::uint8_t Painted(int c) { return static_cast<std::uint8_t>(std::clamp(c, 0, 254)); }

// The pass in flat or textured mode, busy, with no settings panel.
class PlainPass {
public:
    PlainPass(const Bitmap& src, Bitmap& dst, Bitmap& work, const RegionPaper* paper, int p1, int p2,
              RandomGenerator& random)
        : src_(src), dst_(dst), work_(work), paper_(paper), p1_(p1), p2_(p2), random_(random),
          w_(src.width()), h_(src.height()) {}

    void run() {
        const long long area = 1LL * w_ * h_;
        // Pictures under 140 pixels skip straight to the fill-in; otherwise there are at most 100
        // * (w + h) + 1 attempts, each one seed and one growth, so 150 x 110 allows 26001.
        for (long long a = 0; area >= 140 && a < 100LL * (w_ + h_) + 1; ++a) {
            // The loop also ends when 151 tries find no seed, or when coverage passes half of P1:
            // on 64 x 64 the unit is 4096 / 140 = 29 pixels, so at P1 = 8 it stops once painted_ /
            // 29 exceeds 4, that is at 145 painted pixels.
            if (!seed() || painted_ / (area / 140) > p1_ / 2) break;
            const int r = grow(a);
            // A region that stops within three rings is dropped, but the work pixels its rings
            // wrote stay there.
            if (r >= 4) keep(r);
        }
        // Every pixel still white after the loop is filled in from the source, on the paper at its
        // own position.
        for (int x = 0; x < w_; ++x)
            for (int y = 0; y < h_; ++y)
                if (IsColour(dst_, x, y, {255, 255, 255})) paint(x, y, GetRgb(src_, x, y), x, y);
    }

private:
    // Each try draws x, then y, whether it succeeds or not. A seed must be unpainted in the
    // destination and have a source channel below 250. It sets x0_, y0_ and seed_ for grow and
    // keep.
    bool seed() {
        for (int i = 0; i < 151; ++i) {
            x0_ = random_.next(w_ - 1);
            y0_ = random_.next(h_ - 1);
            const Rgb s = GetRgb(src_, x0_, y0_);
            if (IsColour(dst_, x0_, y0_, {255, 255, 255}) && (s.r < 250 || s.g < 250 || s.b < 250)) {
                seed_ = s;
                return true;
            }
        }
        return false;
    }

    int grow(long long a) {
        // The largest distance from the seed to an edge, so the last ring reaches past every side.
        const int rings = std::max({x0_, w_ - x0_, y0_, h_ - y0_});
        for (int k = 1; k <= rings; ++k) {
            // With P2 = 30: max(3, 29) + 1 = 30 at k = 1 and a = 0. It falls to 4 from k = 27 on,
            // and every 512 attempts add P2 + 1 = 31.
            const int t = std::max(p2_ / 8, p2_ - k) + 1 + static_cast<int>(a * (p2_ + 1) / 512);
            int sum = 0;
            // Top and bottom rows, then left and right columns. The corners are visited twice, and
            // sides outside the picture are skipped.
            for (const int y : {y0_ - k, y0_ + k})
                if (y >= 0 && y < h_) sum += side(t, [&](int i) { return Point{i, y}; }, x0_ - k, x0_ + k, w_);
            for (const int x : {x0_ - k, x0_ + k})
                if (x >= 0 && x < w_) sum += side(t, [&](int i) { return Point{x, i}; }, y0_ - k, y0_ + k, h_);
            // The ring ends growth when its sides' longest runs sum to at most 3, or to at most 10
            // from ring 20 on. The ring number becomes the region's radius.
            if (sum <= (k < 20 ? 3 : 10)) return k;
        }
        return rings + 1;
    }

    template <class At>
    int side(int t, At at, int from, int to, int size) {
        int current = 0, longest = 0;
        for (int i = std::max(from, 0); i <= std::min(to, size - 1); ++i) {
            const Point p = at(i);
            // Painted destination positions neither extend nor break the run.
            if (!IsColour(dst_, p.x, p.y, {255, 255, 255})) continue;
            const Rgb s = GetRgb(src_, p.x, p.y);
            // A pixel is accepted when its summed channel distance to the seed is below t, and is
            // then written into the work picture in the seed's colour.
            if (std::abs(s.r - seed_.r) + std::abs(s.g - seed_.g) + std::abs(s.b - seed_.b) < t) {
                SetRgb(work_, p.x, p.y, seed_);
                longest = std::max(longest, ++current);
            } else {
                current = 0;
            }
        }
        return longest;
    }

    void keep(int r) {
        Canvas24 canvas(work_);
        // The seed lies on no ring, so side never writes it. It is set here so the fill starts
        // from the seed's colour.
        canvas.setPixel(x0_, y0_, seed_);
        canvas.floodFill(x0_, y0_, seed_, kMarker);
        // count starts at 1, which darkens the mean: 64 pixels of red 100 give 6400 / 65 = 98.
        long long sum[3] = {0, 0, 0}, count = 1;
        // With these starts and the else branches, a seed marked alone at (5, 5) moves least to
        // (5, 5) but leaves greatest at (1, 1), so the box painted below is empty.
        Point least{w_, h_}, greatest{1, 1};
        // Marker pixels from earlier flood fills or from the starting work picture count too, if
        // they lie in the box.
        for (int x = std::max(x0_ - r, 0); x <= std::min(w_ - 1, x0_ + r); ++x)
            for (int y = std::max(y0_ - r, 0); y <= std::min(h_ - 1, y0_ + r); ++y) {
                if (!IsColour(work_, x, y, kMarker)) continue;
                const Rgb s = GetRgb(src_, x, y);
                sum[0] += s.r, sum[1] += s.g, sum[2] += s.b, ++count;
                if (x < least.x) least.x = x;
                else if (x > greatest.x) greatest.x = x;
                if (y < least.y) least.y = y;
                else if (y > greatest.y) greatest.y = y;
            }
        greatest = {std::min(greatest.x, w_ - 1), std::min(greatest.y, h_ - 1)};
        int c[3] = {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
                    static_cast<int>(sum[2] / count)};
        if (paper_) {
            // Textured mode draws one more value and moves all three means by the same amount.
            const int shift = random_.next(24) - 8;
            for (int& v : c) v = std::clamp(v + shift, 0, 255);
        }
        const Rgb mean{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                       static_cast<std::uint8_t>(c[2])};
        // Only these pixels add to painted_. Holes filled below do not count toward coverage.
        for (int x = least.x; x <= greatest.x; ++x)
            for (int y = least.y; y <= greatest.y; ++y)
                if (IsColour(work_, x, y, kMarker)) {
                    paint(x, y, mean, x0_ + c[0] + x, y0_ + c[0] + y);
                    ++painted_;
                }
        // White work pixels at least two in from the box's edges are painted with the mean when 8
        // or more pixels of their 5 x 5 window have green 127. The margin keeps that window inside
        // the picture.
        for (int x = least.x + 2; x <= greatest.x - 2; ++x)
            for (int y = least.y + 2; y <= greatest.y - 2; ++y)
                if (IsColour(work_, x, y, {255, 255, 255}) && markedAround(x, y) >= 8)
                    paint(x, y, mean, x0_ + c[0] + x, y0_ + c[0] + y);
        // The box grown by one on each side is whitened, erasing the rings and marks within it.
        // Flood-fill marks beyond it stay.
        canvas.fillRect({x0_ - r - 1, y0_ - r - 1, x0_ + r + 1, y0_ + r + 1}, {255, 255, 255});
    }

    int markedAround(int x, int y) const {
        int n = 0;
        for (int v = y - 2; v <= y + 2; ++v)
            for (int u = x - 2; u <= x + 2; ++u) n += GetRgb(work_, u, v).g == 127;
        return n;
    }

    // Paints (x, y) in `c`, on the paper at (u, v) when there is one.
    void paint(int x, int y, Rgb c, int u, int v) {
        // Without paper the shift is zero.
        const int shift = paper_ ? paper_->shift(u % RegionPaper::kColumns, v % RegionPaper::kRows) : 0;
        SetRgb(dst_, x, y, {Painted(c.r + shift), Painted(c.g + shift), Painted(c.b + shift)});
    }

    const Bitmap& src_;
    Bitmap& dst_;
    Bitmap& work_;
    const RegionPaper* paper_;
    const int p1_, p2_;
    RandomGenerator& random_;
    const int w_, h_;
    long long painted_ = 0;
    // Set by seed and read by grow, side and keep, so seed must run before each grow.
    int x0_ = 0, y0_ = 0;
    Rgb seed_{};
};

// Source pictures that lead the pass into its less travelled ways.
enum class Scene { Fields, Noise, MarkerPatches, Blobs };

constexpr Rgb kBlob{200, 40, 90};

// The noise scenes add next(40) to bases 60, 90 and 120 from a generator with state 5, so every
// run gets the same source.
Bitmap Source(Scene scene, int w, int h) {
    if (scene == Scene::Fields) return test::RegionScene(w, h);
    RandomGenerator random(5);
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto level = [&](int base) { return static_cast<std::uint8_t>(base + random.next(40)); };
            Rgb c{level(60), level(90), level(120)};
            // Blocks of exactly the marker colour seed regions of that colour,
            // whose flood fill does nothing and whose rings stay written.
            if (scene == Scene::MarkerPatches && (x / 6 + y / 4) % 5 == 0) c = kMarker;
            // 8 x 8 blobs every 30 pixels, which the work rows at y % 30 == 4 cross.
            if (scene == Scene::Blobs && x % 30 < 8 && y % 30 < 8) c = kBlob;
            SetRgb(bmp, x, y, c);
        }
    return bmp;
}

// What the work picture holds when the pass starts: white, columns of the
// marker colour, or rows of the blobs' colour through the blobs, along
// which a blob's flood fill runs on far beyond its box, leaving marker
// pixels where later regions count them.
enum class WorkStart { White, MarkerColumns, BlobRows };

struct ReferenceCase {
    const char* name;
    Scene scene;
    int w, h, p1, p2;
    bool textured;
    WorkStart work;
};

Bitmap Work(WorkStart start, int w, int h) {
    Bitmap work(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (start == WorkStart::MarkerColumns && x % 9 == 0) SetRgb(work, x, y, kMarker);
            if (start == WorkStart::BlobRows && y % 30 == 4) SetRgb(work, x, y, kBlob);
        }
    return work;
}

class ReferenceTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, PaintsWhatThePlainRulesPaint) {
    const ReferenceCase& c = GetParam();
    const Bitmap src = Source(c.scene, c.w, c.h);
    const PaperTable table = test::DiagonalPaper();
    const RegionPaper paper(table, 400);
    const RegionPaper* used = c.textured ? &paper : nullptr;
    // The plain pass gets a copy, so both passes start from equal work pictures.
    Bitmap work = Work(c.work, c.w, c.h);
    Bitmap plainDst(c.w, c.h), plainWork = work;
    // State 3 matches RegionRun(3) below, so both passes draw alike while they consume the
    // generator alike.
    RandomGenerator plainRandom(3);
    PlainPass(src, plainDst, plainWork, used, c.p1, c.p2, plainRandom).run();

    test::RegionRun run(3);
    Bitmap dst(c.w, c.h);
    EXPECT_EQ(GrowRegions(src, dst, work, RegionMode{used}, c.p1, c.p2, run.context), RegionPassEnd::Completed);
    EXPECT_EQ(dst, plainDst);
    // Equal end states show that both passes drew the same number of values.
    EXPECT_EQ(run.random.seed(), plainRandom.seed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceTest,
    testing::Values(ReferenceCase{"fieldsFlat", Scene::Fields, 150, 110, 200, 30, false, WorkStart::White},
                    ReferenceCase{"fieldsTextured", Scene::Fields, 150, 110, 200, 30, true, WorkStart::White},
                    ReferenceCase{"fieldsFullCoverage", Scene::Fields, 97, 131, 255, 8, false, WorkStart::White},
                    ReferenceCase{"noiseToleranceZero", Scene::Noise, 120, 90, 255, 0, false, WorkStart::White},
                    ReferenceCase{"noiseWideTolerance", Scene::Noise, 120, 90, 255, 200, true, WorkStart::White},
                    ReferenceCase{"markerSeeds", Scene::MarkerPatches, 130, 100, 255, 40, false, WorkStart::White},
                    ReferenceCase{"markerSeedsTextured", Scene::MarkerPatches, 130, 100, 255, 40, true,
                                  WorkStart::White},
                    ReferenceCase{"markedWork", Scene::Fields, 140, 100, 255, 30, false, WorkStart::MarkerColumns},
                    ReferenceCase{"markedWorkNoise", Scene::Noise, 100, 100, 255, 60, true, WorkStart::MarkerColumns},
                    ReferenceCase{"blobsOnWrittenRows", Scene::Blobs, 200, 130, 255, 0, false, WorkStart::BlobRows},
                    ReferenceCase{"blobsOnWrittenRowsTextured", Scene::Blobs, 200, 130, 255, 0, true,
                                  WorkStart::BlobRows}),
    test::CaseName());

}  // namespace
}  // namespace mq
