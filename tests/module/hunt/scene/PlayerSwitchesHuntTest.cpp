// The hunt's switches for its player, at 60 and 30 frames per second: the speed factor sets the top walking speed,
// the infinite-ammo switch fills the guns, and the one-touch switch decides whether a finger beside the player
// walks it and a tap at the target shoots.
#include "engine/events/InputInjector.h"
#include "engine/scene/Director.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/hunt/scene/HuntTrace.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

class OneTouchHuntTest : public ZombieWorldTest, public testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    void SetUp() override
    {
        ZombieWorldTest::SetUp();
        hunt_trace::setWatcher([this](const std::string& kind, const std::string&) { happenings.push_back(kind); });
    }
    void TearDown() override
    {
        hunt_trace::setWatcher(nullptr);
        ZombieWorldTest::TearDown();
    }
    static engine::InputInjector& fingers() { return *engine::Director::instance().getInputInjector(); }
    /// The screen point at this offset from the player's body.
    engine::Vec2 besideThePlayer(const engine::Vec2& offset) const
    {
        const auto& hunter = scene->player;
        return hunter->getParent()->convertToWorldSpace(Box2dHelper::toPixels(hunter->mainBody->GetPosition()) + offset);
    }
    int shots() const { return static_cast<int>(std::count(happenings.begin(), happenings.end(), "shot")); }

    std::vector<std::string> happenings;
};

TEST_P(OneTouchHuntTest, AFingerBesideThePlayerWalksItAndATapAtTheRestedTargetShootsOnlyInOneTouchMode)
{
    const auto [oneTouch, fps] = GetParam();
    DebugVariables::sharedVariables()->oneTouchControls = oneTouch;
    ASSERT_NE(start(fps), nullptr);
    DebugVariables::sharedVariables()->zombieNoReaction = true;
    DebugVariables::sharedVariables()->zombiesStayInPlace = true;
    seconds(7.0f); // past the ship's ride-in
    putPlayerAt(-1400.0f);
    seconds(0.5f);
    Controls& hud = *scene->controls;
    EXPECT_EQ(hud.isOneTouchMode(), oneTouch) << "the controls report the switch";
    const auto& hunter = scene->player;
    hud.addWeaponWithId(EquipmentIdHarpoon1);
    hud.switchToWeaponWithId(EquipmentIdHarpoon1);
    hud.weaponChanged(EquipmentIdHarpoon1);

    // A finger 60 points right of the player, held for a second.
    const float startX = hunter->getPositionX();
    fingers().touchBegan(1, besideThePlayer({60.0f, 0.0f}));
    seconds(1.0f);
    const float walked = hunter->getPositionX() - startX;
    fingers().touchEnded(1, besideThePlayer({60.0f, 0.0f}));
    seconds(1.0f);
    if (oneTouch) {
        // It walks until the finger is within 50 points, some 10 points on.
        EXPECT_GT(walked, 5.0f) << "the finger walks the player right";
        EXPECT_LT(walked, 40.0f) << "and stops near it";
    } else {
        EXPECT_NEAR(walked, 0.0f, 1.0f) << "a free touch does nothing";
    }

    // A zombie ahead; the shoot button held aims the gun, and taps land 40 points from the target.
    const auto zombie = zombieAt(hunter->getPositionX() + 200.0f, kOrdinaryZombieTemplate);
    ASSERT_TRUE(zombie);
    seconds(0.5f);
    ASSERT_LT(hunter->closestTargetPosition.distance(zombie->getPosition()), 1.0f) << "the level's aim found the zombie";
    const auto tapAtTheTarget = [&] {
        const engine::Vec2 at = hunter->getParent()->convertToWorldSpace(hunter->closestTargetPosition + engine::Vec2{40.0f, 0.0f});
        fingers().touchBegan(3, at);
        fingers().touchEnded(3, at);
    };
    const engine::Vec2 shootButton{hud.shootRect.midX(), hud.shootRect.midY()};
    fingers().touchBegan(2, shootButton);
    tapAtTheTarget();
    frames(1);
    EXPECT_EQ(shots(), 0) << "a tap before the crosshair rests on the target";
    seconds(0.5f);
    if (oneTouch) {
        EXPECT_GT(hunter->touchAimFrames, 5.0f) << "the crosshair rests on the target";
    }
    tapAtTheTarget();
    seconds(0.2f);
    EXPECT_EQ(shots(), oneTouch ? 1 : 0) << "a tap at the rested target shoots only in one-touch mode";
    fingers().touchEnded(2, shootButton);
    seconds(0.2f);
    EXPECT_EQ(shots(), 1) << (oneTouch ? "lifting the shoot button does not shoot again" : "the button shoots on release");
}

