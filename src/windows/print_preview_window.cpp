/*
 * Shows a white page picture with the result drawn to scale on it, and prints the result through a
 * PrinterBackend. The window's state lives in its controls: UpDown1's position is the scale, the
 * texts of Label3 and Label4 are the offsets, and the orientation radios mirror the backend.
 * Device and Placement gather that state for the print_geometry functions. FormActivate redraws
 * whenever the window is shown, becomes active or has a control changed, and on each timer tick.
 * The result is fetched through subject.picture on every draw and print, so it can change while
 * the window is open.
 */
#include "windows/print_preview_window.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "windows/bitmap_image.h"
#include "windows/button_row.h"
#include "windows/named_control.h"
#include "windows/product_name.h"
#include "windows/up_down.h"

namespace mq {
namespace {

// A captioned control by name, at its place in its parent.
template <typename Control>
Control* Put(const char* name, const char* caption, QWidget* parent, QRect place) {
    // Each control is named and positioned in one step; captionless inputs pass an empty caption.
    auto* control = MakeNamed<Control>(name, QString::fromUtf8(caption), parent);
    control->setGeometry(place);
    return control;
}

UpDown* PutArrows(const char* name, UpDown* arrows, QRect place) {
    // UpDown is built by its own constructor, so only the name and place are set here.
    arrows->setObjectName(QString::fromLatin1(name));
    arrows->setGeometry(place);
    return arrows;
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(ProgramContext& program, std::unique_ptr<PrinterBackend> printer)
    : FormBase(QStringLiteral("Form6"), QStringLiteral("Print preview"), QSize(560, 420)),
      Timer1(500, false, program.timers),
      program_(program),
      printer_(std::move(printer)) {
    buildControls();
    buildPlacementControls();
    setStayOnTop(true);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    // Runs after the controls are built because it writes the printer's name into Memo1.
    FormCreate();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::buildControls() {
    Label1 = Put<QLabel>("Label1", "Printer", this, {10, 8, 165, 18});
    Memo1 = Put<QLineEdit>("Memo1", "", this, {10, 28, 124, 24});
    Memo1->setReadOnly(true);
    // The field is read-only; the event filter turns a click or key press on it into the printer
    // set-up dialog.
    Memo1->installEventFilter(this);
    BitBtn1 = Put<QPushButton>("BitBtn1", "...", this, {137, 28, 38, 24});
    BitBtn1->setStyleSheet(QStringLiteral("padding: 0px;"));
    connect(BitBtn1, &QPushButton::clicked, this, &PrintPreviewWindow::BitBtn1Click);

    RadioGroup1 = Put<QGroupBox>("RadioGroup1", "Orientation", this, {10, 60, 165, 70});
    RadioButton4 = Put<QRadioButton>("RadioButton4", "Vertical", RadioGroup1, {10, 20, 150, 20});
    RadioButton5 = Put<QRadioButton>("RadioButton5", "Horizontal", RadioGroup1, {10, 44, 150, 20});
    RadioButton4->setChecked(true);
    connect(RadioButton4, &QRadioButton::clicked, this, &PrintPreviewWindow::RadioButton4Click);
    connect(RadioButton5, &QRadioButton::clicked, this, &PrintPreviewWindow::RadioButton5Click);

    Image1 = MakeNamed<QLabel>("Image1", this);
    Shape1 = MakeNamed<QFrame>("Shape1", this);
    // Colour 6579300, no outline.
    Shape1->setStyleSheet(QStringLiteral("background: rgb(100, 100, 100); border: none;"));
    // Lowered beneath Image1, which FormActivate draws over it 7 pixels up and left.
    Shape1->lower();

    Button2 = MakeNamed<QPushButton>("Button2", QStringLiteral("OK"));
    Button3 = MakeNamed<QPushButton>("Button3", QStringLiteral("Close"));
    PlaceButtonRow(*this, {10, 380, 165, 28}, {Button2, Button3}, RowRoom::Shared);
    connect(Button2, &QPushButton::clicked, this, &PrintPreviewWindow::Button2Click);
    // Close only hides the window. OK prints and then closes as well.
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
}

void PrintPreviewWindow::buildPlacementControls() {
    GroupBox1 = Put<QGroupBox>("GroupBox1", "Position and size of image", this, {10, 138, 165, 94});
    RadioButton1 = Put<QRadioButton>("RadioButton1", "Full page", GroupBox1, {10, 20, 150, 20});
    RadioButton2 = Put<QRadioButton>("RadioButton2", "Center image", GroupBox1, {10, 44, 150, 20});
    RadioButton3 =
        Put<QRadioButton>("RadioButton3", "User-defined position", GroupBox1, {10, 68, 150, 20});
    RadioButton2->setChecked(true);
    connect(RadioButton1, &QRadioButton::clicked, this, &PrintPreviewWindow::RadioButton1Click);
    // RadioButton3 has no click handler; the arrow handlers check it.
    connect(RadioButton2, &QRadioButton::clicked, this, &PrintPreviewWindow::RadioButton2Click);

    Label2 = Put<QLabel>("Label2", "Image scale", this, {10, 240, 165, 18});
    Edit1 = Put<QLineEdit>("Edit1", "100%", this, {10, 260, 60, 24});
    UpDown1 =
        PutArrows("UpDown1", new UpDown(5, 1000, 100, Qt::Vertical, 1, this), {72, 260, 16, 24});
    connect(Edit1, &QLineEdit::textChanged, this, &PrintPreviewWindow::Edit1Change);
    // Edit1 and UpDown1 keep each other in step: the arrows write the text, and typed text moves
    // the position. Placement reads the position, not the text.
    UpDown1->OnClick = [this] { UpDown1Click(); };

    UpDown2 =
        PutArrows("UpDown2", new UpDown(-200, 200, 0, Qt::Horizontal, 1, this), {10, 300, 40, 22});
    Label3 = Put<QLabel>("Label3", "0", this, {55, 300, 40, 22});
    // The vertical offset's top arrow moves the picture up.
    UpDown3 =
        PutArrows("UpDown3", new UpDown(-200, 200, 0, Qt::Vertical, -1, this), {10, 328, 20, 40});
    Label4 = Put<QLabel>("Label4", "0", this, {55, 336, 40, 22});
    UpDown2->OnClick = [this] { UpDown2Click(); };
    UpDown3->OnClick = [this] { UpDown3Click(); };
}

void PrintPreviewWindow::FormCreate() {
    NoPrinter = false;
    // When no printer can be chosen, Memo1 stays empty and NoPrinter makes the drawing and
    // printing steps do nothing.
    if (printer_->selectDefault()) {
        Memo1->setText(printer_->name());
    } else {
        NoPrinter = true;
    }
}

void PrintPreviewWindow::FormShow() {
    if (NoPrinter) return;
    const QSize result = resultSize();
    // An 800 x 600 result sets landscape, and a square result or no result sets portrait. The
    // radio then shows what the backend reports.
    printer_->setLandscape(result.height() < result.width());
    (printer_->landscape() ? RadioButton5 : RadioButton4)->setChecked(true);
}

QSize PrintPreviewWindow::resultSize() const {
    const Bitmap* picture = subject.picture ? subject.picture() : nullptr;
    // A default QSize has no positive side, so FullPageScale returns nullopt when there is no
    // picture.
    return picture ? QSize(picture->width(), picture->height()) : QSize();
}

PrintDevice PrintPreviewWindow::Device() const {
    const QSize page = printer_->pageSize();
    const QSize dpi = printer_->resolution();
    // Each axis is the printer's resolution over this window's logical resolution; a 600 dpi
    // printer on a 96 dpi screen gives 6.
    return {page.width(), page.height(), PrinterPixelsPerScreenPixel(dpi.width(), logicalDpiX()),
            PrinterPixelsPerScreenPixel(dpi.height(), logicalDpiY())};
}

PrintPlacement PrintPreviewWindow::Placement() const {
    // The offsets come from the labels' text, and a text that is not a number reads as 0.
    return {UpDown1->position(), Label3->text().toInt(), Label4->text().toInt()};
}

void PrintPreviewWindow::FormActivate() {
    if (NoPrinter) {
        // Tells the main window to disable its print command, and leaves the page picture undrawn.
        if (subject.disablePrintCommand) subject.disablePrintCommand();
        return;
    }
    const PrintDevice device = Device();
    const auto size = PagePictureSize(device.pageWidth, device.pageHeight, !printer_->landscape());
    // A page without size leaves the previous page picture in place.
    if (!size) return;
    const PageBox box = PlacePagePicture(width(), height(), size->width, size->height);
    Image1->setGeometry(box.left, box.top, box.width, box.height);
    // Placed 7 pixels right of and below Image1 so it shows as a shadow.
    Shape1->setGeometry(box.left + 7, box.top + 7, box.width, box.height);
    QImage page(box.width, box.height, QImage::Format_RGB32);
    page.fill(Qt::white);
    const Bitmap* picture = subject.picture ? subject.picture() : nullptr;
    if (picture && !picture->empty()) {
        const auto at = ResultOnPagePicture(device, box.width, box.height, picture->width(),
                                            picture->height(), Placement());
        QPainter painter(&page);
        // Without a box, or with no picture or an empty one, the page picture stays plain white.
        if (at)
            painter.drawImage(QRect(at->left, at->top, at->width, at->height),
                              BitmapImage(*picture));
    }
    Image1->setPixmap(QPixmap::fromImage(page));
}

void PrintPreviewWindow::BitBtn1Click() {
    // A cancelled dialog changes nothing.
    if (!printer_->runSetup(this)) return;
    // A confirmed set-up clears NoPrinter, shows the new name, mirrors the orientation the dialog
    // left, and redraws.
    NoPrinter = false;
    Memo1->setText(printer_->name());
    RadioButton4->setChecked(!printer_->landscape());
    RadioButton5->setChecked(printer_->landscape());
    FormActivate();
}

void PrintPreviewWindow::RadioButton4Click() {
    printer_->setLandscape(false);
    // The page size depends on the orientation, so the page picture is resized.
    FormActivate();
}

void PrintPreviewWindow::RadioButton5Click() {
    printer_->setLandscape(true);
    FormActivate();
}

void PrintPreviewWindow::RadioButton1Click() {
    Label3->setText(QStringLiteral("0"));
    Label4->setText(QStringLiteral("0"));
    // The arrows are reset with the labels so that the next click steps from 0.
    UpDown2->setPosition(0);
    UpDown3->setPosition(0);
    const QSize result = resultSize();
    if (const auto scale = FullPageScale(Device(), result.width(), result.height())) {
        // Setting the text moves UpDown1 through Edit1Change. Without a result or a page, the
        // scale keeps its value.
        Edit1->setText(QString::number(*scale) + u'%');
    }
}

void PrintPreviewWindow::RadioButton2Click() {
    Label3->setText(QStringLiteral("0"));
    Label4->setText(QStringLiteral("0"));
    UpDown2->setPosition(0);
    UpDown3->setPosition(0);
}

void PrintPreviewWindow::UpDown1Click() {
    // Any arrow switches the placement to user-defined.
    RadioButton3->setChecked(true);
    Edit1->setText(QString::number(UpDown1->position()) + u'%');
}

void PrintPreviewWindow::UpDown2Click() {
    RadioButton3->setChecked(true);
    Label3->setText(QString::number(UpDown2->position()));
}

void PrintPreviewWindow::UpDown3Click() {
    RadioButton3->setChecked(true);
    Label4->setText(QString::number(UpDown3->position()));
}

void PrintPreviewWindow::Edit1Change() {
    QString text = Edit1->text();
    // "250%" and "250" both give 250.
    if (text.endsWith(u'%')) text.chop(1);
    bool number = false;
    const int scale = text.toInt(&number);
    if (number) UpDown1->setPosition(scale);  // a text that is no number keeps the scale
}

void PrintPreviewWindow::Timer1Timer() {
    // While full page is chosen, the scale is recomputed on each tick, so it follows a changed
    // result or printer.
    if (RadioButton1->isChecked()) RadioButton1Click();
    FormActivate();
}

void PrintPreviewWindow::Button2Click() {
    const Bitmap* picture = subject.picture ? subject.picture() : nullptr;
    if (!NoPrinter && picture && !picture->empty()) {
        // Image1's current size is the page-picture size, so the offsets convert exactly as the
        // preview drew them.
        const auto rect = PrintRectangle(Device(), Image1->width(), Image1->height(),
                                         picture->width(), picture->height(), Placement());
        const QString failure =
            rect ? printer_->printPage(BitmapImage(*picture),
                                       QRect(rect->left, rect->top, rect->width, rect->height))
                 : QString();
        // The failure text is also empty when no rectangle could be computed, so nothing is
        // reported then.
        if (!failure.isEmpty()) {
            program_.asker.tell(failure, kProductName, AskIcon::Error);
        }
    }
    // Closes in every case, including with no printer or no picture.
    close();
}

void PrintPreviewWindow::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    // The orientation is set before the first draw, and the timer starts only after it.
    FormShow();
    FormActivate();
    Timer1.setEnabled(true);
}

void PrintPreviewWindow::hideEvent(QHideEvent* event) {
    // Stopped while hidden, so ticks never redraw an unseen window.
    Timer1.setEnabled(false);
    FormBase::hideEvent(event);
}

void PrintPreviewWindow::changeEvent(QEvent* event) {
    FormBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool asks =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
    if (watched == Memo1 && asks) {
        BitBtn1Click();
        // The event is consumed, so the field itself never handles it.
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

}  // namespace mq
