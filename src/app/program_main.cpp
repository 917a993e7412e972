#include "app/program_main.h"

#include <csignal>
#include <memory>

#include <sys/prctl.h>

#include <QApplication>
#include <QDesktopServices>
#include <QNetworkProxyFactory>

#include "app/app_idle.h"
#include "app/program_identity.h"
#include "app/program_windows.h"
#include "app/startup.h"
#include "imaging/codecs/temporary_file.h"
#include "imaging/work_aside.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_styles.h"
#include "runtime/idle.h"
#include "runtime/network_state.h"
#include "runtime/quit_signals.h"
#include "windows/full_screen_window.h"
#include "windows/splash_window.h"
#include "windows/message_asker.h"

namespace mq {

int ProgramMain(int argc, char** argv) {
    // A resource picture still being made for a stopped run is waited for
    // after the windows are gone.
    const LeftRunningFinishedAtQuit leftRunning;
    // The start-up's waits are some 250 sleeps of 2 to 40 ms, each of which
    // the kernel's default timer slack of 50 us made longer.
    prctl(PR_SET_TIMERSLACK, 1UL);
    UseQueueEmptyIdle();
    QApplication application(argc, argv);
    SetProgramIdentity();
    QApplication::setQuitOnLastWindowClosed(false);  // closing the main window ends the program
    InstallProgramStyle();
    SelectStyle(StyleName(kCharcoalStyle));

    MessageBoxAsker asker;
    ProgramContext program(SystemClock(), QtTimers(), asker, DesktopFolders(),
                           QApplication::arguments().mid(1));

    auto splash = std::make_unique<SplashWindow>();
    splash->show();
    Pump();
    splash->setPercentText(QStringLiteral("0 %"));

    ProgramWindows windows(program, splash.get());
    if (!CreateWindows([&](const QString& name) { windows.create(name); }, *splash, asker)) {
        return 1;
    }
    program.clock.sleepMs(200);
    FadeOutSplash(*splash, program.clock, [] { Pump(); });
    MainWindow& main = *program.forms.mainWindow;
    main.RegisterDropTargets();
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    program.internetConnected = SystemReportsInternetConnection;
    program.silentUpdateCheck = [&main] { main.Check4Update2(); };
    program.openLink = [](const QUrl& page) { QDesktopServices::openUrl(page); };
    splash.reset();

    program.forms.fullScreen->PrepareOnce();
    main.setWindowOpacity(10 / 255.0);

    // SIGTERM and SIGINT close the program as its window does, after a save
    // under way; a hang-up ends it at once, without leaving a save's
    // temporary behind.
    RemoveTemporariesOnSignals({SIGHUP});
    OnQuitSignal([&main] { main.QuitOnSignal(); });
    AppIdle idle(program);
    IdleGate gate([&idle] { idle(); });
    return QApplication::exec();
}

}  // namespace mq
