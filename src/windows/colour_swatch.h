// A small framed square showing one colour, as the frames window's fill and
// line colour swatches; colours are kept as the settings file writes them,
// 0x00BBGGRR.
#pragma once

#include <QColor>
#include <QFrame>

#include "imaging/picture.h"

namespace mq {

QColor ColourFromValue(int bgr);  // 0x00BBGGRR
int ValueOfColour(const QColor& colour);
Rgb RgbOfValue(int bgr);  // 0x00BBGGRR

class ColourSwatch final : public QFrame {
    Q_OBJECT
public:
    ColourSwatch(const QString& name, int colour, QWidget* parent);

    int colour() const { return colour_; }
    void setColour(int colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int colour_;
};

}  // namespace mq
