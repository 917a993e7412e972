// TForm4: the effect settings panel. What exists now is what start-up, the
// settings file and the window styles reach: the "Add a frame" box, the
// texture choice, the frame colours and the style's arrow icon. The effect
// list, sliders and preview come with the settings panel.
#pragma once

#include "windows/form_base.h"

class QCheckBox;
class QLabel;

namespace mq {

class TForm4 final : public FormBase {
    Q_OBJECT
public:
    // The panel is owned by the main window and stays above it.
    explicit TForm4(QWidget* owner);

    // Shows the arrow icon of the style (1 Image5, 2 Image3, 3 Image9).
    void ShowArrowIcon(int styleNumber);

    QCheckBox* CheckBox1;  // "Add a frame"
    QLabel* Label13;       // its caption
    QLabel* Image5;        // arrow icon, "Charcoal Dark Slate"
    QLabel* Image3;        // arrow icon, "Emerald Light Slate"
    QLabel* Image9;        // arrow icon, "Obsidian"

    int TextureIndex = -1;     // 0..9, -1 = not set
    int TextureStrength = -1;  // 0..2, -1 = not set
    int FrameFillColor = 0x000000;
    int FrameLineColor = 0xFFFFFF;
};

}  // namespace mq
