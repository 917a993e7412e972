// The program's version ("3.40"), the project's version in the top
// CMakeLists.txt: the main window's title, the splash window, the about
// window and the update check all show or compare this one.
#pragma once

#include <QString>

namespace mq {

QString ProgramVersion();

}  // namespace mq
