// Every animal built by its factory and run ten seconds at both frame rates; the kinds by theme; the small
// rules of construction, riders, jumps and removal.

#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/ActionAreaCliff.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/FPSManager.h"
#include "tests/module/hunt/hazards/HazardFixture.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Factory = std::function<std::shared_ptr<LevelHazard>(b2World*)>;

// Builds the level's animals through their factories, runs them in a real physics world and checks
// their kind, movement and special rules. One long test takes a table of factories and runs each
// entry for ten seconds at both frame rates; the others set up a single situation, often by
// writing an animal's fields directly, and step a few frames. An animal passed through listed
// joins the level's list and front layer, while one that is merely built gets its checks without
// that. Since many factories draw random numbers, the seed and the order of the draws matter.
struct KindCase {
    const char* name;
    // Builds the animal when called and not when the table is made, so the seed set just before
    // the call governs its random numbers.
    Factory make;
    int kind;
    int movementType;
};

// Height of the water surface. The swimmers start at 200, midway between it and the floor at 0.
const float kWater = 400.0f;

// Pairs each factory with the kind and movement it must produce. The bosses have rows of their own
// because they come from another factory or flag, though they share a kind with the plain animal.
// The lambdas copy the empty cliff list, since they outlive this function.
std::vector<KindCase> everyKind()
{
    const LevelHazard::CliffAreas none;
    return {
        {"snake", [none](b2World* w) { return LevelHazard::createCrawlingHazardWithWorld(w, {0.0f, 30.0f}, WorldThemeSwamp, none); }, HazardKindSnake, HazardMovementCrawler},
        {"crab", [none](b2World* w) { return LevelHazard::createCrawlingHazardWithWorld(w, {0.0f, 30.0f}, WorldThemeBeach, none); }, HazardKindCrab, HazardMovementCrawler},
        {"bat", [](b2World* w) { return LevelHazard::createCirclingFlyingHazardWithWorld(w, engine::Rect{-300.0f, 200.0f, 600.0f, 0.0f}, WorldThemeSwamp); }, HazardKindBat, HazardMovementCirclingFlyer},
        {"pelican", [](b2World* w) { return LevelHazard::createFlyingHazardWithWorld(w, {0.0f, 200.0f}, WorldThemeBeach); }, HazardKindPelican, HazardMovementCirclingFlyer},
        {"owl", [](b2World* w) { return LevelHazard::createPassingByFlyingHazardWithWorld(w, {-900.0f, 200.0f}, {900.0f, 200.0f}, WorldThemeSnow, false); }, HazardKindOwl, HazardMovementPassingFlyer},
        {"pigeon", [](b2World* w) { return LevelHazard::createFlyingHazardWithWorld(w, {0.0f, 200.0f}, WorldThemeCity); }, HazardKindPigeon, HazardMovementCirclingFlyer},
        {"christmas flyer", [](b2World* w) { return LevelHazard::createFlyingHazardWithWorld(w, {0.0f, 200.0f}, WorldThemeChristmas); }, HazardKindChristmasFlyer, HazardMovementCirclingFlyer},
        {"owl boss", [none](b2World* w) { return LevelHazard::createCirclingFlyingHazardBoss(w, {0.0f, 200.0f}, WorldThemeSnow, none, true); }, HazardKindOwl, HazardMovementCirclingFlyer},
        {"jellyfish", [](b2World* w) { return LevelHazard::createJellyFishHazardWithWorld(w, {0.0f, 200.0f}, WorldThemeLagoon, kWater, false); }, HazardKindJellyfish, HazardMovementJellyfish},
        {"jellyfish boss", [](b2World* w) { return LevelHazard::createJellyFishHazardWithWorld(w, {0.0f, 200.0f}, WorldThemeLagoon, kWater, true); }, HazardKindJellyfish, HazardMovementJellyfish},
        {"shark", [](b2World* w) { return LevelHazard::createSharkHazardWithWorld(w, {0.0f, 200.0f}, WorldThemeLagoon, kWater, false); }, HazardKindShark, HazardMovementShark},
        {"shark boss", [](b2World* w) { return LevelHazard::createSharkHazardWithWorld(w, {0.0f, 200.0f}, WorldThemeLagoon, kWater, true); }, HazardKindShark, HazardMovementShark},
        {"wolf", [none](b2World* w) { return LevelHazard::createHostileHazardWithWorld(w, {0.0f, 40.0f}, WorldThemeSnow, none, false); }, HazardKindWolf, HazardMovementHostileRunner},
        {"pig", [none](b2World* w) { return LevelHazard::createHostileMysteriousHazardWithWorld(w, {0.0f, 40.0f}, WorldThemeSwamp, none); }, HazardKindMysteriousPig, HazardMovementHostileRunner},
        {"boss wolf", [none](b2World* w) { return LevelHazard::createHostileHazardBoss(w, {0.0f, 70.0f}, WorldThemeSnow, none); }, HazardKindWolf, HazardMovementBossRunner},
        {"starfish", [](b2World* w) { return LevelHazard::createStarFishWithWorld(w, {0.0f, 200.0f}, WorldThemeLagoon, 0.0f, 1, true); }, HazardKindStarfish, HazardMovementStarfish},
    };
}

} // namespace

