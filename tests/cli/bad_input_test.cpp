// mq-render refuses pictures it cannot read with a message naming the file
// and the reason, and never touches the file or writes an output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/run_op.h"
#include "imaging/codecs/picture_file.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/refusal_checks.h"
#include "support/temp_folder.h"

namespace mq::cli {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A registry with one operation that hands the picture back unchanged.
OpRegistry CopyOnly() {
    OpRegistry registry;
    registry.add({"Copy", {}, std::nullopt, "the picture as it is", [](OpContext& c) { return c.source; }});
    return registry;
}

CommandLine Copy(const std::string& in, const std::string& out) {
    return ParseCommandLine({"Copy", in, out});
}

TEST(MqRender, CopiesAReadablePicture) {
    TempFolder folder;
    const std::string in = folder.file("in.png"), out = folder.file("out.bmp");
    WritePictureFile(in, test::PatternPicture(6, 4));
    EXPECT_THAT(RunCommand(CopyOnly(), Copy(in, out)), ::testing::StartsWith("Copy 6x4 "));
    EXPECT_EQ(ReadPictureFile(out), test::PatternPicture(6, 4));
}

class MqRenderRefuses : public ::testing::TestWithParam<test::UnreadableFile> {};

TEST_P(MqRenderRefuses, WithTheFileAndTheReasonAndTouchesNothing) {
    TempFolder folder;
    const std::string in = folder.file(std::string(GetParam().name) + ".png");
    const std::string out = folder.file("out.png");
    WriteBytes(in, GetParam().bytes);
    test::ExpectRefusal([&] { RunCommand(CopyOnly(), Copy(in, out)); }, {in + ": " + GetParam().reason});
    EXPECT_EQ(ReadBytes(in), GetParam().bytes);
    EXPECT_FALSE(std::filesystem::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Files, MqRenderRefuses, ::testing::ValuesIn(test::UnreadableFiles()),
                         test::CaseName());

}  // namespace
}  // namespace mq::cli
