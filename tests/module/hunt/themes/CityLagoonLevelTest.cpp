// Every city and lagoon level number built in a real hunt: nothing refused, and ten seconds of physics that keep
// every body inside the world.

#include "module/data/tables/LevelCatalogue.h"
#include "module/data/tables/WorldThemes.h"
#include "tests/module/hunt/themes/ThemeFixture.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace {

std::vector<int> levelsOf(WorldThemes theme)
{
    std::vector<int> levels;
    for (const auto& entry : level_catalogue::entries())
        if (entry.theme == theme)
            levels.push_back(entry.level);
    return levels;
}

// Adds up the matches for three phrases, so zero means none of them was logged. The sum doesn't
// tell which phrase matched.
int damageLines(const support::LogCapture& log)
{
    return static_cast<int>(log.count("refused") + log.count("Sprite is Empty") + log.count("cannot hold"));
}

} // namespace

class CityLagoonLevelTest : public ThemeTest {};

TEST_F(CityLagoonLevelTest, EveryCityAndLagoonLevelBuildsAndKeepsItsBodiesInside)
{
    std::vector<int> levels = levelsOf(WorldThemeCity);
    const auto lagoon = levelsOf(WorldThemeLagoon);
    // Without these minimums a theme that matched few or no entries would let the loop pass having
    // checked little or nothing.
    ASSERT_GT(levels.size(), 40u);
    ASSERT_GT(lagoon.size(), 35u);
    levels.insert(levels.end(), lagoon.begin(), lagoon.end());
    for (int number : levels) {
        SCOPED_TRACE(number);
        // Declared inside the loop and ahead of start(), so its lifetime covers the building of
        // this one level.
        support::LogCapture log;
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        const Level& level = *scene->level;
        EXPECT_EQ(damageLines(log), 0) << (log.lines().empty() ? std::string() : log.lines().back());
        // Steps the physics world directly, 600 × 1/60 s, with 8 velocity and 3 position
        // iterations per step.
        for (int step = 0; step < 600; ++step)
            level.world->Step(1.0f / 60.0f, 8, 3);
        std::string where;
        // Tutorial levels are still built and stepped; they skip only the bounds check.
        if (!level.levelInfo->isTutorialLevel) {
            EXPECT_TRUE(bodiesInsideTheWorld(level, &where)) << "a body at " << where;
        }
    }
}
