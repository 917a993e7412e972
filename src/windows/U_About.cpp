/*
 * Builds the about window as a 233 x 193 dialog kept above other windows.
 */
#include "windows/U_About.h"

namespace mq {

TForm3::TForm3()
    : FormBase(QStringLiteral("Form3"), QStringLiteral("About Marbeloquint"), QSize(233, 193),
               Qt::Dialog | Qt::WindowStaysOnTopHint) {}

}  // namespace mq
