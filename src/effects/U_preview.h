// TForm16: the effect sample popup beside the settings panel. What exists
// now is its switch, which the settings file stores; the samples and the
// fade-in come with the settings panel.
#pragma once

#include "windows/form_base.h"

namespace mq {

class TForm16 final : public FormBase {
    Q_OBJECT
public:
    explicit TForm16(QWidget* owner);

    bool ShowPreview = true;  // show samples while choosing an effect
};

}  // namespace mq
