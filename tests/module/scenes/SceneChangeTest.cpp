// Changing scenes by id: the track of each target, the fade into the loading scene, the two ways of
// freeing memory, the atlases each target loads and drops, the hand-over, and the health notice.

#include "tests/module/scenes/FrontEndFixture.h"

#include "engine/render/SpriteFrameCache.h"
#include "module/data/tables/LevelInfo.h"
#include "module/scenes/LoaderScene.h"
#include "module/scenes/NoticeGameOfHealth.h"
#include "module/scenes/SceneStandIns.h"
#include "module/scenes/map/WorldMap.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <memory>

namespace {

// Follows a scene change from the request to the hand-over. changeScene records the target and the
// hunt flags, then the director fades into a LoaderScene, which frees atlases, loads the target's
// own and, after a short wait, lets the new scene take over. The tests step the director frame by
// frame and read the shared game state, the sprite frame cache and the sound player in between,
// after setting what a change depends on, such as the level number or the current scene.
class SceneChange : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // With 'C' completed, the fade into the loading scene takes its shorter time of 0.3 s. The
        // two tests that time a fade take the mark away themselves.
        data->updateTutorialAsCompleted('C');
        state = GameState::sharedState();
        state->bossHunt = false;
        state->zombieWaveHunt = false;
        state->mysteriousHunt = false;
    }
    static bool hasFrame(const std::string& name) { return engine::SpriteFrameCache::instance().hasSpriteFrame(name); }
    /// The first id from `from` on that no scene claims: the loader builds the world map of it. Found, not
    /// assumed, so a new scene's id takes none of these tests' ids away.
    static int32_t freeSceneId(int32_t from)
    {
        // The loop has no upper bound: it ends at the first unclaimed id, because that one builds
        // a WorldMap. A search from 42 returns 42 itself unless a scene claims it.
        for (int32_t id = from;; ++id) {
            // The world map's own id builds a WorldMap too, but as a claimed id, so it must not
            // end the search.
            if (id == SCENE_WORLD_MAP)
                continue;
            engine::Scene* built = LoaderScene::createSceneFromSceneType(id);
            const auto kept = qv_adopt(built);
            if (dynamic_cast<WorldMap*>(built))
                return id;
        }
    }
    // Null while another scene runs, so callers first step until the LoaderScene is running and
    // only then read its fields.
    LoaderScene* loader() const { return dynamic_cast<LoaderScene*>(director().getRunningScene()); }

    std::shared_ptr<GameState> state;
};

LevelNumbers levelOfTheme(WorldThemes theme)
{
    return LevelInfo::levelNumberForTheme(theme);
}

TEST_F(SceneChange, EachTargetHasItsTrack)
{
    // An unclaimed id builds the world map but has no track: the music goes by the id asked for,
    // not by the scene that gets built.
    const int32_t free = freeSceneId(SCENE_LONGE_MAP + 1);
    const std::pair<int32_t, MusicIds> fixed[] = {{SCENE_MAIN_MENU, MUSIC_MAP},  {SCENE_FACTORY, MUSIC_DRIVETHRU},
                                                  {SCENE_WORLD_MAP, MUSIC_MAP},  {SCENE_HOME_BASE, MUSIC_DRIVETHRU},
                                                  {SCENE_LONGE_MAP, MUSIC_DRIVETHRU}, {free, MUSIC_NONE},
                                                  {0, MUSIC_NONE},               {99, MUSIC_NONE}};
    for (const auto& [scene, music] : fixed)
        EXPECT_EQ(SceneChanger::musicForTargetScene(scene), music) << "scene " << scene;

    const std::pair<WorldThemes, MusicIds> themes[] = {{WorldThemeSwamp, MUSIC_GAMEPLAY},      {WorldThemeBeach, MUSIC_GAMEPLAY_BEACH},
                                                       {WorldThemeSnow, MUSIC_GAMEPLAY_SNOW},   {WorldThemeCity, MUSIC_GAMEPLAY_CITY},
                                                       {WorldThemeLagoon, MUSIC_GAMEPLAY_LAGOON}, {WorldThemeChristmas, MUSIC_GAMEPLAY}};
    for (const auto& [theme, music] : themes) {
        // musicForTargetScene takes only the scene id and finds the level in the shared state, so
        // the level must be set before the call.
        state->levelNumber = levelOfTheme(theme);
        EXPECT_EQ(SceneChanger::musicForTargetScene(SCENE_HUNT), music) << "theme " << theme;
    }
    // No change was requested, so mysteriousHunt is still false here: the level number alone
    // decides, and it outranks the beach's own track.
    state->levelNumber = 229; // the beach's mysterious level
    EXPECT_EQ(SceneChanger::musicForTargetScene(SCENE_HUNT), MUSIC_MYSTERIOUS);
}

