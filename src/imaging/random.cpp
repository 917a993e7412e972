/*
 * Hands out the single program-wide generator, built with seed 0 on first use.
 */
#include "imaging/random.h"

namespace mq {

RandomGenerator& ProgramRandom() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace mq
