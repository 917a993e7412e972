/*
 * Builds the print preview window at 560 x 420 with its title.
 */
#include "windows/U_printpreview.h"

namespace mq {

TForm6::TForm6()
    : FormBase(QStringLiteral("Form6"), QStringLiteral("Print preview"), QSize(560, 420)) {}

}  // namespace mq
