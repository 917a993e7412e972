// The program's questions and notices to the user.
//
// Questions are OK/Cancel boxes, system-modal and on top; notices have OK
// only. The windows supply the real one (over Qt's message box, shown
// without idle); tests script the answers.
#pragma once

#include <QString>

namespace mq {

enum class AskIcon { Question, Warning, Information, Error };

class Asker {
public:
    virtual ~Asker() = default;
    // True for OK, false for Cancel or a closed box.
    virtual bool askOkCancel(const QString& text, const QString& caption, AskIcon icon) = 0;
    virtual void tell(const QString& text, const QString& caption, AskIcon icon) = 0;
};

}  // namespace mq
