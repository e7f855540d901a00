/*
 * Runs catch levels inside a game scene and checks what their construction leaves behind: ground
 * fixtures, borders, spawn points, placed zombies, ship and camera. start() writes the level
 * number and the zombie count into the shared game state, installs a level factory and creates the
 * scene, which builds its level through that factory. A test's edit callback changes the level
 * definition during init(), so the later steps of the construction work from the changed data.
 * Game state, debug switches and the director outlive a single case, so loops clear them between
 * cases and switches are put back.
 */
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/InitialZombieInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/level/ActionAreaWallBush.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/HuntFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

/// Holes a swamp of the kind gets on the theme.
int holesFor(int theme, int type)
{
    // Kinds outside 5700 to 5704 are no swamps and add nothing to the expected count.
    if (type < 5700 || type > 5704)
        return 0;
    // In the city, 5701, 5702 and 5703 give 2, 3 and 4 holes, and the two kinds left, 5700 and
    // 5704, give one each.
    if (theme == WorldThemeCity)
        return type == 5701 ? 2 : type == 5702 ? 3 : type == 5703 ? 4 : 1;
    // On the other themes the number climbs with the kind, from 5700 - 5699 = 1 up to 5703 - 5699
    // = 4, while 5704 has no holes at all.
    return type == 5704 ? 0 : type - 5699;
}

/// A catch level whose definition the test edits right after it is read.
class EditedLevel : public CatchLevel {
public:
    // May be empty, which leaves the definition as it was read. It must be set before
    // initWithWorld, because a later change would come after the construction has used the
    // definition.
    std::function<void(LevelInfo&)> edit;
    bool init() override
    {
        // The base class goes first because it provides levelInfo, which the edit dereferences.
        // When it fails, the edit is not run and the failure is passed on.
        if (!CatchLevel::init())
            return false;
        if (edit)
            edit(*levelInfo);
        return true;
    }
};

// Keeps the cases independent of each other: the zombie counts and the wave flag live in shared
// state, which the level reads while it is being built.
class CatchLevelTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        // Extra starting zombies from the debug variables would add to the totals that the tests
        // compare with the level's own definition.
        DebugVariables::sharedVariables()->extraInitialZombies = 0;
        GameState::sharedState()->spawnedZombies.clear();
    }
    void TearDown() override
    {
        auto state = GameState::sharedState();
        // Left on, the flag would turn the next test's ordinary level into a wave hunt, with one
        // escape place and wider borders.
        state->zombieWaveHunt = false;
        state->zombiesToCatch = 0;
        HuntTest::TearDown();
    }
    /// Builds the level in a running scene; the hunt's zombie count is the level's middle one unless given.
    GameScene* start(int levelNumber, std::function<void(LevelInfo&)> edit = nullptr, int zombiesToCatch = -1)
    {
        // The number and the count have to be in the game state before the scene is created, since
        // the level is built during that creation. Returns null when no scene could be made, so
        // callers check the result first.
        GameState::sharedState()->updateLevelNumberWithNumber(levelNumber);
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(levelNumber));
        // Only a negative count means "not given", so 0 can be asked for. The middle is rounded
        // up: a minimum of 3 and a maximum of 6 give (3 + 6 + 1) / 2 = 5.
        GameState::sharedState()->zombiesToCatch =
            zombiesToCatch >= 0 ? zombiesToCatch : (info->minZombieCount + info->maxZombieCount + 1) / 2;
        // The catch level alone, without the theme's ground and walls.
        GameScene::setLevelFactory([edit](b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle,
                                          const std::shared_ptr<LevelInfo>&) -> std::shared_ptr<Level> {
            // The edit is handed over before initWithWorld, which runs init(). The factory holds
            // its own copy of the callback because it stays installed after start() has returned.
            // A level that fails to initialize is reported to the scene as null.
            auto made = qv_engine_allocator<EditedLevel>::alloc();
            made->edit = edit;
            return made->initWithWorld(world, middle) ? made : nullptr;
        });
        GameScene* scene = GameScene::create();
        if (scene)
            engine::Director::instance().runWithScene(scene);
        return scene;
    }
    // Lists the fixtures of the level's one ground body: border edges, slab, end blocks and, in a
    // wave hunt, the door. The pointers belong to the body and are valid only as long as the
    // level's world is.
    static std::vector<b2Fixture*> groundFixtures(const Level& level)
    {
        std::vector<b2Fixture*> list;
        for (b2Fixture* fixture = level.groundBody->GetFixtureList(); fixture; fixture = fixture->GetNext())
            list.push_back(fixture);
        return list;
    }
    // The borders are edge shapes, so on an ordinary level counting polygons gives the slab and
    // the end blocks alone.
    static int polygonCount(const Level& level)
    {
        const auto list = groundFixtures(level);
        return static_cast<int>(std::count_if(list.begin(), list.end(),
                                              [](b2Fixture* f) { return f->GetType() == b2Shape::e_polygon; }));
    }
    static float highestGroundTop(const Level& level)
    {
        // Starts far below any ground, so a level without polygons gives -1e9. The box includes
        // the thin skin Box2D puts around polygons, 0.01 units or 0.32 px by default, so callers
        // compare with a tolerance of half a pixel.
        float top = -1e9f;
        for (b2Fixture* fixture : groundFixtures(level))
            if (fixture->GetType() == b2Shape::e_polygon)
                top = std::max(top, fixture->GetAABB(0).upperBound.y * 32.0f);
        return top;
    }
};

