// The one call between mq-render and its text module.
#pragma once

#include <cstddef>

#include "cli/text_finish.h"

// Writes `text` onto `result`; false with the refusal in `message` (at most
// `room` bytes, ended by a zero) when the text cannot be drawn.
extern "C" bool mq_write_text_finish(mq::Bitmap* result, const mq::cli::TextFinish* text, char* message,
                                     std::size_t room);
using WriteTextFinishCall = decltype(&mq_write_text_finish);
inline constexpr char kWriteTextFinishSymbol[] = "mq_write_text_finish";
