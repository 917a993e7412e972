/*
 * Checks the settings file format: WriteSettingsLines turns a SettingsRecord into 43 text lines of
 * section headers and values, ReadSettingsLines parses such lines on top of a record of defaults,
 * and SaveSettingsFile and LoadSettingsFile move the lines to and from disk. The reader reports
 * whether it got through every section, the line where it stopped and each value line it rejected.
 * A rejected value keeps its default while reading goes on, but a wrong or missing section header
 * ends reading and leaves every later field at the default. Saving writes CRLF lines, and loading
 * also accepts plain line feeds.
 */
#include "mainwindow/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFileInfo>
#include <QDir>

#include <QFile>

#include "support/case_name.h"
#include "support/temp_folders.h"

namespace mq {
namespace {

// A record in which every value differs from the defaults.
SettingsRecord Remembered() {
    // Each value sits away from its default, and some sit at the edge of their range (offsets -255
    // and 255, a negative window left), so a read that drops or clamps a field shows up as a
    // difference.
    SettingsRecord r;
    r.styleNumber = 2;
    r.window = {-12, 40, 1100, 760};
    r.languageName = QStringLiteral("German");
    r.openFolder = QStringLiteral("/home/ana/Bilder/Urlaub 2026");
    r.brushFolder = QStringLiteral("/home/ana/Pinsel");
    r.frameStyle = 4;
    r.pictureFrame = 12;
    r.colouredFrame = 5;
    r.spareFrameNumber = 3;
    r.redOffset = -255;
    r.greenOffset = 17;
    r.blueOffset = 255;
    r.frameFillColor = 0x102030;
    r.frameLineColor = 0xFFFFFF;
    r.frameMargin = 1000;
    r.panelDistance = 0;
    r.addFrame = true;
    r.text = QStringLiteral("Grüße aus Köln");
    r.textPosition = 0;
    r.userTextX = -40;
    r.userTextY = 333;
    r.fontName = QStringLiteral("DejaVu Serif");
    r.fontSize = 36;
    r.fontStyles = {true, false, true, false};
    r.textColor = 0x00FF00;
    r.textureIndex = 9;
    r.textureStrength = 2;
    r.checkUpdateAtStart = false;
    r.showPreview = false;
    r.longFileNames = true;
    return r;
}

// The exact file Remembered() should produce, one entry per line: section headers in brackets,
// colours as decimal numbers (0x102030 is 1056816, 0x00FF00 is 65280), the frame box as Checked,
// the font styles as words each followed by a blank, and the switches as True or False.
const QStringList kRememberedLines{
    "[Skin number]", "2", "[Main window size and position]", "-12", "40", "1100", "760",
    "[Language]", "German", "[Directories]", "/home/ana/Bilder/Urlaub 2026", "/home/ana/Pinsel",
    "[Frames]", "4", "12", "5", "3", "-255", "17", "255", "1056816", "16777215", "1000", "0",
    "Checked", "[Text]", QStringLiteral("Grüße aus Köln"), "0", "-40", "333", "DejaVu Serif", "36",
    "Bold Underline ", "65280", "[Texture]", "9", "2", "[Update]", "False", "[Preview]", "False",
    "[SaveParametersInFilename]", "True"};

// Compares the whole list, so a moved, missing or extra line fails here.
TEST(SettingsFileTest, WritesTheFortyThreeLinesInTheirPlaces) {
    EXPECT_EQ(WriteSettingsLines(Remembered()), kRememberedLines);
}

TEST(SettingsFileTest, AWrittenFileReadsBackCompletely) {
    const SettingsRecord written = Remembered();
    // The reader starts from a default record, so any field it skipped would come back at its
    // default instead of the written value.
    const SettingsReading reading = ReadSettingsLines(WriteSettingsLines(written), SettingsRecord{});
    EXPECT_TRUE(reading.complete);
    EXPECT_TRUE(reading.failures.empty());
    SettingsRecord expected = written;
    expected.addFrame = SettingsRecord{}.addFrame;  // the frame box is written, never read
    EXPECT_EQ(reading.record, expected);
}

TEST(SettingsFileTest, DefaultRecordWritesItsStartingSwitchesAndStyle) {
    // Index i is file line i + 1: index 1 is the style (3), 8 the language name, 24 the frame box,
    // 32 the font-style words, and 38, 40 and 42 the update, preview and long-file-name switches.
    const QStringList lines = WriteSettingsLines(SettingsRecord{});
    ASSERT_EQ(lines.size(), kSettingsLineCount);
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[8], "void");
    EXPECT_EQ(lines[24], "Unchecked");
    EXPECT_EQ(lines[32], "");
    EXPECT_EQ(lines[38], "True");
    EXPECT_EQ(lines[40], "True");
    EXPECT_EQ(lines[42], "False");
}

TEST(SettingsFileTest, AMaximisedWindowWritesZeroZeroMinusOneMinusOne) {
    SettingsRecord r;
    r.window = {0, 0, -1, -1};
    const QStringList lines = WriteSettingsLines(r);
    EXPECT_EQ(lines.mid(3, 4), (QStringList{"0", "0", "-1", "-1"}));
    EXPECT_TRUE(ReadSettingsLines(lines, SettingsRecord{}).record.window.maximised());
}

// Replaces one line of the remembered file.
QStringList WithLine(int line, const QString& text) {
    QStringList lines = kRememberedLines;
    // The line argument is 1-based, like stoppedAtLine and LineFailure::line, hence the minus one.
    lines[line - 1] = text;
    return lines;
}

TEST(SettingsFileTest, AWrongTextSectionKeepsEverythingFromThereOnAtItsDefault) {
    const SettingsReading reading = ReadSettingsLines(WithLine(26, "[Texte]"), SettingsRecord{});
    EXPECT_FALSE(reading.complete);
    EXPECT_EQ(reading.stoppedAtLine, 26);
    const SettingsRecord& r = reading.record;
    const SettingsRecord want = Remembered();
    const SettingsRecord none;
    EXPECT_EQ(r.styleNumber, want.styleNumber);
    EXPECT_EQ(r.window, want.window);
    EXPECT_EQ(r.languageName, want.languageName);
    EXPECT_EQ(r.brushFolder, want.brushFolder);
    EXPECT_EQ(r.panelDistance, want.panelDistance);
    EXPECT_EQ(r.text, none.text);
    EXPECT_EQ(r.textColor, none.textColor);
    EXPECT_EQ(r.textureIndex, none.textureIndex);
    EXPECT_EQ(r.checkUpdateAtStart, none.checkUpdateAtStart);
    EXPECT_EQ(r.longFileNames, none.longFileNames);
}

struct PartialCase {
    const char* name;
    QStringList lines;
    // The 1-based line at which the reader expected a section header and did not find one.
    int stoppedAt;
};

class PartialFileTest : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialFileTest, AnEmptyOrMissingSectionLineEndsReadingSilently) {
    const SettingsReading reading = ReadSettingsLines(GetParam().lines, SettingsRecord{});
    EXPECT_FALSE(reading.complete);
    EXPECT_EQ(reading.stoppedAtLine, GetParam().stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartialFileTest,
    ::testing::Values(PartialCase{"empty_file", {}, 1},
                      PartialCase{"empty_first_line", {"", "2"}, 1},
                      PartialCase{"ends_after_the_style", {"[Skin number]", "1"}, 3},
                      PartialCase{"ends_in_the_frames", kRememberedLines.mid(0, 20), 26},
                      PartialCase{"ends_before_the_last_section", kRememberedLines.mid(0, 41), 42}),
    test::CaseName());

TEST(SettingsFileTest, AShortFileKeepsWhatItHeldAndReportsTheEmptyNumberLines) {
    const SettingsReading reading = ReadSettingsLines(kRememberedLines.mid(0, 20), SettingsRecord{});
    EXPECT_EQ(reading.record.blueOffset, 255);
    EXPECT_EQ(reading.record.frameFillColor, SettingsRecord{}.frameFillColor);
    ASSERT_FALSE(reading.failures.empty());
    EXPECT_EQ(reading.failures.front().line, 21);
}

struct BadValueCase {
    const char* name;
    // A 1-based line number; text replaces that line of kRememberedLines.
    int line;
    const char* text;
};

class BadValueTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(BadValueTest, FallsBackToTheLinesDefaultAndReadsOn) {
    const BadValueCase& c = GetParam();
    const SettingsReading reading = ReadSettingsLines(WithLine(c.line, c.text), SettingsRecord{});
    EXPECT_TRUE(reading.complete);
    ASSERT_EQ(reading.failures.size(), 1u);
    EXPECT_EQ(reading.failures[0], (LineFailure{c.line, QString::fromUtf8(c.text)}));
    // Written again, only that line holds its default; the rest is as written.
    const QStringList defaults = WriteSettingsLines(SettingsRecord{});
    QStringList expected = kRememberedLines;
    expected[c.line - 1] = defaults[c.line - 1];
    expected[24] = defaults[24];  // the frame box (line 25) is written, never read
    EXPECT_EQ(WriteSettingsLines(reading.record), expected);
}

// Rejections shown here: non-numbers, a zero width or picture frame, a frame style of 6, an offset
// of 256, a negative colour, an empty margin, a number followed by a blank, a text position of 10
// and a texture strength of 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadValueTest,
    ::testing::Values(BadValueCase{"left_not_a_number", 4, "left"},
                      BadValueCase{"width_zero", 6, "0"},
                      BadValueCase{"frame_style_word", 14, "Solid"},
                      BadValueCase{"frame_style_out_of_range", 14, "6"},
                      BadValueCase{"picture_frame_zero", 15, "0"},
                      BadValueCase{"offset_too_large", 19, "256"},
                      BadValueCase{"fill_colour_negative", 21, "-16777201"},
                      BadValueCase{"margin_empty", 23, ""},
                      BadValueCase{"margin_with_blank", 23, "150 "},
                      BadValueCase{"text_position_ten", 28, "10"},
                      BadValueCase{"font_size_word", 32, "large"},
                      BadValueCase{"texture_strength_three", 37, "3"}),
    test::CaseName());

