// mq-render --out-dir: one effect over several files, under the batch names
// and formats; a bad file is reported and the others go on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <sstream>

#include "cli/batch_command.h"
#include "cli/run_op.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/mq_render_process.h"
#include "support/temp_folder.h"

namespace mq::cli {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using testing::HasSubstr;

// Puts the fixed options first and appends the inputs in their given order.
std::vector<std::string> Args(std::initializer_list<std::string> head, const std::vector<std::string>& inputs) {
    std::vector<std::string> argv(head);
    argv.insert(argv.end(), inputs.begin(), inputs.end());
    return argv;
}

// Each test gets a registry with every operation, an input folder, an output folder and two string
// streams that take the program's report and error text.
class BatchCommand : public testing::Test {
protected:
    BatchCommand() { RegisterAllOps(registry); }

    // Writes a (24 + seed) × 16 pattern, so files with different seeds differ in width: seed 3
    // gives 27 × 16.
    std::string put(const std::string& name, int seed) {
        const std::string path = inputs.file(name);
        WritePictureFile(path, test::PatternPicture(24 + seed, 16));
        return path;
    }

    // Every batch runs effect 0 with seed 7 into outDir, with extra options before the files. Both
    // streams are emptied first, so a test reads only this run's text.
    BatchTally run(std::vector<std::string> files, std::initializer_list<std::string> extra = {}) {
        std::vector<std::string> head = {"effect:0", "--seed", "7", "--out-dir", outDir.path().string()};
        head.insert(head.end(), extra.begin(), extra.end());
        head.insert(head.end(), files.begin(), files.end());
        out.str("");
        err.str("");
        return RunBatchCommand(registry, ParseCommandLine(head), out, err);
    }

    // The picture one run of the same effect gives for one file alone.
    Bitmap single(const std::string& in) {
        // Runs the same effect and seed on one file into alone.png and reads it back; each call
        // overwrites that file. Batch outputs are compared with this picture.
        const std::string alone = inputs.file("alone.png");
        RunCommand(registry, ParseCommandLine({"effect:0", "--seed", "7", in, alone}));
        return ReadPictureFile(alone);
    }