TEST_F(CatchLevelTest, ALevelOfEachThemeHasItsGroundBordersHolesAndZombies)
{
    struct Case {
        int level;
        int theme;
    };
    for (const Case& c : {Case{2, WorldThemeSwamp}, Case{29, WorldThemeBeach}, Case{100, WorldThemeSnow},
                          Case{130, WorldThemeCity}, Case{71, WorldThemeLagoon}, Case{234, WorldThemeChristmas}}) {
        SCOPED_TRACE(c.level);
        // The number of records is compared with this level's total below, so records of the case
        // before would spoil the count.
        GameState::sharedState()->spawnedZombies.clear();
        GameScene* scene = start(c.level);
        ASSERT_NE(scene, nullptr);
        runFrames(30);
        const Level& level = *scene->level;
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(c.level));
        ASSERT_EQ(level.levelInfo->theme, c.theme);
        EXPECT_EQ(level.leftBottomBorder(), engine::Vec2(info->leftBorder, info->bottomBorder));
        EXPECT_EQ(level.rightTopBorder(), engine::Vec2(info->rightBorder, info->topBorder));

        // Four border edges, the slab, and a block at each raised end.
        const int ends = (info->leftEndHeight != 0.0f ? 1 : 0) + (info->rightEndHeight != 0.0f ? 1 : 0);
        // A level with both ends raised has 4 + 1 + 2 = 7 fixtures, three of them polygons; a
        // level without raised ends has 5 and 1.
        EXPECT_EQ(static_cast<int>(groundFixtures(level).size()), 4 + 1 + ends);
        EXPECT_EQ(polygonCount(level), 1 + ends);

        int holes = 0;
        // The expected holes are summed from the definition the level really used, after the
        // construction has marked some positions as skipped. Skipped ones must add no spawn
        // points.
        for (const auto& position : level.levelInfo->spawnPositions) {
            if (!position->skipped)
                holes += holesFor(c.theme, position->spawnPositionType);
            EXPECT_TRUE(position->spawnPoints.empty()) << "given back at the end of the construction";
        }
        EXPECT_EQ(static_cast<int>(level.spawnPoints.size()), holes);
        int waiting = 0;
        for (const auto& point : level.spawnPoints) {
            // Holes lie a little off their position's centre, so 10 px beyond either border are
            // tolerated.
            EXPECT_GE(point->spawnPosition.x, level.leftBorder - 10.0f);
            EXPECT_LE(point->spawnPosition.x, level.rightBorder + 10.0f);
            EXPECT_EQ(point->groundSpawnType, c.theme == WorldThemeCity ? GroundSpawnTypeHatch : GroundSpawnTypeHole);
            // An active point is one with a zombie assigned. Points without a zombie stay in the
            // list, so the size of the list says nothing about the zombies waiting.
            if (point->active) {
                ++waiting;
                EXPECT_TRUE(point->zombieHead) << "an assigned zombie peeks";
            }
        }
        const int initial = static_cast<int>(level.levelInfo->initialZombies.size());
        EXPECT_EQ(level.totalZombieCount, waiting + initial) << "every zombie is in a hole or starts in the level";
        EXPECT_EQ(static_cast<int>(GameState::sharedState()->spawnedZombies.size()), level.totalZombieCount);
        EXPECT_EQ(static_cast<int>(level.zombies.size()), initial);
        // Zombies that start in the level come on top of the hunt's count: with 5 to catch and 2
        // starting, up to 7 may be placed. Fewer are allowed, as the holes may not have room for
        // all.
        EXPECT_LE(level.totalZombieCount, GameState::sharedState()->zombiesToCatch + initial);
        // Ends the running scene before the next level is built in the same loop.
        engine::Director::instance().reset();
    }
}

