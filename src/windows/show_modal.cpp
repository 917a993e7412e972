#include "windows/show_modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace mq {
namespace {

// Ends the loop once a close has left the window hidden. A hide alone does
// not end it: a window hides itself while a nested dialog of its own is
// shown, and switching stay-on-top hides and shows it again. A close the
// window refused leaves it shown, and the loop goes on.
class EndOnClose final : public QObject {
public:
    EndOnClose(QWidget& window, QEventLoop& loop) : window_(&window), loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // The window handles the close after this filter; its answer shows
        // once the event has been delivered.
        if (event->type() == QEvent::Close) {
            QMetaObject::invokeMethod(
                &loop_, [this] {
                    if (!window_ || !window_->isVisible()) loop_.quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QEventLoop& loop_;
};

}  // namespace

void ShowModal(QWidget& window) {
    QPointer<QWidget> shown(&window);
    const Qt::WindowModality before = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    EndOnClose end(window, loop);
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