TEST_F(HazardTest, EveryKindRunsTenSecondsAtSixtyAndThirtyFramesPerSecond)
{
    // Far enough that the seated animals never see the player.
    const auto player = addPlayer({900.0f, 60.0f});
    ASSERT_TRUE(player);
    // Sixteen rows at two rates make 32 runs. Each one builds its animal afresh and clears the
    // level's list afterwards, so the animals never meet.
    for (int fps : {60, 30}) {
        for (const auto& c : everyKind()) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(fps));
            // The passing owl seeds the generator from the wall clock once per process: every kind draws from a
            // fixed seed, so a run does not depend on the second it started in.
            srand48(7);
            const auto hazard = listed(c.make(world.get()));
            ASSERT_TRUE(hazard);
            EXPECT_EQ(hazard->kind, c.kind);
            EXPECT_EQ(hazard->movementType, c.movementType);
            ASSERT_NE(hazard->body, nullptr);
            // Contacts start from a body, so the way back from the body to its animal has to hold.
            EXPECT_EQ(Box2dHelper::nodeFromBody(hazard->body), hazard.get());
            // Reads the head of the fixture list, which in Box2D is the fixture added last.
            const b2Filter filter = hazard->body->GetFixtureList()->GetFilterData();
            EXPECT_EQ(filter.categoryBits, 0x1000);
            EXPECT_EQ(filter.maskBits, 0x2240);
            stepAt(fps, 10 * fps);
            // An animal may end during the run, for instance the passing owl at its target. It
            // must then be marked finished, and the position checks below no longer apply.
            if (!hazard->active) {
                EXPECT_TRUE(hazard->finished) << "only an arrival or a touch ends it";
                level->hazards.clear();
                continue;
            }
            EXPECT_TRUE(finitePoint(hazard->getPosition()));
            // Ten seconds are 600 units: 600 frames at 60, or 300 frames of two units at 30. The
            // slack of 30 covers the smoothed frame-rate ratio, which lags for a while after the
            // rate changes.
            EXPECT_NEAR(hazard->aliveFrames, 600.0f, 30.0f) << "counted in frames of 1/60 s";
            // The three kinds of movement that walk. The floor's top is at 0, so a height under
            // -10 would mean that the animal sank through or fell off the edge.
            if (c.movementType == HazardMovementCrawler || c.movementType == HazardMovementHostileRunner ||
                c.movementType == HazardMovementBossRunner) {
                EXPECT_GT(hazard->getPositionY(), -10.0f) << "stands on the floor";
                EXPECT_LT(hazard->getPositionY(), 200.0f);
            }
            if (c.movementType == HazardMovementJellyfish || c.movementType == HazardMovementShark) {
                EXPECT_LT(hazard->getPositionY(), kWater) << "stays under the surface";
                EXPECT_GT(hazard->getPositionY(), 0.0f);
            }
            // The bat's area runs from -300 to 300, and 150 px on each side are left for its
            // turns. Owls are left out because the owl boss heads for a target 10000 px away.
            if (c.movementType == HazardMovementCirclingFlyer && c.kind != HazardKindOwl) {
                EXPECT_GT(hazard->getPositionX(), -450.0f) << "circles over its area";
                EXPECT_LT(hazard->getPositionX(), 450.0f);
            }
            hazard->removeFromWorld();
            level->hazards.clear();
        }
    }
}