TEST_F(SceneChange, AMysteriousHuntSetsItsFlagAndClearsTheBossFlag)
{
    state->levelNumber = 228;
    state->bossHunt = true;
    SceneChanger::sharedChanger()->changeScene(SCENE_HUNT);
    EXPECT_TRUE(state->mysteriousHunt);
    EXPECT_FALSE(state->bossHunt);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_HUNT);

    // The flag is worked out anew on each request: the swamp level takes down what level 228
    // raised, while the boss flag set here survives.
    state->levelNumber = levelOfTheme(WorldThemeSwamp);
    state->bossHunt = true;
    SceneChanger::sharedChanger()->changeScene(SCENE_HUNT);
    EXPECT_FALSE(state->mysteriousHunt);
    EXPECT_TRUE(state->bossHunt) << "only a mysterious level clears the boss flag";
    SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
    EXPECT_FALSE(state->mysteriousHunt);
}

TEST_F(SceneChange, MusicStopsAtTheRequestOnlyWhenTheTrackDiffers)
{
    const auto sound = SoundPlayer::sharedPlayer();
    sound->playBackgroundMusic(MUSIC_MAP);
    SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
    EXPECT_EQ(sound->currentMusicId(), MUSIC_MAP) << "the same track plays on through the fade";
    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
    EXPECT_EQ(sound->currentMusicId(), MUSIC_NONE) << "another track stops before the fade starts";

    // The loading scene stops every sound when it is entered; the target's track then starts afresh.
    sound->playBackgroundMusic(MUSIC_MAP);
    SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
    ASSERT_TRUE(stepUntilRunning("LoaderScene"));
    EXPECT_EQ(sound->currentMusicId(), MUSIC_NONE);
    ASSERT_TRUE(stepUntilRunning("WorldMap"));
    EXPECT_EQ(sound->currentMusicId(), MUSIC_MAP);

    // With music switched off no track starts.
    GameSettings::sharedSettings().updateMusic(false);
    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
    ASSERT_TRUE(stepUntilRunning("KioskScene"));
    EXPECT_EQ(sound->currentMusicId(), MUSIC_NONE);
}

TEST_F(SceneChange, TheFadeIntoTheLoadingScreenFollowsTheFactoryIntroduction)
{
    struct Case {
        bool introDone;
        bool immediate;
        int frames;
    };
    // At 60 frames a second: 0.5 s before the introduction is completed, 0.3 s after, none at once.
    for (const Case c : {Case{false, false, 30}, Case{true, false, 18}, Case{true, true, 1}}) {
        if (c.introDone)
            data->updateTutorialAsCompleted('C');
        else
            data->removeCompletedTutorial('C');
        // Each case starts from an empty scene. Otherwise the loader of the case before could
        // still be running, and the loop below might find its goal reached before the new fade
        // began.
        director().replaceScene(engine::Scene::create());
        step();
        SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP, c.immediate);
        int frames = 0;
        // The fade is over only when the loader runs and no transition is left, so both are asked.
        // The limit of 100 lies far above the longest fade of 30 frames and ends the loop if the
        // loader never comes.
        while (!(running() == "LoaderScene" && !director().isInTransition()) && frames < 100) {
            step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "intro " << c.introDone << ", immediate " << c.immediate;
    }
}

