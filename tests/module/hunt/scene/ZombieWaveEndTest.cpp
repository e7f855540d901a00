// A zombie-wave hunt played to its end: it ends only once every zombie of the wave is caught, and then
// the cleared wave is counted and saved.
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"
#include "module/net/NetDataMgr.h"
#include "tests/support/SavedSections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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
        // A hunt's catches are sent as they are stored: the saves are watched as the client gets them, not
        // read from its pending batch.
        NetDataMgr::getInstance()->setSectionObserver([this](const std::string& key, const std::string& text) { saved[key] = text; });
    }
    void TearDown() override
    {
        NetDataMgr::getInstance()->setSectionObserver(nullptr);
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
    bool waveSaved() const { return saved.count(GameData::kZombieWaveInfoKey) == 1; }
    /// The wave number in the saved section, read back as a restore after login reads it.
    int savedWaveNumber() const
    {
        const auto text = saved.find(GameData::kZombieWaveInfoKey);
        if (text == saved.end())
            return -1;
        auto data = GameData::sharedData();
        data->updateGameProgressWithDictionary(json11::Json::object{{GameData::kZombieWaveInfoKey, text->second}});
        return data->getZombieWaveData()->waveNumber;
    }
    /// The sections saved since the test's mark, each with its newest text.
    std::map<std::string, std::string> saved;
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
    saved.clear();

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