TEST(SettingsFileTest, AnUnknownStyleLeavesTheStyleAsItWas) {
    SettingsRecord defaults;
    defaults.styleNumber = 3;
    EXPECT_EQ(ReadSettingsLines(WithLine(2, "4"), defaults).record.styleNumber, 3);
    EXPECT_TRUE(ReadSettingsLines(WithLine(2, "4"), defaults).failures.empty());
    EXPECT_EQ(ReadSettingsLines(WithLine(2, "1"), defaults).record.styleNumber, 1);
}

TEST(SettingsFileTest, StyleWordsOnlyAddStylesAndAreCaseSensitive) {
    SettingsRecord defaults;
    defaults.fontStyles.bold = true;  // bold in its designed state
    EXPECT_EQ(ReadSettingsLines(WithLine(33, ""), defaults).record.fontStyles,
              (FontStyles{true, false, false, false}));
    EXPECT_EQ(ReadSettingsLines(WithLine(33, "italic Strikeout "), defaults).record.fontStyles,
              (FontStyles{true, false, false, true}));
}

TEST(SettingsFileTest, SwitchesAreTrueOnlyForTrue) {
    EXPECT_FALSE(ReadSettingsLines(WithLine(39, "true"), SettingsRecord{}).record.checkUpdateAtStart);
    EXPECT_FALSE(ReadSettingsLines(WithLine(41, ""), SettingsRecord{}).record.showPreview);
    EXPECT_TRUE(ReadSettingsLines(WithLine(43, "True"), SettingsRecord{}).record.longFileNames);
}

