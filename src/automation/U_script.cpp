#include "automation/U_script.h"

namespace mq {

TForm14::TForm14()
    : FormBase(QStringLiteral("Form14"), QStringLiteral("Script"), QSize(460, 400), Qt::Dialog) {}

}  // namespace mq
