// mq-render runs the finish and the texture step on picture files, and a
// JPEG it writes carries the density asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/run_op.h"
#include "imaging/codecs/jpeg_density.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/resources/catalogue.h"
#include "support/codec_fixtures.h"
#include "support/temp_folder.h"

namespace mq::cli {
namespace {

class TextureOps : public ::testing::Test {
protected:
    TextureOps() {
        RegisterAllOps(registry_);
        WritePictureFile(in_, source_);
    }

    Bitmap render(std::vector<std::string> argv) {
        argv.insert(argv.end(), {in_, out_});
        EXPECT_THAT(RunCommand(registry_, ParseCommandLine(argv)), ::testing::StartsWith(argv[0] + " 40x30 "));
        return ReadPictureFile(out_);
    }

    static Bitmap Tile(int n) { return BuildTextureTile(resources::FindPicture("Repository.Form4ImageList1"), n); }

    OpRegistry registry_;
    test::TempFolder folder_;
    const Bitmap source_ = test::PatternPicture(40, 30);
    const std::string in_ = folder_.file("in.png"), out_ = folder_.file("out.png");
};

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
    ApplyPaperTexture(expected, tile, {128, 200, 400}, 1, TexturePeriod::FullTile);
    EXPECT_EQ(render({"ApplyPaperTexture", "--args", "128,200,400,1", "--texture", "7", "--strength", "1"}),
              expected);
}

TEST_F(TextureOps, TextureStepRefusesBadArguments) {
    for (const char* args : {"64,128,256,2", "-1,128,256,0", "64,128,2000,0"})
        EXPECT_THROW(RunCommand(registry_, ParseCommandLine({"ApplyPaperTexture", "--args", args, in_, out_})),
                     UsageError)
            << args;
}

TEST_F(TextureOps, JpegOutputCarriesTheDpiAsked) {
    const std::string jpg = folder_.file("out.jpg");
    for (auto [argv, dpi] : {std::pair{std::vector<std::string>{"ApplySoftenAndTexture", in_, jpg}, 300},
                             {{"ApplySoftenAndTexture", "--dpi", "96", in_, jpg}, 96}}) {
        RunCommand(registry_, ParseCommandLine(argv));
        int imageDpi = 0;
        ReadJpegDensity(jpg, imageDpi);
        EXPECT_EQ(imageDpi, dpi);
    }
}

}  // namespace
}  // namespace mq::cli
