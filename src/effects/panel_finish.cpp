// The finishing options of the settings panel: frame, soften edges, paper
// texture with its strength and number, text.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "effects/U_controls.h"
#include "effects/up_down_arrows.h"
#include "imaging/ops/tiles.h"
#include "imaging/resources/catalogue.h"
#include "imaging/resources/resource_pictures.h"
#include "tools/U_controls2.h"
#include "tools/U_text.h"
#include "windows/show_modal.h"

namespace mq {

// Each change pushes the preview timer's delay out by step milliseconds, up to cap; e.g. 400 with
// step 100 and cap 500 becomes 500 and stays there.
void TForm4::LengthenPreviewDelay(int step, int cap) {
    Timer1.setInterval(std::min(Timer1.interval() + step, cap));
}

void TForm4::CheckBox2Click() { LengthenPreviewDelay(100, 500); }

void TForm4::CheckBox3Click() {
    ComboBox2->setEnabled(CheckBox3->isChecked());
    LengthenPreviewDelay(100, 500);
}

// Choosing a strength also ticks the texture box.
void TForm4::ComboBox2Change() {
    CheckBox3->setChecked(true);
    TextureStrength = ComboBox2->currentIndex();
    LengthenPreviewDelay(100, 500);
}

// While the arrows are held, the tile and label follow the position, but TextureIndex is only
// stored on release; the delay grows faster here, up to 1500.
void TForm4::UpDown1Click(int) {
    CheckBox3->setChecked(true);
    BuildTextureTile();
    WriteTextureLabel();
    LengthenPreviewDelay(500, 1500);
}

void TForm4::UpDown1MouseUp() {
    TextureIndex = UpDown1->position();
    BuildTextureTile();
    WriteTextureLabel();
    LengthenPreviewDelay(100, 700);
}

void TForm4::BuildTextureTile() {
    const int n = UpDown1->position();
    const Bitmap& strip = resources::FindPicture("paper.textures");
    const int side = resources::kEmbossedTileSize;
    // The strip is a grid of square tiles counted row by row; with 5 columns, n = 12 would pick
    // column 2, row 2.
    GetImageListTile(strip, TextureTile, side, side, n % resources::kEmbossedColumns,
                     n / resources::kEmbossedColumns);
}

void TForm4::WriteTextureLabel() {
    // Shown one-based, so position 0 reads as 1.
    Label12->setText(TextureText + QStringLiteral(" %1  ").arg(UpDown1->position() + 1));
}

void TForm4::Button2Click() {
    CheckBox1->setChecked(true);
    // The frame box is ticked even when there is no frame window to open.
    if (!program.forms.Form5) return;
    hide();
    ShowModal(*program.forms.Form5);
    program.forms.Form5->raise();
    show();
}

void TForm4::Button3Click() {
    CheckBox4->setChecked(true);
    TForm9* text = program.forms.Form9;
    if (!text) return;
    // With the batch window shown, the text window runs modal while this panel is hidden;
    // otherwise it opens modeless on top.
    if (BatchShown()) {
        hide();
        ShowModal(*text);
        show();
    } else {
        text->show();
        text->raise();
    }
}

void TForm4::CheckBox6Click() { Timer1.setInterval(500); }

void TForm4::CheckBox8MouseUp() { Timer1.setInterval(500); }

FinishingOptions TForm4::FinishOptions() const {
    // A combo index of -1 (nothing chosen) is taken as strength 0.
    return {CheckBox2->isChecked(), CheckBox3->isChecked(), std::max(ComboBox2->currentIndex(), 0), &TextureTile};
}

}  // namespace mq
