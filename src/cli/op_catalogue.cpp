#include "cli/op_registry.h"

namespace mq::cli {

void RegisterFilterOps(OpRegistry& registry);
void RegisterGeometryOps(OpRegistry& registry);
void RegisterPencilAndInkOps(OpRegistry& registry);
void RegisterTextureOps(OpRegistry& registry);
void RegisterPencilInkOps(OpRegistry& registry);
void RegisterEffectOps(OpRegistry& registry);
void RegisterBrushOps(OpRegistry& registry);
void RegisterShapeOps(OpRegistry& registry);
void RegisterColourOps(OpRegistry& registry);
void RegisterPreviewOps(OpRegistry& registry);

// One line a family; each family's ops live in ops_<family>.cpp.
void RegisterAllOps(OpRegistry& registry) {
    RegisterFilterOps(registry);
    RegisterGeometryOps(registry);
    RegisterPencilAndInkOps(registry);
    RegisterTextureOps(registry);
    RegisterPencilInkOps(registry);
    RegisterEffectOps(registry);
    RegisterBrushOps(registry);
    RegisterShapeOps(registry);
    RegisterColourOps(registry);
    RegisterPreviewOps(registry);
}

}  // namespace mq::cli
