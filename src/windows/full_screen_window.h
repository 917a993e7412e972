// FullScreenWindow: the full-screen view of a picture, and the busy veil laid over the
// main window while the open command or a script works. The full-screen view
// is a borderless window on top, covering the primary monitor, shown modally
// until a click or a key; the veil is a child layer of the window it covers.
#pragma once

#include <functional>

#include <QImage>
#include <QPointer>

#include "windows/busy_veil.h"
#include "windows/form_base.h"

class QEventLoop;
class QLabel;

namespace mq {

class FullScreenWindow final : public FormBase {
    Q_OBJECT
public:
    FullScreenWindow();
    ~FullScreenWindow() override;

    // Start-up prepares it once: the primary monitor's size, shown and
    // hidden again at once.
    void PrepareOnce();

    // Shows `picture` (already at its fitted size) at `at` on the whole
    // primary monitor and waits until a click or a key closes the view.
    void ShowFullScreen(const QImage& picture, const QRect& at);
    bool FullScreenShown() const { return viewing_; }

    // Lays the veil over `over` with an opacity of 0 .. 255 (128 for the
    // open command, 190 for a script run), with the animated bar or not.
    void ShowVeil(QWidget& over, int alpha, bool busyPicture);
    // Takes the veil away again; like closing the full-screen view.
    void HideVeil();
    BusyVeil* Veil() const { return veil_; }

    QLabel* Image1;  // the full-screen picture

    // Runs whenever the view closes or the veil goes (the main window then
    // ends a pan and guards its pictures for a moment).
    std::function<void()> OnClose;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool viewing_ = false;
    QEventLoop* loop_ = nullptr;
    QPointer<BusyVeil> veil_;  // owned by the window it covers
};

}  // namespace mq
