// mq-render refuses an output it could not write before it reads or draws
// anything: a run of seconds must not end in a refusal of the name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/output_place.h"
#include "cli/run_op.h"
#include "cli/script_command.h"
#include "cli/script_file.h"
#include "imaging/codecs/picture_file.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/temp_folder.h"

namespace mq::cli {
namespace {

using testing::HasSubstr;

// reason is the message expected after the output path and ": ". An '@' in it stands for the test
// folder's path.
struct OutputCase {
    const char* name;
    const char* output;  // inside the test's folder, which holds the file "in.png" and the folders "sub" and "sub.png"
    const char* reason;
};

// Lets gtest print a case by its name alone rather than by its bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class UnwritableOutput : public testing::TestWithParam<OutputCase> {
protected:
    UnwritableOutput() {
        WritePictureFile(in, test::PatternPicture(6, 4));
        std::filesystem::create_directory(folder.file("sub"));
        std::filesystem::create_directory(folder.file("sub.png"));
        // Count returns its source unchanged and counts its runs, so draws staying 0 shows the
        // refusal came before any drawing.
        registry.add({"Count", {}, std::nullopt, "counts its runs", [this](OpContext& c) {
                          ++draws;
                          return c.source;
                      }});
    }

    std::string output() const { return folder.file(GetParam().output); }
    std::string reason() const {
        std::string text = GetParam().reason;
        const std::size_t mark = text.find('@');
        // Only the first '@' is replaced. For MissingFolder, the expected text is output()
        // followed by ": the folder <folder>/gone does not exist".
        if (mark != std::string::npos) text.replace(mark, 1, folder.path().string());
        return output() + ": " + text;
    }

    test::TempFolder folder;
    // folder is declared first, so it already exists when in's initializer calls folder.file.
    const std::string in = folder.file("in.png");
    OpRegistry registry;
    int draws = 0;
};

TEST_P(UnwritableOutput, IsRefusedBeforeTheRunDraws) {
    try {
        RunCommand(registry, ParseCommandLine({"Count", in, output()}));
        FAIL() << "accepted";
    } catch (const PictureError& e) {
        EXPECT_EQ(e.what(), reason());
    }
    EXPECT_EQ(draws, 0);
}

// The script file is not even read: a missing one would be told otherwise.
TEST_P(UnwritableOutput, IsRefusedBeforeTheScriptIsRead) {
    OpRegistry effects;
    RegisterAllOps(effects);
    // The script named here does not exist. A refusal about the output rather than about the
    // missing file shows the output is checked first.
    const std::string script = std::string(kScriptPrefix) + folder.file("missing.mbs");
    try {
        RunScriptCommand(effects, ParseCommandLine({script, in, output()}));
        FAIL() << "accepted";
    } catch (const PictureError& e) {
        EXPECT_EQ(e.what(), reason());
    }
}

// NoExtension uses sub/out, whose folder exists, so only the missing extension can be refused.
// AFolderForAFile names the existing folder sub.png.
INSTANTIATE_TEST_SUITE_P(
    Names, UnwritableOutput,
    testing::Values(
        OutputCase{"UnknownExtension", "out.tif", "cannot tell the format to save: use .jpg, .jpeg, .png or .bmp"},
        OutputCase{"NoExtension", "sub/out", "cannot tell the format to save: use .jpg, .jpeg, .png or .bmp"},
        OutputCase{"MissingFolder", "gone/out.png", "the folder @/gone does not exist"},
        OutputCase{"AFileForAFolder", "in.png/out.png", "@/in.png is not a folder"},
        OutputCase{"AFolderForAFile", "sub.png", "is a folder"}),
    test::CaseName());

TEST(OutputPlace, AWritableFolderAndAKnownExtensionPass) {
    test::TempFolder folder;
    // Extensions match without regard to case: a.JPEG and c.BMP pass.
    for (const char* name : {"a.jpg", "a.JPEG", "b.png", "c.BMP"}) EXPECT_NO_THROW(CheckOutputFile(folder.file(name)));
    std::filesystem::create_directory(folder.file("sub.png"));
    EXPECT_THROW(CheckOutputFile(folder.file("sub.png")), PictureError);
}

TEST(OutputPlace, AFolderThatCannotBeWrittenIntoIsRefused) {
    test::TempFolder folder;
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    // The owner may read and enter the folder but not write into it. A user who may write anyway
    // skips the test, since no refusal would follow.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into any folder";
    try {
        CheckOutputFile(locked + "/out.png");
        FAIL() << "accepted";
    } catch (const PictureError& e) {
        EXPECT_EQ(std::string(e.what()), locked + "/out.png: the folder " + locked + " cannot be written into");
    }
    // The same folder given to PrepareOutputFolder is refused as a UsageError, not as the
    // PictureError of CheckOutputFile.
    EXPECT_THROW(PrepareOutputFolder(locked), UsageError);
}

}  // namespace
}  // namespace mq::cli
