/*
 * Builds the frames window, keeps its colours tied to the settings panel, and frames result
 * pictures for a run's last step. The constructor makes the controls, then lays them out, connects
 * them and shows only the controls of the current style. Fill and line colours are stored in the
 * finishing panel when there is one and in the window's own fallbacks otherwise. While shown, the
 * window stays on top and its preview timer runs at 200 ms; hiding or closing sets the interval
 * back to 0.
 */
#include "tools/frames_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "runtime/idle.h"
#include "windows/colour_swatch.h"
#include "windows/dialog_on_top.h"
#include "windows/finishing_choices.h"
#include "windows/named_control.h"
#include "windows/preview_picture.h"
#include "windows/program_context.h"

namespace mq {
namespace {

// A spin box whose text field is reachable, as the window's number fields
// are an edit field with its arrows.
class NumberField final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // lineEdit() is protected in QSpinBox; this makes it public, so the window can name the field
    // and limit its length.
    QLineEdit* field() const { return lineEdit(); }
};

// The range is set before the value so that 150 is not clamped to QSpinBox's starting 0..99.
NumberField* MakeNumber(QWidget* parent, const char* name, int min, int max, int value) {
    auto* box = MakeNamed<NumberField>(name, parent);
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

QSlider* MakeOffset(QWidget* parent, const char* name) {
    auto* slider = MakeNamed<QSlider>(name, Qt::Horizontal, parent);
    slider->setRange(-255, 255);
    slider->setValue(0);
    // The tooltip shows the slider's value, 0 at the start.
    slider->setToolTip(QStringLiteral("0"));
    return slider;
}

// A 10 x 10 square filled with a style-sheet colour that marks the slider on its row.
QLabel* MakeMarker(QWidget* parent, const char* name, const char* colour) {
    auto* marker = MakeNamed<QLabel>(name, parent);
    marker->setFixedSize(10, 10);
    marker->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(colour)));
    return marker;
}

// The colour dialog on top of everything, the frames window meanwhile not.
std::optional<int> DesktopColourDialog(FormBase& window, int initial) {
    // Stay-on-top is switched off while the dialog is open so the dialog is not held under the
    // window, then restored before the result is checked.
    const bool onTop = window.stayOnTop();
    window.setStayOnTop(false);
    QColorDialog dialog(ColourFromValue(initial), &window);
    const int result = ExecOnTop(dialog);
    window.setStayOnTop(onTop);
    // Cancel or close gives nothing; otherwise the chosen colour as an integer value.
    if (result != QDialog::Accepted) return std::nullopt;
    return ValueOfColour(dialog.selectedColor());
}

