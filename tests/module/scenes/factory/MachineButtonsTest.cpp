// The machine's buttons pressed as a player presses them: the running machine's video boost, stored zombies
// chosen in the squeeze list of an idle machine, and the mysterious zombie's popup. Each sends its saves at once, so a game closed right
// after keeps the boost or the batch.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include <algorithm>

#include "module/data/GameState.h"
#include "module/net/FyberHelper.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/PopupMachine.h"
#include "module/scenes/map/WorldMap.h"
#include "module/scenes/shop/ZombieListDialog.h"

namespace {

// Drives the factory's buttons by taps at screen positions and checks both the effect and that the
// save is sent straight away. Controls known to host scripts are tapped through press(), popup
// buttons through their own node's position. uploads() counts requests over the whole test, so a
// test first lets the periodic send pass, notes the count and compares it after the tap. Videos
// never play here: the tests report each video's end to the helper themselves.
class MachineButtons : public FactoryTest {
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [] {}});
        // The helper is shared by all tests, so viewing times left by an earlier one could make
        // the first video here wait.
        FyberHelper::sharedHelper()->forgetViewTimes();
    }
    void TearDown() override
    {
        FyberHelper::setVideoHost({});
        // This flag sits on the shared game state and would otherwise carry over into the next
        // test.
        GameState::sharedState()->ignoreNextForeground = false;
        FactoryTest::TearDown();
    }
    std::size_t uploads() const
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < server->count(); ++i)
            n += server->path(i) == "data/upload";
        return n;
    }
    /// Taps the control a host script names, once it takes a tap; false when it never shows.
    bool press(const std::string& name)
    {
        // Looks for the control before each frame and gives up after 120. A result of true means
        // only that a tap was sent, so callers still have to check what the tap did.
        for (int i = 0; i < 120; ++i) {
            engine::Vec2 at;
            if (KioskScene::controlWorldPosition(name, at)) {
                tapAt(at);
                return true;
            }
            frames(1);
        }
        return false;
    }
    void storeRegulars(int count) { data->addZombieToStorageWithZombieID(1, 2, 1, count); }
    int stored() const
    {
        int n = 0;
        // Adds up storedMark instead of counting entries, so the total is right even when one
        // entry stands for several zombies.
        for (const auto& zombie : data->getStoredZombies())
            n += zombie->storedMark;
        return n;
    }
    void tapVideoButton(PopupMachine& popup)
    {
        const auto button = popup.buttonWithId(PopupMachine::kVideoButton);
        ASSERT_TRUE(button && button->getContainerNode());
        // The node's origin is turned into a world position and tapped there, so the press takes
        // the same way as a player's touch instead of calling the button's handler.
        tapAt(button->getContainerNode()->convertToWorldSpace({0.0f, 0.0f}));
    }
};

TEST_F(MachineButtons, TheVideoButtonBoostsTheRunningBatchOnceWatchedAndSendsItAtOnce)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    data->getKioskInfo()->factoryHintFlag = false;
    auto first = runningMachineInView();
    frames(700); // the periodic send has gone: what follows waits for none
    ASSERT_TRUE(press("machine-busy"));
    seconds(0.5);
    ASSERT_TRUE(factory->machinePopup) << "a tap on the running machine opens its popup";
    auto popup = factory->machinePopup;
    ASSERT_TRUE(popup->boostMode);
    ASSERT_TRUE(popup->videoButton && popup->videoButton->isVisible()) << "offered from the level videos boost at";

    // Closed early, the video gives nothing.
    tapVideoButton(*popup);
    // End type 3 reports a video closed early and type 1, used further down, one watched to its
    // end; only the latter may grant the boost.
    FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(qv::FyberEndType(3));
    frames(1);
    EXPECT_FALSE(first->record->boosted);
    EXPECT_FALSE(popup->closing);

    // The aborted video counts as a viewing and starts a wait. Without clearing it, the second tap
    // would meet a button that is still waiting.
    FyberHelper::sharedHelper()->forgetViewTimes();
    GameState::sharedState()->ignoreNextForeground = false;
    frames(11);
    // Taken after the frames above, so that uploads they may cause are not credited to the boost.
    const std::size_t before = uploads();
    tapVideoButton(*popup);
    FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(qv::FyberEndType(1));
    EXPECT_TRUE(first->record->boosted);
    EXPECT_GT(uploads(), before) << "the boost goes to the server in the frame it is granted";
    EXPECT_TRUE(popup->closing);
    // The record is boosted at once, but the machine in the scene follows a little later, so it
    // gets half a second before its own flag is checked.
    seconds(0.5);
    EXPECT_TRUE(first->boosted) << "the scene turns the machine to turbo";
}

