// MainWindow's layout: where the menu bar, the toolbar, the two panes, the
// splitter, the status bar and the frames go on every resize of the window.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include "mainwindow/main_window.h"

namespace mq {
namespace {

// A negative width or height from the layout is clamped to zero, so Qt is never given a negative
// size.
void Place(QWidget& widget, const Box& box) {
    widget.setGeometry(box.left, box.top, std::max(box.width, 0), std::max(box.height, 0));
}

}  // namespace

// Lays out every part from one computed layout. Both menu bars span the width at the first bar's
// hinted height. LayoutWindow turns the measured sizes, the splitter offset and the stop
// percentage into boxes. The splitter offset it returns is kept for the next resize.
void MainWindow::FormResize() {
    const int menuHeight = ActionMainMenuBar1->sizeHint().height();
    for (QMenuBar* bar : {ActionMainMenuBar1, ActionMainMenuBar2}) bar->setGeometry(0, 0, width(), menuHeight);
    LayoutInput in;
    in.clientWidth = width();
    in.clientHeight = height();
    in.menuBarHeight = menuHeight;
    in.panel1Height = Panel1->height();
    in.panel2Height = Panel2->height();
    in.splitterOffset = SplitterOffset;
    in.zoomEditWidth = SkinEdit1->width();
    in.stopPercent = StopPercentEdit->text().toInt();
    const Layout out = LayoutWindow(in);
    SplitterOffset = out.splitterOffset;
    Place(*ResizeImage, out.splitter);
    Place(*Panel1, out.panel1);
    icon[16]->move(out.icon17Left, icon[16]->y());
    icon[15]->move(out.icon16Left, icon[15]->y());
    icon[14]->move(out.icon15Left, icon[14]->y());
    Reflection[1]->move(out.icon15Left - 2, Reflection[1]->y());
    Reflection[3]->move(out.icon15Left, Reflection[3]->y());
    Reflection[5]->move(out.icon15Left + 1, Reflection[5]->y());
    SkinEdit1->move(out.zoomEditLeft, SkinEdit1->y());
    Label2->move(out.zoomEditLeft, Label2->y());
    Place(*ScrollBox2, out.resultPane);
    Place(*ScrollBox1, out.sourcePane);
    // The panes fill their scroll boxes before CenterImages centres the pictures in them. Image6
    // and Image7 below then follow the centred result.
    SourcePane->resize(ScrollBox1->size());
    ResultPane->resize(ScrollBox2->size());
    CenterImages();
    Place(*Panel2, out.panel2);
    // Shape 0 to 3 frame Panel1, the result box, the source box and Panel2, in that order. Each is
    // raised so that its frame stays above what it surrounds.
    QWidget* framed[4] = {Panel1, ScrollBox2, ScrollBox1, Panel2};
    for (int i = 0; i < 4; ++i) {
        const QRect at = framed[i]->geometry();
        Place(*Shape[i], FrameAround({at.x(), at.y(), at.width(), at.height()}));
        Shape[i]->raise();
    }
    Image6->move(ResultImage->x() + ResultImage->width() / 2 - Image6->width() / 2,
                 ResultImage->y() + ResultImage->height() / 2 - Image6->height() / 2);
    Image7->setGeometry(ResultImage->geometry());
    StopCursor->move(out.stopCursorLeft, -2);
    StopCursor->raise();
    StopPercentEdit->move(out.stopCursorLeft + 20, StopPercentEdit->y());
}

// Each resize lays the window out anew, then KeepDockedThumbnail runs on the new geometry.
void MainWindow::resizeEvent(QResizeEvent* event) {
    FormBase::resizeEvent(event);
    FormResize();
    KeepDockedThumbnail();
}

void MainWindow::FormPaint() { writezoomvalue(); }

void MainWindow::paintEvent(QPaintEvent* event) {
    FormBase::paintEvent(event);
    FormPaint();
}

}  // namespace mq