INSTANTIATE_TEST_SUITE_P(BySwitchAndFrameRate, OneTouchHuntTest, testing::Combine(testing::Bool(), testing::Values(60, 30)),
                         [](const testing::TestParamInfo<std::tuple<bool, int>>& info) {
                             return std::string(std::get<0>(info.param) ? "OneTouch" : "Buttons") + std::to_string(std::get<1>(info.param));
                         });

// The speed factor scales the player's top walking speed (8 metres a second at the default 1).
class PlayerSpeedHuntTest : public ZombieWorldTest, public testing::WithParamInterface<int> {
protected:
    /// Metres the player walks in the second after a second of walking, in a hunt of the speed factor.
    float topSpeed(float factor)
    {
        DebugVariables::sharedVariables()->playerSpeedFactor = factor;
        if (!start(GetParam()))
            return 0.0f;
        seconds(7.0f); // past the ship's ride-in
        putPlayerAt(-1400.0f);
        seconds(0.5f);
        const auto& hunter = scene->player;
        EXPECT_FLOAT_EQ(hunter->maxSpeed, 8.0f * factor);
        scene->controls->moveInput = 1.0f;
        seconds(1.0f);
        const float from = hunter->mainBody->GetPosition().x;
        seconds(1.0f);
        const float speed = hunter->mainBody->GetPosition().x - from;
        engine::Director::instance().reset();
        return speed;
    }
};

TEST_P(PlayerSpeedHuntTest, ASpeedFactorOfTwoDoublesThePlayersTopWalkingSpeed)
{
    const float usual = topSpeed(1.0f);
    const float doubled = topSpeed(2.0f);
    // The walking force is clamped before the step that integrates it, so the walk settles one frame's push
    // above its limit: some 0.45 m/s at 60 frames a second, 0.9 m/s at 30, the same at either factor.
    const float push = GetParam() == 60 ? 0.45f : 0.9f;
    EXPECT_NEAR(usual, 8.0f + push, 0.1f) << "metres a second";
    EXPECT_NEAR(doubled, 16.0f + push, 0.1f) << doubled << " against " << usual << " metres a second";
}

INSTANTIATE_TEST_SUITE_P(ByFrameRate, PlayerSpeedHuntTest, testing::Values(60, 30));

TEST_F(ZombieWorldTest, TheInfiniteAmmoSwitchGivesThePlayersGunsTenThousandShots)
{
    for (const bool infinite : {false, true}) {
        SCOPED_TRACE(infinite ? "switch on" : "switch off");
        DebugVariables::sharedVariables()->infiniteAmmo = infinite;
        ASSERT_NE(start(), nullptr);
        const auto& states = scene->player->weapon->weaponStates;
        ASSERT_GT(states.size(), static_cast<std::size_t>(EquipmentIdHarpoon1));
        ASSERT_TRUE(states[EquipmentIdHarpoon1]);
        EXPECT_EQ(states[EquipmentIdHarpoon1]->ammo, infinite ? 10000 : 1000);
        engine::Director::instance().reset();
    }
}

} // namespace
