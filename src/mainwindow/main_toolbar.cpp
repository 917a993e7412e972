// MainWindow's icon toolbar: seventeen icons, the hover highlight that receives
// the clicks and works out the icon from the pointer's position, and the
// zoom buttons at the right edge.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include "mainwindow/main_window.h"
#include "mainwindow/toolbar_pictures.h"
#include "windows/named_control.h"

namespace mq {
namespace {

// One toolbar icon: its position inside Panel1, the theme name its picture is looked up by, and
// its command.
struct IconRow {
    int left, top;
    const char* themeName;
    const char* command;  // the menu command the icon runs; null for the zoom buttons
};

// icon1 .. icon14 from the left edge; icon15 .. icon17 are placed by the layout.
const IconRow kIcons[17] = {
    {5, 5, "document-open", "Openpicture1"},
    {43, 5, "document-save", "Savepicture1"},
    {81, 5, "edit-copy", "Copierledessindanslepressepapier1"},
    {119, 5, "edit-paste", "Colleruneimagedepuislepressepapier1"},
    {155, 5, "edit-undo", "Annuler1"},
    {193, 5, "edit-redo", "Rtablir1"},
    {231, 5, "edit-cut", "CropStart"},
    {269, 5, "applications-graphics", "ModifySourceImage1"},
    {307, 2, "preferences-system", "Sketchit1"},
    {345, 5, "insert-text", "Ajoutdetexte1"},
    {383, 5, "document-print", "Imprimer1"},
    {421, 5, "help-about", "About2"},
    {459, 5, "help-browser", "Aideenligne1"},
    {497, 4, "emblem-favorite", "Unpetitcaf1"},
    {0, 5, "zoom-out", nullptr},
    {0, 5, "zoom-original", nullptr},
    {0, 5, "zoom-in", nullptr},
};

// The reflection strips sit just under the icons, at top 38 and 11 high.
constexpr int kReflectionTop = 38;
constexpr int kReflectionHeight = 11;
// The left strip spans the fourteen left icons: the last starts at 497 and is 32 wide, so it ends
// at 529, inside 530. The right strip spans three icons at 0, 38 and 76, the last ending at 108,
// inside 112.
constexpr int kLeftGroupWidth = 530;
constexpr int kRightGroupWidth = 112;
// Where reflection2, Reflection4 and Reflection6 stand from icon15's left.
constexpr int kRightReflectionShift[3] = {-2, 0, 1};

// A picture on the toolbar shows the toolbar through its transparent parts.
QLabel* MakePicture(QWidget* panel, const QString& name) {
    auto* picture = MakeNamed<QLabel>(name, panel);
    picture->setStyleSheet(QStringLiteral("background: transparent;"));
    return picture;
}

QLabel* MakeIcon(QWidget* panel, const QString& name, const IconRow& row, const QPixmap& picture) {
    auto* icon = MakePicture(panel, name);
    icon->setGeometry(row.left, row.top, 32, 32);
    icon->setPixmap(picture);
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

}  // namespace

// Must run after buildMenus, because the fourteen commands in the table are looked up by name and
// used without a null check. CropStart, the one command buildMenus does not make, is added here
// before the loop. Each icon's enabled look follows its action through the changed signal, and the
// follow call right after connecting brings it in line at once.
void MainWindow::buildToolbar() {
    UseFallbackIconTheme();
    Panel1 = MakeNamed<QFrame>("Panel1", this);
    Panel1->setFixedHeight(50);
    // The crop command arrives with its own part of the program.
    auto* crop = new QAction(QStringLiteral("Crop to selection"), this);
    crop->setObjectName(QStringLiteral("CropStart"));
    crop->setEnabled(false);
    addAction(crop);

    std::vector<PlacedIcon> leftGroup, rightGroup;
    // Icons 0 to 13 form the left group at their table positions. The last three go to the right
    // group at 38 × (i − 14), that is 0, 38 and 76, for drawing the reflection.
    for (int i = 0; i < 17; ++i) {
        const QPixmap picture = ToolbarIcon(QString::fromLatin1(kIcons[i].themeName));
        icon[i] = MakeIcon(Panel1, QStringLiteral("icon%1").arg(i + 1), kIcons[i], picture);
        (i < 14 ? leftGroup : rightGroup).push_back({i < 14 ? kIcons[i].left : 38 * (i - 14),
                                                     kIcons[i].top, picture});
        if (const char* command = kIcons[i].command) {
            auto* action = findChild<QAction*>(QString::fromLatin1(command));
            QLabel* shown = icon[i];
            const auto follow = [shown, action] { shown->setEnabled(action->isEnabled()); };
            connect(action, &QAction::changed, shown, follow);
            follow();
        }
    }
    // Undo and redo start in their off state: disabled copies one pixel higher stand in while the
    // real icons are hidden, and ShowHistoryIcon swaps them.
    icon5off = MakeIcon(Panel1, QStringLiteral("icon5off"), {155, 4, nullptr, nullptr},
                        icon[4]->pixmap());
    icon6off = MakeIcon(Panel1, QStringLiteral("icon6off"), {193, 4, nullptr, nullptr},
                        icon[5]->pixmap());
    icon5off->setEnabled(false);
    icon6off->setEnabled(false);
    icon[4]->hide();
    icon[5]->hide();

    // One tint per window style. Reflection[2n] and Reflection[2n+1] for n = 0..2 are named
    // Reflection1 to Reflection6, and ApplyWindowStyle shows only the pair for the current style.
    // The right strip only gets a size here.
    const QColor tints[3] = {QColor(143, 179, 212), QColor(31, 138, 98), QColor(156, 192, 230)};
    for (int style = 0; style < 3; ++style) {
        QLabel*& left = Reflection[2 * style];
        QLabel*& right = Reflection[2 * style + 1];
        left = MakePicture(Panel1, QStringLiteral("Reflection%1").arg(2 * style + 1));
        left->setGeometry(0, kReflectionTop, kLeftGroupWidth, kReflectionHeight);
        left->setPixmap(ReflectionStrip(leftGroup, 0, kLeftGroupWidth, kReflectionHeight,
                                        tints[style]));
        right = MakePicture(Panel1, QStringLiteral("Reflection%1").arg(2 * style + 2));
        right->resize(kRightGroupWidth, kReflectionHeight);
        right->setPixmap(ReflectionStrip(rightGroup, kRightReflectionShift[style],
                                         kRightGroupWidth, kReflectionHeight, tints[style]));
        left->hide();
        right->hide();
    }

    // It is 48 wide so that it frames a 32-wide icon with 8 pixels on each side; ShowIconHighlight
    // places it at the icon's x minus 8.
    highlight = MakePicture(Panel1, QStringLiteral("highlight"));
    highlight->setGeometry(0, -2, 48, 48);
    highlight->setPixmap(HighlightPicture());
    highlight->setCursor(Qt::PointingHandCursor);
    highlight->hide();

    Label2 = MakePicture(Panel1, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("100%"));
    Label2->setGeometry(0, 14, 46, 22);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setCursor(Qt::IBeamCursor);
    // Laid over Label2 at the same geometry; it accepts digits only, at most 7 of them, and may be
    // left empty.
    SkinEdit1 = MakeNamed<QLineEdit>("SkinEdit1", Panel1);
    SkinEdit1->setGeometry(0, 14, 46, 22);
    SkinEdit1->setMaxLength(7);
    SkinEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), SkinEdit1));
    SkinEdit1->hide();
    // Tracking lets Panel1 receive moves with no button held, and ToolbarEvent passes those to
    // Panel1MouseMove.
    Panel1->setMouseTracking(true);
}

