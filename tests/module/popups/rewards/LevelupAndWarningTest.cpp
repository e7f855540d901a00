// The level-up popup's items (their looks, layout and taps) and the warning popup's single answer.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "engine/events/EventKeyboard.h"
#include "module/popups/PopupWarning.h"
#include "module/popups/rewards/PopupLevelup.h"
#include "module/util/TextContainer.h"

namespace {

using Levelup = RewardPopupTest;

// Compares the level-up popup's look and layout functions with tables of expected values, then
// opens real popups and steps time and touches to see when items become tappable, how a press
// shows and which events a warning sends. Levelup and Warning are two names for one fixture class,
// so both suites get the same scene, input, player data and event counts. Animations move on only
// while a test steps time with seconds or frames, so the checks on them depend on the time stepped
// before.
TEST_F(Levelup, ItemLooksFollowTheUnlockValues)
{
    struct Case {
        LevelupItemIds value;
        const char* picture;
        const char* second;
        int32_t kind;
        bool badge;
    };
    // Neighbouring values pin down where one range ends and the next begins: 15 is still equipment
    // of kind 1 and 16 a product of kind 2, 53 is still kind 2 and 54 already kind 3. A kind 3 row
    // can have two pictures or one, as 54 and 57 show. The badge is off in the rows of kinds 3 and
    // 6; it stays on for 0, 117 and 151, whose pictures are empty.
    const std::vector<Case> cases{
        {2, "levelup_icon_free_catching.png", "", 6, false},
        {5, "slot_first_object.png", "", 9, true},
        {11, "equipment_icon_tranquilizer.png", "", 1, true},
        {16, "product_icon_1_1.png", "", 2, true},
        {54, "product_icon_1_2.png", "product_icon_1_3.png", 3, false},
        {57, "product_icon_4_1.png", "", 3, false},
        {94, "machine_zombie_3_2.png", "", 5, true},
        {95, "machine_zombie_4.png", "", 5, true},
        {118, "machine_zombie_Mysterious_1.png", "", 10, true},
        {124, "product_icon_39_1.png", "", 2, true},
        {125, "product_icon_39_2.png", "product_icon_39_3.png", 3, false},
        {130, "machine_zombie_102_2.png", "", 5, true},
        {131, "product_icon_42_1.png", "", 2, true},
        {144, "machine_zombie_104_2.png", "", 5, true},
        {150, "product_icon_50_2.png", "product_icon_50_3.png", 3, false},
        {117, "", "", 0, true},
        {0, "", "", 0, true},
        // Both ends of each range.
        {6, "equipment_icon_harpoon2.png", "", 1, true},
        {15, "equipment_icon_freezegun.png", "", 1, true},
        {53, "product_icon_38_1.png", "", 2, true},
        {91, "product_icon_38_2.png", "product_icon_38_3.png", 3, false},
        {92, "machine_zombie_1_2.png", "", 5, true},
        {116, "machine_zombie_25.png", "", 5, true},
        {122, "machine_zombie_Mysterious_5.png", "", 10, true},
        {123, "machine_zombie_101_2.png", "", 5, true},
        {129, "product_icon_41_2.png", "product_icon_41_3.png", 3, false},
        {145, "product_icon_48_1.png", "", 2, true},
        {151, "", "", 0, true},
    };
    for (const Case& c : cases) {
        const LevelupItem::Look look = LevelupItem::lookOf(c.value);
        EXPECT_EQ(look.mainPicture, c.picture) << c.value;
        EXPECT_EQ(look.secondPicture, c.second) << c.value;
        EXPECT_EQ(look.kind, c.kind) << c.value;
        EXPECT_EQ(look.badge, c.badge) << c.value;
    }
    // The shifts are not in the table above: 54 moves its main picture 30 to the left, and 55 its
    // second picture 15 to the right.
    EXPECT_EQ(LevelupItem::lookOf(54).mainOffset, engine::Vec2(-30, 0));
    EXPECT_EQ(LevelupItem::lookOf(55).secondOffset, engine::Vec2(15, 0));
    // A value without a look must still give an item, not null.
    auto empty = LevelupItem::createWithItemId(117);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->description.empty()) << "a value outside the table has no title or description";
}

