// The finishing options of the settings panel: frame, soften edges, paper
// texture with its strength and number, text.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "panel/settings_panel.h"
#include "panel/up_down_arrows.h"
#include "imaging/ops/tiles.h"
#include "imaging/resources/catalogue.h"
#include "imaging/resources/resource_pictures.h"
#include "tools/frames_window.h"
#include "tools/text_window.h"
#include "windows/show_modal.h"

namespace mq {

// Adds step to the current preview delay, capped at cap; for example, 300 + 100 with cap 500 gives
// 400, but a delay of 800 becomes min(900, 500) = 500, so the cap can also shorten it.
void SettingsPanel::LengthenPreviewDelay(int step, int cap) {
    PreviewTimer.setInterval(std::min(PreviewTimer.interval() + step, cap));
}

void SettingsPanel::SoftenBoxClick() { LengthenPreviewDelay(100, 500); }

void SettingsPanel::TextureBoxClick() {
    // The strength choice is usable only while the texture is on.
    TextureStrengthBox->setEnabled(TextureBox->isChecked());
    LengthenPreviewDelay(100, 500);
}

void SettingsPanel::TextureStrengthBoxChange() {
    // Picking a strength turns the texture on.
    TextureBox->setChecked(true);
    TextureStrength = TextureStrengthBox->currentIndex();
    LengthenPreviewDelay(100, 500);
}

// Each arrow click rebuilds the tile from the arrows' current position; TextureIndex is stored
// only on mouse-up.
void SettingsPanel::UpDown1Click(int) {
    TextureBox->setChecked(true);
    BuildTextureTile();
    WriteTextureLabel();
    LengthenPreviewDelay(500, 1500);
}

void SettingsPanel::UpDown1MouseUp() {
    TextureIndex = UpDown1->position();
    BuildTextureTile();
    WriteTextureLabel();
    LengthenPreviewDelay(100, 700);
}

void SettingsPanel::BuildTextureTile() {
    const int n = UpDown1->position();
    const Bitmap& strip = resources::FindPicture("paper.textures");
    const int side = resources::kEmbossedTileSize;
    // Texture n is the tile at column n % kEmbossedColumns and row n / kEmbossedColumns of the
    // strip.
    GetImageListTile(strip, TextureTile, side, side, n % resources::kEmbossedColumns,
                     n / resources::kEmbossedColumns);
}

void SettingsPanel::WriteTextureLabel() {
    // The label counts from 1: position 0 shows as " 1".
    Label12->setText(TextureText + QStringLiteral(" %1  ").arg(UpDown1->position() + 1));
}

void SettingsPanel::Button2Click() {
    AddFrameBox->setChecked(true);
    if (!program.forms.frames) return;
    // The panel stays hidden while the modal frames window is open and comes back afterwards.
    hide();
    ShowModal(*program.forms.frames);
    program.forms.frames->raise();
    show();
}

void SettingsPanel::Button3Click() {
    AddTextBox->setChecked(true);
    TextWindow* text = program.forms.text;
    if (!text) return;
    // While the batch window is shown, the text window opens modally with the panel hidden;
    // otherwise it opens non-modally in front.
    if (BatchShown()) {
        hide();
        ShowModal(*text);
        show();
    } else {
        text->show();
        text->raise();
    }
}

void SettingsPanel::CheckBox6Click() { PreviewTimer.setInterval(500); }

void SettingsPanel::CheckBox8MouseUp() { PreviewTimer.setInterval(500); }

FinishingOptions SettingsPanel::FinishOptions() const {
    // currentIndex is -1 when nothing is chosen; this is clamped to 0.
    return {SoftenBox->isChecked(), TextureBox->isChecked(), std::max(TextureStrengthBox->currentIndex(), 0), &TextureTile};
}

}  // namespace mq