TEST_F(HazardTest, CrawlersAndFlyersTakeTheirAnimalFromTheTheme)
{
    struct ThemeCase {
        WorldThemes theme;
        int crawler;
        int flyer;
    };
    const ThemeCase cases[] = {
        {WorldThemeSwamp, HazardKindSnake, HazardKindBat},       {WorldThemeBeach, HazardKindCrab, HazardKindPelican},
        {WorldThemeSnow, HazardKindCrab, HazardKindOwl},         {WorldThemeCity, HazardKindCrab, HazardKindPigeon},
        {WorldThemeLagoon, HazardKindCrab, HazardKindPigeon},    {WorldThemeChristmas, HazardKindCrab, HazardKindChristmasFlyer},
        {static_cast<WorldThemes>(5), HazardKindCrab, HazardKindPigeon},
    };
    // The swamp alone gives a snake; the other themes in the table give a crab. For flyers the
    // pigeon serves the city, the lagoon and the theme given as a bare number.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.theme));
        const auto crawler = LevelHazard::createCrawlingHazardWithWorld(world.get(), {0.0f, 30.0f}, c.theme, {});
        const auto flyer = LevelHazard::createFlyingHazardWithWorld(world.get(), {0.0f, 200.0f}, c.theme);
        ASSERT_TRUE(crawler && flyer);
        EXPECT_EQ(crawler->kind, c.crawler);
        EXPECT_EQ(flyer->kind, c.flyer);
        // These two were never listed with the level, so they are removed here before the next
        // theme builds its pair.
        crawler->removeFromWorld();
        flyer->removeFromWorld();
    }
    EXPECT_TRUE(hazardKindCarriesRiders(HazardKindWolf) && hazardKindCarriesRiders(HazardKindShark) &&
                hazardKindCarriesRiders(HazardKindMysteriousPig));
    EXPECT_FALSE(hazardKindCarriesRiders(HazardKindJellyfish) || hazardKindCarriesRiders(HazardKindBat));
}

TEST_F(HazardTest, AStarfishOfAnUnknownColourHasNoPictureAndATimedOneEndsWithAHitEffect)
{
    // Colour number 7 has no picture, but the animal is still built with its hit body, so code
    // that uses mainSprite has to allow for null.
    const auto odd = LevelHazard::createStarFishWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon, 0.0f, 7, true);
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->mainSprite);
    ASSERT_NE(odd->hitBody, nullptr);
    odd->removeFromWorld();

    const auto timed = listed(LevelHazard::createStarFishWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon, 0.0f, 0, true));
    ASSERT_TRUE(timed && timed->mainSprite);
    // The lifetime is in seconds: 20 s are 1200 units. At 30 frames per second 590 frames make at
    // most 1180 units, and 15 more frames bring the total to about 1210.
    timed->lifetime = 20.0f;
    stepAt(30, 590);
    EXPECT_FALSE(timed->finished) << "1180 frames of 1/60 s";
    stepAt(30, 15);
    EXPECT_TRUE(timed->finished);
}

// A little boss takes its own speed, but its factory draws the plain speed first, so whatever follows in the
// hunt draws the same numbers whichever jellyfish came.
TEST_F(HazardTest, ALittleBossJellyfishDrawsAsManyNumbersAsAPlainOne)
{
    // The first hazard of a program makes the player data, which seeds the generator: make it before the seeds.
    LevelHazard::createJellyFishHazardWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon, kWater, false)->removeFromWorld();
    // One slot for each variant, indexed by the flag: 0 for the plain jellyfish, 1 for the little
    // boss.
    long next[2] = {};
    for (bool boss : {false, true}) {
        // Both variants start from the same seed, so a difference in the next number can come only
        // from how many numbers the factory drew.
        srand48(11);
        const auto jelly = LevelHazard::createJellyFishHazardWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon,
                                                                      kWater, boss);
        ASSERT_TRUE(jelly);
        if (boss)
            EXPECT_FLOAT_EQ(jelly->maxSpeed, 8.0f);
        else
            EXPECT_TRUE(jelly->maxSpeed >= 0.8f && jelly->maxSpeed < 1.1f) << jelly->maxSpeed;
        // This draw shows where the factory left the generator. If the boss skipped the draw for
        // its plain speed, its next number would be one place earlier in the sequence.
        next[boss] = lrand48();
        jelly->removeFromWorld();
    }
    EXPECT_EQ(next[0], next[1]);
}

