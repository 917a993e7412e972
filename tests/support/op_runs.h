// mq-render's operations run in memory on a picture made in code, with a
// headless host, as mq-render runs them once the input file is read.
#pragma once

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
// gives the picture it would write. An operation that is not registered, or arguments
// of the wrong count, are faults of the test.
inline Bitmap RunRegisteredOp(const std::string& name, Bitmap source, std::vector<int> args = {},
                              std::optional<std::array<int, 5>> params = std::nullopt,
                              const cli::FinishOptions& finish = {}, std::uint32_t seed = 0) {
    cli::OpRegistry registry;
    cli::RegisterAllOps(registry);
    const cli::OpSpec* op = registry.find(name);
    if (!op) throw std::logic_error(name + " is not registered");
    if (op->argNames.size() != args.size()) throw std::logic_error(name + ": wrong argument count");
    HeadlessHost host;
    RandomGenerator random(seed);
    EngineCaches caches;
    const RunContext run{host, random, caches};
    cli::OpContext context{source, std::move(args), params.value_or(std::array<int, 5>{}),
                           params.has_value(), finish, run};
    return op->run(context);
}

}  // namespace mq::test
