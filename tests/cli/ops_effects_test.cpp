// mq-render's "effect:N" runs the effect's driver: every effect of the table
// is registered, draws the same picture twice from one seed at the source's
// size, and takes the finishing flags; a work picture beyond the limits is
// refused naming the photograph.
#include <gtest/gtest.h>

#include <string>

#include "cli/op_registry.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/effect_table.h"
#include "support/codec_fixtures.h"
#include "support/op_runs.h"
#include "support/uniform_picture.h"

namespace mq::cli {
namespace {

Bitmap RunEffectOp(int effect, FinishOptions finish = {}) {
    return test::RunRegisteredOp("effect:" + std::to_string(effect), test::PatternPicture(45, 31), {}, std::nullopt,
                                 finish, 5);
}

TEST(EffectOps, EveryEffectDrawsTheSamePictureTwiceFromOneSeedAtTheSourceSize) {
    for (int effect = 0; effect < runs::kEffectCount; ++effect) {
        const Bitmap first = RunEffectOp(effect);
        EXPECT_EQ(first.width(), 45) << effect;
        EXPECT_EQ(first.height(), 31) << effect;
        EXPECT_EQ(first, RunEffectOp(effect)) << effect;
    }
}

TEST(EffectOps, TakeTheFinishingFlags) {
    Bitmap softened = test::PatternPicture(45, 31);
    SoftenImage(softened);
    EXPECT_EQ(RunEffectOp(14, {.soften = true}), softened);
    EXPECT_NE(RunEffectOp(14, {.texture = true, .textureIndex = 2, .strength = 2}), test::PatternPicture(45, 31));
}

// Pen and ink 2 pads the photograph by 9 pixels on every side for its
// threshold; the turned sketch fails its run, the padding throws through.
TEST(EffectOps, AWorkPictureBeyondTheLimitsIsRefusedNamingThePhotograph) {
    const std::pair<int, std::string> cases[] = {
        {0, "The effect's work picture for this photograph (24000 x 2) would exceed the limit of 32768 x 15001 "
            "pixels."},
        {21, "The effect's work picture for this photograph (32768 x 2) would exceed the limit of 32768 pixels in "
             "width."},
    };
    for (const auto& [effect, message] : cases) {
        try {
            test::RunRegisteredOp("effect:" + std::to_string(effect),
                                  test::Uniform(effect == 0 ? 24000 : 32768, 2, {90, 120, 150}));
            ADD_FAILURE() << "effect " << effect << " drew";
        } catch (const std::exception& refused) {
            EXPECT_EQ(refused.what(), message);
        }
    }
}

TEST(EffectOps, EveryEffectOfTheTableIsRegisteredAndNoOther) {
    OpRegistry registry;
    RegisterAllOps(registry);
    for (int effect = -1; effect <= runs::kEffectCount; ++effect) {
        const bool inTable = effect >= 0 && effect < runs::kEffectCount;
        EXPECT_EQ(registry.find("effect:" + std::to_string(effect)) != nullptr, inTable) << effect;
        EXPECT_EQ(registry.find("preview:" + std::to_string(effect)) != nullptr, inTable) << effect;
    }
}

}  // namespace
}  // namespace mq::cli