// index is the 1-based icon number: 5 picks the undo pair, and any other value picks the redo
// pair.
void MainWindow::ShowHistoryIcon(int index, bool active) {
    QLabel* on = icon[index - 1];
    QLabel* off = index == 5 ? icon5off : icon6off;
    on->setVisible(active);
    off->setVisible(!active);
}

void MainWindow::ShowIconHighlight(QLabel* hovered) {
    highlight->move(hovered->x() - 8, -2);
    highlight->setToolTip(hovered->toolTip());
    highlight->show();
    highlight->raise();
    if (!hovered->toolTip().isEmpty()) QToolTip::showText(QCursor::pos(), hovered->toolTip(), Panel1);
}

void MainWindow::HideIconHighlight() {
    highlight->hide();
    QToolTip::hideText();
}

// x is in main window coordinates and becomes a 1-based icon number relative to icon15's x. Icons
// 1 to 14 trigger their command if it is enabled, and undo or redo is ignored while its off copy
// stands in. Zoom out (15) and zoom in (17) record the direction, and only a left press goes on to
// set the two timers.
void MainWindow::highlightMouseDown(int x, Qt::MouseButton button) {
    if (Busy) return;
    const int index = ToolbarIconIndex(x, icon[14]->x());
    if (index >= 1 && index <= 14) {
        if ((index == 5 || index == 6) && icon[index - 1]->isHidden()) return;
        auto* action = findChild<QAction*>(QString::fromLatin1(kIcons[index - 1].command));
        if (action && action->isEnabled()) action->trigger();
        return;
    }
    if (index == 16) AccelTimer.setInterval(0);
    if (index != 15 && index != 17) return;
    ZoomDirection = index == 15 ? kZoomOut : kZoomIn;
    if (button == Qt::RightButton) return;
    AccelTimer.setInterval(0);
    Timer3.setInterval(10);
}

