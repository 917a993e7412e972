// The script window as a whole: its grid, menus and popup, the click guard,
// the script file's reading and writing, and the window's own events.
#include "automation/script_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "runtime/text_format.h"
#include "windows/product_name.h"
#include "windows/program_context.h"
#include "windows/screen_fit.h"
#include "windows/two_pictures.h"

namespace mq {

ScriptWindow::ScriptWindow(ProgramContext& program)
    : FormBase(QStringLiteral("Form14"), QStringLiteral("Script"), QSize(460, 400), Qt::Dialog),
      Timer1(0, true, program.timers),
      Timer2(0, true, program.timers),
      program(program) {
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer2.OnTimer = [this] { Timer2Timer(); };
    // A replaceable std::function: a NoIdleScope is held while the modal dialog is open. Cancel
    // gives nullopt, and OK gives the text even when it is empty.
    InputQuery = [this](const QString& title, const QString& prompt, const QString& text) -> std::optional<QString> {
        const NoIdleScope noIdle;
        bool ok = false;
        const QString typed = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, text, &ok);
        if (!ok) return std::nullopt;
        return typed;
    };
    ShowPopup = [this](QPoint at) { PopupMenu1->popup(at); };
    BuildMenus();
    BuildGrid();
    BuildPopup();
    SpeedButton1 = new QPushButton(QStringLiteral("Run script"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // The button is not auto-default, so Return reaches it only through the two shortcuts below
    // and not a second time as a default button.
    SpeedButton1->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this, &ScriptWindow::SpeedButton1Click);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(StringGrid1);
    layout->addWidget(SpeedButton1);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &ScriptWindow::SpeedButton1Click);
    }
    // Grid clicks are ignored for the first second after construction, until Timer1Timer disarms
    // the timer.
    Timer1.setInterval(1000);
}

ScriptWindow::~ScriptWindow() = default;

// Main dereferences the pictures window unchecked, so it must exist; Panel may be null, and most
// callers check for that.
TwoPictures& ScriptWindow::Main() const { return *program.forms.pictures; }
SettingsPanel* ScriptWindow::Panel() const { return program.forms.panel; }

void ScriptWindow::BuildMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = MainMenu1->addMenu(QStringLiteral("Script"));
    file->setObjectName(QStringLiteral("ScriptMenu1"));
    const auto add = [this, file](const char* name, const char* text, void (ScriptWindow::*handler)()) {
        QAction* action = file->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Newscript1 = add("Newscript1", "New script", &ScriptWindow::Newscript1Click);
    Loadscript1 = add("Loadscript1", "Load script", &ScriptWindow::Loadscript1Click);
    Savescript1 = add("Savescript1", "Save script", &ScriptWindow::Savescript1Click);
}

void ScriptWindow::BuildGrid() {
    // Cells are not editable in place; values change only through the popup and the dialogs opened
    // from StringGrid1MouseUp.
    StringGrid1 = new QTableWidget(kNewScriptRows, kScriptColumns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(19);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int letter = fontMetrics().horizontalAdvance(QLatin1Char('A'));
    StringGrid1->setColumnWidth(0, 40 * letter);
    // Four letters wide, or wider where a picture size of five digits needs it.
    const int value = std::max(4 * letter, fontMetrics().horizontalAdvance(QStringLiteral("00000")) + letter);
    for (int column = 1; column <= kScriptParamCount; ++column) StringGrid1->setColumnWidth(column, value);
    StringGrid1->setColumnHidden(kCodeColumn, true);  // the codes are never shown
    // The window is as wide as the name and the five values.
    int shown = 2 * StringGrid1->frameWidth() + StringGrid1->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column <= kScriptParamCount; ++column) shown += StringGrid1->columnWidth(column);
    StringGrid1->setMinimumWidth(shown);
    // Starts from a fresh table whose header cell reads "Action".
    ShowTable(NewScriptTable("Action"));
    // Mouse releases on cells arrive through eventFilter, which turns them into StringGrid1MouseUp
    // calls.
    StringGrid1->viewport()->installEventFilter(this);
}

