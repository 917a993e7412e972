// A FileChooser for tests: answers the open and save dialogs from a script
// and records what each dialog was shown with.
#pragma once

#include <deque>
#include <optional>

#include <QString>

#include "runtime/file_chooser.h"

namespace mq::test {

struct ShownDialog {
    QString folder;
    QString filter;
    QString suggested;
};

class FakeFileChooser final : public FileChooser {
public:
    QString chooseOpenFile(const QString& folder, const QString& filter) override {
        shown.push_back({folder, filter, {}});
        if (openAnswers.empty()) return {};
        const QString answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }
    std::optional<SaveChoice> chooseSaveFile(const QString& folder, const QString& filter,
                                             const QString& suggested, int) override {
        shown.push_back({folder, filter, suggested});
        if (saveAnswers.empty()) return std::nullopt;
        const std::optional<SaveChoice> answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    std::deque<QString> openAnswers;                   // empty string: cancelled
    std::deque<std::optional<SaveChoice>> saveAnswers;  // nothing: cancelled
    std::deque<ShownDialog> shown;
};

}  // namespace mq::test
