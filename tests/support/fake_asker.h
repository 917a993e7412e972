// An Asker for tests: records every question and notice, answers from a
// script (OK when the script has run out).
#pragma once

#include <deque>

#include <QStringList>

#include "runtime/asker.h"

namespace mq::test {

class FakeAsker final : public Asker {
public:
    bool askOkCancel(const QString& text, const QString&, AskIcon) override {
        questions << text;
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void tell(const QString& text, const QString&, AskIcon) override { notices << text; }

    std::deque<bool> answers;
    QStringList questions;
    QStringList notices;
};

}  // namespace mq::test
