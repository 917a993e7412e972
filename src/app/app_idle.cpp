/*
 * Runs on every idle. The first call finishes start-up and then shows the main window even when
 * FirstIdle throws, reporting the error through the asker. Every call ends with the main window's
 * housekeeping. FirstIdle reads the settings into window bounds, applies language and style, seeds
 * the random source, may check for updates, places the window and loads the start picture.
 */
#include "app/app_idle.h"

#include <exception>

#include <QGuiApplication>
#include <QScreen>

#include "languages/interface_language.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_placement.h"
#include "mainwindow/window_styles.h"
#include "runtime/idle.h"
#include "windows/product_name.h"

namespace mq {

void AppIdle::operator()() {
    if (!firstIdleDone_) {
        firstIdleDone_ = true;
        try {
            FirstIdle();
        } catch (const std::exception& error) {
            program_.asker.tell(QStringLiteral("Marbeloquint could not complete its start: %1")
                                    .arg(QString::fromUtf8(error.what())),
                                kProductName, AskIcon::Error);
        }
        ShowMainWindow();
    }
    program_.forms.mainWindow->IdleHousekeeping();
}

void AppIdle::FirstIdle() {
    MainWindow& main = *program_.forms.mainWindow;
    const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    // Without any screen, the default bounds come from a 1024x768 area.
    const QRect bounds = DefaultWindowBounds(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
    // LoadIniFile may overwrite these defaults. A width of -1 afterwards means maximise.
    int L = bounds.left(), T = bounds.top(), W = bounds.width(), H = bounds.height();
    main.LoadIniFile(L, T, W, H);
    // The language name "void" means none was stored, so it is taken from the locale.
    if (main.LanguageName == QStringLiteral("void")) DetectLanguageFromLocale(program_);
    Pump();
    ApplyStoredLanguage(program_);
    if (main.StyleNumber == kSlateStyle) main.SlateItemClick();
    if (main.StyleNumber == kObsidianStyle) main.ObsidianItemClick();
    main.SourcePane->update();
    main.ResultPane->update();
    // Keeps the window almost invisible until ShowMainWindow sets full opacity.
    main.setWindowOpacity(10 / 255.0);
    main.NudgeWidth();
    program_.random.setSeed(static_cast<std::uint32_t>(program_.clock.millisecondOfSecond()));
    // The silent check runs only when every hook is set, the connection is up and next(3) gives 0.
    if (main.CheckUpdateAtStart && program_.internetConnected && program_.internetConnected() &&
        program_.random.next(3) == 0 && program_.silentUpdateCheck) {
        program_.silentUpdateCheck();
    }
    if (W == -1) {
        main.MaximiseTimer.setEnabled(true);
    } else if (main.windowState() == Qt::WindowNoState) {
        main.setGeometry(L, T, W, H);
    }
    main.LoadImageatStartup();
}

void AppIdle::ShowMainWindow() {
    MainWindow& main = *program_.forms.mainWindow;
    if (program_.silent()) {
        main.showMinimized();
    } else {
        main.show();
    }
    main.setWindowOpacity(1.0);
    main.setWindowTitle(QStringLiteral("64bit ") + main.windowTitle());
}

}  // namespace mq
