// Popups the map opens and forgets: only the engine holds them (their parent), yet their buttons still
// reach them, as the lucky draw's spin and the launch popup's trial video do after a watched video.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/EquipmentIds.h"
#include "module/net/FyberHelper.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/ui/ButtonData.h"

#include <gtest/gtest.h>

namespace {

/// The first node of the class in the tree under the root, or null.
template <typename T>
T* findInTree(engine::Node* root)
{
    // The search goes depth first: a child, then everything below it, then the next sibling. The
    // root itself is not tested.
    for (engine::Node* child : root->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* found = findInTree<T>(child))
            return found;
    }
    return nullptr;
}

// Replaces the video host with callbacks that play nothing, so a test decides itself when a video
// has ended.
class HeldByTheMapTest : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [] {}});
        // The helper is shared by the whole process, so ad data and view times left by an earlier
        // test are cleared before this one starts.
        FyberHelper::sharedHelper()->clearAdData();
        FyberHelper::sharedHelper()->forgetViewTimes();
        settledPlayer(30);
    }
    void TearDown() override
    {
        // The host outlives the fixture, so it is emptied here; otherwise the next test would
        // inherit these callbacks.
        FyberHelper::setVideoHost({});
        WorldMapTest::TearDown();
    }
    // Reports the end of a video straight to the helper, which has to pass it on to the popup that
    // asked.
    static void videoWatched() { FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(1); }
};

} // namespace

TEST_F(HeldByTheMapTest, TheLuckyDrawOpenedFromItsMapButtonSpinsAfterTheVideo)
{
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(5);
    built->buttonReleased(built->buttonDataWithId(WorldMap::ButtonLucky));
    step(60);
    PopupLucky* lucky = findInTree<PopupLucky>(built);
    ASSERT_TRUE(lucky);
    // A count of 1 proves the point of the test: if something else held the popup too, the video
    // could reach it for the wrong reason.
    ASSERT_EQ(lucky->referenceCount(), 1u) << "the map keeps no pointer: its parent alone holds the draw";

    lucky->buttonClicked(PopupLucky::kSpinButtonId);
    videoWatched();
    EXPECT_TRUE(lucky->spinning) << "the watched video reached the draw";
}

TEST_F(HeldByTheMapTest, TheTrialVideoOpenedFromTheLaunchPopupGrantsItsTrial)
{
    const auto drone = data->getDroidData(DroidTypeNormal).front();
    drone->updateCurrentTheme(1);
    // With its search finished, the drone answers a tap with the launch popup.
    drone->hasFoundZombies = true;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(5);
    ASSERT_TRUE(tapTheDrone());
    step(40);
    const auto launch = std::dynamic_pointer_cast<PopupDroid>(built->droidPopup);
    ASSERT_TRUE(launch);
    int watched = 0;

    // The video buttons have consecutive ids by equipment type, so the id is the first one plus
    // the type.
    launch->buttonClicked(static_cast<int32_t>(PopupDroid::ButtonFirstVideo) + static_cast<int32_t>(EquipmentTypeSecondaryGun));
    step(40);
    // Searched from the launch popup, not from the map, which shows that the trial hangs below the
    // popup that opened it.
    PopupProbationVideo* trial = findInTree<PopupProbationVideo>(launch.get());
    ASSERT_TRUE(trial);
    ASSERT_EQ(trial->referenceCount(), 1u) << "the launch popup keeps no pointer: its parent alone holds the trial";
    // Registered before the video ends, under the event name the trial itself gives, so that the
    // counter sees the event when it is sent.
    auto listener =
        QVUtils::addCustomEventListenerCallWithEventCustom(trial->eventName("DROID_WATCHED_VIDEO"), [&](engine::EventCustom*) { ++watched; });

    trial->buttonClicked(1); // its video button
    videoWatched();
    EXPECT_EQ(watched, 1) << "the watched video reached the launch popup";
    EXPECT_TRUE(trial->closing);
    step(60);
    // The tree is searched again because the raw trial pointer may no longer be used: with its
    // parent gone as holder, the popup is destroyed.
    EXPECT_FALSE(findInTree<PopupProbationVideo>(launch.get())) << "the trial popup closed and died";
}
