// BatchWindow: the batch window. It applies the effect chosen in the settings
// panel, with its parameters and finish, to a list of picture files and
// writes each result into an output folder under its batch name. Each file
// is loaded into the main window, the main window's launcher runs the
// effect, and the window goes on when the run-finished notification comes,
// never by watching Busy.
#pragma once

#include <functional>
#include <future>

#include <QStringList>

#include "cli/batch_output.h"
#include "imaging/effect_run.h"
#include "runtime/interval_timer.h"
#include "runtime/run_state.h"
#include "windows/form_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mq {

struct ProgramContext;

class BatchWindow final : public FormBase {
    Q_OBJECT
public:
    // The window is owned by the main window, `owner`.
    BatchWindow(ProgramContext& program, QWidget* owner);

    // What the batch needs of the main window and the settings panel,
    // linked by the program: a loaded picture shown as source and result at
    // 100 % (and taken as the source's name), the result picture, the
    // effect launcher (armed at ms, 0 disarms, and whether it waits to
    // fire), the panel hidden or shown, the panel shown modally to choose
    // the effect, and the rotation commands' one-key shortcuts.
    std::function<void(Bitmap picture, const QString& path)> ShowPicture;
    std::function<const Bitmap&()> ResultPicture;
    std::function<void(int ms)> ArmLauncher;
    std::function<bool()> LauncherPending;
    std::function<void(bool shown)> ShowSettingsPanel;
    std::function<void()> ChooseEffect;
    std::function<void(bool on)> RotationShortcuts;

    void FilesDrop(const QStringList& files);
    void Button1Click();  // add files
    void Button2Click();  // choose the output folder
    void OutputFolderEditExit();
    void FileListDelete();
    void Button4Click();  // cancel
    void Button5Click();  // start
    void Timer1Timer();
    // The main window's run-finished notification.
    void RunEnded(RunEnd end);
    // The main window's cancel command in batch mode: stops the current
    // picture's effect only.
    void CancelCommand();

    // Loads one file into the main window; false (and the file listed as
    // failed with its reason) when it cannot be read.
    bool OpenImage(const QString& FileName);
    // Starts writing the result picture for one input file beside the next
    // file's run, once the write before it is over.
    void SaveImage(const QString& FileName);

    bool running() const { return index_ >= 0; }
    const BatchTally& tally() const { return tally_; }

    // The texts of a run in the current language (language lines 239 to
    // 243, 245, 246 and 248 to 250), written by the language loader.
    struct RunTexts {
        QString fileOf = QStringLiteral("File %1 of %2: %3");
        QString counts = QStringLiteral("%1 converted, %2 skipped, %3 failed");
        QString finished = QStringLiteral("Batch processing finished: %1");
        QString cancelled = QStringLiteral("Cancelled: %1");
        QString noFolder = QStringLiteral("The output folder %1 does not exist.");
        QString notDrawn = QStringLiteral("%1: the effect could not be drawn");
        QString noMemory = QStringLiteral("%1: not enough memory to open this picture");
        QString unrecognized = QStringLiteral("%1: Unrecognized file format!");
        QString gifRefused = QStringLiteral("%1: GIF pictures cannot be opened here");
        QString nameTaken = QStringLiteral("%1: its output %2 is that of %3, earlier in this batch");
    };
    RunTexts Texts;
    // Writes the summary of the run that ended last in the current language.
    void ShowSummary();

    QListWidget* FileList;        // the files to process
    QLabel* Label1;               // "Files to process"
    QLabel* Label2;               // "Output directory"
    QLabel* Label3;               // progress of the run, then its summary
    QLabel* Label4;               // "Files that failed"
    QListWidget* ListBox2;        // each file that failed with its reason, until the next run
    QPushButton* Button1;         // "Add files"
    QLineEdit* OutputFolderEdit;  // the output folder
    QPushButton* Button2;         // "..."
    QCheckBox* CheckBox1;         // "Overwrite existing files"
    QPushButton* Button4;         // "Cancel"
    QPushButton* Button5;         // "Process"
    IntervalTimer Timer1;         // closes the window after a cancelled run

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void AddEntries(const QStringList& files);
    void FillFolderFrom(const QString& file);
    QString Entry(int i) const;
    // The run, file by file: start file i, or end the run.
    void StartFile(int i);
    void EndCancelled();
    void EndFinished();
    void Report(const QString& text);
    // A file that failed: counted and listed with its reason.
    void Failed(const QString& reason);
    // Fails entry i when an earlier entry of the run holds its output name;
    // otherwise the name is held for it.
    bool NameTaken(int i);
    void ClearFailures();
    // "3 converted, 1 skipped, 1 failed" in the current language.
    QString Summary() const;
    // Reading the next file and writing the last result beside the run.
    void ReadAhead(int i);
    Bitmap TakePicture(const QString& FileName);
    void SettleSave();
    void SettleWorkers();

    ProgramContext& program;
    int index_ = -1;  // the file being converted; -1: no run
    int count_ = 0;   // the entries when the run began
    enum class RunEnding { None, Finished, Cancelled };
    RunEnding ended_ = RunEnding::None;  // how the last run ended, for its summary
    bool waiting_ = false;  // a run of the effect is awaited
    // Busy while a picture's run is awaited; the run clears it at its end.
    std::optional<BusyGuard> waitBusy_;
    BatchTally tally_;
    BatchOutputNames names_;  // the output names this run has given out

    struct SaveOutcome {
        BatchFileEnd end;
        QString error;  // why the write failed
    };
    std::future<Bitmap> ahead_;  // the next file, read beside the run
    QString aheadName_;          // its entry
    std::future<SaveOutcome> saving_;
};

}  // namespace mq
