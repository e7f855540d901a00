// A harpoon hit on a mysterious zombie: its own hit sound follows one second later, from the zombie's tick, once.
#include "module/hunt/gear/Bullet.h"
#include "module/util/GameSettings.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MysteriousHitSoundTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {};

// The sound cache learns every name played (a sound that fails to load too), so emptying it and asking
// for the name tells whether that sound played since.
bool playedSinceCleared(const std::string& name) { return qv::SoundWrapper::isCached(name); }

TEST_P(MysteriousHitSoundTest, TheHitSoundPlaysOnceWhenTheSixtyFrameDelayRunsOut)
{
    const int fps = GetParam();
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    GameSettings::sharedSettings().updateSounds(true);
    DebugVariables::sharedVariables()->zombieNoReaction = true;
    DebugVariables::sharedVariables()->zombiesStayInPlace = true;
    struct Case {
        int templ;
        const char* sound;
        const char* other;
    };
    // Zombie ids 31 and 34 (the swamp and the city ones) have the first sound, the others the second.
    const char* const first = "_Mysterious_zombie_hit_1.ogg";
    const char* const second = "_Mysterious_zombie_hit_2.ogg";
    const Case cases[] = {{105, first, second}, {106, second, first}, {107, second, first},
                          {108, first, second}, {109, second, first}};
    float x = -1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        const auto zombie = zombieAt(x, c.templ);
        x += 500.0f;
        ASSERT_NE(zombie, nullptr);
        ASSERT_TRUE(zombie->isMysterious);
        frames(30);
        auto harpoon = Bullet::createWithWorld(scene->world, EquipmentIdHarpoon1, 0.0f, zombie->getPosition(), 0.0f,
                                               scene->player, false, 0.0f);
        harpoon->damage = 1;
        SoundPlayer::sharedPlayer()->stopAllSounds();
        zombie->harpoonHitAtPosition({0.0f, 10.0f}, harpoon, 0);
        // The first tick after the hit finds 60 frames; the count falls by whole frames of the frame ratio, so
        // the tick that finds none left comes one second later at either rate: 60 ticks on at 60 per second,
        // 30 at 30.
        frames(fps == 60 ? 60 : 30);
        EXPECT_FALSE(playedSinceCleared(c.sound)) << "not before the delay ran out, " << fps << " fps";
        frames(1);
        EXPECT_TRUE(playedSinceCleared(c.sound)) << "on the frame it ran out, " << fps << " fps";
        EXPECT_FALSE(playedSinceCleared(c.other)) << "the zombie's own sound only";
        SoundPlayer::sharedPlayer()->stopAllSounds();
        seconds(2.0f);
        EXPECT_FALSE(playedSinceCleared(c.sound)) << "once for one hit";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MysteriousHitSoundTest, ::testing::Values(60, 30));

} // namespace
