/*
 * Checks SoftenImage, which works in place. An inner pixel becomes (itself + 2 x its 3 x 3 mean)
 * div 3, an edge pixel the mean of itself and its two neighbours along the edge, and a corner
 * keeps its value.
 */
#include <gtest/gtest.h>

#include "imaging/ops/neighbourhood.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

using test::Uniform;

TEST(SoftenImage, UniformPictureIsUnchanged) {
    Bitmap bmp = Uniform(6, 5, 77);
    SoftenImage(bmp);
    EXPECT_EQ(bmp, Uniform(6, 5, 77));
}

TEST(SoftenImage, SingleWhitePixelInBlack) {
    Bitmap bmp = Uniform(5, 5, 0);
    SetRgb(bmp, 2, 2, {255, 255, 255});
    SoftenImage(bmp);
    // The 3 x 3 mean around the white pixel is 255 div 9 = 28.
    EXPECT_EQ(GetRgb(bmp, 2, 2).r, 103);  // (255 + 2 * 28) div 3
    EXPECT_EQ(GetRgb(bmp, 1, 1).g, 18);   // (0 + 2 * 28) div 3
    EXPECT_EQ(GetRgb(bmp, 3, 2).b, 18);
    EXPECT_EQ(GetRgb(bmp, 0, 0).r, 0);
}

TEST(SoftenImage, EdgesAverageAlongTheEdgeAndCornersStay) {
    Bitmap bmp = Uniform(4, 3, 0);
    SetRgb(bmp, 1, 0, {90, 90, 90});  // top edge
    SetRgb(bmp, 0, 0, {200, 200, 200});  // corner
    SetRgb(bmp, 0, 1, {30, 30, 30});  // left edge
    SoftenImage(bmp);
    EXPECT_EQ(GetRgb(bmp, 0, 0).r, 200);
    EXPECT_EQ(GetRgb(bmp, 1, 0).r, (200 + 90 + 0) / 3);
    // This uses the 90 at (1, 0), not the 96 it becomes, so the edge averages read unsoftened
    // values.
    EXPECT_EQ(GetRgb(bmp, 2, 0).r, (90 + 0 + 0) / 3);
    EXPECT_EQ(GetRgb(bmp, 0, 1).r, (200 + 30 + 0) / 3);
}

TEST(SoftenImage, TinyPicturesKeepOnlyTheEdgeSteps) {
    Bitmap one = Uniform(1, 1, 9);
    SoftenImage(one);
    EXPECT_EQ(one, Uniform(1, 1, 9));
    Bitmap row = Uniform(3, 1, 0);
    SetRgb(row, 1, 0, {90, 90, 90});
    SoftenImage(row);
    // In a 3 x 1 picture the middle pixel is an edge, (0 + 90 + 0) div 3, and both ends are
    // corners.
    EXPECT_EQ(GetRgb(row, 1, 0).r, 30);
    EXPECT_EQ(GetRgb(row, 0, 0).r, 0);
}

}  // namespace
}  // namespace mq
