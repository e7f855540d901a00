// Winged zombies in a running hunt: their folded wings shield the body below the head, and a flight opens them.
// A harpoon at the body sticks in flight and glances off once the zombie has landed; the flight touches neither
// the wearing armour nor how a tranquilliser catch takes the zombie.
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "tests/module/hunt/scene/RunningHunt.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class WingedFlightTest : public TracedHuntTest, public ::testing::WithParamInterface<int> {
protected:
    /// A zombie of the template that took off from x, 300 points up, for a roof a few hundred points ahead.
    std::shared_ptr<Zombie> takenOff(int templ, float x)
    {
        DebugVariables::sharedVariables()->zombiesStayInPlace = false;
        const auto zombie = zombieAt(x, templ);
        frames(2);
        zombie->roofAreas.clear();
        zombie->landingPlaces.clear();
        auto roof = ActionAreaRoofArea::create();
        roof->actionRect = engine::Rect{x + 400.0f, 300.0f, 100.0f, 50.0f};
        roof->areaWidth = 100.0f;
        zombie->roofAreas.push_back(roof);
        zombie->moveTarget = {x + 2000.0f, 0.0f};
        zombie->roofJumpsLeft = 1;
        zombie->teleportToPosition({x, 300.0f});
        zombie->hasJumped = true;
        zombie->checkSuitableLandingArea();
        seconds(0.25f);
        return zombie;
    }
    /// A harpoon fired from just left of the zombie's torso straight at it.
    void harpoonAtTorso(Zombie& zombie)
    {
        b2Body* torso = zombie.currentTorsoBody();
        const engine::Vec2 at = (torso ? Box2dHelper::toPixels(torso->GetPosition()) : zombie.getPosition());
        bullets.push_back(Bullet::createWithWorld(scene->world, EquipmentIdHarpoon1, 1.0f, at - engine::Vec2{60.0f, 0.0f},
                                                  0.0f, scene->player, false, 0.0f));
    }
    /// Frames until the zombie's flight is over and it stands again; true when it did.
    bool landed(Zombie& zombie)
    {
        if (!within(20 * fpsNow, [&] { return !zombie.flyAnimationOn; }))
            return false;
        seconds(1.0f);
        return true;
    }

    std::vector<std::shared_ptr<Bullet>> bullets;
};

TEST_P(WingedFlightTest, AFlightTakesTheBodyShieldOffAndTheLandingPutsItBack)
{
    ASSERT_NE(startOnGround(GetParam()), nullptr);
    struct Case {
        const char* name;
        int templ;
        int kind;
    };
    float x = -1100.0f;
    for (const Case c : {Case{"zombie 17", 33, 17}, Case{"zombie 104", 113, 29}, Case{"boss 17", 58, 820}}) {
        const auto zombie = takenOff(c.templ, x);
        x += 900.0f;
        ASSERT_EQ(static_cast<int>(zombie->info->zombieId), c.kind) << c.name;
        const bool armour = zombie->hasArmor;
        EXPECT_EQ(armour, c.kind == 29) << c.name << ": only zombie 104 wears armour";
        ASSERT_TRUE(zombie->flyAnimationOn) << c.name;
        EXPECT_FALSE(zombie->hasPermanentBodyArmor) << c.name << ": the wings are open";
        ASSERT_TRUE(landed(*zombie)) << c.name;
        EXPECT_TRUE(zombie->hasPermanentBodyArmor) << c.name << ": folded again";
        EXPECT_FALSE(zombie->hasShieldArmor) << c.name << ": the folded wings are no wearing armour";
        EXPECT_EQ(zombie->hasArmor, armour) << c.name;
        scene->requestActorRemoval(zombie);
        frames(2);
    }
}

TEST_P(WingedFlightTest, AHarpoonAtTheBodySticksInFlightAndGlancesOffAfterTheLanding)
{
    ASSERT_NE(startOnGround(GetParam()), nullptr);
    const auto flier = takenOff(33, -1000.0f); // zombie 17
    ASSERT_TRUE(flier->flyAnimationOn);
    harpoonAtTorso(*flier);
    EXPECT_TRUE(within(fpsNow / 2, [&] { return flier->isHarpooned; })) << "in flight";

    const auto lander = takenOff(33, 0.0f);
    ASSERT_TRUE(landed(*lander));
    harpoonAtTorso(*lander);
    EXPECT_FALSE(within(fpsNow / 2, [&] { return lander->isHarpooned; })) << "landed";
}

TEST_P(WingedFlightTest, ATranquilliserCatchAfterALandingPutsTheZombieToSleep)
{
    ASSERT_NE(startOnGround(GetParam()), nullptr);
    const auto zombie = takenOff(33, -1000.0f); // zombie 17
    ASSERT_TRUE(landed(*zombie));
    zombie->tranquilizerDartCount = 50;
    EXPECT_TRUE(within(5 * fpsNow, [&] { return zombie->isAsleep || zombie->caughtAsleep; }));
    EXPECT_TRUE(zombie->isAsleep);
    EXPECT_FALSE(zombie->caughtAsleep) << "it sleeps where it lies and waits for the cage";
    EXPECT_FALSE(zombie->removalRequested);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, WingedFlightTest, ::testing::Values(60, 30));

} // namespace
