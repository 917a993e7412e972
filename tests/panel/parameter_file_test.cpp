/*
 * Tests the parameter file format and its disk wrappers. WriteParameterLines turns a table into
 * lines, and ReadParameterLines turns lines back into either contents or a fault naming a 1-based
 * line. SaveParameterFile and LoadParameterFile add the file itself: a save returns nullopt or a
 * message, and a load returns contents or a message. Most cases start from Distinct, a table whose
 * values name their own effect and parameter, so any misplaced value fails the comparison with
 * Stored.
 */
#include "panel/parameter_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "runtime/text_format.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace mq {
namespace {

// A table where every value tells its effect and parameter: 100 i + k,
// negative for odd effects.
runs::ParamTable Distinct() {
    runs::ParamTable params{};
    for (int i = 0; i < runs::kEffectCount; ++i) {
        // For example, effect 3's parameter 2 becomes -302, and effect 28's parameter 4 becomes
        // 2804.
        for (int k = 0; k < runs::kParamCount; ++k) params[i][k] = (i % 2 ? -1 : 1) * (100 * i + k);
    }
    return params;
}

// Only the first kStoredEffects effects are written to the file, so the expected contents hold
// just those rows and the row number.
ParameterFileContents Stored(const runs::ParamTable& params, int row) {
    ParameterFileContents contents;
    for (int i = 0; i < kStoredEffects; ++i) contents.values[i] = params[i];
    contents.row = row;
    return contents;
}

QStringList Lines(int row = 17) { return WriteParameterLines(Distinct(), row); }

// When the reading holds no fault, the failure is recorded and a default fault is returned instead
// of letting std::get throw. The caller's later checks then fail normally.
ParameterFileFault FaultOf(const QStringList& lines) {
    const ParameterFileReading reading = ReadParameterLines(lines);
    EXPECT_TRUE(std::holds_alternative<ParameterFileFault>(reading));
    return std::holds_alternative<ParameterFileFault>(reading) ? std::get<ParameterFileFault>(reading)
                                                               : ParameterFileFault{};
}

ParameterFileContents ContentsOf(const QStringList& lines) {
    const ParameterFileReading reading = ReadParameterLines(lines);
    // The streamed reason is evaluated only when the expectation fails, that is, when the reading
    // holds a fault, so this std::get cannot throw.
    EXPECT_TRUE(std::holds_alternative<ParameterFileContents>(reading))
        << std::get<ParameterFileFault>(reading).reason.toStdString();
    return std::holds_alternative<ParameterFileContents>(reading) ? std::get<ParameterFileContents>(reading)
                                                                  : ParameterFileContents{};
}

TEST(ParameterLines, HoldTwentyNineBlocksAndTheRow) {
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 175);
    EXPECT_EQ(lines.mid(0, 7), (QStringList{"[0]", "0", "1", "2", "3", "4", "[1]"}));
    EXPECT_EQ(lines.mid(168, 7), (QStringList{"[28]", "2800", "2801", "2802", "2803", "2804", "17"}));
    EXPECT_FALSE(lines.contains("[29]"));
}

TEST(ParameterLines, RoundTripEveryStoredEffectAndTheRow) {
    // Rows 0 and 35 are the ends of the accepted range, since the BrokenLine cases refuse 36 and
    // -1.
    for (int row : {0, 17, 35}) EXPECT_EQ(ContentsOf(Lines(row)), Stored(Distinct(), row));
}

TEST(ParameterLines, HeaderTextIsNotExamined) {
    QStringList lines = Lines();
    for (int n = 1; n < 175; n += 6) lines[n - 1] = QStringLiteral("anything %1").arg(n);
    lines[6] = QString();
    EXPECT_EQ(ContentsOf(lines), Stored(Distinct(), 17));
}

TEST(ParameterLines, LinesAfterTheRowAreNotRead) {
    QStringList lines = Lines();
    lines << "[29]" << "not read";
    EXPECT_EQ(ContentsOf(lines), Stored(Distinct(), 17));
}

struct ShortCase {
    std::string name;
    int keep;     // lines kept of a full file
    int repeats;  // the value every missing line reads
};

