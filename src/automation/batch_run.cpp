// The batch run of the batch window: each file is loaded into the main
// window, the launcher is armed, and the next step waits for the
// run-finished notification. Nothing waits in a loop, so a stop flag raised
// before the launcher fires cannot make the batch spin, and Cancel always
// ends the batch at once.
#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>

#include "automation/batch_window.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/on_worker.h"
#include "windows/product_name.h"
#include "windows/program_context.h"

namespace mq {

namespace {

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A file the readers refused, in the current language where the refusal is
// the program's own; a library's message stays as the reader quotes it.
QString RefusalText(const PictureError& error, const QString& file, const BatchWindow::RunTexts& texts) {
    switch (error.refusal()) {
    case PictureRefusal::UnrecognizedFormat: return texts.unrecognized.arg(file);
    case PictureRefusal::GifPicture: return texts.gifRefused.arg(file);
    case PictureRefusal::Other: break;
    }
    return QString::fromUtf8(error.what());
}

}  // namespace

void BatchWindow::Report(const QString& text) { Label3->setText(text); }

void BatchWindow::Failed(const QString& reason) {
    tally_.count(BatchFileEnd::Failed);
    ListBox2->addItem(reason);
    Label4->show();
    ListBox2->show();
}

void BatchWindow::ClearFailures() {
    ListBox2->clear();
    Label4->hide();
    ListBox2->hide();
}

void BatchWindow::ShowSummary() {
    if (ended_ == RunEnding::Finished) Report(Summary());
    if (ended_ == RunEnding::Cancelled) Report(Texts.cancelled.arg(Summary()));
}

QString BatchWindow::Summary() const {
    return Texts.counts.arg(QString::number(tally_.converted), QString::number(tally_.skipped),
                            QString::number(tally_.failed));
}

bool BatchWindow::NameTaken(int i) {
    const std::string input = Local(Entry(i));
    const std::optional<std::string> holder = names_.take(input);
    if (!holder) return false;
    const std::string output = BatchOutputPath(Local(OutputFolderEdit->text()), input);
    Failed(Texts.nameTaken.arg(Entry(i), QFile::decodeName(output.c_str()), QFile::decodeName(holder->c_str())));
    return true;
}

// Starts reading entry i on a worker while the current file runs, unless it
// meets one of the two results still to be written: then it is read when its
// turn comes, after them. An entry whose output name is held is not read.
void BatchWindow::ReadAhead(int i) {
    aheadName_.clear();
    ahead_ = {};
    if (i >= count_ || i >= FileList->count()) return;
    const std::string input = Local(Entry(i));
    if (names_.holder(input)) return;
    const std::string folder = Local(OutputFolderEdit->text());
    const std::string output = BatchOutputPath(folder, input);
    for (int before = std::max(0, i - 2); before < i; ++before)
        if (BatchFileMeets(input, output, BatchOutputPath(folder, Local(Entry(before))))) return;
    aheadName_ = Entry(i);
    ahead_ = OnWorker([input] { return ReadPictureFile(input); });
}

Bitmap BatchWindow::TakePicture(const QString& FileName) {
    if (ahead_.valid() && aheadName_ == FileName) {
        aheadName_.clear();
        return ahead_.get();
    }
    SettleSave();
    return ReadPictureFile(Local(FileName));
}

bool BatchWindow::OpenImage(const QString& FileName) {
    try {
        Bitmap picture = TakePicture(FileName);
        ShowPicture(std::move(picture), FileName);
        return true;
    } catch (const std::bad_alloc&) {
        Failed(Texts.noMemory.arg(FileName));
    } catch (const PictureError& error) {
        Failed(RefusalText(error, FileName, Texts));
    } catch (const std::exception& error) {
        Failed(QString::fromUtf8(error.what()));
    }
    return false;
}

// The result is copied, since the next file's run replaces it.
void BatchWindow::SaveImage(const QString& FileName) {
    SettleSave();
    saving_ = OnWorker([result = ResultPicture(), folder = Local(OutputFolderEdit->text()), input = Local(FileName),
                        overwrite = CheckBox1->isChecked()] {
        try {
            return SaveOutcome{WriteBatchResult(result, folder, input, overwrite), QString()};
        } catch (const std::exception& error) {
            return SaveOutcome{BatchFileEnd::Failed, QString::fromUtf8(error.what())};
        }
    });
}

// Waits for the result being written and counts it, a failed one with why.
void BatchWindow::SettleSave() {
    if (!saving_.valid()) return;
    const SaveOutcome outcome = saving_.get();
    if (outcome.end == BatchFileEnd::Failed) Failed(outcome.error);
    else tally_.count(outcome.end);
}

// At the end of a batch: the last write is counted, a file read ahead goes.
void BatchWindow::SettleWorkers() {
    SettleSave();
    aheadName_.clear();
    ahead_ = {};
}

void BatchWindow::Button5Click() {
    RunState& run = program.run;
    if (run.Busy || running()) return;
    if (FileList->count() == 0) {
        close();
        return;
    }
    if (!OutputFolderEdit->text().isEmpty() && !QFileInfo(OutputFolderEdit->text()).isDir()) {
        program.asker.tell(Texts.noFolder.arg(OutputFolderEdit->text()), kProductName, AskIcon::Error);
        return;
    }
    run.CancelRequested = false;
    tally_ = {};
    names_ = {};
    ended_ = RunEnding::None;
    Report(QString());  // the last run's summary and failures go
    ClearFailures();
    ShowSettingsPanel(false);
    NameTaken(0);  // never taken yet: the first entry holds its output name from here on
    const bool firstOpened = OpenImage(Entry(0));
    ArmLauncher(0);
    // The effect and its parameters are chosen on the first picture.
    index_ = 0;
    ChooseEffect();
    ShowSettingsPanel(false);
    if (!running()) return;  // cancelled while the panel was shown
    count_ = FileList->count();
    StartFile(firstOpened ? 0 : 1);
}

void BatchWindow::StartFile(int i) {
    RunState& run = program.run;
    for (; i < count_ && i < FileList->count(); ++i) {
        index_ = i;
        FileList->clearSelection();
        FileList->setCurrentRow(i);
        FileList->item(i)->setSelected(true);
        Report(Texts.fileOf.arg(QString::number(i + 1), QString::number(count_), QFileInfo(Entry(i)).fileName()));
        if (i > 0 && (NameTaken(i) || !OpenImage(Entry(i)))) continue;
        if (!run.BatchCancelled) run.CancelRequested = false;
        waitBusy_.emplace(run);
        waiting_ = true;
        ArmLauncher(100);
        ReadAhead(i + 1);
        return;
    }
    if (FileList->count() == 0) EndCancelled();
    else EndFinished();
}

void BatchWindow::RunEnded(RunEnd end) {
    if (!waiting_ || !running()) return;
    waiting_ = false;
    if (program.run.BatchCancelled) {
        EndCancelled();
        return;
    }
    // A run that failed has told its error; its picture is not a result.
    if (end == RunEnd::Failed) Failed(Texts.notDrawn.arg(Entry(index_)));
    else SaveImage(Entry(index_));
    if (program.run.BatchCancelled) {
        EndCancelled();
        return;
    }
    StartFile(index_ + 1);
}

void BatchWindow::CancelCommand() {
    if (!waiting_ || !LauncherPending()) return;
    // The launcher does not start an effect while the stop flag is up: this
    // picture's run ends here, as a stopped run would.
    ArmLauncher(0);
    if (waitBusy_) waitBusy_->release();
    RunEnded(RunEnd::Stopped);
}

void BatchWindow::Button4Click() {
    RunState& run = program.run;
    run.CancelRequested = true;
    run.BatchCancelled = true;
    if (waiting_ && LauncherPending()) {
        ArmLauncher(0);
        if (waitBusy_) waitBusy_->release();
    }
    const bool wasRunning = running();
    FileList->clear();
    Timer1.setInterval(1000);
    if (wasRunning) EndCancelled();
}

void BatchWindow::EndCancelled() {
    SettleWorkers();
    waiting_ = false;
    index_ = -1;
    FileList->clear();
    Timer1.setInterval(1000);
    ended_ = RunEnding::Cancelled;
    ShowSummary();
}

// The window stays open while it lists files that failed.
void BatchWindow::EndFinished() {
    SettleWorkers();
    index_ = -1;
    ShowSettingsPanel(false);
    FileList->clear();
    ended_ = RunEnding::Finished;
    ShowSummary();
    if (tally_.failed == 0) close();
    program.asker.tell(Texts.finished.arg(Summary()), kProductName, AskIcon::Information);
}

}  // namespace mq
