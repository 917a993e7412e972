// TForm1's commands on the two pictures: the quarter turns, inversion,
// automatic contrast, resampling both pictures, swapping them, and the
// commands that open the print preview and the online help.
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QScopeGuard>
#include <QUrl>

#include "effects/U_controls.h"
#include "mainwindow/U_Main.h"
#include "mainwindow/source_picture_work.h"
#include "runtime/idle.h"
#include "tools/U_manualbrush.h"
#include "tools/U_text.h"
#include "windows/U_printpreview.h"

namespace mq {
namespace {

struct CommandRow {
    const char* action;
    QKeySequence shortcut;
    void (TForm1::*handler)();
};

}  // namespace

void TForm1::ConnectSourceCommands() {
    OpenWebPage = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    PaintBox1->OnPaintOver = [this](QPainter& painter) { PaintCropBand(painter, *Image1); };
    PaintBox2->OnPaintOver = [this](QPainter& painter) { PaintCropBand(painter, *Image2); };
    const CommandRow rows[] = {
        {"Rotateleft1", QKeySequence(Qt::Key_L), &TForm1::Rotateleft1Click},
        {"Rotateright1", QKeySequence(Qt::Key_R), &TForm1::Rotateright1Click},
        {"Invert1", QKeySequence(Qt::CTRL | Qt::Key_I), &TForm1::Invert1Execute},
        {"Automaticcontrast1", QKeySequence(Qt::CTRL | Qt::Key_A),
         &TForm1::Automaticcontrast1Click},
        {"Swap1", QKeySequence(Qt::Key_F12), &TForm1::Swap1Click},
        {"Imprimer1", QKeySequence(Qt::CTRL | Qt::Key_P), &TForm1::Imprimer1Click},
        {"Aideenligne1", QKeySequence(Qt::Key_F1), &TForm1::Aideenligne1Click},
        {"Quit1", QKeySequence(Qt::CTRL | Qt::Key_Q), &TForm1::Quit1Click},
        {"CropStart", QKeySequence(), &TForm1::CropStart},
        {"Redimensionnerlimagesource1", QKeySequence(Qt::CTRL | Qt::Key_R),
         &TForm1::Redimensionnerlimagesource1Click},
        {"ModifySourceImage1", QKeySequence(Qt::Key_F9), &TForm1::ModifySourceImage1Click},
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
    for (const auto& [name, shortcut] : waiting) {
        findChild<QAction*>(QString::fromLatin1(name))->setShortcut(shortcut);
    }
}

void TForm1::CloseRetouchWindow() {
    if (program.forms.Form13 && program.forms.Form13->isVisible()) program.forms.Form13->close();
}

bool TForm1::TextWindowShown() const {
    return program.forms.Form9 && program.forms.Form9->isVisible();
}

void TForm1::PicturesChanged() {
    SourceWidth = Image1->Picture.width();
    SourceHeight = Image1->Picture.height();
    ResultWidth = Image2->Picture.width();
    ResultHeight = Image2->Picture.height();
    Image1->setVisible(!Image1->Picture.empty());
    Image2->setVisible(!Image2->Picture.empty());
    TrackBar3Change();
    CenterImages();
}

void TForm1::TurnPictures(int degrees) {
    if (Busy || TextWindowShown()) return;
    CloseRetouchWindow();
    TurnBoth(Image1->Picture, Image2->Picture, degrees);
    PicturesChanged();
    WriteStatusLine();  // the source's width and height changed places
    // Both pictures turned: a step for each, so undo never mixes orientations.
    StoreHistoryStep(1);
    StoreHistoryStep(2);
}

void TForm1::Rotateleft1Click() { TurnPictures(-90); }
void TForm1::Rotateright1Click() { TurnPictures(90); }

void TForm1::NegativeImages() {
    InvertBoth(Image1->Picture, Image2->Picture);
    ResultReplaced();
    PaintBox1->update();
    PaintBox2->update();
}

void TForm1::Invert1Execute() {
    if (Busy) return;
    NegativeImages();
    StoreHistoryStep(1);
    StoreHistoryStep(2);
    RearmPreview(500);
}

void TForm1::Automaticcontrast1Click() {
    if (Busy) return;
    {
        BusyGuard busy(program.run);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        AutomaticContrast(Image1->Picture);
    }
    PaintBox1->update();
    StoreHistoryStep(1);
    if (program.forms.Form4 && program.forms.Form4->isVisible()) RearmPreview(100);
}

bool TForm1::resizesource(int W, int H) {
    const bool textShown = TextWindowShown();
    if (textShown) program.forms.Form9->close();
    Pump();
    bool resampled = false;
    try {
        resampled = ResampleBoth(Image1->Picture, Image2->Picture, W, H);
    } catch (const PictureLimitError& refused) {
        program.asker.tell(QStringLiteral("The pictures cannot be resized to %1 x %2: %3.")
                               .arg(W)
                               .arg(H)
                               .arg(QString::fromStdString(refused.what())),
                           QStringLiteral("Marbeloquint"), AskIcon::Warning);
    }
    if (resampled) {
        PicturesChanged();
        SetPreviewOrigin(PreviewOrigin(SourceWidth), 0, false);
        WriteStatusLine();
        if (program.forms.Form4 && program.forms.Form4->isVisible()) RearmPreview(500);
    }
    if (textShown) ShowTextWindowAgain();
    return resampled;
}

void TForm1::swapimages() {
    std::swap(Image1->Picture, Image2->Picture);
    ResultReplaced();
    PicturesChanged();
    WriteStatusLine();
    FreshSource = true;
    Label4->clear();
    ResultEffectName.clear();
    StoreHistoryStep(1);
    StoreHistoryStep(2);
}

void TForm1::Swap1Click() {
    if (Busy) return;
    swapimages();
    SetPreviewOrigin(PreviewOrigin(SourceWidth), PreviewOrigin(SourceHeight), true);
    RearmPreview(500);
}

void TForm1::Imprimer1Click() {
    if (Busy) return;
    TForm6* preview = program.forms.Form6;
    QAction* command = findChild<QAction*>(QStringLiteral("Imprimer1"));
    preview->subject = {[this] { return &Image2->Picture; },
                        [command] { command->setEnabled(false); }};
    preview->show();
    preview->raise();
    preview->activateWindow();
}

void TForm1::Aideenligne1Click() {
    if (Busy) return;
    if (program.asker.askOkCancel(program.messages.OnlineHelpMsg, QString(), AskIcon::Question)) {
        OpenWebPage(SitePage(program.productSite, kOnlineHelpPath));
    }
}

void TForm1::Quit1Click() { close(); }

}  // namespace mq
