/*
 * Builds the main window and holds its shared behaviour. The constructor creates the menus first,
 * whose QActions carry object names that the toolbar and the command wiring look up later. It then
 * builds the toolbar, panes and status bar, wires the timers and commands, installs an
 * application-wide event filter and ends with FormCreate. The three window styles are an exclusive
 * group of checkable menu items, and ApplyWindowStyle changes the selected style, the reflection
 * strips, the checked item and the stay-on-top windows together. Idle housekeeping resets the run
 * flags, and the close handler runs FormClose only once.
 */
#include "mainwindow/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

#include "automation/batch_window.h"
#include "automation/script_window.h"
#include "mainwindow/hint_placer.h"
#include "mainwindow/language_menu.h"
#include "mainwindow/pane_box.h"
#include "mainwindow/window_styles.h"
#include "panel/effect_sample_popup.h"
#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "tools/frames_window.h"
#include "tools/resize_window.h"
#include "tools/retouch_brush_window.h"
#include "tools/source_modification_window.h"
#include "tools/text_window.h"
#include "windows/credits_window.h"
#include "windows/donation_window.h"
#include "windows/drop_target.h"
#include "windows/named_control.h"
#include "windows/print_preview_window.h"
#include "windows/product_name.h"
#include "windows/program_version.h"
#include "windows/splash_window.h"

namespace mq {
namespace {

// A menu command; the commands whose work comes with later parts of the
// program stay disabled until then.
QAction* AddCommand(QMenu* menu, const char* name, const char* text, bool enabled = false) {
    // Commands start disabled unless the caller passes true; the object name is the key that other
    // code uses to find the action.
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
}

// The parent may be a menu bar or a menu, giving a top menu or a submenu; with any other widget,
// the menu is made but attached to nothing.
QMenu* AddMenu(QWidget* bar, const char* name, const char* title) {
    auto* menu = MakeNamed<QMenu>(name, QString::fromUtf8(title), bar);
    if (auto* menuBar = qobject_cast<QMenuBar*>(bar)) menuBar->addMenu(menu);
    if (auto* parent = qobject_cast<QMenu*>(bar)) parent->addMenu(menu);
    return menu;
}

}  // namespace

// The build steps depend on their order. buildToolbar looks up actions made by buildMenus, and
// ConnectSourceCommands comes after both because it finds and rebinds those actions, CropStart
// included. FormCreate runs last, once everything exists.
MainWindow::MainWindow(ProgramContext& program, SplashWindow* splash)
    : FormBase(QStringLiteral("Form1"), QStringLiteral("Marbeloquint ") + ProgramVersion(), QSize(980, 642)),
      Busy(program.run.Busy),
      PaintingFrame(program.run.PaintingFrame),
      ShowPanelWhenIdle(program.run.ShowPanelWhenIdle),
      ManualBrushMode(program.run.ManualBrushMode),
      FreshSource(program.run.FreshSource),
      LauncherTimer(0, true, program.timers),
      Taskbar(&DesktopTaskbarProgress()),
      Timer3(0, true, program.timers),
      AccelTimer(0, true, program.timers),
      Timer2(0, true, program.timers),
      program(program),
      MaximiseTimer(25, false, program.timers) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    setFont(font);
    buildMenus();
    wireHelpCommands();
    buildToolbar();
    buildPanes();
    buildStatusBar();
    WireFileCommands();
    MaximiseTimer.OnTimer = [this] { MaximiseTimerTimer(); };
    Timer3.OnTimer = [this] { Timer3Timer(); };
    AccelTimer.OnTimer = [this] { AccelTimerTimer(); };
    Timer2.OnTimer = [this] { Timer2Timer(); };
    LauncherTimer.OnTimer = [this] { LauncherTimerTimer(); };
    WireRunControls();
    ZoomSlider.OnChange = [this] { ZoomSliderChange(); };
    ConnectSourceCommands();
    // From here on, every object in the application passes its events through this window's filter
    // before they are delivered.
    qApp->installEventFilter(this);
    FormCreate(splash);
}

