// A FileChooser for tests: answers the open and save dialogs from a script
// and records what each dialog was shown with.
#pragma once

#include <deque>
#include <optional>

#include <QString>
#include <QStringList>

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
        return Next(openAnswers);
    }
    QStringList chooseOpenFiles(const QString& folder, const QString& filter) override {
        shown.push_back({folder, filter, {}});
        return Next(openListAnswers);
    }
    QString chooseFolder(const QString& title) override {
        shown.push_back({{}, {}, title});
        return Next(folderAnswers);
    }
    std::optional<SaveChoice> chooseSaveFile(const QString& folder, const QString& filter,
                                             const QString& suggested, int) override {
        shown.push_back({folder, filter, suggested});
        return Next(saveAnswers);
    }

    std::deque<QString> openAnswers;                   // empty string: cancelled
    std::deque<QStringList> openListAnswers;           // empty list: cancelled
    std::deque<QString> folderAnswers;                 // empty string: cancelled
    std::deque<std::optional<SaveChoice>> saveAnswers;  // nothing: cancelled
    std::deque<ShownDialog> shown;

private:
    // The next scripted answer; a dialog beyond the script is cancelled.
    template <class Answer>
    static Answer Next(std::deque<Answer>& answers) {
        if (answers.empty()) return Answer{};
        Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace mq::test
