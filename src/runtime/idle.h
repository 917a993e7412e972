// The application's idle handling over Qt's event loop.
//
// The idle handler runs when the event queue has emptied and the loop is
// about to wait for more (QAbstractEventDispatcher::aboutToBlock), which is
// also the case inside the nested loop of a modal window. It never runs
// inside pump(): processing the pending events without waiting does not
// block. Qt's own message boxes and file dialogs run nested loops where the
// program has no idle, so they are shown inside a NoIdleScope, and so is the
// dispatch of a run.
//
// The loop must be Qt's own Unix dispatcher (QT_NO_GLIB=1, see
// UseQueueEmptyIdle): the glib dispatcher announces aboutToBlock on every
// pass of the loop, also while events are still queued.
#pragma once

#include <functional>

#include <QObject>

namespace mq {

// Call before the application object exists.
void UseQueueEmptyIdle();

// While any NoIdleScope lives, the idle handler does not run.
class NoIdleScope {
public:
    NoIdleScope();
    ~NoIdleScope();
    NoIdleScope(const NoIdleScope&) = delete;
    NoIdleScope& operator=(const NoIdleScope&) = delete;

    static bool active();
};

// Runs its handler whenever the event loop of the current thread empties,
// unless a NoIdleScope is active or the handler is already running. Create
// it after the application object.
class IdleGate : public QObject {
    Q_OBJECT
public:
    explicit IdleGate(std::function<void()> handler, QObject* parent = nullptr);

private:
    void queueEmptied();

    std::function<void()> handler_;
    bool running_ = false;
};

// Processes the pending events once, without waiting and without idle.
void Pump();

}  // namespace mq
