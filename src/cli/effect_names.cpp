/*
 * Reads single lines of the English table and trims effect names taken from it.
 */
#include "cli/effect_names.h"

#include "imaging/runs/effect_catalogue.h"

namespace mq::cli {

std::string EnglishLine(int line) {
    std::string_view table = EnglishTable();
    // Skips `line` line ends. When the table runs out, the view becomes empty, so any line past
    // the end comes back empty.
    for (int at = 0; at < line && !table.empty(); ++at) {
        const std::size_t end = table.find('\n');
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
    }
    std::string_view text = table.substr(0, table.find('\n'));
    // Drops the CR of a CRLF line end.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return std::string(text);
}

std::string EffectPanelName(int effect) {
    std::string name = runs::RowText(runs::RowOfEffect(effect), EnglishLine);
    // For a name made only of blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and the
    // name becomes empty.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

}  // namespace mq::cli