TEST_F(Levelup, ItemsStandInRowsByTheirCount)
{
    using P = engine::Vec2;
    struct Case {
        std::size_t count;
        std::vector<P> places;
        float scale;
    };
    // Up to four items share one row at y -40. From five on, the first three stand at y 30 and the
    // rest at y -130, where five items centre their last two at -90 and 90. With seven, items 4, 5
    // and 6 all get (90, -130), so the layout has six distinct places at most. Each list needs at
    // least as many places as its count, because the loop below indexes it unchecked.
    const std::vector<Case> cases{
        {1, {P(0, -40)}, 1.0f},
        {3, {P(-230, -40), P(0, -40), P(230, -40)}, 1.0f},
        {4, {P(-240, -40), P(-80, -40), P(80, -40), P(240, -40)}, 0.8f},
        {5, {P(-180, 30), P(0, 30), P(180, 30), P(-90, -130), P(90, -130)}, 0.7f},
        {6, {P(-180, 30), P(0, 30), P(180, 30), P(-180, -130), P(0, -130), P(180, -130)}, 0.7f},
        {7, {P(-180, 30), P(0, 30), P(180, 30), P(-90, -130), P(90, -130), P(90, -130), P(90, -130)}, 0.7f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PopupLevelup::itemScale(c.count), c.scale) << c.count;
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(PopupLevelup::itemPosition(i, c.count), c.places[i]) << c.count << " items, item " << i;
    }
}

TEST_F(Levelup, ThePopupPresentsTheNextLevelAndItsUnlocksBecomeTappableInTurn)
{
    // The level is searched for instead of written down, so the test survives changes to the
    // progression data. The lookup uses level + 1 because the popup presents the level after the
    // player's; after the break, unlocks still holds the record that matched.
    int level = 1;
    std::shared_ptr<LevelProgressionData> unlocks;
    for (; level < 100; ++level) {
        unlocks = LevelProgressionData::levelProgressionDataForLevel(level + 1);
        if (unlocks && unlocks->unlockedItemIds.size() >= 2)
            break;
    }
    ASSERT_LT(level, 100) << "some level unlocks two things";
    // The player's level is set before the popup exists, since newLevel is expected to be one
    // above it.
    data->setPlayerLevel(level);
    auto popup = PopupLevelup::create();
    open(popup);
    EXPECT_EQ(popup->newLevel, level + 1);
    EXPECT_EQ(data->playerLevel(), level) << "the popup raises nothing itself";
    ASSERT_EQ(popup->items.size(), unlocks->unlockedItemIds.size());
    EXPECT_FALSE(popup->buttonWithId(PopupLevelup::kFirstItemButtonId)) << "not tappable while appearing";
    seconds(1.1); // 1.45 s after building: the first has appeared, the second appears until 1.8 s
    EXPECT_TRUE(popup->buttonWithId(PopupLevelup::kFirstItemButtonId));
    EXPECT_FALSE(popup->buttonWithId(PopupLevelup::kFirstItemButtonId + 1));
    // This brings the time to 1.85 s after building, just past the 1.8 s at which the second item
    // has appeared.
    seconds(0.4);
    ASSERT_TRUE(popup->buttonWithId(PopupLevelup::kFirstItemButtonId + 1));
    // Checked before the tap, so that the one bubble counted afterwards must come from it.
    EXPECT_TRUE(popup->hintBubbles.empty());
    press(popup, PopupLevelup::kFirstItemButtonId);
    EXPECT_EQ(popup->hintBubbles.size(), 1u);
}

TEST_F(Levelup, AnItemDrawsItsBadgeUnderAndItsUpgradeMarkerOverItsPictures)
{
    // Glow, badge, shadow and picture pairs, marker in the order they are built; only the title lies above.
    struct Case {
        LevelupItemIds value;
        const char* picture;
        const char* mark; // drawn after the picture
        const char* under; // drawn before the picture
    };
    // A null mark or under skips that comparison. Value 54 is checked against the second picture
    // of its pair.
    const Case cases[] = {
        {16, "product_icon_1_1.png", nullptr, "levelup_icon_new.png"},
        {95, "machine_zombie_4.png", nullptr, "levelup_icon_new.png"},
        {54, "product_icon_1_3.png", "levelup_icon_product_upgrade.png", nullptr},
    };
    for (const Case& c : cases) {
        auto item = LevelupItem::createWithItemId(c.value);
        ASSERT_TRUE(item);
        const std::vector<std::string> drawn = drawnSprites(*item);
        const auto at = [&drawn](const char* name) { return drawnPlace(drawn, name); };
        // A name that is not drawn gives place 0, which would pass the "less than" check below by
        // accident, so presence is asserted first. A name drawn more than once counts at its last
        // place: in a, b, a the place of a is 3.
        ASSERT_GT(at(c.picture), 0) << c.value;
        if (c.under) {
            ASSERT_GT(at(c.under), 0) << c.value;
            EXPECT_LT(at(c.under), at(c.picture)) << c.value;
        }
        if (c.mark) {
            ASSERT_GT(at(c.mark), 0) << c.value;
            EXPECT_GT(at(c.mark), at(c.picture)) << c.value;
        }
    }
}

