/*
 * Builds the settings panel's widgets at fixed pixel positions inside a fixed-size client area
 * under a menu bar, then gives them their start state. The constructor calls buildControls, then
 * wireControls, then buildDocking, then FormCreate. buildControls runs the effect-field, slider,
 * finish, preview-pane and placed-control builders in turn. FormCreate must come last because it
 * focuses Button1, selects the first effect row and resets the parameters, all on widgets built
 * before it. The effect field and its three stacked arrow icons are placed from kEffectField, so
 * FitEffectField moves the icons whenever the field's width changes; ShowArrowIcon decides which
 * icon is visible.
 */
#include "panel/settings_panel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "panel/effect_list_view.h"
#include "windows/preview_picture.h"
#include "panel/up_down_arrows.h"
#include "windows/named_control.h"
#include "windows/screen_fit.h"

namespace mq {
namespace {

// The client area's fixed size; with the layout's SetFixedSize constraint the window is this plus
// the menu bar's height.
constexpr int kClientWidth = 533;
constexpr int kClientHeight = 514;
// The effect field, whose right end holds the arrow icon, and how far it may
// grow for a long effect name: short of the panel's narrowest right edge.
constexpr QRect kEffectField(185, 16, 254, 21);
// Room kept at the field's right end for the 17-pixel arrow icon; it is both the text's right
// margin and the icons' offset, e.g. 185 + 254 - 20 puts the icons at x 419.
constexpr int kArrowIconRoom = 20;
// FitEffectField never lets the field's right edge pass this x.
constexpr int kEffectFieldFurthestEnd = 517;
// The custom-brush buttons' place right of the preview zoom, one above the other.
constexpr QRect kBrushButton(464, 272, 83, 24);
// The second row sits this far below the first: y 272, then y 300.
constexpr int kBrushButtonStep = 28;

// A transparent picture of `size` holding one filled triangle.
QPixmap TrianglePicture(QSize size, QPointF a, QPointF b, QPointF c, QColor colour) {
    QPixmap picture(size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent first; everything
    // outside the triangle stays see-through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, colour);
    // Painting ends before the pixmap is returned, so no active painter still holds it.
    p.end();
    return picture;
}

// The 17 x 19 drop-down arrow at the right end of the effect field, in the
// colour of its style.
QLabel* MakeArrowIcon(QWidget* parent, const char* name, QColor colour) {
    auto* icon = MakeNamed<QLabel>(name, parent);
    // A downward triangle: its base runs from (3, 7) to (14, 7) and its tip is at (8.5, 13).
    icon->setPixmap(TrianglePicture({17, 19}, {3, 7}, {14, 7}, {8.5, 13}, colour));
    icon->setFixedSize(17, 19);
    return icon;
}

// The MAX icon: a small upward arrow over the top of its 30 x 30 square.
QLabel* MakeMaxIcon(QWidget* parent) {
    // An upward triangle: its base lies at y 7 from x 9 to 21 and its apex is at (15, 1); the rest
    // of the square stays transparent.
    const QPixmap icon = TrianglePicture({30, 30}, {9, 7}, {21, 7}, {15, 1}, QColor(230, 70, 40));
    auto* label = MakeNamed<QLabel>("Image4", parent);
    label->setPixmap(icon);
    label->setFixedSize(30, 30);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QStringLiteral("MAX"));
    // Only the arrow covers what lies below: the value label shows through.
    label->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));
    return label;
}

// The width a line edit's frame, padding and margins take from its text.
int FieldChrome(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    // The style's own frame width, so subElementRect takes off the same frame that the field
    // draws.
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    constexpr int kFieldOwnMargins = 2 * 2;  // a line edit keeps 2 pixels clear on each side
    // The field's width minus its contents rect, plus the text margins and 4 fixed pixels.
    // Example: width 254 and contents 250 with a 20-pixel right margin give 4 + 20 + 4 = 28, so
    // text 300 wide needs a field 328 wide.
    return field.width() - contents.width() + margins.left() + margins.right() + kFieldOwnMargins;
}

// Sets the geometry and hands back the same pointer with its own type, so making and placing a
// control fit in one expression.
template <typename Control>
Control* Place(Control* control, int x, int y, int w, int h) {
    control->setGeometry(x, y, w, h);
    return control;
}

