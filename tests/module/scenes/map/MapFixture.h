#pragma once
// A player on the 1366 x 768 window of the front-end tests with the world map built and running, the clock
// fixed and the map's process-wide values back at their start.

#include "tests/module/scenes/FrontEndFixture.h"

#include "engine/events/InputInjector.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/MapPopups.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WorldMap.h"
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/ui/ButtonData.h"

#include <memory>

class WorldMapTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        WorldMap::lastWorldTheme = WorldMap::kNoArea;
        WorldMap::openMysteriousPopupOnEnter = false;
        WorldMap::worldThemeWhichNeedBoostDroid = WorldMap::kNoArea;
        WorldMap::needWaitRefresh = false;
        PopupCoinsVideo::showCionsAD = false;
        TutorialLayer::setCurrentTutorial(0);
        TutorialLayer::allHide = false;
        const auto state = GameState::sharedState();
        state->clearData();
        state->needShowPowerUpDialog = false;
        state->reopenZombieWaveDialog = false;
        state->ignoreNextForeground = false;
        state->frameNumber = 1;
        state->searchDroidIds.fill(-1);
    }
    void TearDown() override
    {
        mapHeld.reset();
        TutorialLayer::setCurrentTutorial(0);
        FrontEndTest::TearDown();
    }

    void setLevel(int32_t level) { data->getGeneralInfo()->playerLevel = level; }
    /// A level past every map tutorial, so a visit starts none.
    void settledPlayer(int32_t level)
    {
        setLevel(level);
        for (uint8_t tutorial : {'G', 'R', 'J', 'P', 'Q', 'N', 'O', 'U', 'W', 'X', 'f'})
            data->updateTutorialAsCompleted(tutorial);
    }
    /// Builds the map and runs it at once; the map is kept for the test.
    WorldMap* showMap()
    {
        WorldMap* built = WorldMap::create();
        if (!built)
            return nullptr;
        mapHeld = qv_adopt(built);
        director().replaceScene(built);
        step();
        return built;
    }
    /// The map's first drone once the frames have run; empty when the map shows none.
    static std::shared_ptr<Droid> firstDroneAfter(WorldMap& built, int frames)
    {
        if (built.droids.empty())
            return nullptr;
        auto droid = built.droids.front();
        step(frames);
        return droid;
    }
    /// A level-30 player whose first drone searches the swamp, on a map centred there; the drone, or empty.
    std::shared_ptr<GameDataForDroids> showSwampWithASearchingDrone()
    {
        settledPlayer(30);
        const auto drones = data->getDroidData(DroidTypeNormal);
        if (drones.empty())
            return nullptr;
        drones.front()->updateCurrentTheme(0);
        drones.front()->hasFoundZombies = false;
        WorldMap::lastWorldTheme = 0;
        if (!showMap())
            return nullptr;
        step(10);
        return drones.front();
    }
    WorldMap* map() const { return mapHeld.get(); }
    static engine::InputInjector& input() { return *director().getInputInjector(); }
    void tapAt(const engine::Vec2& at)
    {
        input().tap(1, at);
        step();
    }
    /// Taps the middle of the map's button with the id.
    void tapMapButton(int32_t id)
    {
        const auto button = map()->buttonDataWithId(id);
        ASSERT_TRUE(button && button->getContainerNode()) << "button " << id;
        const engine::Rect& rect = button->touchRect;
        tapAt(button->getContainerNode()->convertToWorldSpace({rect.midX(), rect.midY()}));
    }
    /// Taps the drone the running map offers to a finger; false when it offers none.
    bool tapTheDrone()
    {
        engine::Vec2 at;
        if (!WorldMap::controlWorldPosition("drone", at))
            return false;
        tapAt(at);
        return true;
    }
    /// Taps the first drone and lets its launch popup open; the popup, or empty.
    std::shared_ptr<PopupDroid> openDronePopup()
    {
        if (!tapTheDrone())
            return nullptr;
        step(40);
        return std::dynamic_pointer_cast<PopupDroid>(map()->droidPopup);
    }

    std::shared_ptr<WorldMap> mapHeld;
};
