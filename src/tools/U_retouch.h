// TForm11: the source-modification window; its sliders and preview come with the finishing tools.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm11 final : public FormBase {
    Q_OBJECT
public:
    TForm11();
};

}  // namespace mq
