/*
 * Fills one registry with every operation family, one call per family.
 */
#include "cli/op_registry.h"

namespace mq::cli {

void RegisterFilterOps(OpRegistry& registry);
void RegisterGeometryOps(OpRegistry& registry);
void RegisterSketchOps(OpRegistry& registry);
void RegisterTextureOps(OpRegistry& registry);
void RegisterInkHatchingHalftoneOps(OpRegistry& registry);
void RegisterEffectOps(OpRegistry& registry);
void RegisterBrushOps(OpRegistry& registry);
void RegisterPaintingOps(OpRegistry& registry);
void RegisterRegionOps(OpRegistry& registry);
void RegisterShapeOps(OpRegistry& registry);
void RegisterColourOps(OpRegistry& registry);
void RegisterPreviewOps(OpRegistry& registry);

// One line a family; each family's ops live in ops_<family>.cpp.
void RegisterAllOps(OpRegistry& registry) {
    // all() returns rows in the order they were added, so this call order sets the order of the
    // operations. A name that two families register makes add throw std::logic_error at start-up.
    RegisterFilterOps(registry);
    RegisterGeometryOps(registry);
    RegisterSketchOps(registry);
    RegisterTextureOps(registry);
    RegisterInkHatchingHalftoneOps(registry);
    RegisterEffectOps(registry);
    RegisterBrushOps(registry);
    RegisterPaintingOps(registry);
    RegisterRegionOps(registry);
    RegisterShapeOps(registry);
    RegisterColourOps(registry);
    RegisterPreviewOps(registry);
}

}  // namespace mq::cli
