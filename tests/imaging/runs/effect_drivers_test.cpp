// Which effects can be drawn: those whose engines are built, each by its
// driver's name; numbers outside the catalogue have none.
#include <gtest/gtest.h>

#include <string>

#include "imaging/runs/effect_drivers.h"

namespace mq {
namespace {

TEST(EffectDrivers, TheBuiltEffectsHaveTheirDrivers) {
    const std::pair<int, std::string> built[] = {
        {0, "ProcessPencilSketch"},      {1, "ProcessSobelFilter"},     {2, "ProcessColourSobel"},
        {3, "ProcessPenandInkSketch"},   {7, "ProcessPainting4"},       {14, "ProcessNoFilter"},
        {21, "ProcessPenandInkSketch2"}, {23, "ProcessNewPencilSketch"}, {24, "ProcessPencilSketch5"},
        {26, "ProcessHalfToneLines"},
    };
    for (const auto& [effect, name] : built) {
        const EffectDriverEntry* driver = FindEffectDriver(effect);
        ASSERT_NE(driver, nullptr) << effect;
        EXPECT_EQ(driver->name, name);
        EXPECT_EQ(driver->effect, effect);
    }
}

TEST(EffectDrivers, NumbersOutsideTheCatalogueHaveNone) {
    for (int effect : {-1, 30, 1000}) EXPECT_EQ(FindEffectDriver(effect), nullptr) << effect;
}

TEST(EffectDrivers, AreListedByRisingNumber) {
    int last = -1;
    for (const EffectDriverEntry& driver : AvailableEffectDrivers()) {
        EXPECT_GT(driver.effect, last);
        last = driver.effect;
    }
}

}  // namespace
}  // namespace mq
