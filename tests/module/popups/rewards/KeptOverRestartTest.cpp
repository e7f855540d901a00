// What a reward popup grants or claims is in the saved record: the game started again from what was saved
// holds it, and offers no second claim.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/popups/rewards/PopupNewLvPackage.h"
#include "module/popups/rewards/PopupZombieWave.h"
#include "module/popups/rewards/PopupZombieWheel.h"
#include "module/popups/rewards/RewardTables.h"

namespace {

class KeptOverRestart : public RewardPopupTest {
protected:
    /// The record as saved so far; what is saved from here on is gathered from the uploads and the batch.
    void saveNow()
    {
        saved = support::SavedSections::saveEverySection(*data);
        support::SavedSections::mark();
        uploadsFrom = server->count();
    }
    /// The game starts again from the sections saved, and nothing else.
    void restartFromSaves()
    {
        for (std::size_t i = uploadsFrom; i < server->count(); ++i)
            if (server->path(i) == "data/upload") {
                // The body held, not a temporary: the loop reads into it.
                const json11::Json body = server->body(i);
                for (const auto& [key, text] : body["pairs"].object_items())
                    saved[key] = text;
            }
        for (const auto& [key, text] : support::SavedSections::pairs())
            saved[key] = text;
        data->resetCurrentGameProgressWithDefaultData();
        data->updateGameProgressWithDictionary(saved);
    }
    int storedOfKind(int32_t kind) const
    {
        int n = 0;
        for (const auto& zombie : data->getStoredZombies())
            n += zombie->zombieId == kind;
        return n;
    }

    json11::Json::object saved;
    std::size_t uploadsFrom = 0;
};

TEST_F(KeptOverRestart, AClaimedLevelPackageIsNotOfferedAgain)
{
    const rewards::LevelPackagePtr first = PopupNewLvPackage::GetData(1);
    ASSERT_TRUE(first);
    data->setPlayerLevel(first->requireLv);
    saveNow();
    auto popup = qv_engine_allocator<PopupNewLvPackage>::allocWith([](PopupNewLvPackage& made) { return made.init(); });
    open(popup);
    const std::size_t sent = server->count();
    press(popup, PopupNewLvPackage::kClaimButtonId);
    const std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    payGrant(grants[0]);
    ASSERT_EQ(data->getMiscData()->newLevelPackageStep, 2);
    popup->animateOut();
    seconds(1);

    restartFromSaves();
    EXPECT_EQ(data->getMiscData()->newLevelPackageStep, 2) << "the next package is the one offered";
}

TEST_F(KeptOverRestart, TheWheelsZombiesAreInTheSavedStorage)
{
    srand48(3);
    saveNow();
    auto popup = PopupZombieWheel::createWithWorldThemes(2);
    ASSERT_TRUE(popup);
    open(popup);
    press(popup, PopupZombieWheel::kSpinButtonId);
    endVideo(1);
    ASSERT_TRUE(popup->spinning);
    const ZombieWheelReward reward = popup->rewards[static_cast<std::size_t>(popup->pendingPrize)];
    const int before = storedOfKind(reward.zombieId);
    seconds(4.6);
    ASSERT_EQ(storedOfKind(reward.zombieId), before + reward.count);
    popup->animateOut();
    seconds(1);

    restartFromSaves();
    EXPECT_EQ(storedOfKind(reward.zombieId), before + reward.count);
}

TEST_F(KeptOverRestart, AZombieWaveResetIsSaved)
{
    data->setPlayerLevel(30);
    auto& wave = *data->getZombieWaveData();
    wave.active = true;
    wave.waveNumber = 3;
    wave.resetCount = 2;
    saveNow();
    auto popup = PopupZombieWave::create();
    open(popup);
    press(popup, PopupZombieWave::kResetButtonId);
    ASSERT_EQ(data->getZombieWaveData()->waveNumber, 0);
    popup->animateOut();
    seconds(1);

    restartFromSaves();
    EXPECT_EQ(data->getZombieWaveData()->waveNumber, 0);
    EXPECT_EQ(data->getZombieWaveData()->resetCount, 1) << "one reset used";
}

} // namespace
