// The resize window in the program: it opens on the source's size, a typed
// per cent moves the other fields, OK resizes both pictures with the
// panel's preview reset and two undo steps, and a refused size changes
// nothing and says why.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "panel/settings_panel.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "tools/resize_window.h"

namespace mq {
namespace {

class ResizeWindowTest : public ::testing::Test {
protected:
    // Both pictures are 1000 x 750 and FormActivate fills the fields from the source before each
    // test.
    ResizeWindowTest() {
        p.main().ShowSourcePicture(test::SmallPhoto(1000, 750));
        p.main().ShowResultPicture(test::SmallPhoto(1000, 750));
        window().FormActivate();
    }
    ResizeWindow& window() { return *p.forms().resize; }
    SettingsPanel& panel() { return *p.forms().panel; }
    // Sets the text, then calls the given key-up handler through the member pointer, as the window
    // does after a key release; without that call no other field would follow.
    void type(QLineEdit* field, const QString& text, void (ResizeWindow::*keyUp)()) {
        field->setText(text);
        (window().*keyUp)();
    }

    test::ProgramFixture p;
};

TEST_F(ResizeWindowTest, OpensOnTheSourcesSize) {
    EXPECT_EQ(window().Edit1->text(), QStringLiteral("1000"));
    EXPECT_EQ(window().Edit2->text(), QStringLiteral("750"));
    EXPECT_EQ(window().Edit3->text(), QStringLiteral("100"));
    EXPECT_EQ(window().ScrollBar1->maximum(), 3000);
    EXPECT_EQ(window().ScrollBar2->value(), 750);
    EXPECT_TRUE(window().CheckBox1->isChecked());
    // The program's cancel flag is raised while the window is open.
    EXPECT_TRUE(p.program->run.CancelRequested);
}

TEST_F(ResizeWindowTest, OkResizesBothPicturesAndResetsThePanelsPreview) {
    type(window().Edit3, QStringLiteral("50"), &ResizeWindow::Edit3KeyUp);
    EXPECT_EQ(window().Edit2->text(), QStringLiteral("375"));
    // Set to something other than 100 so the reset done by OK can be seen.
    panel().PreviewZoom = 300;
    const int steps = p.main().History.stepCount();
    window().Button1Click();
    EXPECT_EQ(p.main().SourceImage->Picture.width(), 500);
    EXPECT_EQ(p.main().SourceImage->Picture.height(), 375);
    EXPECT_EQ(p.main().ResultImage->Picture.width(), 500);
    EXPECT_EQ(p.main().SourceHeight, 375);
    // The panel's preview origin is moved for the new 500 x 375 size.
    EXPECT_EQ(QPoint(panel().PreviewLeft, panel().PreviewTop), QPoint(150, 87));
    EXPECT_EQ(panel().PreviewZoom, 100);
    EXPECT_EQ(panel().PreviewTimer.interval(), 300);
    // OK stores two undo steps and shows no notice.
    EXPECT_EQ(p.main().History.stepCount(), steps + 2);
    EXPECT_TRUE(p.asker.notices.isEmpty());
}

TEST_F(ResizeWindowTest, ASizeBelowTwoIsRefusedAndChangesNothing) {
    // A 0 % width turns into a 1-pixel width, below two, so OK must refuse it.
    type(window().Edit3, QStringLiteral("0"), &ResizeWindow::Edit3KeyUp);
    // A marker value: it stays 7 only if the refused OK leaves the panel untouched.
    panel().PreviewLeft = 7;
    const int steps = p.main().History.stepCount();
    window().Button1Click();
    ASSERT_EQ(p.asker.notices.size(), 1);
    EXPECT_EQ(p.main().SourceImage->Picture.width(), 1000);
    EXPECT_EQ(panel().PreviewLeft, 7);
    EXPECT_EQ(p.main().History.stepCount(), steps);
}

TEST_F(ResizeWindowTest, EnterInAFieldPressesOk) {
    // 200 of 1000 at 4:3 derives a height of 150, which the Return key then applies.
    window().Edit1->setText(QStringLiteral("200"));
    window().Edit1KeyUp();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window().Edit1, &enter);
    EXPECT_EQ(p.main().SourceImage->Picture.width(), 200);
    EXPECT_EQ(p.main().SourceImage->Picture.height(), 150);
}

}  // namespace
}  // namespace mq
