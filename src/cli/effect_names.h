// The effects' names as the settings panel's effect list shows them in
// English, for mq-render's help.
#pragma once

#include <string>
#include <string_view>

namespace mq::cli {

// The English language table as the program ships it: one text a line,
// line 0 first.
std::string_view EnglishTable();

// Line `line` of the English table, without its line end; empty past the end.
std::string EnglishLine(int line);

// The effect list's English text of effect 0..29, without the blanks some
// rows carry after it.
std::string EffectPanelName(int effect);

}  // namespace mq::cli
