#include "cli/op_registry.h"

namespace mq::cli {

void RegisterFilterOps(OpRegistry& registry);

// One line a family; each family's ops live in ops_<family>.cpp.
void RegisterAllOps(OpRegistry& registry) {
    (void)registry;
    RegisterFilterOps(registry);
}

}  // namespace mq::cli
