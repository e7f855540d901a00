// The launch popup's rolls frame by frame: what each shows at rest, between two items and past its ends, the
// upgrade button's stars, the item each opens on, and, with a video host, the trial buttons and the rolls that
// keep an unusable item for its trial.

#include "tests/module/scenes/map/LaunchPopupFixture.h"

#include "module/data/tables/AccessoryIds.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WeaponSelectionRoll.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/ScrollController.h"
#include "tests/support/VideoAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Drives the launch popup's rolls directly and checks what they show after each move. A test first
// sets up the player's save through data, then opens the popup, since the item a roll opens on
// comes from that save. It then moves a roll in one of two ways: hold pins the content at an
// offset for a single frame, while settleOn scrolls to an item and lets frames pass until it rests
// there. Results are read from the roll's selected item, buttons and counter. Where a test opens
// several popups, it closes each with animateOut and a run of frames before the next.
class LaunchRollTest : public LaunchPopupFixture {
protected:
    /// The index of the item with this id (an accessory id on the accessory roll), or -1.
    static int indexOf(const std::shared_ptr<WeaponSelectionRoll>& roll, int32_t id)
    {
        // The first match wins. Which id is compared depends on the item itself, so the same
        // search serves gun, special and accessory rolls.
        for (std::size_t i = 0; i < roll->items.size(); ++i) {
            const auto& item = roll->items[i];
            if ((item->isEquipment ? item->equipmentId : item->accessoryId) == id)
                return static_cast<int>(i);
        }
        return -1;
    }
    static int32_t idOf(const std::shared_ptr<WeaponSelectionItem>& item)
    {
        // A missing item gives -100, so a test comparing ids fails with a message instead of
        // reading through a null pointer.
        return item ? (item->isEquipment ? item->equipmentId : item->accessoryId) : -100;
    }
    /// Holds the roll's content `offset` points above item `index` (a finger's drag) and runs one frame of it.
    static void hold(const std::shared_ptr<WeaponSelectionRoll>& roll, int index, float offset)
    {
        // A tween still running would move the content away from the position set on the next
        // line.
        roll->scrollController->stopPossibleTween();
        // Item n rests at minus n spacings, so a positive offset leads towards the item of lower
        // index and a negative one towards the higher. For index 0, -15 is on the way to item 1
        // and 40 is beyond the first end; for the last item the two directions swap roles.
        roll->contentNode->setPositionY(-static_cast<float>(index) * roll->spacing + offset);
        roll->update(0);
    }
    /// Lets the roll come to rest on the item with this id, as a finger that stopped there would.
    void settleOn(const std::shared_ptr<WeaponSelectionRoll>& roll, int32_t id)
    {
        const int index = indexOf(roll, id);
        // A failed assertion leaves only this helper, not the test that called it, so the tests
        // check the selected item or its state after settling.
        ASSERT_GE(index, 0) << "item " << id << " is not in the roll";
        roll->scrollController->stopPossibleTween();
        // Snap positions run the same way as the content's y, hence the negative: item 3 is snap
        // position -3.
        roll->scrollController->scrollToSnapPosition(-index);
        step(25);
    }
    /// The accessories the accessory roll lists, in its order, but the none item and the first accessory.
    std::vector<int32_t> listedAccessories()
    {
        std::vector<int32_t> listed;
        // The order is known only to an open roll, so a popup is opened just to read it and closed
        // again before the caller opens its own. If it can't be opened the list stays empty, which
        // the callers' size checks catch.
        auto probe = openPopup();
        if (!probe || !probe->accessoryRoll)
            return listed;
        // The first accessory is left out because the tests own it separately, as the one the hunt
        // falls back on.
        for (const auto& item : probe->accessoryRoll->items)
            if (item->accessoryId != 0 && item->accessoryId != AccessoryIdFirst)
                listed.push_back(item->accessoryId);
        probe->animateOut();
        step(30);
        return listed;
    }
};

