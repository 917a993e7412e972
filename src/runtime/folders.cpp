/*
 * Gives the desktop's standard writable folders through QStandardPaths behind the Folders
 * interface, and builds the settings file's path from the configuration folder.
 */
#include "runtime/folders.h"

#include <QStandardPaths>

namespace mq {
namespace {

class StandardFolders final : public Folders {
public:
    QString configFolder() const override {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    }
    QString documentsFolder() const override {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QString picturesFolder() const override {
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    }
};

}  // namespace

// Shared by every caller, made on first use.
Folders& DesktopFolders() {
    static StandardFolders folders;
    return folders;
}

QString SettingsFilePath(const Folders& folders) {
    const QString folder = folders.configFolder();
    // With no folder the path is empty, never a bare file name.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Marbeloquint.ini");
}

}  // namespace mq
