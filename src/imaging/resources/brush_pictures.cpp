// Brushes: the sheet of brush-stroke tips, the default custom tip, the 3-D
// brush and the three brushes of the simulated brush strokes. Every mark is
// laid bristle by bristle, so it shows streaks and dry edges like a real one.
#include <cmath>
#include <numbers>
#include <vector>

#include "imaging/resources/resource_pictures.h"
#include "imaging/resources/synthesis.h"
#include "imaging/ops/single_math.h"

namespace mq::resources {

namespace {

constexpr float kCentre = kBrushCellSize / 2.f;
// Marks stay within this distance of the cell's centre, so a tip turned by
// any angle about its centre loses nothing in the corners.
constexpr float kReach = 106.f;

float Uniform(RandomGenerator& random, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(random.nextReal());
}

// A mark of the given length and width across the cell's centre at `angle`,
// its middle pulled sideways by `bend`.
BristleMark Across(float angle, float length, float width, float bend) {
    length = std::min(length, 2.f * kReach - width);
    const float c = CosSingle(angle), s = SinSingle(angle);
    BristleMark mark{{kCentre - c * length / 2, kCentre - s * length / 2},
                     {kCentre - s * bend, kCentre + c * bend},
                     {kCentre + c * length / 2, kCentre + s * length / 2}};
    mark.width = width;
    mark.bristles = std::max(8, static_cast<int>(width));
    return mark;
}

// The marks of tip t. Tips 11 and 36 are the two the matched brush strokes
// use; the others run through six kinds of mark at random angles.
std::vector<BristleMark> TipMarks(int t, RandomGenerator& random) {
    if (t == 11) {  // dark grey, tapered, from the lower left up to the right
        return {{.from = {58, 190}, .bend = {112, 118}, .to = {192, 60}, .width = 40, .bristles = 44,
                 .darkness = 1.2f, .dryness = 0.1f, .taperIn = 0.15f, .taperOut = 0.5f, .bristleRadius = 1.2f}};
    }
    if (t == 36) {  // lighter and streaky, from the upper left down to the right
        return {{.from = {60, 66}, .bend = {132, 110}, .to = {190, 186}, .width = 44, .bristles = 26,
                 .darkness = 0.7f, .dryness = 0.5f, .taperIn = 0.2f, .taperOut = 0.3f}};
    }
    const float angle = Uniform(random, 0.f, std::numbers::pi_v<float>);
    const float darkness = Uniform(random, 0.6f, 1.4f);
    std::vector<BristleMark> marks;
    switch (t % 6) {
    case 0:  // long tapered stroke
        marks.push_back(Across(angle, Uniform(random, 150, 190), Uniform(random, 28, 44), Uniform(random, -25, 25)));
        marks.back().taperOut = 0.5f;
        break;
    case 1:  // flat, dry stroke
        marks.push_back(Across(angle, Uniform(random, 120, 160), Uniform(random, 40, 56), Uniform(random, -10, 10)));
        marks.back().dryness = Uniform(random, 0.4f, 0.6f);
        marks.back().taperIn = marks.back().taperOut = 0.08f;
        break;
    case 2:  // round dab: painted whole, not as a mark (see TipInk)
        break;
    case 3:  // curved stroke
        marks.push_back(Across(angle, 140, Uniform(random, 26, 36), Uniform(random, 45, 60)));
        break;
    case 4:  // comma: pressed down, then lifted
        marks.push_back(Across(angle, Uniform(random, 80, 100), Uniform(random, 36, 48), Uniform(random, -20, 20)));
        marks.back().taperIn = 0.05f;
        marks.back().taperOut = 0.7f;
        break;
    default: {  // splayed: narrow marks fanning out from one place
        const BristleMark spine = Across(angle, 170, 0, 0);
        for (int i = -1; i <= 1; ++i) {
            const float a = angle + 0.3f * i, length = 150.f;
            BristleMark mark{spine.from,
                             {spine.from.x + CosSingle(a) * length / 2, spine.from.y + SinSingle(a) * length / 2},
                             {spine.from.x + CosSingle(a) * length, spine.from.y + SinSingle(a) * length}};
            mark.width = Uniform(random, 12, 16);
            mark.bristles = 12;
            mark.taperIn = 0.1f;
            mark.taperOut = 0.6f;
            marks.push_back(mark);
        }
        break;
    }
    }
    for (BristleMark& mark : marks) mark.darkness = darkness;
    return marks;
}

// Fades alpha from 1 inside `inner` to 0 at `outer` (parts of the picture's
// half sizes), so a brush has soft edges whatever its bristles do.
float RadialFade(int x, int y, int w, int h, float inner, float outer) {
    const float dx = (x + 0.5f - w / 2.f) / (w / 2.f), dy = (y + 0.5f - h / 2.f) / (h / 2.f);
    const float r = std::sqrt(dx * dx + dy * dy);
    const float t = std::clamp((outer - r) / (outer - inner), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// A brush picture of the bristle ink's cover as alpha over one colour.
BrushBitmap BrushOf(const Field& ink, float strength, std::uint8_t grey, float inner, float outer) {
    BrushBitmap brush(ink.width(), ink.height());
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) {
            std::uint8_t* p = brush.pixel(x, y);
            p[0] = p[1] = p[2] = grey;
            const float cover = 1.f - ExpSingle(-strength * ink.at(x, y));
            p[3] = ToByte(255.f * cover * RadialFade(x, y, ink.width(), ink.height(), inner, outer));
        }
    return brush;
}

// The ink of tip t: its marks, or a round dab.
Field TipInk(int t, RandomGenerator& random) {
    Field ink(kBrushCellSize, kBrushCellSize);
    if (t % 6 == 2 && t != 11 && t != 36) {
        const Dab dab{kCentre, kCentre, Uniform(random, 40, 60), Uniform(random, 0.f, std::numbers::pi_v<float>)};
        ink.add(PaintDab(kBrushCellSize, kBrushCellSize, dab, static_cast<std::uint32_t>(t)),
                Uniform(random, 1.2f, 2.4f));
        return ink;
    }
    for (const BristleMark& mark : TipMarks(t, random)) PaintBristleMark(ink, mark, random);
    return ink;
}

}  // namespace

Bitmap MakeBrushTipSheet() {
    Bitmap sheet(kBrushColumns * kBrushCellSize, kBrushRows * kBrushCellSize);
    RandomGenerator random(1969);
    for (int t = 0; t < kBrushTipCount; ++t) {
        const Field ink = TipInk(t, random);
        PlaceTile(sheet, ToGreyBitmap(InkToGrey(ink, 1.2f)), kBrushCellSize * (t % kBrushColumns),
                  kBrushCellSize * (t / kBrushColumns));
    }
    return sheet;
}

Bitmap MakeCustomBrushDefault() {
    constexpr float half = kCustomBrushSize / 2.f;
    const Dab dab{half, half, half / 1.42f, 0.6f};
    Field ink(kCustomBrushSize, kCustomBrushSize);
    ink.add(PaintDab(kCustomBrushSize, kCustomBrushSize, dab, 64), 2.2f);
    return ToGreyBitmap(InkToGrey(ink, 1.f));
}

BrushBitmap MakePaintBrush3D() {
    // A flat brush pressed down: a broad, short sweep of many bristles.
    const BristleMark sweep{.from = {47, 6}, .bend = {47, 47}, .to = {47, 89}, .width = 84, .bristles = 70,
                            .dryness = 0.3f, .taperIn = 0.06f, .taperOut = 0.06f, .bristleRadius = 1.1f};
    Field ink(kBrush3DWidth, kBrush3DHeight);
    RandomGenerator random(69006);
    PaintBristleMark(ink, sweep, random);
    return BrushOf(ink, 1.4f, 0, 0.7f, 1.05f);
}

BrushBitmap MakeSimulatedBrush(SimulatedBrush which) {
    struct Size {
        int w, h;
    };
    const Size size = which == SimulatedBrush::Large    ? Size{80, 80}
                      : which == SimulatedBrush::Medium ? Size{54, 56}
                                                        : Size{38, 39};
    const Dab dab{size.w / 2.f, size.h / 2.f, 0.42f * std::min(size.w, size.h), 0.5f, 0.5f};
    const Field cover = PaintDab(size.w, size.h, dab, static_cast<std::uint32_t>(5000 + size.w));
    BrushBitmap brush(size.w, size.h);
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
            std::uint8_t* p = brush.pixel(x, y);
            p[0] = p[1] = p[2] = 40;
            p[3] = ToByte(255.f * cover.at(x, y));
        }
    return brush;
}

}  // namespace mq::resources
