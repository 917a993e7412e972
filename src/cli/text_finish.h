// mq-render's text finish: one line of text written onto the result as the
// text window's OK writes it (shadow, smoothed text, preset or position,
// font and colour), so the text can be tried without a window.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "imaging/picture.h"

namespace mq::cli {

struct TextFinish {
    std::optional<std::string> text;  // --text (UTF-8); none: no text
    bool optionGiven = false;         // some other --text-... option was given
    int preset = 9;                   // --text-preset 0..9; 0 = --text-x, --text-y
    int x = 0, y = 0;                 // the position scroll bars for preset 0
    std::string font = "Liberation Sans";
    int size = 12;  // points
    bool bold = false;
    bool italic = false;
    Rgb colour{255, 255, 255};
    bool shadow = true;
};

// Takes `option` when it is one of the text options, reading its value
// through `value`; false for any other option.
bool ParseTextOption(const std::string& option, const std::function<const std::string&()>& value,
                     TextFinish& text);
// Throws UsageError for text options given without --text.
void CheckTextOptions(const TextFinish& text);
// The options' lines of the --help text.
std::string TextOptionsHelp();

}  // namespace mq::cli