// The hourglass cursor while a picture is framed, however the framing ends.
struct Hourglass {
    // RAII: the cursor is restored when framing ends, even if it leaves through an exception.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

FramesWindow::FramesWindow(ProgramContext& program)
    : FormBase(QStringLiteral("Form5"), QStringLiteral("Frames"), QSize(347, 320), Qt::Dialog),
      Timer1(0, true, program.timers), program(program) {
    StyleBox = MakeNamed<QComboBox>("ComboBox1", this);
    StyleBox->addItems({QStringLiteral("Solid frame"), QStringLiteral("Lined frame"),
                         QStringLiteral("Realistic frame"), QStringLiteral("Colored frame"),
                         QStringLiteral("Horizontal triptych"), QStringLiteral("Brushstrokes")});
    // The closed field is at least as wide as the longest style name of the
    // current language, so it never cuts the name chosen.
    StyleBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Minimum horizontal policy: the layout may widen the list but never shrink it below its
    // contents' width.
    StyleBox->setSizePolicy(QSizePolicy::Minimum, StyleBox->sizePolicy().verticalPolicy());
    auto* margin = MakeNumber(this, "UpDown1", 0, 1000, 150);
    MarginSpin = margin;
    // Edit1 is the spin box's own text field, renamed; 4 characters fit the largest margin, 1000.
    Edit1 = margin->field();
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(4);
    PictureFrameSpin = MakeNumber(this, "UpDown2", 1, 12, 1);
    ColourFrameSpin = MakeNumber(this, "UpDown3", 1, 5, 1);
    StoredFrameSpin = MakeNumber(this, "UpDown4", 1, 5, 1);
    // Hidden, and BuildLayout gives it no place; it only keeps a value.
    StoredFrameSpin->hide();
    auto* distance = MakeNumber(this, "UpDown5", 0, 500, 75);
    PanelDistanceSpin = distance;
    Edit2 = distance->field();
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(4);
    RedSlider = MakeOffset(this, "TrackBar1");
    GreenSlider = MakeOffset(this, "TrackBar2");
    BlueSlider = MakeOffset(this, "TrackBar3");
    Shape3 = MakeMarker(this, "Shape3", "red");
    Shape4 = MakeMarker(this, "Shape4", "lime");
    Shape5 = MakeMarker(this, "Shape5", "blue");
    FinishingChoices* panel = program.forms.finishing;
    // The swatches start with the panel's stored colours, or black fill and white line when there
    // is no panel.
    FillSwatch = new ColourSwatch(QStringLiteral("Shape1"), panel ? panel->StoredFrameFill() : 0x000000, this);
    LineSwatch = new ColourSwatch(QStringLiteral("Shape2"), panel ? panel->StoredFrameLine() : 0xFFFFFF, this);
    // A clickable label between the two swatches; Image2Click swaps the colours.
    Image2 = MakeNamed<QLabel>("Image2", QStringLiteral("\u21C4"), this);
    Image2->setCursor(Qt::PointingHandCursor);
    Image1 = new PreviewPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The preview starts blank with two nested outlines.
    Image1->Picture.fill(255);
    DrawOutline(Image1->Picture, 0, 0, 199, 199, 1);
    DrawOutline(Image1->Picture, 1, 1, 198, 198, 1);
    Label1 = MakeNamed<QLabel>("Label1", QStringLiteral("Frame style"), this);
    Label2 = MakeNamed<QLabel>("Label2", QStringLiteral("Margin size"), this);
    Label3 = MakeNamed<QLabel>("Label3", QStringLiteral("Fill colour"), this);
    Label4 = MakeNamed<QLabel>("Label4", QStringLiteral("Line colour"), this);
    Label5 = MakeNamed<QLabel>("Label5", QStringLiteral("Panel distance"), this);
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("OK"), this);
    // The default chooser; tests replace ChooseColour to skip the real dialog.
    ChooseColour = [this](int initial) { return DesktopColourDialog(*this, initial); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    BuildLayout();
    ConnectControls();
    // Runs last, once the controls exist and are connected, so only the starting style's controls
    // show.
    ShowControlsOfStyle(StyleBox->currentIndex());
}

FramesWindow::~FramesWindow() = default;

void FramesWindow::BuildLayout() {
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(StyleBox, 1);
    styleRow->addWidget(PictureFrameSpin);
    styleRow->addWidget(ColourFrameSpin);
    auto* colours = new QHBoxLayout;
    colours->addWidget(Label3);
    colours->addWidget(FillSwatch);
    colours->addWidget(Image2);
    colours->addWidget(Label4);
    colours->addWidget(LineSwatch);
    colours->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(Label2, MarginSpin);
    form->addRow(Label5, PanelDistanceSpin);
    auto* offsets = new QFormLayout;
    offsets->addRow(Shape3, RedSlider);
    offsets->addRow(Shape4, GreenSlider);
    offsets->addRow(Shape5, BlueSlider);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addLayout(styleRow);
    left->addLayout(colours);
    left->addLayout(form);
    left->addLayout(offsets);
    left->addStretch(1);
    left->addWidget(Button1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    // The preview sits right of the settings column, aligned to the top; the left column takes all
    // spare width.
    all->addWidget(Image1, 0, Qt::AlignTop);
}

// Only ASCII digits count: "-5" and "1.5" are false, and the empty string is true because the loop
// never runs.
bool FramesWindow::IsNumber(const QString& s) {
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

void FramesWindow::FormActivate(int& frameStyle) {
    StyleBox->setCurrentIndex(frameStyle);
    frameStyle = StyleBox->currentIndex();
    // Setting the index may emit no change signal when it equals the current one, so
    // StyleBoxChange is called directly to update the controls.
    StyleBoxChange();
}

int& FramesWindow::StoredFill() {
    FinishingChoices* panel = program.forms.finishing;
    // A reference into the panel's storage, or to the window's own fallback, so callers write the
    // chosen colour straight back where it is kept.
    return panel ? panel->StoredFrameFill() : fallbackFill_;
}

int& FramesWindow::StoredLine() {
    FinishingChoices* panel = program.forms.finishing;
    return panel ? panel->StoredFrameLine() : fallbackLine_;
}

FrameWindowValues FramesWindow::Values() const {
    // Offsets come from the three sliders in red, green, blue order; the fill is the swatch's
    // colour turned into an Rgb.
    return {{RedSlider->value(), GreenSlider->value(), BlueSlider->value()}, PanelDistanceSpin->value(),
            RgbOfValue(FillSwatch->colour())};
}

void FramesWindow::AddFrame(Bitmap& picture, int number) {
    const Hourglass hourglass;
    // Frame pictures are numbered; number picks which one frames the picture.
    PutIntoFrame(picture, RealisticFramePicture(number));
}

void FramesWindow::AddColorFrame(Bitmap& picture, int number) {
    const Hourglass hourglass;
    // A local copy so the pointer passed on stays valid for the whole PutIntoFrame call.
    const ColourOffsets offsets = Values().offsets;
    PutIntoFrame(picture, ColouredFramePicture(number), &offsets);
}

void FramesWindow::showEvent(QShowEvent* event) {
    FormBase::showEvent(event);
    // Base handling first, then the 200 ms preview timer starts, the window stays on top, and a
    // previous close is forgotten.
    Timer1.setInterval(200);
    setStayOnTop(true);
    FrameDialogClosing = false;
}

void FramesWindow::hideEvent(QHideEvent* event) {
    // Interval 0, as the timer was constructed, while the window is hidden.
    Timer1.setInterval(0);
    FormBase::hideEvent(event);
}

void FramesWindow::closeEvent(QCloseEvent* event) {
    // The closing flag is set before the timer is reset and the base handler runs, so anything
    // checking it during the close already sees true.
    FrameDialogClosing = true;
    Timer1.setInterval(0);
    FormBase::closeEvent(event);
}

}  // namespace mq
