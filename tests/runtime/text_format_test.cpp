/*
 * Tests the helpers that turn settings text into lines and numbers and back. Lines are read as
 * UTF-8 with either CRLF or LF endings and are written with CRLF after every line. Numbers must be
 * plain signed decimals within int range. Reading gives nothing rather than a partial result for
 * anything but a regular file under the size limit. Saving goes through a temporary, so a failed
 * save leaves the old file and no leftover file behind.
 */
#include "runtime/text_format.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/case_name.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

// One table row: the text to parse and the value expected, or nullopt where the text must be
// refused.
struct DecimalCase {
    const char* name;
    const char* text;
    std::optional<int> value;
};

class ParseDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ParseDecimalTest, ReadsOnlyPlainSignedDecimals) {
    EXPECT_EQ(ParseDecimal(QString::fromLatin1(GetParam().text)), GetParam().value);
}

// The bounds are int's. 2147483647 and -2147483648 parse, and one beyond either is refused. A
// leading + or - and leading zeros are accepted, but blanks, hex, words and fractions are not. The
// smallest is written as -2147483647 - 1 because 2147483648 is not an int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDecimalTest,
    ::testing::Values(DecimalCase{"zero", "0", 0}, DecimalCase{"positive", "150", 150},
                      DecimalCase{"negative", "-255", -255}, DecimalCase{"plus", "+7", 7},
                      DecimalCase{"leading_zeros", "007", 7},
                      DecimalCase{"largest", "2147483647", 2147483647},
                      DecimalCase{"smallest", "-2147483648", -2147483647 - 1},
                      DecimalCase{"too_large", "2147483648", std::nullopt},
                      DecimalCase{"too_small", "-2147483649", std::nullopt},
                      DecimalCase{"empty", "", std::nullopt},
                      DecimalCase{"sign_only", "-", std::nullopt},
                      DecimalCase{"blank_before", " 5", std::nullopt},
                      DecimalCase{"blank_after", "5 ", std::nullopt},
                      DecimalCase{"hex", "$FF", std::nullopt},
                      DecimalCase{"word", "True", std::nullopt},
                      DecimalCase{"fraction", "1.5", std::nullopt}),
    test::CaseName());

TEST(SplitLinesTest, ReadsCrLfAndLfAlikeAndDropsTheFinalEnding) {
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb\n"), (QStringList{"a", "b"}));
    // An empty line between two endings stays as an empty string; only the very last ending is
    // dropped.
    EXPECT_EQ(SplitLines("a\r\n\r\nc"), (QStringList{"a", "", "c"}));
    // Empty input gives no lines rather than one empty line.
    EXPECT_TRUE(SplitLines("").isEmpty());
}

TEST(SplitLinesTest, DecodesUtf8) {
    // The bytes are taken as UTF-8, so the two-byte sequence becomes a single character.
    EXPECT_EQ(SplitLines("Fran\xc3\xa7" "ais\r\n"), QStringList{QStringLiteral("Français")});
}

TEST(ReadTextLinesTest, ReadsAFilesLinesAndNothingForAFolderOrAMissingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("one\r\ntwo\n");
    file.close();
    EXPECT_EQ(ReadTextLines(path), (QStringList{"one", "two"}));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A folder, a missing file and an empty path all give nullopt, which is distinct from the
    // empty list an empty file would give.
    EXPECT_EQ(ReadTextLines(dir.filePath(QStringLiteral("folder"))), std::nullopt);
    EXPECT_EQ(ReadTextLines(dir.filePath(QStringLiteral("none.txt"))), std::nullopt);
    EXPECT_EQ(ReadTextLines(QString()), std::nullopt);
}

// Only a regular file of sensible size is read: a FIFO, a link to a device
// and a file beyond the limit give nothing at once.
TEST(ReadTextLinesTest, NothingForAFifoADeviceOrAHugeFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.ini"));
    // Opening a FIFO for reading with no writer would block, so getting nullopt at once shows the
    // file type is checked before any read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadTextLines(fifo), std::nullopt);
    const QString zero = dir.filePath(QStringLiteral("zero.ini"));
    // The name is a symlink, so it is the target's type that must be rejected; reading /dev/zero
    // would never end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_EQ(ReadTextLines(zero), std::nullopt);
    const QString big = dir.filePath(QStringLiteral("big.ini"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(11, 'x') + "\n");
    file.close();
    // The file is 12 bytes: a limit of 12 reads it and a limit of 11 refuses it, so the limit is
    // the largest size allowed.
    EXPECT_EQ(ReadTextLines(big, 12), (QStringList{QStringLiteral("xxxxxxxxxxx")}));
    EXPECT_EQ(ReadTextLines(big, 11), std::nullopt);
}

TEST(JoinLinesTest, EndsEveryLineWithCrLf) {
    EXPECT_EQ(JoinLinesCrLf({"[x]", "", QStringLiteral("é")}), QByteArray("[x]\r\n\r\n\xc3\xa9\r\n"));
}

// Text files are saved as pictures are: the next save into a folder removes
// what a killed save of the program left there, and a failed save says why
// and leaves no temporary of its own.
TEST(SaveTextLinesTest, RemovesAKilledSavesTemporaryAndSaysWhyASaveFailed) {
    test::TempFolder folder;
    // A child that has exited and been reaped gives the process id of a process that is gone, so
    // the temporary named after it stands for a killed save.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // The stale name follows the temporaries' pattern: a dot, the target name, a tag, the process
    // id and a suffix.
    const std::string stale = folder.file(".settings.ini.marbeloquint-" + std::to_string(ended) + "-abc123");
    test::WriteBytes(stale, {1, 2, 3});
    const QString path = QString::fromStdString(folder.file("settings.ini"));
    QString error;
    ASSERT_TRUE(SaveTextLines(path, {"[x]", "1"}, &error)) << error.toStdString();
    // The save removed the stale temporary, leaving only the saved file.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(ReadTextLines(path), (QStringList{"[x]", "1"}));

    {
        // Under a 4-byte file size limit the longer text cannot be written, and the error carries
        // the system's message for an over-large file.
        const test::FileSizeLimit full(4);
        EXPECT_FALSE(SaveTextLines(path, {"[longer]", "2"}, &error));
    }
    EXPECT_EQ(error, QStringLiteral("File too large"));
    // The old content survives and no temporary of the failed save remains.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(ReadTextLines(path), (QStringList{"[x]", "1"}));
}

TEST(NumberedLinesTest, ReportsEachLineItCouldNotUse) {
    // Lines are numbered from 1, and every failed read records its line number and that line's
    // text.
    NumberedLines lines({"12", "abc", "300", ""});
    EXPECT_EQ(lines.number(1), 12);
    EXPECT_EQ(lines.number(2), std::nullopt);
    // 300 is a valid number but lies outside 0..255, so it counts as a failure too.
    EXPECT_EQ(lines.numberIn(3, 0, 255), std::nullopt);
    EXPECT_EQ(lines.number(4), std::nullopt);
    EXPECT_EQ(lines.number(9), std::nullopt);  // beyond the end: an empty line
    // Failures are listed in the order they were asked for, one entry for each failed read.
    EXPECT_EQ(lines.failures(), (std::vector<LineFailure>{
                                    {2, "abc"}, {3, "300"}, {4, ""}, {9, ""}}));
}

}  // namespace
}  // namespace mq
