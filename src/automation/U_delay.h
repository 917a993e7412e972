// TForm15: the invisible modal window inside which a script's run executes
// while the runner waits; off screen and fully transparent.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm15 final : public FormBase {
    Q_OBJECT
public:
    TForm15();
};

}  // namespace mq
