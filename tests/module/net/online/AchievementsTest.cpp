// Achievements: the update rule, reports at scene changes, the two dictionary files and a restart.

#include "OnlineFixture.h"

#include "module/net/GameCenterHelper.h"
#include "module/util/DebugVariables.h"
#include "module/util/SaveLoadWrapper.h"

#include <filesystem>

namespace {

// Runs GameCenterHelper against a games service host that records unlocks and steps instead of
// sending them. An update changes progress in memory and marks the id for a report;
// `registerCachedAchievements` sends what is marked and writes the progress file. The counters
// have a second file, written as they change, so a restart or reset can bring the two back to
// different points. Tests prepare a file, make the helper anew to read it, and then check memory,
// the recorded calls or the files.
const char* const kProgress = "jfjdhn3gmpxo";
const char* const kCustom = "jfjdhn3gmpxm";

// The helper is held by pointer so that a test can replace it in mid-run, which stands for a new
// start of the game.
class Achievements : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // The host is in place before the helper is made. Its last two callbacks write into this
        // fixture, which is why TearDown swaps in an empty host.
        GameCenterHelper::setGamesServiceHost({[] { return true; }, [] { return std::string("p"); }, nullptr, nullptr,
                                               [this](const std::string& id) { unlocked.push_back(id); },
                                               [this](const std::string& id, int steps) { stepped.emplace_back(id, steps); }});
        helper = GameCenterHelper::create();
    }
    void TearDown() override
    {
        helper.reset();
        // Puts the switch back after a test that turned the service on, so that later tests do not
        // report.
        DebugVariables::sharedVariables()->gamesServiceOff = true;
        GameCenterHelper::setGamesServiceHost({});
        OnlineTest::TearDown();
    }
    /// A new run: the keeper is made again from the files.
    void restart() { helper = GameCenterHelper::create(); }
    // Looks the record up on each call, because a restart replaces the helper and its records.
    int32_t progress(AchievementIds id) { return helper->achievementDataWithAchievementId(id)->progress; }

    std::shared_ptr<GameCenterHelper> helper;
    std::vector<std::string> unlocked;
    std::vector<std::pair<std::string, int>> stepped;
};

} // namespace

TEST_F(Achievements, TheFirstUpdateOfARunMayLowerAStoredProgressLaterOnesOnlyRaise)
{
    // The stored 300 is higher than the values that follow, so the first update has to lower it
    // and the second must not.
    qv::SaveLoadWrapper::writeDictionary({{"asd19", engine::Value(300)}}, kProgress);
    restart();
    EXPECT_EQ(progress(19), 300);
    helper->updateAchievementScoreWithId(19, 260);
    EXPECT_EQ(progress(19), 260) << "the first value at or above the target is taken";
    EXPECT_EQ(helper->achievementsToReport(), std::set<AchievementIds>{19});
    // 255 is under the 260 just taken and no longer the first value, so it is ignored; 261 below
    // is higher and is taken.
    helper->updateAchievementScoreWithId(19, 255);
    EXPECT_EQ(progress(19), 260);
    helper->updateAchievementScoreWithId(19, 261);
    EXPECT_EQ(progress(19), 261);
}

TEST_F(Achievements, AFirstUpdateEqualToTheStoredProgressIsReportedAgain)
{
    qv::SaveLoadWrapper::writeDictionary({{"asd16", engine::Value(12)}}, kProgress);
    restart();
    // Nothing changes in value, yet the id is marked: a report that never arrived in an earlier
    // run gets another chance.
    helper->updateAchievementScoreWithId(16, 12);
    EXPECT_EQ(helper->achievementsToReport(), std::set<AchievementIds>{16});
    helper->updateAchievementScoreWithId(17, 0);
    EXPECT_EQ(helper->achievementsToReport().count(17), 0u) << "0 is never a first value";
}