class ShortFile : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortFile, RepeatsItsLastLine) {
    const ShortCase& c = GetParam();
    runs::ParamTable params = runs::DefaultParams();
    params[28][4] = 10;  // the last value, a row when it is repeated
    const QStringList full = WriteParameterLines(params, 2);
    ParameterFileContents expected = Stored(params, 2);
    // Every line from keep + 1 on reads the value of the last kept line.
    for (int n = c.keep + 1; n < 175; ++n) {
        // Here n is a 1-based line number. Lines with n % 6 == 1 are headers and are skipped. Any
        // other line is block (n - 1) / 6, value (n - 1) % 6 - 1. For example, n = 12 is block 1,
        // value 4, and n = 174 is block 28, value 4.
        if (n % 6 != 1) expected.values[(n - 1) / 6][(n - 1) % 6 - 1] = c.repeats;
    }
    // The row line, 175, is also missing, so it reads the repeated value too.
    expected.row = c.repeats;
    EXPECT_EQ(ContentsOf(full.mid(0, c.keep)), expected);
}

// An empty file reads as all zeros. Keeping two lines keeps "[0]" and the value 25, so 25 fills
// the rest. Keeping 174 lines keeps the value 10 written above.
INSTANTIATE_TEST_SUITE_P(Files, ShortFile,
                         testing::Values(ShortCase{"empty", 0, 0},
                                         ShortCase{"two_lines", 2, 25},        // "[0]", 25
                                         ShortCase{"ends_in_a_value", 12, 0},  // effect 1's P5
                                         ShortCase{"lacks_the_row", 174, 10}),
                         [](const auto& info) { return info.param.name; });

TEST(ParameterLines, AShortFileWhoseLastLineIsNoRowIsRefused) {
    const ParameterFileFault fault = FaultOf(WriteParameterLines(runs::DefaultParams(), 2).mid(0, 174));
    EXPECT_EQ(fault.line, 174);  // 130 is no row
    EXPECT_TRUE(fault.reason.contains("130")) << fault.reason.toStdString();
}

TEST(ParameterLines, AShortFileEndingInAHeaderIsRefused) {
    const ParameterFileFault fault = FaultOf(Lines().mid(0, 7));  // ... "[1]"
    EXPECT_EQ(fault.line, 7);
    EXPECT_TRUE(fault.reason.contains("[1]")) << fault.reason.toStdString();
}

struct BrokenCase {
    std::string name;
    int line;
    const char* text;
};

class BrokenLine : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLine, RefusesTheFileNamingTheLine) {
    const BrokenCase& c = GetParam();
    QStringList lines = Lines();
    // The case's line is 1-based, so it replaces index line - 1. The fault must name that same
    // line number, both in its field and in its reason text.
    lines[c.line - 1] = QString::fromUtf8(c.text);
    const ParameterFileFault fault = FaultOf(lines);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_TRUE(fault.reason.contains(QStringLiteral("line %1").arg(c.line))) << fault.reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenLine,
    testing::Values(BrokenCase{"word", 14, "abc"}, BrokenCase{"empty", 2, ""},
                    BrokenCase{"blank_before", 40, " 5"}, BrokenCase{"decimal_point", 100, "5.0"},
                    BrokenCase{"hex", 174, "$10"}, BrokenCase{"too_large", 8, "2147483648"},
                    BrokenCase{"row_word", 175, "row"}, BrokenCase{"row_36", 175, "36"},
                    BrokenCase{"row_negative", 175, "-1"}),
    [](const auto& info) { return info.param.name; });

struct NameCase {
    std::string name;
    const char* chosen;
    const char* saved;
};

class SavedName : public testing::TestWithParam<NameCase> {};

TEST_P(SavedName, EndsInExactlyMbq) {
    EXPECT_EQ(ParameterFileName(QString::fromUtf8(GetParam().chosen)), QString::fromUtf8(GetParam().saved));
}

// ".mbq" is appended unless the name already ends in lower-case ".mbq". An upper-case ".MBQ" or
// any other extension therefore gets a second extension, and the folder part is kept.
INSTANTIATE_TEST_SUITE_P(Names, SavedName,
                         testing::Values(NameCase{"plain", "Portrait", "Portrait.mbq"},
                                         NameCase{"upper_case", "Portrait.MBQ", "Portrait.MBQ.mbq"},
                                         NameCase{"already", "/tmp/a/Portrait.mbq", "/tmp/a/Portrait.mbq"},
                                         NameCase{"other_extension", "Portrait.txt", "Portrait.txt.mbq"}),
                         [](const auto& info) { return info.param.name; });

TEST(ParameterFile, SavesCrLfLinesAndLoadsThemBack) {
    test::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("Portrait.mbq"));
    ASSERT_EQ(SaveParameterFile(path, Distinct(), 9), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each saved line ends in CR LF. The load then gives back the same table and row 9.
    EXPECT_TRUE(file.readAll().startsWith("[0]\r\n0\r\n1\r\n"));
    const auto loaded = LoadParameterFile(path);
    ASSERT_TRUE(std::holds_alternative<ParameterFileContents>(loaded));
    EXPECT_EQ(std::get<ParameterFileContents>(loaded), Stored(Distinct(), 9));
}

