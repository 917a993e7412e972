/*
 * Builds the batch window: a 520×400 dialog whose only control is the named file list, filling a
 * vertical layout.
 */
#include "automation/U_batch.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "windows/named_control.h"

namespace mq {

TForm2::TForm2()
    : FormBase(QStringLiteral("Form2"), QStringLiteral("Batch processing"), QSize(520, 400),
               Qt::Dialog) {
    ListBox1 = MakeNamed<QListWidget>("ListBox1", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
}

}  // namespace mq