// The flat-ground flag does not take the end blocks away: the walls, escape places and the ship's wall areas
// stand on the end heights, and without a block under them they would hang in the air.
TEST_F(CatchLevelTest, FlatGroundLevelsKeepTheBlocksAtTheirRaisedEnds)
{
    for (int number : {98, 146, 199}) {
        SCOPED_TRACE(number);
        GameState::sharedState()->spawnedZombies.clear();
        GameScene* scene = start(number);
        ASSERT_NE(scene, nullptr);
        const Level& level = *scene->level;
        const LevelInfo& info = *level.levelInfo;
        // The case depends on data: the level must have the flag and two raised ends, or the
        // comparison below would prove nothing.
        ASSERT_TRUE(info.hasFlatGround);
        ASSERT_NE(info.leftEndHeight, 0.0f);
        ASSERT_NE(info.rightEndHeight, 0.0f);
        std::vector<float> blockTops;
        for (b2Fixture* fixture : groundFixtures(level)) {
            const b2AABB box = fixture->GetAABB(0);
            // The slab's top lies at about 0, with the skin at 0.32 px, so the limit of 1 px
            // leaves it out. Rounding then takes the skin off a block: a top at 94.32 px counts as
            // 94.
            if (fixture->GetType() == b2Shape::e_polygon && box.upperBound.y * 32.0f > 1.0f)
                blockTops.push_back(std::round(box.upperBound.y * 32.0f));
        }
        // The fixture list does not run from left to right, so both lists are sorted before they
        // are compared. This checks the heights, not which side each block stands on.
        std::sort(blockTops.begin(), blockTops.end());
        std::vector<float> heights{info.leftEndHeight, info.rightEndHeight};
        std::sort(heights.begin(), heights.end());
        EXPECT_EQ(blockTops, heights) << "one block at each raised end, as high as the end";
        engine::Director::instance().reset();
    }
}

TEST_F(CatchLevelTest, WallsEscapePlacesAndEntryAreasOfAnOrdinaryLevel)
{
    GameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    const Level& level = *scene->level;
    ASSERT_EQ(level.zombieEscapePlaces.size(), 2u);
    // Zombies have to get 150 px past a border to reach an escape place. The left place comes
    // first in the list, the right one second.
    EXPECT_EQ(level.zombieEscapePlaces[0]->placePosition.x, level.leftBorder - 150.0f);
    EXPECT_EQ(level.zombieEscapePlaces[1]->placePosition.x, level.rightBorder + 150.0f);
    ASSERT_EQ(level.doorActionAreas.size(), 2u);
    // Each door faces into the level, the first to the right and the second to the left.
    EXPECT_TRUE(level.doorActionAreas[0]->facingRight);
    EXPECT_FALSE(level.doorActionAreas[1]->facingRight);
    const auto entries = std::count_if(level.actionAreas.begin(), level.actionAreas.end(),
                                       [](const auto& area) { return area->areaId == 1500; });
    EXPECT_EQ(entries, 2);
    EXPECT_FALSE(level.getActionAreaById(1501)) << "no cliff bottom without the deep ground";
    EXPECT_NEAR(highestGroundTop(level), 0.0f, 0.5f) << "the slab's top, within its skin";
    const engine::Vec2 start = scene->level->playerStartingPosition();
    EXPECT_FLOAT_EQ(start.x, level.leftBorder + 500.0f);
    // The player starts 200 px below the ship's height, which ties the start to the ship instead
    // of the ground.
    EXPECT_FLOAT_EQ(start.y, level.levelInfo->shipHeight - 200.0f);
}

