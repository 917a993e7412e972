/*
 * Raises a dialog above the program's on-top windows and runs it modally, with idle work held off.
 */
#include "windows/dialog_on_top.h"

#include <QDialog>

#include "runtime/idle.h"

namespace mq {

int ExecOnTop(QDialog& dialog) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The scope object lives until exec returns, so idle work stays off for the whole dialog.
    const NoIdleScope noIdle;
    return dialog.exec();
}

}  // namespace mq
