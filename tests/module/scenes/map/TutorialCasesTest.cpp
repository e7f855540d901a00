// The map's tutorials at their edges: the levels and drone counts that start each introduction, the areas a
// visit counts as reached on the level of an unlock and the one after, the unlock sequence of each area, and
// the second drone's conversation that adds the drone only when the map lacks it.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/DroidInfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Sets up a player whose map tutorials are had except one, shows the world map and compares its
// pending flags at once, then its conversation after some steps. The introductions and the area
// unlocks are tables run through parameterized fixtures, and one unlock table feeds both the
// visits and the full sequences. Level, drones and completed tutorials are all read from the
// shared player data, so the player must be prepared before showMap() is called.
class TutorialCases : public WorldMapTest {
protected:
    /// Every map tutorial had but `open`, at the level, with `drones` normal drones none of which found zombies.
    void playerWithOneLessonOpen(int32_t level, uint8_t open, int drones = 1)
    {
        // This helper only adds: it never takes back a completed tutorial or a drone. On a player
        // used a second time, `open` is therefore still had unless the caller removes it. An
        // `open` of 0 matches no character of the list, so all eleven are completed.
        setLevel(level);
        for (uint8_t tutorial : {'G', 'R', 'J', 'P', 'Q', 'N', 'O', 'U', 'W', 'X', 'f'})
            if (tutorial != open)
                data->updateTutorialAsCompleted(tutorial);
        // The loop ends only when the count reaches `drones`, so a caller must not ask for more
        // than purchases can bring.
        while (data->currentDroidCountForDroidType(DroidTypeNormal) < drones)
            data->droidBoughtWithType(DroidTypeNormal, false);
        for (const auto& drone : data->getDroidData(DroidTypeNormal))
            drone->hasFoundZombies = false;
    }
};

// The order matters: the values index the conversation table in
// StartsOnlyOnItsLevelsAndDroneCounts.
enum Intro { None, MapIntro, SecondDrone, Nico1, Nico2 };

struct IntroCase {
    int32_t level;
    uint8_t open;
    int drones; // 0: the most a player can own
    Intro intro;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// IntroCase. A drone count of 0 is printed as 0, not as the limit it stands for.
void PrintTo(const IntroCase& c, std::ostream* out)
{
    *out << "level " << c.level << ", '" << c.open << "' open, " << c.drones << " drones";
}

class IntroByLevel : public TutorialCases, public testing::WithParamInterface<IntroCase> {};

TEST_P(IntroByLevel, StartsOnlyOnItsLevelsAndDroneCounts)
{
    const IntroCase c = GetParam();
    const int drones = c.drones > 0 ? c.drones : DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal);
    playerWithOneLessonOpen(c.level, c.open, drones);
    ASSERT_EQ(data->currentDroidCountForDroidType(DroidTypeNormal), drones);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    // All four flags are compared in each case, so None demands that all are false, and any other
    // value demands exactly one true flag.
    EXPECT_EQ(built->worldMapIntro, c.intro == MapIntro);
    EXPECT_EQ(built->secondDroneIntro, c.intro == SecondDrone);
    EXPECT_EQ(built->nicoIntro1Pending, c.intro == Nico1);
    EXPECT_EQ(built->nicoIntro2Pending, c.intro == Nico2);
    // What the player meets: the introduction's conversation, or none on the other side of its edge.
    step(30);
    ASSERT_TRUE(built->tutorialLayer);
    // Indexed by Intro: level 13 with 'P' open expects Nico1, index 3, so conversation 18. The
    // tutorial layer must exist even for None, where it holds ConversationIdNone.
    const int conversation[] = {ConversationIdNone, 10, 22, 18, 19};
    EXPECT_EQ(built->tutorialLayer->conversationId, conversation[c.intro]);
}

