// Strengthening in the shop, driven through the list dialogs with injected touches: the predicted gain is
// the gain applied, food packs, the video doubling, the level cap and what leaving the view frees.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "engine/events/EventCustom.h"
#include "module/scenes/shop/PopupZombieUpgrade.h"
#include "module/scenes/shop/StrengthenSlots.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/util/TextContainer.h"
#include "tests/support/StoredZombie.h"
#include "tests/support/VideoAnswer.h"

namespace {

// Plays the strengthening view from choice to result: zombies are stored, the shop is opened, a
// target and its food are chosen, and the execute button turns the food into experience. The food
// is held twice, as single zombies in feedZombies and as slots in feedZombieButtons, where a pack
// takes one slot, while exText shows the predicted gain. The target has to come first, because the
// food slots and the automatic choice do nothing without one. Tests keep pointers to the stored
// zombies and read experience, level and plant straight from them.
class StrengthenTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        // The flag is static, so a value set by one test would carry over into the next unless
        // each starts by resetting it.
        ZombieListDialog::noAnmiateOut = false;
    }
    /// The list dialog the shop opened over itself.
    std::shared_ptr<ZombieListDialog> openDialog() const
    {
        // A dialog that is closing can still hang under the content root. Skipping it keeps the
        // food step from getting hold of the target list that was confirmed just before.
        for (engine::Node* child : shop->contentRoot->getChildren())
            if (auto* dialog = dynamic_cast<ZombieListDialog*>(child))
                if (!dialog->closing)
                    return qv_adopt(dialog);
        return nullptr;
    }
    /// Taps each shown row of the open dialog whose zombie passes the test, then confirms with the button.
    void chooseInDialog(const std::function<bool(const StoredZombiesDataObject&)>& wanted, int32_t confirm, int level = 1)
    {
        const auto dialog = openDialog();
        // A failed assertion leaves only this helper, and the calling test runs on. Callers
        // therefore check the outcome themselves, as chooseTarget does.
        ASSERT_TRUE(dialog);
        // Levels count from 1 and the side buttons from 0, so level 3 is button 2. The button is
        // tapped only when its page is not already the active one.
        if (level != dialog->activeSideButton->level)
            tap(screenPoint(dialog->sideButtons[static_cast<std::size_t>(level - 1)]));
        // The loop runs over a copy of the pool, so a tap that changes the pool cannot invalidate
        // the iteration, and the shared pointers keep the rows alive. Pooled rows that are hidden
        // or hold no zombie are passed over.
        for (const auto& row : std::vector<std::shared_ptr<ZombieListScrollButton>>(dialog->rowPool))
            if (row->isVisible() && row->zombie && wanted(*row->zombie) && !row->selected)
                tap(screenPoint(row));
        tapButton(dialog->buttonWithId(confirm));
        seconds(0.3);
    }
    void chooseTarget(const StoredZombiePtr& target)
    {
        press(shopbutton::kStrengthenTarget);
        seconds(0.4);
        // Addresses are compared, so another zombie of the same kind, quality and level is not
        // taken by mistake. The target's level selects the page on which its row is shown.
        chooseInDialog([&](const StoredZombiesDataObject& z) { return &z == target.get(); }, ZombieListDialog::kConfirmUpgrade,
                       target->level);
        ASSERT_EQ(shop->upgradeZombie, target);
    }
    void chooseFood(const std::function<bool(const StoredZombiesDataObject&)>& wanted)
    {
        tap(screenPoint(shop->feedZombieButtons.front()));
        seconds(0.4);
        // No level is passed, so the food is looked for on the level 1 page. Each visible row that
        // matches is tapped, which can choose several foods at once.
        chooseInDialog(wanted, ZombieListDialog::kConfirmFeed);
    }
    std::string shownGain() const { return shop->exText->text(); }
    /// A quality-1 target that heads the one food pack of its kind, with three more in it; the pack is chosen.
    std::vector<StoredZombiePtr> targetHeadingItsOwnPack()
    {
        std::vector<StoredZombiePtr> zombies;
        for (int i = 0; i < 4; ++i)
            zombies.push_back(support::zombie(6, 1, 1));
        store(zombies);
        openShop(SHOP_VIEW_STRENGTHEN);
        // The target is set directly, past the dialog, so its plant has not been marked by a
        // selection.
        shop->upgradeZombie = zombies.front();
        const auto packs = data->getQualityOneLevelOneZombieCount(6);
        EXPECT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs.front().front(), zombies.front()) << "the target heads its own kind's pack";
        // The flag on a pack's head chooses the whole pack, and here the head is the target
        // itself. Callers then pass no single food to updateFeedZombies, so what ends up in the
        // slots comes from this flag.
        zombies.front()->listSelected = true;
        return zombies;
    }
};

