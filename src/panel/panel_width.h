// The settings panel's client width for an effect while it is not docked:
// wider for the effects whose extra controls include brush buttons.
#pragma once

namespace mq {

int PanelClientWidth(int effect);

}  // namespace mq