// The rows stand in pairs around each edge: 'P' starts nothing at 12 and 16 but does at 13 and 15,
// and 'Q' runs at 19 and 20 but not at 18 or 21.
INSTANTIATE_TEST_SUITE_P(MapTutorials, IntroByLevel,
                         testing::Values(IntroCase{3, 'G', 1, MapIntro}, IntroCase{4, 'G', 1, None}, IntroCase{8, 'R', 1, None},
                                         IntroCase{8, 'R', 2, SecondDrone}, IntroCase{8, 'R', 3, None}, IntroCase{12, 'P', 1, None},
                                         IntroCase{13, 'P', 1, Nico1}, IntroCase{15, 'P', 1, Nico1}, IntroCase{16, 'P', 1, None},
                                         IntroCase{18, 'Q', 1, None}, IntroCase{19, 'Q', 1, Nico2}, IntroCase{20, 'Q', 5, Nico2},
                                         IntroCase{19, 'Q', 0, None}, IntroCase{21, 'Q', 1, None}));

struct AreaUnlock {
    int32_t area;
    int32_t level;
    uint8_t lesson;
    // The expected lastAreaIndex, one past the unlocked area but capped at 4: area 1 gives 2, area
    // 3 gives 4, and area 4 stays at 4.
    int32_t lastArea;
};
const AreaUnlock kUnlocks[] = {{1, GameData::levelWhenBeachUnlocks(), 'N', 2},
                               {2, GameData::levelWhenSnowUnlocks(), 'U', 3},
                               {3, GameData::levelWhenCityUnlocks(), 'X', 4},
                               {4, GameData::levelWhenLagoonUnlocks(), 'f', 4}};

void PrintTo(const AreaUnlock& u, std::ostream* out) { *out << "area " << u.area; }

bool unlockPending(const WorldMap& map, int32_t area)
{
    // The leading false lets areas 1 to 4 index the array directly. The index is not checked, so
    // the area must lie between 0 and 4.
    const bool pending[] = {false, map.unlockBeachPending, map.unlockSnowPending, map.unlockCityPending, map.unlockLagoonPending};
    return pending[area];
}

class AreaReached : public TutorialCases, public testing::WithParamInterface<AreaUnlock> {};

TEST_P(AreaReached, OnItsLevelAndItsUnlockCountsAsHadOneLevelOn)
{
    const AreaUnlock u = GetParam();
    enum Lesson { Had, Open };
    struct Visit {
        int32_t above; // levels above the area's unlock level
        Lesson lesson;
        bool pending;
    };
    const Visit visits[] = {{0, Had, false}, {0, Open, true}, {1, Open, false}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(testing::Message() << "level " << u.level + v.above << (v.lesson == Open ? ", its unlock not had" : ", its unlock had"));
        // The visits share one player, so each starts by completing every tutorial; an open lesson
        // is then made by removing its completion again.
        playerWithOneLessonOpen(u.level + v.above, 0);
        if (v.lesson == Open) {
            data->removeCompletedTutorial(u.lesson);
            // The beach has a second lesson, 'O'. It is opened too, so that the last check of the
            // visit can show that building the map completes it.
            if (u.area == 1)
                data->removeCompletedTutorial('O');
        }
        ASSERT_EQ(data->isTutorialCompleted(u.lesson), v.lesson == Had);
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        EXPECT_EQ(unlockPending(*built, u.area), v.pending);
        // Holds for all three visits, also while the unlock is still pending: the lesson is
        // recorded when the map is built, not when its sequence has ended.
        EXPECT_TRUE(data->isTutorialCompleted(u.lesson));
        // The unlock sequence, when one runs, makes the area the furthest too.
        EXPECT_EQ(built->furthestUnlockedArea, u.area);
        EXPECT_EQ(built->lastAreaIndex, u.lastArea);
        if (u.area == 1 && v.above == 1) {
            EXPECT_TRUE(data->isTutorialCompleted('O')) << "the beach's follow-up counts as had too";
        }
        // The current tutorial is static and would outlive the map, so both are reset before the
        // next visit.
        mapHeld.reset();
        TutorialLayer::setCurrentTutorial(0);
    }
}