// The owl boss draws its speed before it picks its side.
TEST_F(HazardTest, TheOwlBossDrawsItsSpeedBeforeItsSide)
{
    const LevelHazard::CliffAreas none;
    // The first owl boss of a run seeds from the clock; the ones after it draw on.
    const auto first = LevelHazard::createCirclingFlyingHazardBoss(world.get(), {0.0f, 200.0f}, WorldThemeSnow, none, true);
    ASSERT_TRUE(first);
    first->removeFromWorld();
    for (long seed : {3L, 4L, 9L, 12L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        // Draws the two numbers in advance in the expected order, then seeds again so that the
        // factory receives the same pair.
        const long speedDraw = lrand48();
        const long sideDraw = lrand48();
        srand48(seed);
        const auto owl = LevelHazard::createCirclingFlyingHazardBoss(world.get(), {0.0f, 200.0f}, WorldThemeSnow, none, true);
        ASSERT_TRUE(owl);
        // lrand48 gives whole numbers from 0 up to 2^31 - 1, so the quotient lies from 0 to 1 and
        // the speed from 3.5 to 4.5. A draw of 1073741824, half the range, would give 4.0.
        EXPECT_FLOAT_EQ(owl->maxSpeed, 3.5f + static_cast<float>(speedDraw) / 2147483648.0f);
        // An odd second draw sends the owl left, an even one right. With the two draws swapped,
        // both expectations would use the wrong number.
        EXPECT_EQ(owl->flightTarget.x, sideDraw % 2 == 1 ? -10000.0f : 10000.0f);
        owl->removeFromWorld();
    }
}

TEST_F(HazardTest, RemovingTwiceDestroysTheBodiesOnce)
{
    const auto flyer = listed(LevelHazard::createFlyingHazardWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeSwamp));
    ASSERT_TRUE(flyer);
    // Counted after the flyer is built, so the difference is what its removal destroys.
    const int32 bodies = world->GetBodyCount();
    flyer->removeFromWorld();
    EXPECT_EQ(world->GetBodyCount(), bodies - 2) << "the body and the hit body";
    EXPECT_EQ(flyer->body, nullptr);
    EXPECT_FALSE(flyer->active);
    // The body pointer is already null here; the second call must notice that and leave the
    // world's count alone.
    flyer->removeFromWorld();
    EXPECT_EQ(world->GetBodyCount(), bodies - 2);
    EXPECT_EQ(flyer->getParent(), nullptr) << "a hazard that was not killed leaves at once";
}

TEST_F(HazardTest, JumpsWaitForTheCooldownAndScaleWithTheirStrength)
{
    const auto wolf = listed(LevelHazard::createHostileHazardWithWorld(world.get(), {0.0f, 40.0f}, WorldThemeSnow, {}, false));
    ASSERT_TRUE(wolf);
    // The strength scales a take-off speed of 15 m/s: 15 times 1.3 is 19.5. It serves for one jump
    // and then returns to 1.
    wolf->jumpStrength = 1.3f;
    wolf->jump();
    EXPECT_FLOAT_EQ(wolf->body->GetLinearVelocity().y, 19.5f);
    EXPECT_FLOAT_EQ(wolf->jumpStrength, 1.0f);
    // Stops the wolf by hand without stepping the world, so that a second jump would show at once
    // as a speed above zero.
    wolf->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    wolf->jump();
    EXPECT_FLOAT_EQ(wolf->body->GetLinearVelocity().y, 0.0f) << "the 20-frame cooldown";
    // Two frames more than the cooldown of 20, so the flag must have cleared.
    stepAt(60, 22);
    EXPECT_FALSE(wolf->jumpCooldownActive);
}