MainWindow::~MainWindow() = default;

// Only Quit1, Sketchit1 and the three style items start enabled here. ConnectSourceCommands later
// replaces Quit1's connection to close.
void MainWindow::buildMenus() {
    ActionMainMenuBar1 = MakeNamed<QMenuBar>("ActionMainMenuBar1", this);
    QMenu* file = AddMenu(ActionMainMenuBar1, "File1", "File");
    AddCommand(file, "Openpicture1", "Open a picture");
    AddCommand(file, "Savepicture1", "Save the drawing as…");
    AddCommand(file, "EnregistrerenfonddcranWindows1", "Set the drawing as wallpaper");
    AddCommand(file, "Imprimer1", "Print…");
    file->addSeparator();
    connect(AddCommand(file, "Quit1", "Quit", true), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = AddMenu(ActionMainMenuBar1, "Edit1", "Edit");
    AddCommand(edit, "Annuler1", "Undo");
    AddCommand(edit, "Rtablir1", "Redo");
    edit->addSeparator();
    AddCommand(edit, "Copierledessindanslepressepapier1", "Copy drawing to clipboard")
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    AddCommand(edit, "Colleruneimagedepuislepressepapier1", "Paste image from clipboard")
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    AddCommand(edit, "Swap1", "Swap left and right images");
    AddCommand(edit, "Invert1", "Invert colors");
    edit->addSeparator();
    AddCommand(edit, "Redimensionnerlimagesource1", "Resize source image...");
    // ConnectSourceCommands sets these same keys again, and there Ctrl+R goes to resizing.
    AddCommand(edit, "Rotateright1", "Rotate right")->setShortcut(QKeySequence(Qt::Key_R));
    AddCommand(edit, "Rotateleft1", "Rotate left")->setShortcut(QKeySequence(Qt::Key_L));
    AddCommand(edit, "ModifySourceImage1", "Modify source image");
    AddCommand(edit, "Automaticcontrast1", "Automatic contrast and sharpening");
    edit->addSeparator();
    QAction* panel = AddCommand(edit, "Sketchit1", "Drawing parameters...", true);
    panel->setShortcut(QKeySequence(Qt::Key_F10));
    connect(panel, &QAction::triggered, this, &MainWindow::Sketchit1Click);
    AddCommand(edit, "Ajoutdetexte1", "Add text");
    AddCommand(edit, "Batchprocessing1", "Batch processing...");
    AddCommand(edit, "Script1", "Script");
    edit->addSeparator();
    QMenu* styles = AddMenu(edit, "Changewindowstyle1", "Change window style");
    // A QActionGroup is exclusive by default, so checking one style unchecks the others; Charcoal
    // starts checked.
    auto* group = new QActionGroup(this);
    CharcoalItem = AddCommand(styles, "Carbon1", "Charcoal", true);
    SlateItem = AddCommand(styles, "Slate1", "Slate", true);
    ObsidianItem = AddCommand(styles, "Obsidian1", "Obsidian", true);
    for (QAction* item : {CharcoalItem, SlateItem, ObsidianItem}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    CharcoalItem->setChecked(true);
    connect(CharcoalItem, &QAction::triggered, this, &MainWindow::CharcoalItemClick);
    connect(SlateItem, &QAction::triggered, this, &MainWindow::SlateItemClick);
    connect(ObsidianItem, &QAction::triggered, this, &MainWindow::ObsidianItemClick);
    QMenu* languages = AddMenu(edit, "Changelangage1", "Change language…");
    AddLanguageCommands(*languages);

    QMenu* help = AddMenu(ActionMainMenuBar1, "About1", "Help");
    AddCommand(help, "Aideenligne1", "Online help");
    AddCommand(help, "About2", "About Marbeloquint");
    AddCommand(help, "Remerciements1", "Credits");
    AddCommand(help, "Unpetitcaf1", "How about a coffee?");
    AddCommand(help, "Checkforupdate", "Check for update");

    // The bar shown during a run.
    ActionMainMenuBar2 = MakeNamed<QMenuBar>("ActionMainMenuBar2", this);
    QMenu* run = AddMenu(ActionMainMenuBar2, "RunMenu", "…");
    AddCommand(run, "Canceloperation1", "Interrupt process (ESC)");
    AddCommand(run, "Saveinprogress1", "Save the drawing as…");
    ActionMainMenuBar2->hide();

    PopupMenu1 = MakeNamed<QMenu>("PopupMenu1", this);
    // The popup menus hold the same action objects as the main menus, so they share the enabled
    // state, keys and handlers.
    PopupMenu1->addAction(findChild<QAction*>(QStringLiteral("Openpicture1")));
    PopupMenu1->addAction(findChild<QAction*>(QStringLiteral("Colleruneimagedepuislepressepapier1")));
    PopupMenu2 = MakeNamed<QMenu>("PopupMenu2", this);
    PopupMenu2->addAction(findChild<QAction*>(QStringLiteral("Savepicture1")));
    PopupMenu2->addAction(findChild<QAction*>(QStringLiteral("Copierledessindanslepressepapier1")));
    PopupMenu2->addAction(findChild<QAction*>(QStringLiteral("Swap1")));
}

// The source and result panes are built by the same lambda. Each gets a box, the image it shows,
// and a PaneBox that asks for its look each time: dark panes, frame width, and whether Timer3 is
// not armed. Only the source pane is stepped. The image is raised above the paint box and hidden
// until PicturesChanged finds a picture in it.
void MainWindow::buildPanes() {
    auto pane = [this](const char* boxName, const char* paintName, const char* imageName,
                       bool stepped, QWidget*& box, PaneBox*& paint, PaneImage*& image) {
        box = MakeNamed<QWidget>(boxName, this);
        image = new PaneImage(QString::fromLatin1(imageName), box);
        paint = new PaneBox(QString::fromLatin1(paintName), *image, stepped, [this] {
            return PaneLook{DarkPanes(), frameGeometry().width(), !Timer3.armed()};
        }, box);
        image->raise();
        image->setCursor(Qt::OpenHandCursor);
        image->hide();  // shown once it holds a picture
    };
    pane("ScrollBox1", "PaintBox1", "Image1", true, ScrollBox1, SourcePane, SourceImage);
    pane("ScrollBox2", "PaintBox2", "Image2", false, ScrollBox2, ResultPane, ResultImage);
    // Image6 and Image7 sit inside the result box; ShowWaitPicture and CoverResult show them.
    Image6 = MakeNamed<QLabel>("Image6", ScrollBox2);
    Image6->hide();
    Image7 = MakeNamed<QLabel>("Image7", ScrollBox2);
    Image7->hide();
    for (int i = 0; i < 4; ++i) {
        Shape[i] = MakeNamed<QFrame>(QStringLiteral("Shape%1").arg(i + 1).toLatin1().constData(), this);
        Shape[i]->setStyleSheet(QStringLiteral("background: transparent; border: 1px solid #c8c4c4;"));
        // The four outline frames let mouse events through to whatever lies below them.
        Shape[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ScrollBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ScrollBox1->mapToGlobal(at)); });
    ScrollBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBox2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(ScrollBox2->mapToGlobal(at)); });
    WirePaneEvents();
    buildSplitter();
}

