/*
 * Constructs the retouch-brush window: a named, titled 240 x 330 dialog.
 */
#include "tools/U_manualbrush.h"

namespace mq {

TForm13::TForm13()
    : FormBase(QStringLiteral("Form13"), QStringLiteral("Retouch brush"), QSize(240, 330), Qt::Dialog) {}

}  // namespace mq
