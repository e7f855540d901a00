// Every level number of the swamp, beach, snow and christmas themes, built in a real hunt: no refused shape or
// layout command, ground under every 50 points from border to border, and ten seconds of physics that keep every body inside the world.

#include "module/data/tables/LevelCatalogue.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/zombie/Zombie.h"
#include "tests/module/hunt/themes/ThemeFixture.h"
#include "tests/support/LogCapture.h"

#include <set>
#include <string>
#include <vector>

namespace {

std::vector<int> levelsOfTheFourThemes()
{
    std::vector<int> levels;
    for (const auto& entry : level_catalogue::entries())
        if (entry.theme == WorldThemeSwamp || entry.theme == WorldThemeBeach || entry.theme == WorldThemeSnow ||
            entry.theme == WorldThemeChristmas)
            levels.push_back(entry.level);
    return levels;
}

/// Log lines that tell of something the level could not build.
int damageLines(const support::LogCapture& log)
{
    return static_cast<int>(log.count("refused") + log.count("Sprite is Empty") + log.count("holds no room"));
}

/// The body and every body joined to it, however far along the joints.
std::set<const b2Body*> connectedBodies(b2Body* start)
{
    std::set<const b2Body*> found;
    std::vector<b2Body*> open = {start};
    while (!open.empty()) {
        b2Body* body = open.back();
        open.pop_back();
        if (!body || !found.insert(body).second)
            continue;
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
            open.push_back(edge->other);
    }
    return found;
}

} // namespace

class EveryLevelTest : public ThemeTest {};

TEST_F(EveryLevelTest, EveryLevelBuildsItsGroundFromBorderToBorderAndKeepsItsBodiesInside)
{
    const auto levels = levelsOfTheFourThemes();
    ASSERT_GT(levels.size(), 100u);
    for (int number : levels) {
        SCOPED_TRACE(number);
        support::LogCapture log;
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        const Level& level = *scene->level;
        EXPECT_EQ(damageLines(log), 0) << (log.lines().empty() ? std::string() : log.lines().back());

        for (float x = level.leftBorder; x <= level.rightBorder; x += 50.0f)
            if (!groundTopAt(level, x)) {
                ADD_FAILURE() << "no ground under x " << x;
                break;
            }

        // Ten seconds of physics alone: nothing falls through the ground or out of the world.
        for (int step = 0; step < 600; ++step)
            level.world->Step(1.0f / 60.0f, 8, 3);
        // On a tutorial level the ship waits beyond the left edge with the player for its ride-in, which the
        // frame loop drives; every other body there keeps inside too.
        std::set<const b2Body*> skipped;
        if (level.levelInfo->isTutorialLevel) {
            if (scene->player)
                skipped = connectedBodies(scene->player->mainBody);
            if (level.cageShip)
                for (const b2Body* body : connectedBodies(level.cageShip->shipBody))
                    skipped.insert(body);
        }
        // A board a zombie holds is placed by its holder's frame, which physics alone does not run.
        for (const auto& zombie : level.zombies)
            if (zombie && zombie->surfboard && zombie->surfboard->body)
                skipped.insert(zombie->surfboard->body);
        std::string where;
        EXPECT_TRUE(bodiesInsideTheWorld(level, &where, skipped)) << "a body at " << where;
    }
}
