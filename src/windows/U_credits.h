// TForm12: the credits window, one line per translated language, filled with the Help menu's windows.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm12 final : public FormBase {
    Q_OBJECT
public:
    TForm12();
};

}  // namespace mq
