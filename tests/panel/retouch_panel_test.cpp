// The settings panel's part of the retouch brush: the brush cursor's size
// and picture, and the custom brush tip of effects 15 and 20.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>

#include "panel/settings_panel.h"
#include "panel/brush_cursor.h"
#include "imaging/codecs/picture_file.h"
#include "mainwindow/main_window.h"
#include "support/fake_file_chooser.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

struct CursorCase {
    int zoom, size;
    bool doubled;
    int side;
};

class CursorSide : public testing::TestWithParam<CursorCase> {};

// The side depends on the zoom, the brush size and whether the cursor is doubled.
TEST_P(CursorSide, FollowsTheZoomAndTheBrushWithinItsBounds) {
    const CursorCase& c = GetParam();
    EXPECT_EQ(BrushCursorSide(c.zoom, c.size, c.doubled), c.side);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorSide,
                         testing::Values(CursorCase{100, 60, false, 51}, CursorCase{100, 60, true, 102},
                                         CursorCase{5, 60, false, 17}, CursorCase{1000, 199, false, 251},
                                         CursorCase{1000, 199, true, 502}));

TEST(BrushCursorPicture, IsACircleWithWhiteOutsideBlackInsideAndACrossInTheMiddle) {
    const QImage picture = BrushCursorPicture(51);
    ASSERT_EQ(picture.size(), QSize(51, 51));
    const auto at = [&](int x, int y) { return picture.pixelColor(x, y); };
    // For a 51-pixel picture the centre is 25. Column 0 on the centre row is the white outer ring
    // and column 1 is black just inside it.
    EXPECT_EQ(at(0, 25), QColor(Qt::white));
    EXPECT_EQ(at(1, 25), QColor(Qt::black));
    EXPECT_EQ(at(25, 0), QColor(Qt::white));
    // Pixels off the circle are transparent, both at the corner and at (10, 25) inside the ring.
    EXPECT_EQ(at(0, 0).alpha(), 0) << "outside the circle";
    EXPECT_EQ(at(10, 25).alpha(), 0) << "inside the circle";
    // The cross arms are black for three pixels each way from the centre. Pixel 29, four away, is
    // left clear.
    for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(at(25, 25 + d), QColor(Qt::black)) << d;
        EXPECT_EQ(at(25 + d, 25), QColor(Qt::black)) << d;
    }
    EXPECT_EQ(at(25, 29).alpha(), 0) << "the cross's end points are not drawn";
    EXPECT_EQ(at(29, 25).alpha(), 0);
}

class CustomBrushTip : public testing::Test, public test::ProgramFixture {
public:
    // File choices go to the fake chooser, the brush folder is the temp folder, and tip.png is a
    // 100 × 40 uniform picture with value 0.
    CustomBrushTip() {
        program->files = &chooser;
        main().BrushFolder = QString::fromStdString(folder.path().string());
        WritePictureFile(folder.file("tip.png"), test::Uniform(100, 40, 0));
    }
    SettingsPanel& panel() { return *forms().panel; }
    void choose(const std::string& name) {
        // An empty name gives the chooser an empty answer, which acts as a cancelled choice. The
        // panel is shown first because the tests check it is visible again afterwards.
        chooser.openAnswers = {name.empty() ? QString() : QString::fromStdString(folder.file(name))};
        panel().show();
        panel().CustomBrushButtonClick();
    }

    test::FakeFileChooser chooser;
    test::TempFolder folder;
};

TEST_F(CustomBrushTip, LoadingPutsTheFramedPictureInPlaceOfTheBuiltInTips) {
    choose("tip.png");
    EXPECT_TRUE(panel().CheckBox5->isChecked());
    ASSERT_NE(panel().ActiveCustomBrush(), nullptr);
    // The width 142 leaves 21 pixels on each side of the 100-pixel picture, and (21, 51) is
    // checked to hold the picture's black.
    EXPECT_EQ(panel().CustomBrush.width(), 142);
    EXPECT_EQ(GetRgb(panel().CustomBrush, 21, 51), (Rgb{0, 0, 0}));
    // Loading a tip sets the preview timer to 500, which schedules a new preview.
    EXPECT_EQ(panel().PreviewTimer.interval(), 500);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(chooser.shown.back().folder, QString::fromStdString(folder.path().string()));
    EXPECT_EQ(chooser.shown.back().filter,
              QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg, *.png)|*.BMP;*.JPG;*.JPEG;*.PNG"));
    EXPECT_EQ(main().RunPanel.customBrush(), panel().ActiveCustomBrush()) << "the runs paint with it";

    // The interval is cleared first so the reset can be seen setting it back to 500.
    panel().PreviewTimer.setInterval(0);
    panel().CustomBrushResetClick();
    EXPECT_FALSE(panel().CheckBox5->isChecked());
    EXPECT_EQ(panel().ActiveCustomBrush(), nullptr) << "reset goes back to the built-in tips";
    EXPECT_EQ(panel().PreviewTimer.interval(), 500);
}

TEST_F(CustomBrushTip, ACancelledOrRefusedFileKeepsTheTipAndShowsThePanelAgain) {
    choose("");
    EXPECT_FALSE(panel().CheckBox5->isChecked());
    EXPECT_TRUE(panel().isVisible());
    // These three bytes are no picture, so the load is refused with exactly one notice, and the
    // checkbox stays unchecked.
    test::WriteBytes(folder.file("junk.jpg"), {'n', 'o', 't'});
    choose("junk.jpg");
    EXPECT_FALSE(panel().CheckBox5->isChecked());
    EXPECT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(panel().isVisible());
}

TEST_F(CustomBrushTip, ResetWithoutACustomTipLeavesThePreviewAlone) {
    // With no custom tip, the reset leaves the preview interval at 0 but still sets
    // CancelRequested.
    panel().PreviewTimer.setInterval(0);
    panel().CustomBrushResetClick();
    EXPECT_EQ(panel().PreviewTimer.interval(), 0);
    EXPECT_TRUE(program->run.CancelRequested);
}

}  // namespace
}  // namespace mq
