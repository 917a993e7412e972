/*
 * Creates the sample popup as a borderless black tool window that starts fully transparent.
 */
#include "effects/U_preview.h"

namespace mq {

TForm16::TForm16(QWidget* owner)
    : FormBase(QStringLiteral("Form16"), QString(), QSize(201, 201),
               Qt::Tool | Qt::FramelessWindowHint) {
    setParent(owner, windowFlags());
    fillBackground(Qt::black);
    setWindowOpacity(0.0);
}

}  // namespace mq