TEST_F(SceneChange, BetweenScenesOutsideTheHuntTheListsAreAppliedInOneFrame)
{
    // The scene being left is taken from this field, so the factory need not be opened first.
    // Neither end of this change is the hunt, which is why fullPurge is false below.
    SceneInfo::sharedInfo()->currentScene = SCENE_FACTORY;
    LoaderScene::loadTexturesToCache({"kiosk_assets", "mainmenu_assets"});
    ASSERT_TRUE(hasFrame("kiosk_counter.png"));
    SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP, true);
    ASSERT_TRUE(stepUntilRunning("LoaderScene"));
    EXPECT_TRUE(GameSettings::sharedSettings().isSoundsPausedForTransition());
    EXPECT_FALSE(loader()->fullPurge);

    step(); // the clean-up frame: the map's drop list goes, nothing is loaded yet

    EXPECT_FALSE(hasFrame("kiosk_counter.png"));
    EXPECT_FALSE(hasFrame("mainmenu_bg_gradient.png"));
    EXPECT_FALSE(hasFrame("droid_1_base.png"));
    step(); // the preparation frame
    EXPECT_TRUE(hasFrame("droid_1_base.png"));
    EXPECT_TRUE(hasFrame("world_map_mist.png"));
    EXPECT_EQ(SceneInfo::sharedInfo()->currentScene, SCENE_FACTORY) << "the hand-over waits 0.05 s";

    // Two frames are 0.033 s, still short of the 0.05 s wait; the two after them bring it to 0.067
    // s, which is past it.
    step(2);
    EXPECT_EQ(SceneInfo::sharedInfo()->currentScene, SCENE_FACTORY);
    step(2); // 0.05 s: the fourth frame at 60 a second
    EXPECT_EQ(SceneInfo::sharedInfo()->currentScene, SCENE_WORLD_MAP);
    EXPECT_FALSE(GameSettings::sharedSettings().isSoundsPausedForTransition());
    ASSERT_TRUE(stepUntilRunning("WorldMap"));

    // Going to the long-range map drops the factory's shared atlases and loads them again.
    SceneChanger::sharedChanger()->changeScene(SCENE_LONGE_MAP, true);
    ASSERT_TRUE(stepUntilRunning("LoaderScene"));
    // The change before this one dropped the atlas. It is put back here, since its absence after
    // the clean-up frame would otherwise prove nothing.
    LoaderScene::loadTexturesToCache({"kiosk_assets"});
    step();
    EXPECT_FALSE(hasFrame("kiosk_counter.png"));
    step();
    EXPECT_TRUE(hasFrame("kiosk_counter.png"));
    EXPECT_TRUE(hasFrame("competition_badge.png"));
}

TEST_F(SceneChange, LeavingOrEnteringAHuntPurgesThreeTimesOverThirtyOneFrames)
{
    // A counter of this run's own: purgers stay registered for the process, and an earlier run's count elsewhere.
    const auto counter = std::make_shared<int>(0);
    // The purger holds the shared pointer by value, so the number it raises outlives the test. A
    // captured reference to a local would dangle at the first purge after the test has ended.
    director().addCachePurger([counter] { ++*counter; });
    int& purges = *counter;
    // One route leaves the hunt and the other enters it; either is enough for a full purge. The
    // route into the hunt must come last, because the checks after the loop need its atlases
    // loaded.
    for (const auto& [from, to] : {std::pair{SCENE_HUNT, SCENE_FACTORY}, std::pair{SCENE_WORLD_MAP, SCENE_HUNT}}) {
        // Replaces the loader of the route before, which stepUntilRunning could otherwise accept
        // as the new one.
        director().replaceScene(engine::Scene::create());
        step();
        SceneInfo::sharedInfo()->currentScene = from;
        state->levelNumber = levelOfTheme(WorldThemeSwamp);
        LoaderScene::loadTexturesToCache({"kiosk_assets"});
        SceneChanger::sharedChanger()->changeScene(to, true);
        ASSERT_TRUE(stepUntilRunning("LoaderScene"));
        ASSERT_TRUE(loader()->fullPurge);
        // Purges made on the way into the loader are not counted. From here, nine frames give
        // none, the 10th gives the first, and 20 more bring the count to three at frame 30. Frame
        // 31 then only closes the clean-up, and frame 32 prepares the target without purging.
        purges = 0;
        step(9);
        EXPECT_EQ(purges, 0);
        step();
        EXPECT_EQ(purges, 1) << "the 10th frame";
        step(20);
        EXPECT_EQ(purges, 3) << "the 20th and 30th frames";
        step();
        EXPECT_TRUE(loader()->cleanupFinished) << "the 31st frame ends the clean-up";
        EXPECT_TRUE(loader()->proceedPending);
        step();
        EXPECT_FALSE(loader()->proceedPending) << "the preparation runs in the 32nd";
        EXPECT_EQ(purges, 3);
    }
    EXPECT_EQ(state->levelTheme, WorldThemeSwamp) << "the hunt's theme is taken from its level";
    EXPECT_TRUE(hasFrame("bg_swamp_sky.png"));
    EXPECT_TRUE(hasFrame("zombie_swamp_head.png"));
}

