/*
 * Chooses how to set the wallpaper from the desktop names the session reports. GNOME-like desktops
 * are handled by a sequence of gsettings runs, Plasma by the session's own call, and any other
 * desktop gets a message naming where the picture was saved. Each step returns an empty string on
 * success or a reason, and the first reason stops the sequence and is wrapped by Failure for the
 * user. Every process run and Plasma request goes through the DesktopSession passed in, so it can
 * be replaced.
 */
#include "runtime/wallpaper.h"

#include <algorithm>

#include <QUrl>

namespace mq {
namespace {

const QString kGsettings = QStringLiteral("gsettings");
const QString kBackground = QStringLiteral("org.gnome.desktop.background");

enum class Desktop { Gnome, Plasma, Other };

Desktop DesktopOf(const QString& names) {
    // The names are colon-separated; empty parts, as from "::", are skipped.
    const QStringList parts = names.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // KDE is looked for in every part before any GNOME match and must be a whole part, so
    // "KDE:GNOME" counts as Plasma.
    for (const QString& part : parts) {
        if (part.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0) return Desktop::Plasma;
    }
    for (const QString& part : parts) {
        // These names only need to occur inside a part, so "ubuntu:GNOME" and "GNOME-Classic" both
        // count.
        for (const char* gnome : {"GNOME", "Unity", "Budgie", "Pantheon"}) {
            if (part.contains(QLatin1String(gnome), Qt::CaseInsensitive)) return Desktop::Gnome;
        }
    }
    return Desktop::Other;
}

QString Failure(const QString& why) {
    return QStringLiteral("The wallpaper could not be set: %1").arg(why);
}

// Runs gsettings; empty on success, else the reason.
QString RunGsettings(DesktopSession& session, const QStringList& arguments, QString* output = nullptr) {
    const ProcessOutcome outcome = session.run(kGsettings, arguments);
    if (!outcome.started) return QStringLiteral("gsettings could not be started");
    if (outcome.exitCode != 0) {
        const QString errors = outcome.errors.trimmed();
        // The reason names the subcommand, arguments[0], and adds the trimmed stderr only when
        // there is some: "gsettings set failed: ...".
        return QStringLiteral("gsettings %1 failed%2")
            .arg(arguments.value(0), errors.isEmpty() ? QString() : QStringLiteral(": ") + errors);
    }
    if (output) *output = outcome.output;
    return {};
}

QString SetGnomeWallpaper(DesktopSession& session, const QString& uri) {
    QString keys;
    // The keys are listed first so that picture-uri-dark is set only where the schema has it.
    if (QString why = RunGsettings(session, {QStringLiteral("list-keys"), kBackground}, &keys);
        !why.isEmpty())
        return why;
    QStringList wanted{QStringLiteral("picture-uri")};
    // The match is against whole lines of the list-keys output.
    if (keys.split(QLatin1Char('\n')).contains(QStringLiteral("picture-uri-dark")))
        wanted << QStringLiteral("picture-uri-dark");
    for (const QString& key : wanted) {
        // The URI is passed as a quoted GVariant string, so a quote in it cannot end the value
        // early.
        const QStringList set{QStringLiteral("set"), kBackground, key, GVariantString(uri)};
        if (QString why = RunGsettings(session, set); !why.isEmpty()) return why;
    }
    return RunGsettings(session, {QStringLiteral("set"), kBackground, QStringLiteral("picture-options"),
                                  GVariantString(QStringLiteral("stretched"))});
}

}  // namespace

QString GVariantString(const QString& text) {
    QString quoted = text;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslashes just added. For example, it's becomes 'it\'s'.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

WallpaperOutcome SetDesktopWallpaper(DesktopSession& session, const QString& picturePath,
                                     int screens) {
    // The file URI is percent-encoded, so a space in the path becomes %20.
    const QString uri = QUrl::fromLocalFile(picturePath).toString(QUrl::FullyEncoded);
    QString why;
    switch (DesktopOf(session.desktopNames())) {
    case Desktop::Gnome:
        why = SetGnomeWallpaper(session, uri);
        break;
    case Desktop::Plasma:
        // At least one screen is asked for, even when screens is 0 or negative.
        why = session.setPlasmaWallpaper(uri, std::max(1, screens));
        break;
    case Desktop::Other:
        return {false, QStringLiteral("This desktop offers no way to set the wallpaper: Marbeloquint "
                                      "sets it on GNOME and KDE Plasma. The picture is saved as %1.")
                           .arg(picturePath)};
    }
    if (!why.isEmpty()) return {false, Failure(why)};
    return {true, {}};
}

}  // namespace mq