TEST_F(StrengthenTest, ThePredictedGainIsTheGainApplied)
{
    struct Case {
        int32_t foodKind;
        int predicted;
    };
    // Two level-1 foods: 10 each, times 1.5 when they are of the target's kind.
    for (const Case& c : {Case{4, 30}, Case{5, 20}}) {
        auto target = support::zombie(4, 3, 1);
        store({target, support::zombie(c.foodKind, 2, 1), support::zombie(c.foodKind, 2, 1)});
        openShop(SHOP_VIEW_STRENGTHEN);
        chooseTarget(target);
        // In the first case the target is of the food's kind too, so the serial is needed to keep
        // it out of its own food.
        chooseFood([&](const StoredZombiesDataObject& z) { return z.zombieId == c.foodKind && z.serial != target->serial; });
        EXPECT_EQ(shownGain(), QVUtils::sprintf("%d", c.predicted)) << c.foodKind;
        EXPECT_EQ(shop->feedZombies.size(), 2u);
        press(shopbutton::kStrengthenExecute);
        EXPECT_EQ(target->experience, c.predicted);
        // The level has not risen, so none of the gain went into a level and the experience can be
        // compared with the prediction directly.
        EXPECT_EQ(target->level, 1);
        EXPECT_EQ(data->getStoredZombies().size(), 1u) << "the food left the storage";
        EXPECT_EQ(shownGain(), "0");
        // Each case opens a shop of its own. The old one drops its target and food while it still
        // exists, then leaves its parent, and only then is the pointer released.
        listeners.clear();
        shop->clearZombieUpgradeData();
        shop->removeFromParent();
        shop.reset();
    }
}

TEST_F(StrengthenTest, AFoodPackFillsOneSlotWithItsCountAndIsEatenWhole)
{
    auto target = support::zombie(6, 3, 2);
    std::vector<StoredZombiePtr> zombies{target};
    for (int i = 0; i < 4; ++i)
        zombies.push_back(support::zombie(6, 1, 1));
    store(zombies);
    openShop(SHOP_VIEW_STRENGTHEN);
    chooseTarget(target);
    // The four like zombies share one row, so a single tap chooses them all. The target has
    // quality 3 and does not match.
    chooseFood([](const StoredZombiesDataObject& z) { return z.quality == 1; });
    const auto& slot = shop->feedZombieButtons.front();
    EXPECT_TRUE(slot->countBadge->isVisible());
    EXPECT_EQ(slot->countText->text(), "4");
    EXPECT_FALSE(shop->feedZombieButtons[1]->zombie);
    // One slot is filled, yet the list holds the four zombies singly, since each of them counts
    // towards the gain and has to leave the storage.
    EXPECT_EQ(shop->feedZombies.size(), 4u);
    EXPECT_EQ(shownGain(), QVUtils::sprintf("%d", data->ExGet(target, shop->feedZombies)));
    press(shopbutton::kStrengthenExecute);
    EXPECT_EQ(data->getStoredZombies().size(), 1u);
}

TEST_F(StrengthenTest, TheAutomaticChoiceFillsTheSlotsWithItsPacksAndKeepsTheTarget)
{
    // A pack of another kind stored before the target: marking the proposal as the target would make the food
    // list sort by that kind.
    std::vector<StoredZombiePtr> zombies;
    for (int i = 0; i < 3; ++i)
        zombies.push_back(support::zombie(5, 1, 1));
    auto target = support::zombie(6, 3, 2);
    zombies.push_back(target);
    for (int i = 0; i < 4; ++i)
        zombies.push_back(support::zombie(6, 1, 1));
    auto single = support::zombie(6, 2, 1);
    zombies.push_back(single);
    store(zombies);
    openShop(SHOP_VIEW_STRENGTHEN);
    chooseTarget(target);
    press(shopbutton::kStrengthenAutoChoice);
    const auto& slots = shop->feedZombieButtons;
    ASSERT_GE(slots.size(), 3u);
    // The pack of kind 6 comes first although kind 5 was stored earlier: the target's own kind
    // goes before the storage order.
    const std::pair<int32_t, std::string> shown[] = {{6, "4"}, {5, "3"}};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(slots[i]->zombie) << "slot " << i;
        EXPECT_EQ(slots[i]->zombie->zombieId, shown[i].first) << "slot " << i << ": own kind's pack first";
        EXPECT_TRUE(slots[i]->countBadge->isVisible()) << "slot " << i;
        EXPECT_EQ(slots[i]->countText->text(), shown[i].second) << "slot " << i;
    }
    EXPECT_EQ(slots[2]->zombie, single);
    // 4 of kind 6, 3 of kind 5 and the single one make 8, while only three slots are used.
    EXPECT_EQ(shop->feedZombies.size(), 8u) << "both packs whole and the single";
    EXPECT_EQ(shownGain(), QVUtils::sprintf("%d", data->ExGet(target, shop->feedZombies)));
    EXPECT_EQ(data->GetCurrentUpgradeZombieId(), 6);
    // A filled slot opens the food list as well, which makes it possible to read the kind the list
    // sorts by.
    tap(screenPoint(slots.front()));
    seconds(0.4);
    const auto dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->upgradeKind, 6) << "the food list sorts by the target's kind";
}