TEST_F(CatchLevelTest, DeepGroundLiesLowerWithACliffBottomArea)
{
    // Level 2 has no deep ground of its own, so the flag is raised by the edit and everything else
    // stays as in the ordinary case.
    GameScene* scene = start(2, [](LevelInfo& info) { info.deepGround = true; });
    ASSERT_NE(scene, nullptr);
    const Level& level = *scene->level;
    EXPECT_NEAR(highestGroundTop(level), -450.0f, 0.5f);
    const auto area = level.getActionAreaById(1501);
    ASSERT_TRUE(area);
    // The area stands on the lowered ground: it reaches from -450 up to -400 and from -10000 to
    // 10000 in x, far beyond the borders. It is not one-shot, so it acts on every actor that falls
    // in.
    EXPECT_EQ(area->actionRect.origin, engine::Vec2(-10000.0f, -450.0f));
    EXPECT_EQ(area->actionRect.size, engine::Size(20000.0f, 50.0f));
    EXPECT_TRUE(area->triggeredByZombies);
    EXPECT_FALSE(area->oneShot);
}

TEST_F(CatchLevelTest, ZombieWaveHuntGetsAHomeDoorAndNoRightEscape)
{
    // Must be raised before start(), because escape places, door and borders are decided during
    // the construction. TearDown lowers it again.
    GameState::sharedState()->zombieWaveHunt = true;
    GameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    const Level& level = *scene->level;
    EXPECT_EQ(level.zombieEscapePlaces.size(), 1u);
    const auto fixtures = groundFixtures(level);
    // The door is a fixture of the ground body, told from the rest by its collision category.
    const auto doors = std::count_if(fixtures.begin(), fixtures.end(),
                                     [](b2Fixture* f) { return f->GetFilterData().categoryBits == 0x2000; });
    EXPECT_EQ(doors, 1);
    // The wave hunt's world reaches 500 px beyond the borders.
    float left = 0.0f;
    // The search begins at 0 and so relies on the left border lying at a negative x. Looking at
    // the first vertex of each edge is enough, since one of them starts at the left corner.
    for (b2Fixture* fixture : fixtures)
        if (fixture->GetType() == b2Shape::e_edge)
            left = std::min(left, static_cast<const b2EdgeShape*>(fixture->GetShape())->m_vertex1.x * 32.0f);
    EXPECT_NEAR(left, level.leftBorder - 500.0f, 0.01f);
}

TEST_F(CatchLevelTest, TutorialLevelRidesInWithoutWalls)
{
    GameScene* scene = start(205);
    ASSERT_NE(scene, nullptr);
    Level& level = *scene->level;
    ASSERT_TRUE(level.levelInfo->isTutorialLevel);
    EXPECT_TRUE(level.doorActionAreas.empty()) << "level 205 has no walls";
    // During the ride-in the camera follows its target node, which waits at the left border 50 px
    // below zero, and not the player.
    EXPECT_FALSE(level.cameraFollowsPlayer);
    EXPECT_EQ(level.cameraTargetNode->getPosition(), engine::Vec2(level.leftBorder, -50.0f));
    // At 60 frames a second this is 60 frames of waiting, 30 of rising and 6 to spare, 96 in all.
    // The target climbs 200 px in that time, from -50 to 150.
    runFrames(60 + 30 + 6);
    EXPECT_TRUE(level.cameraFollowsPlayer) << "after a second's wait and half a second's rise";
    EXPECT_FLOAT_EQ(level.cameraTargetNode->getPositionY(), 150.0f);
}

