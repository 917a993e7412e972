#include "cli/op_registry.h"

namespace mq::cli {

void RegisterTextureOps(OpRegistry& registry);
void RegisterGeometryOps(OpRegistry& registry);

// One line a family; each family's ops live in ops_<family>.cpp.
void RegisterAllOps(OpRegistry& registry) {
    RegisterTextureOps(registry);
    RegisterGeometryOps(registry);
}

}  // namespace mq::cli
