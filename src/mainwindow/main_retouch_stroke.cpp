// MainWindow's retouch strokes on the result pane: the press makes the mask and
// the tip, every move with the left button held stamps once, the release
// stamps a last time, renders the current effect on the painted box and
// blends it into the result, which becomes a history step.
//
// A stroke keeps the result as it found it and restores that copy at the
// release, so strokes never go through the compressed history snapshot. It
// holds its own flag while it renders (PreviewEffect would read 0 for effect
// 0), which keeps the launcher, the live preview and another stroke out,
// and it owns Busy until its history step is stored.
#include <cstdlib>
#include <exception>

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

#include "imaging/runs/effect_catalogue.h"
#include "mainwindow/main_window.h"
#include "panel/settings_panel.h"
#include "runtime/raised_flag.h"
#include "tools/retouch_brush_window.h"
#include "windows/product_name.h"

namespace mq {

void MainWindow::RetouchPress() {
    const RetouchBrushWindow* brush = program.forms.retouchBrush;
    if (!brush || program.run.StrokeRendering) return;
    Retouch.begin(ResultImage->Picture, brush->TipPicture, brush->SizeSlider->value(), brush->DoubleBox->isChecked());
}

void MainWindow::RetouchMove(QMouseEvent& event) {
    const RetouchBrushWindow* brush = program.forms.retouchBrush;
    if (!brush || program.run.StrokeRendering) return;
    if ((event.buttons() & Qt::LeftButton) && Retouch.tip) {
        const BusyGuard busy(program.run);
        const QPoint at = CropPixel(event.position().toPoint());
        Retouch.stamp(ResultImage->Picture, at.x(), at.y(), brush->OpacitySlider->value());
        ResultPane->repaintNow();
    }
    RetouchEdgeScroll(ResultImage->mapTo(ResultImage->parentWidget(), event.position().toPoint()));
}

void MainWindow::RetouchEdgeScroll(QPoint position) {
    const QWidget& pane = *ResultImage->parentWidget();
    const int cx = position.x(), cy = position.y(), bw = pane.width(), bh = pane.height();
    int left = ResultImage->x(), top = ResultImage->y();
    if (cy < 50 && top < 0) top += (50 - cy) / 3 + 1;
    if (cx < 50 && left < 0) left += (50 - cx) / 3 + 1;
    if (cy > bh - 50 && top > bh - ResultImage->height()) top -= std::abs((bh - 50 - cy) / 3) + 1;
    if (cx > bw - 50 && left > bw - ResultImage->width()) left -= std::abs((bw - 50 - cx) / 3) + 1;
    if (left == ResultImage->x() && top == ResultImage->y()) return;
    ResultImage->move(left, top);
    SourceImage->move(left + (ResultImage->width() - SourceImage->width()) / 2, top + (ResultImage->height() - SourceImage->height()) / 2);
    SourcePane->update();
    ResultPane->update();
}

void MainWindow::RetouchRelease(QMouseEvent& event) {
    const RetouchBrushWindow* brush = program.forms.retouchBrush;
    RunState& run = program.run;
    if (!brush || !Retouch.tip || run.StrokeRendering) return;
    const RaisedFlag rendering(run.StrokeRendering);
    const BusyGuard busy(run);
    const int zoom = ZoomSlider.Position();
    int ox = 0, oy = 0;
    if (ResultImage->width() > SourceImage->width() && ResultImage->height() > SourceImage->height()) {
        ox = (ResultImage->width() - SourceImage->width()) / 2 * 100 / zoom;
        oy = (ResultImage->height() - SourceImage->height()) / 2 * 100 / zoom;
    }
    const QPoint at = CropPixel(event.position().toPoint());
    Retouch.stamp(ResultImage->Picture, at.x(), at.y(), brush->OpacitySlider->value());
    const bool merge = RunPanel.effectIndex() == runs::kMergeEffect;
    RunOutcome outcome;
    std::optional<Rect> box;
    try {
        box = FinishStroke(Retouch, ResultImage->Picture, SourceImage->Picture, ox, oy, merge, [&](Bitmap& area, Bitmap& dst) {
            if (program.forms.panel) program.forms.panel->hide();
            outcome = ProcessManualBrush(area, dst);
            Label4->setText(RunPanel.effectText() + QStringLiteral("   "));
        });
    } catch (const std::exception& error) {
        // The result is back as the stroke found it.
        Retouch.end();
        Progress().end();
        ResultPane->update();
        program.asker.tell(QString::fromUtf8(error.what()), kProductName, AskIcon::Error);
        return;
    }
    // The engines opened the progress display while Busy was set; no last
    // step of a run follows to close it.
    Progress().end();
    ResultPane->update();
    if (!box) return;
    ResultReplaced();
    if (outcome.effectIndex) RunPanel.setEffectIndex(*outcome.effectIndex);
    for (const SliderMove& move : outcome.sliderMoves) RunPanel.moveSlider(move.slider, move.position);
    SaveToHistory(2);
    if (program.forms.retouchBrush->isVisible()) program.forms.retouchBrush->activateWindow();
}

}  // namespace mq
