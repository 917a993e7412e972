// MainWindow's undo history: the step every picture command stores, undo and
// redo, and the commands' menu items and toolbar icons.
#include <QAction>
#include <QLabel>

#include "mainwindow/main_window.h"

namespace mq {

// Stores the picture of one side as a history step. A source step is named with the source name. A
// result step is named with the panel's effect name, or left unnamed while FreshSource is still
// set. A source step also recomputes Means, which later runs read. After every step the undo and
// redo commands are refreshed.
void MainWindow::SaveToHistory(int Kind) {
    const bool source = Kind == kSourceStep;
    const QString name = source ? SourceName : (FreshSource ? QString() : PanelEffectName());
    History.SaveToHistory(Kind, source ? SourceImage->Picture : ResultImage->Picture, name.toStdString());
    if (source) ComputeMeanColour(SourceImage->Picture, Means);
    ShowHistoryCommands();
}

// Renames the result names after a language change, matching by position. A name found at row i of
// before becomes row i of after. Empty names, names not found, and rows past the end of after are
// left unchanged. For example, with before {A,B} and after {X}, A becomes X and B stays B.
void MainWindow::TranslateEffectNames(const QStringList& before, const QStringList& after) {
    const auto translated = [&](const QString& name) {
        const qsizetype row = name.isEmpty() ? -1 : before.indexOf(name);
        return row >= 0 && row < after.size() ? after[row] : name;
    };
    ResultEffectName = translated(ResultEffectName);
    const QString spaces = QStringLiteral("   ");
    // The label keeps three trailing spaces. They are stripped before the lookup and added back
    // afterwards; a label without them is left as it is.
    if (Label4->text().endsWith(spaces)) Label4->setText(translated(Label4->text().chopped(spaces.size())) + spaces);
    History.RenameResultSteps([&](const std::string& name) {
        return translated(QString::fromStdString(name)).toStdString();
    });
}

void MainWindow::ShowHistoryCommands() {
    UndoAction->setEnabled(History.undoEnabled());
    RedoAction->setEnabled(History.redoEnabled());
    ShowHistoryIcon(5, History.undoEnabled());
    ShowHistoryIcon(6, History.redoEnabled());
}

// Undo and redo show the restored snapshot at 100 % for its sizes, then the
// zoom the user had.
void MainWindow::ApplyRestoredSnapshot(std::optional<RestoredSnapshot> restored) {
    const int zoom = ZoomSlider.Position();
    // Raises the cancel flag before either picture is replaced.
    program.run.CancelRequested = true;
    if (restored) {
        const QString name = QString::fromStdString(restored->name);
        if (restored->kind == kSourceStep) {
            SourceName = name;
            ComputeMeanColour(restored->picture, Means);
            ShowSourcePicture(std::move(restored->picture));
        } else {
            ResultEffectName = name;
            Label4->setText(ResultEffectName + QStringLiteral("   "));
            ShowResultPicture(std::move(restored->picture));
        }
    }
    WriteStatusLine();
    ZoomSlider.setPosition(100);
    ShowHistoryCommands();
    ZoomSlider.setPosition(zoom);
}

void MainWindow::undo() { ApplyRestoredSnapshot(History.undo()); }
void MainWindow::redo() { ApplyRestoredSnapshot(History.redo()); }

void MainWindow::UndoClick() {
    if (Busy) return;
    undo();
    CenterImages();
    ResetPanelPreview();
}

void MainWindow::RedoClick() {
    if (Busy) return;
    redo();
    CenterImages();
    ResetPanelPreview();
}

}  // namespace mq
