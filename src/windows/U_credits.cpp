/*
 * Builds the credits window as a 507 x 593 dialog with its title.
 */
#include "windows/U_credits.h"

namespace mq {

TForm12::TForm12()
    : FormBase(QStringLiteral("Form12"), QStringLiteral("Credits"), QSize(507, 593), Qt::Dialog) {}

}  // namespace mq
