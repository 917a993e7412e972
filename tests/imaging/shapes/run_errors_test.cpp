// The trial's two sums over a run: every vector width against a plain sum,
// runs of every length around the blocks of 16, 32 and 64 bytes, the
// largest distances, and no byte read beyond the run's ends.
#include "imaging/shapes/run_errors.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/random.h"

namespace mq {
namespace {

RunErrors PlainErrors(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* t, int pixels) {
    RunErrors e;
    for (int i = 0; i < 3 * pixels; ++i) {
        e.before += std::abs(s[i] - d[i]);
        e.after += std::abs(s[i] - t[i]);
    }
    return e;
}

// Three runs of bytes, each placed with its last byte just before a page
// the process may not read (or its first just after one), so that a kernel
// reading past the run's ends stops the test.
class GuardedRuns {
public:
    GuardedRuns() : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
        void* m = mmap(nullptr, 7 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = static_cast<std::uint8_t*>(m);
        if (m != MAP_FAILED)
            for (int guard : {0, 2, 4, 6}) mprotect(base_ + guard * page_, page_, PROT_NONE);
    }
    ~GuardedRuns() {
        if (ready()) munmap(base_, 7 * page_);
    }
    bool ready() const { return base_ != static_cast<std::uint8_t*>(MAP_FAILED); }

    // Run k (0..2) of `bytes` bytes, copied from `from`, ending at a guard
    // page, or starting right after one.
    const std::uint8_t* place(int k, const std::uint8_t* from, int bytes, bool atEnd) {
        std::uint8_t* page = base_ + (2 * k + 1) * page_;
        std::uint8_t* p = atEnd ? page + page_ - bytes : page;
        if (bytes > 0) std::memcpy(p, from, bytes);  // an empty run may come from no buffer
        return p;
    }

private:
    std::size_t page_;
    std::uint8_t* base_ = nullptr;
};

TEST(RunErrors, MatchPlainSumsAtEveryWidthForEveryLengthWithoutReadingPastTheRun) {
    GuardedRuns guarded;
    ASSERT_TRUE(guarded.ready());
    RandomGenerator random(4);
    for (const VectorWidth width : UsableVectorWidths()) {
        const RunErrorsKernel kernel(width);
        for (int pixels = 0; pixels <= 120; ++pixels) {
            std::vector<std::uint8_t> s(3 * pixels), d(3 * pixels), t(3 * pixels);
            for (auto* run : {&s, &d, &t})
                for (std::uint8_t& b : *run) b = static_cast<std::uint8_t>(random.next(256));
            const RunErrors expected = PlainErrors(s.data(), d.data(), t.data(), pixels);
            for (const bool atEnd : {true, false}) {
                const std::uint8_t* gs = guarded.place(0, s.data(), 3 * pixels, atEnd);
                const std::uint8_t* gd = guarded.place(1, d.data(), 3 * pixels, atEnd);
                const std::uint8_t* gt = guarded.place(2, t.data(), 3 * pixels, atEnd);
                EXPECT_EQ(kernel(gs, gd, gt, pixels), expected)
                    << static_cast<int>(width) << " bytes, " << pixels << " pixels";
            }
        }
    }
}

TEST(RunErrors, AddUpTheLargestDistancesOfALongRun) {
    const int pixels = 20000;
    const std::vector<std::uint8_t> black(3 * pixels, 0), white(3 * pixels, 255);
    for (const VectorWidth width : UsableVectorWidths()) {
        const RunErrors e = RunErrorsKernel(width)(white.data(), black.data(), white.data(), pixels);
        EXPECT_EQ(e.before, 255LL * 3 * pixels);
        EXPECT_EQ(e.after, 0);
    }
}

}  // namespace
}  // namespace mq
