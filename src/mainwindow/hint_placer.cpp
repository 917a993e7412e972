/*
 * Shows the program's hints itself instead of leaving them to Qt. As an event filter, it takes
 * each tooltip event of a widget whose tooltip text is not empty. It shows the text at the
 * pointer, shifted left by half its width, and consumes the event.
 */
#include "mainwindow/hint_placer.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace mq {

// The filter is a child of the main window, so it is destroyed with it.
HintPlacer::HintPlacer(QWidget& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {}

bool HintPlacer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString text = widget->toolTip();
    if (text.isEmpty()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const int half = QFontMetrics(mainWindow_.font()).horizontalAdvance(text) / 2;
    // Returning true stops the widget's own tooltip handling, so no second hint appears at the
    // default place.
    QToolTip::showText(help->globalPos() - QPoint(half, 0), text, widget, QRect(), 2500);
    return true;
}

}  // namespace mq
