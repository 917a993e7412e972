/*
 * Turns a widget into a drop target for local files through an event filter object parented to it.
 * The filter accepts drag-enter and drag-move only when the drag carries at least one local file
 * URL. On a drop it passes the local paths to the handler. It consumes every drag-enter, drag-move
 * and drop event. RegisterDropTarget keeps one filter per widget, found by its object name, and
 * swaps in the new handler on later calls.
 */
#include "windows/drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QUrl>
#include <QWidget>

namespace mq {
namespace {

// Non-file URLs such as web links are left out, so a drag made only of them yields an empty list
// and is refused.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) files << url.toLocalFile();
    }
    return files;
}

class DropFilter final : public QObject {
public:
    DropFilter(QWidget& widget, DropHandler handler) : QObject(&widget), handler_(std::move(handler)) {
        setObjectName(QStringLiteral("DropFilter"));
    }
    void setHandler(DropHandler handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!LocalFiles(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = LocalFiles(drop->mimeData());
            if (!files.isEmpty()) {
                drop->acceptProposedAction();
                if (handler_) handler_(files);
            }
            return true;
        }
        return false;
    }

private:
    DropHandler handler_;
};

DropFilter* FilterOf(const QWidget& widget) {
    return widget.findChild<DropFilter*>(QStringLiteral("DropFilter"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void RegisterDropTarget(QWidget& widget, DropHandler handler) {
    widget.setAcceptDrops(true);
    if (DropFilter* existing = FilterOf(widget)) {
        existing->setHandler(std::move(handler));
        return;
    }
    widget.installEventFilter(new DropFilter(widget, std::move(handler)));
}

bool IsDropTarget(const QWidget& widget) { return widget.acceptDrops() && FilterOf(widget); }

}  // namespace mq
