// What every window of the program has in common on top of a Qt widget:
// its name, its designed client size and caption, and switching
// stay-on-top without losing its place on screen.
#pragma once

#include <QWidget>

namespace mq {

class FormBase : public QWidget {
    Q_OBJECT
public:
    FormBase(const QString& name, const QString& caption, QSize clientSize,
             Qt::WindowFlags flags = Qt::Window);

    void setStayOnTop(bool on);
    bool stayOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    // Places the window in the middle of its screen's free area, at the size
    // it will show with.
    void centreOnScreen();
    // Fills the window's background with a colour of its own.
    void fillBackground(const QColor& colour);
};

}  // namespace mq
