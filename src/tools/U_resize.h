// TForm10: the resize window; its fields and OK come with the finishing tools.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm10 final : public FormBase {
    Q_OBJECT
public:
    TForm10();
};

}  // namespace mq
