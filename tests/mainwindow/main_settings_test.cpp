// The settings file through the windows: the controls of the frames, text
// and settings-panel windows and the sample popup go into the file when the
// main window closes and come back at the next start.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include "panel/settings_panel.h"
#include "panel/effect_sample_popup.h"
#include "support/program_fixture.h"
#include "tools/frames_window.h"
#include "tools/text_window.h"
#include "windows/colour_swatch.h"
#include "windows/screen_fit.h"

namespace mq {
namespace {

void ChangeEveryControl(test::ProgramFixture& p) {
    MainWindow& main = p.main();
    main.SlateItemClick();
    main.LanguageName = QStringLiteral("English");
    main.OpenFolder = QStringLiteral("/pictures/in");
    main.BrushFolder = QStringLiteral("/brushes");
    main.CheckUpdateAtStart = false;
    main.LongFileNames = true;
    const Forms& f = p.forms();
    f.frames->StyleBox->setCurrentIndex(3);
    f.frames->PictureFrameSpin->setValue(7);
    f.frames->ColourFrameSpin->setValue(4);
    f.frames->StoredFrameSpin->setValue(2);
    f.frames->RedSlider->setValue(-100);
    f.frames->GreenSlider->setValue(50);
    f.frames->BlueSlider->setValue(255);
    f.frames->FillSwatch->setColour(0x336699);
    f.frames->LineSwatch->setColour(0x00FF00);
    f.frames->MarginSpin->setValue(80);
    f.frames->PanelDistanceSpin->setValue(20);
    f.panel->AddFrameBox->setChecked(true);
    f.panel->TextureIndex = 5;
    f.panel->TextureStrength = 1;
    f.text->TextEdit->setText(QStringLiteral("Hello"));
    f.text->PositionBox->setCurrentIndex(4);
    f.text->DialogFont.setFamily(QStringLiteral("DejaVu Sans"));
    f.text->DialogFont.setPointSize(20);
    f.text->DialogFont.setItalic(true);
    f.text->DialogFontColor = QColor(255, 0, 0);
    // What the window's preset, font and colour handlers keep beside the controls.
    f.text->TextPosition = 4;
    f.text->TextSize = 20;
    f.text->TextColor = 0x0000FF;
    f.samplePopup->ShowPreview = false;
}

TEST(MainSettingsTest, WhatTheWindowsHoldComesBackAtTheNextStart) {
    test::ProgramFixture first;
    ChangeEveryControl(first);
    first.main().FrameStyle = 3;
    first.forms().text->FormActivate();  // as closing does before writing
    const SettingsRecord written = first.main().CollectSettings();
    EXPECT_EQ(written.textColor, 0x0000FF);  // red, stored as 0x00BBGGRR
    ASSERT_TRUE(first.storeSettings(written));

    test::ProgramFixture second;
    ASSERT_TRUE(QDir().rename(first.folders.configFolder(), second.folders.configFolder()));
    int L = 10, T = 20, W = 900, H = 600;
    second.main().LoadIniFile(L, T, W, H);
    second.main().StyleNumber == kSlateStyle ? second.main().SlateItemClick() : second.main().ObsidianItemClick();
    // Closing puts the stored text values into the text window's controls;
    // the preset places the text inside the frame as in the first run.
    second.forms().panel->AddFrameBox->setChecked(true);
    second.forms().text->FormActivate();
    second.forms().panel->AddFrameBox->setChecked(false);
    SettingsRecord restored = second.main().CollectSettings();
    restored.window = written.window;  // the window is placed by the first idle
    SettingsRecord expected = written;
    expected.addFrame = false;  // the frame box is written, never read
    EXPECT_EQ(WriteSettingsLines(restored), WriteSettingsLines(expected));
    EXPECT_EQ(second.main().FrameStyle, 3);
    EXPECT_EQ(second.forms().panel->FrameFillColor, 0x336699);
    EXPECT_EQ(second.forms().panel->FrameLineColor, 0x00FF00);
    EXPECT_EQ(second.forms().frames->ColorDialogColor, 0x00FF00);
    EXPECT_EQ(second.forms().text->TextSize, 20);
    EXPECT_EQ(second.forms().text->TextPosition, 4);
}

TEST(MainSettingsTest, WithoutAFileTheDefaultsHoldAndTheStatusLineIsWritten) {
    test::ProgramFixture p;
    int L = 10, T = 20, W = 900, H = 600;
    p.main().LoadIniFile(L, T, W, H);
    EXPECT_EQ(p.main().StyleNumber, kObsidianStyle);
    EXPECT_EQ(p.main().LanguageName, "void");
    EXPECT_TRUE(p.main().CheckUpdateAtStart);
    EXPECT_TRUE(p.forms().samplePopup->ShowPreview);
    EXPECT_FALSE(p.main().LongFileNames);
    EXPECT_EQ(p.forms().text->TextColor, -1);
    EXPECT_EQ(p.forms().panel->TextureIndex, -1);
    EXPECT_EQ(QRect(L, T, W, H), QRect(10, 20, 900, 600));
    EXPECT_EQ(p.main().Label1->text(), "Marbeloquint image - 461x597 - 300 dpi");
}

TEST(MainSettingsTest, AStoppedReadingLeavesTheStatusLineAlone) {
    test::ProgramFixture p;
    ASSERT_TRUE(p.storeSettings(QStringList{"[Skin number]", "2", "[Window]"}));
    int L = 0, T = 0, W = 800, H = 600;
    p.main().LoadIniFile(L, T, W, H);
    EXPECT_EQ(p.main().StyleNumber, kSlateStyle);
    EXPECT_TRUE(p.main().Label1->text().isEmpty());
}

// What the reader says of the lines it could not use, as written to stderr.
QStringList& Warnings() {
    static QStringList warnings;
    return warnings;
}

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains(QStringLiteral("is not a usable value"))) Warnings() << text;
}