TEST_F(SceneChange, TheHuntLoadsItsLevelsBundlesByMode)
{
    state->levelNumber = levelOfTheme(WorldThemeBeach);
    // The ten bundles that the modes below share on a beach level. The lists are compared as
    // vectors, so the order matters as well as the names.
    const std::vector<std::string> fixed = {"bait_smell_assets", "game_assets", "special_image_assets", "zombie_items",
                                            "hud_assets", "general_hud_assets", "competition_assets", "bg_assets_beach",
                                            "level_assets_beach", "zombie_assets_plutonium"};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = fixed;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    EXPECT_EQ(LoaderScene::atlasesToLoadFor(SCENE_HUNT), with({"zombie_assets_beach"})) << "a normal level: eleven";
    state->bossHunt = true;
    EXPECT_EQ(LoaderScene::atlasesToLoadFor(SCENE_HUNT), with({"boss_zombie_assets_beach"}));
    state->bossHunt = false;
    state->zombieWaveHunt = true;
    EXPECT_EQ(LoaderScene::atlasesToLoadFor(SCENE_HUNT), with({"boss_zombie_assets_beach", "zombie_assets_beach"}));
    state->zombieWaveHunt = false;
    state->mysteriousHunt = true;
    EXPECT_EQ(LoaderScene::atlasesToLoadFor(SCENE_HUNT), with({"mysteriouszombies"}));

    EXPECT_EQ(LoaderScene::atlasesToLoadFor(SCENE_MAIN_MENU), (std::vector<std::string>{"general_hud_assets", "mainmenu_assets"}));
    EXPECT_TRUE(LoaderScene::atlasesToLoadFor(freeSceneId(SCENE_LONGE_MAP + 1)).empty()) << "an id no scene claims loads nothing";
    // The hunt's drop list is empty: a change into or out of a hunt goes through the full purge
    // instead.
    EXPECT_TRUE(LoaderScene::atlasesToDropFor(SCENE_HUNT).empty());
    EXPECT_EQ(LoaderScene::atlasesToDropFor(SCENE_HOME_BASE).size(), 6u);
    EXPECT_EQ(LoaderScene::texturesToDropFor(SCENE_MAIN_MENU).back(), "longe_map.jpg");
}

TEST_F(SceneChange, EveryIdBuildsItsSceneAndCanBeLeftAgain)
{
    // Two ids no scene claims, the next one and one far off, build the world map.
    const int32_t next = freeSceneId(SCENE_LONGE_MAP + 1);
    const int32_t far = freeSceneId(42);
    // No two neighbours in this row build the same scene, so stepUntilRunning cannot be satisfied
    // by the scene being left. The last entry builds a WorldMap, which the check after the loop
    // relies on.
    const std::pair<int32_t, const char*> targets[] = {{SCENE_FACTORY, "KioskScene"},   {SCENE_WORLD_MAP, "WorldMap"},
                                                       {SCENE_HOME_BASE, "HomeLand"},   {SCENE_LONGE_MAP, "LongeMap"},
                                                       {next, "WorldMap"}, {SCENE_MAIN_MENU, "MainMenu"},
                                                       {SCENE_FACTORY, "KioskScene"},   {far, "WorldMap"}};
    for (const auto& [id, name] : targets) {
        SceneChanger::sharedChanger()->changeScene(id);
        EXPECT_TRUE(stepUntilRunning(name)) << "scene " << id << " is " << running();
        EXPECT_EQ(SceneInfo::sharedInfo()->currentScene, id);
    }
    // A scene changing to itself goes through the whole procedure. The old scene is held, so the new one
    // cannot be built where the old one was freed and look like it by address.
    engine::Scene* before = director().getRunningScene();
    ASSERT_EQ(running(), "WorldMap");
    // The extra reference also keeps the pointer valid for isRunning() after the change. The
    // checks up to release() are EXPECTs, which do not leave the test, so a failed one cannot skip
    // the release.
    before->retain();
    SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP, true);
    // The scene being left is a WorldMap already, so the loader has to be seen first; waiting for
    // the name alone could succeed without a change.
    EXPECT_TRUE(stepUntilRunning("LoaderScene"));
    EXPECT_TRUE(stepUntilRunning("WorldMap"));
    EXPECT_NE(director().getRunningScene(), before);
    EXPECT_FALSE(before->isRunning());
    before->release();
}

