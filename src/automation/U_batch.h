// TForm2: the batch window. Its file list accepts dropped files; the list's
// handling and the batch run come with batch processing. The program-wide
// stop flags that belong to the batch window live in RunState.
#pragma once

#include "windows/form_base.h"

class QListWidget;

namespace mq {

class TForm2 final : public FormBase {
    Q_OBJECT
public:
    TForm2();

    QListWidget* ListBox1;  // the files to process
};

}  // namespace mq
