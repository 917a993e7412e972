/*
 * Asks the processor once for its widest vector support and lists every width up to it, comparing
 * the enum's byte counts.
 */
#include "imaging/ops/vector_width.h"

namespace mq {

VectorWidth WidestVectors() {
    // The function-local static runs the feature checks on the first call only and keeps the
    // answer.
    static const VectorWidth widest = [] {
        if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
            return VectorWidth::Bytes64;
        if (__builtin_cpu_supports("avx2")) return VectorWidth::Bytes32;
        return VectorWidth::Bytes16;
    }();
    return widest;
}

std::vector<VectorWidth> UsableVectorWidths() {
    std::vector<VectorWidth> widths;
    for (VectorWidth w : {VectorWidth::Bytes16, VectorWidth::Bytes32, VectorWidth::Bytes64})
        if (w <= WidestVectors()) widths.push_back(w);
    return widths;
}

}  // namespace mq
