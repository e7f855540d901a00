// What the map gives with the player level: the lessons a visit counts as had and the buttons that show, each
// checked on the last level before the change and on the level it comes.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/ui/ButtonData.h"

#include <string>

namespace {

class MapByLevelTest : public WorldMapTest {};

TEST_F(MapByLevelTest, AVisitCountsTheLessonsOfTheLevelsBelowAsHad)
{
    struct Lesson {
        uint8_t id;
        int last; // the last level at which a visit leaves it open
    };
    const Lesson lessons[] = {{'G', 3}, {'R', 8}, {'J', 8}, {'P', 15}, {'Q', 20}};
    for (uint8_t other : {'N', 'O', 'U', 'W', 'X', 'f'})
        data->updateTutorialAsCompleted(other);
    // Rising levels: a lesson once counted stays counted, so each visit shows what its own level adds.
    for (const int level : {3, 4, 8, 9, 15, 16, 20, 21}) {
        setLevel(level);
        ASSERT_TRUE(showMap()) << "level " << level;
        for (const Lesson& lesson : lessons)
            EXPECT_EQ(data->isTutorialCompleted(lesson.id), level > lesson.last)
                << "lesson " << lesson.id << " at level " << level;
        mapHeld.reset();
        TutorialLayer::setCurrentTutorial(0);
    }
}

TEST_F(MapByLevelTest, TheHomeBaseAndZombieWaveButtonsShowAboveTheirLevels)
{
    struct Case {
        int32_t id;
        const char* name;
        int last;
    };
    const Case cases[] = {{WorldMap::ButtonHome, "home base", 3}, {WorldMap::ButtonZombieWave, "zombie wave", 16}};
    for (const int level : {3, 4, 16, 17}) {
        settledPlayer(level);
        WorldMap* built = showMap();
        ASSERT_TRUE(built) << "level " << level;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
            const auto button = built->buttonDataWithId(c.id);
            ASSERT_TRUE(button && button->getContainerNode());
            EXPECT_EQ(button->getContainerNode()->isVisible(), level > c.last);
        }
        mapHeld.reset();
    }
}

} // namespace
