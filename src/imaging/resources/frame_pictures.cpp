// The picture frames of the frames window: landscape pictures of an empty
// moulded frame whose opening is one plain light colour. Each frame has its
// own size, moulding profile, wood or metal colour and grain, lit from the
// top left, with mitred corners and a thin shadow where the moulding meets
// the opening. No pixel of the moulding has a blue byte above 200, so none
// passes the light test of the frame step; the opening's blue byte is 238.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "imaging/resources/resource_pictures.h"
#include "imaging/resources/synthesis.h"

namespace mq::resources {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgb kOpening{246, 244, 238};
constexpr int kMaxFrameBlue = 200;

enum class Profile {
    Classic,  // round outer lip, cove, bead, flat, sloping inner edge
    Flat,     // a narrow round lip, a broad flat face, a bright inner step
    Ornate,   // the classic profile with beaded bands along the length
    Scoop,    // a lip, one wide scoop, a bright inner lip
};

struct FrameLook {
    int width, height;
    float border;  // the moulding's width, as a part of the picture's height
    Rgb base, accent;
    float grain;   // strength of the wood grain, 0 for metal
    Profile profile;
    std::uint32_t seed;
};

// Frames 1 .. 14; frame 9 repeats frame 8.
constexpr std::array<FrameLook, kFramePictureCount> kLooks = {{
    {1500, 1125, 0.15f, {112, 70, 38}, {170, 120, 60}, 0.18f, Profile::Classic, 101},   // walnut
    {1500, 1125, 0.17f, {176, 134, 52}, {222, 184, 92}, 0.04f, Profile::Ornate, 102},   // gilded
    {1500, 1125, 0.08f, {34, 32, 32}, {90, 88, 86}, 0.03f, Profile::Flat, 103},         // black
    {1500, 1125, 0.13f, {196, 176, 140}, {150, 120, 84}, 0.14f, Profile::Classic, 104}, // limed oak
    {1500, 1125, 0.20f, {104, 40, 28}, {180, 140, 70}, 0.16f, Profile::Scoop, 105},     // mahogany
    {2551, 1945, 0.19f, {150, 112, 44}, {214, 176, 86}, 0.05f, Profile::Ornate, 106},   // antique gold
    {892, 600, 0.12f, {150, 150, 156}, {196, 196, 200}, 0.02f, Profile::Flat, 107},     // silver
    {799, 598, 0.14f, {44, 78, 56}, {176, 146, 74}, 0.06f, Profile::Classic, 108},      // green paint
    {799, 598, 0.14f, {44, 78, 56}, {176, 146, 74}, 0.06f, Profile::Classic, 108},      // the same
    {1800, 1453, 0.16f, {140, 62, 40}, {196, 122, 72}, 0.15f, Profile::Scoop, 110},     // cherry
    {1796, 1496, 0.14f, {28, 22, 20}, {200, 160, 70}, 0.08f, Profile::Classic, 111},    // ebony, gold lip
    {1800, 1475, 0.12f, {200, 160, 100}, {160, 110, 60}, 0.20f, Profile::Flat, 112},    // pine
    {1800, 1514, 0.15f, {120, 84, 50}, {190, 150, 96}, 0.05f, Profile::Ornate, 113},    // bronze
    {1800, 1466, 0.13f, {150, 28, 24}, {210, 170, 80}, 0.04f, Profile::Scoop, 114},     // red lacquer
}};

// A bump of height `h` over the part [0, 1] of a band.
float Bump(float u, float h) { return h * std::sin(kPi * u); }

// The moulding's height at `t` (0 at the outer edge, 1 at the opening) and
// whether the accent colour shows there; `along` is the position along the
// side, for the beads.
struct Surface {
    float height;
    bool accent;
};

Surface HeightOf(Profile profile, float t, float along) {
    const auto in = [t](float a, float b) { return t >= a && t < b; };
    const auto u = [t](float a, float b) { return (t - a) / (b - a); };
    switch (profile) {
    case Profile::Flat:
        if (in(0.f, 0.12f)) return {Bump(u(0.f, 0.12f), 0.5f), false};
        if (in(0.12f, 0.88f)) return {0.f, false};
        return {0.3f - 0.6f * u(0.88f, 1.f), true};
    case Profile::Scoop:
        if (in(0.f, 0.15f)) return {Bump(u(0.f, 0.15f), 0.6f), false};
        if (in(0.15f, 0.85f)) return {-Bump(u(0.15f, 0.85f), 1.1f), false};
        return {Bump(u(0.85f, 1.f), 0.4f), true};
    case Profile::Classic:
    case Profile::Ornate: {
        const bool ornate = profile == Profile::Ornate;
        if (in(0.f, 0.18f)) return {Bump(u(0.f, 0.18f), 0.6f), ornate};
        if (in(0.18f, 0.62f)) return {-Bump(u(0.18f, 0.62f), 0.8f), false};
        if (in(0.62f, 0.74f)) {
            // The ornate moulding's bead row.
            const float beads = ornate ? std::abs(std::sin(along * kPi / 22.f)) : 0.f;
            return {Bump(u(0.62f, 0.74f), ornate ? 0.3f + 0.4f * beads : 0.5f), true};
        }
        if (in(0.74f, 0.92f)) return {0.f, false};
        return {-0.6f * u(0.92f, 1.f), ornate};
    }
    }
    return {0.f, false};
}

enum class Side { Top, Left, Bottom, Right };

// How the side faces the light from the top left.
float SideLight(Side side) {
    switch (side) {
    case Side::Top:
        return 1.06f;
    case Side::Left:
        return 1.f;
    case Side::Right:
        return 0.86f;
    default:
        return 0.78f;
    }
}

// One pixel of the moulding at depth d (pixels from the outer edge) on a
// side, `along` pixels along it.
Rgb MouldingPixel(const FrameLook& look, Side side, float d, float along, float border, bool mitre) {
    const float t = d / border, step = 1.f / border;
    const Surface here = HeightOf(look.profile, t, along);
    const float slope = (HeightOf(look.profile, std::min(t + step, 0.9999f), along).height - here.height) / step;
    // A surface rising inward faces the light on the top and left sides.
    const float facing = side == Side::Top || side == Side::Left ? 1.f : -1.f;
    float shade = SideLight(side) * (0.82f + std::clamp(0.12f * slope * facing, -0.5f, 0.6f));
    if (t > 0.975f) shade *= 0.55f;  // the shadow at the opening
    if (mitre) shade *= 0.8f;
    const float wave = 6.f * ValueNoise(along * 0.003f, d * 0.02f, look.seed);
    const float grain = 1.f + look.grain * std::sin(0.35f * d + wave) * (0.6f + 0.4f * ValueNoise(along * 0.01f, d * 0.1f, look.seed + 7));
    const Rgb colour = here.accent ? look.accent : look.base;
    const auto channel = [&](int c, int cap) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(c * shade * grain)), 0, cap));
    };
    return {channel(colour.r, 255), channel(colour.g, 255), channel(colour.b, kMaxFrameBlue)};
}

}  // namespace

Bitmap MakeFramePicture(int number) {
    if (number < 1 || number > kFramePictureCount) throw std::out_of_range("no frame picture of that number");
    const FrameLook& look = kLooks[static_cast<std::size_t>(number - 1)];
    const int w = look.width, h = look.height;
    const float border = std::round(look.border * static_cast<float>(h));
    Bitmap frame(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
            const int d = std::min(dx, dy);
            if (d >= border) {
                SetRgb(frame, x, y, kOpening);
                continue;
            }
            const bool horizontal = dy < dx;
            const Side side = horizontal ? (y < h / 2 ? Side::Top : Side::Bottom) : (x < w / 2 ? Side::Left : Side::Right);
            const float along = static_cast<float>(horizontal ? x : y);
            SetRgb(frame, x, y, MouldingPixel(look, side, static_cast<float>(d), along, border, dx == dy));
        }
    }
    return frame;
}

}  // namespace mq::resources
