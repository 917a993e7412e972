// How the desktop knows the program: its name, the desktop entry its windows
// belong to (so a dock groups them under the installed entry) and the icon
// every window shows in its title bar, the taskbar and the dock.
#pragma once

#include <QString>

namespace mq {

// The desktop entry's file name without ".desktop", as it is installed.
inline const QString kDesktopEntryName = QStringLiteral("marbeloquint");

// Sets the application's name, desktop file name and window icon; call it
// once the application object exists.
void SetProgramIdentity();

}  // namespace mq
