// The program's windows, all created as start-up creates them, over fake
// services: a fake loop and clock, scripted questions and temporary folders
// with the settings file in them.
#pragma once

#include <memory>

#include "app/program_windows.h"
#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_styles.h"
#include "support/fake_asker.h"
#include "support/fake_loop.h"
#include "support/qt_app.h"
#include "support/temp_folders.h"

namespace mq::test {

class ProgramFixture {
public:
    explicit ProgramFixture(QStringList arguments = {}) {
        QtApp();
        InstallProgramStyle();
        SelectStyle(StyleName(kCharcoalStyle));
        program = std::make_unique<ProgramContext>(loop, loop, asker, folders, arguments);
        windows = std::make_unique<ProgramWindows>(*program, nullptr);
        for (const CreationStep& step : CreationOrder()) windows->create(step.window);
    }

    MainWindow& main() { return *program->forms.mainWindow; }
    const Forms& forms() { return program->forms; }

    // The settings file that the first idle reads and closing writes.
    QString settingsPath() const { return SettingsFilePath(folders); }
    bool storeSettings(const QStringList& lines) const {
        return SaveSettingsFile(settingsPath(), lines, nullptr);
    }
    bool storeSettings(const SettingsRecord& record) const {
        return storeSettings(WriteSettingsLines(record));
    }

    FakeLoop loop;
    FakeAsker asker;
    TempFolders folders;
    std::unique_ptr<ProgramContext> program;
    std::unique_ptr<ProgramWindows> windows;
};

}  // namespace mq::test
