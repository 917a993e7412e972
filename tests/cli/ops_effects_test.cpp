// mq-render's "effect:N" runs the effect's driver: every effect of the table
// is registered, draws the same picture twice from one seed at the source's
// size, and takes the finishing flags.
#include <gtest/gtest.h>

#include <string>

#include "cli/op_registry.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/effect_table.h"
#include "support/codec_fixtures.h"
#include "support/op_runs.h"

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
