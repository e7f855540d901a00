// The long-range unlock popup of a day already played: it has only its close button, so what the search
// drones hold decides no more than the zombies-found sound.

#include "tests/module/scenes/map/LongeMapFixture.h"

#include "module/scenes/map/LongeMapPopups.h"
#include "module/util/SoundWrapper.h"

#include <gtest/gtest.h>

class LongeUnlockDrones : public LongeMapTest {
protected:
    void SetUp() override
    {
        LongeMapTest::SetUp();
        // Batteries, and the awards granted today.
        longe->level = 0;
        longe->stage = 1;
        longe->battery = 2;
        longe->date = 100;
        longe->today = 100;
    }
    /// The long-range map with its current stop tapped; the popup it opened, or empty.
    std::shared_ptr<UnlockLonge> tapCurrentStop()
    {
        LongeMap* built = showLongeMap();
        if (!built)
            return nullptr;
        SoundPlayer::sharedPlayer()->stopAllSounds();
        engine::Vec2 at;
        if (!LongeMap::controlWorldPosition("longe-stop", at))
            return nullptr;
        tapAt(at);
        return std::dynamic_pointer_cast<UnlockLonge>(built->openPopup);
    }
};

TEST_F(LongeUnlockDrones, OnlyAnAreaWithoutDronesPlaysTheZombiesFoundSound)
{
    enum Drones { OneFound, OneSearching, SearchOver, NoneInAnArea };
    struct Case {
        Drones drones;
        bool shown, sound;
    };
    // A search whose time ran out outside the world map counts as found although no drone is marked yet: the
    // update runs silently, as for a marked drone.
    const Case cases[] = {{OneFound, true, false}, {OneSearching, false, false}, {SearchOver, true, false}, {NoneInAnArea, true, true}};
    for (const Case c : cases) {
        const auto drones = data->getDroidData(DroidTypeNormal);
        ASSERT_FALSE(drones.empty());
        for (const auto& drone : drones) {
            drone->hasFoundZombies = c.drones == OneFound;
            // A drone outside the searched areas leaves no drone due in any of them.
            drone->theme = c.drones == NoneInAnArea ? 8 : 0;
        }
        data->getGeneralInfo()->droidTimers[0].searchAdvance = c.drones == SearchOver ? 1e9 : 0;
        const auto popup = tapCurrentStop();
        ASSERT_TRUE(popup) << c.drones;
        EXPECT_EQ(popup->state, 3) << c.drones;
        EXPECT_FALSE(popup->buttonWithId(UnlockLonge::ButtonToWorld)) << "no world-map button to restyle";
        EXPECT_EQ(popup->zombiesFoundShown, c.shown) << c.drones;
        EXPECT_EQ(qv::SoundWrapper::isCached("zombies_found_01.aifc"), c.sound) << c.drones;

        // The update runs once: a later call neither restyles nor plays again.
        SoundPlayer::sharedPlayer()->stopAllSounds();
        popup->updateDroidProgressBar();
        EXPECT_FALSE(qv::SoundWrapper::isCached("zombies_found_01.aifc")) << c.drones;
        mapHeldLonge.reset();
    }
}