TEST_F(CatchLevelTest, DebugSwitchesOfTheConstruction)
{
    auto variables = DebugVariables::sharedVariables();
    /// Sets a switch for one block and puts its default back however the block ends.
    struct Switched {
        // A reference, so the destructor writes into the shared variables themselves. It also runs
        // when a failed ASSERT leaves the test early, which a plain assignment at the block's end
        // would not survive.
        bool& value;
        const bool original;
        // The old value is copied in the initializer list, before the body overwrites the flag;
        // the other way round, the new value would be kept as the original.
        Switched(bool& flag, bool on) : value(flag), original(flag) { value = on; }
        ~Switched() { value = original; }
    };
    const auto entryAreas = [](const Level& level) {
        return std::count_if(level.actionAreas.begin(), level.actionAreas.end(),
                             [](const auto& area) { return area->areaId == 1500; });
    };
    {
        // Without the ship intro there are no entry areas and the player starts on the ground at the left.
        const Switched off(variables->shipIntro, false);
        GameScene* scene = start(2);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(entryAreas(*scene->level), 0);
        EXPECT_EQ(scene->level->playerStartingPosition(), engine::Vec2(scene->level->leftBorder + 500.0f, 150.0f));
    }
    {
        // Skipping the tutorial builds the tutorial level as an ordinary one: no ride-in, the ship at the left.
        const Switched on(variables->skipTutorial, true);
        // The same level number as in the tutorial test above, so the two results can be held
        // against each other: there the camera is detached at first, here it follows from the
        // beginning.
        GameScene* scene = start(205);
        ASSERT_NE(scene, nullptr);
        auto* level = dynamic_cast<CatchLevel*>(scene->level.get());
        ASSERT_TRUE(level);
        EXPECT_FALSE(level->introRideActive);
        EXPECT_TRUE(level->cameraFollowsPlayer);
        EXPECT_FLOAT_EQ(level->playerStartingPosition().x, level->leftBorder + 500.0f);
    }
    {
        const Switched on(variables->hiddenShip, true);
        GameScene* scene = start(2);
        ASSERT_NE(scene, nullptr);
        const Level& level = *scene->level;
        EXPECT_FALSE(level.cameraFollowsPlayer);
        EXPECT_EQ(level.cameraTargetNode->getPosition(), engine::Vec2(0.0f, 100.0f));
        // The ship is still built with the switch on. It is merely invisible, so code that uses
        // cageShip finds one.
        ASSERT_TRUE(level.cageShip);
        EXPECT_FALSE(level.cageShip->isVisible());
    }
    {
        // The level-number label: a red half-size number on the front layer, only with its switch.
        const auto labelsOnTheFront = [] {
            std::vector<engine::Label*> found;
            // The label is looked for two steps down: a holder at (0, -80) under the front node,
            // and in it a label reading "2", the level's number. Text and place are both tested,
            // so other labels on the front layer do not count.
            for (engine::Node* holder : FrontGraphicsHolder::sharedHolder()->frontUINode->getChildren())
                for (engine::Node* child : holder->getChildren())
                    if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "2")
                        if (holder->getPosition() == engine::Vec2(0.0f, -80.0f))
                            found.push_back(label);
            return found;
        };
        // The number's font from the placeholder art; the paths are put back however the block ends.
        struct FontPath {
            // The member is initialized before the constructor's body adds the placeholder path,
            // so it holds the list without that path.
            const std::vector<std::string> original = engine::FileUtils::instance().getSearchPaths();
            FontPath() { engine::FileUtils::instance().addSearchPath(ZH_SOURCE_DIR "/assets/placeholder"); }
            ~FontPath() { engine::FileUtils::instance().setSearchPaths(original); }
        } fonts;
        // The scene from the block before is ended first, so the front layer is searched with the
        // new scene's nodes alone.
        engine::Director::instance().reset();
        ASSERT_NE(start(2), nullptr);
        EXPECT_TRUE(labelsOnTheFront().empty());
        engine::Director::instance().reset();
        const Switched on(variables->levelNumberLabel, true);
        // The switch is raised before the scene is created because the label is made together with
        // the level.
        ASSERT_NE(start(2), nullptr);
        const auto labels = labelsOnTheFront();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels.front()->getColor(), (engine::Color3B{255, 0, 0}));
        EXPECT_FLOAT_EQ(labels.front()->getScale(), 0.5f);
    }
    {
        // A swamp level never draws a breakable object; the switch forces one, with a zombie inside.
        const auto withAPumpkinPlace = [](LevelInfo& info) {
            // Added to the level's own positions, 300 px right of the middle and so inside the
            // borders, where it is not skipped for its place.
            info.spawnPositions.push_back(
                SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeSeasonal, {300.0f, 0.0f}));
        };
        for (const bool forced : {false, true}) {
            const Switched force(variables->forceBreakableObjects, forced);
            GameScene* scene = start(2, withAPumpkinPlace);
            ASSERT_NE(scene, nullptr);
            // A reference into the running scene's level, so the checks have to come before the
            // director is reset.
            const auto& objects = scene->level->breakableSpawnObjects;
            ASSERT_EQ(objects.size(), forced ? 1u : 0u) << (forced ? "forced" : "by chance");
            if (forced) {
                EXPECT_EQ(objects.front()->zombiesInside.size(), 1u);
            }
            engine::Director::instance().reset();
        }
    }
    {
        // The zombie-count override makes the hunt's count the level's middle one, whatever it was.
        const int original = variables->zombieCountOverride;
        // The value itself is not the count that results. Being set, it replaces the 1 passed to
        // start() by the level's middle count.
        variables->zombieCountOverride = 4;
        GameScene* scene = start(2, nullptr, 1);
        // Put back at once, before an ASSERT can leave the test with the override still set.
        variables->zombieCountOverride = original;
        ASSERT_NE(scene, nullptr);
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(2));
        // Rounds halves up like start() does: 3 and 6 give 4.5 and so 5.
        const int middle = static_cast<int>(std::lround((info->minZombieCount + info->maxZombieCount) * 0.5));
        ASSERT_GT(middle, 1) << "the case needs a level whose middle count is not the one given";
        EXPECT_EQ(GameState::sharedState()->zombiesToCatch, middle);
    }
}

