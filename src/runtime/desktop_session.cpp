// The desktop session the program runs in: its environment, its programs
// and Plasma's shell over the session bus.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariantMap>

#include "runtime/wallpaper.h"

namespace mq {
namespace {

// Bounds the wait for a program to start, the wait for it to finish, and each bus call to the
// shell; the refusal text below names the same ten seconds.
constexpr int kProgramTimeoutMs = 10'000;

class SystemSession final : public DesktopSession {
public:
    QString desktopNames() const override {
        // Empty when the variable is unset.
        return QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP"));
    }

    // Blocks the caller until the program ends, for up to twice the time-out. An outcome whose
    // started is false carries nothing else, and one that timed out carries only the errors text.
    ProcessOutcome run(const QString& program, const QStringList& arguments) override {
        QProcess process;
        process.start(program, arguments);
        ProcessOutcome outcome;
        outcome.started = process.waitForStarted(kProgramTimeoutMs);
        if (!outcome.started) return outcome;
        if (!process.waitForFinished(kProgramTimeoutMs)) {
            // A program still running after the time-out is killed and waited for, so the call
            // leaves no child behind; its output is dropped.
            process.kill();
            process.waitForFinished();
            outcome.errors = QStringLiteral("no answer within 10 seconds");
            return outcome;
        }
        // A crash gives -1, because Qt's exit code means nothing after an abnormal exit.
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.output = QString::fromUtf8(process.readAllStandardOutput());
        outcome.errors = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

    // Plasma's shell sets one screen's wallpaper a call, screens numbered from 0.
    QString setPlasmaWallpaper(const QString& imageUrl, int screens) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // An empty return means success, so every failure comes back as a non-empty message.
        if (!bus.isConnected()) return QStringLiteral("there is no session bus");
        const QVariantMap parameters{{QStringLiteral("Image"), imageUrl},
                                     {QStringLiteral("FillMode"), 0}};  // stretched
        for (int screen = 0; screen < screens; ++screen) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("setWallpaper"));
            // The screen is cast to uint so it is marshalled as a D-Bus unsigned integer.
            call << QStringLiteral("org.kde.image") << parameters << static_cast<uint>(screen);
            const QDBusMessage answer = bus.call(call, QDBus::Block, kProgramTimeoutMs);
            // The first screen that fails ends the loop; screens before it keep the new wallpaper.
            if (answer.type() == QDBusMessage::ErrorMessage)
                return answer.errorMessage().isEmpty() ? answer.errorName() : answer.errorMessage();
        }
        // With screens 0 the loop never runs and this reports success without a single call.
        return {};
    }
};

}  // namespace

// One session for the whole process, made on first use.
DesktopSession& CurrentDesktopSession() {
    static SystemSession session;
    return session;
}

}  // namespace mq
