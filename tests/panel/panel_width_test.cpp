/*
 * Checks the settings panel's client width for every catalogued effect: 547 for effects 15, 20 and
 * 28, and 525 for all others.
 */
#include "panel/panel_width.h"

#include <gtest/gtest.h>

#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

TEST(PanelWidth, IsWiderForTheThreeEffectsWithBrushButtons) {
    for (int effect = 0; effect < runs::kEffectCount; ++effect) {
        const bool brushButtons = effect == 15 || effect == 20 || effect == 28;
        EXPECT_EQ(PanelClientWidth(effect), brushButtons ? 547 : 525) << "effect " << effect;
    }
}

}  // namespace
}  // namespace mq
