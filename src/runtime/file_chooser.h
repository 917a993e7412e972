// The program's open and save dialogs, as the commands use them. Filters are
// given as the program names them: "label|patterns|label|patterns", patterns
// separated by ";". The windows supply the real dialogs; tests script them.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace mq {

struct SaveChoice {
    QString fileName;
    int filterIndex = 1;  // counted from 1
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The first of the files chosen in the open dialog; empty when cancelled.
    virtual QString chooseOpenFile(const QString& folder, const QString& filter) = 0;
    // Every file chosen in the open dialog, in the dialog's order; none when
    // cancelled.
    virtual QStringList chooseOpenFiles(const QString& folder, const QString& filter) = 0;
    // The folder chosen in the folder browser with this title; empty when
    // cancelled.
    virtual QString chooseFolder(const QString& title) = 0;
    // The name and filter confirmed in the save dialog, which starts in
    // `folder` with `suggested` and the filter `filterIndex`; nothing when
    // cancelled. The dialog does not ask about existing files.
    virtual std::optional<SaveChoice> chooseSaveFile(const QString& folder, const QString& filter,
                                                     const QString& suggested, int filterIndex) = 0;
};

}  // namespace mq
