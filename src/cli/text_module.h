// The text finish as mq-render writes it: through a module of its own, so
// that only a command with a text loads the fonts and the libraries that
// draw them, and every other command starts without them.
#pragma once

#include <string>

#include "cli/text_finish.h"

namespace mq::cli {

// The file name of the module, beside mq-render or in its library folder.
inline constexpr char kTextModuleName[] = "mq-render-text.so";

// Writes the text onto the result picture as WriteTextFinish does, with a
// fonts application of its own when none runs (drawing offscreen without a
// display). Nothing without a text. Throws std::runtime_error with the
// drawing's refusal, or when the module cannot be loaded.
void WriteTextThroughModule(Bitmap& result, const TextFinish& text);

}  // namespace mq::cli
