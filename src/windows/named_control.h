// Every control is made with its component name: the other windows, the
// language tables and the tests find it by that name.
#pragma once

#include <utility>

#include <QAnyStringView>

namespace mq {

// new Control(args...), named.
template <typename Control, typename... Args>
Control* MakeNamed(QAnyStringView name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(name);
    return control;
}

}  // namespace mq
