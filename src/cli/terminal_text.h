// What mq-render prints goes to a terminal, and much of it quotes text from
// outside: script lines, file names. Control characters in such text would
// reach the terminal as commands (move the cursor, set the window title,
// change colours), so they are printed escaped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mq::cli {

// The text with every control character (C0, DEL and the C1 range) and every
// byte that is not part of a valid UTF-8 character written as \xNN; all
// other characters, backslashes included, as they are.
std::string TerminalText(std::string_view text);

// What a message quotes of a line from a file: at most this many characters
// of it as TerminalText writes them (an escaped byte counts as four), then an
// ellipsis when the line goes on. Only the quoted part of the line is read,
// so a line of megabytes costs no more than a short one, and the quote never
// breaks a line of the message or of a box.
inline constexpr std::size_t kQuotedCharacters = 80;

std::string ShortQuote(std::string_view text);

}  // namespace mq::cli
