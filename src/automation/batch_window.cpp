// The batch window's controls and the handlers that fill its list and its
// folder field; the run itself is in batch_run.cpp.
#include "automation/batch_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "windows/named_control.h"
#include "windows/program_context.h"

namespace mq {

namespace {

// Pairs of description and patterns separated by '|', passed to the file chooser by Button1Click.
const QString kBatchFilter = QStringLiteral(
    "All Image Files (*.jpg, *.png, *.bmp)|*.jpg;*.jpeg;*.png;*.bmp|PNG Image Files (*.png)|*.png|"
    "BMP Image Files (*.bmp)|*.bmp|JPEG Image Files (*.jpg)|*.jpg;*.jpeg");

// Example: "/pics" becomes "/pics/", while "/pics/" is left unchanged.
QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

BatchWindow::BatchWindow(ProgramContext& program, QWidget* owner)
    : FormBase(QStringLiteral("Form2"), QStringLiteral("Batch processing"), QSize(520, 400), Qt::Dialog),
      Timer1(0, true, program.timers), program(program) {
    // Owned by the main window, it stays above that window, not above every
    // window of the program: the settings panel it shows can come above it.
    setParent(owner, windowFlags());
    BuildControls();
    Timer1.OnTimer = [this] { Timer1Timer(); };
    program.run.CancelRequested = false;
}

void BatchWindow::BuildControls() {
    // Controls are created under the object names given here: FileList is "ListBox1" and
    // OutputFolderEdit is "Edit1".
    FileList = MakeNamed<QListWidget>("ListBox1", this);
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The filter lets the Delete key remove the selected entries.
    FileList->installEventFilter(this);
    Label1 = MakeNamed<QLabel>("Label1", QStringLiteral("Files to process"), this);
    Label2 = MakeNamed<QLabel>("Label2", QStringLiteral("Output directory"), this);
    Label3 = MakeNamed<QLabel>("Label3", this);
    Label3->setTextFormat(Qt::PlainText);  // it shows file names and their errors
    Label4 = MakeNamed<QLabel>("Label4", QStringLiteral("Files that failed"), this);
    ListBox2 = MakeNamed<QListWidget>("ListBox2", this);
    ListBox2->setSelectionMode(QAbstractItemView::NoSelection);
    ListBox2->setMaximumHeight(ListBox2->fontMetrics().height() * 5);
    Button1 = MakeNamed<QPushButton>("Button1", QStringLiteral("Add files"), this);
    OutputFolderEdit = MakeNamed<QLineEdit>("Edit1", this);
    // The filter checks the folder when the field loses focus.
    OutputFolderEdit->installEventFilter(this);
    Button2 = MakeNamed<QPushButton>("Button2", QStringLiteral("..."), this);
    CheckBox1 = MakeNamed<QCheckBox>("CheckBox1", QStringLiteral("Overwrite existing files"), this);
    Button4 = MakeNamed<QPushButton>("Button4", QStringLiteral("Cancel"), this);
    Button5 = MakeNamed<QPushButton>("Button5", QStringLiteral("Process"), this);
    QFont bold = Button5->font();
    bold.setBold(true);
    Button5->setFont(bold);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 3);
    layout->addWidget(FileList, 1, 0, 1, 3);
    layout->addWidget(Button1, 2, 0);
    layout->addWidget(Label2, 3, 0, 1, 3);
    layout->addWidget(OutputFolderEdit, 4, 0, 1, 2);
    layout->addWidget(Button2, 4, 2);
    layout->addWidget(CheckBox1, 5, 0, 1, 3);
    layout->addWidget(Label3, 6, 0, 1, 3);
    layout->addWidget(Label4, 7, 0, 1, 3);
    layout->addWidget(ListBox2, 8, 0, 1, 3);
    layout->addWidget(Button4, 9, 1);
    layout->addWidget(Button5, 9, 2);
    // The failure label and list start hidden and are shown by Failed.
    ClearFailures();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

// Precondition: i is a valid row; item(i) is null outside the range.
QString BatchWindow::Entry(int i) const { return FileList->item(i)->text(); }

void BatchWindow::AddEntries(const QStringList& files) {
    for (const QString& file : files) FileList->addItem(file);
}

void BatchWindow::FillFolderFrom(const QString& file) {
    if (OutputFolderEdit->text().isEmpty()) OutputFolderEdit->setText(WithSeparator(QFileInfo(file).absolutePath()));
}

// The folder is taken from the list's first entry, which may be an earlier entry rather than a
// dropped file, and only when the field is empty.
void BatchWindow::FilesDrop(const QStringList& files) {
    AddEntries(files);
    if (FileList->count() > 0) FillFolderFrom(Entry(0));
}

void BatchWindow::Button1Click() {
    // Ignored while a run is busy.
    if (program.run.Busy) return;
    const QStringList files = program.files->chooseOpenFiles(QString(), kBatchFilter);
    AddEntries(files);
    if (!files.isEmpty()) FillFolderFrom(files.first());
}

void BatchWindow::Button2Click() {
    if (program.run.Busy) return;
    const QString folder = program.files->chooseFolder(QStringLiteral("Select a directory"));
    if (!folder.isEmpty()) OutputFolderEdit->setText(WithSeparator(folder));
}

void BatchWindow::OutputFolderEditExit() {
    // Text that is not an existing directory is cleared: a typed "/nothere" is gone on focus-out.
    if (!QFileInfo(OutputFolderEdit->text()).isDir()) OutputFolderEdit->clear();
}

// Entries are not removed under a running batch, which goes by their places.
void BatchWindow::FileListDelete() {
    if (running()) return;
    // Goes back to front, so removing an item does not shift the rows still to be visited; each
    // taken item is deleted.
    for (int i = FileList->count() - 1; i >= 0; --i)
        if (FileList->item(i)->isSelected()) delete FileList->takeItem(i);
}

bool BatchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FileList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        FileListDelete();
        // Delete is consumed here; focus-out is not.
        return true;
    }
    if (watched == OutputFolderEdit && event->type() == QEvent::FocusOut) OutputFolderEditExit();
    return FormBase::eventFilter(watched, event);
}

void BatchWindow::keyPressEvent(QKeyEvent* event) {
    // Escape cancels a running batch; otherwise it closes the window.
    if (event->key() == Qt::Key_Escape) {
        if (running()) Button4Click();
        else close();
        return;
    }
    FormBase::keyPressEvent(event);
}

bool BatchWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Each activation clears BatchCancelled and switches the rotation shortcuts off, if a
        // handler is set.
        program.run.BatchCancelled = false;
        if (RotationShortcuts) RotationShortcuts(false);
    }
    return FormBase::event(event);
}

void BatchWindow::showEvent(QShowEvent* event) {
    program.run.CancelRequested = false;
    FormBase::showEvent(event);
}

// Closing during a run cancels it, so no effect goes on drawing into a
// batch that is gone; otherwise the flags and the shortcuts are given back.
void BatchWindow::closeEvent(QCloseEvent* event) {
    if (running()) {
        Button4Click();
    } else {
        program.run.CancelRequested = false;
        BusyGuard::ReleaseAll(program.run);
    }
    // The rotation shortcuts are switched back on at every close, whether the batch was cancelled
    // or not.
    if (RotationShortcuts) RotationShortcuts(true);
    FormBase::closeEvent(event);
}

void BatchWindow::Timer1Timer() {
    // Button4Click and EndCancelled set a one-second interval; this tick puts it back to the 0 it
    // was built with, clears BatchCancelled and closes the window.
    Timer1.setInterval(0);
    program.run.BatchCancelled = false;
    close();
}

}  // namespace mq
