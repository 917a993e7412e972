// ScriptWindow: the script window. Its grid holds a script, a step a row (the
// step's name, P1..P5 and the hidden step code); its menus make, load and
// save ".mbs" files; its popup writes steps; clicking a value edits it and
// shows the step in the settings panel; "Run" executes the script on the
// main window's pictures through the shared script runner, and the picture
// commands of the steps live here too.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QString>

#include "cli/script_runner.h"
#include "imaging/picture.h"
#include "runtime/interval_timer.h"
#include "runtime/run_state.h"
#include "windows/form_base.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace mq {

struct ProgramContext;
class SettingsPanel;
class TwoPictures;

class ScriptWindow final : public FormBase, private ScriptStage {
    Q_OBJECT
public:
    explicit ScriptWindow(ProgramContext& program);
    ~ScriptWindow() override;

    // --- The script file ---
    // Writes the grid to the file (CR LF, column by column); false, with
    // the reason told, when it cannot be written.
    bool SaveStringGrid(const QString& fileName);
    // Reads a file into the grid once the whole file has been checked; a
    // file that fails is told with its line and changes nothing.
    bool LoadStringGrid(const QString& fileName);
    void Newscript1Click();
    void Loadscript1Click();
    void Savescript1Click();
    // The grid as a script table, and a table shown in the grid.
    ScriptTable Table() const;
    void ShowTable(const ScriptTable& table);
    // The header of the step names' column, in the current language.
    void SetActionHeader(const QString& text);

    // --- Editing ---
    void Addcurrenteffect1Click();
    // The popup entries of the picture commands without values.
    void PictureCommandClick(QAction* entry, int code);
    // "Resize left image" (101) and "Resize right image" (109).
    void ResizeEntryClick(QAction* entry, int code);
    void Deleteline1Click();
    void Insertline1Click();
    // A click released on a cell of the grid.
    void StringGrid1MouseUp(int row, int column, Qt::MouseButton button, QPoint globalPosition);
    void Timer1Timer();

    // --- Running ---
    void SpeedButton1Click();
    void Timer2Timer();
    // The effect list's row that holds an effect.
    static int getitemnumber(int code);
    // The main window's run-finished notification, and the user's stop
    // (Escape answered, or the cancel command) during a run.
    void RunEnded(RunEnd end);
    void StopAsked();
    bool running() const { return runner_.running(); }

    // --- The picture commands of the steps ---
    void Storeimage(const Bitmap& picture);
    void Retrieveimage(const QString& side);
    void resizeleftimage(int width, int height);
    void resizerightimage(int width, int height);
    void swapimages();
    void RestoreSourceBitmap(const Bitmap& picture);

    // The input box: a title, a prompt and the text offered; nothing when
    // cancelled. Tests put their own in place.
    std::function<std::optional<QString>(const QString& title, const QString& prompt, const QString& text)>
        InputQuery;
    // Shows the popup at a screen position.
    std::function<void(QPoint)> ShowPopup;
    // The memory free for the pictures of a run's steps; tests put their own
    // in place.
    std::function<std::uint64_t()> FreeMemory = FreeMemoryBytes;

    QString NewScriptMsg = QStringLiteral("Are you sure you wish to start a new script?");  // line 225
    QString ScriptFilter = QStringLiteral("Marbeloquint script file|*.mbs");
    std::optional<Bitmap> StoredBitmap;

    QTableWidget* StringGrid1;
    QMenuBar* MainMenu1;
    QAction* Newscript1;
    QAction* Loadscript1;
    QAction* Savescript1;
    QMenu* PopupMenu1;
    QAction* Addcurrenteffect1;
    QAction* Deleteline1;
    QAction* Insertline1;
    QPushButton* SpeedButton1;  // "Run"
    IntervalTimer Timer1;       // the click guard
    IntervalTimer Timer2;       // the runner's start

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildGrid();
    void BuildMenus();
    void BuildPopup();
    // The main window as its two pictures.
    TwoPictures& Main() const;
    SettingsPanel* Panel() const;
    // Puts the panel at the window's right edge, the window first moved
    // where the pair would not lie whole on the screen.
    void DockPanel(SettingsPanel& panel);
    // Runs a file dialog with the window hidden and topmost windows in
    // normal order, and shows it again on top afterwards.
    void AroundDialog(const std::function<void()>& dialog);
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    void WriteRow(int row, const QStringList& cells);
    // Asks for a whole number in min..max until one is given; nothing when
    // cancelled.
    std::optional<int> AskInteger(const QString& title, const QString& prompt, const QString& text, int min,
                                  int max);
    void ShowStepInPanel(int row);
    // The pane replacements' frame: zoom 100 %, then afterwards re-centred.
    void ReplaceSource(Bitmap picture);
    void ReplaceResult(Bitmap picture);

    // The runner's stage (script_run.cpp).
    int rowCount() const override;
    std::vector<std::string> row(int i) const override;
    void begin() override;
    void showRow(int i) override;
    ScriptPictures pictures() const override;
    void setUpEffect(const ScriptStep& step) override;
    std::optional<RunEnd> drawEffect() override;
    void runCommand(const ScriptStep& step) override;
    bool restoreFinishing() override;
    std::optional<RunEnd> drawFinishOnly() override;
    void end(ScriptEnd how, const std::string& message) override;
    void PressDraw();
    void SetRunOpacity(double opacity);

    ProgramContext& program;
    ScriptRunner runner_{*this, [this] { return FreeMemory(); }};
    std::optional<Bitmap> sourceCopy_;  // the source when the run started
    std::optional<std::array<bool, 3>> savedTicks_;  // frame, text, texture
    // Busy from the draw's press on, so that Escape asks to stop; the run
    // the launcher starts clears it at its end.
    std::optional<BusyGuard> drawBusy_;
};

}  // namespace mq
