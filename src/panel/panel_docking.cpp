// Docking the settings panel: the dock button pair in the panel's
// bottom-right corner shrinks the panel into an 80 x 80 thumbnail over the
// main window's picture area; hovering over the thumbnail grows it back.
// Both directions are animated by DockTimer, one step a tick, through the
// steps of docking_steps.h; the steps follow the main window if it moves.
#include <algorithm>
#include <functional>

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include "panel/settings_panel.h"
#include "imaging/ops/crop_resample.h"
#include "windows/bitmap_image.h"

namespace mq {
namespace {

constexpr int kDockTickMs = 4;
constexpr int kDockedAlpha = 180;
constexpr int kDockButtonSide = 28;

// The dock button: a frame with an arrow into its top-left corner, grey
// while idle, lit while the mouse is on it.
QPixmap DockButtonPicture(QColor colour) {
    QPixmap picture(kDockButtonSide, kDockButtonSide);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    p.drawRect(5, 5, 18, 18);
    p.drawLine(19, 19, 9, 9);
    p.drawLine(9, 9, 15, 9);
    p.drawLine(9, 9, 9, 15);
    return picture;
}

// A copy of the window's picture as a working picture.
Bitmap WindowPicture(QWidget& window) {
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_BGR888);
    if (image.isNull()) return Bitmap(1, 1);
    Bitmap picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), static_cast<std::size_t>(image.width()) * 3, picture.row(y));
    return picture;
}

// Runs a handler for one kind of event on one control.
class EventHook final : public QObject {
public:
    EventHook(QObject* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), type_(type), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) handler_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

void SettingsPanel::buildDocking() {
    Image6->setPixmap(DockButtonPicture(QColor(150, 150, 150)));
    Image7->setPixmap(DockButtonPicture(QColor(80, 150, 230)));
    Image7->setCursor(Qt::PointingHandCursor);
    Image6->setToolTip(QStringLiteral("Dock"));
    Image7->setToolTip(QStringLiteral("Dock"));
    Image6->show();
    Image7->hide();
    Image8->setScaledContents(true);
    auto* fill = new QVBoxLayout(Panel1);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Image8);
    MainCorner = [this] {
        const QWidget* main = parentWidget();
        return main ? main->frameGeometry().topLeft() : QPoint();
    };
    new EventHook(Image6, QEvent::Enter, [this] {
        Image6->hide();
        Image7->show();
    });
    new EventHook(Image7, QEvent::Leave, [this] {
        Image7->hide();
        Image6->show();
    });
    new EventHook(Image7, QEvent::MouseButtonRelease, [this] { Image7Click(); });
    new EventHook(Image8, QEvent::Enter, [this] { Image8MouseEnter(); });
    DockTimer.OnTimer = [this] { DockTimerTimer(); };
}

bool SettingsPanel::ThumbnailShown() const { return !Panel1->isHidden(); }

// The panel without its frame and menu, the thumbnail over the whole of
// it; or the panel as it was.
void SettingsPanel::ShowAsThumbnail(bool on) {
    const bool shown = isVisible();
    reframing_ = true;
    setWindowFlag(Qt::FramelessWindowHint, on);
    MainMenu1->setVisible(!on);
    Client->setVisible(!on);
    layout()->setSizeConstraint(on ? QLayout::SetNoConstraint : QLayout::SetFixedSize);
    if (on) {
        setMinimumSize(1, 1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Panel1->setGeometry(rect());
        Panel1->show();
        Panel1->raise();
    } else {
        Panel1->hide();
    }
    if (shown) show();
    reframing_ = false;
}

void SettingsPanel::Image7Click() {
    if (DockTimer.armed()) return;
    // The client area's place: the frame comes and goes with docking.
    SavedLeft = geometry().x();
    SavedTop = geometry().y();
    SavedWidth = width();
    SavedHeight = height();
    PanelSnapshot = WindowPicture(*this);
    Docked = true;
    Bitmap thumbnail(kThumbnailSide, kThumbnailSide);
    SmoothResize(PanelSnapshot, thumbnail);
    thumbnail_ = BitmapPixmap(thumbnail);
    Image8->setPixmap(BitmapPixmap(PanelSnapshot));
    ShowAsThumbnail(true);
    dockMainStart_ = MainCorner();
    dockSteps_ = DockingSteps(SavedLeft, SavedTop, dockMainStart_.x(), dockMainStart_.y());
    dockNext_ = 0;
    shrinking_ = true;
    DockTimer.setInterval(kDockTickMs);
}

void SettingsPanel::Image8MouseEnter() {
    if (DockTimer.armed() || !ThumbnailShown()) return;
    Image8->setPixmap(BitmapPixmap(PanelSnapshot));
    dockMainStart_ = MainCorner();
    dockSteps_ = RestoringSteps(SavedLeft, SavedTop, dockMainStart_.x(), dockMainStart_.y());
    dockNext_ = 0;
    shrinking_ = false;
    DockTimer.setInterval(kDockTickMs);
}

void SettingsPanel::DockTimerTimer() {
    if (dockNext_ >= dockSteps_.size()) {
        DockTimer.setInterval(0);
        return shrinking_ ? EndDocking() : EndRestoring();
    }
    const DockStep& step = dockSteps_[dockNext_++];
    const QPoint moved = MainCorner() - dockMainStart_;
    setGeometry(step.left + moved.x(), step.top + moved.y(), step.side, step.side);
    Panel1->setGeometry(rect());
    setWindowOpacity(step.alpha / 255.0);
}

void SettingsPanel::EndDocking() {
    setWindowOpacity(kDockedAlpha / 255.0);
    Image8->setPixmap(thumbnail_);
    const QPoint corner = MainCorner() + QPoint(kThumbnailOffsetX, kThumbnailOffsetY);
    setGeometry(QRect(corner, QSize(kThumbnailSide, kThumbnailSide)));
    Panel1->setGeometry(rect());
    Image6->show();
    Image7->hide();
}

// The panel takes its frame, menu and controls back at its saved place; its
// size is the one its effect's controls give it, whatever size was saved.
void SettingsPanel::EndRestoring() {
    ShowAsThumbnail(false);
    layout()->activate();
    adjustSize();
    setGeometry(SavedLeft, SavedTop, width(), height());
    setWindowOpacity(1.0);
}

}  // namespace mq
