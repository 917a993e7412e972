#include "app/program_windows.h"
#include "app/retouch_links.h"
#include "app/main_shortcuts.h"

#include <stdexcept>

#include <QAction>
#include <QListWidget>
#include <QScreen>

#include "app/text_window_links.h"
#include "automation/U_batch.h"
#include "automation/U_delay.h"
#include "automation/U_script.h"
#include "effects/U_controls.h"
#include "effects/U_preview.h"
#include "languages/U_languages.h"
#include "mainwindow/U_Main.h"
#include "tools/U_controls2.h"
#include "tools/U_manualbrush.h"
#include "tools/U_resize.h"
#include "tools/U_retouch.h"
#include "tools/U_text.h"
#include "windows/U_About.h"
#include "windows/U_Fullscreen.h"
#include "windows/U_Paypal.h"
#include "windows/U_Repository.h"
#include "windows/U_credits.h"
#include "windows/U_printpreview.h"
#include "windows/show_modal.h"

namespace mq {
namespace {

// What the settings panel reads of the main window, and the main window's
// commands it runs.
TForm4* LinkPanel(TForm4* panel, TForm1& main) {
    panel->SourceSize = [&main] { return QSize(main.SourceWidth, main.SourceHeight); };
    panel->ResultSize = [&main] { return QSize(main.ResultWidth, main.ResultHeight); };
    panel->SourcePicture = [&main] { return &main.Image1->Picture; };
    panel->ResultPicture = [&main] { return &main.Image2->Picture; };
    panel->SourceMean = [&main] { return main.Means; };
    panel->ShowRunProgress = [&main](int step, int steps, int pass, int passes) {
        ShowProgress(main.Progress(), step, steps, pass, passes);
    };
    panel->SourceControlWidth = [&main] { return main.Image1->width(); };
    panel->WindowStyle = [&main] { return main.CheckedStyle(); };
    panel->PictureFolder = [&main] { return main.OpenFolder; };
    Forms& f = main.program.forms;
    panel->BatchShown = [&f] { return f.Form2 && f.Form2->isVisible(); };
    panel->ScriptWindow = [&f]() -> FormBase* { return f.Form14; };
    QObject::connect(panel, &TForm4::styleCycleRequested, &main, &TForm1::CycleStyle);
    QObject::connect(panel, &TForm4::panelCommandRequested, &main, &TForm1::Sketchit1Click);
    // A parameter file named on the command line loads as the panel's own
    // menu loads one, then the panel runs its activation.
    main.program.loadParameterFile = [panel](const QString& path) {
        if (panel->LoadParameters(path)) panel->FormActivate();
    };
    return panel;
}

// Shows or hides the settings panel for the tool windows.
void ShowPanel(Forms& f, bool shown) {
    if (f.Form4) f.Form4->setVisible(shown);
}

// What the source modification window reads of the main window and tells it.
TForm11* LinkSourceModification(TForm11* window, TForm1& main, Forms& f) {
    window->SourcePicture = [&main] { return &main.Image1->Picture; };
    window->SourceMean = [&main] { return main.Means; };
    window->SourceChanged = [&main] { main.SourceModified(); };
    window->StoreSourceStep = [&main] { main.StoreHistoryStep(1); };
    window->ShowSettingsPanel = [&f](bool shown) { ShowPanel(f, shown); };
    return window;
}

// What the resize window reads of the main window and tells it.
TForm10* LinkResize(TForm10* window, TForm1& main, Forms& f) {
    window->SourceSize = [&main] { return QSize(main.SourceWidth, main.SourceHeight); };
    window->DesktopSize = [window] { return window->screen()->size(); };
    window->CloseOtherTools = [&f] {
        if (f.Form11 && f.Form11->isVisible()) f.Form11->close();
        ShowPanel(f, false);
    };
    window->ResizeSource = [&main](int width, int height) { main.ApplyResize(width, height); };
    window->ShowSettingsPanel = [&f](bool shown) { ShowPanel(f, shown); };
    return window;
}

// The rotation commands' one-key shortcuts, taken away while the batch
// window is active so that typing in its folder field turns nothing.
void SetRotationShortcuts(TForm1& main, bool on) {
    SetMainShortcuts(main, {{"Rotateleft1", QKeySequence(Qt::Key_L)}, {"Rotateright1", QKeySequence(Qt::Key_R)}}, on);
}

// What the batch window drives of the main window and the settings panel.
TForm2* LinkBatch(TForm2* batch, TForm1& main, Forms& f) {
    batch->ShowPicture = [&main](Bitmap picture, const QString& path) {
        main.ShowBatchPicture(std::move(picture), path);
    };
    batch->ResultPicture = [&main]() -> const Bitmap& { return main.Image2->Picture; };
    batch->ArmLauncher = [&main](int ms) { main.Timer1.setInterval(ms); };
    batch->LauncherPending = [&main] { return main.Timer1.armed(); };
    batch->ShowSettingsPanel = [&f](bool shown) { ShowPanel(f, shown); };
    // The batch window stays on top; the panel it shows comes above it.
    batch->ChooseEffect = [&f] {
        if (!f.Form4) return;
        const bool onTop = f.Form4->stayOnTop();
        f.Form4->setStayOnTop(true);
        ShowModal(*f.Form4);
        f.Form4->setStayOnTop(onTop);
    };
    batch->RotationShortcuts = [&main](bool on) { SetRotationShortcuts(main, on); };
    QObject::connect(&main, &TForm1::RunFinished, batch, &TForm2::RunEnded);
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
        if (f.Form4 && f.Form4->isVisible()) f.Form4->close();
        batch->show();
        batch->raise();
        batch->activateWindow();
    });
    return batch;
}