TEST_F(MachineButtons, TheVideosWaitShowsFromOneWholeSecondLeft)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    data->getKioskInfo()->factoryHintFlag = false;
    runningMachineInView();
    frames(700);
    ASSERT_TRUE(press("machine-busy"));
    seconds(0.5);
    auto popup = factory->machinePopup;
    ASSERT_TRUE(popup && popup->boostMode && popup->waitText);
    tapVideoButton(*popup);
    FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(qv::FyberEndType(3)); // closed early
    frames(1);
    ASSERT_FALSE(popup->closing);
    const auto waitLeft = [] {
        int32_t wait = -1;
        // Folds two answers into one number: -1 when the video can be played, otherwise the whole
        // seconds still to wait. A result of 0 thus means under a second left but not yet
        // playable.
        return FyberHelper::sharedHelper()->canPlayAdWithPlacementId(PopupMachine::kVideoPlacement, &wait) ? -1 : wait;
    };
    ASSERT_GT(waitLeft(), 1) << "a video just played waits";
    for (int guard = 0; waitLeft() > 1 && guard < 100000; ++guard)
        now += 1.0;
    ASSERT_EQ(waitLeft(), 1);
    // Only the clock was moved and no frame has run since, so the popup has to be told to read the
    // wait again.
    popup->updateStatus();
    EXPECT_TRUE(popup->waitText->isVisible());
    EXPECT_FALSE(popup->waitText->text().empty());
    // Quarter seconds are small enough to land inside the last second: 1.1 left becomes 0.85,
    // reported as 0. A full second's step from 1.0 could jump straight to playable and miss the
    // state under test.
    for (int guard = 0; waitLeft() == 1 && guard < 8; ++guard)
        now += 0.25;
    ASSERT_EQ(waitLeft(), 0) << "under a second left, the video still waits";
    popup->updateStatus();
    EXPECT_FALSE(popup->waitText->isVisible()) << "under a whole second no wait is shown";
}

TEST_F(MachineButtons, StoredZombiesChosenForAnIdleMachineStartItsBatchAndLeaveStorageAtOnce)
{
    ASSERT_TRUE(enter());
    auto first = machine(1);
    const auto& info = first->getMachineInfo();
    ASSERT_EQ(info->zombieId1, static_cast<ZombieIds>(1));
    // With a second kind of zombie the machine would need more than the regular ones stored below,
    // and the batch would not start.
    ASSERT_EQ(info->zombieId2, ZombieIdNone);
    const int needed = info->zombieCapacity1;
    // One more than the machine holds, so the test can tell taking the chosen zombies from
    // emptying the whole storage.
    storeRegulars(needed + 1);
    factory->tweenBgToOffset(1, false);
    seconds(0.6);
    frames(700);

    ASSERT_TRUE(press("machine")) << "the idle machine takes a tap";
    seconds(0.5);
    for (int i = 0; i < needed; ++i)
        ASSERT_TRUE(press("squeeze-zombie")) << i;
    EXPECT_FALSE(first->isMachineRunning()) << "chosen, not yet loaded";
    EXPECT_EQ(stored(), needed + 1);
    // Noted after the choosing, so only uploads caused by the start button count.
    const std::size_t before = uploads();
    ASSERT_TRUE(press("squeeze-start"));
    EXPECT_TRUE(first->isMachineRunning()) << "the last zombie starts the batch";
    EXPECT_TRUE(first->record->producing);
    EXPECT_EQ(stored(), 1) << "the one left over stays stored";
    EXPECT_GT(uploads(), before) << "the batch's start and the storage it emptied are sent at once";
}

} // namespace