// Every label is 17 pixels high; the width defaults to 150.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent, int x, int y, int w = 150) {
    return Place(MakeNamed<QLabel>(name, text, parent), x, y, w, 17);
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = MakeNamed<QPushButton>(name, text, parent);
    return button;
}

}  // namespace

// The three timers are made on program.timers; LeftButtonDown and WindowStyle get defaults here,
// and WindowStyle reports style 1 until something replaces it.
SettingsPanel::SettingsPanel(ProgramContext& program, QWidget* owner, IntervalTimer& launcher)
    : FormBase(QStringLiteral("Form4"), QStringLiteral("Drawing parameters"),
               QSize(kClientWidth, kClientHeight), Qt::Tool),
      program(program),
      launcherTimer(launcher),
      PreviewTimer(0, true, program.timers),
      Timer2(0, true, program.timers),
      DockTimer(0, true, program.timers) {
    // setParent with flags replaces the window flags, so the current flags (Qt::Tool) are passed
    // back in. Without them the panel would become a plain child widget inside its owner.
    setParent(owner, windowFlags() | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    LeftButtonDown = [] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); };
    WindowStyle = [] { return 1; };
    buildControls();
    wireControls();
    buildDocking();
    FormCreate();
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::buildControls() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);
    // A zero-margin vertical layout holds only the menu bar and the client area.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = MakeNamed<QMenuBar>("MainMenu1", this);
    Loadparameters1 = MainMenu1->addAction(QStringLiteral("Load parameters"));
    Saveparameters1 = MainMenu1->addAction(QStringLiteral("Save parameters"));
    Resetparameters1 = MainMenu1->addAction(QStringLiteral("Reset parameters"));
    Loadparameters1->setObjectName(QStringLiteral("Loadparameters1"));
    Saveparameters1->setObjectName(QStringLiteral("Saveparameters1"));
    Resetparameters1->setObjectName(QStringLiteral("Resetparameters1"));
    layout->setMenuBar(MainMenu1);
    Client = MakeNamed<QWidget>("Client", this);
    Client->setFixedSize(kClientWidth, kClientHeight);
    layout->addWidget(Client);
    // SetFixedSize makes the window take the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    buildEffectField();
    buildSliders();
    buildFinish();
    buildPreviewPane();
    buildPlacedControls();
}

void SettingsPanel::buildEffectField() {
    EffectNameLabel = MakeLabel("Label10", QStringLiteral("Drawing style"), Client, 40, 18, 140);
    EffectNameEdit = MakeNamed<QLineEdit>("Edit1", Client);
    // The field is read-only, takes no focus and shows an arrow cursor, so it acts as a button
    // that opens the list.
    EffectNameEdit->setGeometry(kEffectField);
    EffectNameEdit->setReadOnly(true);
    EffectNameEdit->setFocusPolicy(Qt::NoFocus);
    EffectNameEdit->setCursor(Qt::ArrowCursor);
    // The arrow icon covers the field's right end; a right-to-left effect
    // name starts there, so the text keeps clear of it.
    EffectNameEdit->setTextMargins(0, 0, kArrowIconRoom, 0);
    EffectNameEdit->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(238, 238, 238); color: black; }"));
    Image5 = MakeArrowIcon(Client, "Image5", QColor(170, 178, 190));
    Image3 = MakeArrowIcon(Client, "Image3", QColor(40, 110, 80));
    Image9 = MakeArrowIcon(Client, "Image9", QColor(90, 90, 100));
    for (QLabel* arrow : {Image5, Image3, Image9}) {
        // All three icons share one spot: x 185 + 254 - 20 = 419, y 17. Only ShowArrowIcon's
        // choice is visible.
        arrow->move(kEffectField.x() + kEffectField.width() - kArrowIconRoom, kEffectField.y() + 1);
        arrow->setCursor(Qt::PointingHandCursor);
    }
    // The list view gets the panel itself along with its parent.
    EffectListBox = new EffectListView(*this, this);
}

