// The run context of an engine test: the test's host, a generator of the
// test's own (seeded as asked, 0 otherwise) and fresh caches. It converts to
// the RunContext an engine takes, so a call reads Engine(..., test::TestRun(host)).
#pragma once

#include <cstdint>

#include "imaging/run_context.h"

namespace mq::test {

class TestRun {
public:
    explicit TestRun(RenderHost& host, std::uint32_t seed = 0) : random(seed), context_{host, random, caches} {}
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    operator const RunContext&() const { return context_; }
    const RunContext& context() const { return context_; }

    RandomGenerator random;
    EngineCaches caches;

private:
    RunContext context_;
};

}  // namespace mq::test
