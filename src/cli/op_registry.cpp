/*
 * Keeps the operation rows, rejecting duplicate names and examples of the wrong length. It also
 * checks a run's --args and --params against a row.
 */
#include "cli/op_registry.h"

#include <stdexcept>

#include "cli/command_line.h"

namespace mq::cli {

std::vector<std::string> OpRow::argNames() const {
    std::vector<std::string> names;
    for (const OpArg& a : args) names.push_back(a.name);
    return names;
}

void OpRegistry::add(OpRow spec) {
    // find returns the first match, so a second row with the same name could never be reached.
    if (find(spec.name)) throw std::logic_error("operation registered twice: " + spec.name);
    // An empty example is allowed; any other example needs one value for each argument.
    if (!spec.example.empty() && spec.example.size() != spec.args.size())
        throw std::logic_error(spec.name + ": the example gives another number of arguments");
    ops_.push_back(std::move(spec));
}

const OpRow* OpRegistry::find(const std::string& name) const {
    for (const OpRow& op : ops_)
        if (op.name == name) return &op;
    return nullptr;
}

EffectParameters CheckInputs(const OpRow& op, const std::vector<int>& args,
                             const std::optional<std::array<int, 5>>& params) {
    // The count must match exactly; there are no optional arguments.
    if (args.size() != op.args.size())
        throw UsageError(op.name + " takes " + std::to_string(op.args.size()) + " --args values, " +
                         std::to_string(args.size()) + " given");
    // An unranged argument keeps the int limits, so any value passes here.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i] < op.args[i].min || args[i] > op.args[i].max)
            throw UsageError(op.name + ": " + op.args[i].name + " " + std::to_string(args[i]) + " is not " +
                             std::to_string(op.args[i].min) + ".." + std::to_string(op.args[i].max));
    if (!op.sliders) {
        // Operations without sliders return default-constructed parameters.
        if (params) throw UsageError(op.name + " reads no --params");
        return {};
    }
    // The row's own defaults are used without a range check.
    if (!params) return op.sliders->defaults;
    const std::array<int, 5>& p = *params;
    for (int k = 0; k < 5; ++k) {
        const runs::SliderRange& range = op.sliders->ranges[k];
        // For example, P2 = 150 against the range 0..100 throws "NAME: P2 = 150 is not 0..100".
        if (p[k] < range.min || p[k] > range.max)
            throw UsageError(op.name + ": P" + std::to_string(k + 1) + " = " + std::to_string(p[k]) + " is not " +
                             std::to_string(range.min) + ".." + std::to_string(range.max));
    }
    return {p[0], p[1], p[2], p[3], p[4]};
}

}  // namespace mq::cli