TEST_F(CatchLevelTest, TheBuildDebugModePrintsThePlacedZombiesInOrder)
{
    auto& debug = DebugVariables::sharedVariables()->levelBuildDebug;
    const bool original = debug;
    for (const bool on : {false, true}) {
        // The mode is on just while the level is built and is put back before the first ASSERT.
        // The log is captured from before the build, because that is when the lines are printed.
        debug = on;
        GameState::sharedState()->spawnedZombies.clear();
        support::LogCapture log;
        GameScene* scene = start(2);
        debug = original;
        ASSERT_NE(scene, nullptr);
        const auto& placed = GameState::sharedState()->spawnedZombies;
        ASSERT_FALSE(placed.empty());
        if (!on) {
            EXPECT_FALSE(log.contains("zombies: ")) << "printed only in the debug mode";
            continue;
        }
        // One heading with the number of zombies, then a line for each, numbered from 1 in the
        // order of the placed records. The comma after the template closes the number, so template
        // 1 cannot match a line for template 11.
        EXPECT_EQ(log.count("zombies: " + std::to_string(placed.size())), 1u);
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(log.count("zombie " + std::to_string(i + 1) + ": kind " + std::to_string(placed[i]->zombieId) +
                                ", template " + std::to_string(placed[i]->actorTemplate) + ","),
                      1u)
                << "zombie " << i + 1;
    }
    // The line of each record, a missing one included.
    auto boss = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(43));
    ASSERT_TRUE(boss);
    boss->updateArmor(ArmorTypeSwampMetal);
    boss->updateSpecialFeature(ZombieSpecialFeatureThrowsHammer);
    support::LogCapture log;
    // A null record must be printed as "none" and keep its number instead of ending the list or
    // being dereferenced.
    GameData::sharedData()->printZombieArrayDescription({boss, nullptr});
    const std::string expected = "zombie 1: kind " + std::to_string(boss->zombieId) + ", template 43, difficulty " +
                                 std::to_string(boss->difficulty) + ", health " + std::to_string(boss->healthLevel) +
                                 ", armour 2, features 2 and 0" + (boss->isBoss ? ", boss" : "");
    const auto lines = log.lines();
    // The heading and one line for each of the two records.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("zombies: 2"), std::string::npos) << lines[0];
    // Cuts off whatever the log puts in front of the message, then compares the rest as a whole,
    // so extra words at the end fail too.
    EXPECT_EQ(lines[1].substr(lines[1].find("zombie 1:")), expected);
    EXPECT_NE(lines[2].find("zombie 2: none"), std::string::npos) << lines[2];
    EXPECT_TRUE(boss->isBoss) << "template 43 is a boss's";
}

