// The text finish drawn through Qt's fonts.
#pragma once

#include "cli/text_finish.h"

namespace mq::cli {

// Writes the text onto the result picture (needs a running QGuiApplication).
// Throws TextTooWideError for a text too long to be drawn at its size.
void WriteTextFinish(Bitmap& result, const TextFinish& text);

}  // namespace mq::cli
