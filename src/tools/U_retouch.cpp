/*
 * Constructs the source-modification window: a named, titled 420 x 330 dialog.
 */
#include "tools/U_retouch.h"

namespace mq {

TForm11::TForm11()
    : FormBase(QStringLiteral("Form11"), QStringLiteral("Modification de l'image source"),
               QSize(420, 330), Qt::Dialog) {}

}  // namespace mq
