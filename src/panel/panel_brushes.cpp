// Effect 28's brush buttons: "Load custom brush" reads a transparent PNG
// chosen in the main window's picture dialog into the 3-D brush, "Reset
// brush" goes back to the built-in one. Either shows in the preview a second
// later; a run started afterwards paints with the brush then current.
#include <exception>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

#include "imaging/codecs/picture_file.h"
#include "imaging/codecs/png_codec.h"
#include "panel/settings_panel.h"
#include "windows/product_name.h"

namespace mq {

namespace {

const QString kBrushFilter = QStringLiteral("Transparent .png files (*.png)|*.PNG");
constexpr int kBrush3DEffect = 28;

}  // namespace

void SettingsPanel::Brush3DButtonClick() {
    const QString folder = PictureFolder ? PictureFolder() : QString();
    const QString chosen = program.files->chooseOpenFile(QFileInfo(folder).isDir() ? folder : QString(), kBrushFilter);
    if (!chosen.isEmpty()) {
        try {
            const std::string path = QFile::encodeName(chosen).toStdString();
            PaintBrush3D = DecodePngBrush(ReadPictureBytes(path, PictureFormat::Png), path);
        } catch (const std::exception& error) {  // a refused file leaves the brush as it was
            program.asker.tell(QString::fromUtf8(error.what()), kProductName, AskIcon::Error);
        }
    }
    PreviewTimer.setInterval(1000);
}

void SettingsPanel::Brush3DResetClick() {
    PaintBrush3D.reset();
    PreviewTimer.setInterval(1000);
}

bool SettingsPanel::DoubleSizeFor(int effect) const {
    return effect == kBrush3DEffect ? CheckBox8->isChecked() : CheckBox6->isChecked();
}

}  // namespace mq
