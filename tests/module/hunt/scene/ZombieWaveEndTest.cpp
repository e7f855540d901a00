// A zombie-wave hunt played to its end: it ends only once every zombie of the wave is caught, and then
// the cleared wave is counted and saved.
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"
#include "tests/support/SavedSections.h"

#include <gtest/gtest.h>

namespace {

class ZombieWaveEndTest : public ZombieWorldTest {
protected:
    void SetUp() override
    {
        ZombieWorldTest::SetUp();
        GameState::sharedState()->zombieWaveHunt = true;
        auto& wave = *GameData::sharedData()->getZombieWaveData();
        wave.active = true;
        wave.waveNumber = 3;
    }
    void TearDown() override
    {
        GameState::sharedState()->zombieWaveHunt = false;
        ZombieWorldTest::TearDown();
    }
    int popupType() const
    {
        const auto* popup = dynamic_cast<const GameplayPopup*>(scene->endPopup.get());
        return popup ? popup->popupType : -1;
    }
    /// Catches the zombie the way a hit on a zombie that vanishes when hit does: it leaves the level caught.
    void catchByHit(const std::shared_ptr<Zombie>& zombie)
    {
        zombie->vanishesWhenHit = true;
        zombie->catchType = EquipmentIdHarpoon1;
        zombie->wasCaughtByHit = true;
        zombie->removeActorInstantly();
    }
    bool waveSaved() const { return support::SavedSections::pairs().count(GameData::kZombieWaveInfoKey) == 1; }
    /// The wave number in the saved section, read back as a restore after login reads it.
    int savedWaveNumber() const
    {
        const auto pairs = support::SavedSections::pairs();
        const auto text = pairs.find(GameData::kZombieWaveInfoKey);
        if (text == pairs.end())
            return -1;
        auto data = GameData::sharedData();
        data->updateGameProgressWithDictionary(json11::Json::object{{GameData::kZombieWaveInfoKey, text->second}});
        return data->getZombieWaveData()->waveNumber;
    }
};

TEST_F(ZombieWaveEndTest, TheLastCatchEndsTheHuntAndTheClearedWaveIsSaved)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto first = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    const auto second = zombieAt(-800.0f, kOrdinaryZombieTemplate);
    ASSERT_TRUE(first && second);
    // The empty level spawns nothing itself: these two are the whole wave.
    scene->level->totalZombieCount = 2;
    support::SavedSections::mark();

    // One of the two caught: the hunt goes on, longer than any end sequence lasts.
    catchByHit(first);
    seconds(10.0f);
    EXPECT_EQ(scene->level->caughtZombieCount, 1);
    EXPECT_FALSE(scene->endSequenceStarted);
    EXPECT_EQ(popupType(), -1) << "no ending yet";
    EXPECT_EQ(GameData::sharedData()->getZombieWaveData()->waveNumber, 3);
    EXPECT_FALSE(waveSaved());

    // The last one caught: the end sequence runs and the wave-won ending follows.
    catchByHit(second);
    seconds(10.0f);
    EXPECT_EQ(scene->level->caughtZombieCount, 2);
    EXPECT_TRUE(scene->endSequenceStarted);
    EXPECT_EQ(popupType(), GameplayPopupTypeZombieWaveWon);
    EXPECT_EQ(GameData::sharedData()->getZombieWaveData()->waveNumber, 4);
    EXPECT_TRUE(GameData::sharedData()->getZombieWaveData()->active) << "the next wave is open";
    EXPECT_EQ(savedWaveNumber(), 4);
}

} // namespace
