// The donation window's picture buttons, drawn in code: 136 x 60, a rounded
// golden button with its caption on a transparent ground.
#pragma once

#include <QImage>
#include <QString>

namespace mq {

QImage MakeDonationButton(const QString& caption);

}  // namespace mq