// Each case puts the content at a fixed offset and reads the buttons after one frame. Visibility
// is all or nothing, while the gun's counter shrinks with the distance from rest.
TEST_F(LaunchRollTest, ARollShowsItsButtonsAtRestAndPastItsEndsButNotBetweenTwoItems)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    data->buyEquipmentWithId(EquipmentIdGroundTrap);
    data->buyEquipmentWithId(1);
    const auto net = data->equipmentDataWithId(EquipmentIdNetGun);
    ASSERT_TRUE(net);
    // One shot under the maximum leaves something to refill, so the buy button has a reason to
    // show at rest.
    net->amount = data->getMaxAmmoForEquipmen(EquipmentIdNetGun) - 1;
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->primaryRoll && popup->secondaryRoll && popup->specialRoll && popup->accessoryRoll);
    const auto& secondary = popup->secondaryRoll;
    ASSERT_TRUE(secondary->buyButton && secondary->upgradeButton && secondary->counterNode);
    // The net gun stands last in its roll, so a drag past it leaves the roll's top end.
    const int last = static_cast<int>(secondary->items.size()) - 1;
    ASSERT_EQ(indexOf(secondary, EquipmentIdNetGun), last);
    // The cases with a positive offset need an item below the last one to move towards.
    ASSERT_GE(last, 1);

    struct Case {
        const char* what;
        float offset;
        bool shown;
        float counterScale;
    };
    // The expected scales follow 1 - offset / 30 between items: 15 gives 0.5 and 20 gives one
    // third. Past the end there is no neighbour to give way to, so -40 counts as rest, with full
    // scale and both buttons shown.
    const Case gun[] = {
        {"at rest", 0, true, 1},
        {"half way to its rest from the item below", 15, false, 0.5f},
        {"a third of the way from the item below", 20, false, 1.0f / 3},
        {"dragged past the roll's end", -40, true, 1},
    };
    for (const Case& c : gun) {
        SCOPED_TRACE(c.what);
        // Moving first, so that what the case shows is its own.
        hold(secondary, last, 40);
        hold(secondary, last, c.offset);
        // The net gun must still be the selected item at every offset, or the buttons read below
        // would belong to its neighbour.
        ASSERT_EQ(idOf(secondary->selectedItem), EquipmentIdNetGun);
        EXPECT_EQ(secondary->buyButton->isVisible(), c.shown) << "the refill";
        EXPECT_EQ(secondary->upgradeButton->isVisible(), c.shown);
        EXPECT_NEAR(secondary->counterNode->getScale(), c.counterScale, 1e-3f);
    }

    // The harpoons never run out: only the upgrade button follows the roll.
    const auto& primary = popup->primaryRoll;
    ASSERT_TRUE(primary->upgradeButton && primary->allItemsInfinite);
    ASSERT_GE(primary->items.size(), 2u);
    // The counter scales here are only fillers, as the loop below reads nothing but the upgrade
    // button. The signs are the reverse of the gun's, because item 0 is at the other end of the
    // roll.
    const Case harpoon[] = {
        {"at rest", 0, true, 0},
        {"half way to the next item", -15, false, 0},
        {"dragged past the roll's first end", 40, true, 0},
    };
    for (const Case& c : harpoon) {
        SCOPED_TRACE(testing::Message() << "harpoon " << c.what);
        hold(primary, 0, -40);
        hold(primary, 0, c.offset);
        EXPECT_EQ(primary->upgradeButton->isVisible(), c.shown);
    }

    // The accessories' count stays while the roll moves; a special item has no upgrade, at rest or not.
    hold(popup->accessoryRoll, 0, -15);
    EXPECT_TRUE(popup->accessoryRoll->upgradeButton->isVisible());
    const int trap = indexOf(popup->specialRoll, EquipmentIdGroundTrap);
    ASSERT_GE(trap, 0);
    // The trap is moved off its rest and back, so that the check sees the frame in which a roll
    // brings its buttons back.
    hold(popup->specialRoll, trap, 15);
    hold(popup->specialRoll, trap, 0);
    EXPECT_FALSE(popup->specialRoll->upgradeButton->isVisible());
}

// The dimmed opacity of 102 is 40 percent of the full 255. One shot is enough for full opacity, so
// the border lies between 0 and 1.
TEST_F(LaunchRollTest, AChosenGunIsDimmedOnlyWithoutAShot)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    const auto net = data->equipmentDataWithId(EquipmentIdNetGun);
    ASSERT_TRUE(net);
    // Zero stands between two amounts with shots, so a dimming carried over from the popup before
    // would show in the last round.
    for (const int32_t amount : {1, 0, 2}) {
        SCOPED_TRACE(testing::Message() << amount << " shots");
        net->amount = amount;
        auto popup = openPopup();
        ASSERT_TRUE(popup && popup->secondaryRoll);
        // Going to another gun and back makes the roll choose the net gun anew instead of keeping
        // it from the opening.
        settleOn(popup->secondaryRoll, EquipmentIdTranquilizerGun);
        settleOn(popup->secondaryRoll, EquipmentIdNetGun);
        ASSERT_EQ(idOf(popup->secondaryRoll->selectedItem), EquipmentIdNetGun);
        EXPECT_EQ(popup->secondaryRoll->selectedItem->iconOpacity(), amount > 0 ? 255 : 102);
        popup->animateOut();
        step(30);
    }
}

