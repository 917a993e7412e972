// A user's 3-D brush read from a PNG with its alpha: every colour type keeps
// its colour as the file holds it and its opacity (opaque where the file has
// none), interlaced files too; sizes beyond the limits and broken files are
// refused before anything is drawn with them.
#include <gtest/gtest.h>

#include "imaging/codecs/png_codec.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/refusal_checks.h"

namespace mq {
namespace {

using test::MakePng;
using test::PngPicture;

// One layout of the brush file: a libpng colour type, a bit depth of 8 or 16 in these cases, and
// whether the file is interlaced; `name` labels the instantiation.
struct BrushCase {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
};

class PngBrushTest : public testing::TestWithParam<BrushCase> {};

// Channel samples that vary over the picture, alpha included.
std::uint16_t Sample(int x, int y, int channel, int depth) {
    // The modulus keeps each sample inside the depth's range, and the channel term lets alpha vary
    // too; for example, x 1, y 0, channel 1 at depth 8 gives (37 + 53) % 256 = 90.
    return static_cast<std::uint16_t>((x * 37 + y * 91 + channel * 53) % (1 << depth));
}

// A 16-bit sample rounds to the nearest 8-bit value: 4660 gives (1188300 + 32767) / 65535 = 18,
// and 65535 gives 255. At depth 8 the value is returned unchanged.
int To8(int v, int depth) { return depth == 16 ? (v * 255 + 32767) / 65535 : v; }

TEST_P(PngBrushTest, KeepsColourAndAlphaAsTheFileHoldsThem) {
    const BrushCase& c = GetParam();
    PngPicture p(13, 9, c.colorType, c.depth, c.interlaced);
    const int channels = test::PngChannels(c.colorType);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            for (int k = 0; k < channels; ++k) p.samples.push_back(Sample(x, y, k, c.depth));
    const BrushBitmap brush = DecodePngBrush(MakePng(p), "brush.png");
    ASSERT_EQ(brush.width(), 13);
    ASSERT_EQ(brush.height(), 9);
    // Grey files have one colour sample, so red, green and blue all expect channel 0. Alpha is the
    // last channel: index 3 with colour, 1 without.
    const bool colour = c.colorType & PNG_COLOR_MASK_COLOR;
    const bool alpha = c.colorType & PNG_COLOR_MASK_ALPHA;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const std::uint8_t* px = brush.pixel(x, y);
            const int r = To8(Sample(x, y, 0, c.depth), c.depth);
            const int g = To8(Sample(x, y, colour ? 1 : 0, c.depth), c.depth);
            const int b = To8(Sample(x, y, colour ? 2 : 0, c.depth), c.depth);
            const int a = alpha ? To8(Sample(x, y, colour ? 3 : 1, c.depth), c.depth) : 255;
            // The brush holds blue, green, red, alpha in bytes 0 to 3. Colour is compared unscaled
            // by alpha, so nothing is flattened onto a background.
            EXPECT_EQ(px[2], r) << x << "," << y;
            EXPECT_EQ(px[1], g) << x << "," << y;
            EXPECT_EQ(px[0], b) << x << "," << y;
            EXPECT_EQ(px[3], a) << x << "," << y;
        }
}

// The opaque cases expect alpha 255 at every pixel, and the two interlaced cases check that every
// pass lands in place.
INSTANTIATE_TEST_SUITE_P(Layouts, PngBrushTest,
                         testing::Values(BrushCase{"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
                                         BrushCase{"rgba8_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
                                         BrushCase{"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
                                         BrushCase{"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
                                         BrushCase{"rgb8_opaque", PNG_COLOR_TYPE_RGB, 8, false},
                                         BrushCase{"grey8_opaque", PNG_COLOR_TYPE_GRAY, 8, true}),
                         test::CaseName{});

TEST(PngBrush, RefusesSizesBeyondTheLimitsAndBrokenFiles) {
    PngPicture p(11, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8);
    p.samples.assign(11 * 5 * 4, 200);
    const std::vector<std::uint8_t> file = MakePng(p);
    // An 11 x 5 file against a limit of 10 x 10 is refused for its width alone; the refusal must
    // name the file.
    test::ExpectRefusal([&] { DecodePngBrush(file, "big.png", {10, 10}); }, {"big.png"});
    // Half the file keeps a valid signature and header but loses image data.
    test::ExpectRefusal([&] { DecodePngBrush(test::Cut(file, file.size() / 2), "cut.png"); }, {"cut.png"});
    test::ExpectRefusal([&] { DecodePngBrush(std::vector<std::uint8_t>{1, 2, 3}, "junk.png"); }, {"junk.png"});
    // A limit equal to the size, 11 x 5, is accepted, so the bounds are inclusive.
    EXPECT_EQ(DecodePngBrush(file, "fits.png", {11, 5}).width(), 11);
}

}  // namespace
}  // namespace mq
