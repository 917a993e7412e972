// The program's name, as the desktop knows it and as its message boxes
// title their notices.
#pragma once

#include <QString>

namespace mq {

inline const QString kProductName = QStringLiteral("Marbeloquint");

}  // namespace mq
