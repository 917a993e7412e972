// MainWindow's ways out for the result picture: the save command with its
// suggested name, saving while a run draws, the copy to the clipboard and
// the desktop wallpaper. Every file is written to a temporary file that then
// replaces the old one, so a failed save says so and leaves the old file whole.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QGuiApplication>
#include <QMimeData>
#include <QProgressBar>

#include "panel/settings_panel.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"
#include "mainwindow/main_window.h"
#include "mainwindow/picture_files.h"
#include "mainwindow/save_names.h"
#include "runtime/idle.h"
#include "tools/text_window.h"
#include "windows/product_name.h"

namespace mq {
namespace {

// The chosen filter's index goes both to SaveFileName and to SaveResultPicture.
const QString kSaveFilter = QStringLiteral(
    "JPG Image files (*.jpg, *.jpeg)|*.jpg; *.jpeg|PNG Image files (*.png)|*.png;|BMP Image files "
    "(*.bmp)|*.bmp");

}  // namespace

bool MainWindow::AskOverwrite() {
    // Only a confirmed question lets the write go ahead.
    return program.asker.askOkCancel(program.messages.OverwriteFileMsg, QStringLiteral("?"),
                                     AskIcon::Warning);
}

void MainWindow::WriteResultAs(const SaveChoice& choice, bool closePanelFirst) {
    const QString path = SaveFileName(choice.fileName, choice.filterIndex);
    // Only an existing file triggers the question, and the panel is hidden first when asked to.
    if (QFileInfo::exists(path)) {
        if (closePanelFirst && program.forms.panel) program.forms.panel->hide();
        if (!AskOverwrite()) return;
    }
    try {
        // Write errors are reported and not rethrown; the command goes on.
        SaveResultPicture(path, ResultImage->Picture, choice.filterIndex, ImageDpi);
    } catch (const std::exception& error) {
        program.asker.tell(QStringLiteral("The drawing was not saved: %1").arg(QString::fromUtf8(error.what())),
                           kProductName, AskIcon::Error);
    }
}

void MainWindow::RememberSaveFolder(const std::optional<SaveChoice>& choice) {
    // A cancelled dialog sets the remembered folder to an empty string.
    LastSaveFolder = choice ? QFileInfo(choice->fileName).absolutePath() : QString();
}

void MainWindow::Savepicture1Click() {
    // Events are pumped before the busy check.
    Pump();
    if (Busy) return;
    SettingsPanel* panel = program.forms.panel;
    const bool panelShown = panel && panel->isVisible();
    // The panel is made transparent rather than hidden. Its opacity is restored afterwards, but it
    // is shown again only if it was visible before.
    if (panelShown) panel->setWindowOpacity(0.0);
    ZoomSlider.setPosition(100);
    const QString suggested = SuggestedFileName(SourceName, LongFileNames, PanelEffectName(),
                                                panel ? panel->Parameters() : EffectParameters{});
    Pump();
    const std::optional<SaveChoice> choice =
        program.files->chooseSaveFile(LastSaveFolder, kSaveFilter, suggested, kSaveJpeg);
    if (choice) WriteResultAs(*choice, false);
    RememberSaveFolder(choice);
    if (panel) {
        if (panelShown) panel->show();
        panel->setWindowOpacity(1.0);
    }
    raise();
    activateWindow();
}

void MainWindow::Saveinprogress1Click() {
    // There is no busy check here, since this saves while a run draws; the suggested name uses the
    // progress bar's value.
    const QString suggested = InProgressFileName(SourceName, ProgressBar1->value());
    const std::optional<SaveChoice> choice =
        program.files->chooseSaveFile(LastSaveFolder, kSaveFilter, suggested, kSaveJpeg);
    // The panel is hidden before an overwrite question only when saving as JPEG.
    if (choice) WriteResultAs(*choice, choice->filterIndex == kSaveJpeg);
    RememberSaveFolder(choice);
}

void MainWindow::CopyDrawingToClipboardClick() {
    if (Busy || (program.forms.text && program.forms.text->isVisible())) return;
    ZoomSlider.setPosition(100);
    program.clock.sleepMs(200);
    // An empty result puts nothing on the clipboard, though both sleeps still happen.
    if (!ResultImage->Picture.empty()) {
        // The data carries both PNG bytes and a QImage. The clipboard takes ownership of the
        // QMimeData.
        auto* data = new QMimeData;
        const std::vector<std::uint8_t> png = EncodePng(ResultImage->Picture);
        data->setData(QStringLiteral("image/png"),
                      QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
        data->setImageData(ImageFromBitmap(ResultImage->Picture));
        QApplication::clipboard()->setMimeData(data);
    }
    program.clock.sleepMs(500);
}

void MainWindow::SetAsWallpaperClick() {
    if (Busy) return;
    const QString folder = program.folders.documentsFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("Marbeloquint.bmp"));
    try {
        // The documents folder is made if it is missing, and failing that counts as a save error.
        if (!QDir().mkpath(folder)) throw PictureError(LocalPath(folder) + ": cannot make the folder");
        SaveResultPicture(path, ResultImage->Picture, kSaveBmp, ImageDpi);
    } catch (const std::exception& error) {
        program.asker.tell(QStringLiteral("The wallpaper was not set: %1").arg(QString::fromUtf8(error.what())),
                           kProductName, AskIcon::Error);
        return;
    }
    Pump();
    program.clock.sleepMs(500);
    const WallpaperOutcome outcome =
        SetDesktopWallpaper(*program.desktop, path, static_cast<int>(QGuiApplication::screens().size()));
    if (!outcome.done) program.asker.tell(outcome.message, kProductName, AskIcon::Warning);
}

}  // namespace mq
