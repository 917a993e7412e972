// The script window as the runner's stage: "Run" and its start timer, the
// effect steps driven through the settings panel and the main window's
// launcher (each waits for the run-finished notification inside the wait
// window), the picture steps, the end pass, and what every end restores.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTableWidget>
#include <QWidget>

#include "automation/script_window.h"
#include "automation/wait_window.h"
#include "cli/script_pictures.h"
#include "imaging/runs/effect_catalogue.h"
#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "windows/product_name.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

namespace mq {
namespace {

// One step out of 255, the lowest opacity above fully transparent. The windows are dimmed to this
// during a run instead of being hidden, and SetRunOpacity(1.0) brings them back.
constexpr double kHiddenOpacity = 1.0 / 255.0;

}  // namespace

void ScriptWindow::SpeedButton1Click() {
    if (runner_.running() || Timer2.armed()) return;  // one run at a time
    if (SettingsPanel* panel = Panel()) panel->hide();
    // Pump lets the request reach a drawing effect before the start timer is armed.
    program.run.CancelRequested = true;  // also stops an effect that is drawing
    Pump();
    // The run itself starts from Timer2Timer one second later; while Timer2 is armed, further
    // clicks are ignored.
    Timer2.setInterval(1000);
}

void ScriptWindow::Timer2Timer() {
    // Disarms the timer first, so the run is started once per click.
    Timer2.setInterval(0);
    runner_.Start();
}

int ScriptWindow::rowCount() const { return StringGrid1->rowCount(); }

// Gives the runner row i as std::string cells, the hidden code column included.
std::vector<std::string> ScriptWindow::row(int i) const {
    std::vector<std::string> cells;
    for (int column = 0; column < kScriptColumns; ++column) cells.push_back(Cell(i, column).toStdString());
    return cells;
}

void ScriptWindow::SetRunOpacity(double opacity) {
    setWindowOpacity(opacity);
    if (SettingsPanel* panel = Panel()) panel->setWindowOpacity(opacity);
}

void ScriptWindow::begin() {
    TwoPictures& main = Main();
    // Any effect still drawing is asked to stop before the run takes the pictures.
    program.run.CancelRequested = true;
    Pump();
    main.EnableSaveInProgress(false);
    SetRunOpacity(kHiddenOpacity);
    // This copy of the starting source serves the restore-source command and is put back by end().
    sourceCopy_ = main.SourcePicture();
    if (SettingsPanel* panel = Panel()) {
        // Remembers and then unticks the frame, text and texture boxes, so each effect step draws
        // without a finish; restoreFinishing ticks them again.
        savedTicks_ = {panel->AddFrameBox->isChecked(), panel->AddTextBox->isChecked(), panel->TextureBox->isChecked()};
        for (QCheckBox* box : {panel->AddFrameBox, panel->AddTextBox, panel->TextureBox}) box->setChecked(false);
    }
    main.ShowWaitPicture(true);
}

void ScriptWindow::showRow(int i) { StringGrid1->setCurrentCell(i, 0); }

ScriptPictures ScriptWindow::pictures() const {
    const TwoPictures& main = Main();
    // Null pointers stand for no stored picture or no kept starting source.
    return PicturesOf(main.SourcePicture(), main.ResultPicture(), StoredBitmap ? &*StoredBitmap : nullptr,
                      sourceCopy_ ? &*sourceCopy_ : nullptr);
}

void ScriptWindow::setUpEffect(const ScriptStep& step) {
    SettingsPanel* panel = Panel();
    // Without the panel a step cannot be set up, so this throws instead of returning.
    if (!panel) throw std::runtime_error("the settings panel is not there.");
    panel->SelectRow(getitemnumber(step.code));
    panel->EffectListBoxClick();
    // Parameters absent from the step leave their sliders where they are.
    for (int k = 0; k < kScriptParamCount; ++k)
        if (step.params[k]) panel->SetSlider(k, *step.params[k]);
}

void ScriptWindow::PressDraw() {
    Pump();
    Panel()->DrawButtonClick();
    // The draw button's stop flag is there to end a preview; with none
    // drawing, the launcher may fire (idle clears the flag as well).
    if (!program.run.PreviewRunning) program.run.CancelRequested = false;
    // Busy is held from the press on; StopAsked releases it if the launcher has not fired yet.
    drawBusy_.emplace(program.run);  // Escape asks to stop from now on
    if (WaitWindow* wait = program.forms.wait) wait->ShowWait();
}

std::optional<RunEnd> ScriptWindow::drawEffect() {
    PressDraw();
    // Always nullopt: the run's outcome arrives later through RunEnded, not from this call.
    return std::nullopt;
}

void ScriptWindow::runCommand(const ScriptStep& step) {
    TwoPictures& main = Main();
    // A missing size parameter becomes 0.
    const auto size = [&step](int k) { return step.params[k].value_or(0); };
    switch (step.code) {
    case kResizeLeftCode: resizeleftimage(size(0), size(1)); break;
    case kAutoContrastCode: {
        {
            BusyGuard busy(program.run);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            main.ChangeSource(ScriptAutoContrast);
        }
        main.SaveToHistory(1);
        break;
    }
    case kRotateLeftCode: main.Rotateleft1Click(); break;
    case kRotateRightCode: main.Rotateright1Click(); break;
    case kStoreLeftCode: Storeimage(main.SourcePicture()); break;
    case kStoreRightCode: Storeimage(main.ResultPicture()); break;
    case kRetrieveLeftCode: Retrieveimage(QStringLiteral("left")); break;
    case kRetrieveRightCode: Retrieveimage(QStringLiteral("right")); break;
    case kResizeRightCode: resizerightimage(size(0), size(1)); break;
    case kSwapCode: swapimages(); break;
    // Dereferences the copy taken in begin().
    case kRestoreSourceCode: RestoreSourceBitmap(*sourceCopy_); break;
    case kInvertCode:
        // Inverting changes both pictures, so both enter the undo history.
        main.NegativeImages();
        main.SaveToHistory(1);
        main.SaveToHistory(2);
        break;
    // Codes without a case are ignored.
    default: break;
    }
}

// Ticks the three boxes again as begin() found them and returns whether any of them was ticked. It
// returns false and changes nothing when the panel or the saved ticks are missing.
bool ScriptWindow::restoreFinishing() {
    SettingsPanel* panel = Panel();
    if (!panel || !savedTicks_) return false;
    const std::array<QCheckBox*, 3> boxes{panel->AddFrameBox, panel->AddTextBox, panel->TextureBox};
    bool ticked = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setChecked((*savedTicks_)[i]);
        ticked = ticked || (*savedTicks_)[i];
    }
    return ticked;
}

