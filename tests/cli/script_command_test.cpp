// mq-render script:FILE.mbs IN OUT: a script file run on a picture without a
// window, with the script window's runner; effect steps draw as effect:N
// does, picture steps act on the two pictures, and a refused file or option
// is told before anything is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "cli/run_op.h"
#include "cli/script_command.h"
#include "cli/script_file.h"
#include "cli/script_pictures.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/ops/colour.h"
#include "imaging/runs/effect_catalogue.h"
#include "support/codec_fixtures.h"
#include "support/temp_folder.h"

namespace mq::cli {
namespace {

using testing::HasSubstr;

class ScriptCommand : public testing::Test {
protected:
    ScriptCommand() {
        RegisterAllOps(registry);
        WritePictureFile(in, picture);
    }

    std::string script(const std::vector<std::vector<std::string>>& steps) {
        ScriptTable table = NewScriptTable("Action");
        for (std::size_t i = 0; i < steps.size(); ++i) table.rows[i + 1] = steps[i];
        std::ofstream(file, std::ios::binary) << WriteScriptText(table);
        return file;
    }
    std::string run(std::vector<std::string> options = {}) {
        std::vector<std::string> argv = {std::string(kScriptPrefix) + file};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), {in, out});
        return RunScriptCommand(registry, ParseCommandLine(argv));
    }
    Bitmap written() { return ReadPictureFile(out); }

    OpRegistry registry;
    test::TempFolder folder;
    const std::string in = folder.file("in.png"), out = folder.file("out.png"), file = folder.file("s.mbs");
    const Bitmap picture = test::PatternPicture(24, 16);
};

TEST_F(ScriptCommand, AnEffectStepDrawsAsTheEffectDoesWithTheDefaultsForEmptyValues) {
    script({{"Pencil sketch 1", "50", "", "", "", "", "0"}});
    EXPECT_EQ(run({"--seed", "3"}).rfind(std::string(kScriptPrefix) + file + " 24x16 ", 0), 0u);
    const runs::ParamRow d = runs::DefaultParams()[0];
    const std::string params = "50," + std::to_string(d[1]) + "," + std::to_string(d[2]) + "," +
                               std::to_string(d[3]) + "," + std::to_string(d[4]);
    const CommandLine effect = ParseCommandLine({"effect:0", "--seed", "3", "--params", params, in, out});
    const Bitmap expected = RenderPicture(FindOp(registry, effect), effect, picture, nullptr).picture;
    EXPECT_EQ(written(), expected);
}

TEST_F(ScriptCommand, PictureStepsActOnTheResultAndTheSourceComesBack) {
    // The source is resized and stored, the result inverted, then the stored
    // small source retrieved into the result and inverted with it.
    script({{"Resize left image", "12", "8", "", "", "", "101"},
            {"Store left image", "", "", "", "", "", "105"},
            {"Retrieve stored image to right", "", "", "", "", "", "108"},
            {"Invert colors", "", "", "", "", "", "112"}});
    run();
    Bitmap expected = *ScriptResized(picture, 12, 8);
    InvertColours(expected);
    EXPECT_EQ(written(), expected);
}

TEST_F(ScriptCommand, RestoringTheSourceThenSwappingPutsTheStartingPictureOnTheRight) {
    script({{"Invert colors", "", "", "", "", "", "112"},
            {"Restore source image", "", "", "", "", "", "111"},
            {"Swap left and right images", "", "", "", "", "", "110"}});
    run();
    EXPECT_EQ(written(), picture);
}

TEST_F(ScriptCommand, ARefusedFileIsToldWithItsLineAndNothingIsWritten) {
    script({{"Broken", "", "", "", "", "", "113"}});
    try {
        run();
        FAIL() << "refused";
    } catch (const UsageError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Line " + std::to_string(ScriptCellLine(50, 1, kCodeColumn))));
    }
    EXPECT_FALSE(std::ifstream(out).good());
}

// An exception's message ends at its first NUL byte: a quoted NUL would cut
// the message short there, so it is written as \x00.
TEST_F(ScriptCommand, ARefusalQuotesANulByteAndGoesOnPastIt) {
    script({{"Broken", "", "", "", "", "", std::string("5\0x", 3)}});
    try {
        run();
        FAIL() << "refused";
    } catch (const UsageError& error) {
        EXPECT_THAT(error.what(), HasSubstr("the step code \"5\\x00x\" is not a whole number."));
    }
}

// A FIFO would block the reader until someone wrote to it, a device would
// never end: only a regular file is read as a script.
TEST_F(ScriptCommand, AScriptThatIsNotAFileIsRefusedAtOnce) {
    const std::string fifo = folder.file("pipe.mbs");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        const CommandLine cl = ParseCommandLine({std::string(kScriptPrefix) + path, in, out});
        try {
            RunScriptCommand(registry, cl);
            ADD_FAILURE() << path << " accepted";
        } catch (const UsageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path + ": not a file")) << path;
        }
    }
    EXPECT_FALSE(std::ifstream(out).good());
}

TEST_F(ScriptCommand, AScriptLargerThanAnyScriptFileIsRefused) {
    std::ofstream(file, std::ios::binary) << WriteScriptText(NewScriptTable("Action"))
                                          << std::string(kMaxScriptFileBytes, '\n');
    try {
        run();
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file + ": too large: more than 8388608 bytes"));
    }
}

// Both panes resized, the source stored, then an effect: the effect's work
// pictures would not fit in the memory free, so the script stops there and
// nothing is written.
TEST_F(ScriptCommand, AStepBeyondTheMemoryFreeIsRefusedAndNothingIsWritten) {
    script({{"Resize left image", "2000", "1000", "", "", "", "101"},
            {"Resize right image", "2000", "1000", "", "", "", "109"},
            {"Store left image", "", "", "", "", "", "105"},
            {"Blend", "", "", "", "", "", "13"}});
    const CommandLine cl = ParseCommandLine({std::string(kScriptPrefix) + file, in, out});
    try {
        RunScriptCommand(registry, cl, [] { return std::uint64_t{20} << 20; });
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Row 4 of the script: effect 13 would need 46 MB more memory for the "
                                            "script's pictures (63 MB in all), but only 20 MB are free"));
    }
    EXPECT_FALSE(std::ifstream(out).good());
}

TEST_F(ScriptCommand, OptionsAScriptDoesNotTakeAreRefused) {
    script({});
    EXPECT_THROW(run({"--params", "1,2,3,4,5"}), UsageError);
    EXPECT_THROW(run({"--result", in}), UsageError);
}

TEST_F(ScriptCommand, TheTextureIsDrawnOnceOnTheFinalResult) {
    script({{"Invert colors", "", "", "", "", "", "112"}});
    run({"--texture", "2", "--strength", "2"});
    const Bitmap textured = written();
    Bitmap inverted = picture;
    InvertColours(inverted);
    EXPECT_NE(textured, inverted);
    const CommandLine finish = ParseCommandLine({"effect:14", "--texture", "2", "--strength", "2", in, out});
    EXPECT_EQ(textured, RenderPicture(FindOp(registry, finish), finish, inverted, nullptr).picture);
}

}  // namespace
}  // namespace mq::cli
