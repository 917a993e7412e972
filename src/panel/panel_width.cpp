/*
 * Maps an effect to the panel's undocked client width by its extras.
 */
#include "panel/panel_width.h"

#include "imaging/runs/effect_catalogue.h"

namespace mq {

int PanelClientWidth(int effect) { return runs::Effect(effect).extras == runs::Extras::None ? 525 : 547; }

}  // namespace mq