// A value line holding terminal commands reaches stderr escaped, and only its
// start: a settings file cannot retitle or clear the terminal it runs in.
TEST(MainSettingsTest, AnUnusableValueLineIsReportedEscapedAndShort) {
    test::ProgramFixture p;
    SettingsRecord record;
    record.window = {10, 20, 640, 480};
    QStringList lines = WriteSettingsLines(record);
    lines[3] = QStringLiteral("\x1b]0;owned\x07\x1b[2J") + QString(5000, u'9');
    ASSERT_TRUE(p.storeSettings(lines));
    Warnings().clear();
    const QtMessageHandler before = qInstallMessageHandler(KeepWarning);
    int L = 0, T = 0, W = 800, H = 600;
    p.main().LoadIniFile(L, T, W, H);
    qInstallMessageHandler(before);
    ASSERT_EQ(Warnings().size(), 1) << Warnings().join(u'\n').toStdString();
    const QString& warning = Warnings().front();
    EXPECT_TRUE(warning.contains(QStringLiteral("line 4: \"\\x1b]0;owned\\x07\\x1b[2J999"))) << warning.toStdString();
    EXPECT_FALSE(warning.contains(QChar(0x1b)));
    EXPECT_LT(warning.size(), 400) << warning.toStdString();
}

TEST(MainSettingsTest, AMaximisedWindowComesBackAsWidthMinusOne) {
    test::ProgramFixture p;
    SettingsRecord r;
    r.window = {0, 0, -1, -1};
    ASSERT_TRUE(p.storeSettings(r));
    int L = 5, T = 5, W = 800, H = 600;
    p.main().LoadIniFile(L, T, W, H);
    EXPECT_EQ(W, -1);
}

TEST(MainSettingsTest, AWindowOnAGoneScreenIsMovedBack) {
    test::ProgramFixture p;
    SettingsRecord r;
    r.window = {-5000, 40, 780, 500};
    ASSERT_TRUE(p.storeSettings(r));
    int L = 5, T = 5, W = 800, H = 600;
    p.main().LoadIniFile(L, T, W, H);
    const QMargins frame = FrameMargins(p.main());
    EXPECT_EQ(QRect(L, T, W, H), QRect(frame.left(), 40, 780, 500));
}

// Bounds stored on a larger monitor, far off every screen, or of no possible
// size: the window comes back whole on the screen, title bar and borders
// included, and at least at its minimum size.
class RestoredWindowTest : public testing::TestWithParam<StoredBounds> {};

TEST_P(RestoredWindowTest, LiesWholeOnTheScreenAtLeastAtItsMinimumSize) {
    test::ProgramFixture p;
    SettingsRecord r;
    r.window = GetParam();
    ASSERT_TRUE(p.storeSettings(r));
    int L = 20, T = 20, W = 700, H = 500;
    p.main().LoadIniFile(L, T, W, H);
    const QRect area = p.main().screen()->availableGeometry();
    const QRect frame = QRect(L, T, W, H).marginsAdded(FrameMargins(p.main()));
    EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    EXPECT_GE(W, p.main().minimumWidth());
    EXPECT_GE(H, p.main().minimumHeight());
}

INSTANTIATE_TEST_SUITE_P(Stored, RestoredWindowTest,
                         testing::Values(StoredBounds{0, 0, 1900, 1150}, StoredBounds{-3000, -3000, 900, 700},
                                         StoredBounds{30000, 30000, 900, 700}, StoredBounds{100, 50, -40, -7},
                                         StoredBounds{100, 50, 30, 4}));

TEST(MainSettingsTest, ClosingWritesTheFileWithTheStoredTextValuesInTheControls) {
    test::ProgramFixture p;
    p.forms().text->TextPosition = 2;
    p.forms().text->TextSize = 18;
    p.main().close();
    const auto lines = LoadSettingsFile(p.settingsPath());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), kSettingsLineCount);
    EXPECT_EQ((*lines)[27], "2");
    EXPECT_EQ((*lines)[31], "18");
    EXPECT_TRUE(p.program->run.CancelRequested);
}

TEST(MainSettingsTest, AFailedWriteIsReported) {
    test::ProgramFixture p;
    QDir().mkpath(p.settingsPath());  // a folder where the file should be
    p.main().close();
    ASSERT_EQ(p.asker.notices.size(), 1);
    EXPECT_TRUE(p.asker.notices[0].startsWith("The settings could not be saved"));
}

// After a quit signal nobody answers a message, so the failure is written
// to stderr and the program still ends.
TEST(MainSettingsTest, AFailedWriteAfterAQuitSignalAsksNothing) {
    test::ProgramFixture p;
    QDir().mkpath(p.settingsPath());
    testing::internal::CaptureStderr();
    p.main().QuitOnSignal();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(p.asker.notices.isEmpty());
    EXPECT_NE(printed.find("The settings could not be saved"), std::string::npos) << printed;
    EXPECT_FALSE(p.main().isVisible());
}

}  // namespace
}  // namespace mq