// Golden stars are the sum of both upgrade levels, 2 + 1 = 3 for the net gun and 1 + 0 = 1 for the
// tranquilizer, and the empty ones are the sum of both maximums. The sums differ so that stars
// left over from the other gun are noticed.
TEST_F(LaunchRollTest, TheUpgradeButtonCountsTheChosenItemsOwnStars)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    data->buyEquipmentWithId(EquipmentIdTranquilizerGun);
    const auto net = data->equipmentDataWithId(EquipmentIdNetGun);
    const auto tranquilizer = data->equipmentDataWithId(EquipmentIdTranquilizerGun);
    ASSERT_TRUE(net && tranquilizer);
    net->upgradeLevel1 = 2;
    net->upgradeLevel2 = 1;
    tranquilizer->upgradeLevel1 = 1;
    tranquilizer->upgradeLevel2 = 0;
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll && popup->secondaryRoll->upgradeButton);
    const auto& roll = popup->secondaryRoll;
    // The stars are reached through the roll at each call, so the count is right even if the
    // button's list changes between two guns.
    const auto golden = [&roll] {
        const auto& stars = roll->upgradeButton->goldenStars;
        return std::count_if(stars.begin(), stars.end(), [](const auto& star) { return star->isVisible(); });
    };
    struct Case {
        int32_t id, stars;
    };
    for (const Case c : {Case{EquipmentIdNetGun, 3}, Case{EquipmentIdTranquilizerGun, 1}}) {
        SCOPED_TRACE(testing::Message() << "gun " << c.id);
        settleOn(roll, c.id);
        ASSERT_EQ(idOf(roll->selectedItem), c.id);
        const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(c.id));
        ASSERT_TRUE(info);
        EXPECT_EQ(roll->upgradeButton->emptyStars.size(), static_cast<std::size_t>(info->maxUpgradeLevel1 + info->maxUpgradeLevel2));
        EXPECT_EQ(golden(), c.stars);
        EXPECT_TRUE(roll->upgradeButton->isVisible());
    }
}

TEST_F(LaunchRollTest, EachRollOpensOnTheSavedItemAndTheGunRollOnItsLastWhenTheSavedOneIsNotListed)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    data->buyEquipmentWithId(EquipmentIdTranquilizerGun);
    // Two owned accessories: a roll left at its start would move by itself to the first, not to the saved second.
    data->buyAccessoryWithId(3, true);
    data->buyAccessoryWithId(AccessoryIdFirst, true);
    const auto misc = data->getMiscData();
    ASSERT_TRUE(misc);
    // The saved accessory is owned and stands after the other owned one, so only a roll that looks
    // up the saved id can open on it.
    misc->selectedAccessoryId = AccessoryIdFirst;
    struct Case {
        const char* what;
        int32_t saved, shown; // -1: the roll's last item
    };
    const Case cases[] = {
        {"a saved gun the roll lists", EquipmentIdTranquilizerGun, EquipmentIdTranquilizerGun},
        {"no gun saved: the roll has no none item", WeaponSelectionRoll::kNone, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The saved gun is set before the popup opens, because the opening is when the roll looks
        // for it.
        misc->secondaryWeaponId = c.saved;
        auto popup = openPopup();
        ASSERT_TRUE(popup && popup->secondaryRoll && popup->accessoryRoll);
        const auto& gun = popup->secondaryRoll;
        const auto& accessory = popup->accessoryRoll;
        // If the tranquilizer gun were last, both cases would expect the same item and the
        // fallback could not be told from a match.
        ASSERT_NE(indexOf(gun, EquipmentIdTranquilizerGun), static_cast<int>(gun->items.size()) - 1);
        ASSERT_GT(indexOf(accessory, 3), 0) << "not the first, so that a wrong match shows";
        ASSERT_GT(indexOf(accessory, AccessoryIdFirst), indexOf(accessory, 3));
        // A shown value of -1 is resolved here to whatever item ends the roll, so the test doesn't
        // depend on which gun that is.
        EXPECT_EQ(idOf(gun->selectedItem), c.shown >= 0 ? c.shown : idOf(gun->items.back()));
        EXPECT_EQ(idOf(accessory->selectedItem), AccessoryIdFirst);
        popup->animateOut();
        step(30);
    }
}

