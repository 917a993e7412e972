/*
 * Reads the frame flags into FrameOptions, checks that frame values come with --frame, and applies
 * the chosen frame at the end of a completed run. Each value is checked as it is parsed and throws
 * UsageError naming the flag. CheckFrameOptions must run after all flags are parsed, because the
 * flags can come in any order.
 */
#include "cli/frame_option.h"

#include <optional>

#include <charconv>

#include "cli/command_line.h"
#include "cli/engine_inputs.h"
#include "imaging/resources/catalogue.h"

namespace mq::cli {

namespace {

// A base-10 whole number that must fill the whole text and lie within min..max. For example, "12x"
// fails because ptr stops before end, and overflow fails through ec.
int Number(const std::string& text, const std::string& option, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        throw UsageError(option + " takes " + std::to_string(min) + ".." + std::to_string(max) + ", not \"" + text +
                         "\"");
    return value;
}

// Exactly six hex digits. For example, "FF8000" gives 0xFF8000, which shifts and truncates to R
// 255, G 128, B 0.
Rgb Colour(const std::string& text, const std::string& option) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (text.size() != 6 || ec != std::errc() || ptr != end)
        throw UsageError(option + " takes a colour RRGGBB in hexadecimal, not \"" + text + "\"");
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

ColourOffsets Offsets(const std::string& text, const std::string& option) {
    // a is the first comma and b the second. With no first comma, b stays npos and the text is
    // rejected.
    const std::size_t a = text.find(','), b = a == std::string::npos ? a : text.find(',', a + 1);
    if (b == std::string::npos || text.find(',', b + 1) != std::string::npos)
        throw UsageError(option + " takes three offsets R,G,B");
    // For example, "10,-5,0" has a = 2 and b = 5, which gives "10", "-5" and "0", each checked
    // within -255..255.
    return {Number(text.substr(0, a), option, -255, 255), Number(text.substr(a + 1, b - a - 1), option, -255, 255),
            Number(text.substr(b + 1), option, -255, 255)};
}

}  // namespace

bool ParseFrameOption(const std::string& option, const std::function<const std::string&()>& value,
                      FrameOptions& frame) {
    FrameChoice& c = frame.choice;
    // --frame returns before valuesGiven is set, so --frame alone does not count as frame values.
    if (option == "--frame") {
        c.addFrame = true;
        c.style = static_cast<FrameStyle>(Number(value(), option, 0, 5));
        return true;
    }
    // value() is called only once a flag has matched, so options that are not frame flags keep
    // their value for the other parsers.
    if (option == "--margin") c.margin = Number(value(), option, 0, 1000);
    else if (option == "--picture-frame") c.pictureFrame = Number(value(), option, 1, 12);
    else if (option == "--coloured-frame") c.colourFrame = Number(value(), option, 1, 5);
    else if (option == "--offsets") frame.values.offsets = Offsets(value(), option);
    else if (option == "--panel-distance") frame.values.panelDistance = Number(value(), option, 0, 500);
    else if (option == "--fill") c.fill = frame.values.fill = Colour(value(), option);
    else if (option == "--line") c.line = Colour(value(), option);
    else return false;
    // This flag lets CheckFrameOptions reject values given without --frame.
    frame.valuesGiven = true;
    return true;
}

void CheckFrameOptions(const FrameOptions& frame) {
    // Values with no frame would otherwise be ignored without a word.
    if (frame.valuesGiven && !frame.choice.addFrame) throw UsageError("the frame's values need --frame STYLE");
}

std::string FrameHelpText() {
    return "A whole effect adds the frame of --frame STYLE (0 solid, 1 lined, 2 realistic,\n"
           "3 coloured, 4 horizontal triptych, 5 brush strokes) with the frames window's\n"
           "values: --margin 0..1000 (150), --picture-frame 1..12 (1), --coloured-frame\n"
           "1..5 (1), --offsets R,G,B (-255..255 each, 0,0,0), --panel-distance 0..500\n"
           "(75), --fill RRGGBB (000000) and --line RRGGBB (FFFFFF). effect:14 frames IN\n"
           "as it is.\n";
}

void FrameRunResult(Bitmap& result, const Bitmap& source, const FrameOptions& frame, const RunContext& run) {
    // Only a brush-stroke frame needs the brush sheet and the source's mean.
    Bitmap workingTip;
    // workingTip is declared before the painter, so it lives at least as long as the painter built
    // from it.
    std::optional<FrameStrokePainter> painter;
    if (frame.choice.addFrame && frame.choice.style == FrameStyle::Brushstrokes) {
        const BrushTipPictures tips{resources::FindPicture("brush.tips"), nullptr, workingTip};
        painter.emplace(run, tips, SourceMean(source), frame.choice.fill);
    }
    // Styles other than brush strokes get a null painter.
    PictureFrameTools tools(frame.values, painter ? &*painter : nullptr);
    FrameCompletedRun(result, source.width(), source.height(), frame.choice, tools);
}

}  // namespace mq::cli
