// What a pane shows: the style's background, the shadow's rows, columns and
// softened bands, and the picture mapped into the pane at any zoom.
#include <gtest/gtest.h>

#include "imaging/canvas24.h"
#include "mainwindow/pane_render.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Uniform;

std::uint8_t Grey(const Bitmap& bmp, int x, int y) { return bmp.pixel(x, y)[0]; }

TEST(PaneBackgroundTest, DarkStylesHatchInOneColour) {
    Bitmap pane(64, 40);
    PaintPaneBackground(pane, true, 1000);
    EXPECT_EQ(GetRgb(pane, 0, 0), (Rgb{50, 50, 50}));   // line 0 starts here
    EXPECT_EQ(GetRgb(pane, 8, 0), (Rgb{50, 50, 50}));   // line 1
    EXPECT_EQ(GetRgb(pane, 1, 0), (Rgb{44, 44, 44}));   // between lines
}

TEST(PaneBackgroundTest, TheLightStyleAlternatesItsLineColours) {
    Bitmap pane(64, 40);
    PaintPaneBackground(pane, false, 1000);
    EXPECT_EQ(GetRgb(pane, 16, 0), (Rgb{154, 154, 154}));  // line 2
    EXPECT_EQ(GetRgb(pane, 24, 0), (Rgb{156, 156, 156}));  // line 3
    EXPECT_EQ(GetRgb(pane, 17, 0), (Rgb{171, 171, 173}));
}

TEST(PaneBackgroundTest, LinesSlopeWithTheWindowWidthNotThePaneHeight) {
    // Window 800 wide: each line runs 400 pixels left over the pane's height
    // of 100, so one row down it has moved 4 pixels left.
    Bitmap pane(80, 100);
    PaintPaneBackground(pane, true, 800);
    EXPECT_EQ(GetRgb(pane, 36, 1), (Rgb{50, 50, 50}));  // line 5 from (40, 0)
    EXPECT_EQ(GetRgb(pane, 40, 1), (Rgb{44, 44, 44}));
}

TEST(ShadowTest, AShortPictureGetsOneDarkenedRowAndColumnWithoutSoftening) {
    Bitmap pane = Uniform(200, 150, 200);
    DrawPictureShadow(pane, {50, 50, 100, 30}, true);
    EXPECT_EQ(Grey(pane, 50, 80), 130);   // the row under it, -35 %
    EXPECT_EQ(Grey(pane, 150, 80), 130);  // its last pixel, beyond the corner
    EXPECT_EQ(Grey(pane, 150, 50), 130);  // the column right of it
    EXPECT_EQ(Grey(pane, 150, 79), 130);
    EXPECT_EQ(Grey(pane, 49, 80), 200);
    EXPECT_EQ(Grey(pane, 151, 80), 200);
    EXPECT_EQ(Grey(pane, 150, 49), 200);
    EXPECT_EQ(Grey(pane, 100, 81), 200);
}

TEST(ShadowTest, ATallPictureGetsDepthSevenFadingOutward) {
    Bitmap pane = Uniform(400, 400, 200);
    const Box at{50, 20, 200, 300};
    DrawPictureShadow(pane, at, false);
    const int right = at.left + at.width, bottom = at.top + at.height;
    EXPECT_EQ(Grey(pane, 150, bottom), 130);             // next to the picture, not softened
    EXPECT_EQ(Grey(pane, at.left + 13, bottom), 200);    // starts 14 pixels in
    EXPECT_EQ(Grey(pane, at.left + 14, bottom), 130);
    EXPECT_EQ(Grey(pane, right + 3, bottom + 3), 160);   // the corner: -20 %, not softened
    EXPECT_EQ(Grey(pane, right + 2, bottom + 5), 180);   // -10 %
    EXPECT_EQ(Grey(pane, right + 7, bottom + 7), 200);   // 0 % at seven pixels out
    EXPECT_EQ(Grey(pane, right + 8, 200), 200);
    EXPECT_LT(Grey(pane, 150, bottom + 3), 200);         // inside the softened band
    EXPECT_GT(Grey(pane, 150, bottom + 3), Grey(pane, 150, bottom + 1));
}

TEST(ShadowTest, TheSourcePaneShadowStepsBackDiagonally) {
    const Box at{50, 20, 200, 300};
    const int row6 = at.top + at.height + 6;  // the softened band's outer row stays as darkened
    Bitmap source = Uniform(400, 400, 200), result = Uniform(400, 400, 200);
    DrawPictureShadow(source, at, true);
    DrawPictureShadow(result, at, false);
    EXPECT_EQ(Grey(result, at.left + 14, row6), 190);
    EXPECT_EQ(Grey(source, at.left + 16, row6), 200);
    EXPECT_EQ(Grey(source, at.left + 17, row6), 190);
}

TEST(ShadowTest, OnlyAPictureReachingBothFarEdgesCastsNone) {
    Bitmap full = Uniform(300, 300, 200);
    DrawPictureShadow(full, {-10, -10, 310, 310}, false);
    EXPECT_EQ(full, Uniform(300, 300, 200));
    Bitmap wide = Uniform(300, 300, 200);
    DrawPictureShadow(wide, {-10, 10, 310, 250}, false);
    EXPECT_EQ(Grey(wide, 100, 260), 130);
}

TEST(ShadowTest, PartsBeyondThePaneAreLeftOut) {
    Bitmap pane = Uniform(100, 100, 200);
    DrawPictureShadow(pane, {-5000, 10, 5090, 50}, true);
    EXPECT_EQ(Grey(pane, 50, 60), 130);
    EXPECT_EQ(Grey(pane, 90, 30), 130);
}