TEST_F(LaunchRollTest, AnAccessoryNotOwnedGivesWayToTheNextOwnedOneAndTheHuntWearsTheOwnedOne)
{
    // Three accessories in a row: the first and the last owned, the middle one not.
    const auto listed = listedAccessories();
    ASSERT_GE(listed.size(), 3u);
    // Owning a neighbour on both sides of the middle one shows the direction in which the roll
    // looks for a replacement.
    data->buyAccessoryWithId(listed[0], true);
    data->buyAccessoryWithId(listed[2], true);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->accessoryRoll);
    const auto& roll = popup->accessoryRoll;
    settleOn(roll, listed[1]);
    ASSERT_EQ(idOf(roll->selectedItem), listed[1]);
    // No input is given during these frames; the roll has to leave the accessory by itself.
    step(90);
    EXPECT_EQ(idOf(roll->selectedItem), listed[2]) << "the owned one after it, not the one before";
    popup->animateOut();
    step(30);

    // With only the first accessory owned, a hunt on an accessory not owned wears the first.
    for (const int32_t id : {listed[0], listed[2]})
        data->accessoryDataWithId(id)->bought = false;
    data->buyAccessoryWithId(AccessoryIdFirst, true);
    popup = openPopup();
    ASSERT_TRUE(popup && popup->accessoryRoll);
    const int unowned = indexOf(popup->accessoryRoll, listed[1]);
    ASSERT_GE(unowned, 0);
    // The item is selected directly and no frame is run afterwards, so the roll has no time to
    // move to an owned accessory before it is asked what the hunt wears.
    popup->accessoryRoll->updateSelectedItem(popup->accessoryRoll->items[static_cast<std::size_t>(unowned)]);
    const auto worn = popup->accessoryRoll->accessoryDataForUsableItem();
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->accessoryId, AccessoryIdFirst);
}

TEST_F(LaunchRollTest, AnOwnedRecordOfAnUnknownAccessoryIsNotWhatTheHuntWears)
{
    // A save naming an accessory this version does not know reads it as id 0, the none item's id, and keeps
    // its bought flag; the hunt must still wear the owned accessory, not that record.
    data->buyAccessoryWithId(AccessoryIdFirst, true);
    // The list is read before the record below is changed, while its id can still be used to look
    // it up.
    const auto listed = listedAccessories();
    ASSERT_GE(listed.size(), 2u);
    const int32_t unowned = listed[1];
    const auto unknown = data->accessoryDataWithId(listed[0]);
    ASSERT_TRUE(unknown);
    // The record is edited in place, which gives the save two facts that clash: an id equal to the
    // none item's and a bought flag.
    unknown->accessoryId = 0;
    unknown->bought = true;

    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->accessoryRoll);
    const auto& roll = popup->accessoryRoll;
    ASSERT_EQ(idOf(roll->items.back()), 0) << "the none item stands last";
    const int index = indexOf(roll, unowned);
    ASSERT_GE(index, 0);
    roll->updateSelectedItem(roll->items[static_cast<std::size_t>(index)]);
    const auto worn = roll->accessoryDataForUsableItem();
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->accessoryId, AccessoryIdFirst);
}

// Runs the rolls with a video host present. The host is a member with an initializer, so it exists
// before SetUp runs and before a popup can be opened.
class LaunchRollVideoTest : public LaunchRollTest {
protected:
    void TearDown() override
    {
        // The host goes first, before the base fixture takes down what the test has used.
        videos.reset();
        LaunchRollTest::TearDown();
    }
    std::unique_ptr<support::AnsweredVideos> videos = std::make_unique<support::AnsweredVideos>();
};

