// MainWindow's commands on the two pictures: the quarter turns, inversion,
// automatic contrast, resampling both pictures, swapping them, and the
// commands that open the print preview and the online help.
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QScopeGuard>
#include <QUrl>

#include "mainwindow/main_window.h"
#include "mainwindow/source_picture_work.h"
#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "tools/retouch_brush_window.h"
#include "tools/text_window.h"
#include "windows/print_preview_window.h"
#include "windows/product_name.h"

namespace mq {
namespace {

// One command's wiring: the object name of its QAction, the key to set on it (empty to clear it),
// and the MainWindow member to run when it triggers.
struct CommandRow {
    const char* action;
    QKeySequence shortcut;
    void (MainWindow::*handler)();
};

}  // namespace

// Needs buildMenus and buildToolbar to have created every named action, since each findChild
// result is used without a check. Each row's action gets its key and is enabled. All its earlier
// triggered connections are dropped before the handler is connected, so the link from Quit1 to
// close made in buildMenus is replaced and the handler runs once per trigger.
void MainWindow::ConnectSourceCommands() {
    OpenWebPage = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    SourcePane->OnPaintOver = [this](QPainter& painter) { PaintCropBand(painter, *SourceImage); };
    ResultPane->OnPaintOver = [this](QPainter& painter) { PaintCropBand(painter, *ResultImage); };
    const CommandRow rows[] = {
        {"Rotateleft1", QKeySequence(Qt::Key_L), &MainWindow::Rotateleft1Click},
        {"Rotateright1", QKeySequence(Qt::Key_R), &MainWindow::Rotateright1Click},
        {"Invert1", QKeySequence(Qt::CTRL | Qt::Key_I), &MainWindow::Invert1Execute},
        {"Automaticcontrast1", QKeySequence(Qt::CTRL | Qt::Key_A),
         &MainWindow::Automaticcontrast1Click},
        {"Swap1", QKeySequence(Qt::Key_F12), &MainWindow::Swap1Click},
        {"Imprimer1", QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::PrintClick},
        {"Aideenligne1", QKeySequence(Qt::Key_F1), &MainWindow::OnlineHelpClick},
        {"Quit1", QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::Quit1Click},
        {"CropStart", QKeySequence(), &MainWindow::CropStart},
        {"Redimensionnerlimagesource1", QKeySequence(Qt::CTRL | Qt::Key_R),
         &MainWindow::ResizeSourceClick},
        {"ModifySourceImage1", QKeySequence(Qt::Key_F9), &MainWindow::ModifySourceImage1Click},
    };
    for (const CommandRow& row : rows) {
        auto* action = findChild<QAction*>(QString::fromLatin1(row.action));
        action->setShortcut(row.shortcut);
        action->setEnabled(true);
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, row.handler);
    }
    // The commands of windows still to come keep their keys for then.
    const std::pair<const char*, QKeySequence> waiting[] = {
        {"Ajoutdetexte1", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"Sketchit1", QKeySequence(Qt::Key_F10)},
        {"Batchprocessing1", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"Script1", QKeySequence(Qt::Key_F5)},
    };
    // Only the key is set here; the enabled state and connections stay as buildMenus left them, so
    // Sketchit1 keeps its Sketchit1Click link.
    for (const auto& [name, shortcut] : waiting) {
        findChild<QAction*>(QString::fromLatin1(name))->setShortcut(shortcut);
    }
}

void MainWindow::CloseRetouchWindow() {
    if (program.forms.retouchBrush && program.forms.retouchBrush->isVisible()) program.forms.retouchBrush->close();
}

bool MainWindow::TextWindowShown() const {
    return program.forms.text && program.forms.text->isVisible();
}

// The sizes are copied from the pictures before the zoom, centring and preview calls, and a pane's
// image is hidden while its picture is empty.
void MainWindow::PicturesChanged() {
    SourceWidth = SourceImage->Picture.width();
    SourceHeight = SourceImage->Picture.height();
    ResultWidth = ResultImage->Picture.width();
    ResultHeight = ResultImage->Picture.height();
    SourceImage->setVisible(!SourceImage->Picture.empty());
    ResultImage->setVisible(!ResultImage->Picture.empty());
    ZoomSliderChange();
    CenterImages();
    PreviewChangedSource();
}