void SettingsPanel::buildSliders() {
    // Index k is parameter P(k+1), but the object names do not follow that order: P3's slider is
    // TrackBar5 and P4's is TrackBar3.
    const char* sliderNames[] = {"TrackBar1", "TrackBar2", "TrackBar5", "TrackBar3", "TrackBar4"};
    const char* captionNames[] = {"Label1", "Label2", "Label4", "Label8", "Label16"};
    const char* valueNames[] = {"Label5", "Label6", "Label7", "Label9", "Label15"};
    for (int k = 0; k < runs::kParamCount; ++k) {
        // Rows are 42 pixels apart from y 50. For k = 4, the caption is at 218, the slider at 235
        // and the value label at 238.
        const int top = 50 + 42 * k;
        CaptionLabels[k] = MakeLabel(captionNames[k], QString(), Client, 34, top, 300);
        Sliders[k] = Place(MakeNamed<QSlider>(sliderNames[k], Qt::Horizontal, Client), 30, top + 17, 425, 24);
        Sliders[k]->setTickPosition(QSlider::TicksBelow);
        // Page and single step are both 1, so a click in the groove or a key press moves the
        // slider by exactly one position.
        Sliders[k]->setPageStep(1);
        Sliders[k]->setSingleStep(1);
        ValueLabels[k] = MakeLabel(valueNames[k], QStringLiteral("0"), Client, 466, top + 20, 40);
    }
    Image4 = MakeMaxIcon(Client);
    Image4->hide();
}

void SettingsPanel::buildFinish() {
    AddFrameBox = Place(MakeNamed<QCheckBox>("CheckBox1", Client), 30, 276, 18, 18);
    AddFrameLabel = MakeLabel("Label13", QStringLiteral("Add a frame"), Client, 52, 277, 110);
    Button2 = Place(MakeButton("Button2", QStringLiteral("..."), Client), 164, 274, 36, 22);
    SoftenBox = Place(MakeNamed<QCheckBox>("CheckBox2", Client), 30, 304, 18, 18);
    SoftenLabel = MakeLabel("Label11", QStringLiteral("Soften edges"), Client, 52, 305, 140);
    TextureBox = Place(MakeNamed<QCheckBox>("CheckBox3", Client), 30, 332, 18, 18);
    Label12 = MakeLabel("Label12", QStringLiteral("Texture 1  "), Client, 52, 333, 100);
    UpDown1 = Place(new UpDownArrows(Client), 150, 332, 32, 18);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    TextureStrengthBox = Place(MakeNamed<QComboBox>("ComboBox2", Client), 52, 354, 140, 22);
    TextureStrengthBox->addItems({QStringLiteral("Light texture "), QStringLiteral("Normal texture"),
                         QStringLiteral("Strong texture")});
    TextureStrengthBox->setPlaceholderText(QStringLiteral("Strength..."));
    // Index -1 leaves no item chosen, so the placeholder "Strength..." shows; the box also starts
    // disabled.
    TextureStrengthBox->setCurrentIndex(-1);
    TextureStrengthBox->setEnabled(false);
    AddTextBox = Place(MakeNamed<QCheckBox>("CheckBox4", Client), 30, 386, 18, 18);
    AddTextLabel = MakeLabel("Label14", QStringLiteral("Add text"), Client, 52, 387, 110);
    Button3 = Place(MakeButton("Button3", QStringLiteral("..."), Client), 164, 384, 36, 22);
    // Zero padding lets "..." fit inside the 36-pixel buttons.
    for (QPushButton* dots : {Button2, Button3}) dots->setStyleSheet(QStringLiteral("padding: 0px;"));
    DrawButton = MakeButton("SpeedButton1", QStringLiteral("       Draw!"), Client);
    DrawButton->setGeometry(40, 414, 132, 64);
    QFont bold = DrawButton->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    DrawButton->setFont(bold);
    DrawButton->setFocusPolicy(Qt::NoFocus);
    // The pencil icon is one 3-pixel, round-capped diagonal stroke from (5, 19) to (19, 5) on a
    // transparent 24 x 24 pixmap.
    QPixmap pencil(24, 24);
    pencil.fill(Qt::transparent);
    QPainter p(&pencil);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(5, 19, 19, 5);
    p.end();
    DrawButton->setIcon(QIcon(pencil));
    DrawButton->setIconSize(QSize(24, 24));
    RetouchButton = Place(MakeButton("Button4", QStringLiteral("Manual brush"), Client), 40, 484, 132, 24);
}

