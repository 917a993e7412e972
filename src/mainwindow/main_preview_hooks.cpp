// Where the main window's picture commands meet the live preview and the
// undo history. Commands that change the source re-arm the settings
// panel's preview timer and move its preview origin, and commands store
// their history steps here. The live preview fills its hooks in when it
// arrives; until then there is nothing to arm.
#include "mainwindow/U_Main.h"

namespace mq {

void TForm1::RearmPreview(int /*ms*/) {}

void TForm1::SetPreviewOrigin(int /*left*/, int /*top*/, bool /*newPicture*/) {}

void TForm1::StoreHistoryStep(int kind) { SaveToHistory(kind); }

}  // namespace mq
