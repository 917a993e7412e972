/*
 * Builds the frame row of the effect settings panel: a check box, its caption and three drop-down
 * arrow icons, one per window style. The constructor creates them all and shows style 1's icon,
 * and ShowArrowIcon later picks which icon is visible.
 */
#include "effects/U_controls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "windows/named_control.h"

namespace mq {
namespace {

// The 17 x 19 drop-down arrow at the right end of the effect field, in the
// colour of its style.
QLabel* MakeArrowIcon(QWidget* parent, const char* name, QColor colour) {
    // The pixmap is drawn fresh on each call: a downward triangle from (3,7) to (14,7) with its
    // tip at (8.5,13), antialiased so the half-pixel tip blends.
    QPixmap arrow(17, 19);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(3, 7);
    path.lineTo(14, 7);
    path.lineTo(8.5, 13);
    path.closeSubpath();
    p.fillPath(path, colour);
    // The painter must end before the pixmap is handed to the label.
    p.end();
    auto* icon = MakeNamed<QLabel>(name, parent);
    icon->setPixmap(arrow);
    icon->setFixedSize(17, 19);
    return icon;
}

}  // namespace

TForm4::TForm4(QWidget* owner)
    : FormBase(QStringLiteral("Form4"), QStringLiteral("Drawing parameters"), QSize(533, 514),
               Qt::Tool) {
    // Passing windowFlags() keeps the Qt::Tool flag that FormBase set, which a plain setParent
    // would reset.
    setParent(owner, windowFlags());
    CheckBox1 = MakeNamed<QCheckBox>("CheckBox1", this);
    Label13 = MakeNamed<QLabel>("Label13", QStringLiteral("Add a frame"), this);
    Image5 = MakeArrowIcon(this, "Image5", QColor(170, 178, 190));
    Image3 = MakeArrowIcon(this, "Image3", QColor(40, 110, 80));
    Image9 = MakeArrowIcon(this, "Image9", QColor(200, 200, 206));

    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(CheckBox1);
    frameRow->addWidget(Label13, 1);
    frameRow->addWidget(Image5);
    frameRow->addWidget(Image3);
    frameRow->addWidget(Image9);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frameRow);
    layout->addStretch(1);
    // Only one icon is visible from the start, so hidden icons take no room in the row.
    ShowArrowIcon(1);
}

void TForm4::ShowArrowIcon(int styleNumber) {
    Image5->setVisible(styleNumber == 1);
    Image3->setVisible(styleNumber == 2);
    Image9->setVisible(styleNumber == 3);
}

}  // namespace mq
