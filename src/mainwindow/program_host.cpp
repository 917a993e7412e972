/*
 * ProgramHost links a run's engines to the main window. The flag queries read the RunState it
 * shares with the program. Each pump goes through a ClockedPump whose callback, handleEvents, lets
 * the window paint at most once per kFrameMs and turns any number of refresh requests into one
 * repaint of the result pane. Busy cursors are counted so that the destructor can remove every
 * override still set, and a refresh still pending when the host is destroyed is repainted there.
 */
#include "mainwindow/program_host.h"

#include <QApplication>

#include "imaging/runs/turned_run.h"
#include "mainwindow/main_window.h"
#include "panel/settings_panel.h"
#include "runtime/idle.h"
#include "windows/product_name.h"

namespace mq {

ProgramHost::ProgramHost(MainWindow& main, bool fitsResult)
    : main_(main),
      fitsResult_(fitsResult),
      run_(main.program.run),
      paints_(main),
      events_(main.program.clock, [this] { handleEvents(); }) {}

// The run is over at this point, so a refresh that no later frame will serve is repainted now.
ProgramHost::~ProgramHost() {
    if (refreshPending_) repaintResult();
    while (cursors_-- > 0) QApplication::restoreOverrideCursor();
}

// If the gate says no frame is due at `now`, Pump runs inside paints_.holdWhile. Otherwise a frame
// is opened at `now`, paints are let through, the pending refresh is repainted before Pump handles
// the queued events, and the flag is cleared first.
void ProgramHost::handleEvents() {
    const std::int64_t now = main_.program.clock.nowMs();
    if (!frames_.due(now)) {
        paints_.holdWhile(Pump);
        return;
    }
    frames_.open(now);
    paints_.letThrough();
    if (refreshPending_) {
        refreshPending_ = false;
        repaintResult();
    }
    Pump();
}

bool ProgramHost::previewMode() const {
    const SettingsPanel* panel = main_.program.forms.panel;
    return panel && panel->isVisible();
}

void ProgramHost::showProgress(int step, int steps, int pass, int passes) {
    ShowProgress(main_.Progress(), step, steps, pass, passes);
}

// cursors_ counts the overrides this host has pushed. A release with nothing pushed is ignored, so
// the count never goes below zero and Qt's override stack is never popped for a cursor that was
// not set.
void ProgramHost::setBusyCursor(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++cursors_;
    } else if (cursors_ > 0) {
        QApplication::restoreOverrideCursor();
        --cursors_;
    }
}

// Both flags are set, so the current run and any batch stop. The progress display then gets 101 of
// 100, the same values the cancel command sends, and the result image is shown again.
void ProgramHost::reportOutOfMemory() {
    run_.CancelRequested = true;
    run_.BatchCancelled = true;
    main_.program.asker.tell(QString::fromLatin1(kNotEnoughMemoryMessage), kProductName,
                             AskIcon::Error);
    ShowProgress(main_.Progress(), 101, 100, 1, 1);
    main_.ResultImage->show();
}

void ProgramHost::repaintResult() {
    if (fitsResult_) FitResultSize(main_);
    main_.ResultPane->update();
}

// The resize happens only when the sizes differ, which spares a layout pass on every refresh of a
// run whose picture keeps its size.
void ProgramHost::FitResultSize(MainWindow& main) {
    const Bitmap& picture = main.ResultImage->Picture;
    if (main.ResultImage->size() != QSize(picture.width(), picture.height()))
        main.ResultImage->resize(picture.width(), picture.height());
}

}  // namespace mq
