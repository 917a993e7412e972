// What a run hands an engine besides its pictures and parameters: the host
// it talks to the program through, the program-wide random generator and
// the caches the program keeps from one run to the next.
//
// The program makes one RunContext for each run from its own host, its one
// generator and its one EngineCaches, so engines that do not seed the
// generator draw from it as the runs before left it, and a cache filled by
// one run serves the next. mq-render, the benchmarks and the tests pass a
// generator they seeded and caches of their own.
//
//     RandomGenerator random(11);
//     EngineCaches caches;
//     const RunContext run{host, random, caches};
//     PaintSobelSketch(src, dst, params, finish, run);
//
// Engines reach nothing else: no global generator, no static cache.
#pragma once

#include "imaging/engine_caches.h"
#include "imaging/host.h"
#include "imaging/random.h"

namespace mq {

struct RunContext {
    RenderHost& host;
    RandomGenerator& random;
    EngineCaches& caches;
};

}  // namespace mq
