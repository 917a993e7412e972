#include "windows/show_modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace mq {
namespace {

// Ends the loop when the window is hidden or destroyed.
class EndOnHide final : public QObject {
public:
    explicit EndOnHide(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void ShowModal(QWidget& window) {
    QPointer<QWidget> shown(&window);
    const Qt::WindowModality before = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    EndOnHide end(loop);
    window.installEventFilter(&end);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    window.raise();
    window.activateWindow();
    if (window.isVisible()) loop.exec();
    if (!shown) return;
    window.removeEventFilter(&end);
    window.setWindowModality(before);
}

}  // namespace mq
