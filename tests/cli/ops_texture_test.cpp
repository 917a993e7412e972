// mq-render runs the finish and the texture step on picture files, and a
// JPEG it writes carries the density asked for.
#include <gtest/gtest.h>

#include "cli/run_op.h"
#include "imaging/codecs/jpeg_density.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/resources/catalogue.h"
#include "support/codec_fixtures.h"
#include "support/render_files.h"

namespace mq::cli {
namespace {

class TextureOps : public ::testing::Test {
protected:
    Bitmap render(std::vector<std::string> argv) { return files_.render(std::move(argv), "40x30"); }

    static Bitmap Tile(int n) { return BuildTextureTile(resources::FindPicture("paper.textures"), n); }

    // Declared before files_ because members are initialized in declaration order, and files_ is
    // built from source_.
    const Bitmap source_ = test::PatternPicture(40, 30);
    test::RenderFiles files_{source_};
};

// The finish softens first, then applies tile 3 at index 2 of the standard strengths with the
// TileLessOne period.
TEST_F(TextureOps, FinishSoftensAndTexturesWithTheChosenPaper) {
    Bitmap expected = source_;
    SoftenImage(expected);
    const Bitmap tile = Tile(3);
    ApplyPaperTexture(expected, tile, kStandardTextureStrengths, 2, TexturePeriod::TileLessOne);
    EXPECT_EQ(render({"ApplySoftenAndTexture", "--soften", "--texture", "3", "--strength", "2"}), expected);
}

TEST_F(TextureOps, FinishWithoutOptionsCopies) {
    EXPECT_EQ(render({"ApplySoftenAndTexture"}), source_);
}

TEST_F(TextureOps, TextureStepTakesItsStrengthsAndPeriod) {
    Bitmap expected = source_;
    const Bitmap tile = Tile(7);
    // The first three --args values become the strengths, and the fourth, 1, gives the FullTile
    // period here, unlike the finish.
    ApplyPaperTexture(expected, tile, {128, 200, 400}, 1, TexturePeriod::FullTile);
    EXPECT_EQ(render({"ApplyPaperTexture", "--args", "128,200,400,1", "--texture", "7", "--strength", "1"}),
              expected);
}

TEST_F(TextureOps, TextureStepRefusesBadArguments) {
    // Each list breaks one rule: a fourth value of 2, a negative strength, or a strength of 2000.
    for (const char* args : {"64,128,256,2", "-1,128,256,0", "64,128,2000,0"})
        EXPECT_THROW(files_.run({"ApplyPaperTexture", "--args", args}), UsageError) << args;
}

TEST_F(TextureOps, JpegOutputCarriesTheDpiAsked) {
    const std::string& in = files_.in;
    const std::string jpg = files_.folder.file("out.jpg");
    // Both runs write the same file: without --dpi the JPEG carries 300, and with --dpi 96 it
    // carries 96.
    for (auto [argv, dpi] : {std::pair{std::vector<std::string>{"ApplySoftenAndTexture", in, jpg}, 300},
                             {{"ApplySoftenAndTexture", "--dpi", "96", in, jpg}, 96}}) {
        RunCommand(files_.registry, ParseCommandLine(argv));
        int imageDpi = 0;
        ReadJpegDensity(jpg, imageDpi);
        EXPECT_EQ(imageDpi, dpi);
    }
}

}  // namespace
}  // namespace mq::cli