TEST_F(StrengthenTest, TheVideoDoublesTheAppliedGainButNotThePrediction)
{
    auto target = support::zombie(4, 3, 1);
    store({target, support::zombie(4, 2, 1)});
    openShop(SHOP_VIEW_STRENGTHEN);
    chooseTarget(target);
    chooseFood([&](const StoredZombiesDataObject& z) { return z.serial != target->serial; });
    // Setting the multiplier by hand stands for a watched video. It comes after the food choice
    // and before the prediction is read.
    shop->exMultiplier = 2;
    // One food of the target's kind gives 10 * 1.5 = 15, and the multiplier of 2 makes 30 of it
    // only when the strengthening is carried out.
    EXPECT_EQ(shownGain(), "15");
    press(shopbutton::kStrengthenExecute);
    EXPECT_EQ(target->experience, 30);
    EXPECT_EQ(shop->exMultiplier, 1) << "single again";
}

TEST_F(StrengthenTest, ALevelTenTargetEatsNothing)
{
    auto target = support::zombie(4, 3, 10);
    auto food = support::zombie(4, 2, 1);
    store({target, food});
    openShop(SHOP_VIEW_STRENGTHEN);
    // Target and food are put in directly, so the refusal tested here is that of the execute
    // button and not that of a list.
    shop->upgradeZombie = target;
    shop->updateFeedZombies({food});
    press(shopbutton::kStrengthenExecute);
    // Both zombies remain: at the cap the food must not be used up for a gain that cannot be
    // applied.
    EXPECT_EQ(data->getStoredZombies().size(), 2u);
    EXPECT_EQ(target->level, 10);
}

TEST_F(StrengthenTest, AQualityOneTargetIsNeverItsOwnFood)
{
    const auto zombies = targetHeadingItsOwnPack();
    const auto& target = zombies.front();
    shop->updateFeedZombies({});
    EXPECT_EQ(std::count(shop->feedZombies.begin(), shop->feedZombies.end(), target), 0);
    // Of the four stored zombies the three others are eaten. If the target were counted as food,
    // executing would remove it from the storage as well.
    press(shopbutton::kStrengthenExecute);
    ASSERT_EQ(data->getStoredZombies().size(), 1u);
    EXPECT_EQ(data->getStoredZombies().front(), target);
}

TEST_F(StrengthenTest, APackHoldingTheTargetShowsAndCountsOnlyTheOthers)
{
    const auto zombies = targetHeadingItsOwnPack();
    const auto& target = zombies.front();
    // Food is marked with plant 11, so a target that still has 10 afterwards was left out of the
    // marking.
    target->plant = 10;
    shop->updateFeedZombies({});
    const auto& slot = shop->feedZombieButtons.front();
    // The target heads the pack, so the slot has to show another member, and its count drops from
    // 4 to 3.
    EXPECT_NE(slot->zombie, target);
    EXPECT_EQ(slot->countText->text(), "3");
    EXPECT_EQ(target->plant, 10) << "the target is not marked as food";
    EXPECT_EQ(shownGain(), QVUtils::sprintf("%d", data->ExGet(target, {zombies[1], zombies[2], zombies[3]})));
}