TEST_F(CatchLevelTest, SnowAndCityLevelsKeepOneSpareSwamp)
{
    struct Case {
        int zombies;
        int skipped;
    };
    // Each swamp holds two zombies, and one more swamp than needed is kept. Four zombies need 2 +
    // 1 = 3 of the five, so 2 are skipped; six need 3 + 1 = 4, so 1 is; eight need 4 + 1 = 5, so
    // none is.
    for (const Case& c : {Case{4, 2}, Case{6, 1}, Case{8, 0}}) {
        SCOPED_TRACE(c.zombies);
        GameScene* scene = start(100, [c](LevelInfo& info) {
            info.spawnPositions.clear();
            for (int i = 0; i < 5; ++i)
                info.spawnPositions.push_back(SpawnPositionInfo::createWithSpawnPositionType(
                    SpawnPositionTypeSwamp2, {-1000.0f + 400.0f * static_cast<float>(i), 0.0f}, 0, 2));
            // Brings the list to the exact length whatever the level had: a longer list is cut, a
            // shorter one is filled with pointers to one shared record. Only the number matters
            // here.
            info.levelZombies.resize(static_cast<std::size_t>(c.zombies),
                                     ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11)));
        });
        ASSERT_NE(scene, nullptr);
        const auto& positions = scene->level->levelInfo->spawnPositions;
        EXPECT_EQ(std::count_if(positions.begin(), positions.end(), [](const auto& p) { return p->skipped; }), c.skipped);
        // Every swamp that is kept brings its two holes, the spare one included: with four zombies
        // 2 * 3 = 6.
        EXPECT_EQ(static_cast<int>(scene->level->spawnPoints.size()), 2 * (5 - c.skipped));
        engine::Director::instance().reset();
        // Takes the edited factory out again, so no later scene is built with this case's swamps.
        GameScene::setLevelFactory(nullptr);
    }
}

TEST_F(CatchLevelTest, PreAssignedZombiesTakeTheirHolesAndCapacityDropsHoles)
{
    GameScene* scene = start(2, [](LevelInfo& info) {
        // The level's own positions go first, so the single swamp below decides all holes and
        // their order.
        info.spawnPositions.clear();
        // Three holes, room for two; the listed zombies 1 and 7 (7 does not exist).
        info.spawnPositions.push_back(
            SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeSwamp3, {0.0f, 0.0f}, 0, 2, {1, 7}));
        info.levelZombies.clear();
        for (int i = 0; i < 3; ++i) {
            auto zombie = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
            // Gives the three records different kinds, 1 to 3, so they can be told apart.
            zombie->zombieId = static_cast<ZombieIds>(i + 1);
            info.levelZombies.push_back(zombie);
        }
    });
    ASSERT_NE(scene, nullptr);
    const Level& level = *scene->level;
    EXPECT_EQ(level.spawnPoints.size(), 3u) << "a dropped hole stays in the level";
    int waiting = 0;
    bool second = false;
    for (const auto& point : level.spawnPoints)
        if (point->active) {
            ++waiting;
            // Compares pointers, so it must be the very record of the list. Listed numbers count
            // from 0: the 1 means the second zombie, and 7 lies past the three records and is
            // passed over.
            second = second || point->zombieInfo == level.levelInfo->levelZombies[1];
        }
    // Three zombies and three holes, but a capacity of 2, so one hole stays empty.
    EXPECT_EQ(waiting, 2);
    EXPECT_TRUE(second) << "the listed zombie 1 waits in the position's first hole";
}

