// TForm13: the retouch-brush window; its brush size, opacity and tip come with the retouch brush.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm13 final : public FormBase {
    Q_OBJECT
public:
    TForm13();
};

}  // namespace mq
