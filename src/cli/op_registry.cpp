#include "cli/op_registry.h"

#include <stdexcept>

namespace mq::cli {

void OpRegistry::add(OpSpec spec) {
    if (find(spec.name)) throw std::logic_error("operation registered twice: " + spec.name);
    ops_.push_back(std::move(spec));
}

const OpSpec* OpRegistry::find(const std::string& name) const {
    for (const OpSpec& op : ops_)
        if (op.name == name) return &op;
    return nullptr;
}

}  // namespace mq::cli
