// What every window of the program shares: the run flags, the window
// instances, the message strings of the current language and the services
// in place of the platform (clock, timers, questions, folders, command line).
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "runtime/asker.h"
#include "runtime/clock.h"
#include "runtime/folders.h"
#include "runtime/interval_timer.h"
#include "runtime/run_state.h"
#include "runtime/wallpaper.h"
#include "windows/file_dialogs.h"
#include "windows/forms.h"
#include "windows/product_site.h"

namespace mq {

// Texts of the current language that code other than the windows reads.
struct MessageStrings {
    QString OnlineHelpMsg;       // line 25
    QString OverwriteFileMsg;    // line 166
    QString CropImageMsg;        // line 167
    QString StopProcessMsg;      // line 168
    QString UpToDateMsg;         // line 181
    QString DownloadVersionMsg;  // line 182
    QString RealisticFrameText;  // line 123
    QString ColoredFrameText;    // line 124
    QString TextureText;         // line 77
};

struct ProgramContext {
    ProgramContext(Clock& clock, TimerService& timers, Asker& asker, Folders& folders,
                   QStringList arguments)
        : clock(clock), timers(timers), asker(asker), folders(folders),
          arguments(std::move(arguments)) {}

    Clock& clock;
    TimerService& timers;
    Asker& asker;
    Folders& folders;
    QStringList arguments;  // the command line without the program's name

    RunState run;
    Forms forms;
    MessageStrings messages;

    // Only the first argument counts.
    QString firstArgument() const { return arguments.isEmpty() ? QString() : arguments.first(); }
    bool silent() const { return firstArgument() == QStringLiteral("-silent"); }

    // The silent update check at start: whether the system reports an
    // internet connection, and the check itself. The program sets both;
    // while they are empty no connection is reported.
    std::function<bool()> internetConnected;
    std::function<void()> silentUpdateCheck;

    // The open and save dialogs and the desktop session the wallpaper is set
    // in; tests put their own in place.
    FileChooser* files = &DesktopFileChooser();
    DesktopSession* desktop = &CurrentDesktopSession();

    // Reads a parameter file named on the command line into the settings
    // panel; empty until the panel reads parameter files.
    std::function<void(const QString& path)> loadParameterFile;

    // The web site the update check and the links go to.
    QString productSite = QString::fromLatin1(kProductSite);
    // Opens a web page in the user's browser: the program sets the
    // desktop's opener; while it is empty (in tests) nothing opens.
    std::function<void(const QUrl&)> openLink;
    void showWebPage(const QUrl& page) const {
        if (openLink) openLink(page);
    }
};

}  // namespace mq
