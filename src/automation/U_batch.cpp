#include "automation/U_batch.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace mq {

TForm2::TForm2()
    : FormBase(QStringLiteral("Form2"), QStringLiteral("Batch processing"), QSize(520, 400),
               Qt::Dialog) {
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
}

}  // namespace mq