TEST_F(StrengthenTest, ATargetTakenFromTheFoodLeavesItsSlotAndThePrediction)
{
    auto first = support::zombie(4, 3, 1);
    auto food = support::zombie(5, 2, 1);
    store({first, food});
    openShop(SHOP_VIEW_STRENGTHEN);
    chooseTarget(first);
    chooseFood([&](const StoredZombiesDataObject& z) { return &z == food.get(); });
    ASSERT_EQ(shop->feedZombieButtons.front()->zombie, food);
    // The prediction has to be above zero first, or the zero at the end would prove nothing.
    ASSERT_NE(shownGain(), "0");
    // A target confirmed from outside the list's rules: the food zombie itself.
    auto dialog = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_UPGRADE_TARGET, nullptr, ORDER_BY_LEVEL, first);
    ASSERT_TRUE(dialog);
    dialog->selectedZombies = {food};
    engine::EventCustom confirmed(dialog->eventName("CONFIRM_UPGRADEZOMBIE"));
    // The event carries a bare pointer, so the dialog has to outlive the call below; the local
    // shared pointer sees to that.
    confirmed.setUserData(dialog.get());
    shop->confirmUpgradeZombie(&confirmed);
    EXPECT_EQ(shop->upgradeZombie, food);
    // The same zombie cannot be target and food at once. As it was the only food, the list, the
    // slot and the predicted gain are all emptied.
    EXPECT_TRUE(shop->feedZombies.empty());
    EXPECT_FALSE(shop->feedZombieButtons.front()->zombie);
    EXPECT_EQ(shownGain(), "0");
}

TEST_F(StrengthenTest, LeavingTheViewFreesTargetAndFoodButNotAWorker)
{
    // The fourth argument is the plant: 2 marks this zombie as working there, which neither
    // choosing it nor leaving the view may overwrite.
    auto worker = support::zombie(4, 3, 1, 2);
    auto food = support::zombie(5, 2, 1);
    store({worker, food});
    openShop(SHOP_VIEW_STRENGTHEN);
    chooseTarget(worker);
    EXPECT_EQ(worker->plant, 2) << "a worker keeps its plant";
    chooseFood([&](const StoredZombiesDataObject& z) { return &z == food.get(); });
    // 11 marks a zombie as chosen food. Leaving the view has to set it back to -1, or it would
    // stay marked without being in a slot.
    EXPECT_EQ(food->plant, 11);
    shop->changeView(SHOP_VIEW_MAIN_MENU);
    EXPECT_EQ(food->plant, -1);
    EXPECT_EQ(worker->plant, 2);
    EXPECT_FALSE(worker->selected);
    // Coming back shows that nothing was remembered: there is no target, and the ten slots are
    // there but empty.
    shop->changeView(SHOP_VIEW_STRENGTHEN);
    EXPECT_FALSE(shop->upgradeZombie);
    ASSERT_EQ(shop->feedZombieButtons.size(), 10u);
    for (const auto& slot : shop->feedZombieButtons)
        EXPECT_FALSE(slot->zombie);
}

TEST_F(StrengthenTest, AutomaticChoiceAndFoodSlotsNeedATarget)
{
    // A possible food is in the storage, so an empty choice can only come from the missing target.
    store({support::zombie(4, 2, 1)});
    openShop(SHOP_VIEW_STRENGTHEN);
    press(shopbutton::kStrengthenAutoChoice);
    EXPECT_TRUE(shop->feedZombies.empty());
    tap(screenPoint(shop->feedZombieButtons.front()));
    // The same time as for a dialog that does open, so its absence is not just a matter of looking
    // too early.
    seconds(0.4);
    EXPECT_FALSE(openDialog()) << "no list without a target";
}

TEST_F(StrengthenTest, TheResultCardShowsTheGainsOfALevelUp)
{
    auto before = support::zombie(4, 3, 1, -1, 0, {6, 1}, 0);
    // The bonus at index 11 is shown as it is, 3, in the text of skill 6. The one at index 2 is a
    // fraction, and 0.25 appears as 25 in the text of skill 1.
    before->statBonus[11] = 3.0f;
    before->statBonus[2] = 0.25f;
    // A copy, so kind, skills and bonuses are equal and the gains on the card come from the level
    // alone.
    auto after = std::make_shared<StoredZombiesDataObject>(*before);
    after->level = 5;
    auto card = UpgradeZombieCard::createWithZombieData(before, after, false);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->skillDescTexts.size(), 2u);
    EXPECT_EQ(UpgradeZombieCard::skillDescription(*after, 6),
              TextManager::sharedManager()->localizedStringWithNumber("TEXT_ZOMBIE_PROPERTY_SKILL_DESC_6", 3));
    EXPECT_EQ(UpgradeZombieCard::skillDescription(*after, 1),
              TextManager::sharedManager()->localizedStringWithNumber("TEXT_ZOMBIE_PROPERTY_SKILL_DESC_1", 25));
    EXPECT_TRUE(card->levelUpTitle) << "the level rose";
    // For each of the five stats the gain is the difference of the base values, and a stat that
    // did not rise has an empty text instead of +0.
    for (std::size_t i = 0; i < 5; ++i) {
        const int gain = GameData::baseStatOfZombie(*after, static_cast<int32_t>(i)) - GameData::baseStatOfZombie(*before, static_cast<int32_t>(i));
        EXPECT_EQ(card->addTexts[i]->text(), gain > 0 ? QVUtils::sprintf("+%d", gain) : "") << i;
    }
    auto same = UpgradeZombieCard::createWithZombieData(after, after, false);
    EXPECT_FALSE(same->levelUpTitle);
}

