// What mq-render prints goes to a terminal, and much of it quotes text from
// outside: script lines, file names. Control characters in such text would
// reach the terminal as commands (move the cursor, set the window title,
// change colours), so they are printed escaped.
#pragma once

#include <string>
#include <string_view>

namespace mq::cli {

// The text with every control character (C0, DEL and the C1 range) and every
// byte that is not part of a valid UTF-8 character written as \xNN; all
// other characters, backslashes included, as they are.
std::string TerminalText(std::string_view text);

}  // namespace mq::cli
