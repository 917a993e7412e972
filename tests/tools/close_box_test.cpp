// A tool window closed with its title bar's close box keeps what the window
// set, as its OK does where OK only closes (the frames window), and changes
// nothing, as its Cancel does, where the window has a Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <QWindow>

#include "mainwindow/main_window.h"
#include "panel/settings_panel.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "tools/frames_window.h"
#include "tools/resize_window.h"
#include "tools/source_modification_window.h"
#include "tools/text_window.h"

namespace mq {
namespace {

// The close request the window manager sends when the close box is clicked.
void PressCloseBox(QWidget& window) {
    ASSERT_NE(window.windowHandle(), nullptr);
    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
}

class CloseBoxTest : public testing::Test, public test::ProgramFixture {
protected:
    CloseBoxTest() : photo(test::SmallPhoto(400, 300)) {
        main().ShowSourcePicture(photo);
        main().ShowResultPicture(photo);
        main().show();
    }
    const Bitmap photo;
};

TEST_F(CloseBoxTest, TheFramesWindowKeepsTheFrameTickedAndItsStyle) {
    SettingsPanel& panel = *forms().panel;
    FramesWindow& frames = *forms().frames;
    panel.show();
    bool closedInside = false;
    QTimer::singleShot(20, &frames, [&] {
        frames.StyleBox->setCurrentIndex(3);
        frames.Edit1->setText(QStringLiteral("40"));
        PressCloseBox(frames);
        closedInside = true;
    });
    panel.Button2Click();  // "..." beside "Add a frame": the window, modally
    ASSERT_TRUE(closedInside);
    EXPECT_FALSE(frames.isVisible());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.AddFrameBox->isChecked());
    EXPECT_EQ(main().FrameStyle, 3);
    EXPECT_EQ(frames.Edit1->text(), QStringLiteral("40"));
}

TEST_F(CloseBoxTest, TheTextWindowLeavesTheResultAsCancelDoes) {
    TextWindow& text = *forms().text;
    const int steps = main().History.stepCount();
    text.show();
    ASSERT_TRUE(text.TextShown);
    PressCloseBox(text);
    EXPECT_FALSE(text.isVisible());
    EXPECT_FALSE(text.TextShown);
    EXPECT_EQ(main().ResultImage->Picture, photo);
    EXPECT_EQ(main().History.stepCount(), steps);
}

TEST_F(CloseBoxTest, TheSourceModificationWindowChangesNothingAndGivesThePanelBack) {
    SourceModificationWindow& window = *forms().sourceModification;
    window.show();
    QCoreApplication::processEvents();  // the window's own activation, if the platform sends one
    window.FormActivate();
    window.TrackBars[0]->setValue(80);
    const int steps = main().History.stepCount();
    PressCloseBox(window);
    loop.advance(1000);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(forms().panel->isVisible());
    EXPECT_EQ(main().SourceImage->Picture, photo);
    EXPECT_EQ(main().History.stepCount(), steps);
}

TEST_F(CloseBoxTest, TheResizeWindowResizesNothingAndGivesThePanelBack) {
    ResizeWindow& window = *forms().resize;
    window.show();
    QCoreApplication::processEvents();
    window.FormActivate();
    window.Edit3->setText(QStringLiteral("50"));
    window.Edit3KeyUp();
    PressCloseBox(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(forms().panel->isVisible());
    EXPECT_EQ(main().SourceImage->Picture.width(), 400);
    EXPECT_EQ(main().ResultImage->Picture.width(), 400);
}

}  // namespace
}  // namespace mq