TEST_F(SceneChange, TheFadeIntoTheFactoryIsSlowerBeforeItsIntroduction)
{
    data->removeCompletedTutorial('C');
    SceneInfo::sharedInfo()->currentScene = SCENE_WORLD_MAP;
    // The immediate flag skips the fade into the loader, so only the fade from the loader into the
    // factory is timed.
    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY, true);
    ASSERT_TRUE(stepUntilRunning("LoaderScene"));
    step(2 + 3); // clean-up, preparation, 0.05 s
    int frames = 0;
    while (director().isInTransition() || running() != "KioskScene") {
        step();
        // Breaking out here leaves frames at 101, far outside the tolerance, so a fade that never
        // ends fails the check below.
        if (++frames > 100)
            break;
    }
    EXPECT_NEAR(frames, 36, 1) << "0.6 s";
}

TEST(LoadingTips, TheTipNumberLiesBetweenOneAndTheMaximum)
{
    struct Case {
        int max;
        double r;
        int tip;
    };
    // The rows fit one rule: the lower bound plus the whole part of r times the count of numbers
    // in the range. For 3 at 0.34 that is 1 + 1 (from 1.02) = 2. A maximum below one becomes the
    // lower bound and 1 the upper: -2 at 0.99 picks the last of the four numbers -2 to 1.
    const Case cases[] = {{1, 0.0, 1}, {1, 0.99, 1}, {3, 0.0, 1}, {3, 0.34, 2}, {3, 0.999, 3},
                          {0, 0.0, 0}, {0, 0.6, 1}, {-2, 0.0, -2}, {-2, 0.99, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LoaderScene::tipNumber(c.max, c.r), c.tip) << c.max << " at " << c.r;
}

TEST_F(SceneChange, TheLoadingScreenShowsAPictureAndATip)
{
    for (int i = 0; i < 20; ++i) {
        LoaderScene* screen = LoaderScene::create();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->pictureName == "loding1.jpg" || screen->pictureName == "loding2.jpg" || screen->pictureName == "loding3.jpg")
            << screen->pictureName;
        EXPECT_TRUE(screen->tipKey == "TEXT_LOADING_TIPS_1" || screen->tipKey == "TEXT_LOADING_TIPS_2" || screen->tipKey == "TEXT_LOADING_TIPS_3")
            << screen->tipKey;
    }
}

TEST_F(SceneChange, TheHealthNoticeOpensTheMainMenuAfterItsTime)
{
    // changeScene writes its target here, so finding 77 still in place later shows that the notice
    // opened the menu without it.
    SceneInfo::sharedInfo()->targetScene = 77;
    director().replaceScene(NoticeGameOfHealth::create());
    step();
    ASSERT_EQ(running(), "NoticeGameOfHealth");
    // 47 frames are 0.783 s, one frame short of the 48 that make 0.8 s.
    step(47);
    EXPECT_FALSE(director().isInTransition()) << "the menu is not built before 0.8 s";
    EXPECT_NE(SceneInfo::sharedInfo()->currentScene, SCENE_MAIN_MENU);
    // 0.8 s of frames once the notice runs (its timer starts counting in the frame after it entered).
    for (int i = 0; i < 4 && !director().isInTransition(); ++i)
        step();
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(SceneInfo::sharedInfo()->currentScene, SCENE_MAIN_MENU);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, 77) << "no change went through the changer";
    EXPECT_TRUE(stepUntilRunning("MainMenu", 30)) << "a 0.4 s fade";

    // The notice takes no key: the back key does nothing there.
    director().replaceScene(NoticeGameOfHealth::create());
    step();
    director().getInputInjector()->keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    // A dialog added to the scene by the key would be a third child.
    EXPECT_EQ(director().getRunningScene()->getChildrenCount(), 2u);
}

} // namespace
