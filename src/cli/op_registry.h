// The routines and effects mq-render can run: one table with a row per
// operation (its name, its own arguments with their ranges, the sliders it
// reads with their defaults and ranges, a summary and the call), from which
// --help, the checking of --args and --params, and the defaults all come.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "imaging/effect_parameters.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"
#include "imaging/runs/effect_catalogue.h"

namespace mq::cli {

// The finishing options of a run as the settings panel would give them.
struct FinishOptions {
    bool soften = false;
    bool texture = false;
    int textureIndex = 0;  // 0..9
    int strength = 0;      // 0..2
};

// One of a routine's own arguments (--args): its name and the values it
// takes. An argument without a range takes any whole number; the routine
// then checks it against the picture.
struct OpArg {
    std::string name;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();

    bool ranged() const { return min != std::numeric_limits<int>::min() || max != std::numeric_limits<int>::max(); }
};

// The sliders P1..P5 an engine reads (--params): the defaults it starts
// from and the range of each, as the settings panel's sliders have them.
struct OpSliders {
    EffectParameters defaults;
    std::array<runs::SliderRange, 5> ranges{};
};

// What a row's call gets: the input picture (the call may change it), the
// checked --args, the parameters (--params or the row's defaults), the
// finishing options and the run context.
struct FrameOptions;

struct OpContext {
    Bitmap& source;
    std::vector<int> args;
    EffectParameters params;
    FinishOptions finish;
    const RunContext& run;  // the host, the generator seeded by --seed, the caches
    const Bitmap* previousResult = nullptr;  // --result; none: the input picture
    const FrameOptions* frame = nullptr;  // --frame and its values; none: no frame
    // A script's step, whose pictures its runner has counted against the
    // memory free: a whole effect does not count them again.
    bool memoryCounted = false;
};

// One row of the table: an operation mq-render runs by name.
struct OpRow {
    std::string name;
    // The routine's own arguments, in its own order (a destination size or a
    // crop rectangle first where it takes one).
    std::vector<OpArg> args;
    std::optional<OpSliders> sliders;  // engines only
    std::string summary;
    std::function<Bitmap(OpContext&)> call;  // gives the picture to write
    // Arguments that suit a small photograph: the example of --help and of
    // the pinned results.
    std::vector<int> example = {};
    // Whole effects start from a previous result (--result).
    bool startsFromResult = false;

    std::vector<std::string> argNames() const;
};

class OpRegistry {
public:
    void add(OpRow spec);
    const OpRow* find(const std::string& name) const;
    const std::vector<OpRow>& all() const { return ops_; }

private:
    std::vector<OpRow> ops_;
};

// Checks --args and --params against the row and gives the parameters its
// call reads: the row's defaults when no --params are given. Throws
// UsageError naming the operation and the value at fault.
EffectParameters CheckInputs(const OpRow& op, const std::vector<int>& args,
                             const std::optional<std::array<int, 5>>& params);

// Registers every family of operations; each family has a function of its own.
void RegisterAllOps(OpRegistry& registry);

}  // namespace mq::cli
