// MainWindow's side of the text tool: the live text drawn by the text window can
// be picked up on the result pane and dragged, its centre following the
// pointer, and every replacement of the result picture tells the text window
// that the area it saved belongs to no picture any more.
#include <QLineEdit>
#include <QScrollBar>

#include "mainwindow/main_window.h"
#include "tools/text_window.h"

namespace mq {

bool MainWindow::TextUnderPointer(QPoint position) {
    const TextWindow* text = program.forms.text;
    if (!text || !text->isVisible()) return false;
    const QPoint p = CropPixel(position);
    const QSize box = text->MeasuredText();
    return text->TextX <= p.x() && p.x() <= text->TextX + box.width() && text->TextY <= p.y() &&
           p.y() <= text->TextY + box.height();
}

void MainWindow::TextPickUp(QPoint position) {
    if (!TextUnderPointer(position)) return;
    Panning = false;
    TextDragging = true;
    program.forms.text->ChooseUserPosition();
}

void MainWindow::TextDragMove(QPoint position) {
    TextWindow& text = *program.forms.text;
    const QPoint p = CropPixel(position);
    const QSize box = text.MeasuredText();
    text.XScroll->setValue(p.x() - box.width() / 2);
    text.YScroll->setValue(p.y() - box.height() / 2);
    text.XEdit->setText(QString::number(text.XScroll->value()));
    text.YEdit->setText(QString::number(text.YScroll->value()));
    CropEdgeScroll(*ResultImage, position);
    SourcePane->update();
}

void MainWindow::TextDragCursor(QPoint position) {
    if (CropMode) return;
    ResultImage->setCursor(TextUnderPointer(position) ? Qt::SizeAllCursor : Qt::OpenHandCursor);
}

void MainWindow::ResultReplaced() { ResultPictureReplaced(program.forms.text); }

void MainWindow::ShowTextWindowAgain() {
    TextWindow& text = *program.forms.text;
    text.XScroll->setValue(0);
    text.YScroll->setValue(0);
    text.show();  // its activation sets the maxima to the result's size
}

}  // namespace mq
