/*
 * Parses mq-render's argument list into a CommandLine and builds the help text. ParseCommandLine
 * walks the arguments once. It hands value-taking options to the value lambda and finish, frame
 * and text options to their helpers, and gathers everything else as names. The checks that join
 * several options run only after the walk. TakeNames runs last because it needs to know whether
 * --out-dir was given. Every refusal is thrown as a UsageError.
 */
#include "cli/command_line.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace mq::cli {

// from_chars must consume the whole text, so "12x" fails; it takes a leading minus but no plus
// sign or blank. A number too big for long long also comes back as "not a whole number", while one
// that fits but leaves the int range, such as 3000000000, is "out of range".
long long ParseNumber(const std::string& text, const std::string& what) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(what + ": \"" + text + "\" is not a whole number");
    if (value < -2147483648LL || value > 2147483647LL)
        throw UsageError(what + ": " + text + " is out of range");
    return value;
}

std::vector<int> ParseList(const std::string& text, const std::string& what) {
    // Splits on commas and parses each item with ParseNumber: "5" gives {5}, while "1,,2" and
    // "1,2," are refused because an item is empty.
    if (text.empty()) throw UsageError(what + ": no values given");
    std::vector<int> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // With no comma left, npos minus start still reaches past the end, so substr takes the
        // rest of the text.
        const std::string item = text.substr(start, comma - start);
        if (item.empty()) throw UsageError(what + ": \"" + text + "\" has an empty value");
        values.push_back(static_cast<int>(ParseNumber(item, what)));
        if (comma == std::string::npos) return values;
        start = comma + 1;
    }
}

