// The gun's rhythm in a running scene at 60 and 30 frames per second: delays, pauses and ammunition.
#include "engine/events/EventCustom.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/gear/WeaponStateInfo.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <cmath>

namespace {

// Pulls the trigger of a real gun inside a running scene and checks when it fires, what it answers
// and how its ammunition falls, at two frame rates. SetUp puts the gun in the scene, whose frames
// drive its timers, and listens for the shot and last-bullet events, gathered in fired and
// lastShots. Tests usually load a gun before switching to it, then pull and step frames. The
// answers of pullTrigger tell the states apart: 1 for a shot, -1 while paused, -2 when empty.
class WeaponTest : public ActorWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        settle(GetParam());
        weapon = Weapon::create();
        ASSERT_TRUE(weapon);
        scene->addChild(weapon.get());
        listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
            "EVENT_WEAPON_FIRED", [this](engine::EventCustom* event) {
                // The event carries a pointer to the gun's id; the number is copied at once, so
                // the list does not depend on how long the sender keeps it.
                fired.push_back(*static_cast<const int*>(event->getUserData()));
            }));
        listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("EVENT_LAST_BULLET_FIRED", [this] { ++lastShots; }));
    }
    void TearDown() override
    {
        // The callbacks reach into this fixture, so they are dropped before the gun and the scene
        // go.
        listeners.clear();
        weapon.reset();
        ActorWorldTest::TearDown();
    }
    float frameSeconds() const { return 1.0f / static_cast<float>(fpsNow); }
    /// Pulls every frame until a pull fires; the seconds waited, or -1 after the limit.
    float secondsUntilFired(float limit, bool weak = false)
    {
        // The pull comes before the step, so a gun that is ready gives 0 and n counts the frames
        // waited. An answer other than 1 just costs a frame.
        for (int n = 0; n * frameSeconds() <= limit; ++n) {
            if (weapon->pullTrigger(weak) == 1)
                return static_cast<float>(n) * frameSeconds();
            frames(1);
        }
        return -1.0f;
    }

    std::shared_ptr<Weapon> weapon;
    std::vector<CustomListenerHandle> listeners;
    std::vector<int> fired;
    int lastShots = 0;
};

// Relies on the order of the ids: whatever lies at or below the plain harpoon counts as a harpoon
// gun, and the mysterious one is named apart. A new id in that range would be treated as one too.
bool isHarpoonGun(int id) { return id <= EquipmentIdPlainHarpoon || id == EquipmentIdMysteriousHarpoonGun; }

