#pragma once
// A settled player on the front-end tests' window with the home base's atlases' frames as placeholders, the
// clock fixed, `lrand48` seeded and the home base's process-wide values back at their start.

#include "tests/module/scenes/FrontEndFixture.h"
#include "tests/support/SavedSections.h"

#include <cstdlib>
#include <memory>

#include "engine/events/InputInjector.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/home/HomeLand.h"
#include "module/scenes/home/HomelandPlantViews.h"

class HomeTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        srand48(45);
        TutorialLayer::setCurrentTutorial(0);
        TutorialLayer::noTouch = false;
        TutorialLayer::onceGo = false;
        TutorialLayer::allHide = false;
        HomeLand::lvUpHighlightShown = false;
        HomeLand::arsenalHintShown = false;
        GameState::sharedState()->openHomeLevelUp = false;
        data->getGeneralInfo()->playerLevel = 12;
    }
    void TearDown() override
    {
        if (home)
            home->leftFromScene();
        home.reset();
        for (int plant = 0; plant < 5; ++plant)
            plantViewOf(plant)->leftsence();
        FrontEndTest::TearDown();
    }

    FactoryDataObject& plant(int index) const { return *data->getHomeData()->plants[static_cast<std::size_t>(index)]; }
    /// A stored quality-2, level-1 zombie of the kind, working nowhere.
    StoredZombiePtr storeZombie(int32_t kind = 1)
    {
        auto zombie = data->makeRewardZombie(kind, 2, 1);
        auto list = data->getStoredZombies();
        list.push_back(zombie);
        data->replaceStoredZombiesWithArray(list);
        return zombie;
    }
    /// Builds the home base and runs it; it is kept for the test.
    HomeLand* showHome()
    {
        HomeLand* built = HomeLand::create();
        if (!built)
            return nullptr;
        home = qv_adopt(built);
        director().replaceScene(built);
        step(2);
        return built;
    }
    static engine::InputInjector& input() { return *director().getInputInjector(); }
    /// A finger put down, moved in steps of the given offset and lifted, one frame apart.
    void drag(const engine::Vec2& from, const engine::Vec2& step, int steps)
    {
        input().touchBegan(1, from);
        director().stepFrames(1);
        engine::Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at = at + step;
            input().touchMoved(1, at);
            director().stepFrames(1);
        }
        input().touchEnded(1, at);
        director().stepFrames(1);
    }
    static engine::Vec2 centre()
    {
        const engine::Size size = director().getVisibleSize();
        return {size.width / 2, size.height / 2};
    }

    std::shared_ptr<HomeLand> home;
};
