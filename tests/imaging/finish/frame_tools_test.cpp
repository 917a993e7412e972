// The finishing tools of the last step: the brush-stroke edges of pictures
// smaller than their strips, painted through the random strokes as a frame,
// and the tools' calls of the picture frames and the triptych.
#include <gtest/gtest.h>

#include "imaging/finish/frame_tools.h"
#include "imaging/finish/triptych.h"
#include "imaging/headless_host.h"
#include "imaging/resources/catalogue.h"
#include "support/codec_fixtures.h"

namespace mq {
namespace {

FrameChoice Brushstrokes(int margin) {
    FrameChoice f;
    f.addFrame = true;
    f.style = FrameStyle::Brushstrokes;
    f.margin = margin;
    f.fill = {200, 30, 30};
    return f;
}

class PaintedFrame : public testing::Test {
protected:
    Bitmap paint(Bitmap picture, const FrameChoice& frame, std::uint32_t seed) {
        random.setSeed(seed);
        FrameStrokePainter painter({host, random, caches}, {resources::FindPicture("brush.tips"), nullptr, tip},
                                   MeanColour{}, frame.fill);
        PictureFrameTools tools({{}, 75, frame.fill}, &painter);
        FrameCompletedRun(picture, picture.width(), picture.height(), frame, tools);
        return picture;
    }
    HeadlessHost host;
    RandomGenerator random;
    EngineCaches caches;
    Bitmap tip;
};

// Strips of 10 on a 6 x 4 picture are cut to the picture; the strokes are
// seeded by the painter, so the run's seed does not matter.
TEST_F(PaintedFrame, StripsWiderThanATinyPictureAreCutToIt) {
    const Bitmap framed = paint(test::PatternPicture(6, 4), Brushstrokes(0), 1);
    ASSERT_EQ(framed.width(), 6);
    ASSERT_EQ(framed.height(), 4);
    EXPECT_EQ(paint(test::PatternPicture(6, 4), Brushstrokes(0), 99), framed);
}

// The strokes change the strips against the plain margin picture (no
// painter) and leave the middle of a large picture as it is.
TEST_F(PaintedFrame, StrokesChangeTheStripsAndLeaveTheMiddle) {
    const Bitmap photo = test::PatternPicture(120, 90);
    const Bitmap framed = paint(photo, Brushstrokes(20), 1);
    Bitmap plain = photo;
    PictureFrameTools none({{}, 75, {200, 30, 30}});
    FrameCompletedRun(plain, 120, 90, Brushstrokes(20), none);
    ASSERT_EQ(framed.width(), 140);
    ASSERT_EQ(plain.width(), 140);
    EXPECT_EQ(GetRgb(framed, 70, 55), GetRgb(plain, 70, 55));
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 140; ++x) changed += GetRgb(framed, x, y) != GetRgb(plain, x, y) ? 1 : 0;
    EXPECT_GT(changed, 200);
}

TEST(PictureFrameTools, TriptychTakesTheWindowsDistanceAndFill) {
    Bitmap result = test::PatternPicture(30, 12), expected = result;
    AddTriptych(expected, 6, 9, {1, 2, 3});
    PictureFrameTools({{}, 9, {1, 2, 3}}).addTriptych(result, 6);
    EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace mq
