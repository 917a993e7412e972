// The main window's paints during a run, at most once a frame. Between two
// frames the window's update request waits, so that the progress bar, its
// percentage, the bar's animation and the result pane paint together in one
// pass at the frame instead of each at whichever pump finds it changed.
// Every other event is handled as it comes.
#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace mq {

class FramedPaints final : public QObject {
public:
    explicit FramedPaints(QWidget& window);
    // A request still waiting goes to the window's events.
    ~FramedPaints() override;
    FramedPaints(const FramedPaints&) = delete;
    FramedPaints& operator=(const FramedPaints&) = delete;

    // Handles `events` with the window's update request held back for the
    // next frame. A paint asked for at once outside it still paints at once.
    void holdWhile(const std::function<void()>& events);
    // A frame: the request held back goes to the window's events.
    void letThrough();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool holding_ = false;
    bool waiting_ = false;
};

}  // namespace mq
