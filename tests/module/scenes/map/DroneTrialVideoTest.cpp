// The launch popup's video trials through the video's answer: a watched video puts the roll's item on trial
// for the coming hunt once, a skipped one does nothing, and the day's allowance of each placement holds.

#include "tests/module/scenes/map/LaunchPopupFixture.h"

#include "module/data/tables/AccessoryIds.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/scenes/map/WeaponSelectionRoll.h"
#include "module/ui/ScrollController.h"
#include "tests/support/VideoAnswer.h"

#include <gtest/gtest.h>

namespace {

class DroneTrialVideoTest : public LaunchPopupFixture {
protected:
    void TearDown() override
    {
        videos.reset();
        LaunchPopupFixture::TearDown();
    }
    /// Brings the roll's item with this id to the centre, as a finger that stopped there would.
    void select(const std::shared_ptr<WeaponSelectionRoll>& roll, int32_t id, bool equipment)
    {
        for (std::size_t i = 0; i < roll->items.size(); ++i)
            if ((equipment ? roll->items[i]->equipmentId : roll->items[i]->accessoryId) == id) {
                roll->scrollController->stopPossibleTween();
                roll->scrollController->scrollToSnapPosition(-static_cast<int>(i));
            }
        step(25);
    }
    /// The trial popup open over the drone popup, or none.
    static PopupProbationVideo* openTrial(const PopupDroid& popup)
    {
        for (engine::Node* child : popup.contentRoot->getChildren())
            if (auto* trial = dynamic_cast<PopupProbationVideo*>(child))
                return trial;
        return nullptr;
    }
    /// Presses the roll's video button, unless its trial popup is still open after a skipped video: false when
    /// no trial popup opens. The popup it opened gives way to one of the same placement that the test holds,
    /// so that the test can press it and see it close.
    bool offer(const std::shared_ptr<PopupDroid>& popup, int32_t rollType)
    {
        if (trial && openTrial(*popup) == trial.get())
            return true;
        popup->buttonClicked(PopupDroid::ButtonFirstVideo + rollType);
        PopupProbationVideo* opened = openTrial(*popup);
        if (!opened)
            return false;
        placement = opened->placement;
        opened->removeFromParent();
        trial = PopupProbationVideo::create(placement);
        popup->openPopupWithPopupController(trial);
        return true;
    }
    /// `offer`, then the trial popup's video button, and the video ends; false when no video ran.
    bool watch(const std::shared_ptr<PopupDroid>& popup, int32_t rollType, int endType)
    {
        if (!offer(popup, rollType))
            return false;
        const int shown = videos->shown;
        trial->buttonClicked(1);
        if (videos->shown != shown + 1)
            return false;
        support::AnsweredVideos::end(endType);
        step(40);
        return true;
    }

    std::shared_ptr<PopupProbationVideo> trial;
    int32_t placement = 0;
    std::unique_ptr<support::AnsweredVideos> videos = std::make_unique<support::AnsweredVideos>();
};

TEST_F(DroneTrialVideoTest, AWatchedVideoPutsTheSecondaryGunOnFullAmmunitionOnceAndASkippedOneDoesNothing)
{
    data->buyEquipmentWithId(EquipmentIdTranquilizerGun);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll);
    select(popup->secondaryRoll, EquipmentIdTranquilizerGun, true);
    const auto record = data->equipmentDataWithId(EquipmentIdTranquilizerGun);
    ASSERT_TRUE(record && popup->secondaryRoll->selectedEquipmentData == record);
    const int32_t amount = record->amount;

    ASSERT_TRUE(watch(popup, EquipmentTypeSecondaryGun, 3));
    EXPECT_EQ(placement, 7) << "a normal drone's secondary roll";
    EXPECT_FALSE(record->fullAmmoBought) << "a skipped video grants nothing";
    EXPECT_FALSE(popup->secondaryRoll->hasItemOnTrial);

    ASSERT_TRUE(watch(popup, EquipmentTypeSecondaryGun, 1));
    EXPECT_TRUE(record->fullAmmoBought);
    EXPECT_TRUE(popup->secondaryRoll->hasItemOnTrial);
    EXPECT_EQ(record->amount, amount) << "a trial is no stock";
    EXPECT_FALSE(openTrial(*popup)) << "the trial popup closed after its video";

    // A second end from the host answers nobody: the trial stays one trial, the flag one flag.
    record->fullAmmoBought = false;
    support::AnsweredVideos::end(1);
    EXPECT_FALSE(record->fullAmmoBought);

    // The trial holds for the coming hunt only.
    record->fullAmmoBought = true;
    data->clearProbation();
    EXPECT_FALSE(record->fullAmmoBought);
}