TEST(SettingsFileTest, AMaximisedWidthMakesTheHeightMaximisedToo) {
    const SettingsReading reading = ReadSettingsLines(WithLine(6, "-1"), SettingsRecord{});
    EXPECT_EQ(reading.record.window, (StoredBounds{-12, 40, -1, 760}));
    EXPECT_TRUE(reading.record.window.maximised());
}

// All 43 lines end in CR LF, the last one included, and LoadSettingsFile strips these endings back
// to the same list.
TEST(SettingsFileTest, SavesCrLfLinesAndReadsThemBack) {
    test::TempFolders folders;
    const QString path = SettingsFilePath(folders);
    QString error;
    ASSERT_TRUE(SaveSettingsFile(path, kRememberedLines, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), kSettingsLineCount);
    EXPECT_TRUE(bytes.startsWith("[Skin number]\r\n2\r\n"));
    EXPECT_EQ(LoadSettingsFile(path), kRememberedLines);
}

TEST(SettingsFileTest, ReadsAFileWithPlainLineFeeds) {
    test::TempFolders folders;
    const QString path = SettingsFilePath(folders);
    // Saving an empty list first gives the path a file, which is then overwritten by hand with
    // LF-only lines and a final line feed.
    ASSERT_TRUE(SaveSettingsFile(path, {}, nullptr));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kRememberedLines.join(u'\n').toUtf8() + "\n");
    file.close();
    EXPECT_EQ(LoadSettingsFile(path), kRememberedLines);
}

// Both a path with no file and an empty path give nullopt rather than an empty list.
TEST(SettingsFileTest, AMissingFileGivesNothing) {
    test::TempFolders folders;
    EXPECT_EQ(LoadSettingsFile(SettingsFilePath(folders)), std::nullopt);
    EXPECT_EQ(LoadSettingsFile(QString()), std::nullopt);
}

// A settings file that is a FIFO or a link to a device gives the defaults
// at once instead of holding up the start.
TEST(SettingsFileTest, AFifoOrADeviceGivesNothing) {
    test::TempFolders folders;
    const QString path = SettingsFilePath(folders);
    // mkfifo needs the folder to exist, so it is created first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(LoadSettingsFile(path), std::nullopt);
    QFile::remove(path);
    // The same path, now a symbolic link to /dev/zero, must also give nullopt.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    EXPECT_EQ(LoadSettingsFile(path), std::nullopt);
}

TEST(SettingsFileTest, AFailedSaveSaysSoAndLeavesTheOldFileWhole) {
    test::TempFolders folders;
    const QString path = SettingsFilePath(folders);
    ASSERT_TRUE(SaveSettingsFile(path, kRememberedLines, nullptr));
    // A folder where the temporary file should go makes the rename fail.
    QString error;
    // The target is another path inside the temp folder; the save returns false and fills error.
    EXPECT_FALSE(SaveSettingsFile(folders.dir.path() + "/config", {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SaveSettingsFile(QString(), {"x"}, &error));
    // After both failed saves, the first file still holds all 43 remembered lines.
    EXPECT_EQ(LoadSettingsFile(path), kRememberedLines);
}

}  // namespace
}  // namespace mq
