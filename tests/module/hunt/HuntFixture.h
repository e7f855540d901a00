#pragma once
// A headless hunt for tests: the director reset, placeholder art, a fresh writable folder, fixed draws,
// and a level number that has a catalogue entry.

#include "engine/base/Random.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/MissionData.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

class HuntTest : public ::testing::Test {
protected:
    /// Regular zombie 1; template 11 is the practice dummy, which never walks, notices or escapes.
    static constexpr int kOrdinaryZombieTemplate = 12;

    void SetUp() override
    {
        _folder.emplace();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().setEnabled(true);
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640,
                                                                               engine::ResolutionPolicy::FIXED_HEIGHT);
        srand48(1);
        engine::setRandomSeed(1);
        // The level segments' shuffle draws from a generator of its own: each test starts it where a new process
        // does, or a level's layout follows the levels earlier tests built.
        theme::seedSegmentShuffle(5489u);
        // Zombies reseed their draws from the clock as they are built: a fixed clock keeps every run alike.
        qv::setClock([] { return 1700000000.0; });
        GameState::sharedState()->levelNumber = 2;
        // A swamp level unless the test says otherwise: ranges and looks follow the theme an earlier test left.
        GameState::sharedState()->levelTheme = 0;
        // The controls retune the shared switches (the rope's length to the selected harpoon), and so do tests:
        // every test starts from the defaults.
        DebugVariables::sharedVariables()->_init();
        // The level's own zombies wait in their holes; one extra zombie walks in from the start. Extra zombies
        // are practice dummies unless a template is named, so it is an ordinary one.
        DebugVariables::sharedVariables()->extraInitialZombies = 1;
        DebugVariables::sharedVariables()->zombieTemplateOverride = kOrdinaryZombieTemplate;
        // The frame-rate tracker is shared: a test at 30 fps leaves its ratio at 2 for the next one.
        for (int i = 0; i < 120; ++i)
            FPSManager::sharedManager()->update(1.0f / 60.0f);
    }
    void TearDown() override
    {
        GameScene::setLevelFactory(nullptr);
        DebugVariables::sharedVariables()->extraInitialZombies = 0;
        DebugVariables::sharedVariables()->zombieTemplateOverride = 0;
        qv::setClock(nullptr);
        engine::Director::instance().reset();
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->gameSceneRemoved();
        _folder.reset();
    }
    /// Runs the frames at the animation interval of the frame rate.
    static void runFrames(int frames, int fps = 60)
    {
        engine::Director::instance().setAnimationInterval(1.0 / fps);
        for (int i = 0; i < frames; ++i)
            engine::Director::instance().mainLoop();
    }

private:
    std::optional<support::WritableFolder> _folder;
};

/// One catch mission in place of the player level's own for as long as it lives, with its score at 0.
struct OnlyCatchMission {
    OnlyCatchMission()
    {
        // The mission scores live in the general record, which a bare hunt does not load.
        if (!GameData::sharedData()->getGeneralInfo())
            GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
        mission->missionType = MissionTypeCatchZombies;
        progression->missions = {mission};
        progression->updateMissionScoreWithIndex(0, 0);
    }
    ~OnlyCatchMission() { progression->missions = kept; }
    OnlyCatchMission(const OnlyCatchMission&) = delete;
    OnlyCatchMission& operator=(const OnlyCatchMission&) = delete;

    std::shared_ptr<LevelProgressionInfo> progression = LevelProgressionInfo::sharedInfo();
    std::vector<MissionDataPtr> kept = progression->missions;
    MissionDataPtr mission = MissionData::missionDataForSellAnyProductsWithCount(100);
};