void ScriptWindow::BuildPopup() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto add = [this](const char* name, const char* text) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    Addcurrenteffect1 = add("Addcurrenteffect1", "Add current effect");
    connect(Addcurrenteffect1, &QAction::triggered, this, &ScriptWindow::Addcurrenteffect1Click);
    struct Entry {
        const char* name;
        const char* text;
        int code;
    };
    const Entry entries[] = {
        {"Storeleftimage1", "Store left image", kStoreLeftCode},
        {"Storerightimage1", "Store right image", kStoreRightCode},
        {"Retrievetoleft1", "Retrieve stored image to left", kRetrieveLeftCode},
        {"Retrievetoright1", "Retrieve stored image to right", kRetrieveRightCode},
        {"Swapimages1", "Swap left and right images", kSwapCode},
        {"Restoresourceimage1", "Restore source image", kRestoreSourceCode},
        {"Resizesourceimage1", "Resize left image", kResizeLeftCode},
        {"Resizerightpanelimage1", "Resize right image", kResizeRightCode},
        {"Automaticcontrast1", "Automatic contrast and sharpening", kAutoContrastCode},
        {"Invertcolors1", "Invert colors", kInvertCode},
    };
    for (const Entry& entry : entries) {
        QAction* action = add(entry.name, entry.text);
        const int code = entry.code;
        const bool resize = code == kResizeLeftCode || code == kResizeRightCode;
        // The resize entries ask for a size first; the other entries write their row at once.
        connect(action, &QAction::triggered, this, [this, action, code, resize] {
            if (resize) ResizeEntryClick(action, code);
            else PictureCommandClick(action, code);
        });
    }
    PopupMenu1->addSeparator();
    Deleteline1 = add("Deleteline1", "Delete line");
    connect(Deleteline1, &QAction::triggered, this, &ScriptWindow::Deleteline1Click);
    Insertline1 = add("Insertline1", "Insert line");
    connect(Insertline1, &QAction::triggered, this, &ScriptWindow::Insertline1Click);
}

QString ScriptWindow::Cell(int row, int column) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    // A cell that was never written has no item and reads as an empty string.
    return item ? item->text() : QString();
}

void ScriptWindow::SetCell(int row, int column, const QString& text) {
    // Creates the item on first write, so Cell and SetCell work on fresh rows.
    if (QTableWidgetItem* item = StringGrid1->item(row, column)) item->setText(text);
    else StringGrid1->setItem(row, column, new QTableWidgetItem(text));
}

void ScriptWindow::WriteRow(int row, const QStringList& cells) {
    // QStringList::value gives an empty string past the list's end, so WriteRow(row, {}) blanks
    // every column of the row.
    for (int column = 0; column < kScriptColumns; ++column) SetCell(row, column, cells.value(column));
}

ScriptTable ScriptWindow::Table() const {
    ScriptTable table;
    // The table includes the header row 0.
    for (int i = 0; i < StringGrid1->rowCount(); ++i) table.rows.push_back(row(i));
    return table;
}

void ScriptWindow::ShowTable(const ScriptTable& table) {
    // The grid takes the table's row count, and each row of the table must hold kScriptColumns
    // cells.
    StringGrid1->setRowCount(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < kScriptColumns; ++column)
            SetCell(row, column, QString::fromStdString(table.rows[row][column]));
}

void ScriptWindow::SetActionHeader(const QString& text) { SetCell(0, 0, text); }

bool ScriptWindow::SaveStringGrid(const QString& fileName) {
    const std::string text = WriteScriptText(Table());
    QString error;
    if (SaveFileBytes(fileName, QByteArrayView(text.data(), qsizetype(text.size())), &error)) return true;
    program.asker.tell(QStringLiteral("The script could not be saved as %1: %2").arg(fileName, error),
                       kProductName, AskIcon::Error);
    return false;
}

