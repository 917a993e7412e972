// Runs a dialog the program opens over its windows (a file, font, colour or
// printer dialog, a message box) above every one of them, the windows kept
// on top too (the batch and script windows, the settings panel in batch
// mode, the print preview): under one of them the dialog would take the
// input of the whole program unseen. No idle runs inside it.
#pragma once

class QDialog;

namespace mq {

// Gives `dialog` its place on top and runs it; its result code.
int ExecOnTop(QDialog& dialog);

}  // namespace mq
