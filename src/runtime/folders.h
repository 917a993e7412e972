// Where the program keeps and finds its files on this desktop.
#pragma once

#include <QString>

namespace mq {

class Folders {
public:
    virtual ~Folders() = default;
    // The per-user configuration folder (XDG), empty when there is none.
    virtual QString configFolder() const = 0;
    virtual QString documentsFolder() const = 0;
    virtual QString picturesFolder() const = 0;
};

// QStandardPaths: AppConfigLocation (~/.config/Marbeloquint), documents, pictures.
Folders& DesktopFolders();

// The settings file in the configuration folder; empty without a folder.
QString SettingsFilePath(const Folders& folders);

}  // namespace mq
