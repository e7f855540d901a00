// The time a harpoon shot takes to charge fully, in a running hunt at 60 and 30 frames per second: the carried
// harpoon's own reload seconds, as the controls hand them on, not one time for every harpoon.
#include "module/data/tables/EquipmentIds.h"
#include "engine/events/InputInjector.h"
#include "module/hunt/controls/Controls.h"
#include "tests/module/hunt/scene/RunningHunt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

engine::Vec2 centre(const engine::Rect& rect)
{
    return engine::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
}

/// The frame rate, and the carried harpoon with the harpoon table's reload seconds.
struct Case {
    int fps;
    EquipmentIds harpoon;
    float seconds;
};

class HarpoonChargeTest : public RunningHuntTest, public testing::WithParamInterface<Case> {};

TEST_P(HarpoonChargeTest, TheHeldShootButtonChargesFullyInTheHarpoonsReloadSeconds)
{
    const Case& c = GetParam();
    GameData::sharedData()->getMiscData()->primaryWeaponId = c.harpoon;
    ASSERT_TRUE(start(c.fps));
    stillZombies();
    seconds(400.0f / 60.0f);
    Player& hunter = *scene->player;
    ASSERT_EQ(hunter.currentWeaponId, c.harpoon);
    EXPECT_FLOAT_EQ(hunter.fullChargeFrames, std::round(60.0f * c.seconds));

    // Held from empty, the charge is full after the seconds of play at either rate.
    auto controls = hunter.getControls();
    ASSERT_TRUE(controls);
    auto& fingers = *engine::Director::instance().getInputInjector();
    fingers.touchBegan(2, centre(controls->shootRect));
    frames(1);
    ASSERT_TRUE(controls->isChargingWeapon());
    const float from = hunter.chargeFrames;
    const int framesToFull = static_cast<int>(std::lround(c.seconds * static_cast<float>(c.fps)));
    int held = 1;
    while (hunter.chargeRatio < 1.0f && held < 200) {
        frames(1);
        ++held;
    }
    fingers.touchEnded(2, centre(controls->shootRect));
    EXPECT_NEAR(from, 60.0f / static_cast<float>(c.fps), 1e-3f) << "the first held frame charges one frame's worth";
    // The ratio shows the charge a frame late, and the settled frame tracker's rate sits a hair off 1 or 2.
    EXPECT_GE(held, framesToFull);
    EXPECT_LE(held, framesToFull + 2);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HarpoonChargeTest,
                         testing::Values(Case{60, EquipmentIdHarpoon1, 1.0f}, Case{60, EquipmentIdHarpoon2, 0.5f},
                                         Case{60, EquipmentIdHarpoon3, 0.3f}, Case{30, EquipmentIdHarpoon1, 1.0f},
                                         Case{30, EquipmentIdHarpoon2, 0.5f}, Case{30, EquipmentIdHarpoon3, 0.3f}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.param.fps) + "fps_harpoon" + std::to_string(static_cast<int>(info.param.harpoon));
                         });

} // namespace
