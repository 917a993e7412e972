/*
 * Constructs the resize window: a named, titled 300 x 210 dialog.
 */
#include "tools/U_resize.h"

namespace mq {

TForm10::TForm10()
    : FormBase(QStringLiteral("Form10"), QStringLiteral("Resize Image"), QSize(300, 210), Qt::Dialog) {}

}  // namespace mq
