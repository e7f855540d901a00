#pragma once
// The running map of a settled level-30 player whose first normal drone has found zombies in area 1, and the
// drone's launch popup opened by a tap on it.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/scenes/map/PopupDroid.h"

class LaunchPopupFixture : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        settledPlayer(30);
        drone = data->getDroidData(DroidTypeNormal).front();
        drone->updateCurrentTheme(1);
        drone->hasFoundZombies = true;
        ASSERT_TRUE(showMap());
        step(5);
    }
    std::shared_ptr<PopupDroid> openPopup() { return openDronePopup(); }

    std::shared_ptr<GameDataForDroids> drone;
};