// StopCursor and StopPercentEdit are not in the layout; IdleHousekeeping and ToolbarEvent decide
// when they show.
void MainWindow::buildStatusBar() {
    Panel2 = MakeNamed<QFrame>("Panel2", this);
    Panel2->setFixedHeight(20);
    // The status bar reads left to right in every language: the stop marker
    // and the progress measure from its left edge, and the room kept free for
    // the marker lies at its right end.
    Panel2->setLayoutDirection(Qt::LeftToRight);
    Label1 = MakeNamed<QLabel>("Label1", Panel2);
    Label1->setTextFormat(Qt::PlainText);  // it shows the picture's name
    ProgressBar1 = MakeNamed<QProgressBar>("ProgressBar1", Panel2);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Label3 = MakeNamed<QLabel>("Label3", Panel2);
    Label3->hide();
    Label4 = MakeNamed<QLabel>("Label4", Panel2);
    StopCursor = MakeNamed<QLabel>("StopCursor", QStringLiteral("▼"), Panel2);
    StopCursor->setFixedSize(20, 22);
    StopCursor->hide();
    StopPercentEdit = MakeNamed<QLabel>("StopPercentEdit", QStringLiteral("100"), Panel2);
    StopPercentEdit->hide();
    auto* status = new QHBoxLayout(Panel2);
    status->setContentsMargins(8, 0, 8, 0);
    status->addWidget(Label1);
    status->addWidget(ProgressBar1, 1);
    status->addWidget(Label3);
    status->addStretch(1);
    status->addWidget(Label4);
    status->addSpacing(60);
    // Siblings made later stack above earlier ones, so both menu bars are raised to stay above the
    // panels built after them.
    ActionMainMenuBar1->raise();
    ActionMainMenuBar2->raise();
}

