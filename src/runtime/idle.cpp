/*
 * A process-wide depth counter tells whether any NoIdleScope lives. IdleGate calls its handler on
 * the dispatcher's aboutToBlock unless that counter is above 0 or the handler is already running.
 * Pump processes the pending events inside a scope of its own.
 */
#include "runtime/idle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include "runtime/raised_flag.h"

namespace mq {
namespace {
int g_noIdleDepth = 0;  // the one counter all NoIdleScopes share
}

void UseQueueEmptyIdle() { qputenv("QT_NO_GLIB", "1"); }

NoIdleScope::NoIdleScope() { ++g_noIdleDepth; }
NoIdleScope::~NoIdleScope() { --g_noIdleDepth; }
bool NoIdleScope::active() { return g_noIdleDepth > 0; }

IdleGate::IdleGate(std::function<void()> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Needs the thread's dispatcher, so an application object must exist first.
    Q_ASSERT(dispatcher);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleGate::queueEmptied);
}

void IdleGate::queueEmptied() {
    if (running_ || NoIdleScope::active() || !handler_) return;
    // Lowered again even if the handler throws; while it is up, a nested loop's aboutToBlock does
    // not re-enter the handler.
    const RaisedFlag running(running_);
    handler_();
}

void Pump() {
    NoIdleScope noIdle;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace mq
