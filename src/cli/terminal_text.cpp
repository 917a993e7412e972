#include "cli/terminal_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mq::cli {
namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

// The length of the valid UTF-8 character that starts `text` and whether it
// is a C1 control (U+0080..U+009F); 0 when the first byte starts none.
struct Utf8Character {
    std::size_t length = 0;
    bool control = false;
};

// The lead bytes of 2-, 3- and 4-byte characters, the bits they carry and
// the lowest character each length may encode (shorter ones are overlong).
struct Utf8Form {
    unsigned char firstLead, lastLead;
    std::size_t length;
    unsigned char bits;
    std::uint32_t lowest;
};
constexpr Utf8Form kUtf8Forms[] = {{0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800},
                                   {0xF0, 0xF4, 4, 0x07, 0x10000}};

Utf8Character ReadUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    for (const Utf8Form& form : kUtf8Forms) {
        if (lead < form.firstLead || lead > form.lastLead) continue;
        if (text.size() < form.length) return {};
        std::uint32_t code = lead & form.bits;
        for (std::size_t i = 1; i < form.length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & 0xC0) != 0x80) return {};
            code = code << 6 | (next & 0x3F);
        }
        if (code < form.lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
        return {form.length, code <= 0x9F};
    }
    return {};
}

// Appends the text as TerminalText writes it, but no more of it than fits in
// `room` characters (an escaped byte takes four); returns how many bytes of
// the text it wrote.
std::size_t AppendShown(std::string& out, std::string_view text, std::size_t room) {
    std::size_t used = 0, taken = 0;
    while (taken < text.size()) {
        const std::string_view rest = text.substr(taken);
        const auto byte = static_cast<unsigned char>(rest[0]);
        std::size_t length = 1;
        bool shown = byte >= 0x20 && byte != 0x7F;
        if (byte >= 0x80) {
            const Utf8Character character = ReadUtf8(rest);
            length = std::max<std::size_t>(character.length, 1);
            shown = character.length > 0 && !character.control;
        }
        const std::size_t width = shown ? 1 : 4 * length;
        if (room - used < width) break;
        used += width;
        if (shown) out += rest.substr(0, length);
        else
            for (std::size_t i = 0; i < length; ++i) AppendEscaped(out, static_cast<unsigned char>(rest[i]));
        taken += length;
    }
    return taken;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendShown(out, text, std::numeric_limits<std::size_t>::max());
    return out;
}

std::string ShortQuote(std::string_view text) {
    std::string out;
    if (AppendShown(out, text, kQuotedCharacters) < text.size()) out += "\u2026";
    return out;
}

}  // namespace mq::cli
