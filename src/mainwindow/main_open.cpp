// MainWindow's ways in: the open dialog, the shared file loader of the drop and
// the command line, the start-up argument with its download, the drop on the
// source pane and the paste. Every way reads and checks its picture before it
// changes anything, so a refused picture leaves the program as it was.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>

#include "imaging/codecs/jpeg_density.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"
#include "imaging/ops/colour.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pane_geometry.h"
#include "mainwindow/picture_files.h"
#include "mainwindow/save_names.h"
#include "mainwindow/source_picture_work.h"
#include "panel/settings_panel.h"
#include "automation/batch_window.h"
#include "runtime/idle.h"
#include "tools/retouch_brush_window.h"
#include "tools/text_window.h"
#include "windows/full_screen_window.h"
#include "windows/product_name.h"

namespace mq {
namespace {

const QString kOpenFilter =
    QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg, *.png)|*.BMP;*.JPG;*.JPEG;*.PNG");

// The hourglass for the length of a command.
struct WaitCursor {
    // Qt keeps override cursors on a stack. The constructor pushes the wait cursor and the
    // destructor pops it, so every return of the command puts the cursor back, whether it returns
    // early, late or through a caught error.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// A picture on the clipboard, read through the program's own PNG reader when
// the clipboard offers PNG, so its size is checked before it is decoded.
std::optional<Bitmap> ClipboardPicture() {
    // With no data on the clipboard there is no picture, and the caller changes nothing.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    // PNG bytes are preferred over Qt's own image conversion, so they go through DecodePicture's
    // checks.
    if (data->hasFormat(QStringLiteral("image/png"))) {
        const QByteArray png = data->data(QStringLiteral("image/png"));
        return DecodePicture({reinterpret_cast<const std::uint8_t*>(png.constData()),
                              static_cast<std::size_t>(png.size())},
                             "the clipboard's picture");
    }
    // Any other image Qt can offer is converted through BitmapFromImage; anything else yields no
    // picture.
    if (!data->hasImage()) return std::nullopt;
    return BitmapFromImage(qvariant_cast<QImage>(data->imageData()), "the clipboard's picture");
}

}  // namespace

// Every way in sends its read errors here, so the error box is the only effect of a refused
// picture.
void MainWindow::TellRefusal(const std::exception& error) {
    program.asker.tell(QString::fromUtf8(error.what()), kProductName, AskIcon::Error);
}

// A tool window is closed only if it exists and is visible; a null pointer is skipped.
void MainWindow::CloseToolWindows() {
    if (program.forms.retouchBrush && program.forms.retouchBrush->isVisible()) program.forms.retouchBrush->close();
    if (program.forms.text && program.forms.text->isVisible()) program.forms.text->close();
}

// The new source in both panes at 100 %, its size in the size fields.
void MainWindow::ShowNewSource(Bitmap picture) {
    // The result pane takes the picture before the source pane, because the source pane's call
    // moves it away and leaves nothing to show.
    ZoomSlider.setPosition(100);
    ShowResultPicture(picture);
    ShowSourcePicture(std::move(picture));
}

void MainWindow::Openpicture1Click() {
    // While a run holds Busy the command does nothing, not even the wait cursor.
    if (Busy) return;
    WaitCursor wait;
    const bool panelShown = program.forms.panel && program.forms.panel->isVisible();
    // A visible panel means a run may be live, so cancelling it, hiding the panel and waiting all
    // happen before the dialog opens.
    if (panelShown) {
        program.run.CancelRequested = true;
        program.forms.panel->hide();
        // The loop sleeps 1 ms a turn on the program's clock and ends only once more than 1000 ms
        // have passed since the cancel request.
        const std::int64_t start = program.clock.nowMs();
        while (program.clock.nowMs() - start <= 1000) program.clock.sleepMs(1);
    }
    // The dialog starts in the last folder only while it still exists; otherwise it gets an empty
    // folder.
    const QString folder = QFileInfo(OpenFolder).isDir() ? OpenFolder : QString();
    const QString fileName = program.files->chooseOpenFile(folder, kOpenFilter);
    if (fileName.isEmpty()) {  // a cancelled dialog changes nothing
        // Only a panel this command hid is shown again.
        if (panelShown) program.forms.panel->show();
        return;
    }
    CloseToolWindows();
    // The veil is raised, events are pumped, it is held 850 ms while Delay keeps pumping, and it
    // is lowered, all before the file is read.
    program.forms.fullScreen->ShowVeil(*this, 128, true);
    Pump();
    Delay(850, program.clock, [] { Pump(); });
    program.forms.fullScreen->HideVeil();
    Pump();
    Bitmap picture;
    // Only names with a JPEG extension get their density read; BMP and PNG files keep kDefaultDpi.
    int dpi = kDefaultDpi;
    try {
        // The picture and its density are read in one try, so a failure in either leaves ImageDpi,
        // FreshSource and both panes untouched.
        picture = LoadPictureFile(fileName);
        if (HasJpegExtension(fileName)) ReadJpegDensity(LocalPath(fileName), dpi);
    } catch (const std::exception& error) {
        TellRefusal(error);
        if (panelShown) program.forms.panel->show();
        return;
    }
    // From here on the file has been read, so changing the window's state is final.
    ImageDpi = dpi;
    FreshSource = true;
    ShowNewSource(std::move(picture));
    // Passing true also resets the panel's preview zoom, its slider and its drag start, as for any
    // new picture.
    SetPreviewOrigin(PreviewOrigin(SourceWidth), PreviewOrigin(SourceHeight), true);
    // The next open dialog starts in this file's folder.
    OpenFolder = QFileInfo(fileName).absolutePath();
    SourceName = QFileInfo(fileName).fileName();
    WriteStatusLine();
    // The source step is stored before the effect label and name are cleared, and the result step
    // after.
    SaveToHistory(kSourceStep);
    Label4->clear();
    ResultEffectName.clear();
    FreshSource = true;
    SaveToHistory(kResultStep);
    // The narrower scroll box decides the fit. With ScrollBox1 at 600 and ScrollBox2 at 400 the
    // source pane and the source size are used; with equal widths the result pane is used.
    const bool sourceBox = ScrollBox2->width() < ScrollBox1->width();
    const QWidget& box = sourceBox ? *SourcePane : *ResultPane;
    // Whatever FitZoom returns, the zoom here is capped at 100.
    ZoomSlider.setPosition(std::min(100, FitZoom(box.width(), box.height(),
                                                sourceBox ? SourceWidth : ResultWidth,
                                                sourceBox ? SourceHeight : ResultHeight, 100)));
    CenterImages();
    // On success the panel is shown even if it was hidden before, unless the batch window is
    // visible.
    if (!(program.forms.batch && program.forms.batch->isVisible()) && program.forms.panel) {
        program.forms.panel->show();
        Pump();
    }
}

bool MainWindow::LoadImageFile(const QString& FileName) {
    // A name the loader refuses returns false before anything is read. LoadPictureFile's errors
    // are not caught here, so they reach the caller as exceptions, before TakeLoadedFile changes
    // anything. ImageDpi is not touched.
    if (!LoaderAccepts(FileName)) return false;
    TakeLoadedFile(FileName, LoadPictureFile(FileName));
    return true;
}

// The name goes with the source step, so undo and redo show it again.
void MainWindow::TakeLoadedFile(const QString& name, Bitmap picture) {
    // Any running run is told to cancel, and the tool windows are closed, before the panes change.
    program.run.CancelRequested = true;
    CloseToolWindows();
    ShowNewSource(std::move(picture));
    Pump();
    SourceName = name;
    WriteStatusLine();
    CenterImages();
    FreshSource = true;
    Label4->clear();
    ResultEffectName.clear();
    SaveToHistory(kSourceStep);
    SaveToHistory(kResultStep);
}

void MainWindow::LoadImageatStartup() {
    const QString argument = program.firstArgument();
    if (argument.isEmpty()) return;
    if (argument.left(7).compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0) {
        DownloadAtStartup(argument);
        return;
    }
    // A ".mbq" argument in any case must be an existing file. It is then handed to the
    // loadParameterFile hook, and if no hook is set, nothing happens.
    if (QFileInfo(argument).suffix().compare(QLatin1String("mbq"), Qt::CaseInsensitive) == 0) {
        if (!QFileInfo(argument).isFile()) {
            program.asker.tell(QStringLiteral("File not found"), kProductName, AskIcon::Error);
            return;
        }
        // Parameter files are read by the settings panel.
        if (program.loadParameterFile) program.loadParameterFile(argument);
        return;
    }
    // LoadImageFile's result is ignored, so a refused name does nothing, while a read failure
    // throws out of this method.
    LoadImageFile(argument);
}

void MainWindow::DownloadAtStartup(const QString& url) {
    // The download happens before any state change, and its errors are not caught here. Unlike a
    // loaded file, FreshSource and the effect label are left as they were.
    Bitmap picture = DownloadImage(url);
    program.run.CancelRequested = true;
    CloseToolWindows();
    ShowNewSource(std::move(picture));
    Pump();
    SourceName = QLatin1String(kUnnamedSource);
    WriteStatusLine();
    CenterImages();
    SaveToHistory(kSourceStep);
    SaveToHistory(kResultStep);
}

void MainWindow::LoadDroppedFile(const QStringList& files) {
    if (Busy || files.isEmpty()) return;
    // Of several dropped files, only the first is considered.
    const QString file = files.first();
    if (!LoaderAccepts(file)) {
        program.asker.tell(QStringLiteral("%1 is not a JPEG, PNG or BMP picture, so it was not opened.")
                               .arg(QFileInfo(file).fileName()),
                           kProductName, AskIcon::Warning);
        return;
    }
    Bitmap picture;
    try {
        picture = LoadPictureFile(file);
    } catch (const std::exception& error) {
        TellRefusal(error);
        return;
    }
    // One source step is stored here, before the picture changes. TakeLoadedFile then stores its
    // own source and result steps, under kUnnamedSource rather than the file's name.
    SaveToHistory(kSourceStep);
    TakeLoadedFile(QLatin1String(kUnnamedSource), std::move(picture));  // arms the panel's preview
}

// The batch stores no undo step, so the mean colour the effects read is
// taken here.
void MainWindow::ShowBatchPicture(Bitmap picture, const QString& path) {
    // The mean colour must be taken before the picture is moved into the panes.
    ComputeMeanColour(picture, Means);
    ShowNewSource(std::move(picture));
    SourceName = path;
    WriteStatusLine();
}

void MainWindow::PasteFromClipboardClick() {
    // Pasting is refused while busy or while the text window is visible.
    if (Busy || (program.forms.text && program.forms.text->isVisible())) return;
    std::optional<Bitmap> pasted;
    try {
        // Decoding errors are told and return before any pane or name changes.
        pasted = ClipboardPicture();
    } catch (const std::exception& error) {
        TellRefusal(error);
        return;
    }
    // With no picture on the clipboard, the rest still runs on the current source: sizes are
    // rewritten, steps are stored and the panel is shown.
    if (pasted) {
        ShowSourcePicture(std::move(*pasted));
        SourceName = QLatin1String(kUnnamedSource);
        ResultEffectName.clear();
    }
    // Events are pumped three times, with 300 ms and 200 ms sleeps between them, before the sizes
    // are compared.
    Pump();
    program.clock.sleepMs(300);
    Pump();
    program.clock.sleepMs(200);
    Pump();
    // The result is replaced by the source only when their sizes differ. An 800×600 paste over an
    // 800×600 result keeps the old result; a 640×480 paste replaces it.
    if (SourceImage->Picture.width() != ResultImage->Picture.width() ||
        SourceImage->Picture.height() != ResultImage->Picture.height()) {
        ShowResultPicture(SourceImage->Picture);
        FreshSource = true;
        Label4->clear();
        ResultEffectName.clear();
    }
    ZoomSlider.setPosition(100);
    // Both sizes come from the source. When the result was kept, the two already match.
    SourceWidth = ResultWidth = SourceImage->Picture.width();
    SourceHeight = ResultHeight = SourceImage->Picture.height();
    WriteStatusLine();
    CenterImages();
    SaveToHistory(kSourceStep);
    SaveToHistory(kResultStep);
    if (!(program.forms.batch && program.forms.batch->isVisible()) && program.forms.panel)
        program.forms.panel->show();
    // This resets the panel's preview origin and its preview result, and re-arms its timer at 500
    // ms.
    ResetPanelPreview();
}

}  // namespace mq