TEST_F(Achievements, ReportsUnlockOrSetStepsByPercentOfTheTarget)
{
    // With the service off, the report would write the file and call neither callback.
    DebugVariables::sharedVariables()->gamesServiceOff = false;
    helper->updateAchievementScoreWithId(1, 1);  // target 2: 50 steps
    helper->updateAchievementScoreWithId(6, 3);  // target 7: 42 steps
    helper->updateAchievementScoreWithId(10, 15); // above its target of 10: 100 steps
    helper->updateAchievementScoreWithId(2, 1);   // target 1: an unlock
    helper->updateAchievementScoreWithId(13, 50); // 0.5 % of 10000: no step at all
    helper->registerCachedAchievements();
    // Percentages are cut, not rounded: 3 of 7 is 42.86 and gives 42. 15 of 10 would be 150 and is
    // held at 100.
    EXPECT_EQ(stepped, (std::vector<std::pair<std::string, int>>{
                           {"QVACHIEVEMENT00001", 50}, {"QVACHIEVEMENT00006", 42}, {"QVACHIEVEMENT00010", 100}}));
    EXPECT_EQ(unlocked, std::vector<std::string>{"QVACHIEVEMENT00002"});
    // Id 13 leaves the queue too, although it was too small to send a step.
    EXPECT_TRUE(helper->achievementsToReport().empty());
    helper->registerCachedAchievements();
    EXPECT_EQ(stepped.size(), 3u) << "nothing is reported twice";
}

TEST_F(Achievements, WithTheGamesServiceOffAReportOnlyWritesTheFile)
{
    helper->updateAchievementScoreWithId(2, 1);
    helper->registerCachedAchievements();
    EXPECT_TRUE(unlocked.empty());
    EXPECT_TRUE(stepped.empty());
    // Progress is kept locally even though nothing reached the service.
    EXPECT_EQ(qv::SaveLoadWrapper::loadDictionary(kProgress).at("asd2").asInt(), 1);
}

TEST_F(Achievements, ProgressAndCountersAreKeptAcrossARestart)
{
    helper->updateAchievementScoreWithId(9, 40);
    helper->updateAchievementScoreWithId(33, 1);
    // Progress is saved by this call, so it must come before the restart. The counters changed
    // below need no such call.
    helper->registerCachedAchievements();
    helper->armorBroken();
    helper->armorBroken();
    helper->animalKilled();
    helper->headshotWithHarpoon();
    helper->productsSold(7);
    // A negative count is ignored: the file must still say 7, not 4.
    helper->productsSold(-3);
    helper->caughtZombieWithEquipmentId(4);
    helper->caughtZombieWithEquipmentId(20);

    restart();
    EXPECT_EQ(progress(9), 40) << "saved under the key 9";
    EXPECT_EQ(progress(33), 1) << "saved under asd34";
    // Read straight from the file, so the checks do not depend on how the new helper interprets
    // it.
    const engine::ValueMap custom = qv::SaveLoadWrapper::loadDictionary(kCustom);
    EXPECT_EQ(custom.at("sda8").asInt(), 2);
    EXPECT_EQ(custom.at("sda7").asInt(), 1);
    EXPECT_EQ(custom.at("sda12").asInt(), 1);
    EXPECT_EQ(custom.at("sda6").asInt(), 7);
    EXPECT_TRUE(custom.at("sda3").asBool());
    EXPECT_TRUE(custom.at("sda5").asBool());
    EXPECT_FALSE(custom.at("sda1").asBool());
    // Two breaks came from the file, so this third one must give 3; a counter starting again would
    // give 1.
    helper->armorBroken();
    EXPECT_EQ(progress(30), 3) << "the counter went on from the file";
    // Ids 4 and 20 were counted before the restart, so the count stays at 2. The call still passes
    // it on as progress for id 6.
    helper->caughtZombieWithEquipmentId(2);
    EXPECT_EQ(progress(6), 2) << "gun 2 is not counted, but the count is reported";
}

TEST_F(Achievements, TheProgressFileSkipsUnknownKeysAndValuesThatAreNoNumbers)
{
    // Four entries that need care: a key no achievement uses, a text that is no number, a text
    // with the prefix LONG that is read as 7, and a fraction that is not taken.
    qv::SaveLoadWrapper::writeDictionary({{"asd33", engine::Value(5)}, {"asd3", engine::Value("no")}, {"asd4", engine::Value("LONG7")},
                                          {"asd5", engine::Value(2.5)}},
                                         kProgress);
    restart();
    EXPECT_EQ(progress(3), 0);
    EXPECT_EQ(progress(4), 7);
    EXPECT_EQ(progress(5), 0);
    for (const auto& record : helper->achievements())
        EXPECT_NE(record->saveString, "asd33");
    // Failed lookups answer 0 for an unknown key and an empty string for an unknown id.
    EXPECT_EQ(AchievementData::achievementIdWithSaveString("asd33"), 0);
    EXPECT_EQ(AchievementData::achievementSaveStringWithId(39), "");
    // An id outside the table still gives a record that can be read, with a target of 0.
    const auto outside = helper->achievementDataWithAchievementId(50);
    EXPECT_EQ(outside->target, 0);
    helper->updateAchievementScoreWithId(50, 3);
    EXPECT_EQ(helper->createAchievementDataDictionary().count(""), 0u) << "an unknown id is stored under no key";
}