// Sets the starting state: 300 dpi, a fresh source, the run flags off and a default picture name.
// The minimum size applies only when the program is not silent. Both pictures' history is saved
// last, once the rest of the state is set.
void MainWindow::FormCreate(SplashWindow* splash) {
    LanguageName = QStringLiteral("void");
    ImageDpi = 300;
    FreshSource = true;
    PaintingFrame = false;
    ShowPanelWhenIdle = false;
    ManualBrushMode = false;
    SourceName = QStringLiteral("Marbeloquint image");
    SetHintPause(500);
    qApp->installEventFilter(new HintPlacer(*this));
    if (!program.silent()) setMinimumSize(770, 110);
    if (splash) {
        splash->PlayCreationAnimation(program.clock, [] { Pump(); });
    }
    SaveToHistory(kSourceStep);
    SaveToHistory(kResultStep);
}

void MainWindow::CharcoalItemClick() { ApplyWindowStyle(kCharcoalStyle); }
void MainWindow::SlateItemClick() { ApplyWindowStyle(kSlateStyle); }
void MainWindow::ObsidianItemClick() { ApplyWindowStyle(kObsidianStyle); }

// Falls back to Obsidian when neither Charcoal nor Slate is checked.
int MainWindow::CheckedStyle() const {
    if (CharcoalItem->isChecked()) return kCharcoalStyle;
    if (SlateItem->isChecked()) return kSlateStyle;
    return kObsidianStyle;
}

// After the style change, the window is nudged one pixel narrower and back.
void MainWindow::CycleStyle() {
    if (Busy) return;
    ApplyWindowStyle(InsertCycleTarget(CheckedStyle()));
    NudgeWidth();
}

