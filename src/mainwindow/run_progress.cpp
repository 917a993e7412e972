// The main window's progress display of a run: the bar, its percentage, the
// run's menu bar in place of the main one, the marker hidden meanwhile, and
// the taskbar entry. Engines report progress far more often than the shown
// percentage moves, so the bar, the label and the taskbar hear only of a new
// percentage, and the stop-at-percent figure is read when the run starts and
// when the marker changes, not at every report.
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>

#include "mainwindow/main_window.h"

namespace mq {

namespace {

// The bar takes its new value and paints with the window's next repaint:
// a progress bar repaints at once on every visible change, which on a shown
// window costs about half a millisecond each, a hundred times a run.
void SetBarValue(QProgressBar& bar, int percent) {
    bar.setUpdatesEnabled(false);
    bar.setValue(percent);
    bar.setUpdatesEnabled(true);  // asks for the repaint the value needs
}

class MainProgressDisplay final : public ProgressDisplay {
public:
    explicit MainProgressDisplay(MainWindow& main) : main_(main) {}

    bool busy() const override { return main_.Busy; }
    bool paintingFrame() const override { return main_.PaintingFrame; }
    bool stopRequested() const override { return main_.program.run.CancelRequested; }

    void begin() override {
        shown_ = kNothingShown;
        readStopPercent();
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
        if (percent == shown_) return;
        shown_ = percent;
        SetBarValue(*main_.ProgressBar1, percent);
        const int shown = main_.ProgressBar1->value();
        main_.Label3->setText(QString::number(shown) + QLatin1Char('%'));
        main_.Taskbar->show(shown);
    }

    void end() override {
        shown_ = kNothingShown;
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

    int stopAtPercent() const override { return stopAt_; }
    void stopPercentReached(int) override { main_.PercentTimerTimer(); }

    void readStopPercent() { stopAt_ = main_.StopPercentEdit->text().toInt(); }

private:
    static constexpr int kNothingShown = -1;

    MainWindow& main_;
    int shown_ = kNothingShown;
    int stopAt_ = 100;
};

}  // namespace

ProgressDisplay& MainWindow::Progress() {
    if (!progress_) progress_ = std::make_unique<MainProgressDisplay>(*this);
    return *progress_;
}

void MainWindow::SetStopPercent(int percent) {
    StopPercentEdit->setText(QString::number(percent));
    static_cast<MainProgressDisplay&>(Progress()).readStopPercent();
}

}  // namespace mq
