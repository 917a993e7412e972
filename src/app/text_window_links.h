// What the text window reads of the main window and the settings panel, and
// the main window's command that opens it.
#pragma once

#include "windows/forms.h"

namespace mq {

TForm9* LinkText(TForm9* window, TForm1& main, const Forms& f);

}  // namespace mq