bool ScriptWindow::LoadStringGrid(const QString& fileName) {
    // The name is turned into the local file-name encoding for the reader. On failure the grid is
    // left untouched and the fault's message is shown.
    const auto reading = ReadScriptFile(QFile::encodeName(fileName).toStdString());
    if (const auto* table = std::get_if<ScriptTable>(&reading)) {
        ShowTable(*table);
        StringGrid1->setCurrentCell(1, 0);
        return true;
    }
    program.asker.tell(QString::fromStdString(std::get<ScriptFileFault>(reading).message) +
                           QStringLiteral("\nThe script was not loaded."),
                       kProductName, AskIcon::Error);
    return false;
}

void ScriptWindow::AroundDialog(const std::function<void()>& dialog) {
    // The window drops stay-on-top and hides, and Pump lets the hide take effect, so the file
    // dialog is not covered. Afterwards it is shown and set on top again.
    setStayOnTop(false);
    hide();
    Pump();
    dialog();
    show();
    setStayOnTop(true);
}

void ScriptWindow::Newscript1Click() {
    if (!program.asker.askOkCancel(NewScriptMsg, QString(), AskIcon::Question)) return;
    // Blanks every row below the header but keeps the row count.
    for (int row = 1; row < StringGrid1->rowCount(); ++row) WriteRow(row, {});
    StringGrid1->setCurrentCell(1, 0);
}

void ScriptWindow::Loadscript1Click() {
    AroundDialog([this] {
        const QString name = program.files->chooseOpenFile(Main().PictureFolder(), ScriptFilter);
        if (!name.isEmpty()) LoadStringGrid(name);
    });
    // Arms the click guard only after loading; saving does not arm it.
    Timer1.setInterval(500);  // the dialog's closing click must not reach the grid
}

void ScriptWindow::Savescript1Click() {
    AroundDialog([this] {
        const auto choice = program.files->chooseSaveFile(Main().PictureFolder(), ScriptFilter, QString(), 1);
        if (!choice || choice->fileName.isEmpty()) return;
        QString name = choice->fileName;
        // A name without a suffix gets ".mbs": "script" becomes "script.mbs", while "script.txt"
        // is kept as typed.
        if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".mbs");
        SaveStringGrid(name);
    });
}

// Disarming the timer ends the click guard and the start-up guard.
void ScriptWindow::Timer1Timer() { Timer1.setInterval(0); }

bool ScriptWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only releases over a cell are handled; every event is then passed on to the base class.
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = StringGrid1->indexAt(mouse->position().toPoint());
        if (index.isValid())
            StringGrid1MouseUp(index.row(), index.column(), mouse->button(), mouse->globalPosition().toPoint());
    }
    return FormBase::eventFilter(watched, event);
}

void ScriptWindow::showEvent(QShowEvent* event) {
    // The attribute is set while the window is being shown, so it applies to later shows; raise
    // brings the window to the front without giving it focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    FormBase::showEvent(event);
    raise();
}

void ScriptWindow::changeEvent(QEvent* event) {
    FormBase::changeEvent(event);
    // When the window becomes active with its stay-on-top flag dropped, for example by
    // AroundDialog, the flag is put back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !stayOnTop()) setStayOnTop(true);
}

void ScriptWindow::DockPanel(SettingsPanel& panel) {
    // The pair is the script window and the panel side by side, as tall as the taller of the two.
    // With a 460-pixel window and a 300-pixel panel, it is 760 wide. WholePlace moves the window
    // so that the pair fits on the screen.
    const QRect pair(frameGeometry().topLeft(),
                     QSize(frameGeometry().width() + panel.frameGeometry().width(),
                           std::max(frameGeometry().height(), panel.frameGeometry().height())));
    const QPoint place = WholePlace(pair);
    if (place != pos()) move(place);
    MoveWhole(panel, QPoint(x() + width(), y()));
}

// The panel follows a moved script window to its right edge, as far as it
// stays whole on the screen.
void ScriptWindow::moveEvent(QMoveEvent* event) {
    FormBase::moveEvent(event);
    // The panel follows only while the script window is active, so moves made while it is inactive
    // leave the panel where it is.
    if (SettingsPanel* panel = Panel(); panel && isActiveWindow()) MoveWhole(*panel, QPoint(x() + width(), y()));
}

}  // namespace mq
