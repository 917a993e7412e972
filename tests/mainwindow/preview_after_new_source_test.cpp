// The settings panel's live preview after the source picture changed: the
// previewed square lies inside the new picture and the preview is drawn
// again, whichever way the change came (a new picture, undo, redo, resize,
// crop, turn, swap, batch, script), also after the square was dragged to the
// far corner of a larger picture.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "automation/script_window.h"
#include "imaging/codecs/picture_file.h"
#include "mainwindow/picture_files.h"
#include "mainwindow/save_names.h"
#include "panel/settings_panel.h"
#include "support/case_name.h"
#include "support/fake_file_chooser.h"
#include "support/program_fixture.h"
#include "support/small_photo.h"
#include "support/temp_folder.h"
#include "windows/bitmap_image.h"
#include "windows/preview_picture.h"

namespace mq {
namespace {

// The larger picture is square, so a preview square dragged to its far corner sits at kLarge minus
// the square's side.
constexpr int kLarge = 900;  // the larger picture's width and height

// Declared ahead so that Change can name it in its function type.
class PreviewAfterNewSource;

// One way of changing the source picture. The name labels the test case.
struct Change {
    const char* name;
    // Makes the change; `smaller` is the picture that comes in where the
    // change brings a picture in, also as the file `file`.
    std::function<void(PreviewAfterNewSource&, const Bitmap& smaller, const QString& file)> make;
};

// Builds a history of two states, a 300 x 200 picture and then a 900 x 900 one, each saved with
// SaveToHistory(1) and SaveToHistory(2). It then shows the panel with the preview square dragged
// to the larger picture's far corner and counts each preview render from then on.
class PreviewAfterNewSource : public ::testing::TestWithParam<Change>, public test::ProgramFixture {
public:
    PreviewAfterNewSource() {
        // Open dialogs take their answers from the fake chooser, where the cases push them.
        program->files = &chooser;
        main().show();
        main().ShowSourcePicture(test::SmallPhoto(300, 200));
        main().ShowResultPicture(test::SmallPhoto(300, 200));
        main().SaveToHistory(1);
        main().SaveToHistory(2);
        main().ShowSourcePicture(test::SmallPhoto(kLarge, kLarge));
        main().ShowResultPicture(test::SmallPhoto(kLarge, kLarge));
        main().SaveToHistory(1);
        main().SaveToHistory(2);
        panel().show();
        settle();
        // The square dragged to the larger picture's far corner.
        panel().PreviewImageMouseDown(100, 100);
        // Moving the mouse far past the picture drags the square as far as it goes. The test's
        // first assertion checks that this leaves PreviewLeft at 900 - 200 = 700.
        panel().PreviewImageMouseMove(-2000, -2000);
        panel().PreviewImageMouseUp();
        settle();
        // Renders from the setup do not count.
        renders = 0;
        // Replaces the timer's handler with one that counts and then draws, so every render the
        // change causes is seen.
        panel().PreviewTimer.OnTimer = [this] {
            ++renders;
            panel().PreviewTimerTimer();
        };
    }
    SettingsPanel& panel() { return *forms().panel; }
    // Lets the panel's own arming pass, as the idle between commands does.
    void settle() {
        // CancelRequested is cleared both before and after 2000 ms of the loop's clock, so a
        // cancel left over from a step cannot stop the panel's own arming.
        program->run.CancelRequested = false;
        loop.advance(2000);
        program->run.CancelRequested = false;
    }

