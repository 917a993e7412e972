// The main window's progress display of a run: the bar, its percentage, the
// run's menu bar in place of the main one, the marker hidden meanwhile, and
// the taskbar entry.
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>

#include "mainwindow/main_window.h"

namespace mq {

namespace {

class MainProgressDisplay final : public ProgressDisplay {
public:
    explicit MainProgressDisplay(MainWindow& main) : main_(main) {}

    bool busy() const override { return main_.Busy; }
    bool paintingFrame() const override { return main_.PaintingFrame; }
    bool stopRequested() const override { return main_.program.run.CancelRequested; }

    void begin() override {
        main_.Label1->hide();
        main_.ProgressBar1->setValue(0);
        main_.ProgressBar1->show();
        main_.StopCursor->hide();
        main_.StopPercentEdit->hide();
        main_.Label4->hide();
        main_.Label3->show();
        main_.ActionMainMenuBar1->hide();
        main_.ActionMainMenuBar2->show();
    }

    void position(int percent) override {
        main_.ProgressBar1->setValue(percent);
        const int shown = main_.ProgressBar1->value();
        main_.Label3->setText(QString::number(shown) + QLatin1Char('%'));
        main_.Taskbar->show(shown);
    }

    void end() override {
        main_.ProgressBar1->hide();
        main_.Label1->show();
        main_.ActionMainMenuBar1->show();
        main_.ActionMainMenuBar2->hide();
        main_.StopPercentEdit->show();
        main_.StopCursor->show();
        main_.Taskbar->clear();
        main_.Label3->hide();
        main_.Label4->show();
    }

    int stopAtPercent() const override { return main_.StopPercentEdit->text().toInt(); }
    void stopPercentReached(int) override { main_.PercentTimerTimer(); }

private:
    MainWindow& main_;
};

}  // namespace

ProgressDisplay& MainWindow::Progress() {
    if (!progress_) progress_ = std::make_unique<MainProgressDisplay>(*this);
    return *progress_;
}

}  // namespace mq
