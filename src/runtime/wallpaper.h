// Setting the desktop wallpaper to a picture file.
//
// GNOME (and the desktops built on it) keeps the wallpaper in gsettings:
// picture-uri, picture-uri-dark where the desktop has it, and the stretched
// picture option. KDE Plasma is asked over D-Bus. Programs run with argument
// lists, never through a shell. Any other desktop gets a clear message, and
// a step that fails is reported as a failure.
#pragma once

#include <QString>
#include <QStringList>

namespace mq {

struct ProcessOutcome {
    bool started = false;
    int exitCode = -1;
    QString output;
    QString errors;
};

// What setting the wallpaper needs of the desktop session; tests record it.
class DesktopSession {
public:
    virtual ~DesktopSession() = default;
    // The desktop's names as XDG_CURRENT_DESKTOP gives them ("ubuntu:GNOME").
    virtual QString desktopNames() const = 0;
    virtual ProcessOutcome run(const QString& program, const QStringList& arguments) = 0;
    // Asks Plasma to show the picture at `imageUrl` on each of `screens`
    // screens; an empty answer on success, else the reason.
    virtual QString setPlasmaWallpaper(const QString& imageUrl, int screens) = 0;
};

// The session this program runs in.
DesktopSession& CurrentDesktopSession();

struct WallpaperOutcome {
    bool done = false;
    QString message;  // why it failed, for the user
};

// Shows the picture file on the desktop's `screens` screens.
WallpaperOutcome SetDesktopWallpaper(DesktopSession& session, const QString& picturePath,
                                     int screens);

// A gsettings value holding `text` as a quoted string, whatever it contains.
QString GVariantString(const QString& text);

}  // namespace mq
