// mq-render's command line:
//   mq-render OP [--args a,b,..] [--params p1,p2,p3,p4,p5] [--seed N]
//             [--soften] [--texture N --strength S] [--dpi D] [--result FILE] IN OUT
//   mq-render effect:N [options] --out-dir DIR [--overwrite] IN...
//   mq-render script:FILE.mbs [--seed N] [--soften] [--texture N --strength S] [--dpi D] IN OUT
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/frame_option.h"
#include "cli/op_registry.h"
#include "cli/text_finish.h"

namespace mq::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool help = false;
    std::string op;
    std::vector<int> args;
    std::optional<std::array<int, 5>> params;
    std::optional<unsigned> seed;
    FinishOptions finish;
    FrameOptions frame;  // --frame STYLE and its values (effects only)
    int dpi = 300;
    std::optional<std::string> result;  // the previous result picture (effects only)
    std::string input;
    std::string output;
    // A batch: every input converted into this folder under its batch name.
    std::optional<std::string> outDir;
    bool overwrite = false;  // replace batch outputs that are already there
    std::vector<std::string> inputs;
    TextFinish text;  // --text and its options: the text written onto the result
};

// A whole number (UsageError naming `what` otherwise), and a comma list of them.
long long ParseNumber(const std::string& text, const std::string& what);
std::vector<int> ParseList(const std::string& text, const std::string& what);

// Throws UsageError with a message that names the faulty argument.
CommandLine ParseCommandLine(const std::vector<std::string>& argv);

// The --help text: the options, then every operation with its arguments.
std::string HelpText(const OpRegistry& registry);

}  // namespace mq::cli
