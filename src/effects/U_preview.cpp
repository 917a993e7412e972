#include "effects/U_preview.h"

namespace mq {

TForm16::TForm16(QWidget* owner)
    : FormBase(QStringLiteral("Form16"), QString(), QSize(201, 201),
               Qt::Tool | Qt::FramelessWindowHint) {
    setParent(owner, windowFlags());
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);
    setWindowOpacity(0.0);
}

}  // namespace mq