TEST(ParameterFile, AMissingFileIsNotFound) {
    test::TempFolder folder;
    const auto loaded = LoadParameterFile(QString::fromStdString(folder.file("none.mbq")));
    ASSERT_TRUE(std::holds_alternative<QString>(loaded));
    // A missing file yields the message string instead of contents or a line fault.
    EXPECT_EQ(std::get<QString>(loaded), "File not found");
}

TEST(ParameterFile, ARefusalNamesTheFileAndTheLine) {
    test::TempFolder folder;
    QStringList lines = Lines();
    lines[20] = "x";
    const QString path = QString::fromStdString(folder.file("Broken.mbq"));
    ASSERT_TRUE(SaveTextLines(path, lines, nullptr));
    const auto loaded = LoadParameterFile(path);
    ASSERT_TRUE(std::holds_alternative<QString>(loaded));
    const QString message = std::get<QString>(loaded);
    EXPECT_TRUE(message.contains("\"Broken.mbq\"")) << message.toStdString();
    EXPECT_TRUE(message.contains("line 21")) << message.toStdString();
}

struct QuotedCase {
    std::string name;
    QByteArray file;
    int line;       // the line named
    QString quote;  // how the message quotes it
};

// A whole stored file with its lines ended by CR alone: one line to the
// reader.
QByteArray CrOnlyFile() { return Lines().join(u'\r').toUtf8() + "\r"; }

// A stored file whose line 21 holds nearly a megabyte, as much as a file
// may hold.
QByteArray MegabyteLineFile() {
    QStringList lines = Lines();
    lines[20] = QString((1 << 20) - 2000, u'x');
    return JoinLinesCrLf(lines);
}

class QuotedLine : public testing::TestWithParam<QuotedCase> {};

// The bytes are written raw, bypassing the writer. The message must name the line, quote part of
// it, and stay under 250 characters even when the line is nearly a megabyte long.
TEST_P(QuotedLine, ARefusalQuotesAShortStretchOfTheLine) {
    test::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("Odd.mbq"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().file);
    file.close();
    const auto loaded = LoadParameterFile(path);
    ASSERT_TRUE(std::holds_alternative<QString>(loaded));
    const QString message = std::get<QString>(loaded);
    EXPECT_TRUE(message.contains(QStringLiteral("line %1 (").arg(GetParam().line))) << message.toStdString();
    EXPECT_TRUE(message.contains(GetParam().quote)) << message.toStdString();
    EXPECT_LT(message.size(), 250) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuotedLine,
    testing::Values(QuotedCase{"cr_line_ends", CrOnlyFile(), 1, "(\"[0]\\x0d0\\x0d1\\x0d"},
                    QuotedCase{"megabyte_line", MegabyteLineFile(), 21,
                               "(\"" + QString(80, u'x') + QChar(0x2026) + "\")"},
                    QuotedCase{"escape_codes", JoinLinesCrLf(QStringList(Lines().mid(0, 20)) << "\x1b]0;owned\x07"),
                               21, "(\"\\x1b]0;owned\\x07\")"}),
    [](const auto& info) { return info.param.name; });

TEST(ParameterFile, AFailedSaveSaysSoAndLeavesTheOldFileWhole) {
    test::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("Kept.mbq"));
    // The first save, with default parameters and row 1, is the content the failed save must not
    // disturb.
    ASSERT_EQ(SaveParameterFile(path, runs::DefaultParams(), 1), std::nullopt);
    std::optional<QString> failed;
    {
        const test::FileSizeLimit full(16);  // the disk fills after 16 bytes
        // The limit lasts only for this block, so the folder listing and the reload below run
        // without it.
        failed = SaveParameterFile(path, Distinct(), 5);
    }
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, QStringLiteral("The parameter file \"Kept.mbq\" could not be saved: File too large."));
    // After a failed save, the folder holds only the original file.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Kept.mbq"}) << "no temporary is left";
    const auto loaded = LoadParameterFile(path);
    ASSERT_TRUE(std::holds_alternative<ParameterFileContents>(loaded));
    // The old file still loads as the first save wrote it, with default parameters and row 1.
    EXPECT_EQ(std::get<ParameterFileContents>(loaded), Stored(runs::DefaultParams(), 1));
}

}  // namespace
}  // namespace mq
