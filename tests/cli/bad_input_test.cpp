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
    registry.add({"Copy", {}, "the picture as it is", [](OpContext& c) { return c.source; }});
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

std::vector<std::uint8_t> Encoded(PictureFormat format, int w, int h) {
    return EncodePicture(test::PatternPicture(w, h), format);
}

std::vector<std::uint8_t> Halved(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A BMP declaring 40000 columns; the file itself is small.
std::vector<std::uint8_t> OversizedBmp() {
    std::vector<std::uint8_t> bytes = Encoded(PictureFormat::Bmp, 2, 2);
    test::PutLe(bytes, 18, 40000, 4);
    return bytes;
}

struct BadInput {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

class MqRenderRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(MqRenderRefuses, WithTheFileAndTheReasonAndTouchesNothing) {
    TempFolder folder;
    const std::string in = folder.file(std::string(GetParam().name) + ".png");
    const std::string out = folder.file("out.png");
    WriteBytes(in, GetParam().bytes);
    test::ExpectRefusal([&] { RunCommand(CopyOnly(), Copy(in, out)); }, {in + ": " + GetParam().reason});
    EXPECT_EQ(ReadBytes(in), GetParam().bytes);
    EXPECT_FALSE(std::filesystem::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Files, MqRenderRefuses,
    ::testing::Values(
        BadInput{"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, "Unrecognized file format!"},
        BadInput{"brokenpng", {0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0}, "broken PNG"},
        BadInput{"truncatedjpeg", Halved(Encoded(PictureFormat::Jpeg, 32, 32)), "broken JPEG: Premature end"},
        BadInput{"truncatedbmp", Halved(Encoded(PictureFormat::Bmp, 8, 8)), "truncated BMP"},
        BadInput{"oversizedbmp", OversizedBmp(), "picture too large: 40000 x 2, at most 32768 x 15001"}),
    test::CaseName());

}  // namespace
}  // namespace mq::cli