    test::FakeFileChooser chooser;
    test::TempFolder folder;
    int renders = 0;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

TEST_P(PreviewAfterNewSource, ShowsASquareInsideTheNewPicture) {
    ASSERT_EQ(panel().PreviewLeft, kLarge - 200);
    const Bitmap smaller = test::SmallPhoto(420, 260);
    // The smaller picture is also saved as a PNG, for the cases that open or drop a file.
    const QString file = QString::fromStdString(folder.file("smaller.png"));
    SaveResultPicture(file, smaller, kSavePng, 300);
    GetParam().make(*this, smaller, file);
    // The batch case hides the panel. Showing it again checks that a panel shown later also
    // previews inside the new picture.
    if (!panel().isVisible()) panel().show();
    settle();
    EXPECT_GE(renders, 1) << "the preview was not drawn again";
    const QSize source = panel().SourceSize();
    const int side = panel().PreviewCropWidth;
    EXPECT_GE(panel().PreviewLeft, 0);
    EXPECT_GE(panel().PreviewTop, 0);
    // The max lets a square wider than the picture pass. With a 420 x 260 source and a side of
    // 200, PreviewLeft + 200 must be at most 420.
    EXPECT_LE(panel().PreviewLeft + side, std::max(source.width(), side));
    EXPECT_LE(panel().PreviewTop + side, std::max(source.height(), side));
}

// Undo steps back twice, matching the two SaveToHistory calls made for the larger picture. Crop
// drags a 420 x 260 rectangle from (10, 10) to (430, 270).
INSTANTIATE_TEST_SUITE_P(
    Ways, PreviewAfterNewSource,
    testing::Values(
        Change{"open",
               [](PreviewAfterNewSource& p, const Bitmap&, const QString& file) {
                   p.chooser.openAnswers.push_back(file);
                   p.main().Openpicture1Click();
               }},
        Change{"drop", [](PreviewAfterNewSource& p, const Bitmap&, const QString& file) { p.main().LoadDroppedFile({file}); }},
        Change{"paste",
               [](PreviewAfterNewSource& p, const Bitmap& smaller, const QString&) {
                   QApplication::clipboard()->setImage(BitmapImage(smaller).copy());
                   p.main().PasteFromClipboardClick();
               }},
        Change{"undo", [](PreviewAfterNewSource& p, const Bitmap&, const QString&) { p.main().UndoClick(); p.main().UndoClick(); }},
        Change{"redo",
               [](PreviewAfterNewSource& p, const Bitmap& smaller, const QString&) {
                   p.main().ShowSourcePicture(smaller);
                   p.main().SaveToHistory(1);
                   p.main().UndoClick();
                   // Before the redo, the source must be the larger picture again.
                   ASSERT_EQ(p.main().SourceWidth, kLarge);
                   p.settle();
                   // Puts the square back at the far corner, so the redo brings in the smaller
                   // picture with the square outside it.
                   p.forms().panel->PreviewLeft = p.forms().panel->PreviewTop = kLarge - 200;
                   p.main().RedoClick();
               }},
        Change{"resize", [](PreviewAfterNewSource& p, const Bitmap&, const QString&) { p.main().resizesource(420, 260); }},
        Change{"crop",
               [](PreviewAfterNewSource& p, const Bitmap&, const QString&) {
                   p.main().CropStart();
                   p.main().CropPress(*p.main().SourceImage, {10, 10});
                   p.main().CropMove(*p.main().SourceImage, {430, 270});
                   p.main().CropRelease(*p.main().SourceImage, {430, 270});
                   ASSERT_LT(p.main().SourceWidth, kLarge);
               }},
        Change{"turn_right",
               [](PreviewAfterNewSource& p, const Bitmap&, const QString&) {
                   // A 900 x 260 picture turns into 260 x 900, so a square at 700 lies beyond the
                   // turned picture's width.
                   p.main().resizesource(kLarge, 260);
                   p.settle();
                   // The resize drew the preview too, so only renders after the turn count.
                   p.renders = 0;
                   p.forms().panel->PreviewLeft = kLarge - 200;
                   p.main().Rotateright1Click();
               }},
        Change{"swap",
               [](PreviewAfterNewSource& p, const Bitmap& smaller, const QString&) {
                   p.main().ShowResultPicture(smaller);
                   p.main().Swap1Click();
               }},
        Change{"batch",
               [](PreviewAfterNewSource& p, const Bitmap& smaller, const QString& file) {
                   p.forms().panel->hide();
                   p.main().ShowBatchPicture(smaller, file);
               }},
        Change{"script",
               [](PreviewAfterNewSource& p, const Bitmap& smaller, const QString&) {
                   p.forms().script->Storeimage(smaller);
                   p.forms().script->Retrieveimage(QStringLiteral("left"));
               }}),
    test::CaseName{});

}  // namespace
}  // namespace mq
