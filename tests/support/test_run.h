// The run context of an engine test. It converts to the RunContext an
// engine takes, so a call reads Engine(..., test::TestRun(host)).
//
// By default a run has a generator of its own (seeded as asked, 0
// otherwise) and fresh caches. Tests of what engines leave in the
// generator, or of a cache that later runs find built, hand in the
// generator and caches the tests share (ProgramGenerator, ProgramCaches),
// as the program hands its one of each to every run.
#pragma once

#include <cstdint>

#include "imaging/run_context.h"

namespace mq::test {

inline RandomGenerator& ProgramGenerator() {
    static RandomGenerator generator;
    return generator;
}

inline EngineCaches& ProgramCaches() {
    static EngineCaches caches;
    return caches;
}

class TestRun {
public:
    explicit TestRun(RenderHost& host, std::uint32_t seed = 0)
        : ownRandom_(seed), context_{host, ownRandom_, ownCaches_} {}
    TestRun(RenderHost& host, RandomGenerator& random) : context_{host, random, ownCaches_} {}
    TestRun(RenderHost& host, RandomGenerator& random, EngineCaches& caches) : context_{host, random, caches} {}
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    operator const RunContext&() const { return context_; }
    RandomGenerator& random() const { return context_.random; }

private:
    RandomGenerator ownRandom_;
    EngineCaches ownCaches_;
    RunContext context_;
};

}  // namespace mq::test