TEST_F(HazardTest, ACaughtRiderLeavesTheWolfWaitingASecondThenRunningAtThePlayer)
{
    const auto player = addPlayer({500.0f, 60.0f});
    ASSERT_TRUE(player);
    const auto wolf = listed(LevelHazard::createHostileHazardWithWorld(world.get(), {0.0f, 40.0f}, WorldThemeSnow, {}, false));
    ASSERT_TRUE(wolf);
    // Even a null rider counts as being on the wolf's back, which lets the test do without a real
    // zombie.
    wolf->putZombieOnBack(nullptr);
    EXPECT_TRUE(wolf->hasZombieOnBack());
    // In units of 1/60 s the ride lasts between 5 and about 16.7 seconds.
    EXPECT_GE(wolf->rideTime, 300.0f);
    EXPECT_LE(wolf->rideTime, 1000.0f);
    // The player's place, to the right of the wolf, is handed over before the catch, because
    // losing the rider is the moment that sets the way to run.
    wolf->updatePlayerPosition(player->getPosition());
    wolf->zombieCaught();
    EXPECT_FALSE(wolf->hasZombieOnBack());
    EXPECT_FLOAT_EQ(wolf->rideTime, 60.0f);
    EXPECT_TRUE(wolf->runningAway);
    EXPECT_TRUE(wolf->runToRight) << "a riderless runner goes for the player";
    const float start = wolf->getPositionX();
    // Ten units short of the wait of 60, so the wolf may neither have moved nor growled.
    stepAt(60, 50);
    EXPECT_NEAR(wolf->getPositionX(), start, 2.0f) << "still waiting";
    EXPECT_FALSE(wolf->growled);
    // Brings the total to 110 units. The wait ends after 60, which leaves about 50 for the run and
    // the 30 px asked for.
    stepAt(60, 60);
    EXPECT_TRUE(wolf->growled) << "just before it runs";
    EXPECT_GT(wolf->getPositionX(), start + 30.0f);
}

TEST_F(HazardTest, APigNeverShowsAChallengeIconAndRunsRight)
{
    const auto pig = listed(LevelHazard::createHostileMysteriousHazardWithWorld(world.get(), {0.0f, 40.0f}, WorldThemeSwamp, {}));
    ASSERT_TRUE(pig);
    EXPECT_FALSE(pig->challengeIndicator);
    EXPECT_EQ(pig->getFrontOfZombieSprite(), pig->frontHolder);
    // The player stands to the left, yet the pig must run right: unlike the riderless wolf, it
    // does not choose its way by the player.
    pig->updatePlayerPosition({-500.0f, 40.0f});
    pig->runAwayFromLevel();
    EXPECT_TRUE(pig->runToRight);
    pig->hazardScared();
    EXPECT_FLOAT_EQ(pig->isScared(), 1.0f);
    // A running cooldown is the trace that a jump leaves, so it proves the hop without a look at
    // the speed.
    EXPECT_TRUE(pig->jumpCooldownActive) << "the scare makes it hop";
}

TEST_F(HazardTest, ACrawlerTurnsAtACliffFacingItsWayAndIgnoresOneFacingTheOther)
{
    for (bool sameWay : {true, false}) {
        SCOPED_TRACE(sameWay);
        auto cliff = ActionAreaCliff::create();
        ASSERT_TRUE(cliff);
        // The area spans x from -40 to 40, so the crab, built at 0 and facing right, stands inside
        // it from the start.
        cliff->actionRect = engine::Rect{-40.0f, 0.0f, 80.0f, 100.0f};
        cliff->facingRight = sameWay;
        const auto crab = listed(LevelHazard::createCrawlingHazardWithWorld(world.get(), {0.0f, 30.0f}, WorldThemeBeach, {cliff}));
        ASSERT_TRUE(crab);
        ASSERT_TRUE(crab->facingRight);
        stepAt(60, 4);
        // A cliff that faces right turns the right-facing crab to the left; one that faces left
        // leaves it as it was.
        EXPECT_EQ(crab->facingRight, !sameWay);
        crab->removeFromWorld();
        level->hazards.clear();
    }
}

TEST_F(HazardTest, AFlyerUnderARoofSinksAndAPassingFlyerEndsAtItsTarget)
{
    // The roof's underside is at 250 and the bat starts at 210, so 40 px separate them, within the
    // 70 px that make it sink.
    addGroundBox(engine::Rect{-200.0f, 250.0f, 400.0f, 20.0f});
    const auto bat = listed(LevelHazard::createFlyingHazardWithWorld(world.get(), {0.0f, 210.0f}, WorldThemeSwamp));
    ASSERT_TRUE(bat);
    bat->flightTarget = {0.0f, 0.0f};
    stepAt(60, 3);
    EXPECT_LT(bat->body->GetLinearVelocity().y, 0.0f) << "the roof is within 70 px";

    const auto passing = listed(LevelHazard::createPassingByFlyingHazardWithWorld(world.get(), {-400.0f, 300.0f},
                                                                                  {-300.0f, 300.0f}, WorldThemeSwamp, true));
    ASSERT_TRUE(passing);
    // The factory's last argument arrives unchanged in this flag.
    EXPECT_TRUE(passing->passFlag);
    // Steps one frame at a time and stops as soon as the flight is over, so the position checked
    // next is the one where it ended. The bound of 600 frames, ten seconds for 100 px, keeps a
    // lost flyer from looping forever.
    for (int i = 0; i < 600 && !passing->finished; ++i)
        stepAt(60, 1);
    EXPECT_TRUE(passing->finished);
    EXPECT_NEAR(passing->getPositionX(), -300.0f, 10.0f);
}