TEST_F(DroneTrialVideoTest, AWatchedVideoPutsTheShownAccessoryOnTrialAndAnOwnedOneOffersNone)
{
    const auto accessories = data->getAccessoryData();
    ASSERT_GE(accessories.size(), 2u);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->accessoryRoll);
    std::shared_ptr<GameDataForAccessory> shown;
    for (const auto& item : popup->accessoryRoll->items)
        if (item->accessoryId != 0 && !shown)
            shown = data->accessoryDataWithId(item->accessoryId);
    ASSERT_TRUE(shown && !shown->bought);
    select(popup->accessoryRoll, shown->accessoryId, false);

    ASSERT_TRUE(watch(popup, EquipmentTypeAccessory, 2));
    EXPECT_EQ(placement, 9) << "a normal drone's accessory roll";
    EXPECT_FALSE(shown->probation);
    ASSERT_TRUE(watch(popup, EquipmentTypeAccessory, 1));
    EXPECT_TRUE(shown->probation);
    EXPECT_FALSE(shown->bought) << "a trial buys nothing";

    shown->bought = true;
    EXPECT_FALSE(offer(popup, EquipmentTypeAccessory)) << "an owned accessory needs no trial";
}

TEST_F(DroneTrialVideoTest, EachRollOffersTheVideoOfItsOwnPlacementForEachDroneKind)
{
    const auto helper = FyberHelper::sharedHelper();
    int32_t* limits[] = {&helper->NormalStageWeaponLimit, &helper->NormalStageItemLimit, &helper->NormalStageAccessoryLimit,
                         &helper->BossStageWeaponLimit,   &helper->BossStageItemLimit,   &helper->BossStageAccessoryLimit};
    struct Kept {
        int32_t* (&limits)[6];
        int32_t values[6];
        ~Kept()
        {
            for (int i = 0; i < 6; ++i)
                *limits[i] = values[i];
        }
    } kept{limits, {*limits[0], *limits[1], *limits[2], *limits[3], *limits[4], *limits[5]}};
    data->droidBoughtWithType(DroidTypeBoss, false);
    const auto boss = data->getDroidData(DroidTypeBoss).front();
    boss->updateCurrentTheme(1);
    boss->hasFoundZombies = true;
    const int32_t rolls[] = {EquipmentTypeSecondaryGun, EquipmentTypeSpecialItem, EquipmentTypeAccessory};
    // Only one placement of the six has videos left today: only its roll, of its drone kind, shows a video button.
    for (int32_t open = 7; open <= 12; ++open) {
        SCOPED_TRACE(testing::Message() << "placement " << open << " alone");
        for (int i = 0; i < 6; ++i)
            *limits[i] = 7 + i == open ? 3 : 0;
        const bool bossRoll = open >= 10;
        auto popup = PopupDroid::createWithDroidData(bossRoll ? boss : drone, 0, nullptr);
        ASSERT_TRUE(popup && popup->primaryRoll);
        EXPECT_FALSE(popup->primaryRoll->videoButton) << "the primary roll has no trial";
        for (int r = 0; r < 3; ++r) {
            const auto roll = popup->rollOfType(rolls[r]);
            ASSERT_TRUE(roll);
            EXPECT_EQ(static_cast<bool>(roll->videoButton), open == (bossRoll ? 10 : 7) + r) << "roll " << rolls[r];
        }
        if (open % 3 != 0) {
            // The press asks the same placement as the button did.
            trial.reset();
            ASSERT_TRUE(offer(popup, rolls[(open - 7) % 3]));
            EXPECT_EQ(placement, open);
        }
    }
}

TEST_F(DroneTrialVideoTest, TheFirstAccessoryGoesOnTrialLikeAnyOther)
{
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->accessoryRoll);
    const auto first = data->accessoryDataWithId(AccessoryIdFirst);
    ASSERT_TRUE(first && !first->bought);
    select(popup->accessoryRoll, AccessoryIdFirst, false);
    ASSERT_TRUE(popup->accessoryRoll->selectedItem);
    ASSERT_EQ(popup->accessoryRoll->selectedItem->accessoryId, AccessoryIdFirst);
    popup->VideoBought(EquipmentTypeAccessory);
    EXPECT_TRUE(first->probation);
}

TEST_F(DroneTrialVideoTest, EachPlacementKeepsItsDaysAllowanceWatchedOrSkipped)
{
    data->buyEquipmentWithId(EquipmentIdTranquilizerGun);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll);
    select(popup->secondaryRoll, EquipmentIdTranquilizerGun, true);
    const auto helper = FyberHelper::sharedHelper();
    const int32_t limit = helper->dailyLimit(7);
    ASSERT_GT(limit, 1);
    for (int32_t i = 0; i < limit; ++i)
        ASSERT_TRUE(watch(popup, EquipmentTypeSecondaryGun, i == 0 ? 3 : 1)) << "view " << i;
    const int shown = videos->shown;
    EXPECT_FALSE(offer(popup, EquipmentTypeSecondaryGun)) << "the day's allowance is used up: no trial popup";
    EXPECT_EQ(videos->shown, shown);
    EXPECT_TRUE(helper->canPlayAdWithPlacementId(8)) << "the special roll counts on its own";
}

} // namespace
