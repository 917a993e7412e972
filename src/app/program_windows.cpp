#include "app/program_windows.h"
#include "app/retouch_links.h"
#include "app/main_shortcuts.h"

#include <stdexcept>

#include <QAction>
#include <QListWidget>
#include <QScreen>

#include "app/text_window_links.h"
#include "automation/batch_window.h"
#include "automation/wait_window.h"
#include "automation/script_window.h"
#include "panel/settings_panel.h"
#include "panel/effect_sample_popup.h"
#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "tools/frames_window.h"
#include "tools/retouch_brush_window.h"
#include "tools/resize_window.h"
#include "tools/source_modification_window.h"
#include "tools/text_window.h"
#include "windows/about_window.h"
#include "windows/full_screen_window.h"
#include "windows/donation_window.h"
#include "windows/text_repository.h"
#include "windows/credits_window.h"
#include "windows/print_preview_window.h"
#include "windows/show_modal.h"

namespace mq {
namespace {

// What the settings panel reads of the main window, and the main window's
// commands it runs.
SettingsPanel* LinkPanel(SettingsPanel* panel, MainWindow& main) {
    panel->SourceSize = [&main] { return QSize(main.SourceWidth, main.SourceHeight); };
    panel->ResultSize = [&main] { return QSize(main.ResultWidth, main.ResultHeight); };
    panel->SourcePicture = [&main] { return &main.SourceImage->Picture; };
    panel->ResultPicture = [&main] { return &main.ResultImage->Picture; };
    panel->SourceMean = [&main] { return main.Means; };
    panel->ShowRunProgress = [&main](int step, int steps, int pass, int passes) {
        ShowProgress(main.Progress(), step, steps, pass, passes);
    };
    panel->SourceControlWidth = [&main] { return main.SourceImage->width(); };
    panel->WindowStyle = [&main] { return main.CheckedStyle(); };
    panel->PictureFolder = [&main] { return main.OpenFolder; };
    Forms& f = main.program.forms;
    panel->BatchShown = [&f] { return f.batch && f.batch->isVisible(); };
    panel->ScriptWindowOf = [&f]() -> FormBase* { return f.script; };
    QObject::connect(panel, &SettingsPanel::styleCycleRequested, &main, &MainWindow::CycleStyle);
    QObject::connect(panel, &SettingsPanel::panelCommandRequested, &main, &MainWindow::Sketchit1Click);
    // A parameter file named on the command line loads as the panel's own
    // menu loads one, then the panel runs its activation.
    main.program.loadParameterFile = [panel](const QString& path) {
        if (panel->LoadParameters(path)) panel->FormActivate();
    };
    return panel;
}

// Shows or hides the settings panel for the tool windows.
void ShowPanel(Forms& f, bool shown) {
    if (f.panel) f.panel->setVisible(shown);
}

// What the source modification window reads of the main window and tells it.
SourceModificationWindow* LinkSourceModification(SourceModificationWindow* window, MainWindow& main, Forms& f) {
    window->SourcePicture = [&main] { return &main.SourceImage->Picture; };
    window->SourceMean = [&main] { return main.Means; };
    window->SourceChanged = [&main] { main.SourceModified(); };
    window->StoreSourceStep = [&main] { main.StoreHistoryStep(1); };
    window->ShowSettingsPanel = [&f](bool shown) { ShowPanel(f, shown); };
    return window;
}

// What the resize window reads of the main window and tells it.
ResizeWindow* LinkResize(ResizeWindow* window, MainWindow& main, Forms& f) {
    window->SourceSize = [&main] { return QSize(main.SourceWidth, main.SourceHeight); };
    window->DesktopSize = [window] { return window->screen()->size(); };
    window->CloseOtherTools = [&f] {
        if (f.sourceModification && f.sourceModification->isVisible()) f.sourceModification->close();
        ShowPanel(f, false);
    };
    window->ResizeSource = [&main](int width, int height) { main.ApplyResize(width, height); };
    window->ShowSettingsPanel = [&f](bool shown) { ShowPanel(f, shown); };
    return window;
}

// The rotation commands' one-key shortcuts, taken away while the batch
// window is active so that typing in its folder field turns nothing.
void SetRotationShortcuts(MainWindow& main, bool on) {
    SetMainShortcuts(main, {{"Rotateleft1", QKeySequence(Qt::Key_L)}, {"Rotateright1", QKeySequence(Qt::Key_R)}}, on);
}

// What the batch window drives of the main window and the settings panel.
BatchWindow* LinkBatch(BatchWindow* batch, MainWindow& main, Forms& f) {
    batch->ShowPicture = [&main](Bitmap picture, const QString& path) {
        main.ShowBatchPicture(std::move(picture), path);
    };
    batch->ResultPicture = [&main]() -> const Bitmap& { return main.ResultImage->Picture; };
    batch->ArmLauncher = [&main](int ms) { main.LauncherTimer.setInterval(ms); };
    batch->LauncherPending = [&main] { return main.LauncherTimer.armed(); };
    batch->ShowSettingsPanel = [&f](bool shown) { ShowPanel(f, shown); };
    // The batch window stays on top; the panel it shows comes above it.
    batch->ChooseEffect = [&f] {
        if (!f.panel) return;
        const bool onTop = f.panel->stayOnTop();
        f.panel->setStayOnTop(true);
        ShowModal(*f.panel);
        f.panel->setStayOnTop(onTop);
    };
    batch->RotationShortcuts = [&main](bool on) { SetRotationShortcuts(main, on); };
    QObject::connect(&main, &MainWindow::RunFinished, batch, &BatchWindow::RunEnded);
    // The main window's own handler raises the stop flag first.
    QObject::connect(main.findChild<QAction*>(QStringLiteral("Canceloperation1")), &QAction::triggered, batch,
                     [batch] {
                         if (batch->isVisible()) batch->CancelCommand();
                     });
    // The main window's batch command: not while Busy; the settings panel
    // closes first and the window is shown beside the main window.
    QAction* command = main.findChild<QAction*>(QStringLiteral("Batchprocessing1"));
    command->setEnabled(true);
    QObject::connect(command, &QAction::triggered, batch, [batch, &main, &f] {
        if (main.Busy) return;
        if (f.panel && f.panel->isVisible()) f.panel->close();
        batch->show();
        batch->raise();
        batch->activateWindow();
    });
    return batch;
}

// What the script window hears of the main window: the end of every run, the
// user's stop, and the main window's script command, which opens the
// settings panel first. The wait window hands Escape to the main window.
ScriptWindow* LinkScript(ScriptWindow* script, MainWindow& main) {
    QObject::connect(&main, &MainWindow::RunFinished, script, &ScriptWindow::RunEnded);
    QObject::connect(&main, &MainWindow::StopAsked, script, &ScriptWindow::StopAsked);
    QAction* command = main.findChild<QAction*>(QStringLiteral("Script1"));
    command->setEnabled(true);
    QObject::connect(command, &QAction::triggered, script, [script, &main] {
        if (main.Busy) return;
        main.Sketchit1Click();
        script->setStayOnTop(true);
        script->show();
    });
    return script;
}

WaitWindow* LinkWait(WaitWindow* wait, MainWindow& main) {
    wait->ForwardKey = [&main](QKeyEvent& key) { main.FormKeyDown(key); };
    return wait;
}

}  // namespace

ProgramWindows::~ProgramWindows() {
    // Children (the settings panel, the sample popup) go before their owners.
    while (!owned_.empty()) owned_.pop_back();
}

template <typename Window>
Window* ProgramWindows::keep(Window* window) {
    owned_.emplace_back(window);
    return window;
}

void ProgramWindows::create(const QString& name) {
    Forms& f = program_.forms;
    if (name == u"Form1") {
        f.mainWindow = keep(new MainWindow(program_, splash_));
        f.pictures = f.mainWindow;
        ConnectLanguageCommands(program_);
    }
    else if (name == u"Form2") f.batch = keep(LinkBatch(new BatchWindow(program_, f.mainWindow), *f.mainWindow, f));
    else if (name == u"Form3")
        f.about = keep(new AboutWindow(program_, f.mainWindow->LanguageName, f.mainWindow, splash_));
    else if (name == u"Form4") {
        f.panel = keep(LinkPanel(new SettingsPanel(program_, f.mainWindow, f.mainWindow->LauncherTimer), *f.mainWindow));
        f.finishing = f.panel;
    }
    else if (name == u"Form5") f.frames = keep(new FramesWindow(program_));
    else if (name == u"Form6") {
        f.printPreview = keep(new PrintPreviewWindow(program_, MakeSystemPrinter(DefaultPrintFile(program_.folders))));
    }
    else if (name == u"Form7") {
        f.fullScreen = keep(new FullScreenWindow);
        f.fullScreen->OnClose = [&f] {
            if (f.mainWindow) f.mainWindow->FullScreenClosed();
        };
    }
    else if (name == u"Form8") f.donation = keep(new DonationWindow(program_, f.mainWindow->LanguageName));
    else if (name == u"Form9") f.text = keep(LinkText(new TextWindow, *f.mainWindow, f));
    else if (name == u"Form10") f.resize = keep(LinkResize(new ResizeWindow(program_), *f.mainWindow, f));
    else if (name == u"Form11") f.sourceModification = keep(LinkSourceModification(new SourceModificationWindow(program_), *f.mainWindow, f));
    else if (name == u"Form12") f.credits = keep(new CreditsWindow(program_));
    else if (name == u"Form13") f.retouchBrush = keep(new RetouchBrushWindow);
    else if (name == u"Form14") f.script = keep(LinkScript(new ScriptWindow(program_), *f.mainWindow));
    else if (name == u"Form15") f.wait = keep(LinkWait(new WaitWindow, *f.mainWindow));
    else if (name == u"Form16") {
        f.samplePopup = keep(new EffectSamplePopup(f.panel, program_.timers, program_.engineCaches));
        f.samplePopup->ListTarget = f.panel->EffectListBox;
    }
    else if (name == u"Repository") f.textTables = keep(new TextRepository);
    else throw std::invalid_argument("no window named " + name.toStdString());
    // The retouch brush links its window, the panel and the main window once all three exist.
    if ((name == u"Form4" || name == u"Form13") && f.mainWindow && f.panel && f.retouchBrush)
        LinkRetouchBrush(f.retouchBrush, *f.mainWindow, *f.panel);
}

}  // namespace mq
