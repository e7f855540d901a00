// The roads from the map into a hunt that the launch popup's go does not take: the zombie wave, the
// mysterious zombie and the boss drone, and a drone id the map does not know.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/SectionPacking.h"
#include "module/util/DebugVariables.h"
#include "tests/support/SavedSections.h"

#include <gtest/gtest.h>

#include <vector>

// Sends the player from the world map into hunts and checks the state each road leaves for the
// hunt scene. SetUp shows the map for a settled player and then records scene changes. A test
// calls one of the map's playerWentTo methods and reads the shared GameState, the player's data
// and the recorded scenes. Several tests first set flags to the opposite of what they expect, so
// that a value left untouched is noticed.
class LevelEntryTest : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        settledPlayer(40);
        ASSERT_TRUE(showMap());
        // The observer is set after the map is shown, so the list holds only the changes a test
        // causes.
        SceneChanger::setObserver([this](int32_t scene, bool) { scenes.push_back(scene); });
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        SceneChanger::setObserver(nullptr);
        WorldMapTest::TearDown();
    }
    static GameState& state() { return *GameState::sharedState(); }
    static int32_t themeOfLevel(int32_t levelNumber)
    {
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(levelNumber));
        // An unknown level gives -1, which fails the comparison with an expected area instead of
        // reading through null.
        return info ? static_cast<int32_t>(info->theme) : -1;
    }

    std::vector<int32_t> scenes;
};

TEST_F(LevelEntryTest, AZombieWaveTakesItsAreaAndLineUpFromTheWaveNumber)
{
    struct Case {
        int32_t wave;
        WorldThemes area;
        int32_t level; // each area's wave level: 33 and the area's number
    };
    // Waves 5 and 9 share an area, which shows that an area spans several waves; 0 and 12 fall in
    // the areas on either side.
    for (const Case c : {Case{0, WorldThemeSwamp, 33}, Case{5, WorldThemeBeach, 34}, Case{9, WorldThemeBeach, 34},
                         Case{12, WorldThemeSnow, 35}}) {
        SCOPED_TRACE(c.wave);
        scenes.clear();
        data->getZombieWaveData()->waveNumber = c.wave;
        // Both flags start out wrong for a wave, so the checks below prove that the call sets
        // them.
        state().bossHunt = true;
        state().reopenZombieWaveDialog = false;
        map()->playerWentToZombieWaveLevel();

        EXPECT_EQ(scenes, std::vector<int32_t>{SCENE_HUNT});
        EXPECT_EQ(state().levelNumber, c.level);
        EXPECT_EQ(themeOfLevel(state().levelNumber), static_cast<int32_t>(c.area));
        EXPECT_FALSE(state().bossHunt);
        EXPECT_TRUE(state().zombieWaveHunt);
        EXPECT_TRUE(state().reopenZombieWaveDialog) << "the next map opens the wave dialog again";
        const auto counts = data->getZombieNumbersByCurrentWaveNumber(c.wave);
        ASSERT_EQ(counts.size(), 3u);
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state().levelNumber));
        ASSERT_TRUE(info);
        // The three counts are added and then capped by the level: counts of 4, 1 and 0 give 5, or
        // 3 if the level allowed only 3.
        EXPECT_EQ(state().zombiesToCatch, std::min(counts[0] + counts[1] + counts[2], info->maxZombieCount));
        if (c.wave == 0) {
            // The first wave always opens with four of the first kind and one of the second.
            ASSERT_GE(state().zombiesToSpawn.size(), 5u);
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(state().zombiesToSpawn[i]->zombieId, static_cast<ZombieIds>(i < 4 ? 1 : 2)) << i;
        }
    }
}

// The level is 228 plus the area's number, so area 4 gives 232. The hunt uses up the area's
// perfect hunts and refills the armour.
TEST_F(LevelEntryTest, AMysteriousHuntGoesToItsAreasLevelWithFullArmourAndNoPerfectHunts)
{
    struct Case {
        int32_t area;
        int32_t level;
    };
    const auto debug = DebugVariables::sharedVariables();
    for (const Case c : {Case{0, 228}, Case{1, 229}, Case{2, 230}, Case{4, 232}}) {
        SCOPED_TRACE(c.area);
        scenes.clear();
        const auto area = static_cast<WorldThemes>(c.area);
        // Adding the difference brings the count to 5 whatever it was before, so the zero expected
        // afterwards must come from the hunt.
        data->addPerfectHuntsForTheme(area, 5 - data->perfectHuntsForTheme(area));
        // Worn down to 1, so that the refill to the full value can be seen.
        debug->mysteriousZombieArmourLeft = 1;
        QVUtils::DoubleIntIdInfo info;
        info.firstId = c.area;
        info.secondId = -1;
        map()->playerWentToMysteriousLevel(info);
        EXPECT_EQ(scenes, std::vector<int32_t>{SCENE_HUNT});
        EXPECT_EQ(state().levelNumber, c.level);
        EXPECT_EQ(data->perfectHuntsForTheme(area), 0);
        EXPECT_EQ(debug->mysteriousZombieArmourLeft, debug->mysteriousZombieArmour);
    }
}

