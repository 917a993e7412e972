/*
 * Builds the donation dialog with its fixed title and 489 x 333 size.
 */
#include "windows/U_Paypal.h"

namespace mq {

TForm8::TForm8()
    : FormBase(QStringLiteral("Form8"), QStringLiteral("How about a nice cup of coffee..."),
               QSize(489, 333), Qt::Dialog) {}

}  // namespace mq