namespace {

std::string Joined(const std::vector<std::string>& items, const std::string& separator = ",") {
    std::string text;
    // The separator goes before every item but the first.
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + items[i];
    return text;
}

std::string Range(int min, int max) { return std::to_string(min) + ".." + std::to_string(max); }

// The lines under an operation's name: its summary, the ranges of its
// arguments, its example and its sliders with their ranges and defaults.
void DescribeOp(std::ostringstream& out, const OpRow& op) {
    out << "      " << op.summary << "\n";
    std::vector<std::string> ranges;
    // Only arguments that report a range are listed.
    for (const OpArg& a : op.args)
        if (a.ranged()) ranges.push_back(a.name + " " + Range(a.min, a.max));
    if (!ranges.empty()) out << "      " << Joined(ranges, ", ") << "\n";
    std::vector<std::string> example;
    for (const int v : op.example) example.push_back(std::to_string(v));
    if (!example.empty()) out << "      e.g. --args " << Joined(example) << "\n";
    // An operation without sliders ends after its example line.
    if (!op.sliders) return;
    const EffectParameters& d = op.sliders->defaults;
    std::vector<std::string> sliders;
    // Always five sliders, P1..P5, are printed from the op's range table, and the five defaults
    // follow after a semicolon.
    for (int k = 0; k < 5; ++k) {
        const runs::SliderRange& range = op.sliders->ranges[k];
        sliders.push_back("P" + std::to_string(k + 1) + " " + Range(range.min, range.max));
    }
    out << "      --params " << Joined(sliders, ", ") << "; defaults " << d.P1 << "," << d.P2 << "," << d.P3 << ","
        << d.P4 << "," << d.P5 << "\n";
}

// A batch writes JPEG without a density and starts every effect from its
// own input, as the batch window does.
void CheckBatchOptions(const CommandLine& cl, bool dpiGiven) {
    // Called only when --out-dir was given; an empty value is refused here.
    if (cl.outDir->empty()) throw UsageError("--out-dir needs a folder");
    // The walk records --dpi in a flag, since only an explicit --dpi is refused.
    if (dpiGiven) throw UsageError("--dpi does not go with --out-dir (batch JPEG files carry no density)");
    if (cl.result) throw UsageError("--result does not go with --out-dir");
    if (cl.text.text) throw UsageError("--text does not go with --out-dir");
}

// --soften, --texture N and --strength S; false for another option.
bool ParseFinishOption(const std::string& option, const std::function<const std::string&()>& value,
                       FinishOptions& finish, bool& strengthGiven) {
    // value() moves the caller's index, so it is called only for the options that take a value.
    // Returning false leaves the argument to the later branches.
    if (option == "--soften") {
        finish.soften = true;
    } else if (option == "--texture") {
        const long long t = ParseNumber(value(), "--texture");
        // --texture 0 is a valid paper and still turns the texture on.
        if (t < 0 || t > 9) throw UsageError("--texture takes a paper number 0..9");
        finish.texture = true;
        finish.textureIndex = static_cast<int>(t);
    } else if (option == "--strength") {
        const long long s = ParseNumber(value(), "--strength");
        if (s < 0 || s > 2) throw UsageError("--strength takes 0, 1 or 2");
        finish.strength = static_cast<int>(s);
        strengthGiven = true;
    } else {
        return false;
    }
    return true;
}

// The operation and the pictures' names, from the arguments that are no
// options: OP and the inputs of a batch, or else OP IN OUT.
void TakeNames(CommandLine& cl, const std::vector<std::string>& names) {
    // With --out-dir the first name is OP and every other name is an input, at least one. Without
    // it, exactly three names are needed, as in OP a.png b.png.
    if (cl.outDir) {
        if (names.size() < 2) throw UsageError("expected OP --out-dir DIR IN... (see --help)");
        cl.op = names[0];
        cl.inputs.assign(names.begin() + 1, names.end());
        return;
    }
    // --overwrite can only be refused here, once it is known that no folder was given.
    if (cl.overwrite) throw UsageError("--overwrite needs --out-dir");
    if (names.size() != 3) throw UsageError("expected OP IN OUT (see --help)");
    cl.op = names[0];
    cl.input = names[1];
    cl.output = names[2];
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& argv) {
    CommandLine cl;
    std::vector<std::string> positional;
    bool strengthGiven = false;
    bool dpiGiven = false;
    // -h asks for the help only in the place of OP; elsewhere it is a name.
    if (!argv.empty() && argv[0] == "-h") {
        cl.help = true;
        return cl;
    }
    bool optionsEnded = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        // value() reads the next argument and moves i past it, so the loop never sees that value
        // as an option. At the end of argv it throws naming the option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= argv.size()) throw UsageError(a + " needs a value");
            return argv[++i];
        };
        if (optionsEnded) {
            positional.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help") {
            // --help returns at once: arguments after it are not read and no check runs. After --
            // it is a name like any other.
            cl.help = true;
            return cl;
        } else if (a == "--args") {
            cl.args = ParseList(value(), "--args");
        } else if (a == "--params") {
            const std::vector<int> p = ParseList(value(), "--params");
            // --params needs exactly five numbers; "1,2,3" is refused even though all three parse.
            if (p.size() != 5) throw UsageError("--params takes five values, P1..P5");
            cl.params = std::array<int, 5>{p[0], p[1], p[2], p[3], p[4]};
        } else if (a == "--seed") {
            const long long s = ParseNumber(value(), "--seed");
            // ParseNumber has already held the seed to the int range, so any non-negative value
            // fits an unsigned.
            if (s < 0) throw UsageError("--seed must not be negative");
            cl.seed = static_cast<unsigned>(s);
        } else if (ParseFinishOption(a, value, cl.finish, strengthGiven)) {
        } else if (a == "--dpi") {
            const long long d = ParseNumber(value(), "--dpi");
            if (d < 1 || d > 65535) throw UsageError("--dpi takes 1..65535");
            cl.dpi = static_cast<int>(d);
            dpiGiven = true;
        } else if (a == "--result") {
            cl.result = value();
        } else if (a == "--out-dir") {
            // A later --out-dir or --result replaces an earlier one.
            cl.outDir = value();
        } else if (a == "--overwrite") {
            cl.overwrite = true;
        } else if (ParseFrameOption(a, value, cl.frame)) {
        } else if (ParseTextOption(a, value, cl.text)) {
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            throw UsageError("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    // Because this runs after the walk, --strength may come before --texture on the line.
    if (strengthGiven && !cl.finish.texture) throw UsageError("--strength needs --texture");
    CheckFrameOptions(cl.frame);
    CheckTextOptions(cl.text);
    // The batch checks run before TakeNames, which also chooses between the batch form and the
    // single form by cl.outDir.
    if (cl.outDir) CheckBatchOptions(cl, dpiGiven);
    TakeNames(cl, positional);
    return cl;
}

std::string HelpText(const OpRegistry& registry) {
    std::ostringstream out;
    out << "usage: mq-render OP [--args a,b,..] [--params p1,p2,p3,p4,p5] [--seed N]\n"
           "                 [--soften] [--texture N --strength S] [--dpi D] [--result FILE] IN OUT\n"
           "       mq-render effect:N [options] --out-dir DIR [--overwrite] IN...\n"
           "       mq-render script:FILE.mbs [--seed N] [--soften] [--texture N --strength S] [--dpi D] IN OUT\n"
           "\n"
           "Runs one routine or effect on the picture IN (JPEG, PNG or BMP) and writes\n"
           "OUT (by its extension; a .jpg gets the density --dpi, 300 by default).\n"
           "Prints \"OP WxH ms\". An effect starts from the previous result --result FILE\n"
           "(the merge of effect:13 blends IN into it), by default from IN itself, as\n"
           "after opening a picture.\n"
           "\n"
           "With --out-dir every IN is converted into DIR as the batch window does:\n"
           "NAME_Marbeloquint.EXT, JPEG at quality 95 without density, PNG or BMP\n"
           "(other extensions get .bmp added). DIR is made when it is missing and the\n"
           "folder that holds it exists. Outputs already there are skipped unless\n"
           "--overwrite; an input whose output name an earlier input of the run has\n"
           "taken fails. A file that fails is reported and the others go on; the last\n"
           "line counts the files converted, skipped and failed, and the exit code is\n"
           "1 when any failed.\n"
           "\n"
           "With script:FILE.mbs the script file (as the script window saves it) runs on\n"
           "IN, which is both the source and the result as after opening it; each effect\n"
           "step draws with the step's values and the effect's defaults for empty ones,\n"
           "--soften applies to every effect and --texture once to the final result, and\n"
           "OUT is the final result. A file that fails its check is refused naming its line.\n"
           "\n"
           "OUT must end in .jpg, .jpeg, .png or .bmp and its folder must exist and be\n"
           "writable; both are checked before anything is drawn. -- ends the options:\n"
           "every argument after it is a name, even one such as -h or --help.\n"
           "\n"
        << FrameHelpText()
        << "\n"
        << TextOptionsHelp() << "\noperations:\n";
    // Each operation is listed by name with its argument names, then DescribeOp's indented lines.
    for (const OpRow& op : registry.all()) {
        out << "  " << op.name;
        if (!op.args.empty()) out << " --args " << Joined(op.argNames());
        out << "\n";
        DescribeOp(out, op);
    }
    return out.str();
}

}  // namespace mq::cli
