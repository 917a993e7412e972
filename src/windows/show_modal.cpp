#include "windows/show_modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QWidget>

namespace mq {
namespace {

// Ends the loop when the watched window hides.
class HideWatch final : public QObject {
public:
    explicit HideWatch(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void ShowModal(QWidget& window) {
    const Qt::WindowModality before = window.windowModality();
    const bool wasVisible = window.isVisible();
    if (wasVisible) window.hide();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatch watch(loop);
    window.installEventFilter(&watch);
    window.show();
    window.raise();
    loop.exec();
    window.removeEventFilter(&watch);
    window.setWindowModality(before);
}

}  // namespace mq