TEST_F(HazardTest, AThrownJellyfishSlowsInTheWaterAndSwimsAgainBelowFourMetresASecond)
{
    const auto jelly = listed(LevelHazard::createJellyFishHazardWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon, kWater, false));
    ASSERT_TRUE(jelly);
    jelly->jellyFishWasThrown(b2Vec2(10.0f, 0.0f));
    EXPECT_TRUE(jelly->thrown);
    stepAt(60, 1);
    // The first step is taken before measuring, so the ratio compares two speeds that both come
    // from steps under water.
    const float first = jelly->body->GetLinearVelocity().Length();
    stepAt(60, 1);
    EXPECT_NEAR(jelly->body->GetLinearVelocity().Length() / first, 0.97f, 0.01f) << "3 % a frame under water";
    int frames = 0;
    // Losing 3 % a frame, 10 m/s drops below 4 after about 31 frames, since 10 times 0.97 to the
    // 31st power is roughly 3.9. That fits the lower bound of 20 and lies far below the cap of
    // 200.
    while (jelly->thrown && frames < 200) {
        stepAt(60, 1);
        ++frames;
    }
    EXPECT_FALSE(jelly->thrown);
    EXPECT_GT(frames, 20);
    // Once the throw is over, the jellyfish needs points to swim to again, or it would have
    // nowhere to go.
    EXPECT_TRUE(jelly->swimTargetsReady);
}

TEST_F(HazardTest, ASharkOpensItsMouthOnlyForAPlayerAheadUnderWater)
{
    const auto shark = listed(LevelHazard::createSharkHazardWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon, kWater, false));
    ASSERT_TRUE(shark);
    shark->swimRight = true;
    shark->updatePlayerPosition({100.0f, kWater});
    EXPECT_FALSE(shark->isPlayerFrontOfShark()) << "the player at the surface";
    shark->updatePlayerPosition({100.0f, 200.0f});
    EXPECT_TRUE(shark->isPlayerFrontOfShark());
    shark->updatePlayerPosition({-100.0f, 200.0f});
    EXPECT_FALSE(shark->isPlayerFrontOfShark()) << "behind it";

    shark->updatePlayerPosition({100.0f, 200.0f});
    // Choosing the next swim point is also the moment when the shark looks for the player; finding
    // one ahead opens the mouth and starts the timer at 2.
    shark->calculateRandomSwimTarget({0.0f, 200.0f}, true);
    EXPECT_FLOAT_EQ(shark->mouthOpenTime, 2.0f);
    EXPECT_FALSE(shark->mouthClosed);
    // Stands for time that has passed, so a timer that is restarted can be told from one that was
    // left running.
    shark->mouthOpenTime = 0.5f;
    shark->calculateRandomSwimTarget({0.0f, 200.0f}, true);
    EXPECT_FLOAT_EQ(shark->mouthOpenTime, 2.0f) << "restarts at each new point while the player stays ahead";
    EXPECT_TRUE(shark->playerTouchedHazard());
}

