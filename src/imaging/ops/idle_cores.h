// The cores of this machine that no thread is running on or waiting for,
// read from the kernel's load line: how many threads may join the calling
// one without waiting for a core.
#pragma once

#include <cstddef>

namespace mq {

// The threads of the whole system running or ready to run, the calling one
// among them; 1 when the kernel's count cannot be read.
unsigned RunnableThreads();

// The cores the calling thread may run on (the program may have been told
// to keep to some of them), at least 1.
unsigned UsableCores();

// The idle cores now, beside the calling thread's, and no more than the
// other cores it may run on: threads beyond those would take turns on its
// cores and hold every round up.
std::size_t IdleCoreHelpers();

}  // namespace mq
