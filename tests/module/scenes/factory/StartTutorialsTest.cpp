// The tutorial the factory starts when it opens, by player level and completed tutorials: each row on its
// level and on the levels either side, the rows that take the place of the binding reminder, the warehouse
// rows and the online-reward arrow of a visit that starts nothing else; and what each closed conversation of
// the reaction table does, on each side of its ranges; the machine-build conversations and the jetpack's cash.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include <functional>
#include <optional>

#include "module/data/GameConfig.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/DebugVariables.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/ButtonGraphics.h"

namespace {

// Shares one starting point among the tests below: tutorials count as completed unless a test
// erases their one-character id from the completed set. A test therefore picks a row by erasing
// its id and setting the level, then builds the scene with enter() and reads the tutorial layer.
// State kept in statics and shared objects outlives the scene, so a test that changes it must put
// it back.
class FactoryStartTutorials : public FactoryTest {
protected:
    // The base set-up runs first because the lines after it write on top of the player data it
    // leaves.
    void SetUp() override
    {
        FactoryTest::SetUp();
        // One online reward claimed: the visit that starts nothing points at nothing.
        data->getMiscData()->onlineRewardIndex = 1;
        // The long-range mode open, so level 14 has its button to point at.
        GameConfig::sharedData()->resetForNewRun();
        // Parsed after the reset, since resetting afterwards would drop the entry just read.
        GameConfig::sharedData()->parseConfig(json11::Json(json11::Json::object{{"longeAct", "0,2,1,500,20,10,0,0,0.1\n"}}));
    }
    // Puts back what outlives the scene: the reminder flag is a static that opening the factory
    // may clear, and the config is a shared object still holding the entry parsed in SetUp. The
    // base tear-down comes last, mirroring the order of SetUp.
    void TearDown() override
    {
        KioskScene::startReminderPending = true;
        GameConfig::sharedData()->resetForNewRun();
        FactoryTest::TearDown();
    }
    // Tops the storage up to count and adds only the difference, so it can be called again on data
    // that earlier rows filled: after 160, a call with 161 adds one zombie, and a second call with
    // 161 adds none. It cannot lower the number; with more than count already stored the assertion
    // fails. That assertion leaves only this helper, so the calling test still runs on.
    void storeZombies(std::size_t count)
    {
        const std::size_t have = data->getStoredZombies().size();
        if (count > have)
            data->addZombieToStorageWithZombieID(1, 1, static_cast<int32_t>(count - have));
        ASSERT_EQ(data->getStoredZombies().size(), count);
    }
};

/// Where the scene's arrow points: a button's resting place or a screen point, with its rotation and offset.
struct Arrow {
    // Zero means that no button is pointed at and that point holds the expected position. Any
    // other id is looked up among the scene's resting button positions, and point is ignored.
    int32_t button = 0;
    engine::Vec2 point{};
    float rotation = 0.0f;
    float offset = 0.0f;
};

// Runs every row on the same player data but in a scene of its own. A row sets the level, arranges
// its exception, opens the factory, compares the result, and then has its changes undone so that
// the next row again starts with nothing to show. Stored zombies are the exception: they stay,
// which is harmless to later rows as long as '2' is completed again.
TEST_F(FactoryStartTutorials, EachRowStartsOnItsOwnLevelOnlyAndTheFirstThatAppliesWins)
{
    const engine::Size win = HardwareDetection::realWinSize();
    // Measured from the right and top edges, as y grows upwards: a 1024 by 768 window would give
    // (724, 723).
    const engine::Vec2 counterCorner{win.width - 300.0f, win.height - 45.0f};
    // Takes a string in which each character is one tutorial id, so "op" makes both 'o' and 'p'
    // open again. The 'o' rows use that to show that 'o' wins on level 7 while 'p' is open too;
    // the 'p' rows erase 'p' alone.
    const auto erase = [this](const std::string& ids) {
        for (char id : ids)
            data->completedTutorials()->erase(static_cast<uint8_t>(id));
    };
    // Level 6 and an open 'n' are not enough for that row to start; the net gun must have been
    // bought as well.
    const auto ownNetGun = [this] { data->equipmentDataWithId(EquipmentIdNetGun)->bought = true; };
    // Remembered before the loop because one row switches the channel, and the end of every row
    // puts this value back.
    const std::string channel = IAPHelper::CurrentPlatform();
    const struct {
        const char* what;
        int level;
        std::function<void()> arrange;
        char current;                 // the current tutorial afterwards, 0 for none
        int conversation;             // the conversation shown, ConversationIdNone for none
        std::optional<Arrow> arrow;   // none: no arrow
        std::optional<engine::Vec2> finger;
        // Tells whether opening the factory used up the pending reminder. In these rows a visit
        // that starts nothing clears it on level 3 but leaves it pending from level 4 up, apart
        // from the row without ads. The late conversations from level 17 on leave it pending too.
        bool reminderCleared;
        // Not simply the opposite of a current tutorial: the '3' row makes no tutorial current yet
        // holds the honks back, while the online-reward arrow lets them be scheduled.
        bool honks;                   // the first customer honk check is scheduled
        // The expected bgTouchEnabled right after opening. It is off where the player is led to
        // one spot at once, by the 'n' and 'p' arrows or the counter finger, and for conversation
        // 124; the other conversations leave it on until they close.
        bool touchesTheBackground;
    } cases[] = {
        {"'m' below its level", 3, [&] { erase("m"); }, 0, ConversationIdNone, {}, {}, true, true, true},
        {"'m' on level 4", 4, [&] { erase("m"); }, 'm', 81, {}, {}, true, false, true},
        {"'m' above its level", 5, [&] { erase("m"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'n' below its level", 5, [&] { erase("n"); ownNetGun(); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'n' on level 6 with the net gun", 6, [&] { erase("n"); ownNetGun(); }, 'n', ConversationIdNone,
         Arrow{KioskScene::kHomeButton, {}, 135.0f, 80.0f}, {}, true, false, false},
        {"'n' on level 6 without the net gun", 6, [&] { erase("n"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'n' above its level", 7, [&] { erase("n"); ownNetGun(); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'o' below its level", 6, [&] { erase("op"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'o' on level 7", 7, [&] { erase("op"); }, 'o', 90, {}, {}, true, false, true},
        {"'o' above its level", 8, [&] { erase("op"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'p' on level 7 after 'o'", 7, [&] { erase("p"); }, 'p', ConversationIdNone, Arrow{KioskScene::kShopButton, {}, 135.0f, 80.0f},
         {}, true, false, false},
        {"'p' below its level", 6, [&] { erase("p"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'p' above its level", 8, [&] { erase("p"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'z' below its level", 8, [&] { erase("z"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'z' on level 9", 9, [&] { erase("z"); }, 'z', ConversationIdNone, {}, {}, true, false, true},
        {"'z' on level 9 on a channel without ads", 9,
         [&] {
             // The same level and open id as the row before, so the channel alone accounts for the
             // different outcome.
             erase("z");
             IAPHelper::keepPlatform("HW");
         },
         // No ads and no account to open: the set-up's end drops the reminder itself.
         0, ConversationIdNone, {}, {}, true, true, true},
        {"'z' above its level", 10, [&] { erase("z"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'q' below its level", 9, [&] { erase("q"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'q' on level 10", 10, [&] { erase("q"); }, 'q', 95, {}, {}, true, false, true},
        {"'q' above its level", 11, [&] { erase("q"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'3' below its level", 13, [&] { erase("3"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'3' on level 14", 14, [&] { erase("3"); }, 0, ConversationIdNone, Arrow{KioskScene::kLongeMapButton, {}, 45.0f, 80.0f}, {},
         false, false, true},
        {"'3' above its level", 15, [&] { erase("3"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'s' below its level", 16, [&] { erase("s"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'s' on level 17", 17, [&] { erase("s"); }, 's', 98, {}, {}, false, false, true},
        {"'s' above its level", 18, [&] { erase("s"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'u' below its level", 81, [&] { erase("u"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'u' on level 82", 82, [&] { erase("u"); }, 'u', 102, {}, {}, false, false, true},
        {"'u' above its level", 83, [&] { erase("u"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'v' on level 88", 88, [&] { erase("v"); }, 'v', 104, {}, {}, false, false, true},
        {"'v' below its level", 87, [&] { erase("v"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'v' above its level", 89, [&] { erase("v"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'w' below its level", 93, [&] { erase("w"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'w' on level 94", 94, [&] { erase("w"); }, 'w', 106, {}, {}, false, false, true},
        {"'w' above its level", 95, [&] { erase("w"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'x' on level 100", 100, [&] { erase("x"); }, 'x', 108, {}, {}, false, false, true},
        {"'x' below its level", 99, [&] { erase("x"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'x' above its level", 101, [&] { erase("x"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'2' current on a later visit", 4, [] { TutorialLayer::setCurrentTutorial('2'); }, '2', ConversationIdNone, {}, counterCorner,
         false, false, false},
        {"a late conversation before the current '2'", 17,
         [&] {
             // Both could apply here; the expected result is 's' as the current tutorial with its
             // conversation 98, and no finger at the counters.
             erase("s");
             TutorialLayer::setCurrentTutorial('2');
         },
         's', 98, {}, {}, false, false, true},
        {"'2' with 160 stored zombies", 4,
         [&] {
             // 160 is the last count that starts nothing; the row after this one stores a single
             // zombie more and gets conversation 124.
             erase("2");
             storeZombies(160);
         },
         0, ConversationIdNone, {}, {}, false, true, true},
        {"'2' with 161 stored zombies", 4,
         [&] {
             erase("2");
             storeZombies(161);
         },
         '2', 124, {}, {}, true, false, false},
        {"'2' done with 161 stored zombies", 4, [&] { storeZombies(161); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"a current '2' before the warehouse's conversation", 4,
         [&] {
             // All the conditions for conversation 124 hold, yet '2' is already current, so the
             // visit goes straight to the finger at the counters and leaves the reminder pending.
             erase("2");
             storeZombies(161);
             TutorialLayer::setCurrentTutorial('2');
         },
         '2', ConversationIdNone, {}, counterCorner, false, false, false},

        {"no online reward claimed on level 4", 4, [this] { data->getMiscData()->onlineRewardIndex = 0; }, 0, ConversationIdNone,
         Arrow{KioskScene::kOnlineButton, {}, -90.0f, 60.0f}, {}, false, true, true},
        {"no online reward claimed on level 3", 3, [this] { data->getMiscData()->onlineRewardIndex = 0; }, 0, ConversationIdNone, {}, {},
         true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row, since an earlier row may have cleared it and the check on
        // reminderCleared would then prove nothing.
        KioskScene::startReminderPending = true;
        data->setPlayerLevel(c.level);
        c.arrange();
        // The scene must be built after the level and the arrangement are in place, because the
        // tutorial is chosen while it opens.
        ASSERT_TRUE(enter());
        const TutorialLayer& layer = *factory->tutorialLayer;
        EXPECT_TRUE(TutorialLayer::isCurrentTutorial(static_cast<uint8_t>(c.current)));
        EXPECT_EQ(layer.conversationId, c.conversation);
        EXPECT_EQ(layer.arrowShown, c.arrow.has_value());
        // The mismatch above does not stop the test, so the second condition keeps a missing arrow
        // from being read through arrowHolder.
        if (c.arrow && layer.arrowShown) {
            // The expected position is the button's resting place and not where its node is now,
            // which may be off to the side while the interface is hidden or moving.
            const engine::Vec2 at = c.arrow->button ? factory->uiButtonPositions.at(c.arrow->button) : c.arrow->point;
            EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionX(), at.x);
            EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionY(), at.y);
            EXPECT_FLOAT_EQ(layer.arrowHolder->getRotation(), c.arrow->rotation);
            EXPECT_FLOAT_EQ(layer.arrowOffset, c.arrow->offset);
            if (c.arrow->button) {
                EXPECT_TRUE(factory->uiButtons.at(c.arrow->button)->isVisible()) << "the button pointed at is shown";
            }
        }
        EXPECT_EQ(layer.fingerShown, c.finger.has_value());
        if (c.finger && layer.fingerHolder) {
            EXPECT_FLOAT_EQ(layer.fingerHolder->getPositionX(), c.finger->x);
            EXPECT_FLOAT_EQ(layer.fingerHolder->getPositionY(), c.finger->y);
        }
        EXPECT_EQ(KioskScene::startReminderPending, !c.reminderCleared);
        EXPECT_EQ(factory->isScheduled("customersHonkCheck"), c.honks);
        EXPECT_EQ(factory->bgTouchEnabled, c.touchesTheBackground);
        // Every row that starts a tutorial hides the interface first; only 'z' scrolls, to the first row.
        EXPECT_EQ(factory->uiHidden, c.current != 0);
        EXPECT_EQ(factory->snapIndex, c.current == 'z' ? 1u : 0u);
        // The scene goes before the shared state is put back, and the layer reference taken above
        // ends with it. The current tutorial is static and would otherwise carry over: a '2' left
        // current would steer the next visit to the counters.
        factory.reset();
        TutorialLayer::setCurrentTutorial(0);
        // Closes every id that any row erased, whether or not the row ended up starting it. A new
        // row that erases another id needs that id added to this string.
        for (char id : std::string("mnopqz23suvwx"))
            data->updateTutorialAsCompleted(static_cast<uint8_t>(id));
        data->equipmentDataWithId(EquipmentIdNetGun)->bought = false;
        data->getMiscData()->onlineRewardIndex = 1;
        IAPHelper::keepPlatform(channel);
    }
}

// Checks the parts of the 'n' row that the table leaves out: which buttons stay visible and that
// the mission areas are off.
TEST_F(FactoryStartTutorials, TheHomeLandRowHidesTheInterfaceButTheHomeButtonAndLocksTheMissions)
{
    data->setPlayerLevel(6);
    data->completedTutorials()->erase('n');
    data->equipmentDataWithId(EquipmentIdNetGun)->bought = true;
    ASSERT_TRUE(enter());
    EXPECT_TRUE(factory->uiHidden);
    EXPECT_TRUE(factory->uiButtons.at(KioskScene::kHomeButton)->isVisible());
    EXPECT_FALSE(factory->uiButtons.at(KioskScene::kShopButton)->isVisible());
    // Covers the three consecutive mission ids; an id without button data is skipped.
    for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id)
        if (const auto mission = factory->buttonDataWithId(id)) {
            EXPECT_TRUE(mission->isDisabled()) << "mission area " << id;
        }
}

// Calls startTutorials() on a scene that is already open, instead of entering again, to reach the
// case in which the interface is displaced at the moment the row starts. 'n' is still completed
// when the scene opens, so nothing gets in the way of the popup step.
TEST_F(FactoryStartTutorials, TheHomeLandRowBringsTheHomeButtonBackUnderItsArrowWhenAPopupHadMovedIt)
{
    data->setPlayerLevel(6);
    data->equipmentDataWithId(EquipmentIdNetGun)->bought = true;
    ASSERT_TRUE(enter());
    // A popup moved the interface aside and marked a machine as under it.
    factory->popUpOpened();
    // Gives the slide time to move the button; the check below that it has left its resting place
    // depends on it.
    seconds(0.5);
    const engine::Vec2 home = factory->uiButtonPositions.at(KioskScene::kHomeButton);
    ASSERT_NE(factory->uiButtons.at(KioskScene::kHomeButton)->getPosition(), home);
    ASSERT_FALSE(factory->machines.empty());
    // Set by hand as a marker: seeing it cleared at the end shows that the start also undid what
    // the popup had done to the machines.
    factory->machines[0]->soundsDimmed = true;

    // Opened only now, after the popup has moved the interface, so that the direct call below
    // finds the row due.
    data->completedTutorials()->erase('n');
    factory->startTutorials();
    seconds(0.5);
    ASSERT_TRUE(factory->tutorialLayer->arrowShown);
    EXPECT_FLOAT_EQ(factory->tutorialLayer->arrowHolder->getPositionX(), home.x);
    // The arrow is placed by the resting position, so it would point at an empty spot if the
    // button had not been moved back.
    EXPECT_EQ(factory->uiButtons.at(KioskScene::kHomeButton)->getPosition(), home) << "under the arrow";
    EXPECT_FALSE(factory->machines[0]->soundsDimmed);
}

// Brackets the delay from both sides: the arrow is still there after 2.3 seconds and gone after
// 2.3 + 0.4 = 2.7.
TEST_F(FactoryStartTutorials, TheOnlineRewardArrowGoesAfterTwoAndAHalfSeconds)
{
    data->getMiscData()->onlineRewardIndex = 0;
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->tutorialLayer->arrowShown);
    seconds(2.3);
    EXPECT_TRUE(factory->tutorialLayer->arrowShown);
    seconds(0.4);
    EXPECT_FALSE(factory->tutorialLayer->arrowShown);
}

// Plays conversation 124 through by tapping, then covers 125 by setting its id and calling the
// closing reaction directly, as the reaction depends on the id the layer holds.
TEST_F(FactoryStartTutorials, ClosingTheWarehouseConversationsPointsAtTheCounters)
{
    const engine::Size win = HardwareDetection::realWinSize();
    data->completedTutorials()->erase('2');
    storeZombies(161);
    ASSERT_TRUE(enter());
    ASSERT_EQ(factory->tutorialLayer->conversationId, 124);
    ASSERT_TRUE(tapThroughConversation());
    seconds(0.5);
    TutorialLayer& layer = *factory->tutorialLayer;
    EXPECT_TRUE(factory->uiTouchEnabled);
    EXPECT_TRUE(factory->currencyIndicator->isVisible());
    ASSERT_TRUE(layer.fingerShown) << "after conversation 124";
    EXPECT_FLOAT_EQ(layer.fingerHolder->getPositionX(), win.width - 300.0f);
    EXPECT_FLOAT_EQ(layer.fingerHolder->getPositionY(), win.height - 45.0f);

    // Hidden again because closing 124 has just shown it; otherwise the check after 125 would pass
    // without that reaction doing anything.
    factory->currencyIndicator->setVisible(false);
    layer.conversationId = 125;
    factory->tutorialLayerAnimatedOut();
    EXPECT_TRUE(factory->currencyIndicator->isVisible());
    ASSERT_TRUE(layer.arrowShown) << "after conversation 125";
    // Offset from the centre of the window, unlike the finger above, which is measured from the
    // corner: a 1024 by 768 window would give (829, 160).
    EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionX(), win.width / 2.0f + 317.0f);
    EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionY(), win.height / 2.0f - 224.0f);
    EXPECT_FLOAT_EQ(layer.arrowHolder->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(layer.arrowOffset, 30.0f);
}

/// What a closed conversation does to one of the scene's touch flags.
enum class Touch { Same, On, Off };

// Drives tutorialLayerAnimatedOut() once for each row and each starting value of the touch flags,
// in one scene that is brought back to a known state in between. A row has to list everything its
// reaction changes, since the checks also fail on an arrow, finger, bar or lock that the row does
// not mention.
TEST_F(FactoryStartTutorials, EachClosedConversationOfTheTableReactsAsItsRowSays)
{
    const engine::Size win = HardwareDetection::realWinSize();
    const std::function<void()> none = [] {};
    const std::function<bool()> fine = [] { return true; };
    // Null while the table is being built. The rows' functions capture it by reference and run
    // only after the scene exists and the pointer has been set.
    TutorialLayer* layer = nullptr;
    const struct {
        int conversation;
        // Expected uiTouchEnabled and bgTouchEnabled afterwards; Same means that the value set
        // before the reaction must survive it.
        Touch ui, bg;
        std::optional<Arrow> arrow;
        std::optional<engine::Vec2> finger;
        bool uiShown;        // the interface comes back
        bool barsGo;         // the black bars are hidden
        bool locksMissions;  // mission areas 17 to 19 are off
        // Runs after the common state has been put back and just before the reaction, so whatever
        // it sets up is not wiped by the reset.
        std::function<void()> arrange;
        std::function<bool()> check;
    } rows[] = {
        {22, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
        {23, Touch::Same, Touch::Same, {}, {}, false, false, false, none, fine},
        {27, Touch::Same, Touch::Same, {}, {}, false, false, false, none, fine},
        {28, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
        {29, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
        {30, Touch::On, Touch::On, {}, {}, true, true, false, none, fine},
        {79, Touch::On, Touch::On, {}, {}, true, true, false, none, fine},
        {80, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
        {81, Touch::Same, Touch::Off, Arrow{KioskScene::kHomeButton, {}, 135.0f, 80.0f}, {}, false, false, true, none, fine},
        {85, Touch::Same, Touch::Same, {}, {}, false, false, false,
         [this] {
             // Both are set so that the order shows: with allHide still on, the dimmed sound is
             // expected to stay, and check would fail.
             TutorialLayer::allHide = true;
             machine(1)->soundsDimmed = true;
         },
         [this] {
             // The flag is cleared first, so the all-popups-closed reaction does run.
             return !TutorialLayer::allHide && !machine(1)->soundsDimmed;
         }},
        {86, Touch::Same, Touch::Off, Arrow{KioskScene::kHomeButton, {}, 135.0f, 80.0f}, {}, false, false, true, none, fine},
        {90, Touch::Same, Touch::Off, Arrow{KioskScene::kShopButton, {}, 135.0f, 80.0f}, {}, false, false, true, none, fine},
        {91, Touch::Same, Touch::Same, Arrow{0, {1.0f, 1.0f}, 135.0f, 0.0f}, {}, false, false, false,
         [&] {
             // Places an arrow at an arbitrary point and hides only its holder, so the layer still
             // counts it as shown. The reaction must make that same arrow visible again, which is
             // why the row expects the unchanged point (1, 1).
             layer->showUiArrowAtPosition({1.0f, 1.0f}, UIArrowRotation135, 0.0f);
             layer->arrowHolder->setVisible(false);
         },
         [&] { return layer->arrowHolder && layer->arrowHolder->isVisible(); }},
        {93, Touch::Same, Touch::Same, Arrow{0, {1.0f, 1.0f}, 135.0f, 0.0f}, {}, false, false, false,
         [&] {
             layer->showUiArrowAtPosition({1.0f, 1.0f}, UIArrowRotation135, 0.0f);
             layer->arrowHolder->setVisible(false);
         },
         [&] { return layer->arrowHolder && layer->arrowHolder->isVisible(); }},
        {94, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
        {95, Touch::Same, Touch::Same, Arrow{KioskScene::kDroidButton, {}, 45.0f, 80.0f}, {}, true, false, false, none, fine},
        {98, Touch::Same, Touch::Off, Arrow{KioskScene::kDroidButton, {}, 45.0f, 80.0f}, {}, false, false, true, none, fine},
        {102, Touch::Same, Touch::Off, Arrow{KioskScene::kDroidButton, {}, 45.0f, 80.0f}, {}, false, false, true, none, fine},
        {104, Touch::Same, Touch::Off, Arrow{KioskScene::kDroidButton, {}, 45.0f, 80.0f}, {}, false, false, true, none, fine},
        {106, Touch::Same, Touch::Off, Arrow{KioskScene::kDroidButton, {}, 45.0f, 80.0f}, {}, false, false, true, none, fine},
        {108, Touch::Same, Touch::Off, Arrow{KioskScene::kDroidButton, {}, 45.0f, 80.0f}, {}, false, false, true, none, fine},
        {109, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
        {110, Touch::Off, Touch::Off, {}, {}, false, false, false, [&] { layer->giftBagNode->addChild(engine::Node::create()); },
         [&] { return layer->giftBagNode->getChildren().empty(); }},
        {115, Touch::Off, Touch::Off, {}, {}, false, false, false, [&] { layer->giftBagNode->addChild(engine::Node::create()); },
         [&] { return layer->giftBagNode->getChildren().empty(); }},
        {116, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
        {119, Touch::On, Touch::On, {}, {}, true, true, false, [this] { factory->mysteriousUsageTutorial = true; },
         [this] { return !factory->mysteriousUsageTutorial; }},
        {122, Touch::Same, Touch::Same, Arrow{KioskScene::kAutoStartButton, {}, 180.0f, 50.0f}, {}, true, false, false,
         [this] {
             // Opened and made current so that check can tell that closing the conversation both
             // completes 'z' and ends it as the current tutorial.
             data->completedTutorials()->erase('z');
             TutorialLayer::setCurrentTutorial('z');
         },
         [this] { return data->isTutorialCompleted('z') && TutorialLayer::isCurrentTutorial(0); }},
        {123, Touch::Same, Touch::Same, Arrow{0, {win.width / 2.0f - 300.0f, win.height / 2.0f}, 135.0f, 0.0f}, {}, false, false, false,
         none, fine},
        {124, Touch::On, Touch::Same, {}, engine::Vec2{win.width - 300.0f, win.height - 45.0f}, false, false, false, none,
         [this] { return factory->currencyIndicator->isVisible(); }},
        {125, Touch::Same, Touch::Same, Arrow{0, {win.width / 2.0f + 317.0f, win.height / 2.0f - 224.0f}, 45.0f, 30.0f}, {}, false, false,
         false, none, [this] { return factory->currencyIndicator->isVisible(); }},
        {126, Touch::On, Touch::On, {}, {}, false, false, false, none, fine},
    };
    // One scene for every row: building it is most of a row's time. Each row starts from what a fresh
    // scene with its interface hidden shows, put back and checked before the row runs.
    ASSERT_TRUE(enter());
    layer = factory->tutorialLayer.get();
    // True only if none of the three mission areas is disabled; used to confirm the state before
    // the rows rather than to judge a reaction.
    const auto missionAreasOn = [this] {
        bool on = true;
        for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id)
            on = on && !factory->buttonDataWithId(id)->isDisabled();
        return on;
    };
    ASSERT_TRUE(missionAreasOn());
    // The reactions are immediate and their tweens last 0.2 s: the second each row waits runs in tenths.
    director().setAnimationInterval(0.1);
    for (const auto& row : rows) {
        // Two runs are needed to tell the outcomes apart: starting from off, Same and Off both end
        // off, and starting from on, Same and On both end on.
        for (const bool before : {false, true}) {
            SCOPED_TRACE("conversation " + std::to_string(row.conversation) + (before ? ", touches on" : ", touches off"));
            // A hide still scheduled from an earlier run could fire during this run's one-second
            // wait and take away the arrow being checked.
            factory->unschedule("hideArrow");
            layer->hideUiArrow();
            layer->hideUiFinger();
            // Rows such as 81 and 98 lock these areas, and the lock would otherwise show up in the
            // next run.
            for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id)
                factory->buttonDataWithId(id)->enableButton();
            // Hidden first so that uiShown means something: an interface still visible from the
            // last run would look as if this reaction had brought it back.
            factory->hideAllUIElements();
            layer->showBlackBars(true);
            frames(1);
            // Fatal checks, because a run that starts from leftovers would blame its own row for
            // the state another one left.
            ASSERT_FALSE(layer->arrowShown);
            ASSERT_FALSE(layer->fingerShown);
            ASSERT_TRUE(layer->barsShown);
            ASSERT_TRUE(missionAreasOn());
            ASSERT_FALSE(factory->currencyIndicator->isVisible());
            ASSERT_TRUE(layer->giftBagNode->getChildren().empty());
            // The stop matters to conversation 86, which points at the home button only from the
            // top one.
            ASSERT_EQ(factory->snapIndex, 0);
            // Set after the hiding calls above, so that the reaction starts from exactly this
            // value whatever those calls do to the flags.
            factory->uiTouchEnabled = factory->bgTouchEnabled = before;
            row.arrange();
            // Stands in for playing the conversation: the reaction picks its row by this id, so it
            // must be set before the call.
            layer->conversationId = row.conversation;
            factory->tutorialLayerAnimatedOut();
            seconds(1.0);
            // Turns the expectation into a flag value. With before on, Same gives true, On gives
            // true and Off gives false; with before off, only On gives true.
            const auto expect = [before](Touch touch) { return touch == Touch::Same ? before : touch == Touch::On; };
            EXPECT_EQ(factory->uiTouchEnabled, expect(row.ui));
            EXPECT_EQ(factory->bgTouchEnabled, expect(row.bg));
            EXPECT_EQ(factory->uiHidden, !row.uiShown);
            EXPECT_EQ(layer->barsShown, !row.barsGo);
            EXPECT_EQ(layer->arrowShown, row.arrow.has_value());
            if (row.arrow && layer->arrowShown) {
                const engine::Vec2 at = row.arrow->button ? factory->uiButtonPositions.at(row.arrow->button) : row.arrow->point;
                EXPECT_FLOAT_EQ(layer->arrowHolder->getPositionX(), at.x);
                EXPECT_FLOAT_EQ(layer->arrowHolder->getPositionY(), at.y);
                EXPECT_FLOAT_EQ(layer->arrowHolder->getRotation(), row.arrow->rotation);
                EXPECT_FLOAT_EQ(layer->arrowOffset, row.arrow->offset);
                if (row.arrow->button) {
                    EXPECT_TRUE(factory->uiButtons.at(row.arrow->button)->isVisible()) << "the button pointed at is shown";
                }
            }
            EXPECT_EQ(layer->fingerShown, row.finger.has_value());
            if (row.finger && layer->fingerHolder) {
                EXPECT_FLOAT_EQ(layer->fingerHolder->getPositionX(), row.finger->x);
                EXPECT_FLOAT_EQ(layer->fingerHolder->getPositionY(), row.finger->y);
            }
            // Checked for rows without a lock as well, so a reaction that disables the areas
            // unexpectedly is caught.
            for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id) {
                EXPECT_EQ(factory->buttonDataWithId(id)->isDisabled(), row.locksMissions) << "mission area " << id;
            }
            EXPECT_TRUE(row.check());
            // Undoes what the arrange functions of rows 85 and 122 may leave behind in static and
            // player state if their reaction did not clear it.
            TutorialLayer::setCurrentTutorial(0);
            TutorialLayer::allHide = false;
            data->updateTutorialAsCompleted('z');
        }
    }
}

// The conversation number is the machine id plus 29: machine 2 gives 31, 3 gives 32 and 50 gives
// 79. Ids 1, 51 and 52 lie outside the range and must start nothing.
TEST_F(FactoryStartTutorials, ABuiltMachineOfTwoToFiftyIntroducesItselfUnlessTheInterfaceIsHidden)
{
    ASSERT_TRUE(enter());
    for (const auto& [id, conversation] : std::vector<std::pair<int, int>>{
             {1, ConversationIdNone}, {2, 31}, {3, 32}, {50, 79}, {51, ConversationIdNone}, {52, ConversationIdNone}}) {
        SCOPED_TRACE(id);
        // Cleared for every id because the last conversation's number stays in the layer: the 79
        // of machine 50 would otherwise still be there for machine 51.
        factory->tutorialLayer->conversationId = ConversationIdNone;
        factory->showMachineBuildConversationForMachine(static_cast<MachineIds>(id));
        EXPECT_EQ(factory->tutorialLayer->conversationId, conversation);
    }
    DebugVariables::sharedVariables()->hideUserInterface = true;
    factory->tutorialLayer->conversationId = ConversationIdNone;
    // Machine 2 is known from the loop to start conversation 31, so no conversation here can only
    // come from the switch. The switch is shared, so it is turned off again straight after the
    // call.
    factory->showMachineBuildConversationForMachine(static_cast<MachineIds>(2));
    DebugVariables::sharedVariables()->hideUserInterface = false;
    EXPECT_EQ(factory->tutorialLayer->conversationId, ConversationIdNone) << "the interface-hiding switch";
}

// Tries one coin less than the price, the price itself and one more. With a price of 100, cash of
// 99 and 100 both end at 100, while 101 is left alone: the amount is raised to the price, not
// added to.
TEST_F(FactoryStartTutorials, TheJetpackTutorialTopsTheCashUpToTheJetpacksPriceOnly)
{
    const int32_t price = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(22))->coinPrice;
    // Keeps price - 1 above zero, so that the lowest case is still a real amount of cash to add.
    ASSERT_GT(price, 1);
    for (const int32_t cash : {price - 1, price, price + 1}) {
        SCOPED_TRACE(cash);
        // Empties the purse first, so that the amount added next is the exact balance and not a
        // sum with the previous case.
        data->removeCashWithAmount(data->currentCashAmount(), false);
        data->addCashWithAmount(cash, false);
        KioskScene::checkIfPlayerHasEnoughCashForJetpack();
        EXPECT_EQ(data->currentCashAmount(), std::max(cash, price));
    }
}

// Needs 'l' open and a mysterious zombie in storage. It looks at the scene straight after opening,
// before the conversation is closed.
TEST_F(FactoryStartTutorials, AMysteriousZombieStartsItsUsageTutorialInPlaceOfTheReminder)
{
    data->setPlayerLevel(8);
    data->completedTutorials()->erase('l');
    data->addZombieToStorageWithZombieID(31, 1, 1, 1);
    // Confirms that the zombie just stored counts as mysterious, so a later failure points at the
    // tutorial and not at the set-up.
    ASSERT_TRUE(data->playerHasMysteriousZombie());
    ASSERT_TRUE(enter());
    const TutorialLayer& layer = *factory->tutorialLayer;
    EXPECT_TRUE(factory->mysteriousUsageTutorial);
    EXPECT_EQ(layer.conversationId, 119);
    // Recorded as completed when the tutorial starts, while conversation 119 is still open, and
    // not when it ends.
    EXPECT_TRUE(data->isTutorialCompleted('l'));
    EXPECT_TRUE(layer.fingerShown);
    EXPECT_TRUE(layer.barsShown);
    EXPECT_TRUE(factory->uiHidden);
    EXPECT_FALSE(factory->uiTouchEnabled);
    EXPECT_FALSE(factory->bgTouchEnabled);
    EXPECT_FALSE(KioskScene::startReminderPending);
    EXPECT_FALSE(factory->isScheduled("customersHonkCheck"));
}

// Closes conversation 86 once at the top stop and once three stops down. Both hide the interface
// and lock the missions, but only the first places the arrow; the second scrolls back up instead.
TEST_F(FactoryStartTutorials, ClosingConversation86PointsAtHomeOnlyFromTheTopStop)
{
    for (const unsigned stop : {0u, 3u}) {
        SCOPED_TRACE(stop);
        ASSERT_TRUE(enter());
        // The stop is reached by a tween, so the wait that follows must outlast it before
        // snapIndex can be compared.
        factory->tweenBgToOffset(static_cast<int>(stop), false);
        seconds(1.0);
        ASSERT_EQ(factory->snapIndex, stop);
        TutorialLayer& layer = *factory->tutorialLayer;
        // Removes any arrow left from opening the scene, so arrowShown afterwards speaks for the
        // reaction alone.
        layer.hideUiArrow();
        // Turned on so that finding it off at the top stop can only be the reaction's doing.
        factory->bgTouchEnabled = true;
        layer.conversationId = 86;
        factory->tutorialLayerAnimatedOut();
        seconds(1.0);
        EXPECT_TRUE(factory->uiHidden);
        for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id)
            if (const auto mission = factory->buttonDataWithId(id)) {
                EXPECT_TRUE(mission->isDisabled()) << "mission area " << id;
            }
        if (stop == 0) {
            EXPECT_FALSE(factory->bgTouchEnabled);
            ASSERT_TRUE(layer.arrowShown);
            EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionX(), factory->uiButtonPositions.at(KioskScene::kHomeButton).x);
            EXPECT_FLOAT_EQ(layer.arrowOffset, 80.0f);
            EXPECT_TRUE(factory->uiButtons.at(KioskScene::kHomeButton)->isVisible());
        } else {
            // Starting from stop 3, the scene is at stop 0 within the second waited and still has
            // no arrow.
            EXPECT_EQ(factory->snapIndex, 0u) << "back to the top";
            EXPECT_FALSE(layer.arrowShown);
        }
        // The scene is dropped so that the next stop is tried from a freshly opened factory,
        // without the hidden interface and locked areas of this one.
        factory.reset();
    }
}

} // namespace
