// An animal walking into an armed trap: it dies in it, except the boss runner and a ridden shark, which hand
// their rider to the trap; the tesla trap shocks instead of snapping shut.

#include "tests/module/hunt/ContactFixture.h"

#include "module/hunt/level/LevelHazard.h"
#include "module/util/SoundWrapper.h"
#include "module/util/SoundPlayer.h"

namespace {

// Adds a trap builder to the contact fixture. The trap is put together field by field, so it
// starts armed and open without playing through any opening, and one physics step is enough to
// spring it.
class HazardInTrapTest : public ContactTest {
protected:
    /// An armed, fully open trap of the equipment whose plate lies at the point.
    std::shared_ptr<TrapNormal> trapAt(EquipmentIds equipment, const engine::Vec2& at)
    {
        auto trap = qv_engine_allocator<TrapNormal>::allocWith([](TrapNormal& made) { return made.init(); });
        trap->equipmentId = equipment;
        trap->armed = true;
        trap->openTimer = 7.0f;
        trap->trapBody = boxFor(trap.get(), at, 10.0f, b2_dynamicBody, 0x2000, 0xFFFF);
        // The box just made is the head of the body's fixture list, so the whole box serves as the
        // plate that sets the trap off.
        trap->triggerFixture = trap->trapBody->GetFixtureList();
        nodes.push_back(trap);
        return trap;
    }
};

TEST_F(HazardInTrapTest, AnAnimalDiesInTheTrapUnlessItIsTheBossOrARiddenShark)
{
    // The boss runner and the shark each come with and without a rider, because the rider changes
    // the outcome: a riderless shark dies, while a riderless boss runner lives and still makes the
    // trap snap.
    enum Animal { Crab, BossRunner, RiddenBossRunner, RiddenShark, RiderlessShark };
    struct Case {
        const char* name;
        Animal animal;
        EquipmentIds trap;
        bool killed, riderCaught, snapped, shock;
    };
    const Case cases[] = {
        {"crab in a ground trap", Crab, EquipmentIdGroundTrap, true, false, true, false},
        {"crab in a tesla trap", Crab, EquipmentIdFlyingTeslaTrap, true, false, false, true},
        {"boss runner", BossRunner, EquipmentIdGroundTrap, false, false, true, false},
        {"ridden boss runner", RiddenBossRunner, EquipmentIdGroundTrap, false, true, true, false},
        {"ridden boss runner in a tesla trap", RiddenBossRunner, EquipmentIdFlyingTeslaTrap, false, true, false, true},
        {"ridden shark", RiddenShark, EquipmentIdGroundTrap, false, true, true, false},
        {"riderless shark", RiderlessShark, EquipmentIdGroundTrap, true, false, true, false},
    };
    const LevelHazard::CliffAreas none;
    for (const Case& c : cases) {
        world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        world->SetContactListener(&listener);
        nodes.clear();
        // The shock is read from a sound cache shared by all cases: what the crab's tesla case
        // leaves there must be gone before the boss runner's case expects no shock.
        SoundPlayer::sharedPlayer()->stopAllSounds();
        // A trap's sound plays only on screen: a hunt run before may have left the camera anywhere.
        SoundPlayer::sharedPlayer()->updateCameraPosition({0.0f, 0.0f}, 1.0f);

        std::shared_ptr<LevelHazard> hazard;
        switch (c.animal) {
        case Crab: hazard = LevelHazard::createCrawlingHazardWithWorld(world.get(), {0.0f, 0.0f}, WorldThemeBeach, none); break;
        case BossRunner:
        case RiddenBossRunner: hazard = LevelHazard::createHostileHazardBoss(world.get(), {0.0f, 0.0f}, WorldThemeSnow, none); break;
        case RiddenShark:
        case RiderlessShark:
            hazard = LevelHazard::createSharkHazardWithWorld(world.get(), {0.0f, 0.0f}, WorldThemeLagoon, 400.0f, false);
            break;
        }
        ASSERT_TRUE(hazard) << c.name;
        nodes.push_back(hazard);
        std::shared_ptr<Zombie> rider;
        if (c.animal == RiddenShark || c.animal == RiddenBossRunner) {
            // The rider is built 300 pixels from the trap, so he is caught through the animal that
            // carries him and not because he stood on the plate.
            rider = zombieAt({0.0f, 300.0f});
            hazard->putZombieOnBack(rider);
        }
        // Placed where the animal is now, so the two overlap and a single step brings the contact.
        auto trap = trapAt(c.trap, hazard->getPosition());
        step();

        EXPECT_EQ(hazard->killed, c.killed) << c.name;
        // A tesla trap that kills a crab stays untriggered (false or false), but one that takes a
        // rider counts as triggered though it never snaps (false or true).
        EXPECT_EQ(trap->triggered, c.snapped || c.riderCaught) << c.name;
        EXPECT_EQ(qv::SoundWrapper::isCached("wpn_tesla_shock_1.ogg"), c.shock) << c.name;
        if (rider) {
            EXPECT_EQ(rider->isCaught, c.riderCaught) << c.name;
            EXPECT_TRUE(trap->holdsCatch) << c.name;
            // Stops the test on an empty list, since front() below needs an element. The size of
            // one also shows that the animal was not caught along with its rider.
            ASSERT_EQ(trap->caughtActors.size(), 1u) << c.name;
            EXPECT_EQ(trap->caughtActors.front(), rider) << c.name;
        } else {
            EXPECT_FALSE(trap->holdsCatch) << c.name << ": the trap holds no animal";
        }
    }
}

} // namespace
