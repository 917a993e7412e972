// Times the batch window over a list of files with the real clock and
// timers, the main window shown beside it: the wall time from Start to the
// end notice, the time inside the effect runs (from a run reading its
// parameters to its run-finished notification) and the share outside them.
// The effect runs with its default parameters and the generator's first
// seed, as mq-render's does.
//
//   mq-bench-batch-window EFFECT OUT_DIR FILE...
//
// Run it with QT_QPA_PLATFORM=offscreen and HOME in a folder of its own.
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QLineEdit>

#include "app/program_windows.h"
#include "app/startup.h"
#include "automation/batch_window.h"
#include "imaging/runs/effect_catalogue.h"
#include "mainwindow/main_window.h"
#include "panel/settings_panel.h"
#include "runtime/clock.h"
#include "runtime/folders.h"
#include "runtime/interval_timer.h"

namespace mq {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Takes the end notice as the end of the batch; asks nothing else.
class EndAsker final : public Asker {
public:
    bool askOkCancel(const QString&, const QString&, AskIcon) override { return true; }
    void tell(const QString& text, const QString&, AskIcon) override {
        notice = text;
        QApplication::quit();
    }
    QString notice;
};

int Bench(int effect, const QString& outDir, const QStringList& files) {
    EndAsker asker;
    ProgramContext program(SystemClock(), QtTimers(), asker, DesktopFolders(), {});
    ProgramWindows windows(program, nullptr);
    for (const CreationStep& step : CreationOrder()) windows.create(step.window);
    MainWindow& main = *program.forms.mainWindow;
    BatchWindow& batch = *program.forms.batch;

    Clock::time_point runStart;
    Clock::duration inside{};
    // Chosen in the settings panel's list, as a person does: the effect
    // with its own default parameters.
    program.forms.panel->SelectRow(runs::RowOfEffect(effect));
    program.forms.panel->EffectListBoxClick();
    const auto parameters = main.RunPanel.parameters;
    main.RunPanel.parameters = [&, parameters] {
        runStart = Clock::now();
        return parameters();
    };
    // The run's end is taken before the batch window hears of it and saves.
    QObject::disconnect(&main, &MainWindow::RunFinished, &batch, &BatchWindow::RunEnded);
    QObject::connect(&main, &MainWindow::RunFinished, [&](RunEnd) { inside += Clock::now() - runStart; });
    QObject::connect(&main, &MainWindow::RunFinished, &batch, &BatchWindow::RunEnded);
    batch.ChooseEffect = [] {};
    // Both windows are shown, as the batch command leaves them: the main
    // window's progress display and panes paint during the runs.
    main.show();
    batch.show();
    batch.FilesDrop(files);
    batch.OutputFolderEdit->setText(outDir);

    // Started inside the event loop, so that a notice told at once (a file
    // that cannot be read) ends the loop as the end notice does.
    const Clock::time_point start = Clock::now();
    QTimer::singleShot(0, &batch, [&batch] { batch.Button5Click(); });
    QApplication::exec();
    const double wall = Seconds(Clock::now() - start), in = Seconds(inside);
    std::printf("effect:%d  %lld files  wall %.3f s  in effects %.3f s  outside %.1f %%  (%s)\n", effect,
                static_cast<long long>(files.size()), wall, in, 100 * (wall - in) / wall,
                asker.notice.toUtf8().constData());
    return 0;
}

}  // namespace
}  // namespace mq

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: mq-bench-batch-window EFFECT OUT_DIR FILE...\n");
        return 2;
    }
    if (!QFileInfo(args[2]).isDir()) {
        std::fprintf(stderr, "mq-bench-batch-window: the output folder %s does not exist\n",
                     args[2].toLocal8Bit().constData());
        return 2;
    }
    return mq::Bench(args[1].toInt(), args[2], args.mid(3));
}