class AreaUnlockSequence : public TutorialCases, public testing::WithParamInterface<AreaUnlock> {};

TEST_P(AreaUnlockSequence, ScrollsThereWithdrawsTheMistAndIntroducesTheArea)
{
    const AreaUnlock u = GetParam();
    playerWithOneLessonOpen(u.level, u.lesson);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    ASSERT_TRUE(unlockPending(*built, u.area));
    // For area 2 the mist goes from 2 to 3 area widths past its start offset, while the areas node
    // ends 2 widths left of mapStartX.
    const float k = static_cast<float>(u.area);
    EXPECT_FLOAT_EQ(built->mistOffsetX, k * built->areaWidth + built->mistStartOffset) << "the mist starts at the area";
    EXPECT_FALSE(built->mapTouchEnabled);
    step(5 * 60);
    EXPECT_EQ(built->currentAreaIndex, u.area);
    EXPECT_FLOAT_EQ(built->areasNode->getPositionX(), built->mapStartX - k * built->areaWidth);
    EXPECT_FLOAT_EQ(built->mistOffsetX, (k + 1) * built->areaWidth + built->mistStartOffset) << "withdrawn by one area";
    ASSERT_TRUE(built->tutorialLayer);
    EXPECT_EQ(built->tutorialLayer->conversationId, 12 + u.area) << "conversations 13 to 16";
}

INSTANTIATE_TEST_SUITE_P(MapTutorials, AreaReached, testing::ValuesIn(kUnlocks));
INSTANTIATE_TEST_SUITE_P(MapTutorials, AreaUnlockSequence, testing::ValuesIn(kUnlocks));

TEST_F(TutorialCases, TheSecondDronesIntroductionBringsTheDroneTheMapHeldBack)
{
    playerWithOneLessonOpen(8, 'R', 2);
    WorldMap* built = showMap();
    ASSERT_TRUE(built && built->effectsNode);
    ASSERT_TRUE(built->secondDroneIntro);
    ASSERT_EQ(built->droids.size(), 1u) << "the second drone waits for its conversation";
    // Taken before the steps, because the drone and its burst arrive during them.
    const auto before = built->effectsNode->getChildrenCount();
    step(30);
    ASSERT_TRUE(built->tutorialLayer);
    EXPECT_EQ(built->tutorialLayer->conversationId, 22);
    EXPECT_EQ(built->droids.size(), 2u);
    EXPECT_GT(built->effectsNode->getChildrenCount(), before) << "it comes with its burst";
}

TEST_F(TutorialCases, ASecondDroneBoughtOnTheMapBurstsOnceNotAgainAtItsConversation)
{
    playerWithOneLessonOpen(8, 'R', 1);
    WorldMap* built = showMap();
    ASSERT_TRUE(built && built->effectsNode);
    ASSERT_EQ(built->droids.size(), 1u);
    // The purchase goes into the data first and the map is told afterwards, so droidBought() finds
    // two drones.
    data->droidBoughtWithType(DroidTypeNormal, false);
    built->droidBought();
    ASSERT_EQ(built->droids.size(), 2u);
    ASSERT_TRUE(built->secondDroneIntro) << "buying the second drone starts its introduction";
    const auto bursts = built->effectsNode->getChildrenCount();
    // Called directly instead of stepping frames, so no other effect can come or go between the
    // two counts and they can be compared for equality.
    built->showSecondDroneIntroConversation();
    EXPECT_EQ(built->droids.size(), 2u);
    EXPECT_EQ(built->effectsNode->getChildrenCount(), bursts) << "no second burst for the drone already shown";
    ASSERT_TRUE(built->tutorialLayer);
    EXPECT_EQ(built->tutorialLayer->conversationId, 22);
}

} // namespace
