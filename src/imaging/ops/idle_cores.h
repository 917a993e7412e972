// The cores of this machine that no thread is running on or waiting for,
// read from the kernel's load line: how many threads may join the calling
// one without waiting for a core.
#pragma once

#include <cstddef>

namespace mq {

// The threads of the whole system running or ready to run, the calling one
// among them; 1 when the kernel's count cannot be read.
unsigned RunnableThreads();

// The idle cores now, beside the calling thread's.
std::size_t IdleCoreHelpers();

// The cores the calling thread may run on (its affinity mask), at least 1;
// the machine's cores when the mask cannot be read.
unsigned UsableCores();

}  // namespace mq
