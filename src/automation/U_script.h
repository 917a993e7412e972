// TForm14: the script window; its grid, script files and runner come with scripts.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm14 final : public FormBase {
    Q_OBJECT
public:
    TForm14();
};

}  // namespace mq
