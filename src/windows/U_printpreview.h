// TForm6: the print preview; its page picture and printing come with printing.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm6 final : public FormBase {
    Q_OBJECT
public:
    TForm6();
};

}  // namespace mq