TEST_P(WeaponTest, EveryGunFiresWithItsDelayAndCountsItsAmmunition)
{
    struct Case {
        EquipmentIds id;
        float delay; // seconds before the next pull fires; harpoons wait for the flight instead
    };
    const Case cases[] = {
        {EquipmentIdHarpoon1, 0.5f},    {EquipmentIdHarpoon2, 0.5f},      {EquipmentIdHarpoon3, 0.5f},
        {EquipmentIdPlainHarpoon, 0.5f}, {EquipmentIdNetGun, 1.5f},       {EquipmentIdTranquilizerGun, 0.05f},
        {EquipmentIdBombGun, 2.0f},     {EquipmentIdTeslaGun, 0.5f},      {EquipmentIdFreezerGun, 0.5f},
        {EquipmentIdMysteriousTranquilizerGun, 0.5f}, {EquipmentIdMysteriousHarpoonGun, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Three rounds for two shots: one is left at the end, so the last-bullet event must stay
        // silent for each gun.
        weapon->setAmmoToWeapon(c.id, 3);
        weapon->switchToWeapon(c.id);
        fired.clear();
        ASSERT_EQ(weapon->pullTrigger(), 1);
        EXPECT_EQ(fired, std::vector<int>{c.id});
        EXPECT_EQ(weapon->weaponTotalAmmoWith(c.id), 2);
        EXPECT_FALSE(weapon->canChangeWeapon());
        if (isHarpoonGun(c.id)) {
            // Busy until the harpoon's flight ends, however long the delay is over.
            EXPECT_LT(secondsUntilFired(c.delay + 0.5f), 0.0f);
            EXPECT_FALSE(weapon->shotDelayActive);
            weapon->shootingFinished();
            EXPECT_EQ(weapon->pullTrigger(), 1);
        } else {
            // The lower bound forgives a millisecond of rounding, the upper one two frames. For
            // the net gun at 30 frames per second the wait must lie between 1.499 and about 1.568
            // s.
            const float waited = secondsUntilFired(c.delay + 0.5f);
            EXPECT_GE(waited, c.delay - 0.001f);
            EXPECT_LE(waited, c.delay + 2.0f * frameSeconds() + 0.001f);
        }
        EXPECT_EQ(fired.size(), 2u) << "a burst of one: the burst timer fires nothing more";
        // Waits out the delay once more without pulling, so a burst timer would have had time to
        // fire. For the tranquilizer gun at 30 that is 1.5 frames, rounded up to 2, plus 2.
        frames(static_cast<int>(std::ceil(c.delay * static_cast<float>(fpsNow))) + 2);
        EXPECT_EQ(fired.size(), 2u);
        EXPECT_EQ(weapon->weaponTotalAmmoWith(c.id), 1);
        // Ends the second shot, so the next case switches from an idle gun.
        weapon->shootingFinished();
        EXPECT_TRUE(weapon->canChangeWeapon());
        EXPECT_EQ(lastShots, 0);
    }
}

TEST_P(WeaponTest, TheLastShotPausesTheGunForASecondThenItIsEmpty)
{
    weapon->setAmmoToWeapon(EquipmentIdTranquilizerGun, 1);
    weapon->switchToWeapon(EquipmentIdTranquilizerGun);
    ASSERT_EQ(weapon->pullTrigger(), 1);
    // A tenth of a second, 6 frames at 60 or 3 at 30, is enough for the event to arrive and is
    // well inside the pause of one second.
    frames(static_cast<int>(0.1f * static_cast<float>(fpsNow)));
    EXPECT_EQ(lastShots, 1);
    EXPECT_TRUE(weapon->shootingPaused);
    EXPECT_EQ(weapon->pullTrigger(), -1) << "paused";
    frames(fpsNow + 2);
    EXPECT_FALSE(weapon->shootingPaused);
    EXPECT_EQ(weapon->pullTrigger(), -2);
    EXPECT_EQ(fired.size(), 1u) << "an empty gun announces nothing";
    EXPECT_EQ(weapon->pullTrigger(), -2) << "and stays unchanged";
}

TEST_P(WeaponTest, AWeakPullShortensTheDelay)
{
    struct Case {
        EquipmentIds id;
        float delay;
    };
    // A weak pull scales the delay by the same 0.6 as the power: 1.5 s becomes 0.9 for the net
    // gun, and 0.05 becomes 0.03 for the tranquilizer gun.
    for (const Case& c : {Case{EquipmentIdNetGun, 0.9f}, Case{EquipmentIdTranquilizerGun, 0.03f}}) {
        SCOPED_TRACE(c.id);
        weapon->setAmmoToWeapon(c.id, 5);
        weapon->switchToWeapon(c.id);
        frames(fpsNow); // past the switch
        ASSERT_EQ(weapon->pullTrigger(true), 1);
        EXPECT_FLOAT_EQ(weapon->shotPower, 0.6f);
        const float waited = secondsUntilFired(2.0f, true);
        EXPECT_GE(waited, c.delay - 0.001f);
        EXPECT_LE(waited, c.delay + 2.0f * frameSeconds() + 0.001f);
        // Lets the delay of the second shot run out before the next gun is loaded.
        frames(2 * fpsNow);
    }
}

TEST_P(WeaponTest, RefillsStopAtTheCapAndPauseTheGun)
{
    // Setting the ammunition also sets the cap. One shot leaves 3, and adding 5 would make 8,
    // which is cut back to 4.
    weapon->setAmmoToWeapon(EquipmentIdNetGun, 4);
    weapon->switchToWeapon(EquipmentIdNetGun);
    ASSERT_EQ(weapon->pullTrigger(), 1);
    // Outlasts the net gun's own 1.5 s delay, so the refusal after the refill can come from the
    // refill pause alone.
    frames(2 * fpsNow);
    weapon->addAmmoToWeapon(EquipmentIdNetGun, 5);
    EXPECT_EQ(weapon->weaponTotalAmmoWith(EquipmentIdNetGun), 4) << "never above the cap";
    EXPECT_EQ(weapon->pullTrigger(), -1) << "the net gun pauses half a second after a refill";
    // Whole-number division gives 15 frames at 60 and 7 at 30, both short of half a second. The
    // next wait brings the sums to 32 and 16 frames, just past it.
    frames(fpsNow / 4);
    EXPECT_EQ(weapon->pullTrigger(), -1);
    frames(fpsNow / 4 + 2);
    EXPECT_EQ(weapon->pullTrigger(), 1);

    weapon->setAmmoToWeapon(EquipmentIdTeslaGun, 7);
    EXPECT_EQ(weapon->weaponTotalAmmoWith(EquipmentIdTeslaGun), 7);
    EXPECT_EQ(weapon->weaponStates[EquipmentIdTeslaGun]->maxAmmo, 7) << "a set raises the cap too";
}

TEST_P(WeaponTest, ABadGunIdChangesNothing)
{
    weapon->setAmmoToWeapon(EquipmentIdTeslaGun, 2);
    weapon->switchToWeapon(EquipmentIdTeslaGun);
    // One id for no gun, one for equipment that is ammunition, and one number far outside the
    // list; the gun in hand must keep its id, count and picture.
    for (EquipmentIds bad : {EquipmentIdNoWeapon, EquipmentIdNetAmmo, static_cast<EquipmentIds>(99)}) {
        weapon->switchToWeapon(bad);
        weapon->addAmmoToWeapon(bad, 3);
        weapon->setAmmoToWeapon(bad, 3);
        EXPECT_EQ(weapon->weaponTotalAmmoWith(bad), 0);
    }
    EXPECT_EQ(weapon->currentWeaponId, EquipmentIdTeslaGun);
    EXPECT_EQ(weapon->formatedWeaponAmmoString(), "Ammo:, 2");
    EXPECT_TRUE(weapon->weaponStates[EquipmentIdTeslaGun]->weaponSpriteContainer->isVisible());
}

TEST_P(WeaponTest, SwitchingSetsTheGunsTuningAndDropsTheLaser)
{
    weapon->switchToWeapon(EquipmentIdNetGun);
    EXPECT_TRUE(weapon->showsThrowPreview);
    EXPECT_TRUE(weapon->hasAutoaim);
    EXPECT_FLOAT_EQ(weapon->previewGravity, 23.0f);
    EXPECT_FLOAT_EQ(weapon->distanceCompensationAmount, 250.0f);
    EXPECT_EQ(weapon->getLocalBarrelPosition(), (engine::Vec2{29.0f, 0.0f}));
    // The dot and line need both flags: a mounted sight and a clear path.
    weapon->hasLaserSight = true;
    weapon->laserPathClear = true;
    frames(1);
    EXPECT_TRUE(weapon->laserDot->isVisible());
    EXPECT_TRUE(weapon->laserLine->isVisible());

    weapon->switchToWeapon(EquipmentIdPlainHarpoon);
    EXPECT_FALSE(weapon->hasLaserSight);
    // Set again after the switch, so the missing sight is the one thing left to hide the dot.
    weapon->laserPathClear = true;
    frames(1);
    EXPECT_FALSE(weapon->laserDot->isVisible()) << "hidden until the owner sets the sight again";
    EXPECT_EQ(weapon->triggerThresholdFrames, 1);
    EXPECT_FALSE(weapon->showsThrowPreview);
    EXPECT_FALSE(weapon->weaponStates[EquipmentIdNetGun]->weaponSpriteContainer->isVisible());

    weapon->switchToWeapon(EquipmentIdMysteriousHarpoonGun);
    EXPECT_EQ(weapon->rightHandPoint, (engine::Vec2{-9.0f, 7.0f}));
    EXPECT_FLOAT_EQ(weapon->upperBodyKickAngle, 0.0f);
    EXPECT_FLOAT_EQ(weapon->defaultAngle, GameData::sharedData()->weaponDefaultAngleWithId(10));
    weapon->switchToWeapon(EquipmentIdBombGun);
    EXPECT_FLOAT_EQ(weapon->defaultAngle, 5.0f) << "the bomb gun keeps the plain angle";
}

TEST_P(WeaponTest, TheReloadDelayCountsDownOnlyWhileTheGunIsIdle)
{
    weapon->setAmmoToWeapon(EquipmentIdHarpoon1, 3);
    weapon->switchToWeapon(EquipmentIdHarpoon1);
    EXPECT_EQ(weapon->currentState->reloadDelayFrames, 0) << "the harpoon record gives none";
    EXPECT_FLOAT_EQ(weapon->reloadDelayRatio(), 0.0f);
    weapon->currentState->reloadDelayLeft = 12.0f; // ignored: the state has no length
    EXPECT_TRUE(weapon->canShootOrReload());

    // The length is given by hand, in units of 1/60 s. Activating fills the remaining time to the
    // full 30, hence a ratio of 1.
    weapon->currentState->reloadDelayFrames = 30;
    weapon->activateReloadDelay();
    EXPECT_FLOAT_EQ(weapon->reloadDelayRatio(), 1.0f);
    EXPECT_FALSE(weapon->canShootOrReload());
    // A test frame is one frame unit at 60 and two at 30; the delay runs out after 30 units either way, even
    // when the last step takes it below zero.
    frames(12 * fpsNow / 60);
    EXPECT_NEAR(weapon->reloadDelayRatio(), 0.6f, 0.01f);
    // The trigger does not ask about the reload delay: it fires with 18 units left, so a caller
    // that wants to respect the delay has to check canShootOrReload first.
    ASSERT_EQ(weapon->pullTrigger(), 1);
    frames(fpsNow); // past the shooting delay, the harpoon still flying
    EXPECT_NEAR(weapon->reloadDelayRatio(), 0.6f, 0.01f) << "held while the harpoon flies";
    weapon->shootingFinished();
    // At 30 these are 10 frames or 20 units, so the remaining 18 end at about -2, and a negative
    // rest must also count as ready.
    frames(18 * fpsNow / 60 + 1);
    EXPECT_LE(weapon->currentState->reloadDelayLeft, 0.0f);
    EXPECT_TRUE(weapon->canShootOrReload());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, WeaponTest, ::testing::Values(60, 30));

} // namespace
