// The sample popup beside the effect list: placed and filled by the list's
// row drawing, shown when the list opens, hidden with it.
#include <QCursor>
#include <QListWidget>

#include "effects/U_controls.h"
#include "effects/U_preview.h"

namespace mq {

void TForm4::ListBox1DrawItem(int row) {
    TForm16* popup = program.forms.Form16;
    if (!popup) return;
    const QPoint beside = ListBox1->mapToGlobal(QPoint(ListBox1->width() + 10, 0));
    popup->move(beside.x(), QCursor::pos().y() - popup->height() / 2);
    if (SelectedRow() == row) popup->ShowSample(row);
}

void TForm4::ShowSamplePopup() {
    TForm16* popup = program.forms.Form16;
    if (popup && popup->ShowPreview) popup->show();
}

void TForm4::HideSamplePopup() {
    if (TForm16* popup = program.forms.Form16) popup->hide();
}

}  // namespace mq
