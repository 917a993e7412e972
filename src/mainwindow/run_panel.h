// What an effect run reads of the settings panel when it starts, and what it
// hands back to the program around it. The main window fills these in from
// the settings panel and its undo history (main_run_panel.cpp); without
// them, a run reads effect 0 with zero parameters and no finish, and stores
// no history step.
#pragma once

#include <functional>

#include <QString>

#include "imaging/effect_parameters.h"
#include "imaging/finish/last_step.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"

namespace mq {

struct RunPanelReadings {
    std::function<int()> effectIndex = [] { return 0; };
    std::function<void(int)> setEffectIndex = [](int) {};
    std::function<EffectParameters()> parameters = [] { return EffectParameters{}; };
    std::function<void(int slider, int position)> moveSlider = [](int, int) {};
    // The MAX mode of effects 15, 22 and 25, and the effect's "X 2".
    std::function<bool()> maxMode = [] { return false; };
    std::function<bool()> doubleSize = [] { return false; };
    // The user's 3-D brush, nullptr for the built-in one.
    std::function<const BrushBitmap*()> brush3D = [] { return nullptr; };
    // The user's brush tip of effects 15 and 20 while it is in use, else nullptr.
    std::function<const Bitmap*()> customBrush = [] { return nullptr; };
    // The finishing options; the tile they point at lives in the panel.
    std::function<FinishingOptions()> finish = [] { return FinishingOptions{}; };
    std::function<FrameChoice()> frame = [] { return FrameChoice{}; };
    std::function<bool()> addText = [] { return false; };
    // The chosen list row's text (the panel's EffectNameEdit).
    std::function<QString()> effectText = [] { return QString(); };
    // Stores the result picture as a result step of the undo history.
    std::function<void()> saveResultStep = [] {};
};

}  // namespace mq
