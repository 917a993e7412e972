/*
 * Parses the --text options into a TextFinish, one option at a time. ParseTextOption fills the
 * field an option names and tells the caller whether it knew the option. CheckTextOptions runs
 * once after all options to refuse text settings given without --text. TextOptionsHelp gives the
 * matching usage lines.
 */
#include "cli/command_line.h"
#include "cli/text_finish.h"

namespace mq::cli {
namespace {

// The check is made on the wide value before narrowing, so an out-of-range number is refused
// rather than wrapped; e.g. --text-size 0 gives "--text-size takes 1..1000".
int Ranged(const std::string& text, const std::string& what, int min, int max) {
    const long long v = ParseNumber(text, what);
    if (v < min || v > max)
        throw UsageError(what + " takes " + std::to_string(min) + ".." + std::to_string(max));
    return static_cast<int>(v);
}

}  // namespace

bool ParseTextOption(const std::string& option, const std::function<const std::string&()>& value,
                     TextFinish& text) {
    // --text returns before optionGiven is set, so --text on its own never trips CheckTextOptions.
    if (option == "--text") {
        text.text = value();
        return true;
    }
    if (option == "--text-preset") text.preset = Ranged(value(), option, 0, 9);
    else if (option == "--text-x") text.x = Ranged(value(), option, -1000000, 1000000);
    else if (option == "--text-y") text.y = Ranged(value(), option, -1000000, 1000000);
    else if (option == "--text-font") text.font = value();
    else if (option == "--text-size") text.size = Ranged(value(), option, 1, 1000);
    else if (option == "--text-bold") text.bold = true;
    else if (option == "--text-italic") text.italic = true;
    else if (option == "--text-no-shadow") text.shadow = false;
    else if (option == "--text-colour") {
        const std::vector<int> c = ParseList(value(), option);
        // Needs exactly three parts, each a byte: 255,128,0 passes, while 256,0,0 or 1,2 is
        // refused.
        if (c.size() != 3 || c[0] < 0 || c[0] > 255 || c[1] < 0 || c[1] > 255 || c[2] < 0 || c[2] > 255)
            throw UsageError("--text-colour takes red,green,blue, each 0..255");
        text.colour = {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                       static_cast<std::uint8_t>(c[2])};
    } else {
        // Options it does not know are left to the caller without calling value(), so no argument
        // is consumed.
        return false;
    }
    // Records that some text setting came, whatever its order relative to --text; CheckTextOptions
    // checks this after all options are read.
    text.optionGiven = true;
    return true;
}

void CheckTextOptions(const TextFinish& text) {
    if (text.optionGiven && !text.text) throw UsageError("the --text-... options need --text");
}

std::string TextOptionsHelp() {
    return "  --text T [--text-preset N] [--text-x X --text-y Y] [--text-font NAME]\n"
           "         [--text-size PT] [--text-bold] [--text-italic] [--text-colour R,G,B]\n"
           "         [--text-no-shadow]\n"
           "      writes T onto the result as the text window's OK does: preset N (1 top left\n"
           "      .. 9 bottom right, the default; 0 = the position X, Y), Liberation Sans 12,\n"
           "      white, with a black shadow one pixel right and down\n";
}

}  // namespace mq::cli
