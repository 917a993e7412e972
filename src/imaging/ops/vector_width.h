// The vector widths that routines with several forms choose from at run
// time: 16 bytes everywhere, 32 with AVX2, 64 with AVX-512 (its byte and
// word instructions on every width).
#pragma once

#include <vector>

namespace mq {

enum class VectorWidth { Bytes16 = 16, Bytes32 = 32, Bytes64 = 64 };

// The widest this processor runs.
VectorWidth WidestVectors();

// Every width this processor runs, narrowest first: the forms a test can
// compare.
std::vector<VectorWidth> UsableVectorWidths();

}  // namespace mq