TEST_F(LevelEntryTest, ABossDroneHuntsOneBossAndAnAreaOfEightCountsAsTheSwamp)
{
    data->droidBoughtWithType(DroidTypeBoss, true);
    const auto bosses = data->getDroidData(DroidTypeBoss);
    ASSERT_FALSE(bosses.empty());
    const auto boss = bosses.front();
    // The map has to take in the bought drone first; an id it doesn't know starts no hunt.
    map()->droidBought();
    ASSERT_TRUE(map()->hasDroidWithId(boss->droidId));
    boss->hasFoundZombies = true;
    // The drone carries no real area, and the boss and level expected below are those of the
    // swamp.
    boss->theme = WorldMap::kNoArea;

    QVUtils::DoubleIntIdInfo info;
    info.firstId = boss->droidId;
    info.secondId = -1;
    info.flag = true; // the first boss of the area, not a draw
    map()->playerWentToDroidLevel(info);
    EXPECT_EQ(scenes, std::vector<int32_t>{SCENE_HUNT});
    EXPECT_TRUE(state().bossHunt);
    EXPECT_FALSE(state().zombieWaveHunt);
    EXPECT_EQ(state().zombiesToCatch, 1);
    ASSERT_EQ(state().zombiesToSpawn.size(), 1u);
    // Asked for with the same flag as the hunt, so both get the first boss and not one drawn by
    // chance.
    const auto expected = data->arrayOfBossZombieWithTheme(WorldThemeSwamp, 1, true);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(state().zombiesToSpawn.front()->zombieId, expected.front()->zombieId);
    EXPECT_EQ(state().levelNumber, LevelInfo::levelNumberForBossBattle(expected.front()->zombieId, WorldThemeSwamp));
    EXPECT_FALSE(boss->hasFoundZombies) << "the drone goes searching again";
}

TEST_F(LevelEntryTest, ABossDroneHuntCountsOneBossHuntStartedAndSavesTheGeneralSectionOfTheFixedLayout)
{
    data->droidBoughtWithType(DroidTypeBoss, true);
    const auto bosses = data->getDroidData(DroidTypeBoss);
    const auto normals = data->getDroidData(DroidTypeNormal);
    ASSERT_FALSE(bosses.empty());
    ASSERT_FALSE(normals.empty());
    map()->droidBought();
    EXPECT_EQ(data->getGeneralInfo()->bossBattlesStarted, 0);
    QVUtils::DoubleIntIdInfo info;
    info.secondId = -1;
    info.flag = true;
    // The normal drone goes first, while the count is still 0, so a hunt counted by mistake would
    // show at once.
    info.firstId = normals.front()->droidId;
    map()->playerWentToDroidLevel(info);
    EXPECT_EQ(data->getGeneralInfo()->bossBattlesStarted, 0) << "a normal drone's hunt is no boss hunt";
    for (int32_t hunt = 1; hunt <= 2; ++hunt) {
        // Each hunt sends the drone searching again and clears this flag, so it is set anew for
        // the second round.
        bosses.front()->hasFoundZombies = true;
        support::SavedSections::mark();
        info.firstId = bosses.front()->droidId;
        map()->playerWentToDroidLevel(info);
        EXPECT_EQ(data->getGeneralInfo()->bossBattlesStarted, hunt);
    }
    const json11::Json::object saved = support::SavedSections::pairs();
    ASSERT_TRUE(saved.count(GameData::kGeneralInfoKey)) << "the general section is saved";
    const auto image = unpackSectionText(saved.at(GameData::kGeneralInfoKey).string_value(), 0, "test");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), 404u) << "the 400-byte layout and the packing's four zero bytes, no count";
    // One hunt by the normal drone and two by the boss drone.
    EXPECT_EQ(scenes.size(), 3u);
}

TEST_F(LevelEntryTest, AHuntFromTheMapAfterALongRangeRunIsAnOrdinaryOne)
{
    // The long-range map marks its hunts so; a wave and a direct level from the world map must not keep it.
    state().levelKind = 6;
    map()->playerWentToZombieWaveLevel();
    EXPECT_EQ(state().levelKind, 0);
    // The first call has already put the kind back to 0, so it is set again to test the second
    // road on its own.
    state().levelKind = 6;
    map()->playerWentStraitToLevelNumber(3);
    EXPECT_EQ(state().levelKind, 0);
    EXPECT_EQ(scenes, (std::vector<int32_t>{SCENE_HUNT, SCENE_HUNT}));
}

TEST_F(LevelEntryTest, ADroneIdTheMapDoesNotKnowStartsNothing)
{
    // Both flags are raised and the level noted beforehand, which tells apart what the call clears
    // from what it leaves alone.
    state().bossHunt = true;
    state().zombieWaveHunt = true;
    const int32_t levelBefore = state().levelNumber;
    QVUtils::DoubleIntIdInfo info;
    info.firstId = 987654;
    info.secondId = -1;
    map()->playerWentToDroidLevel(info);
    EXPECT_TRUE(scenes.empty());
    EXPECT_EQ(state().levelNumber, levelBefore);
    EXPECT_FALSE(state().bossHunt) << "only the two flags are cleared";
    EXPECT_FALSE(state().zombieWaveHunt);
}