TEST_F(LaunchRollVideoTest, AGunShortOfShotsOrNotBoughtOffersItsTrialAndTheRollStaysOnIt)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    const auto net = data->equipmentDataWithId(EquipmentIdNetGun);
    ASSERT_TRUE(net);
    net->amount = 3;
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll);
    const auto& roll = popup->secondaryRoll;
    ASSERT_TRUE(roll->videoButton) << "the host has a video";
    const auto tranquilizer = ItemsInfo::infoWithEquipmentId(EquipmentIdTranquilizerGun);
    const auto tesla = ItemsInfo::infoWithEquipmentId(EquipmentIdTeslaGun);
    ASSERT_TRUE(tranquilizer && tesla);
    // Level 30 has to separate the two guns: the tranquilizer is unlocked but not bought, the
    // tesla gun still locked. A change in the item table that breaks this stops the test here.
    ASSERT_LE(tranquilizer->unlockLevel, 30);
    ASSERT_GT(tesla->unlockLevel, 30);
    struct Case {
        const char* what;
        int32_t id;
        bool video;
    };
    const Case cases[] = {
        {"an owned gun short of shots: the video, not the refill", EquipmentIdNetGun, true},
        {"a gun not bought, past its level", EquipmentIdTranquilizerGun, true},
        {"a gun still locked", EquipmentIdTeslaGun, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settleOn(roll, c.id);
        ASSERT_EQ(idOf(roll->selectedItem), c.id);
        EXPECT_EQ(roll->canRefill, c.video);
        EXPECT_EQ(roll->videoButton->isVisible(), c.video);
        EXPECT_FALSE(roll->buyButton->isVisible());
        // The same wait in which a roll without a trial leaves an unusable item; here it must
        // stay, even on the locked gun.
        step(90);
        EXPECT_EQ(idOf(roll->selectedItem), c.id) << "the roll waits on it for the trial";
    }
}

TEST_F(LaunchRollVideoTest, TheAccessoryVideoIsLitForOneNotOwnedAndDimmedForAnOwnedOne)
{
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->accessoryRoll);
    const auto& roll = popup->accessoryRoll;
    ASSERT_TRUE(roll->videoButton);
    int32_t shown = 0;
    // Takes the first accessory in the roll's order; once shown is set, later items no longer
    // change it.
    for (const auto& item : roll->items)
        if (item->accessoryId != 0 && !shown)
            shown = item->accessoryId;
    ASSERT_NE(shown, 0);
    const auto record = data->accessoryDataWithId(shown);
    ASSERT_TRUE(record && !record->bought);
    settleOn(roll, shown);
    ASSERT_EQ(idOf(roll->selectedItem), shown);
    // The disabled look swaps the video icon for its grey one.
    ASSERT_TRUE(roll->videoButton->icon);
    const auto lit = [&roll] { return roll->videoButton->icon->isVisible(); };
    EXPECT_TRUE(roll->videoButton->isVisible());
    EXPECT_TRUE(lit());
    step(90);
    EXPECT_EQ(idOf(roll->selectedItem), shown) << "the roll waits on it for the trial";
    // Ownership changes while the popup is open and the roll rests, and one frame must be enough
    // for the button to follow. It stays visible and only its icon changes.
    record->bought = true;
    step(1);
    EXPECT_TRUE(roll->videoButton->isVisible());
    EXPECT_FALSE(lit()) << "an owned accessory needs no trial";
}

TEST_F(LaunchRollVideoTest, ASpecialRollWithATrialHasNoNoneAndLeavesALockedItemForTheNextOwnedOne)
{
    data->buyEquipmentWithId(EquipmentIdGroundTrap);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->specialRoll);
    const auto& roll = popup->specialRoll;
    ASSERT_TRUE(roll->videoButton);
    EXPECT_EQ(indexOf(roll, WeaponSelectionRoll::kNone), -1);
    const int locked = indexOf(roll, EquipmentIdFlyingTeslaTrap);
    ASSERT_GE(locked, 0);
    // The owned trap has to come after the locked one, since the roll looks forward for a
    // replacement.
    ASSERT_GT(indexOf(roll, EquipmentIdGroundTrap), locked);
    settleOn(roll, EquipmentIdFlyingTeslaTrap);
    ASSERT_FALSE(roll->selectedItem->isUsable) << "locked at level 30";
    // Unlike the gun roll, this one doesn't wait on a locked item, even with a trial on offer.
    step(90);
    EXPECT_EQ(idOf(roll->selectedItem), EquipmentIdGroundTrap);
}

} // namespace
