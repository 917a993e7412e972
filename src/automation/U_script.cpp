// The script window as a whole: its grid, menus and popup, the click guard,
// the script file's reading and writing, and the window's own events.
#include "automation/U_script.h"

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

#include "effects/U_controls.h"
#include "runtime/idle.h"
#include "runtime/text_format.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

namespace mq {

// Both timers are constructed with interval 0. Timer1 is then set to 1000 at the end of
// construction, and Timer1Timer puts it back to 0 on its first tick.
TForm14::TForm14(ProgramContext& program)
    : FormBase(QStringLiteral("Form14"), QStringLiteral("Script"), QSize(460, 400), Qt::Dialog),
      Timer1(0, true, program.timers),
      Timer2(0, true, program.timers),
      program(program) {
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer2.OnTimer = [this] { Timer2Timer(); };
    // Returns nullopt when the dialog is cancelled, otherwise the typed text, which may be empty.
    // NoIdleScope lasts for the whole modal dialog.
    InputQuery = [this](const QString& title, const QString& prompt, const QString& text) -> std::optional<QString> {
        const NoIdleScope noIdle;
        bool ok = false;
        const QString typed = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, text, &ok);
        if (!ok) return std::nullopt;
        return typed;
    };
    ShowPopup = [this](QPoint at) { PopupMenu1->popup(at); };
    // The menus and the grid must exist before the layout below places MainMenu1 and StringGrid1.
    BuildMenus();
    BuildGrid();
    BuildPopup();
    SpeedButton1 = new QPushButton(QStringLiteral("Run script"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm14::SpeedButton1Click);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(StringGrid1);
    layout->addWidget(SpeedButton1);
    // Return and Enter anywhere in the window run the script, just as the button does.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &TForm14::SpeedButton1Click);
    }
    // Same interval that Loadscript1Click sets as a guard, here covering the window's first
    // second.
    Timer1.setInterval(1000);
}

TForm14::~TForm14() = default;

// Dereferences program.forms.Pictures, so it must be set before any caller that uses Main().
TwoPictures& TForm14::Main() const { return *program.forms.Pictures; }
// May return null; moveEvent checks for this.
TForm4* TForm14::Panel() const { return program.forms.Form4; }

void TForm14::BuildMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = MainMenu1->addMenu(QStringLiteral("Script"));
    file->setObjectName(QStringLiteral("ScriptMenu1"));
    // Each action gets an object name so it can be found by name, and it is connected directly to
    // its handler.
    const auto add = [this, file](const char* name, const char* text, void (TForm14::*handler)()) {
        QAction* action = file->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Newscript1 = add("Newscript1", "New script", &TForm14::Newscript1Click);
    Loadscript1 = add("Loadscript1", "Load script", &TForm14::Loadscript1Click);
    Savescript1 = add("Savescript1", "Save script", &TForm14::Savescript1Click);
}

void TForm14::BuildGrid() {
    StringGrid1 = new QTableWidget(kNewScriptRows, kScriptColumns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(19);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Worked example: if 'A' is 8 px wide, the name column is 320 px. If "00000" is 35 px, each
    // value column is max(32, 43) = 43 px.
    const int letter = fontMetrics().horizontalAdvance(QLatin1Char('A'));
    StringGrid1->setColumnWidth(0, 40 * letter);
    // Four letters wide, or wider where a picture size of five digits needs it.
    const int value = std::max(4 * letter, fontMetrics().horizontalAdvance(QStringLiteral("00000")) + letter);
    for (int column = 1; column <= kScriptParamCount; ++column) StringGrid1->setColumnWidth(column, value);
    // The hidden code column still holds data; it is read and written by Table and ShowTable like
    // every other column.
    StringGrid1->setColumnHidden(kCodeColumn, true);  // the codes are never shown
    // The window is as wide as the name and the five values.
    int shown = 2 * StringGrid1->frameWidth() + StringGrid1->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column <= kScriptParamCount; ++column) shown += StringGrid1->columnWidth(column);
    StringGrid1->setMinimumWidth(shown);
    // Row 0 is the header row, holding "Action"; the script lines start at row 1.
    ShowTable(NewScriptTable("Action"));
    // Editing is disabled, so clicks on cells are picked up through the viewport's mouse releases
    // in eventFilter.
    StringGrid1->viewport()->installEventFilter(this);
}

void TForm14::BuildPopup() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto add = [this](const char* name, const char* text) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    Addcurrenteffect1 = add("Addcurrenteffect1", "Add current effect");
    connect(Addcurrenteffect1, &QAction::triggered, this, &TForm14::Addcurrenteffect1Click);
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
    // Code and resize are captured by value per action. The two resize codes go to
    // ResizeEntryClick, all the others to PictureCommandClick.
    for (const Entry& entry : entries) {
        QAction* action = add(entry.name, entry.text);
        const int code = entry.code;
        const bool resize = code == kResizeLeftCode || code == kResizeRightCode;
        connect(action, &QAction::triggered, this, [this, action, code, resize] {
            if (resize) ResizeEntryClick(action, code);
            else PictureCommandClick(action, code);
        });
    }
    PopupMenu1->addSeparator();
    Deleteline1 = add("Deleteline1", "Delete line");
    connect(Deleteline1, &QAction::triggered, this, &TForm14::Deleteline1Click);
    Insertline1 = add("Insertline1", "Insert line");
    connect(Insertline1, &QAction::triggered, this, &TForm14::Insertline1Click);
}