void SettingsPanel::buildPreviewPane() {
    PreviewImage = new PreviewPicture(Client);
    PreviewImage->setObjectName(QStringLiteral("Image2"));
    PreviewImage->move(234, 266);
    PreviewImage->setCursor(Qt::OpenHandCursor);
    PreviewZoomSlider = Place(MakeNamed<QSlider>("TrackBar6", Qt::Vertical, Client), 440, 266, 24, 200);
    PreviewZoomSlider->setRange(25, 100);
    PreviewZoomSlider->setValue(25);
    PreviewZoomSlider->setTickInterval(10);
    PreviewZoomSlider->setTickPosition(QSlider::TicksRight);
    PreviewZoomSlider->setInvertedAppearance(true);
    PreviewZoomSlider->setToolTip(QStringLiteral("100%"));
}

// The controls of docking, the retouch brush and the custom brushes: placed
// here, worked by their own handlers.
void SettingsPanel::buildPlacedControls() {
    // Image6 and Image7 share the client's bottom-right 28 x 28 corner, and the two script labels
    // share the bottom-left one. Of these four, only ScriptButtonArea is left visible.
    Image6 = Place(MakeNamed<QLabel>("Image6", Client), kClientWidth - 28, kClientHeight - 28, 28, 28);
    Image7 = Place(MakeNamed<QLabel>("Image7", Client), kClientWidth - 28, kClientHeight - 28, 28, 28);
    ScriptButton = Place(MakeNamed<QLabel>("Image10", Client), 0, kClientHeight - 28, 28, 28);
    ScriptButtonArea = Place(MakeNamed<QLabel>("Image11", Client), 0, kClientHeight - 28, 28, 28);
    ScriptButton->setText(QStringLiteral("✎"));
    ScriptButtonArea->setText(QStringLiteral("✎"));
    for (QLabel* pair : {ScriptButton, ScriptButtonArea}) {
        pair->setAlignment(Qt::AlignCenter);
        pair->setToolTip(QStringLiteral("Script"));
    }
    ScriptButton->setCursor(Qt::PointingHandCursor);
    ScriptButton->hide();
    Image6->hide();
    Image7->hide();
    // Panel1 is a child of the panel itself, not of Client. It is the 80 x 80 thumbnail, filled by
    // Image8, and starts hidden.
    Panel1 = Place(MakeNamed<QWidget>("Panel1", this), 0, 0, 80, 80);
    Image8 = Place(MakeNamed<QLabel>("Image8", Panel1), 0, 0, 80, 80);
    Panel1->hide();
    CustomBrushButton = MakeButton("spSkinButton1", QStringLiteral("Brush..."), Client);
    CustomBrushReset = MakeButton("spSkinButton2", QStringLiteral("Reset"), Client);
    Brush3DButton = MakeButton("Button6", QStringLiteral("3-D brush..."), Client);
    Brush3DReset = MakeButton("Button7", QStringLiteral("Reset"), Client);
    // The client width this returns is not needed here; the call only sizes and places the four
    // buttons before they are hidden.
    FitBrushButtons();
    // CheckBox6 and CheckBox8 share one spot; each belongs to a different effect.
    CheckBox6 = Place(MakeNamed<QCheckBox>("CheckBox6", QStringLiteral("X 2"), Client), 470, 330, 60, 20);
    CheckBox8 = Place(MakeNamed<QCheckBox>("CheckBox8", QStringLiteral("X 2"), Client), 470, 330, 60, 20);
    CheckBox5 = Place(MakeNamed<QCheckBox>("CheckBox5", Client), 470, 354, 60, 20);
    // The list is typed explicitly because QPushButton* and QCheckBox* in one braced list cannot
    // be deduced to a single element type.
    for (QWidget* later : std::initializer_list<QWidget*>{CustomBrushButton, CustomBrushReset, Brush3DButton, Brush3DReset,
                                                          CheckBox5, CheckBox6, CheckBox8}) {
        later->hide();
    }
    // CheckBox5 is both hidden and disabled.
    CheckBox5->setEnabled(false);
    SiteLink = MakeLabel("Label3", SiteShownAs(program.productSite), Client, 234, 490, 200);
    SiteLink->setAlignment(Qt::AlignCenter);
    SiteLink->setCursor(Qt::PointingHandCursor);
    SiteLink->setToolTip(QStringLiteral("Go to Marbeloquint homepage"));
    SiteLink->setStyleSheet(QStringLiteral("QLabel { color: rgb(80, 150, 230); text-decoration: underline; }"));
    // Below the visible client area: they take the focus, nobody sees them.
    Go_Button = Place(MakeButton("Go_Button", QString(), Client), 0, kClientHeight + 40, 10, 10);
    // Button1 sits beside Go_Button, below the client area; FormCreate gives it the focus.
    Button1 = Place(MakeButton("Button1", QString(), Client), 20, kClientHeight + 40, 10, 10);
}