TEST_F(Levelup, PressingAnUnlockedItemPressesTheItemItself)
{
    data->setPlayerLevel(5); // level 6 unlocks three things
    auto popup = PopupLevelup::create();
    open(popup);
    ASSERT_EQ(popup->items.size(), 3u);
    seconds(3);
    const std::shared_ptr<ButtonData> button = popup->buttonWithId(PopupLevelup::kFirstItemButtonId + 1);
    ASSERT_TRUE(button);
    // The button with the first id plus 1 belongs to items[1], the middle of the three.
    const std::shared_ptr<LevelupItem>& item = popup->items[1];
    // Three items stand at scale 1.0, so a value under 0.95 during the touch can only come from
    // the press.
    ASSERT_FLOAT_EQ(item->getScale(), 1.0f);
    // The touch is held across stepped time instead of using press, because the shrunken state has
    // to be read before the finger lifts.
    input().touchBegan(1, screenPoint(button->getContainerNode()));
    seconds(0.3);
    EXPECT_LT(item->getScale(), 0.95f) << "the press shrinks the item's pictures, not an empty look";
    input().touchEnded(1, screenPoint(button->getContainerNode()));
    seconds(0.3);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

using Warning = RewardPopupTest;

TEST_F(Warning, EachAnswerIsSentOnceAndCloses)
{
    for (int32_t answer : {PopupWarning::kConfirm, PopupWarning::kCancel}) {
        // Counts left from the first answer would spoil the zeros and ones expected for the
        // second.
        events.clear();
        listeners.clear();
        auto warning = PopupWarning::createWithType(1);
        open(warning);
        // CONFIRM and CANCEL are listened to as well, because a count of 0 proves nothing for an
        // event nobody hears.
        listen(warning, {"WARNING_CONFIRM", "WARNING_CANCLE", "ANIMATED_OUT", "CONFIRM", "CANCEL"});
        const std::shared_ptr<ButtonData> button = warning->buttonWithId(answer);
        ASSERT_TRUE(button);
        input().touchBegan(1, screenPoint(button->getContainerNode()));
        // A second finger goes down before the first lifts, so two releases reach the same button
        // and only one may count as an answer.
        input().touchBegan(2, screenPoint(button->getContainerNode()));
        frames(1);
        input().touchEnded(1, screenPoint(button->getContainerNode()));
        input().touchEnded(2, screenPoint(button->getContainerNode()));
        seconds(0.5);
        EXPECT_EQ(events["WARNING_CONFIRM"], answer == PopupWarning::kConfirm ? 1 : 0);
        EXPECT_EQ(events["WARNING_CANCLE"], answer == PopupWarning::kCancel ? 1 : 0);
        EXPECT_EQ(events["ANIMATED_OUT"], 1);
        EXPECT_EQ(events["CONFIRM"] + events["CANCEL"], 0) << "the words are letter for letter";
        // Both warnings made in this loop give the same suffix, so it does not count instances.
        EXPECT_EQ(warning->eventName("WARNING_CANCLE"), "WARNING_CANCLE_18");
    }
}

TEST_F(Warning, TheBackKeyClosesWithoutAnAnswerAndOtherTypesHaveNoTexts)
{
    auto warning = PopupWarning::createWithType(1);
    open(warning);
    listen(warning, {"WARNING_CONFIRM", "WARNING_CANCLE", "ANIMATED_OUT"});
    // Type 1 must have a title here, or the empty title of type 2 below would show nothing.
    EXPECT_FALSE(warning->titleText->text().empty());
    input().keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    seconds(0.5);
    EXPECT_EQ(events["WARNING_CONFIRM"] + events["WARNING_CANCLE"], 0);
    EXPECT_EQ(events["ANIMATED_OUT"], 1);

    // Another type still yields a popup with both buttons, and they exist before it is opened.
    auto other = PopupWarning::createWithType(2);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->titleText->text().empty());
    EXPECT_TRUE(other->buttonWithId(PopupWarning::kConfirm) && other->buttonWithId(PopupWarning::kCancel));
}

} // namespace
