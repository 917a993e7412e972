// The panel's part of the retouch brush: its switch, the brush cursor, and
// the custom brush tip of effects 15 and 20 ("Load custom brush" puts the
// user's picture, framed in white, in place of the built-in tips; "Reset
// brush" goes back to them).
#include <exception>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

#include "imaging/brush/custom_brush.h"
#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"
#include "panel/brush_cursor.h"
#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "windows/product_name.h"

namespace mq {

namespace {

const QString kImageFilter = QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg, *.png)|*.BMP;*.JPG;*.JPEG;*.PNG");

// By the lower-cased extension: JPEG, PNG, and BMP for any other. A file
// whose first bytes announce another format is refused before it is read on,
// and each reader checks the declared size against the working-picture limits.
Bitmap ReadByExtension(const QString& chosen) {
    const std::string path = QFile::encodeName(chosen).toStdString();
    const QString extension = QFileInfo(chosen).suffix().toLower();
    if (extension == u"jpg" || extension == u"jpeg")
        return DecodeJpeg(ReadPictureBytes(path, PictureFormat::Jpeg), path);
    if (extension == u"png") return DecodePng(ReadPictureBytes(path, PictureFormat::Png), path);
    return DecodeBmp(ReadPictureBytes(path, PictureFormat::Bmp), path);
}

}  // namespace

void SettingsPanel::RetouchButtonClick() {
    if (ToggleRetouch) ToggleRetouch();
}

void SettingsPanel::CreateCursor(int zoom, int brushSize, bool doubled) {
    BrushCursor = MakeBrushCursor(BrushCursorSide(zoom, brushSize, doubled));
    // The pointer moves a pixel and back, so the new cursor shows at once.
    const QPoint at = QCursor::pos();
    QCursor::setPos(at + QPoint(1, 1));
    QCursor::setPos(at);
}

void SettingsPanel::CustomBrushButtonClick() {
    hide();
    const QString folder = BrushFolder ? BrushFolder() : QString();
    program.run.CancelRequested = true;
    Pump();
    const QString chosen = program.files->chooseOpenFile(QFileInfo(folder).isDir() ? folder : QString(), kImageFilter);
    if (!chosen.isEmpty()) {
        try {
            CustomBrush = FramedCustomBrush(ReadByExtension(chosen));
            CheckBox5->setChecked(true);
            PreviewTimer.setInterval(500);
            if (SetBrushFolder) SetBrushFolder(QFileInfo(chosen).absolutePath());
        } catch (const std::exception& error) {  // a refused file leaves the tip as it was
            program.asker.tell(QString::fromUtf8(error.what()), kProductName, AskIcon::Error);
        }
    }
    show();
}

void SettingsPanel::CustomBrushResetClick() {
    program.run.CancelRequested = true;
    Pump();
    if (!CheckBox5->isChecked()) return;
    CheckBox5->setChecked(false);
    PreviewTimer.setInterval(500);
}

const Bitmap* SettingsPanel::ActiveCustomBrush() const {
    return CheckBox5->isChecked() && !CustomBrush.empty() ? &CustomBrush : nullptr;
}

}  // namespace mq
