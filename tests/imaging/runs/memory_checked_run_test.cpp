// An effect's run is refused before its driver starts when its pictures
// would not fit in the memory free, unless they were counted already (a
// script's step); a work picture past the limits is refused naming the
// photograph.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/memory_checked_run.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"

namespace mq {
namespace {

struct CheckCase {
    const char* name;
    std::optional<int> spare;  // the bytes free beyond what the run needs; none: counted already
    bool drawn;
};

class MemoryChecked : public testing::TestWithParam<CheckCase> {};

TEST_P(MemoryChecked, DrawsOnlyARunThatFitsOrWasCounted) {
    const CheckCase& c = GetParam();
    const Bitmap photograph = test::PatternPicture(40, 30);
    const std::uint64_t needed = EffectRunBytes(runs::effect::kPencilSketch1, {40, 30}, std::nullopt);
    const std::optional<std::uint64_t> free = c.spare ? std::optional(needed + *c.spare) : std::nullopt;
    bool drawn = false;
    const RunOutcome outcome =
        MemoryCheckedRun(runs::effect::kPencilSketch1, photograph, std::nullopt, free, [&] {
            drawn = true;
            RunOutcome stopped;
            stopped.end = RunEnd::Stopped;
            return stopped;
        });
    EXPECT_EQ(drawn, c.drawn);
    if (c.drawn) {
        EXPECT_EQ(outcome.end, RunEnd::Stopped) << "the driver's own outcome";
    } else {
        EXPECT_EQ(outcome.end, RunEnd::Failed);
        EXPECT_EQ(outcome.error, *EffectMemoryRefusal(runs::effect::kPencilSketch1, {40, 30}, std::nullopt, *free));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, MemoryChecked,
                         testing::Values(CheckCase{"JustFits", 0, true},
                                         CheckCase{"OneByteShort", -1, false},
                                         CheckCase{"CountedAlready", std::nullopt, true}),
                         test::CaseName());

TEST(MemoryCheckedRun, AWorkPicturePastTheLimitsIsRefusedInThePhotographsTerms) {
    const Bitmap photograph = test::PatternPicture(40, 30);
    try {
        MemoryCheckedRun(13, photograph, std::nullopt, std::nullopt,
                         []() -> RunOutcome { throw PictureTooLargeError("too large", 32768, 15001); });
        FAIL() << "no refusal";
    } catch (const WorkPictureLimitError& refused) {
        EXPECT_EQ(std::string(refused.what()), "The effect's work picture for this photograph (40 x 30) would exceed "
                                               "the limit of 32768 x 15001 pixels.");
    }
}

}  // namespace
}  // namespace mq
