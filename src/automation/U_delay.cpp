#include "automation/U_delay.h"

namespace mq {

TForm15::TForm15()
    : FormBase(QStringLiteral("Form15"), QString(), QSize(52, 65), Qt::Dialog) {
    move(-100, y());
    setWindowOpacity(0.0);
}

}  // namespace mq