TEST_F(StrengthenTest, TheTutorialArrowPointsIntoThePanelFoundByItsTag)
{
    openShop(SHOP_VIEW_STRENGTHEN);
    TutorialLayer::setCurrentTutorial('p');
    // The panel sits at (205, 60) with its corner as anchor; the arrow points at (85, -80) on it.
    const engine::Vec2 onPanel = shop->subViewContainer->convertToWorldSpace(engine::Vec2(205 + 85, 60 - 80));
    for (const int step : {2, 4}) {
        SCOPED_TRACE(step);
        // The step has to be set before the popup reports its closing, because the arrow is placed
        // during that call.
        TutorialLayer::tuStep = step;
        shop->strengthenPopupClosed();
        ASSERT_TRUE(layer->arrowHolder);
        EXPECT_FLOAT_EQ(layer->arrowHolder->getPositionX(), onPanel.x);
        EXPECT_FLOAT_EQ(layer->arrowHolder->getPositionY(), onPanel.y);
    }
    // The current tutorial is static state, so it is cleared for the tests that follow.
    TutorialLayer::setCurrentTutorial(0);
}

} // namespace

TEST_F(StrengthenTest, TheDoublingIsGrantedByAWatchedVideoOnlyWithinTheDaysLimitAndSentWithTheStrengthening)
{
    support::AnsweredVideos videos;
    const auto fyber = FyberHelper::sharedHelper();
    const int32_t limit = fyber->ZombieUpgradeLimit;
    // With a limit of 2 the last allowed view and the refusal after it can both be reached here.
    // The helper is shared, so the old limit is put back at the end.
    fyber->ZombieUpgradeLimit = 2;
    auto target = support::zombie(4, 3, 1);
    store({target, support::zombie(4, 2, 1)});
    openShop(SHOP_VIEW_STRENGTHEN);
    chooseTarget(target);
    chooseFood([&](const StoredZombiesDataObject& z) { return z.serial != target->serial; });

    press(shopbutton::kStrengthenVideo);
    ASSERT_EQ(videos.shown, 1);
    support::AnsweredVideos::end(3);
    EXPECT_EQ(shop->exMultiplier, 1) << "a skipped video doubles nothing";
    press(shopbutton::kStrengthenVideo);
    ASSERT_EQ(videos.shown, 2) << "the last view below the limit plays";
    support::AnsweredVideos::end(1);
    // The end of the same video is reported a second time. The multiplier has to stay at 2 and not
    // become 4.
    support::AnsweredVideos::end(1);
    EXPECT_EQ(shop->exMultiplier, 2);

    // Requests made before the strengthening are left out of the count, so an upload from an
    // earlier step cannot pass for this one.
    const std::size_t from = server->count();
    press(shopbutton::kStrengthenExecute);
    EXPECT_EQ(target->experience, 30) << "doubled once";
    std::size_t uploads = 0;
    for (std::size_t i = from; i < server->count(); ++i)
        uploads += server->path(i) == "data/upload";
    EXPECT_EQ(uploads, 1u) << "the doubled experience is sent with the strengthening";
    EXPECT_TRUE(shop->buttonWithId(shopbutton::kStrengthenVideo)->isDisabled()) << "none at the limit";
    // A press on the disabled button leaves the number of shown videos at 2, so the limit holds in
    // behaviour and not only in looks.
    press(shopbutton::kStrengthenVideo);
    EXPECT_EQ(videos.shown, 2);
    fyber->ZombieUpgradeLimit = limit;
}
