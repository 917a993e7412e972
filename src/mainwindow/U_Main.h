// TForm1: the main window. This unit holds the window as a whole: its
// creation, the state several windows share, hints, minimum size, the
// maximise timer, the every-idle housekeeping, the settings file's reading
// and writing, the window styles and closing. Panes, zoom, file commands and
// history fill it in their own units.
#pragma once

#include <QString>

#include "imaging/ops/colour.h"
#include "runtime/interval_timer.h"
#include "mainwindow/settings_file.h"
#include "windows/form_base.h"
#include "windows/program_context.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;

namespace mq {

class TSplashForm;
class UpdateChecker;

class TForm1 final : public FormBase {
    Q_OBJECT
public:
    // Builds the designed window, then runs FormCreate; splash is the
    // splash window on screen while start-up creates the windows, if any.
    TForm1(ProgramContext& program, TSplashForm* splash);
    ~TForm1() override;

    // Shared state (see the table of the main window's fields).
    bool& Busy;
    bool& PaintingFrame;
    bool& ShowPanelWhenIdle;
    bool& ManualBrushMode;
    bool& FreshSource;
    int ImageDpi = 300;
    QString SourceName;
    QString ResultEffectName;
    int SourceWidth = 461;
    int SourceHeight = 597;
    int ResultWidth = 561;
    int ResultHeight = 697;
    int SavedZoom = 100;
    MeanColour Means;  // of the source picture, read by the local-contrast filters
    QString LanguageName;
    int StyleNumber = 0;  // 0 until the settings file is read
    QString OpenFolder;
    QString BrushFolder;
    QString LastSaveFolder;
    bool LongFileNames = false;
    bool CheckUpdateAtStart = true;
    int FrameStyle = 1;
    bool FullScreenShown = false;

    // The settings file: read at the first idle with the default bounds,
    // which it replaces with the stored ones fitted to the desktop (W = -1
    // for a maximised window); written when the window closes.
    void LoadIniFile(int& L, int& T, int& W, int& H);
    SettingsRecord CollectSettings() const;
    void ApplySettings(const SettingsRecord& record);

    // The window styles and the Insert key's cycle.
    void Carbon1Click();
    void Slate1Click();
    void Obsidian1Click();
    void CycleStyle();
    int CheckedStyle() const;

    // The housekeeping of every idle while the window is visible, and of
    // every idle at all (the toolbar highlight and the stop marker).
    void IdleHousekeeping();

    // Makes the source pane and the batch list accept dropped files.
    void RegisterDropTargets();

    void MaxForm1TimerTimer();
    void WriteStatusLine();
    // Narrows the window by one pixel and widens it again.
    void NudgeWidth();

    // The Help menu: the credits, about and donation windows, shown
    // modally (the donation window also from the toolbar), and the update
    // check on request (Check4Update) and at start (Check4Update2).
    void Remerciements1Click();
    void About2Click();
    void Unpetitcaf1Click();
    void PayPal();
    void CheckforupdateClick();
    void Check4Update();
    void Check4Update2();
    UpdateChecker* Updates;

    ProgramContext& program;

    // Components other units reach by name.
    QMenuBar* ActionMainMenuBar1;
    QMenuBar* ActionMainMenuBar2;
    QFrame* Panel1;  // icon bar
    QFrame* Panel2;  // status bar
    QWidget* ScrollBox1;
    QWidget* ScrollBox2;
    QWidget* PaintBox1;
    QWidget* PaintBox2;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;  // status line
    QLabel* Label3;  // progress percentage
    QLabel* Label4;  // effect name
    QProgressBar* ProgressBar1;
    QLabel* StopCursor;
    QLabel* StopPercentEdit;
    QLabel* highlight;
    QLabel* Reflection[6];  // Reflection1 .. Reflection6
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QAction* Carbon1;
    QAction* Slate1;
    QAction* Obsidian1;
    IntervalTimer MaxForm1Timer;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    void wireHelpCommands();
    void buildPanes();
    void buildStatusBar();
    void FormCreate(TSplashForm* splash);
    void ApplyWindowStyle(int styleNumber);
    void FormClose();

    bool closing_ = false;
};

}  // namespace mq