// A picture whose every pixel tells where it came from.
Bitmap Coordinates(int w, int h) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetRgb(bmp, x, y, {std::uint8_t(x % 256), std::uint8_t(y % 256), 7});
    return bmp;
}

// The frame's pixel at (x, y), with its fourth byte, which the window
// takes as opaque.
struct FramePixel {
    Rgb rgb;
    std::uint8_t fourth;
    bool operator==(const FramePixel&) const = default;
};
FramePixel PixelOf(const PaneFrame& frame, int x, int y) {
    const std::uint8_t* p = frame.pixel(x, y);
    return {{p[2], p[1], p[0]}, p[3]};
}

// Whether the frame shows exactly the 24-bit picture, every pixel opaque.
bool Shows(const PaneFrame& frame, const Bitmap& pane) {
    if (frame.width() != pane.width() || frame.height() != pane.height()) return false;
    for (int y = 0; y < pane.height(); ++y)
        for (int x = 0; x < pane.width(); ++x)
            if (!(PixelOf(frame, x, y) == FramePixel{GetRgb(pane, x, y), 255})) return false;
    return true;
}

TEST(ComposePaneTest, AHugelyZoomedPictureShowsTheSourcePixelsUnderThePane) {
    const Bitmap picture = Coordinates(2000, 1000);
    PaneScene scene;
    scene.picture = &picture;
    scene.placed = {-12345, -6789, 20000, 10000};  // 1000 %
    scene.windowWidth = 1600;
    PaneComposer composer;
    const PaneFrame& pane = composer.compose(scene, 160, 100);
    // Pane pixel x shows picture column (x + 12345) div 10.
    EXPECT_EQ(PixelOf(pane, 0, 0), (FramePixel{{1234 % 256, 678 % 256, 7}, 255}));
    EXPECT_EQ(PixelOf(pane, 159, 99), (FramePixel{{1250 % 256, 688 % 256, 7}, 255}));
}

TEST(ComposePaneTest, AHiddenPictureLeavesTheBackgroundAndAShrunkOneKeepsItsShadow) {
    const Bitmap picture = Uniform(2000, 1000, 0);
    PaneScene scene;
    scene.windowWidth = 1000;
    Bitmap background(300, 200);
    PaintPaneBackground(background, true, 1000);
    PaneComposer composer;
    EXPECT_TRUE(Shows(composer.compose(scene, 300, 200), background));
    scene.picture = &picture;
    scene.placed = {50, 50, 100, 50};  // 5 %
    const PaneFrame& pane = composer.compose(scene, 300, 200);
    EXPECT_EQ(PixelOf(pane, 75, 75), (FramePixel{{0, 0, 0}, 255}));
    EXPECT_LT(PixelOf(pane, 100, 100).rgb.r, GetRgb(background, 100, 100).r);
    scene.shadow = false;  // the held zoom runs
    EXPECT_EQ(PixelOf(composer.compose(scene, 300, 200), 100, 100).rgb, GetRgb(background, 100, 100));
}

// The pane as a fresh composer draws it, in 24 bits.
Bitmap FreshPane(const PaneScene& scene, int width, int height) {
    Bitmap pane(width, height);
    PaintPaneBackground(pane, scene.darkStyle, scene.windowWidth);
    if (!scene.picture) return pane;
    if (scene.shadow) DrawPictureShadow(pane, scene.placed, scene.steppedShadow);
    const Box& at = scene.placed;
    Canvas24(pane).stretchDraw(BlockAt(at.left, at.top, at.width, at.height), *scene.picture);
    return pane;
}

// One composer through a run's refreshes and the changes around it: every
// frame is the pane a fresh composer would draw, whatever the last one held.
TEST(ComposePaneTest, EachFrameOfAKeptComposerIsTheFreshPane) {
    const Bitmap first = Coordinates(300, 200), second = Uniform(300, 200, 90), tall = Coordinates(90, 260);
    PaneScene scene;
    scene.windowWidth = 1200;
    scene.steppedShadow = true;
    PaneComposer composer;
    struct Step {
        const Bitmap* picture;
        Box placed;
        bool shadow, darkStyle;
        int width, height;
    };
    const Step steps[] = {
        {&first, {20, 10, 150, 100}, true, true, 240, 160},    // 50 %
        {&second, {20, 10, 150, 100}, true, true, 240, 160},   // a refresh: new pixels, same place
        {&first, {20, 10, 150, 100}, false, true, 240, 160},   // the held zoom: no shadow
        {&first, {-30, -20, 300, 200}, true, true, 240, 160},  // 100 %, larger than the pane
        {&tall, {70, 5, 45, 130}, true, true, 240, 160},       // another picture, placed elsewhere
        {nullptr, {}, true, true, 240, 160},                   // hidden
        {&tall, {70, 5, 45, 130}, true, false, 240, 160},      // the light style
        {&tall, {70, 5, 45, 130}, true, false, 201, 173},      // the pane resized
        {&tall, {3, 2, 90, 260}, true, false, 201, 173},       // 100 %, an odd width
    };
    for (const Step& step : steps) {
        scene.picture = step.picture;
        scene.placed = step.placed;
        scene.shadow = step.shadow;
        scene.darkStyle = step.darkStyle;
        const PaneFrame& frame = composer.compose(scene, step.width, step.height);
        EXPECT_TRUE(Shows(frame, FreshPane(scene, step.width, step.height)))
            << "at " << step.placed.left << "," << step.placed.top << " on " << step.width << "x"
            << step.height;
    }
}

}  // namespace
}  // namespace mq
