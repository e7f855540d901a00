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
    };
    // Zombie ids 31 and 34 (the swamp and the city ones) have the first sound, the others the second.
    for (const Case& c : {Case{105, "_Mysterious_zombie_hit_1.ogg"}, Case{106, "_Mysterious_zombie_hit_2.ogg"}}) {
        SCOPED_TRACE(c.templ);
        const auto zombie = zombieAt(-200.0f + 400.0f * static_cast<float>(c.templ - 105), c.templ);
        ASSERT_NE(zombie, nullptr);
        ASSERT_TRUE(zombie->isMysterious);
        frames(30);
        auto harpoon = Bullet::createWithWorld(scene->world, EquipmentIdHarpoon1, 0.0f, zombie->getPosition(), 0.0f,
                                               scene->player, false, 0.0f);
        harpoon->damage = 1;
        SoundPlayer::sharedPlayer()->stopAllSounds();
        zombie->harpoonHitAtPosition({0.0f, 10.0f}, harpoon, 0);
        // The delay is 60 frames at 60 per second, counted down by the frame ratio: just over 1 at 60 fps, just
        // under 2 at 30. The first tick that finds less than one frame left plays the sound: the 60th, or the
        // 31st at 30 fps.
        frames(fps == 60 ? 59 : 30);
        EXPECT_FALSE(playedSinceCleared(c.sound)) << "not before the delay ran out, " << fps << " fps";
        EXPECT_FALSE(playedSinceCleared(c.templ == 105 ? "_Mysterious_zombie_hit_2.ogg" : "_Mysterious_zombie_hit_1.ogg"));
        frames(1);
        EXPECT_TRUE(playedSinceCleared(c.sound)) << "on the frame it ran out, " << fps << " fps";
        SoundPlayer::sharedPlayer()->stopAllSounds();
        seconds(2.0f);
        EXPECT_FALSE(playedSinceCleared(c.sound)) << "once for one hit";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MysteriousHitSoundTest, ::testing::Values(60, 30));

} // namespace