// A cell that was never filled has no item and reads as an empty string.
QString TForm14::Cell(int row, int column) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

// Items are created lazily, the first time a cell is written.
void TForm14::SetCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = StringGrid1->item(row, column)) item->setText(text);
    else StringGrid1->setItem(row, column, new QTableWidgetItem(text));
}

void TForm14::WriteRow(int row, const QStringList& cells) {
    // QStringList::value gives an empty string past the list's end, so WriteRow(row, {}) blanks
    // the whole row.
    for (int column = 0; column < kScriptColumns; ++column) SetCell(row, column, cells.value(column));
}

ScriptTable TForm14::Table() const {
    ScriptTable table;
    for (int i = 0; i < StringGrid1->rowCount(); ++i) table.rows.push_back(row(i));
    return table;
}

// The grid takes the table's row count. Each table row must hold kScriptColumns entries, since
// every column is read.
void TForm14::ShowTable(const ScriptTable& table) {
    StringGrid1->setRowCount(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < kScriptColumns; ++column)
            SetCell(row, column, QString::fromStdString(table.rows[row][column]));
}

void TForm14::SetActionHeader(const QString& text) { SetCell(0, 0, text); }

// Serialises the whole grid, header row included. On failure the user is told why, and false is
// returned.
bool TForm14::SaveStringGrid(const QString& fileName) {
    const std::string text = WriteScriptText(Table());
    QString error;
    if (SaveFileBytes(fileName, QByteArrayView(text.data(), qsizetype(text.size())), &error)) return true;
    program.asker.tell(QStringLiteral("The script could not be saved as %1: %2").arg(fileName, error),
                       QStringLiteral("Marbeloquint"), AskIcon::Error);
    return false;
}

// ReadScriptFile yields either a table or a fault. On a fault the grid is left as it was and the
// fault's message is shown.
bool TForm14::LoadStringGrid(const QString& fileName) {
    const auto reading = ReadScriptFile(QFile::encodeName(fileName).toStdString());
    if (const auto* table = std::get_if<ScriptTable>(&reading)) {
        ShowTable(*table);
        // Selects the first script line, below the header row.
        StringGrid1->setCurrentCell(1, 0);
        return true;
    }
    program.asker.tell(QString::fromStdString(std::get<ScriptFileFault>(reading).message) +
                           QStringLiteral("\nThe script was not loaded."),
                       QStringLiteral("Marbeloquint"), AskIcon::Error);
    return false;
}

// Stay-on-top is dropped and the window hidden so the dialog is not covered; Pump lets the hide
// take effect before the dialog opens. Both are restored afterwards.
void TForm14::AroundDialog(const std::function<void()>& dialog) {
    setStayOnTop(false);
    hide();
    Pump();
    dialog();
    show();
    setStayOnTop(true);
}

void TForm14::Newscript1Click() {
    // On confirmation, every line from row 1 down is blanked. The header row and the row count are
    // kept.
    if (!program.asker.askOkCancel(NewScriptMsg, QString(), AskIcon::Question)) return;
    for (int row = 1; row < StringGrid1->rowCount(); ++row) WriteRow(row, {});
    StringGrid1->setCurrentCell(1, 0);
}

void TForm14::Loadscript1Click() {
    AroundDialog([this] {
        const QString name = program.files->chooseOpenFile(Main().PictureFolder(), ScriptFilter);
        if (!name.isEmpty()) LoadStringGrid(name);
    });
    Timer1.setInterval(500);  // the dialog's closing click must not reach the grid
}

void TForm14::Savescript1Click() {
    AroundDialog([this] {
        const auto choice = program.files->chooseSaveFile(Main().PictureFolder(), ScriptFilter, QString(), 1);
        if (!choice || choice->fileName.isEmpty()) return;
        QString name = choice->fileName;
        // A name with no suffix gets ".mbs": "effects" is saved as "effects.mbs", while
        // "effects.txt" is kept as it is.
        if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".mbs");
        SaveStringGrid(name);
    });
}

// Each guard lasts until the first tick, which sets the interval back to 0.
void TForm14::Timer1Timer() { Timer1.setInterval(0); }

bool TForm14::eventFilter(QObject* watched, QEvent* event) {
    // Only releases on an actual cell are passed on. The event itself is not consumed.
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = StringGrid1->indexAt(mouse->position().toPoint());
        if (index.isValid())
            StringGrid1MouseUp(index.row(), index.column(), mouse->button(), mouse->globalPosition().toPoint());
    }
    return FormBase::eventFilter(watched, event);
}

void TForm14::showEvent(QShowEvent* event) {
    // The window is raised above the others on every show, and is asked to appear without taking
    // activation.
    setAttribute(Qt::WA_ShowWithoutActivating);
    FormBase::showEvent(event);
    raise();
}

void TForm14::changeEvent(QEvent* event) {
    FormBase::changeEvent(event);
    // Turns stay-on-top back on whenever the window becomes active without it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !stayOnTop()) setStayOnTop(true);
}

void TForm14::moveEvent(QMoveEvent* event) {
    FormBase::moveEvent(event);
    // Example: at x=100 with width 460, the panel moves to x=560 at the same y. This happens only
    // while this window is active, so moves made while it is inactive leave the panel in place.
    if (TForm4* panel = Panel(); panel && isActiveWindow()) panel->move(x() + width(), y());
}

}  // namespace mq