namespace {

// Adds what the popup of the mysterious zombie needs: a bought machine that accepts one, and taps
// on a popup button by its id.
class MysteriousMachineButtons : public MachineButtons {
protected:
    /// A bought machine that takes a mysterious zombie, at a level that has unlocked it.
    std::shared_ptr<ZombieMachine> mysteriousMachine()
    {
        // Takes the first machine that accepts a mysterious zombie and returns null if there is
        // none, which the caller asserts on. The bought flag is set before machineBought() runs,
        // so the machine finds its record already up to date.
        for (const auto& each : factory->machines)
            if (each->getMachineInfo()->mysteriousZombieId != ZombieIdNone) {
                each->record->bought = true;
                each->machineBought();
                return each;
            }
        return nullptr;
    }
    /// Taps the popup's button by its place on the screen.
    void tapPopupButton(PopupMachine& popup, int32_t id)
    {
        const auto button = popup.buttonWithId(id);
        ASSERT_TRUE(button && button->getContainerNode()) << id;
        tapAt(button->getContainerNode()->convertToWorldSpace({0.0f, 0.0f}));
    }
};

TEST_F(MysteriousMachineButtons, ATapOnTheIconOffersToUseTheStoredZombieOrToCatchOne)
{
    data->setPlayerLevel(300);
    // Both cases run through the same steps with a factory of their own; the guard inside the loop
    // clears the observer and the map's choice at the end of each pass.
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        ASSERT_TRUE(enter());
        WorldMap::setLastWorldTheme(WorldMap::kNoArea, false);
        std::vector<int32_t> requested;
        SceneChanger::setObserver([&requested](int32_t id, bool) { requested.push_back(id); });
        const std::shared_ptr<void> quiet(nullptr, [](void*) {
            SceneChanger::setObserver({});
            WorldMap::setLastWorldTheme(WorldMap::kNoArea, false);
        });
        auto target = mysteriousMachine();
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->isMysteriousZombieUnlocked());
        const auto kind = target->getMachineInfo()->mysteriousZombieId;
        auto stored = data->getStoredZombies();
        // Clears out every special zombie the machine would accept, so that ownership depends only
        // on the one added below when `owned` is true.
        stored.erase(std::remove_if(stored.begin(), stored.end(),
                                    [&](const StoredZombiePtr& zombie) { return target->isAllowedSpecialZombie(static_cast<ZombieIds>(zombie->zombieId)); }),
                     stored.end());
        data->replaceStoredZombiesWithArray(stored);
        if (owned)
            data->addZombieToStorageWithZombieInfo(
                ZombieInfoForGameplay::createWithZombieTemplate(ZombieInfoForProducts::infoWithZombieId(kind)->actorTemplate), 1);

        // The flag says the touch landed on the icon. It has to be set before machineClicked,
        // which then opens the popup in its mysterious layout.
        target->mysteriousIconTouched = true;
        factory->machineClicked(target);
        ASSERT_TRUE(factory->machinePopup);
        auto popup = factory->machinePopup;
        seconds(0.5);
        EXPECT_TRUE(popup->mysteriousMode);
        EXPECT_FALSE(popup->boostMode);
        EXPECT_EQ(popup->ownsMysteriousZombie, owned);
        EXPECT_EQ(popup->popupSize.width, 667.0f);
        EXPECT_EQ(popup->popupSize.height, 532.0f);
        EXPECT_EQ(popup->titleImageType, owned ? 34 : 33);
        EXPECT_TRUE(popup->buttonWithId(PopupMachine::kMysteriousButton));
        EXPECT_TRUE(popup->buttonWithId(PopupMachine::kHintButton));
        EXPECT_FALSE(popup->buttonWithId(PopupMachine::kBoostButton)) << "no boost in this layout";
        EXPECT_FALSE(popup->buttonWithId(PopupMachine::kVideoButton));

        const std::size_t sent = uploads();
        tapPopupButton(*popup, PopupMachine::kMysteriousButton);
        // Counted before the half second that follows, so a periodic send in that time cannot pass
        // for the one the tap must cause.
        const std::size_t sentByTheTap = uploads() - sent;
        seconds(0.5);
        EXPECT_TRUE(popup->closing);
        if (owned) {
            EXPECT_TRUE(target->isMachineRunning()) << "the stored mysterious zombie starts the machine alone";
            EXPECT_TRUE(target->mysteriousInside);
            EXPECT_TRUE(requested.empty());
            const auto left = data->getStoredZombies();
            EXPECT_TRUE(std::none_of(left.begin(), left.end(), [&](const StoredZombiePtr& zombie) {
                return zombie->zombieId == static_cast<int32_t>(kind);
            })) << "it left the storage";
            EXPECT_GT(sentByTheTap, 0u) << "the batch's start and the storage it emptied are sent with the tap";
        } else {
            EXPECT_FALSE(target->isMachineRunning());
            EXPECT_EQ(requested, std::vector<int32_t>{SCENE_WORLD_MAP}) << "sent to catch one";
            EXPECT_EQ(WorldMap::lastWorldTheme, static_cast<int32_t>(target->getMysteriousZombieTheme()));
        }
        // Lets go of this pass's factory and runs two frames before the next pass enters a new
        // one.
        factory.reset();
        frames(2);
    }
}

} // namespace