std::optional<RunEnd> ScriptWindow::drawFinishOnly() {
    // The end pass selects the frame-only row and draws on the swapped pictures; its outcome also
    // comes through RunEnded, hence nullopt.
    swapimages();  // the result becomes the source the finish is drawn on
    Panel()->SelectRow(runs::kFrameOnlyRow);
    Panel()->EffectListBoxClick();
    PressDraw();
    return std::nullopt;
}

void ScriptWindow::RunEnded(RunEnd end) {
    // Notifications that come while the runner is not waiting for a step, such as a preview's, are
    // ignored.
    if (!runner_.waiting()) return;
    if (WaitWindow* wait = program.forms.wait) wait->EndWait();
    runner_.RunEnded(end);
}

void ScriptWindow::StopAsked() {
    if (!runner_.running()) return;
    TwoPictures& main = Main();
    // Stopped before the launcher fired: no effect will report its end.
    const bool nothingDrawing = runner_.waiting() && main.Launcher().armed();
    if (nothingDrawing) {
        main.Launcher().setInterval(0);
        if (drawBusy_) drawBusy_->release();
        if (WaitWindow* wait = program.forms.wait) wait->EndWait();
    }
    runner_.Stop(nothingDrawing);
}

void ScriptWindow::end(ScriptEnd how, const std::string& message) {
    TwoPictures& main = Main();
    SettingsPanel* panel = Panel();
    if (WaitWindow* wait = program.forms.wait) wait->EndWait();
    main.ShowWaitPicture(false);
    // The ticks are put back before savedTicks_ is cleared, because restoreFinishing reads them.
    restoreFinishing();
    savedTicks_.reset();
    // The run always ends with the starting source on the left.
    if (sourceCopy_) RestoreSourceBitmap(*sourceCopy_);
    sourceCopy_.reset();
    SetRunOpacity(1.0);
    main.EnableSaveInProgress(true);
    // A failed run reports its message and closes the script window without showing the windows
    // again.
    if (how == ScriptEnd::Failed) {
        program.asker.tell(QString::fromStdString(message), kProductName, AskIcon::Warning);
        close();
        return;
    }
    // A stopped run restores the pictures, opacity and saving, but does not bring the windows back
    // to the front.
    if (how == ScriptEnd::Stopped) return;
    // Otherwise the main window is restored, the panel and script window are shown and raised, and
    // the panel is docked beside the script window.
    QWidget& window = main.Window();
    if (window.isMinimized()) window.showNormal();
    Pump();
    if (panel) panel->show();
    show();
    raise();
    window.activateWindow();
    window.raise();
    if (panel && panel->ThumbnailShown()) panel->Image8MouseEnter();
    Pump();
    if (panel) DockPanel(*panel);
}

}  // namespace mq