// The sample popup and the panel are put away before the style changes, and a SelectStyle failure
// is reported but the rest still runs. styleNumber must be 1 to 3, since it indexes the three menu
// items at styleNumber − 1. Drop targets are registered again and the tool windows are set to stay
// on top; the script window is set so only under Charcoal.
void MainWindow::ApplyWindowStyle(int styleNumber) {
    const Forms& forms = program.forms;
    if (forms.samplePopup) forms.samplePopup->close();
    if (forms.panel) forms.panel->hide();
    StyleNumber = styleNumber;
    const QString name = StyleName(styleNumber);
    if (!SelectStyle(name)) {
        program.asker.tell(QStringLiteral("The window style \"%1\" cannot be set.").arg(name),
                           kProductName, AskIcon::Error);
    }
    if (forms.panel) forms.panel->ShowArrowIcon(styleNumber);
    // i / 2 + 1 pairs the strips with styles: style 1 shows Reflection[0] and [1], and style 3
    // shows [4] and [5].
    for (int i = 0; i < 6; ++i) Reflection[i]->setVisible(i / 2 + 1 == styleNumber);
    if (styleNumber != kCharcoalStyle) Pump();
    QAction* items[3] = {CharcoalItem, SlateItem, ObsidianItem};
    items[styleNumber - 1]->setChecked(true);
    SourcePane->update();
    ResultPane->update();
    RegisterDropTargets();
    FormBase* onTop[] = {forms.batch, forms.frames, forms.printPreview, forms.donation, forms.text,
                         forms.resize, forms.sourceModification, forms.credits, forms.retouchBrush};
    for (FormBase* window : onTop) {
        if (window) window->setStayOnTop(true);
    }
    if (styleNumber == kCharcoalStyle && forms.script) forms.script->setStayOnTop(true);
}

// In the main window, only the source box takes dropped files; the batch list is registered as
// well when the batch window exists.
void MainWindow::RegisterDropTargets() {
    // Dropped files are opened by the opening and batch parts of the program.
    RegisterDropTarget(*ScrollBox1, [this](const QStringList& files) { LoadDroppedFile(files); });
    if (BatchWindow* batch = program.forms.batch)
        RegisterDropTarget(*batch->FileList, [batch](const QStringList& files) { batch->FilesDrop(files); });
}

// While visible, clears the cancel and preview flags, releases the busy guards and applies any
// waiting zoom. The panel is shown only when this window is active, the batch window is not shown
// and the panel was asked for; otherwise the request stays pending. In every case, a highlight the
// pointer has left is hidden and the stop marker is updated.
void MainWindow::IdleHousekeeping() {
    if (isVisible()) {
        program.run.CancelRequested = false;
        program.run.PreviewEffect = 0;
        program.run.PreviewRunning = false;
        BusyGuard::ReleaseAll(program.run);
        PaintingFrame = false;
        ApplyWaitingZoom();
        const Forms& forms = program.forms;
        const bool batchShown = forms.batch && forms.batch->isVisible();
        if (isActiveWindow() && !batchShown && ShowPanelWhenIdle && forms.panel) {
            forms.panel->show();
            ShowPanelWhenIdle = false;
        }
    }
    const QPoint cursor = QCursor::pos();
    if (!QRect(Panel1->mapToGlobal(QPoint(0, 0)), Panel1->size()).contains(cursor)) {
        highlight->hide();
    }
    // True from 100 pixels above the status bar downwards: with Panel2 at y 600, the marker shows
    // for y over 500.
    const bool nearStatusBar = mapFromGlobal(cursor).y() > Panel2->y() - 100;
    StopCursor->setVisible(nearStatusBar);
    StopPercentEdit->setVisible(nearStatusBar);
}

// One-shot: the timer turns itself off before maximising.
void MainWindow::MaximiseTimerTimer() {
    MaximiseTimer.setEnabled(false);
    showMaximized();
}

void MainWindow::WriteStatusLine() { Label1->setText(StatusLine(SourceName)); }

// For a 800 × 600 picture at 300 dpi named Photo, this gives "Photo - 800x600 - 300 dpi".
QString MainWindow::StatusLine(const QString& name) const {
    // One arg() for all four: a name holding "%2" is not taken for a place
    // of the numbers.
    return QStringLiteral("%1 - %2x%3 - %4 dpi")
        .arg(name, QString::number(SourceWidth), QString::number(SourceHeight), QString::number(ImageDpi));
}

// Shrinks by one pixel and then grows back, ending at the same width, so the window goes through
// two resizes.
void MainWindow::NudgeWidth() {
    resize(width() - 1, height());
    resize(width() + 1, height());
}

// closing_ lets FormClose run only on the first close; the event is accepted every time.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    event->accept();
}

}  // namespace mq
