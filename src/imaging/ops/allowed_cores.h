// How many threads may join the calling one: the cores it may run on (its
// affinity), not the cores idle at this instant. The kernel shares busy
// cores among all runnable threads, so a team as large as the cores allowed
// gets the program its share of a busy desktop, where a team sized by the
// load line's momentary count of runnable threads mostly worked alone.
#pragma once

#include <cstddef>

namespace mq {

// The cores the calling thread may run on (its affinity), at least 1: a
// helper beyond them would only wait for a core.
unsigned AllowedCores();

// The helpers a team of the calling thread takes: one for each other core
// it may run on.
std::size_t OtherAllowedCores();

}  // namespace mq
