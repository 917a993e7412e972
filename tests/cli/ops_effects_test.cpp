// mq-render's "effect:N" runs the effect's driver: every available effect is
// registered, draws the same picture twice from one seed at the source's
// size, and takes the finishing flags.
#include <gtest/gtest.h>

#include <string>

#include "cli/op_registry.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/runs/effect_drivers.h"
#include "support/codec_fixtures.h"
#include "support/op_runs.h"

namespace mq::cli {
namespace {

Bitmap RunEffectOp(int effect, FinishOptions finish = {}) {
    return test::RunRegisteredOp("effect:" + std::to_string(effect), test::PatternPicture(45, 31), {}, std::nullopt,
                                 finish, 5);
}

TEST(EffectOps, EveryAvailableEffectDrawsTheSamePictureTwiceFromOneSeedAtTheSourceSize) {
    for (const EffectDriverEntry& driver : AvailableEffectDrivers()) {
        const Bitmap first = RunEffectOp(driver.effect);
        EXPECT_EQ(first.width(), 45) << driver.name;
        EXPECT_EQ(first.height(), 31) << driver.name;
        EXPECT_EQ(first, RunEffectOp(driver.effect)) << driver.name;
    }
}

TEST(EffectOps, TakeTheFinishingFlags) {
    Bitmap softened = test::PatternPicture(45, 31);
    SoftenImage(softened);
    EXPECT_EQ(RunEffectOp(14, {.soften = true}), softened);
    EXPECT_NE(RunEffectOp(14, {.texture = true, .textureIndex = 2, .strength = 2}), test::PatternPicture(45, 31));
}

TEST(EffectOps, OnlyAvailableEffectsAreRegistered) {
    OpRegistry registry;
    RegisterAllOps(registry);
    for (int effect = 0; effect < 30; ++effect)
        EXPECT_EQ(registry.find("effect:" + std::to_string(effect)) != nullptr, FindEffectDriver(effect) != nullptr)
            << effect;
}

}  // namespace
}  // namespace mq::cli
