// Editing the script in the grid: the popup's entries, deleting and
// inserting lines, and a click on a value, which asks for the new value and
// shows the row's step in the settings panel.
#include <QAction>
#include <QListWidget>
#include <QTableWidget>

#include "automation/script_window.h"
#include "imaging/runs/effect_catalogue.h"
#include "panel/settings_panel.h"
#include "windows/product_name.h"
#include "windows/program_context.h"
#include "windows/two_pictures.h"

namespace mq {
namespace {

// An entry's caption without its accelerator mark.
QString Caption(const QAction* entry) {
    // text() returns a copy, so the action keeps its own caption; every '&' is removed, so "&Store
    // left image" is written to the grid as "Store left image".
    QString text = entry->text();
    return text.remove(QLatin1Char('&'));
}

}  // namespace

// Maps a step's effect code to the row of that effect in the settings panel's list through the
// catalogue; setUpEffect selects this row before clicking the list.
int ScriptWindow::getitemnumber(int code) { return runs::RowOfEffect(code); }

void ScriptWindow::Addcurrenteffect1Click() {
    SettingsPanel* panel = Panel();
    if (!panel) return;
    // Row 0 is the header and holds no step, so with no current row (-1) or the header selected,
    // the effect is written to row 1.
    const int row = StringGrid1->currentRow() < 1 ? 1 : StringGrid1->currentRow();
    const int effect = panel->EffectIndex();
    const runs::EffectEntry& entry = runs::Effect(effect);
    // Column 0 gets the text of the panel's selected row (empty when none is selected). Next come
    // one cell per parameter, filled only where the catalogue shows that slider, and then the
    // code. For example, an effect that shows only two sliders, with P1 = 30 and P2 = 5, writes
    // {name, "30", "5", "", "", "", code}.
    QStringList cells{panel->SelectedRow() ? panel->RowText(*panel->SelectedRow()) : QString()};
    const EffectParameters p = panel->Parameters();
    const int values[kScriptParamCount] = {p.P1, p.P2, p.P3, p.P4, p.P5};
    for (int k = 0; k < kScriptParamCount; ++k) cells << (entry.shown[k] ? QString::number(values[k]) : QString());
    cells << QString::number(effect);
    WriteRow(row, cells);
    // Moves one row down so that repeated adds fill successive lines, but stays put on the grid's
    // last row and from row 49 on; at row 49 the selection stays on 49.
    StringGrid1->setCurrentCell(row < StringGrid1->rowCount() - 1 && row < 49 ? row + 1 : row, 0);
}

void ScriptWindow::PictureCommandClick(QAction* entry, int code) {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    // A picture command takes no values: its caption, five empty value cells, and its code in the
    // hidden column.
    WriteRow(row, {Caption(entry), {}, {}, {}, {}, {}, QString::number(code)});
}

// Keeps asking until the typed text parses as a whole number within [min, max], or the dialog is
// cancelled (nullopt). Each retry offers the rejected text again so it can be corrected. With min
// 1 and max 100, typing "150" shows the warning and reopens with "150".
std::optional<int> ScriptWindow::AskInteger(const QString& title, const QString& prompt, const QString& text, int min,
                                       int max) {
    QString offered = text;
    for (;;) {
        const std::optional<QString> typed = InputQuery(title, prompt, offered);
        if (!typed) return std::nullopt;
        const std::optional<int> value = ParseScriptInteger(typed->toStdString());
        if (value && *value >= min && *value <= max) return value;
        program.asker.tell(QStringLiteral("\"%1\" is not a whole number from %2 to %3.")
                               .arg(*typed, QString::number(min), QString::number(max)),
                           kProductName, AskIcon::Warning);
        offered = *typed;
    }
}

void ScriptWindow::ResizeEntryClick(QAction* entry, int code) {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    const QString title = QStringLiteral("Resize image");
    const auto width =
        AskInteger(title, QStringLiteral("x = "), QString::number(Main().SourceSize().width()), 1, kMaxColumns);
    if (!width) return;
    const auto height =
        AskInteger(title, QStringLiteral("y = "), QString::number(Main().SourceSize().height()), 1, kMaxRows);
    if (!height) return;
    WriteRow(row, {Caption(entry), QString::number(*width), QString::number(*height), {}, {}, {},
                   QString::number(code)});
}

void ScriptWindow::Deleteline1Click() {
    const int current = StringGrid1->currentRow();
    // The header row cannot be deleted.
    if (current < 1) return;
    const int last = StringGrid1->rowCount() - 1;
    // Shifts each row below the current one up by one, the hidden code included, then blanks the
    // last row, so the grid keeps its row count.
    for (int row = current; row < last; ++row) {
        QStringList cells;
        for (int column = 0; column < kScriptColumns; ++column) cells << Cell(row + 1, column);
        WriteRow(row, cells);
    }
    WriteRow(last, {});
}

void ScriptWindow::Insertline1Click() {
    const int current = StringGrid1->currentRow();
    // Inserting grows the grid by one blank row at the current place. This is refused on the
    // header and once the grid already holds kMaxScriptRows rows.
    if (current < 1 || StringGrid1->rowCount() >= kMaxScriptRows) return;
    StringGrid1->insertRow(current);
    WriteRow(current, {});
    StringGrid1->setCurrentCell(current, 0);
}

void ScriptWindow::StringGrid1MouseUp(int row, int column, Qt::MouseButton button, QPoint globalPosition) {
    // While Timer1 is armed (set after the load dialog and at construction), releases are ignored
    // so that a click which closed a dialog does not act on the grid.
    if (Timer1.armed()) return;
    if (row < 1) return;  // the header row holds no step
    StringGrid1->setCurrentCell(row, column);
    // Column 0 holds the step's name, not a value: a left click there opens the popup, and other
    // buttons do nothing.
    if (column == 0) {
        if (button == Qt::LeftButton) ShowPopup(globalPosition);
        return;
    }
    // The panel stops staying on top so that it does not cover the input dialog.
    if (SettingsPanel* panel = Panel()) panel->setStayOnTop(false);
    // The value must suit the row's step: a slider's range for an effect,
    // a picture size for a resize; an empty row takes none (below).
    const auto code = ParseScriptInteger(Cell(row, kCodeColumn).toStdString());
    // When the code does not parse or no range is known, any int is accepted. ScriptParamRange
    // takes a zero-based parameter index, so grid column 1 is parameter 0.
    const auto range = code && column <= kScriptParamCount ? ScriptParamRange(*code, column - 1) : std::nullopt;
    const auto [min, max] = range.value_or(std::pair{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
    const std::optional<int> value = AskInteger(QString(), QStringLiteral("# = "), Cell(row, column), min, max);
    // Cancelling leaves the old value in the cell.
    if (value) SetCell(row, column, QString::number(*value));
    if (!code) {
        // This runs after the assignment above, so a row without a code ends with this cell empty
        // even when a number was typed.
        SetCell(row, column, QString());  // an empty row keeps no values
    } else if (*code >= 0 && *code < runs::kEffectCount) {
        // Only codes within the catalogue's effects are shown in the panel; other codes leave the
        // panel unchanged.
        ShowStepInPanel(row);
    }
    StringGrid1->setCurrentCell(row, 0);
}

void ScriptWindow::ShowStepInPanel(int row) {
    if (!Panel()) return;
    // A row that ReadScriptStep does not turn into a ScriptStep leaves the panel as it is.
    const auto read = ReadScriptStep(this->row(row));
    if (const auto* step = std::get_if<ScriptStep>(&read)) setUpEffect(*step);
}

}  // namespace mq
