/*
 * Drives the print preview window against a fake printer that logs every call, and a fake loop
 * whose advance fires timers. Each test builds the window lazily through window(). That call also
 * sets the printer's resolution to six printer pixels per screen pixel of the window, and hooks
 * the window's picture source and print-command switch to counters. Tests click the window's radio
 * buttons, arrows and scale field, then read back the page picture, the labels and what the
 * printer recorded. The last test prints through a real PDF printer and measures the page that
 * pdftoppm renders.
 */
#include "windows/print_preview_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QToolButton>

#include "support/fake_asker.h"
#include "support/fake_loop.h"
#include "support/qt_app.h"
#include "support/temp_folders.h"
#include "windows/up_down.h"

namespace mq {
namespace {

// A printer that records what it is asked; its page and resolution are set
// by the test, and the page turns with the orientation.
class FakePrinter final : public PrinterBackend {
public:
    // State shared by the test and the printer that refers to it. The test sets presence, page,
    // resolution and failure text, and the printer records orientation, each printed target and
    // the last picture.
    struct Log {
        bool present = true;
        // Page size in portrait. pageSize() transposes it while landscape is set.
        QSize portraitPage{3600, 4800};
        QSize dpi{576, 576};
        bool landscape = false;
        QString failure;
        std::vector<QRect> printed;
        QImage lastPicture;
    };
    // Keeps a reference, so the Log must outlive the printer. The fixture declares printer before
    // form, so form and its printer are destroyed first.
    explicit FakePrinter(Log& log) : log_(log) {}

    // Returning false stands for having no printer, which the window shows as NoPrinter.
    bool selectDefault() override { return log_.present; }
    QString name() const override { return QStringLiteral("Desk printer"); }
    bool runSetup(QWidget*) override { return false; }
    void setLandscape(bool landscape) override { log_.landscape = landscape; }
    bool landscape() const override { return log_.landscape; }
    QSize pageSize() const override {
        return log_.landscape ? log_.portraitPage.transposed() : log_.portraitPage;
    }
    QSize resolution() const override { return log_.dpi; }
    // Copies the picture so its pixels can be checked after printing. The failure text set by the
    // test comes back as the job's result.
    QString printPage(const QImage& picture, const QRect& target) override {
        log_.printed.push_back(target);
        log_.lastPicture = picture.copy();
        return log_.failure;
    }

private:
    Log& log_;
};

// Builds a one-colour bitmap pixel by pixel through SetRgb.
Bitmap Filled(int width, int height, Rgb colour) {
    Bitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetRgb(bmp, x, y, colour);
    return bmp;
}

class PrintPreviewTest : public testing::Test {
protected:
    PrintPreviewTest() {
        test::QtApp();
        program = std::make_unique<ProgramContext>(loop, loop, asker, folders, QStringList{});
    }

    // The window over the fake printer, printing `result`; the printer's
    // resolution is six pixels a screen pixel of the window.
    PrintPreviewWindow& window() {
        // Built on first use, so a test can change the printer or the result before the window
        // exists.
        if (!form) {
            form = std::make_unique<PrintPreviewWindow>(*program, std::make_unique<FakePrinter>(printer));
            // Set after construction because the dpi comes from the window. This makes the ratio
            // exactly 6, which the traced sizes rely on.
            printer.dpi = QSize(6 * form->logicalDpiX(), 6 * form->logicalDpiY());
            // Each read is counted so the timer test can count redraws. It returns the fixture's
            // result, which tests replace between calls.
            form->subject.picture = [this] {
                ++pictureReads;
                return &result;
            };
            form->subject.disablePrintCommand = [this] { ++printCommandDisabled; };
        }
        return *form;
    }

