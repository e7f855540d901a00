// The tutorial the factory starts when it opens, by player level and completed tutorials: each row on its
// level and on the levels either side, the rows that take the place of the binding reminder, the warehouse
// rows and the online-reward arrow of a visit that starts nothing else.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include <functional>
#include <optional>

#include "module/data/GameConfig.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/ButtonGraphics.h"

namespace {

class FactoryStartTutorials : public FactoryTest {
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        // One online reward claimed: the visit that starts nothing points at nothing.
        data->getMiscData()->onlineRewardIndex = 1;
        // The long-range mode open, so level 14 has its button to point at.
        GameConfig::sharedData()->resetForNewRun();
        GameConfig::sharedData()->parseConfig(json11::Json(json11::Json::object{{"longeAct", "0,2,1,500,20,10,0,0,0.1\n"}}));
    }
    void TearDown() override
    {
        KioskScene::startReminderPending = true;
        GameConfig::sharedData()->resetForNewRun();
        FactoryTest::TearDown();
    }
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
    int32_t button = 0;
    engine::Vec2 point{};
    float rotation = 0.0f;
    float offset = 0.0f;
};

TEST_F(FactoryStartTutorials, EachRowStartsOnItsOwnLevelOnlyAndTheFirstThatAppliesWins)
{
    const engine::Size win = HardwareDetection::realWinSize();
    const engine::Vec2 counterCorner{win.width - 300.0f, win.height - 45.0f};
    const auto erase = [this](const std::string& ids) {
        for (char id : ids)
            data->completedTutorials()->erase(static_cast<uint8_t>(id));
    };
    const auto ownNetGun = [this] { data->equipmentDataWithId(EquipmentIdNetGun)->bought = true; };
    const struct {
        const char* what;
        int level;
        std::function<void()> arrange;
        char current;                 // the current tutorial afterwards, 0 for none
        int conversation;             // the conversation shown, ConversationIdNone for none
        std::optional<Arrow> arrow;   // none: no arrow
        std::optional<engine::Vec2> finger;
        bool reminderCleared;
        bool honks;                   // the first customer honk check is scheduled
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
        {"'p' above its level", 8, [&] { erase("p"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'z' below its level", 8, [&] { erase("z"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'z' on level 9", 9, [&] { erase("z"); }, 'z', ConversationIdNone, {}, {}, true, false, true},
        {"'z' above its level", 10, [&] { erase("z"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'q' on level 10", 10, [&] { erase("q"); }, 'q', 95, {}, {}, true, false, true},
        {"'q' above its level", 11, [&] { erase("q"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'3' below its level", 13, [&] { erase("3"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'3' on level 14", 14, [&] { erase("3"); }, 0, ConversationIdNone, Arrow{KioskScene::kLongeMapButton, {}, 45.0f, 80.0f}, {},
         false, false, true},
        {"'3' above its level", 15, [&] { erase("3"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'s' below its level", 16, [&] { erase("s"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'s' on level 17", 17, [&] { erase("s"); }, 's', 98, {}, {}, false, false, true},
        {"'s' above its level", 18, [&] { erase("s"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'u' on level 82", 82, [&] { erase("u"); }, 'u', 102, {}, {}, false, false, true},
        {"'u' above its level", 83, [&] { erase("u"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'v' on level 88", 88, [&] { erase("v"); }, 'v', 104, {}, {}, false, false, true},
        {"'v' below its level", 87, [&] { erase("v"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'w' on level 94", 94, [&] { erase("w"); }, 'w', 106, {}, {}, false, false, true},
        {"'w' above its level", 95, [&] { erase("w"); }, 0, ConversationIdNone, {}, {}, false, true, true},
        {"'x' on level 100", 100, [&] { erase("x"); }, 'x', 108, {}, {}, false, false, true},
        {"'x' below its level", 99, [&] { erase("x"); }, 0, ConversationIdNone, {}, {}, false, true, true},

        {"'2' current on a later visit", 4, [] { TutorialLayer::setCurrentTutorial('2'); }, '2', ConversationIdNone, {}, counterCorner,
         false, false, false},
        {"a late conversation before the current '2'", 17,
         [&] {
             erase("s");
             TutorialLayer::setCurrentTutorial('2');
         },
         's', 98, {}, {}, false, false, true},
        {"'2' with 160 stored zombies", 4,
         [&] {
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

        {"no online reward claimed on level 4", 4, [this] { data->getMiscData()->onlineRewardIndex = 0; }, 0, ConversationIdNone,
         Arrow{KioskScene::kOnlineButton, {}, -90.0f, 60.0f}, {}, false, true, true},
        {"no online reward claimed on level 3", 3, [this] { data->getMiscData()->onlineRewardIndex = 0; }, 0, ConversationIdNone, {}, {},
         true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KioskScene::startReminderPending = true;
        data->setPlayerLevel(c.level);
        c.arrange();
        ASSERT_TRUE(enter());
        const TutorialLayer& layer = *factory->tutorialLayer;
        EXPECT_TRUE(TutorialLayer::isCurrentTutorial(static_cast<uint8_t>(c.current)));
        EXPECT_EQ(layer.conversationId, c.conversation);
        EXPECT_EQ(layer.arrowShown, c.arrow.has_value());
        if (c.arrow && layer.arrowShown) {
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
        factory.reset();
        TutorialLayer::setCurrentTutorial(0);
        for (char id : std::string("mnopqz23suvwx"))
            data->updateTutorialAsCompleted(static_cast<uint8_t>(id));
        data->equipmentDataWithId(EquipmentIdNetGun)->bought = false;
        data->getMiscData()->onlineRewardIndex = 1;
    }
}

TEST_F(FactoryStartTutorials, TheHomeLandRowHidesTheInterfaceButTheHomeButtonAndLocksTheMissions)
{
    data->setPlayerLevel(6);
    data->completedTutorials()->erase('n');
    data->equipmentDataWithId(EquipmentIdNetGun)->bought = true;
    ASSERT_TRUE(enter());
    EXPECT_TRUE(factory->uiHidden);
    EXPECT_TRUE(factory->uiButtons.at(KioskScene::kHomeButton)->isVisible());
    EXPECT_FALSE(factory->uiButtons.at(KioskScene::kShopButton)->isVisible());
    for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id)
        if (const auto mission = factory->buttonDataWithId(id)) {
            EXPECT_TRUE(mission->isDisabled()) << "mission area " << id;
        }
}

TEST_F(FactoryStartTutorials, TheHomeLandRowBringsTheHomeButtonBackUnderItsArrowWhenAPopupHadMovedIt)
{
    data->setPlayerLevel(6);
    data->equipmentDataWithId(EquipmentIdNetGun)->bought = true;
    ASSERT_TRUE(enter());
    // A popup moved the interface aside and marked a machine as under it.
    factory->popUpOpened();
    seconds(0.5);
    const engine::Vec2 home = factory->uiButtonPositions.at(KioskScene::kHomeButton);
    ASSERT_NE(factory->uiButtons.at(KioskScene::kHomeButton)->getPosition(), home);
    ASSERT_FALSE(factory->machines.empty());
    factory->machines[0]->popupShown = true;

    data->completedTutorials()->erase('n');
    factory->startTutorials();
    seconds(0.5);
    ASSERT_TRUE(factory->tutorialLayer->arrowShown);
    EXPECT_FLOAT_EQ(factory->tutorialLayer->arrowHolder->getPositionX(), home.x);
    EXPECT_EQ(factory->uiButtons.at(KioskScene::kHomeButton)->getPosition(), home) << "under the arrow";
    EXPECT_FALSE(factory->machines[0]->popupShown);
}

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

    factory->currencyIndicator->setVisible(false);
    layer.conversationId = 125;
    factory->tutorialLayerAnimatedOut();
    EXPECT_TRUE(factory->currencyIndicator->isVisible());
    ASSERT_TRUE(layer.arrowShown) << "after conversation 125";
    EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionX(), win.width / 2.0f + 317.0f);
    EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionY(), win.height / 2.0f - 224.0f);
    EXPECT_FLOAT_EQ(layer.arrowHolder->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(layer.arrowOffset, 30.0f);
}

TEST_F(FactoryStartTutorials, ClosingConversation86PointsAtHomeOnlyFromTheTopStop)
{
    for (const unsigned stop : {0u, 3u}) {
        SCOPED_TRACE(stop);
        ASSERT_TRUE(enter());
        factory->tweenBgToOffset(static_cast<int>(stop), false);
        seconds(1.0);
        ASSERT_EQ(factory->snapIndex, stop);
        TutorialLayer& layer = *factory->tutorialLayer;
        layer.hideUiArrow();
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
            EXPECT_EQ(factory->snapIndex, 0u) << "back to the top";
            EXPECT_FALSE(layer.arrowShown);
        }
        factory.reset();
    }
}

} // namespace
