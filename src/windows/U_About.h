// TForm3: the about window; its banner and links come with the Help menu's windows.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm3 final : public FormBase {
    Q_OBJECT
public:
    TForm3();
};

}  // namespace mq