    // The first and last column of the page picture that the result covers.
    std::pair<int, int> ResultColumns() {
        // Scans the middle row of the page picture for non-white pixels. Returns -1, -1 if the
        // result is nowhere on it.
        const QImage page = form->Image1->pixmap().toImage();
        int first = -1, last = -1;
        for (int x = 0; x < page.width(); ++x) {
            if (QColor(page.pixel(x, page.height() / 2)) != Qt::white) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return {first, last};
    }

    test::FakeLoop loop;
    test::FakeAsker asker;
    test::TempFolders folders;
    std::unique_ptr<ProgramContext> program;
    FakePrinter::Log printer;
    // 800 x 600 is wider than high, so the window turns the printer to landscape when shown.
    Bitmap result = Filled(800, 600, {200, 20, 20});
    std::unique_ptr<PrintPreviewWindow> form;
    int pictureReads = 0;
    int printCommandDisabled = 0;
};

TEST_F(PrintPreviewTest, ShowsTheChosenPrinterCentredAtOneHundredPercent) {
    PrintPreviewWindow& f = window();
    EXPECT_FALSE(f.NoPrinter);
    EXPECT_EQ(f.Memo1->text(), "Desk printer");
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_EQ(f.Edit1->text(), "100%");
    EXPECT_EQ(f.UpDown1->position(), 100);
    EXPECT_TRUE(f.stayOnTop());
}

TEST_F(PrintPreviewTest, AWideResultTurnsThePrinterToLandscapeWhenShown) {
    struct Case {
        int width, height;
        bool landscape;
    };
    // Only a width greater than the height turns the page. The square 500 x 500 stays portrait.
    for (const Case c : {Case{800, 600, true}, Case{600, 800, false}, Case{500, 500, false}}) {
        result = Filled(c.width, c.height, {0, 0, 0});
        window().FormShow();
        EXPECT_EQ(printer.landscape, c.landscape) << c.width << "x" << c.height;
        EXPECT_EQ(form->RadioButton5->isChecked(), c.landscape);
        EXPECT_EQ(form->RadioButton4->isChecked(), !c.landscape);
    }
}

TEST_F(PrintPreviewTest, PagePictureFollowsTheOrientationAndShowsTheResult) {
    PrintPreviewWindow& f = window();
    f.FormActivate();
    // 3600 x 4800: R = 133, so 130 x 172 in portrait; 4800 x 3600: R = 75, so
    // 173 x 130 in landscape.
    EXPECT_EQ(f.Image1->size(), QSize(130, 172));
    // Shape1 sits 7 pixels right of and below the page picture, with the same size.
    EXPECT_EQ(f.Shape1->geometry(), f.Image1->geometry().translated(7, 7));
    f.RadioButton5->click();
    EXPECT_TRUE(printer.landscape);
    EXPECT_EQ(f.Image1->size(), QSize(173, 130));
    // 800 x 600: Sx = 600, W = (17300 div 600) x 6 = 168, from (173 - 168) div 2.
    EXPECT_EQ(ResultColumns(), std::make_pair(2, 169));
}

TEST_F(PrintPreviewTest, FullPageFitsTheLongerSideAndClearsTheOffsets) {
    result = Filled(1000, 2000, {0, 0, 0});
    PrintPreviewWindow& f = window();
    // Offsets are set first so the full-page choice can be seen clearing them.
    f.UpDown2->step(5);
    f.RadioButton1->click();
    EXPECT_EQ(f.Edit1->text(), "35%");  // 4800 x 100 div (6 x 2000) - 5
    EXPECT_EQ(f.UpDown1->position(), 35);
    EXPECT_EQ(f.Label3->text(), "0");
    EXPECT_EQ(f.UpDown2->position(), 0);
}

TEST_F(PrintPreviewTest, OffsetArrowsMoveThePictureOnePixelAndChooseTheUserPosition) {
    result = Filled(400, 300, {0, 0, 0});
    PrintPreviewWindow& f = window();
    f.FormActivate();
    // The columns are kept so that after one arrow step the whole result is seen one pixel to the
    // right.
    const auto before = ResultColumns();
    f.UpDown2->step(1);
    f.FormActivate();
    EXPECT_TRUE(f.RadioButton3->isChecked());
    EXPECT_EQ(f.Label3->text(), "1");
    EXPECT_EQ(ResultColumns(), std::make_pair(before.first + 1, before.second + 1));
    // The vertical arrows: the bottom one moves the picture down, the top one up.
    const auto arrows = f.UpDown3->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // One step down, then two up, leaves the vertical offset at -1.
    arrows[1]->click();
    EXPECT_EQ(f.Label4->text(), "1");
    arrows[0]->click();
    arrows[0]->click();
    EXPECT_EQ(f.Label4->text(), "-1");
    f.RadioButton2->click();
    EXPECT_EQ(f.Label3->text(), "0");
    EXPECT_EQ(f.Label4->text(), "0");
    // Back at centred, the placement is scale 100 with no offsets.
    EXPECT_EQ(f.Placement(), (PrintPlacement{100, 0, 0}));
}

TEST_F(PrintPreviewTest, ScaleFieldTakesNumbersWithOrWithoutPercentAndIgnoresTheRest) {
    struct Case {
        const char* text;
        int scale;
    };
    PrintPreviewWindow& f = window();
    // Text that is not a number, an empty field or 12%% leaves the last valid scale. 2000 is
    // lowered to 1000 and 1 is raised to 5, so the scale stays between 5 and 1000.
    for (const Case c : {Case{"50%", 50}, Case{"abc", 50}, Case{"250", 250}, Case{"", 250},
                         Case{"12%%", 250}, Case{"2000%", 1000}, Case{"1", 5}}) {
        f.Edit1->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(f.UpDown1->position(), c.scale) << c.text;
    }
    // One arrow step from 5 gives 6 and also selects the user position.
    f.UpDown1->step(1);
    EXPECT_EQ(f.Edit1->text(), "6%");
    EXPECT_TRUE(f.RadioButton3->isChecked());
}

TEST_F(PrintPreviewTest, RedrawsEvery500MsOnlyWhileShown) {
    PrintPreviewWindow& f = window();
    // While the window is hidden, 2000 ms of timers read no picture.
    loop.advance(2000);
    EXPECT_EQ(pictureReads, 0);
    f.show();
    const int atShow = pictureReads;
    loop.advance(1000);
    // 1000 ms at 500 ms a tick gives two reads. After hide, no more reads follow.
    EXPECT_EQ(pictureReads, atShow + 2);
    f.hide();
    loop.advance(5000);
    EXPECT_EQ(pictureReads, atShow + 2);
}

TEST_F(PrintPreviewTest, TheTimerKeepsAFullPageFittedToANewResult) {
    PrintPreviewWindow& f = window();
    f.show();
    f.RadioButton1->click();
    result = Filled(1000, 2000, {0, 0, 0});
    // One tick refits the full page to the new 1000 x 2000 result without any click.
    loop.advance(500);
    // The printer stays landscape: 3600 x 100 div (6 x 2000) - 5.
    EXPECT_EQ(f.UpDown1->position(), 25);
    f.hide();
}

TEST_F(PrintPreviewTest, WithoutAPrinterNothingIsDrawnAndThePrintCommandIsDisabled) {
    // Set before window(), since the printer is selected when the window is built.
    printer.present = false;
    PrintPreviewWindow& f = window();
    EXPECT_TRUE(f.NoPrinter);
    f.FormShow();
    f.FormActivate();
    EXPECT_EQ(printCommandDisabled, 1);
    EXPECT_TRUE(f.Image1->pixmap().isNull());
    // OK with no printer prints nothing.
    f.Button2Click();
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(PrintPreviewTest, OkPrintsTheWholeResultIntoItsRectangleAndCloses) {
    PrintPreviewWindow& f = window();
    f.show();
    // Three page-picture pixels become 8323 div 100 = 83 printer pixels to the right.
    f.UpDown2->step(3);
    f.Button2Click();
    ASSERT_EQ(printer.printed.size(), 1u);
    // Landscape 4800 x 3600 page, page picture 173 x 130: W = 800 x 6 x 94 div
    // 100 = 4512, H = 3384, PX = 3 x 480000 div 173 = 8323.
    EXPECT_EQ(printer.printed[0], QRect((4800 - 4512) / 2 + 83, (3600 - 3384) / 2, 4512, 3384));
    EXPECT_EQ(printer.lastPicture.size(), QSize(800, 600));
    EXPECT_EQ(QColor(printer.lastPicture.pixel(10, 10)), QColor(200, 20, 20));
    EXPECT_FALSE(f.isVisible());
    // A successful job produces no notice.
    EXPECT_TRUE(asker.notices.isEmpty());
}

TEST_F(PrintPreviewTest, AFailedPrintJobIsReported) {
    printer.failure = QStringLiteral("The print job on Desk printer could not be started.");
    window().Button2Click();
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_EQ(asker.notices[0], printer.failure);
}

// Renders the first page of a PDF file at `dpi` through poppler.
QImage RenderPdfPage(const QString& pdf, const QString& prefix, int dpi) {
    // Renders a single PNG at prefix.png. A run past 30 seconds or a non-zero exit returns a null
    // image.
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi),
                                              QStringLiteral("-singlefile"),
                                              QStringLiteral("-png"), pdf, prefix});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// Loose thresholds, because the rendered red differs from the 220, 30, 30 fill after conversion
// and scaling.
bool Reddish(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

TEST(PrintToPdfTest, ThePrintedPageHoldsThePictureAtItsSize) {
    test::QtApp();
    test::FakeLoop loop;
    test::FakeAsker asker;
    test::TempFolders folders;
    ProgramContext program(loop, loop, asker, folders, {});
    const QString pdf = folders.dir.filePath(QStringLiteral("page.pdf"));
    PrintPreviewWindow form(program, MakePdfPrinter(pdf));
    // The PDF printer names its output file in Memo1.
    EXPECT_EQ(form.Memo1->text(), "PDF: " + pdf);
    // Red with a blue band down the middle.
    Bitmap picture = Filled(400, 300, {220, 30, 30});
    for (int y = 0; y < 300; ++y)
        for (int x = 180; x < 220; ++x) SetRgb(picture, x, y, {30, 30, 220});
    form.subject.picture = [&] { return &picture; };
    form.show();
    // 400 x 300 is wide, so showing the window turns the page to landscape.
    EXPECT_TRUE(form.RadioButton5->isChecked());
    // The expected rectangle comes from the same function the window prints with, using the
    // window's own device, page-picture size and placement.
    const auto box = PrintRectangle(form.Device(), form.Image1->width(), form.Image1->height(),
                                    400, 300, form.Placement());
    ASSERT_TRUE(box);
    form.Button2Click();
    ASSERT_TRUE(asker.notices.isEmpty()) << asker.notices.join(u'\n').toStdString();

    constexpr int kDpi = 40;
    const QImage page = RenderPdfPage(pdf, folders.dir.filePath(QStringLiteral("page")), kDpi);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) could not render the page";
    EXPECT_GT(page.width(), page.height());  // landscape for a wide picture
    // The red area across the middle row and down a red column.
    const int middle = page.height() / 2;
    int left = -1, right = -1;
    for (int x = 0; x < page.width(); ++x) {
        if (Reddish(page.pixel(x, middle))) {
            if (left < 0) left = x;
            right = x;
        }
    }
    ASSERT_GE(left, 0) << "no picture on the page";
    // Three pixels in from the left edge of the red, clear of the blurred edge and of the blue
    // band in columns 180 to 219.
    const int redColumn = left + 3;
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        if (Reddish(page.pixel(redColumn, y))) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    const double toPage = kDpi / 1200.0;  // Qt's PDF printer draws at 1200 dpi
    // Each side must be within 2 rendered pixels of the rectangle converted to 40 dpi.
    EXPECT_NEAR(right - left + 1, box->width * toPage, 2);
    EXPECT_NEAR(bottom - top + 1, box->height * toPage, 2);
    // Centred on the page (the margins are equal), the band in the middle.
    EXPECT_NEAR((left + right) / 2.0, page.width() / 2.0, 2);
    EXPECT_NEAR((top + bottom) / 2.0, page.height() / 2.0, 2);
    // The middle of the red span must be blue, so the band is drawn in the middle of the picture.
    const QRgb band = page.pixel((left + right) / 2, middle);
    EXPECT_GT(qBlue(band), 180);
    EXPECT_LT(qRed(band), 90);
    // A corner pixel stays white, so nothing is drawn at the page's edge.
    EXPECT_EQ(QColor(page.pixel(1, 1)), QColor(Qt::white));
}

}  // namespace
}  // namespace mq
