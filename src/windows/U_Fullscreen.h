// TForm7: the full-screen view and busy veil; borderless, white, on top and
// all but transparent until its uses make it visible.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm7 final : public FormBase {
    Q_OBJECT
public:
    TForm7();

    // Start-up prepares it once: the primary monitor's size, shown and
    // hidden again at once.
    void PrepareOnce();
};

}  // namespace mq
