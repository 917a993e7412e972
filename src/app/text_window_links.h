// What the text window reads of the main window and the settings panel, and
// the main window's command that opens it.
#pragma once

#include "windows/forms.h"

namespace mq {

TextWindow* LinkText(TextWindow* window, MainWindow& main, const Forms& f);

}  // namespace mq