TEST_F(HazardTest, ASharkSeesAPlayerFromFiftyToFourHundredAheadWithin150AndTwentyBelowTheSurface)
{
    const auto shark = listed(LevelHazard::createSharkHazardWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon, kWater, false));
    ASSERT_TRUE(shark);
    struct Case {
        bool right;
        engine::Vec2 shark, player;
        bool sees;
    };
    // The cases sit just on either side of each limit. Sideways these are 49 and 51, then 399 and
    // 401, in both directions. Downwards, a player at 50 is exactly 150 below the shark and seen,
    // while one at 49 is not. For the surface the shark moves up to 300: players at 379 and 381
    // are both well within 150 of it, so only the line at 380, 20 px under the water's surface,
    // separates them.
    const Case cases[] = {
        {true, {0, 200}, {49, 200}, false},    {true, {0, 200}, {51, 200}, true},     {true, {0, 200}, {399, 200}, true},
        {true, {0, 200}, {401, 200}, false},   {false, {0, 200}, {-51, 200}, true},   {false, {0, 200}, {-49, 200}, false},
        {false, {0, 200}, {-399, 200}, true},  {false, {0, 200}, {-401, 200}, false}, {true, {0, 200}, {100, 50}, true},
        {true, {0, 200}, {100, 49}, false},    {true, {0, 300}, {100, 379}, true},    {true, {0, 300}, {100, 381}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "right" : "left") << ", shark at " << c.shark.y << ", player at ("
                                        << c.player.x << ", " << c.player.y << ")");
        // One shark serves all the cases. Its direction, place and player are set before each
        // question and no frame is stepped, so its own swimming cannot shift the distances.
        shark->swimRight = c.right;
        shark->setPosition(c.shark);
        shark->updatePlayerPosition(c.player);
        EXPECT_EQ(shark->isPlayerFrontOfShark(), c.sees);
    }
}

TEST_F(HazardTest, TheBossWolfStopsNearThePlayerAndAHeldRiderFreezesIt)
{
    const auto boss = listed(LevelHazard::createHostileHazardBoss(world.get(), {0.0f, 70.0f}, WorldThemeSnow, {}));
    ASSERT_TRUE(boss);
    // At 150 px the player is inside the 200 px where the boss halts, but it still turns to face
    // him.
    boss->updatePlayerPosition({150.0f, 70.0f});
    stepAt(60, 30);
    EXPECT_NEAR(boss->body->GetLinearVelocity().x, 0.0f, 1e-3f) << "within 200 px it stops dead";
    EXPECT_TRUE(boss->facingRight);

    // At 700 px the boss would normally run, so a speed of zero must come from the two flags set
    // next.
    boss->updatePlayerPosition({-700.0f, 70.0f});
    boss->electrocuted = true;
    boss->riderHeld = true;
    // Kept for comparison because shaking would show in the scale; the phase staying at 0 tells
    // the same from the other side.
    const float scale = boss->getScaleX();
    stepAt(60, 10);
    EXPECT_FLOAT_EQ(boss->body->GetLinearVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(boss->getScaleX(), scale) << "no shaking either";
    EXPECT_FLOAT_EQ(boss->shakePhase, 0.0f);
}

TEST_F(HazardTest, ARiddenWolfFetchesABaitAndHoldsItAtItsMouth)
{
    const auto wolf = listed(LevelHazard::createHostileHazardWithWorld(world.get(), {0.0f, 40.0f}, WorldThemeSnow, {}, false));
    ASSERT_TRUE(wolf);
    // The bait lies 30 px to the left of the wolf and 20 px lower, about 36 px away, which is
    // inside the 50 px at which it is picked up.
    auto bait = Bait::createWithWorld(world.get(), {-30.0f, 20.0f}, true, EquipmentIdBrainBait, 1, false, 0.0f);
    ASSERT_TRUE(bait && bait->body);
    level->addChild(bait);
    wolf->putZombieOnBack(nullptr);
    wolf->updatePlayerPosition({600.0f, 40.0f});
    wolf->updateBaitOnGround(bait);
    ASSERT_TRUE(wolf->hasBaitTarget);
    stepAt(60, 2);
    ASSERT_EQ(wolf->carriedBait, bait) << "a bait nearer than 50 px is taken";
    EXPECT_TRUE(wolf->runningAway);
    stepAt(60, 40);
    // Reads the bait's physics body, converted from metres to pixels, as an offset from the wolf,
    // so the wolf's own running does not matter.
    auto mouthOffset = [&] { return Box2dHelper::toPixels(bait->body->GetPosition()).x - wolf->getPositionX(); };
    const float offset = mouthOffset();
    EXPECT_NEAR(std::abs(offset), 64.0f, 8.0f);
    // The sign of the horizontal scale tells which way the wolf faces, and the bait has to be on
    // that side.
    EXPECT_EQ(offset > 0.0f, wolf->getScaleX() > 0.0f) << "in front of the wolf";
    // Clears both the carried bait and the target, so the wolf neither holds on to a bait that is
    // gone nor runs after it.
    wolf->baitRemoved();
    EXPECT_FALSE(wolf->carriedBait);
    EXPECT_FALSE(wolf->hasBaitTarget);
}