    OpRegistry registry;
    TempFolder inputs, outDir;
    std::ostringstream out, err;
};

TEST_F(BatchCommand, ConvertsEveryFileAsASingleRunWouldAndGoesOnPastABadOne) {
    // B.BMP checks that an output keeps its input's extension, case included, and the format that
    // goes with it. broken.png holds a few bytes that are no readable picture.
    const std::string a = put("a.png", 0), b = put("B.BMP", 1), d = put("d.png", 3);
    const std::string bad = inputs.file("broken.png");
    WriteBytes(bad, {0x89, 'P', 'N', 'G', 1, 2, 3});
    // The bad file sits second, so the files after it show that the batch goes on. Each output is
    // named from the input's stem with _Marbeloquint and the input's extension.
    const BatchTally tally = run({a, bad, b, d});
    EXPECT_EQ(tally.converted, 3);
    EXPECT_EQ(tally.failed, 1);
    EXPECT_THAT(err.str(), HasSubstr("broken.png"));
    EXPECT_THAT(out.str(), testing::EndsWith("3 converted, 0 skipped, 1 failed\n"));
    EXPECT_THAT(outDir.names(),
                testing::UnorderedElementsAre("a_Marbeloquint.png", "B_Marbeloquint.BMP", "d_Marbeloquint.png"));
    // Every file starts from the same seed, so a batch and single runs (one
    // per machine or per core) give the same pictures.
    EXPECT_EQ(ReadPictureFile(outDir.file("a_Marbeloquint.png")), single(a));
    EXPECT_EQ(ReadPictureFile(outDir.file("d_Marbeloquint.png")), single(d));
    EXPECT_EQ(SniffPictureFormat(ReadBytes(outDir.file("B_Marbeloquint.BMP"))), PictureFormat::Bmp);
}

// A file's name is outside text: its escape sequences are printed escaped,
// in the failure and in the line of a converted file alike.
TEST_F(BatchCommand, FileNamesAreReportedWithTheirControlCharactersEscaped) {
    // Both names carry escape sequences: one is converted and reported in out, the other fails and
    // is reported in err.
    const std::string named = put("a\x1b[2J.png", 0);
    const std::string bad = inputs.file("b\x1b]0;x\x07.png");
    WriteBytes(bad, {0x89, 'P', 'N', 'G', 1, 2, 3});
    run({named, bad});
    EXPECT_THAT(out.str(), HasSubstr("a\\x1b[2J.png -> "));
    EXPECT_THAT(err.str(), HasSubstr("b\\x1b]0;x\\x07.png"));
    // No raw ESC byte may reach either stream, so a terminal showing the report is never driven by
    // a file's name.
    EXPECT_EQ((out.str() + err.str()).find('\x1b'), std::string::npos);
}

TEST_F(BatchCommand, SkipsOutputsAlreadyThereUnlessOverwriteIsGiven) {
    const std::string a = put("a.png", 0), c = put("c.png", 2);
    // A two-byte file already sits at a's output. Without --overwrite, a is skipped and those
    // bytes are kept; with it, a is converted as a single run would.
    WriteBytes(outDir.file("a_Marbeloquint.png"), {9, 9});
    BatchTally tally = run({a, c});
    EXPECT_EQ(BatchSummary(tally), "1 converted, 1 skipped, 0 failed");
    EXPECT_THAT(out.str(), HasSubstr(a + " skipped"));
    EXPECT_EQ(ReadBytes(outDir.file("a_Marbeloquint.png")), (std::vector<std::uint8_t>{9, 9}));
    tally = run({a, c}, {"--overwrite"});
    EXPECT_EQ(BatchSummary(tally), "2 converted, 0 skipped, 0 failed");
    EXPECT_EQ(ReadPictureFile(outDir.file("a_Marbeloquint.png")), single(a));
}

TEST_F(BatchCommand, AJpegInputIsWrittenAsJpegWithoutDensity) {
    const std::string in = put("photo.JPEG", 0);
    EXPECT_EQ(run({in}).converted, 1);
    const std::vector<std::uint8_t> bytes = ReadBytes(outDir.file("photo_Marbeloquint.JPEG"));
    // At least 14 bytes are needed to read byte 13, which must be 0.
    ASSERT_GT(bytes.size(), 14u);
    EXPECT_EQ(SniffPictureFormat(bytes), PictureFormat::Jpeg);
    EXPECT_EQ(bytes[13], 0);
}

TEST_F(BatchCommand, ReportsACorruptFileAndAFailedWriteForTheRightFileInOrder) {
    const std::string a = put("a.png", 0), c = put("c.png", 2), d = put("d.png", 3), e = put("e.png", 4);
    const std::string bad = inputs.file("broken.png");
    WriteBytes(bad, {0x89, 'P', 'N', 'G', 1, 2, 3});
    // A folder where c's output goes: its write fails when it comes to renaming.
    std::filesystem::create_directory(outDir.file("c_Marbeloquint.png"));
    // --overwrite makes the folder an output to replace rather than one to skip, so c reaches the
    // write and fails there.
    const CommandLine cl = ParseCommandLine(
        Args({"effect:0", "--seed", "7", "--overwrite", "--out-dir", outDir.path().string()}, {a, bad, c, d, e}));
    std::ostringstream both;  // the report and the failures, as one terminal shows them
    const BatchTally tally = RunBatchCommand(registry, cl, both, both);
    EXPECT_EQ(BatchSummary(tally), "3 converted, 0 skipped, 2 failed");
    std::vector<std::string> lines;
    std::istringstream text(both.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // One line per input in input order, then the summary: a, the unreadable file, c's failed
    // write, d and e.
    ASSERT_EQ(lines.size(), 6u) << both.str();
    EXPECT_THAT(lines[0], testing::StartsWith(a + " -> "));
    EXPECT_THAT(lines[1], testing::AllOf(testing::StartsWith("mq-render: "), HasSubstr("broken.png")));
    EXPECT_THAT(lines[2], testing::AllOf(testing::StartsWith("mq-render: "), HasSubstr("c_Marbeloquint.png")));
    EXPECT_THAT(lines[3], testing::StartsWith(d + " -> "));
    EXPECT_THAT(lines[4], testing::StartsWith(e + " -> "));
    EXPECT_EQ(lines[5], "3 converted, 0 skipped, 2 failed");
    // e, coming after two failures, still comes out as a single run makes it.
    EXPECT_EQ(ReadPictureFile(outDir.file("e_Marbeloquint.png")), single(e));
}

TEST_F(BatchCommand, AFileWaitsForTheWriteOfTheFileBeforeItWhenTheyMeet) {
    const std::string a = put("a.png", 0);
    TempFolder other;
    const std::string twin = other.file("a.png");
    WritePictureFile(twin, test::PatternPicture(40, 12));
    const std::string written = outDir.file("a_Marbeloquint.png");
    // The twin's output is the first file's; the third file is that output.
    const BatchTally tally = run({a, twin, written});
    // The twin fails, naming a. The third input, a's output, is read only after a's write, so its
    // own output exists and equals a single run on that written file.
    EXPECT_EQ(BatchSummary(tally), "2 converted, 0 skipped, 1 failed");
    EXPECT_THAT(err.str(), HasSubstr(twin + ": its output " + written + " is that of " + a));
    EXPECT_EQ(ReadPictureFile(written), single(a));
    EXPECT_EQ(ReadPictureFile(outDir.file("a_Marbeloquint_Marbeloquint.png")), single(written));
}

// One case of two inputs sharing an output name: whether --overwrite is given, whether the output
// exists beforehand, and the summary expected.
struct SharedNameCase {
    const char* name;
    bool overwrite;
    bool outputThere;  // the shared output is there before the run
    const char* summary;
};

// Lets test messages show a case by its name.
void PrintTo(const SharedNameCase& c, std::ostream* os) { *os << c.name; }

class SharedOutputName : public BatchCommand, public testing::WithParamInterface<SharedNameCase> {};

// Two inputs of one run that map to one output name: the second fails naming
// the first, and whatever the first left at that name stays.
TEST_P(SharedOutputName, FailsTheLaterInputAndKeepsTheFirstsResult) {
    const SharedNameCase& c = GetParam();
    std::filesystem::create_directory(inputs.file("a"));
    std::filesystem::create_directory(inputs.file("b"));
    // The two x.png files sit in different folders, so both map to x_Marbeloquint.png. Seeds 0 and
    // 5 make them different pictures.
    const std::string first = put("a/x.png", 0), second = put("b/x.png", 5);
    const std::string output = outDir.file("x_Marbeloquint.png");
    if (c.outputThere) WriteBytes(output, {9, 9});
    const BatchTally tally = c.overwrite ? run({first, second}, {"--overwrite"}) : run({first, second});
    EXPECT_EQ(BatchSummary(tally), c.summary);
    EXPECT_EQ(err.str(), "mq-render: " + second + ": its output " + output + " is that of " + first +
                             ", earlier in this batch\n");
    // Only a file already there without --overwrite keeps its two bytes, the first input then
    // counting as skipped. In every other case the output is the first input's picture.
    if (c.outputThere && !c.overwrite) EXPECT_EQ(ReadBytes(output), (std::vector<std::uint8_t>{9, 9}));
    else EXPECT_EQ(ReadPictureFile(output), single(first));
}

// The summary differs only in KeepingOneThere, where the first input is skipped; the second input
// fails in every case.
INSTANTIATE_TEST_SUITE_P(Runs, SharedOutputName,
                         testing::Values(SharedNameCase{"New", false, false, "1 converted, 0 skipped, 1 failed"},
                                         SharedNameCase{"Overwriting", true, false, "1 converted, 0 skipped, 1 failed"},
                                         SharedNameCase{"OverwritingOneThere", true, true,
                                                        "1 converted, 0 skipped, 1 failed"},
                                         SharedNameCase{"KeepingOneThere", false, true,
                                                        "0 converted, 1 skipped, 1 failed"}),
                         test::CaseName());

// mq-render itself ends with 1 when an input failed for its output name.
TEST_F(BatchCommand, ASharedOutputNameMakesTheProgramEndWith1) {
    // Runs the real mq-render with effect 14, its error text going to err.txt, and waits for it.
    // It must exit with 1, report the second input and leave a single output file.
    std::filesystem::create_directory(inputs.file("a"));
    std::filesystem::create_directory(inputs.file("b"));
    const std::string first = put("a/x.png", 0), second = put("b/x.png", 5), err = inputs.file("err.txt");
    const pid_t child = test::StartMqRender({"effect:14", "--out-dir", outDir.path().string(), first, second}, err);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    const std::vector<std::uint8_t> shown = ReadBytes(err);
    EXPECT_THAT(std::string(shown.begin(), shown.end()), HasSubstr(second + ": its output "));
    EXPECT_THAT(outDir.names(), testing::ElementsAre("x_Marbeloquint.png"));
}

TEST_F(BatchCommand, TheSameFileTwiceIsConvertedOnce) {
    // Given the same file twice, mq-render converts it once and refuses the second, whose output
    // is the first's.
    const std::string a = put("a.png", 0);
    EXPECT_EQ(BatchSummary(run({a, a})), "1 converted, 0 skipped, 1 failed");
    EXPECT_THAT(err.str(), HasSubstr(a + ": its output "));
}

// A missing output folder is made when the folder that holds it exists.
TEST_F(BatchCommand, MakesAMissingOutputFolderInsideAnExistingOne) {
    const std::string a = put("a.png", 0);
    // The sketches folder does not exist yet but outDir does; the trailing slash must not stop it
    // from being made.
    const std::string made = outDir.file("sketches") + "/";
    const BatchTally tally = RunBatchCommand(registry, ParseCommandLine({"effect:0", "--seed", "7", "--out-dir", made, a}),
                                             out, err);
    EXPECT_EQ(BatchSummary(tally), "1 converted, 0 skipped, 0 failed");
    EXPECT_EQ(ReadPictureFile(made + "a_Marbeloquint.png"), single(a));
}

struct Refusal {
    std::vector<std::string> argv;
    std::string message;
};

TEST_F(BatchCommand, RefusesBadCommandLinesBeforeReadingAnything) {
    const std::string a = put("a.png", 0);
    const std::string dir = outDir.path().string();
    // Each line must be refused with a UsageError whose text contains the message. The cases: no
    // inputs, an empty folder, options that clash with --out-dir or need it, a folder that cannot
    // be made or is a file, an operation that is not a whole effect, and a P1 of 999.
    const Refusal refusals[] = {
        {{"effect:0", "--out-dir", dir}, "expected OP --out-dir DIR IN..."},
        {{"effect:0", "--out-dir", "", a}, "--out-dir needs a folder"},
        {{"effect:0", "--dpi", "96", "--out-dir", dir, a}, "--dpi does not go with --out-dir"},
        {{"effect:0", "--result", a, "--out-dir", dir, a}, "--result does not go with --out-dir"},
        {{"effect:0", "--overwrite", a, a}, "--overwrite needs --out-dir"},
        {{"effect:0", "--out-dir", inputs.file("missing/sketches"), a},
         "--out-dir " + inputs.file("missing/sketches") + " cannot be made: the folder " + inputs.file("missing") +
             " does not exist"},
        {{"effect:0", "--out-dir", a + "/sketches", a}, "cannot be made: " + a + " is not a folder"},
        {{"effect:0", "--out-dir", a, a}, "is not a folder"},
        {{"SoftenImage", "--out-dir", dir, a}, "--out-dir is for whole effects"},
        {{"effect:0", "--params", "999,0,0,0,0", "--out-dir", dir, a}, "P1 = 999"},
    };
    // An accepted line is a failure. After the loop the output folder must still be empty, since
    // every refusal comes before anything is written.
    for (const Refusal& r : refusals) {
        try {
            RunBatchCommand(registry, ParseCommandLine(r.argv), out, err);
            ADD_FAILURE() << "accepted: " << r.message;
        } catch (const UsageError& e) {
            EXPECT_THAT(e.what(), HasSubstr(r.message));
        }
    }
    EXPECT_TRUE(outDir.names().empty());
}

TEST(BatchCommandLine, TakesEveryInputInOrder) {
    // The parser keeps the operation, the output folder, the overwrite flag and all three inputs
    // in their given order.
    const CommandLine cl = ParseCommandLine(Args({"effect:3", "--out-dir", "/o", "--overwrite"}, {"x.png", "y.jpg", "z.bmp"}));
    EXPECT_EQ(cl.op, "effect:3");
    EXPECT_EQ(cl.outDir, std::optional<std::string>("/o"));
    EXPECT_TRUE(cl.overwrite);
    EXPECT_THAT(cl.inputs, testing::ElementsAre("x.png", "y.jpg", "z.bmp"));
}

}  // namespace
}  // namespace mq::cli