int SettingsPanel::FitBrushButtons() {
    const std::array<QPushButton*, 4> buttons{CustomBrushButton, CustomBrushReset, Brush3DButton, Brush3DReset};
    int width = kBrushButton.width();
    // The width is the widest size hint among the four captions, and never less than the designed
    // 83.
    for (const QPushButton* button : buttons) width = std::max(width, button->sizeHint().width());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Even indexes go on the first row and odd ones on the second. The custom-brush pair and
        // the 3-D pair therefore occupy the same two places.
        const int below = static_cast<int>(i % 2) * kBrushButtonStep;
        buttons[i]->setGeometry(kBrushButton.x(), kBrushButton.y() + below, width, kBrushButton.height());
    }
    // The right edge of the buttons: at least 464 + 83 = 547, which is wider than the 533-pixel
    // client area.
    return kBrushButton.x() + width;
}

void SettingsPanel::FitEffectField(const QStringList& texts) {
    // Polishing first applies the style sheet, so fontMetrics and the frame measured below match
    // what the field will draw.
    EffectNameEdit->ensurePolished();
    int widest = 0;
    // Text is measured trimmed, so leading and trailing spaces add no width. An empty list leaves
    // widest at 0 and the field at 254.
    for (const QString& text : texts) widest = std::max(widest, EffectNameEdit->fontMetrics().horizontalAdvance(text.trimmed()));
    // Example: widest text 300 and chrome 28 give 185 + 328 = 513, under 517, so the field becomes
    // 328 wide. Text 400 wide would reach 613, is capped at 517, and gives width 332.
    const int right = std::min(EffectNameEdit->x() + std::max(kEffectField.width(), widest + FieldChrome(*EffectNameEdit)),
                               kEffectFieldFurthestEnd);
    EffectNameEdit->resize(right - EffectNameEdit->x(), EffectNameEdit->height());
    // The arrow icons stand at the field's right end.
    for (QLabel* arrow : {Image5, Image3, Image9}) arrow->move(right - kArrowIconRoom, arrow->y());
}

void SettingsPanel::FormCreate() {
    // Both preview pictures start filled with 255, and the snapshot starts at 1 x 1.
    PreviewResult.fill(255);
    PanelSnapshot.setSize(1, 1);
    RetouchButton->setVisible(true);
    PreviewImage->Picture.fill(255);
    // The focus goes to the off-screen Button1, so no visible control shows a focus frame.
    Button1->setFocus();
    SelectRow(runs::kFirstEffectRow);
    Resetparameters1Click();
    if (!program.silent()) {
        // The panel is centred on the primary screen's available area, unless the program is
        // silent or there is no screen. Example: a 1920 x 1040 desk and a 560 x 560 panel give
        // (680, 240).
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect desk = screen->availableGeometry();
            MoveWhole(*this, QPoint(desk.left() + desk.width() / 2 - width() / 2,
                                    desk.top() + desk.height() / 2 - height() / 2));
        }
    }
    // The texture tile is marked for rebuilding, and the first style's arrow icon is shown.
    TextureTilePending = true;
    ShowArrowIcon(1);
}

void SettingsPanel::ShowArrowIcon(int styleNumber) {
    // Exactly one icon is visible for styles 1 to 3; any other number hides all three.
    Image5->setVisible(styleNumber == 1);
    Image3->setVisible(styleNumber == 2);
    Image9->setVisible(styleNumber == 3);
}

}  // namespace mq