// Every release clears the zoom direction, resets ZoomTicks to 1 and sets Timer3's interval to 0,
// whatever icon is under the pointer. A right click on 15 or 17 takes one zoom step. On 16, the
// left button resets the zoom to 100 and the right button fits the wider box's picture.
void MainWindow::highlightMouseUp(int x, Qt::MouseButton button) {
    const int index = ToolbarIconIndex(x, icon[14]->x());
    ZoomDirection = kNoZoomDirection;
    ZoomTicks = 1;
    Timer3.setInterval(0);
    const int z = ZoomSlider.Position();
    if (index == 15 || index == 17) {
        if (button == Qt::RightButton)
            ZoomSlider.setPosition(index == 15 ? ZoomOutClickStep(z) : ZoomInClickStep(z));
        SourcePane->repaintNow();
        ResultPane->repaintNow();
    } else if (index == 16 && button == Qt::LeftButton) {
        ZoomSlider.setPosition(100);
        CenterImages();
    } else if (index == 16 && button == Qt::RightButton) {
        const bool sourceWider = ScrollBox1->width() > ScrollBox2->width();
        const PaneBox& pane = sourceWider ? *SourcePane : *ResultPane;
        ZoomSlider.setPosition(FitZoom(pane.width(), pane.height(),
                                      sourceWider ? SourceWidth : ResultWidth,
                                      sourceWider ? SourceHeight : ResultHeight, z));
        CenterImages();
    }
}

// The zoom entry closes once the pointer is more than 10 pixels to either side of the edit. With
// the edit at x 600 and 46 wide, it stays open for x from 590 to 656.
void MainWindow::Panel1MouseMove(int x) {
    const int left = SkinEdit1->x();
    if (x < left - 10 || x > left + SkinEdit1->width() + 10) CloseZoomEntry();
}

// Consumes only presses and releases on the highlight, and every other event passes on. The
// highlight is raised over the hovered icon, so leaving the icon arrives as a Leave of the
// highlight, which is why that event hides it.
bool MainWindow::ToolbarEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Any Panel1 label whose name starts with icon, icon5off and icon6off included, brings up the
    // highlight.
    case QEvent::Enter:
        if (watched == Panel2) {
            StopCursor->show();
            StopPercentEdit->show();
        } else if (auto* label = qobject_cast<QLabel*>(watched);
                   label && label->parent() == Panel1 &&
                   label->objectName().startsWith(QLatin1String("icon"))) {
            ShowIconHighlight(label);
        }
        return false;
    case QEvent::Leave:
        if (watched == highlight || watched == Panel1) HideIconHighlight();
        return false;
    case QEvent::MouseMove:
        if (watched == Panel1) Panel1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // the second press of a quick pair: a click of its own
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == Label2 && event->type() == QEvent::MouseButtonPress) Label2Click();
        if (watched != highlight) return false;
        const int x = highlight->mapTo(this, mouse->position().toPoint()).x();
        event->type() == QEvent::MouseButtonRelease ? highlightMouseUp(x, mouse->button())
                                                    : highlightMouseDown(x, mouse->button());
        return true;
    }
    default:
        return false;
    }
}

}  // namespace mq