// The zombies left after the pre-assigned ones are cut to the hunt's count; when the pre-assigned ones alone
// exceed it, nothing is cut.
TEST_F(CatchLevelTest, LeftoverZombiesAreCutToTheHuntsCountUnlessThePreAssignedExceedIt)
{
    struct Case {
        int zombiesToCatch;
        int placed;
    };
    // Three zombies, one of them pre-assigned. A count of 2 leaves room for 2 - 1 = 1 of the other
    // two, and a count of 1 for none. With 0 the pre-assigned one already exceeds the count, so
    // both others stay and all three are placed.
    for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{0, 3}}) {
        SCOPED_TRACE(c.zombiesToCatch);
        GameScene* scene = start(
            2,
            [](LevelInfo& info) {
                info.spawnPositions.clear();
                info.spawnPositions.push_back(
                    SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeSwamp1, {-600.0f, 0.0f}, 0, 1, {0}));
                info.spawnPositions.push_back(
                    SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeSwamp4, {200.0f, 0.0f}));
                info.levelZombies.clear();
                for (int i = 0; i < 3; ++i)
                    info.levelZombies.push_back(
                        ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11)));
                // Zombies that start in the level or come from extra positions would be added to
                // totalZombieCount and hide the cut.
                info.initialZombies.clear();
                info.extraSpawnPositions.clear();
                info.maxExtraZombies = 0;
            },
            c.zombiesToCatch);
        ASSERT_NE(scene, nullptr);
        const Level& level = *scene->level;
        EXPECT_EQ(level.totalZombieCount, c.placed);
        EXPECT_EQ(std::count_if(level.spawnPoints.begin(), level.spawnPoints.end(),
                                [](const auto& point) { return point->active; }),
                  c.placed);
        engine::Director::instance().reset();
        GameScene::setLevelFactory(nullptr);
    }
}

TEST_F(CatchLevelTest, SpawnPositionsOutsideTheBordersAreSkippedWithALogLine)
{
    // Set up before start(), because the line is written while the level is built.
    support::LogCapture log;
    GameScene* scene = start(2, [](LevelInfo& info) {
        info.spawnPositions.push_back(
            SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeSwamp1, {info.rightBorder + 400.0f, 0.0f}));
        // This one lies inside the borders and asks for room for 120, more than the limit of 100,
        // so it is kept and its capacity is lowered.
        info.spawnPositions.push_back(
            SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeSwamp1, {0.0f, 0.0f}, 0, 120));
    });
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.contains("lies outside the world's border; skipped"));
    // A point of the skipped position would lie about 400 px past the border, well beyond the 100
    // px allowed here for holes off their centre.
    for (const auto& point : scene->level->spawnPoints)
        EXPECT_LE(point->spawnPosition.x, scene->level->rightBorder + 100.0f);
    const auto& positions = scene->level->levelInfo->spawnPositions;
    for (const auto& position : positions)
        EXPECT_LE(position->capacity, 100) << "capacities are kept to what a position can hold";
}

TEST_F(CatchLevelTest, AZombieWaveHuntKeepsItsSpawnObjectBeyondTheBorder)
{
    GameState::sharedState()->zombieWaveHunt = true;
    GameScene* scene = start(2, [](LevelInfo& info) {
        info.spawnPositions.clear();
        // The same 400 px past the border that gets an ordinary position skipped. A wave hunt's
        // world ends 500 px out, so this one is inside and brings its 100 spawn points.
        info.spawnPositions.push_back(
            SpawnPositionInfo::createWithSpawnPositionType(SpawnPositionTypeZombieWave, {info.rightBorder + 400.0f, 0.0f}));
    });
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->level->spawnPoints.size(), 100u) << "the wave hunt's world reaches 500 px beyond the border";
}

TEST_F(CatchLevelTest, LagoonSeasonalObjectsTakeTheLagoonsKinds)
{
    bool replaced = false;
    // Which kind a seasonal place gets is drawn at random, so up to eight fixed seeds are tried
    // until a lagoon kind turns up. The ban on other themes' kinds is checked in every round.
    for (int seed = 1; seed <= 8 && !replaced; ++seed) {
        srand48(seed);
        GameScene* scene = start(157);
        ASSERT_NE(scene, nullptr);
        for (const auto& position : scene->level->levelInfo->spawnPositions) {
            const int type = position->spawnPositionType;
            EXPECT_TRUE(type != 5715 && type != 5716 && type != 5717) << "no other theme's seasonal object";
            replaced = replaced || type == 5718 || type == 5722 || type == 5726;
        }
        engine::Director::instance().reset();
    }
    // Without this the test would also pass on a level that had no seasonal object at all.
    EXPECT_TRUE(replaced);
}

} // namespace
