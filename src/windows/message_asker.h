// The program's questions and notices as Qt message boxes: modal for the
// whole application, on top, their text shown as plain text, and shown
// without idle, since the program has no idle inside its system message
// boxes.
#pragma once

#include "runtime/asker.h"

namespace mq {

class MessageBoxAsker final : public Asker {
public:
    bool askOkCancel(const QString& text, const QString& caption, AskIcon icon) override;
    void tell(const QString& text, const QString& caption, AskIcon icon) override;
};

}  // namespace mq