// What the script window hears of the main window: the end of every run, the
// user's stop, and the main window's script command, which opens the
// settings panel first. The wait window hands Escape to the main window.
TForm14* LinkScript(TForm14* script, TForm1& main) {
    QObject::connect(&main, &TForm1::RunFinished, script, &TForm14::RunEnded);
    QObject::connect(&main, &TForm1::StopAsked, script, &TForm14::StopAsked);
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

TForm15* LinkWait(TForm15* wait, TForm1& main) {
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
        f.Form1 = keep(new TForm1(program_, splash_));
        f.Pictures = f.Form1;
        ConnectLanguageCommands(program_);
    }
    else if (name == u"Form2") f.Form2 = keep(LinkBatch(new TForm2(program_, f.Form1), *f.Form1, f));
    else if (name == u"Form3")
        f.Form3 = keep(new TForm3(program_, f.Form1->LanguageName, f.Form1, splash_));
    else if (name == u"Form4") {
        f.Form4 = keep(LinkPanel(new TForm4(program_, f.Form1, f.Form1->Timer1), *f.Form1));
        f.Finishing = f.Form4;
    }
    else if (name == u"Form5") f.Form5 = keep(new TForm5(program_));
    else if (name == u"Form6") {
        f.Form6 = keep(new TForm6(program_, MakeSystemPrinter(DefaultPrintFile(program_.folders))));
    }
    else if (name == u"Form7") {
        f.Form7 = keep(new TForm7);
        f.Form7->OnClose = [&f] {
            if (f.Form1) f.Form1->Form7Closed();
        };
    }
    else if (name == u"Form8") f.Form8 = keep(new TForm8(program_, f.Form1->LanguageName));
    else if (name == u"Form9") f.Form9 = keep(LinkText(new TForm9, *f.Form1, f));
    else if (name == u"Form10") f.Form10 = keep(LinkResize(new TForm10(program_), *f.Form1, f));
    else if (name == u"Form11") f.Form11 = keep(LinkSourceModification(new TForm11(program_), *f.Form1, f));
    else if (name == u"Form12") f.Form12 = keep(new TForm12(program_));
    else if (name == u"Form13") f.Form13 = keep(new TForm13);
    else if (name == u"Form14") f.Form14 = keep(LinkScript(new TForm14(program_), *f.Form1));
    else if (name == u"Form15") f.Form15 = keep(LinkWait(new TForm15, *f.Form1));
    else if (name == u"Form16") {
        f.Form16 = keep(new TForm16(f.Form4, program_.timers, program_.engineCaches));
        f.Form16->ListTarget = f.Form4->ListBox1;
    }
    else if (name == u"Repository") f.Repository = keep(new TRepository);
    else throw std::invalid_argument("no window named " + name.toStdString());
    // The retouch brush links its window, the panel and the main window once all three exist.
    if ((name == u"Form4" || name == u"Form13") && f.Form1 && f.Form4 && f.Form13)
        LinkRetouchBrush(f.Form13, *f.Form1, *f.Form4);
}

}  // namespace mq
