// mq-render's operations run in memory on a picture made in code, with a
// headless host, as mq-render runs them once the input file is read.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/op_registry.h"
#include "imaging/headless_host.h"
#include "imaging/run_context.h"

namespace mq::test {

// Runs the registered operation `name` on `source` with the given --args,
// --params (none: the effect's defaults), finishing options and --seed, and
// gives the picture it would write, talking to `host`. An operation that is
// not registered, or arguments of the wrong count, are faults of the test.
inline Bitmap RunRegisteredOpWith(RenderHost& host, const std::string& name, Bitmap source,
                                  std::vector<int> args = {},
                                  std::optional<std::array<int, 5>> params = std::nullopt,
                                  const cli::FinishOptions& finish = {}, std::uint32_t seed = 0) {
    cli::OpRegistry registry;
    cli::RegisterAllOps(registry);
    const cli::OpRow* op = registry.find(name);
    if (!op) throw std::logic_error(name + " is not registered");
    if (op->args.size() != args.size()) throw std::logic_error(name + ": wrong argument count");
    RandomGenerator random(seed);
    EngineCaches caches;
    const RunContext run{host, random, caches};
    const EffectParameters checked = cli::CheckInputs(*op, args, params);
    cli::OpContext context{source, std::move(args), checked, finish, run};
    return op->call(context);
}

// The same with a headless host, as mq-render runs it.
inline Bitmap RunRegisteredOp(const std::string& name, Bitmap source, std::vector<int> args = {},
                              std::optional<std::array<int, 5>> params = std::nullopt,
                              const cli::FinishOptions& finish = {}, std::uint32_t seed = 0) {
    HeadlessHost host;
    return RunRegisteredOpWith(host, name, std::move(source), std::move(args), params, finish, seed);
}

// The names of every registered operation, in the order of --help.
inline std::vector<std::string> RegisteredOpNames() {
    cli::OpRegistry registry;
    cli::RegisterAllOps(registry);
    std::vector<std::string> names;
    for (const cli::OpRow& op : registry.all()) names.push_back(op.name);
    return names;
}

// An operation's name as a test's name: "effect:7" becomes effect_7.
inline std::string OpTestName(std::string name) {
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}

}  // namespace mq::test
