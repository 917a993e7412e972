/*
 * Sends the run's progress to the program's desktop entry as an Update signal on the session bus.
 * DesktopTaskbarProgress hands out one LauncherEntryProgress, and its show and clear both go
 * through send, which does nothing when no session bus is connected.
 */
#include "runtime/taskbar_progress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace mq {

namespace {

class LauncherEntryProgress final : public TaskbarProgress {
public:
    // The 0..100 percent becomes the fraction the signal carries, with progress shown: 50 sends
    // 0.5.
    void show(int percent) override { send(percent / 100.0, true); }
    // Clearing sends zero progress and hides it.
    void clear() override { send(0.0, false); }

private:
    static void send(double progress, bool visible) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/marbeloquint/launcher"),
                                                         QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                         QStringLiteral("Update"));
        QVariantMap properties;
        properties.insert(QStringLiteral("progress"), progress);
        properties.insert(QStringLiteral("progress-visible"), visible);
        signal << QStringLiteral("application://marbeloquint.desktop") << properties;
        bus.send(signal);
    }
};

}  // namespace

TaskbarProgress& DesktopTaskbarProgress() {
    // This is created on the first call and kept until exit, so every caller shares one entry.
    static LauncherEntryProgress progress;
    return progress;
}

}  // namespace mq
