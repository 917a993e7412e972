// mq-render's --result: the previous result a whole effect starts from
// (the merge of effect 13 blends the input into it), the input itself when
// none is given, and refused for anything but whole effects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/headless_host.h"
#include "imaging/region/merge.h"
#include "support/codec_fixtures.h"
#include "support/gradient_picture.h"
#include "support/render_files.h"

namespace mq::cli {
namespace {

Bitmap MergedGreys(const Bitmap& source, Bitmap previous) {
    HeadlessHost host;
    MergeSourceAndResult(source, previous, {127, 0, 50, 0, 0}, host);
    return previous;
}

TEST(ResultOption, IsTheMergesPreviousResult) {
    const Bitmap source = test::Gradient(16, 12, 3), previous = test::Gradient(16, 12, 120);
    test::RenderFiles files(source);
    const std::string before = files.folder.file("before.png");
    WritePictureFile(before, previous);
    EXPECT_EQ(files.render({"effect:13", "--result", before}, "16x12"), MergedGreys(source, previous));
    EXPECT_EQ(ReadPictureFile(before), previous);
}

TEST(ResultOption, DefaultsToTheInputAsAfterOpeningIt) {
    const Bitmap source = test::Gradient(16, 12, 3);
    test::RenderFiles files(source);
    EXPECT_EQ(files.render({"effect:13"}, "16x12"), MergedGreys(source, source));
}

TEST(ResultOption, IsRefusedForRoutinesAndNeedsAFile) {
    test::RenderFiles files(test::Gradient(8, 8, 0));
    EXPECT_THROW(files.run({"SoftenImage", "--result", files.in}), UsageError);
    EXPECT_THROW(ParseCommandLine({"effect:13", "in.png", "out.png", "--result"}), UsageError);
    EXPECT_EQ(ParseCommandLine({"effect:13", "--result", "r.png", "in.png", "out.png"}).result, "r.png");
}

}  // namespace
}  // namespace mq::cli
