// The routines and effects mq-render can run, by name.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq::cli {

// The finishing options of a run as the settings panel would give them.
struct FinishOptions {
    bool soften = false;
    bool texture = false;
    int textureIndex = 0;  // 0..9
    int strength = 0;      // 0..2
};

struct OpContext {
    Bitmap& source;          // the input picture; an operation may change it
    std::vector<int> args;   // --args, checked against the op's argument names
    std::array<int, 5> params{};  // --params P1..P5
    bool paramsGiven = false;
    FinishOptions finish;
    const RunContext& run;  // the host, the generator seeded by --seed, the caches
};

struct OpSpec {
    std::string name;
    // The routine's own arguments, in its own order (a destination size or a
    // crop rectangle first where it takes one).
    std::vector<std::string> argNames;
    std::string summary;
    std::function<Bitmap(OpContext&)> run;  // gives the picture to write
};

class OpRegistry {
public:
    void add(OpSpec spec);
    const OpSpec* find(const std::string& name) const;
    const std::vector<OpSpec>& all() const { return ops_; }

private:
    std::vector<OpSpec> ops_;
};

// Registers every family of operations; each family has a function of its own.
void RegisterAllOps(OpRegistry& registry);

}  // namespace mq::cli
