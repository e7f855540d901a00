#pragma once
// A level-30 player past the long-range introductions, with the long-range record loaded, and the long-range
// map built and run on demand.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/GameDataLonge.h"
#include "module/scenes/map/LongeMap.h"

class LongeMapTest : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        settledPlayer(30);
        data->updateTutorialAsCompleted('3');
        data->updateTutorialAsCompleted('7');
        data->loadLongData();
        longe = data->longData();
        ASSERT_TRUE(longe);
    }
    void TearDown() override
    {
        mapHeldLonge.reset();
        SceneChanger::setObserver(nullptr);
        WorldMapTest::TearDown();
    }
    LongeMap* showLongeMap()
    {
        LongeMap* built = LongeMap::create();
        if (!built)
            return nullptr;
        mapHeldLonge = qv_adopt(built);
        director().replaceScene(built);
        step();
        return built;
    }
    std::shared_ptr<GameDataLonge> longe;
    std::shared_ptr<LongeMap> mapHeldLonge;
};
