#include "cli/op_registry.h"

namespace mq::cli {

void RegisterTextureOps(OpRegistry& registry);
void RegisterFilterOps(OpRegistry& registry);

// One line a family; each family's ops live in ops_<family>.cpp.
void RegisterAllOps(OpRegistry& registry) {
    RegisterTextureOps(registry);
    RegisterFilterOps(registry);
}

}  // namespace mq::cli
