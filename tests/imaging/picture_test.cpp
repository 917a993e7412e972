/*
 * Tests Bitmap, the three-byte blue-green-red picture whose rows are padded to multiples of four
 * bytes, along with its four-byte brush variant and CheckPictureLimits. New pictures and areas
 * added by growing are white, and equality compares only pixel bytes.
 */
#include "imaging/picture.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(Bitmap, NewPictureIsWhiteWithPaddedRows) {
    Bitmap bmp(5, 3);
    EXPECT_EQ(bmp.width(), 5);
    EXPECT_EQ(bmp.height(), 3);
    EXPECT_EQ(bmp.stride(), 16u);  // 15 bytes rounded up to a multiple of four
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 15; ++x) EXPECT_EQ(bmp.row(y)[x], 255);
}

TEST(Bitmap, PixelBytesAreBlueGreenRed) {
    Bitmap bmp(2, 2);
    SetRgb(bmp, 1, 1, {10, 20, 30});
    EXPECT_EQ(bmp.pixel(1, 1)[0], 30);
    EXPECT_EQ(bmp.pixel(1, 1)[1], 20);
    EXPECT_EQ(bmp.pixel(1, 1)[2], 10);
    EXPECT_EQ(GetRgb(bmp, 1, 1), (Rgb{10, 20, 30}));
}

TEST(Bitmap, SetSizeKeepsTopLeftAndWhitensTheRest) {
    Bitmap bmp(3, 3);
    bmp.fill(0);
    // Shrinking to 4 x 2 keeps the top-left pixels, and growing back to 4 x 4 whitens the rows it
    // adds.
    bmp.setSize(4, 2);
    EXPECT_EQ(GetRgb(bmp, 2, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(GetRgb(bmp, 3, 0), (Rgb{255, 255, 255}));
    bmp.setSize(4, 4);
    EXPECT_EQ(GetRgb(bmp, 0, 3), (Rgb{255, 255, 255}));
    EXPECT_EQ(GetRgb(bmp, 0, 1), (Rgb{0, 0, 0}));
}

TEST(Bitmap, EqualityIgnoresRowPadding) {
    Bitmap a(3, 2), b(3, 2);
    // A 3-pixel row has 9 pixel bytes and a stride of 12, so byte 9 is the first padding byte.
    a.row(0)[9] = 7;  // a padding byte
    EXPECT_EQ(a, b);
    SetRgb(b, 2, 1, {1, 2, 3});
    EXPECT_NE(a, b);
    EXPECT_NE(Bitmap(3, 2), Bitmap(2, 3));
}

TEST(Bitmap, ZeroSizedPictureIsAllowed) {
    Bitmap bmp(0, 7);
    EXPECT_TRUE(bmp.empty());
    EXPECT_EQ(bmp.height(), 7);
}

TEST(Bitmap, BrushPictureHasFourBytesAPixel) {
    BrushBitmap brush(3, 1);
    EXPECT_EQ(brush.stride(), 12u);
    EXPECT_EQ(brush.pixel(2, 0)[3], 255);
}

TEST(PictureLimits, NamesTheSizeAndTheLimit) {
    // 32768 x 15001 is exactly the default limit and passes.
    EXPECT_NO_THROW(CheckPictureLimits(32768, 15001));
    try {
        CheckPictureLimits(40000, 10);
        FAIL();
    } catch (const PictureLimitError& e) {
        EXPECT_STREQ(e.what(), "picture too large: 40000 x 10, at most 32768 x 15001");
    }
    EXPECT_THROW(CheckPictureLimits(10, 15002), PictureLimitError);
    // Under the bilinear column limit, 21846 columns are already too many.
    EXPECT_THROW(CheckPictureLimits(21846, 5, kMaxBilinearColumns, kMaxRows), PictureLimitError);
    EXPECT_THROW(CheckPictureLimits(-1, 5), PictureLimitError);
    EXPECT_THROW(Bitmap(-1, 1), PictureLimitError);
}

}  // namespace
}  // namespace mq
