// TForm8: the donation window; its messages and buttons come with the Help menu's windows.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm8 final : public FormBase {
    Q_OBJECT
public:
    TForm8();
};

}  // namespace mq