TEST_F(Achievements, TheCarriedOverScoreCountsOnlyWithoutAStoredScore)
{
    qv::SaveLoadWrapper::writeDictionary({{"sda9", engine::Value(120)}, {"sda7", engine::Value(0)}}, kCustom);
    restart();
    EXPECT_EQ(helper->carriedOverScore(), 120);
    EXPECT_EQ(helper->currentScore(), 0);

    // The presence of `sda14` decides, not its value: even a stored 0 switches the carried-over
    // score off.
    qv::SaveLoadWrapper::writeDictionary({{"sda9", engine::Value(120)}, {"sda14", engine::Value(0)}}, kCustom);
    restart();
    EXPECT_EQ(helper->carriedOverScore(), 0);
}

TEST_F(Achievements, AResetReturnsToTheLastSavedState)
{
    // Saves its counter at once, while the update on the next line stays in memory.
    helper->armorBroken();
    helper->updateAchievementScoreWithId(28, 9);
    helper->resetAchievements();
    EXPECT_EQ(progress(28), 0) << "progress is written only by a report";
    EXPECT_EQ(progress(30), 0);
    // The file still holds the 1 from before the reset, so this break makes it 2.
    helper->armorBroken();
    EXPECT_EQ(progress(30), 2) << "the counter came back from its file";
}

TEST_F(Achievements, TheCombinedDictionaryMovesTheWholeState)
{
    helper->updateAchievementScoreWithId(12, 25);
    helper->productsSold(30);
    // Taken before the reset, so the values checked for progress must come from this copy.
    const engine::ValueMap combined = helper->getAchievementProgressDataDictionary();
    helper->resetAchievements();
    helper->updateAchievementProgressDataWithDictionary({{"jfjdhn3gmpxc", engine::Value(combined)}});
    EXPECT_EQ(progress(12), 25);
    EXPECT_EQ(helper->createAchievementCustomDataDictionary().at("sda6").asInt(), 30);

    // The state is reset before the value is looked at, so a 3 in place of a dictionary clears the
    // 25 instead of keeping it.
    helper->updateAchievementProgressDataWithDictionary({{"jfjdhn3gmpxc", engine::Value(3)}});
    EXPECT_EQ(progress(12), 0) << "a value that is no dictionary leaves the reset state";
}

// A write the folder refuses leaves the file older than the counters; with no later change nothing would write
// it again, and the next start would read the older progress. Once the folder takes writes, the upload tick's
// call writes both files again.
TEST_F(Achievements, FilesTheFolderRefusedAreWrittenAgainOnceItCan)
{
    // Both files are first written normally with 5 and 40, the older state that a failed write
    // would leave behind.
    helper->productsSold(5);
    helper->updateAchievementScoreWithId(9, 40);
    helper->registerCachedAchievements();
    for (const char* name : {kProgress, kCustom}) {
        // The file has to go first, because a folder cannot be created under a name that a file
        // holds.
        std::filesystem::remove(file(name));
        // A folder where the file should be makes every write of it fail.
        std::filesystem::create_directories(file(name));
    }
    helper->productsSold(3);
    helper->updateAchievementScoreWithId(9, 55);
    helper->registerCachedAchievements();
    // This try fails as well. The files must stay marked as unwritten, or the call after the
    // folders are gone would have nothing to do.
    helper->saveUnwrittenFiles();

    for (const char* name : {kProgress, kCustom})
        std::filesystem::remove_all(file(name));
    // No value has changed since the failed try, so just the remembered failure can cause this
    // write.
    helper->saveUnwrittenFiles();
    restart();
    const engine::ValueMap custom = qv::SaveLoadWrapper::loadDictionary(kCustom);
    // Checked before `at`, which would throw on a missing key and hide the reason.
    ASSERT_EQ(custom.count("sda6"), 1u) << "the counters' file was not written again";
    // 5 from before the failure plus 3 during it.
    EXPECT_EQ(custom.at("sda6").asInt(), 8);
    EXPECT_EQ(progress(9), 55);
}