// Refused while busy or while the text window is shown; -90 turns both pictures left and 90 turns
// them right.
void MainWindow::TurnPictures(int degrees) {
    if (Busy || TextWindowShown()) return;
    CloseRetouchWindow();
    TurnBoth(SourceImage->Picture, ResultImage->Picture, degrees);
    PicturesChanged();
    WriteStatusLine();  // the source's width and height changed places
    // Both pictures turned: a step for each, so undo never mixes orientations.
    StoreHistoryStep(1);
    StoreHistoryStep(2);
}

void MainWindow::Rotateleft1Click() { TurnPictures(-90); }
void MainWindow::Rotateright1Click() { TurnPictures(90); }

// Inverts both pictures and repaints; history and preview are left to the caller.
void MainWindow::NegativeImages() {
    InvertBoth(SourceImage->Picture, ResultImage->Picture);
    ResultReplaced();
    SourcePane->update();
    ResultPane->update();
}

void MainWindow::Invert1Execute() {
    if (Busy) return;
    NegativeImages();
    StoreHistoryStep(1);
    StoreHistoryStep(2);
    RearmPreview(500);
}

// Only the source picture changes, so only its history step is stored. The busy guard and the wait
// cursor live in the inner block, and the scope guard restores the cursor even if
// AutomaticContrast throws. Both end before the repaint.
void MainWindow::Automaticcontrast1Click() {
    if (Busy) return;
    {
        BusyGuard busy(program.run);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        AutomaticContrast(SourceImage->Picture);
    }
    SourcePane->update();
    StoreHistoryStep(1);
    if (program.forms.panel && program.forms.panel->isVisible()) RearmPreview(100);
}

// Returns true only when ResampleBoth does, and a PictureLimitError becomes a warning and a false
// result. A text window that was shown is closed during the work and shown again either way.
bool MainWindow::resizesource(int W, int H) {
    const bool textShown = TextWindowShown();
    if (textShown) program.forms.text->close();
    Pump();
    bool resampled = false;
    try {
        resampled = ResampleBoth(SourceImage->Picture, ResultImage->Picture, W, H);
    } catch (const PictureLimitError& refused) {
        program.asker.tell(QStringLiteral("The pictures cannot be resized to %1 x %2: %3.")
                               .arg(W)
                               .arg(H)
                               .arg(QString::fromStdString(refused.what())),
                           kProductName, AskIcon::Warning);
    }
    if (resampled) {
        PicturesChanged();
        SetPreviewOrigin(PreviewOrigin(SourceWidth), 0, false);
        WriteStatusLine();
    }
    if (textShown) ShowTextWindowAgain();
    return resampled;
}

// After the swap, FreshSource is set, Label4 and the result's effect name are cleared, and a
// history step is stored for each picture.
void MainWindow::swapimages() {
    std::swap(SourceImage->Picture, ResultImage->Picture);
    ResultReplaced();
    PicturesChanged();
    WriteStatusLine();
    FreshSource = true;
    Label4->clear();
    ResultEffectName.clear();
    StoreHistoryStep(1);
    StoreHistoryStep(2);
}

void MainWindow::Swap1Click() {
    if (Busy) return;
    swapimages();
    SetPreviewOrigin(PreviewOrigin(SourceWidth), PreviewOrigin(SourceHeight), true);
    RearmPreview(500);
}

// The preview gets a getter that returns the result picture at the moment it is asked, and a
// callback that disables the Imprimer1 command.
void MainWindow::PrintClick() {
    if (Busy) return;
    PrintPreviewWindow* preview = program.forms.printPreview;
    QAction* command = findChild<QAction*>(QStringLiteral("Imprimer1"));
    preview->subject = {[this] { return &ResultImage->Picture; },
                        [command] { command->setEnabled(false); }};
    preview->show();
    preview->raise();
    preview->activateWindow();
}

// Asks first; OpenWebPage is the hook set in ConnectSourceCommands, which must have run before
// this.
void MainWindow::OnlineHelpClick() {
    if (Busy) return;
    if (program.asker.askOkCancel(program.messages.OnlineHelpMsg, QString(), AskIcon::Question)) {
        OpenWebPage(SitePage(program.productSite, kOnlineHelpPath));
    }
}

void MainWindow::Quit1Click() { close(); }

}  // namespace mq
