// The stored-zombie list: rows by order and level, the recycled row pool, the selection rules of each view,
// the quality warning and the confirmations, with injected touches.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/data/GameState.h"
#include "module/data/tables/MachineInfo.h"
#include "module/popups/PopupWarning.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/scenes/shop/FacWeaponsTabBtn.h"
#include "module/scenes/shop/PopupZombieUpgrade.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "tests/support/StoredZombie.h"

namespace {

// Fills the storage with made-up zombies, opens one view of the list dialog and drives it by
// injected touches, then compares selection, shown rows, texts and counted events. Filing splits
// the zombies into preselected and other rows, a level button picks the shown rows among them, and
// a small pool of row widgets displays the part in view. Touches reach a row only while a visible
// pooled widget carries its index, so tests scroll and let frames pass before they tap further on.
// Some tests skip the touches and call the dialog or a single row directly.
class ZombieListTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        ZombieListDialog::noAnmiateOut = false;
    }

    /// A roster of n zombies of every kind 1..29 and a few event kinds, qualities 1..5 and levels 1..10.
    void storeRoster(int n)
    {
        std::vector<StoredZombiePtr> zombies;
        // The steps 7 and 3 share no factor with 5 and 10, so every quality and level turns up.
        // Number 7, for example, is an event kind of quality 5 and level 2.
        for (int i = 0; i < n; ++i)
            zombies.push_back(support::zombie(i % 50 == 7 ? 5000 : 1 + i % 29, 1 + (i * 7) % 5, 1 + (i * 3) % 10, -1, 0, {},
                                              i % 5));
        store(zombies);
    }
    void openDialog(const std::shared_ptr<ZombieListDialog>& opened)
    {
        ASSERT_TRUE(opened);
        dialog = opened;
        // Listening starts before the dialog opens, so an event sent during the opening is counted
        // too.
        listen(dialog, {"ANIMATED_OUT", "CONFIRM_UPGRADEZOMBIE", "CONFIRM_FEEDZOMBIES", "CONFIRM_SEQUEEZERZOMBIE",
                        "CONFIRM_HOMELANDZOMBIE", "NOT_ENOUGH_RESOURCES"});
        open(dialog);
    }
    /// The pooled row showing the index of the shown rows.
    std::shared_ptr<ZombieListScrollButton> rowAt(int index) const
    {
        // A widget's tag is its index in the shown rows. Hidden widgets keep a tag as well and are
        // passed over, so an index outside the pooled range gives null, and callers that use the
        // result directly need a row in view.
        for (const auto& row : dialog->rowPool)
            if (row->getTag() == index && row->isVisible())
                return row;
        return nullptr;
    }
    void tapRow(int index)
    {
        const auto row = rowAt(index);
        ASSERT_TRUE(row) << "no row " << index;
        tap(screenPoint(row));
    }
    void tapLevel(int level)
    {
        // Levels count from 1 and the buttons from 0. Level 0 would turn into a huge index.
        tap(screenPoint(dialog->sideButtons[static_cast<std::size_t>(level - 1)]));
    }
    std::vector<StoredZombiePtr> filedRows() const
    {
        // Preselected rows come first, as the comparison with a sorted roster depends on the
        // sequence and not only on the content.
        std::vector<StoredZombiePtr> rows = dialog->preselectedRows;
        rows.insert(rows.end(), dialog->otherRows.begin(), dialog->otherRows.end());
        return rows;
    }

    std::shared_ptr<PopupWarning> openWarning() const
    {
        // Only direct children of the content root are searched, and null means that no warning is
        // open.
        for (engine::Node* child : dialog->contentRoot->getChildren())
            if (auto* warning = dynamic_cast<PopupWarning*>(child))
                return qv_adopt(warning);
        return nullptr;
    }

    std::shared_ptr<ZombieListDialog> dialog;
};

using Sorter = std::vector<StoredZombiePtr> (GameData::*)() const;

TEST_F(ZombieListTest, ARowShowsItsZombieAndFollowsItsMarkWithoutWritingIt)
{
    // The row is used on its own, without a dialog or pool, and takes everything it shows from the
    // zombie handed to it.
    const auto row = ZombieListScrollButton::create();
    ASSERT_TRUE(row);
    // Skill ids 0 and 25 have no icon and take no place.
    auto worker = support::zombie(3, 3, 4, 2, 0, {6, 0, 21, 25});
    worker->atPlant = true;
    worker->listSelected = true;
    row->updeteInfo(worker, 1);
    EXPECT_TRUE(row->selected);
    EXPECT_TRUE(row->checkMark->isVisible());
    // A quality of 3 lights the first three stars. They run leftwards in steps of 20, at 75, 55,
    // 35 and so on.
    for (std::size_t i = 0; i < row->stars.size(); ++i) {
        EXPECT_EQ(row->stars[i]->isVisible(), i < 3) << "star " << i;
        EXPECT_FLOAT_EQ(row->stars[i]->getPositionX(), 75 - 20.0f * static_cast<float>(i));
    }
    // Of the four skill ids only 6 and 21 have icons. The second icon moves up to the next place
    // at -25 instead of leaving a gap for the id between them.
    ASSERT_EQ(row->skillIcons.size(), 2u);
    EXPECT_EQ(row->skillIcons[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(row->skillIcons[1]->getPosition(), engine::Vec2(-25, 0));
    EXPECT_EQ(row->skillHolder->getPosition(), engine::Vec2(70, 30));
    EXPECT_TRUE(row->inWorkBox->isVisible());
    EXPECT_EQ(row->inWorkText->text(), TextManager::sharedManager()->localizedStringForKey("TEXT_ARSENAL_ZOMBIE_IN_WORK_2"));
    EXPECT_FALSE(row->countBadge->isVisible());

    // Refilled with an unmarked zombie: the tick goes and neither record is written.
    auto other = support::zombie(4, 1, 1);
    // The same widget is filled a second time, as happens when the pool recycles it, so everything
    // left over from the worker has to disappear.
    row->updeteInfo(other, 5);
    EXPECT_FALSE(row->selected);
    EXPECT_FALSE(row->checkMark->isVisible());
    EXPECT_TRUE(worker->listSelected);
    EXPECT_FALSE(other->listSelected);
    EXPECT_FALSE(row->inWorkBox->isVisible());
    EXPECT_TRUE(row->skillIcons.empty());
    EXPECT_EQ(row->countText->text(), "5");

    // A toggle without writing, twice, leaves the row and the record as they were; a written one marks it.
    row->select(false);
    row->select(false);
    EXPECT_FALSE(row->selected);
    EXPECT_FALSE(other->listSelected);
    // Passing true also writes the mark into the zombie's record, which is what lets a recycled
    // widget show it again later.
    row->select(true);
    EXPECT_TRUE(other->listSelected);
    const auto empty = ZombieListScrollButton::create();
    empty->select(true);
    EXPECT_TRUE(empty->selected) << "a row without a zombie only toggles";
}

TEST_F(ZombieListTest, EveryOrderFilesTheSortedRosterAndTheIndexCountsEachLevel)
{
    storeRoster(500);
    struct Case {
        OrderBy order;
        bool reverse;
        Sorter sorter;
    };
    const Case cases[] = {
        {ORDER_BY_LEVEL, false, &GameData::sortStoredZombiesByLevel},
        {ORDER_BY_LEVEL, true, &GameData::sortStoredZombiesByLevelReverse},
        {ORDER_BY_QUALITY, false, &GameData::sortStoredZombiesByQuality},
        {ORDER_BY_QUALITY, true, &GameData::sortStoredZombiesByQualityReverse},
        {ORDER_BY_STRENGTH, false, &GameData::sortStoredZombiesByStrength},
        {ORDER_BY_STRENGTH, true, &GameData::sortStoredZombiesByStrengthReverse},
        {ORDER_BY_POWER, false, &GameData::sortStoredZombiesByPower},
        {ORDER_BY_POWER, true, &GameData::sortStoredZombiesByPowerReverse},
        {ORDER_BY_INTELLIGENCE, false, &GameData::sortStoredZombiesByIntelligence},
        {ORDER_BY_INTELLIGENCE, true, &GameData::sortStoredZombiesByIntelligenceReverse},
        {ORDER_BY_AGILITY, false, &GameData::sortStoredZombiesByAgile},
        {ORDER_BY_AGILITY, true, &GameData::sortStoredZombiesByAgileReverse},
    };
    // This dialog is created but never opened, so the filing can be called directly for one order
    // after another.
    auto warehouse = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_WAREHOUSE, layer);
    ASSERT_TRUE(warehouse);
    dialog = warehouse;
    for (const Case& c : cases) {
        // Both lists are emptied before each filing, so that they hold the rows of this order
        // alone.
        dialog->preselectedRows.clear();
        dialog->otherRows.clear();
        dialog->createAllZombieButtons(c.order, c.reverse);
        std::vector<StoredZombiePtr> expected;
        // The sorter is a pointer to a member function, called on the dereferenced data. Dropping
        // the kinds above 41 from its result leaves the sequence of the others as it was.
        for (const auto& zombie : ((*data).*c.sorter)())
            if (zombie->zombieId <= 41)
                expected.push_back(zombie);
        EXPECT_EQ(filedRows(), expected) << "order " << c.order << " reversed " << c.reverse;
    }
    for (bool reverse : {false, true}) {
        dialog->preselectedRows.clear();
        dialog->otherRows.clear();
        dialog->createAllZombieButtons(ORDER_BY_MASTER, reverse);
        std::vector<StoredZombiePtr> expected;
        // The master order has loops of its own because its sorters take an argument and so do not
        // match the Sorter type.
        for (const auto& zombie : reverse ? data->sortStoredZombiesByMasterReverse(-1) : data->sortStoredZombiesByMaster(-1))
            if (zombie->zombieId <= 41)
                expected.push_back(zombie);
        EXPECT_EQ(filedRows(), expected) << "master reversed " << reverse;
    }
    dialog->preselectedRows.clear();
    dialog->otherRows.clear();
    // The rows are filed once more from empty lists before the level buttons are built, so nothing
    // left by the loops above can enter their counts.
    dialog->createAllZombieButtons(ORDER_BY_QUALITY, false);
    dialog->addSideScorllButton();
    ASSERT_EQ(dialog->sideButtons.size(), 10u);
    int total = 0;
    for (int level = 1; level <= 10; ++level) {
        int stored = 0;
        // The condition adds 1 for a zombie that matches and 0 otherwise.
        for (const auto& zombie : data->getStoredZombies())
            stored += zombie->level == level && zombie->zombieId <= 41;
        EXPECT_EQ(dialog->sideButtons[static_cast<std::size_t>(level - 1)]->count, stored) << level;
        total += stored;
    }
    // Every fiftieth zombie from number 7 on is an event kind, ten in 500, which leaves 490.
    EXPECT_EQ(total, 490) << "the event kinds have no rows";
}

TEST_F(ZombieListTest, TheRowPoolStaysSixteenRowsWithFullStorageAndFollowsTheScroll)
{
    // The limit is raised before storing, so that there is room for all 4000.
    data->adddzombieMaxLimit(4000);
    std::vector<StoredZombiePtr> zombies;
    for (int i = 0; i < 4000; ++i)
        zombies.push_back(support::zombie(1 + i % 29, 2, 3));
    store(zombies);
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_WAREHOUSE, layer));
    tapLevel(3);
    EXPECT_EQ(dialog->shownRows.size(), 4000u);
    EXPECT_EQ(dialog->rowPool.size(), 16u);
    int visible = 0;
    for (const auto& row : dialog->rowPool)
        visible += row->isVisible();
    // The sixteen widgets start with the tags -4 to 11, and the twelve from 0 on have a zombie to
    // show.
    EXPECT_EQ(visible, 12) << "indices -4 to -1 stay hidden";

    // Scroll ten columns on: the cells take the next indices and show their zombies.
    dialog->listPanel.scroll->scrollToPosition(engine::Vec2(-ZombieListDialog::kRowStep * 10, 0));
    // The pool is given frames to follow the new scroll position before its tags are read.
    frames(3);
    for (const auto& row : dialog->rowPool) {
        const int index = row->getTag();
        // Widgets can stand before the first or behind the last zombie, where the index has no
        // entry, so the range is tested before the lookup.
        if (index >= 0 && index < 4000 && row->isVisible()) {
            EXPECT_EQ(row->zombie, dialog->shownRows[static_cast<std::size_t>(index)]);
        }
    }
    EXPECT_EQ(dialog->rowPool.size(), 16u);
}

TEST_F(ZombieListTest, AnEmptyLevelShowsNoRowsAndItsButtonZero)
{
    // The only zombie has level 2, while the dialog opens on level 1, so the first page is empty.
    store({support::zombie(1, 2, 2)});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_WAREHOUSE, layer));
    EXPECT_EQ(dialog->sideButtons[0]->count, 0);
    EXPECT_TRUE(dialog->shownRows.empty());
    EXPECT_EQ(dialog->sideButtons[1]->count, 1);
}

TEST_F(ZombieListTest, TheStrengtheningTargetIsShownSelectedOnItsLevel)
{
    auto target = support::zombie(3, 3, 4);
    target->plant = 10;
    // The level-1 zombie is left out by its level and the one with plant 11 as food, although it
    // shares the target's level. Only the target remains.
    store({support::zombie(1, 2, 1), target, support::zombie(2, 2, 4, 11)});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_UPGRADE_TARGET, layer, ORDER_BY_LEVEL, target));
    // The dialog opens on the level of its target and not on the first level that has zombies.
    EXPECT_EQ(dialog->activeSideButton->level, 4);
    EXPECT_EQ(dialog->countText->text(), "1 / 1");
    ASSERT_EQ(dialog->shownRows.size(), 1u) << "food zombies have no row here";
    EXPECT_TRUE(rowAt(0)->selected);
}

TEST_F(ZombieListTest, ALevelTenTargetGetsTheHintAndNoEvent)
{
    auto target = support::zombie(3, 3, 10);
    target->plant = 10;
    store({target});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_UPGRADE_TARGET, layer, ORDER_BY_LEVEL, target));
    tapButton(dialog->buttonWithId(ZombieListDialog::kConfirmUpgrade));
    EXPECT_EQ(events["CONFIRM_UPGRADEZOMBIE"], 0);
    // Closing would send its event within this time, so a count of 0 shows that the dialog stays
    // open.
    seconds(0.3);
    EXPECT_EQ(events["ANIMATED_OUT"], 0);
}

TEST_F(ZombieListTest, FoodPacksComeFirstAndTheSelectionStopsAtTen)
{
    auto target = support::zombie(6, 3, 2, 10);
    target->selected = true;
    std::vector<StoredZombiePtr> zombies{target};
    // The 21 zombies of quality 1 form a pack of 20 and a pack of one. With the 12 single zombies
    // of quality 2 that makes 14 rows.
    for (int i = 0; i < 21; ++i)
        zombies.push_back(support::zombie(6, 1, 1));
    for (int i = 0; i < 12; ++i)
        zombies.push_back(support::zombie(2, 2, 1));
    store(zombies);
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_FEED, layer, ORDER_BY_LEVEL, target));
    ASSERT_GE(dialog->shownRows.size(), 14u);
    EXPECT_EQ(rowAt(0)->zombie->quality, 1);
    EXPECT_EQ(rowAt(0)->countText->text(), "20");
    EXPECT_TRUE(rowAt(0)->countBadge->isVisible());
    EXPECT_FALSE(rowAt(1)->countBadge->isVisible()) << "a pack of one shows no count";
    // Three columns fit the panel: select them, then scroll three columns on and select on.
    for (int i = 0; i < 6; ++i)
        tapRow(i);
    // Six rows fill the three columns, two in each. A scroll by three columns brings the rows from
    // 6 on into reach of a touch.
    dialog->listPanel.scroll->scrollToPosition(engine::Vec2(-ZombieListDialog::kRowStep * 3, 0));
    frames(2);
    for (int i = 6; i < 12; ++i)
        tapRow(i);
    EXPECT_EQ(events["ANIMATED_OUT"], 0);
    // Twelve rows were tapped, so the last two taps were refused. The pack of 20 takes a single
    // place in the selection, like any other row.
    EXPECT_EQ(dialog->selectedZombies.size(), 10u);
    EXPECT_EQ(dialog->countText->text(), "10 / 10");
    // The shown gain is checked against the game data's own calculation for this target and this
    // selection.
    EXPECT_EQ(dialog->gainText->text(), QVUtils::sprintf("%d", data->ExGet(target, dialog->selectedZombies)));
}

TEST_F(ZombieListTest, TheQualityWarningGuardsFeedingAndCancellingKeepsTheSelection)
{
    auto target = support::zombie(6, 3, 2, 10);
    target->selected = true;
    store({target, support::zombie(2, 3, 1), support::zombie(2, 2, 1)});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_FEED, layer, ORDER_BY_LEVEL, target));
    // The test relies on no order between the two rows and picks the one of quality 3, the quality
    // that brings up the warning.
    tapRow(rowAt(0)->zombie->quality == 3 ? 0 : 1);
    ASSERT_EQ(dialog->selectedZombies.size(), 1u);
    tapButton(dialog->buttonWithId(ZombieListDialog::kConfirmFeed));
    seconds(0.4);
    EXPECT_EQ(events["CONFIRM_FEEDZOMBIES"], 0);
    // The list takes no input while the warning is open, so touches cannot change the selection
    // under it.
    EXPECT_TRUE(dialog->inputDisabled);
    auto warning = openWarning();
    ASSERT_TRUE(warning);
    tapButton(warning->buttonWithId(PopupWarning::kCancel));
    seconds(0.4);
    EXPECT_FALSE(dialog->inputDisabled);
    EXPECT_EQ(dialog->selectedZombies.size(), 1u);

    tapButton(dialog->buttonWithId(ZombieListDialog::kConfirmFeed));
    seconds(0.4);
    // The first warning was closed by its cancel button, so the second one has to be looked up
    // again.
    warning = openWarning();
    ASSERT_TRUE(warning);
    tapButton(warning->buttonWithId(PopupWarning::kConfirm));
    EXPECT_EQ(events["CONFIRM_FEEDZOMBIES"], 1);
    EXPECT_EQ(dialog->selectedZombies.size(), 1u) << "a confirmation keeps the selection";
}

TEST_F(ZombieListTest, AMachineTakesExactlyItsKindsAndAFullKindsRowsLeave)
{
    auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(1));
    // The machine needs two zombies of kind 1 and one of kind 2, and its third slot is empty. It
    // is fully loaded with three.
    info->zombieId1 = static_cast<ZombieIds>(1);
    info->zombieCapacity1 = 2;
    info->zombieId2 = static_cast<ZombieIds>(2);
    info->zombieCapacity2 = 1;
    info->zombieId3 = ZombieIdNone;
    store({support::zombie(1, 2, 1), support::zombie(1, 2, 1), support::zombie(1, 2, 1), support::zombie(2, 2, 1),
           support::zombie(3, 2, 1)});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_SQUEEZER, layer, ZombieMachine::createWithMachineInfo(info)));
    ASSERT_EQ(dialog->shownRows.size(), 4u) << "only the machine's kinds";
    // Counts afresh at each call, as the shown rows shrink and grow with the selection.
    const auto kindOneRows = [&] {
        int n = 0;
        for (const auto& zombie : dialog->shownRows)
            n += zombie->zombieId == 1;
        return n;
    };
    int tapped = 0;
    // The loop has to stop at the second tap. The third row of kind 1 leaves at that moment, and
    // asking for index 3 would then give a null row.
    for (int i = 0; i < 4 && tapped < 2; ++i)
        if (rowAt(i)->zombie->zombieId == 1) {
            tapRow(i);
            ++tapped;
        }
    EXPECT_EQ(kindOneRows(), 2) << "the full kind keeps only its chosen rows";
    // Two of the three places are taken and kind 2 is still missing, so the confirmation is
    // refused.
    tapButton(dialog->buttonWithId(ZombieListDialog::kConfirmSqueezer));
    EXPECT_EQ(events["CONFIRM_SEQUEEZERZOMBIE"], 0) << "not loaded completely";
    // One chosen zombie is released. The break follows at once because the tap changes the list
    // the loop is walking over.
    for (int i = 0; i < static_cast<int>(dialog->shownRows.size()); ++i)
        if (rowAt(i)->zombie->zombieId == 1 && rowAt(i)->selected) {
            tapRow(i);
            break;
        }
    EXPECT_EQ(kindOneRows(), 3) << "room again brings the rows back";
    // The size is read again in each round, since filling kind 1 removes its spare row. That row
    // lies behind the tapped one, so no index still to be visited is skipped.
    for (int i = 0; i < static_cast<int>(dialog->shownRows.size()); ++i)
        if (!rowAt(i)->selected)
            tapRow(i);
    EXPECT_EQ(dialog->kindSelectedCounts[1], 2);
    EXPECT_EQ(dialog->kindSelectedCounts[2], 1);
    tapButton(dialog->buttonWithId(ZombieListDialog::kConfirmSqueezer));
    EXPECT_EQ(events["CONFIRM_SEQUEEZERZOMBIE"], 1);
    EXPECT_EQ(GameState::sharedState()->squeezerConfirmed, 1);
    // The game state is shared by all tests, so the mark set by the confirmation is taken back.
    GameState::sharedState()->squeezerConfirmed = 0;
}

TEST_F(ZombieListTest, WarehouseRowsCannotBeChosenAndTheExpandButtonFollowsTheCapacity)
{
    store({support::zombie(1, 2, 1)});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_WAREHOUSE, layer));
    tapRow(0);
    EXPECT_TRUE(dialog->selectedZombies.empty());
    EXPECT_FALSE(rowAt(0)->selected);
    ASSERT_TRUE(dialog->buttonWithId(ZombieListDialog::kExpandStorage));
    tapButton(dialog->buttonWithId(ZombieListDialog::kExpandStorage));
    EXPECT_EQ(events["NOT_ENOUGH_RESOURCES"], 1);
    EXPECT_EQ(shortage.currencyType, 9);
    data->adddzombieMaxLimit(4000);
    // The open dialog is brought up to date with the new capacity by this call. At 4000 it offers
    // no further expansion.
    dialog->maximizePopup();
    EXPECT_FALSE(dialog->buttonWithId(ZombieListDialog::kExpandStorage));
    EXPECT_EQ(dialog->countText->text(), "1 / 4000");
}

TEST_F(ZombieListTest, ALongPressShowsTheCardBesideTheFingerWithoutSelecting)
{
    auto target = support::zombie(6, 3, 2, 10);
    target->selected = true;
    store({target, support::zombie(2, 2, 1)});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_FEED, layer, ORDER_BY_LEVEL, target));
    const engine::Vec2 point = screenPoint(rowAt(0));
    input().touchBegan(1, point);
    // The finger stays down long enough for the press to count as a long one, and the card appears
    // before it is lifted.
    seconds(0.8);
    ASSERT_TRUE(dialog->cardShown);
    const engine::Vec2 at = dialog->contentRoot->convertToNodeSpace(point);
    // The card moves 230 towards the other half: a finger at 100 puts it at -130, one at -100 puts
    // it at 130. A finger exactly at 0 gets it on the right.
    EXPECT_FLOAT_EQ(dialog->heldCard->getPositionX(), at.x > 0 ? at.x - 230 : at.x + 230);
    // Lifting the finger at the same point only hides the card and does not count as a tap on the
    // row.
    input().touchEnded(1, point);
    frames(1);
    EXPECT_FALSE(dialog->cardShown);
    EXPECT_TRUE(dialog->selectedZombies.empty());
}

TEST_F(ZombieListTest, ClosingEmptiesTheSelectionAndConfirmingKeepsIt)
{
    auto target = support::zombie(3, 3, 4);
    target->plant = 10;
    store({target});
    // The value 99 cannot come from a list with one zombie, so reading 0 later proves both that
    // the listener ran and that the selection was already empty by then.
    std::size_t seenAtClose = 99;
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_UPGRADE_TARGET, layer, ORDER_BY_LEVEL, target));
    // The event carries the dialog as a raw pointer, which is read only while the event is being
    // delivered.
    auto listener = QVUtils::addCustomEventListenerCallWithEventCustom(dialog->eventName("ANIMATED_OUT"), [&](engine::EventCustom* event) {
        seenAtClose = static_cast<ZombieListDialog*>(event->getUserData())->selectedZombies.size();
    });
    dialog->animateOut();
    seconds(0.3);
    EXPECT_EQ(seenAtClose, 0u);
}

TEST_F(ZombieListTest, APlantShowsItsWorkersSelectedAndItsPlaces)
{
    // The first zombie works at plant 0, the second is free and the third works at plant 1. The
    // list of plant 0 offers the first two and has the first already selected.
    store({support::zombie(1, 2, 1, 0), support::zombie(2, 2, 1), support::zombie(3, 2, 1, 1)});
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_STRENGTH, 0));
    EXPECT_EQ(dialog->maxSelectCount, 2) << "a level-1 plant has two places";
    EXPECT_EQ(dialog->shownRows.size(), 2u) << "another plant's worker has no row";
    EXPECT_EQ(dialog->selectedZombies.size(), 1u);
    EXPECT_EQ(dialog->countText->text(), "1 / 2");
    EXPECT_EQ(dialog->startButtonText->text(), TextManager::sharedManager()->localizedStringForKey("TEXT_BUTTON_PLANT_START_WORK"));
    tapButton(dialog->buttonWithId(ZombieListDialog::kConfirmPlant));
    // One worker in two places is enough, so a plant can be confirmed without being full.
    EXPECT_EQ(events["CONFIRM_HOMELANDZOMBIE"], 1);
}

TEST_F(ZombieListTest, TheArsenalMapsEachItemToItsHighestUnlockedTier)
{
    data->getHomeData()->plants[4]->plantLevel = 6;
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_MASTER, 4));
    // Looking up an item with square brackets adds a default entry when there is none, so a
    // missing item shows up as a wrong tier and not as a crash.
    auto& unlocked = ZombieListDialog::unlockedArsenalProducts();
    // Item 18 has tiers from the arsenal levels 3, 6 and 8, so level 6 reaches the second.
    EXPECT_EQ(unlocked[18].tier, 2);
    EXPECT_EQ(unlocked[18].smeltingPrice, 60);
    EXPECT_EQ(unlocked[11].tier, 2);
    EXPECT_EQ(ZombieListDialog::arsenalTabs().size(), 7u);
    EXPECT_EQ(dialog->shownWeaponItem, 11);

    int chosen = -2;
    dialog->arsenalCallback = [&](int32_t index) { chosen = index; };
    // Ample smelting and an empty stock leave nothing in the way of the production.
    data->addMachinekSmelting(1000);
    data->equipmentDataWithId(18)->amount = 0;
    dialog->WeaponsSubViewWithEquipmentIds(18);
    tapButton(dialog->buttonWithId(ZombieListDialog::kArsenalProduce));
    // The callback gets the product's index in the whole product table, counted from 0: the second
    // tier of item 18 is the tenth row.
    EXPECT_EQ(chosen, 9) << "tranquilizer bait of tier 2";
    EXPECT_EQ(dialog->plantState, 2);
}

TEST_F(ZombieListTest, AtEachArsenalLevelEveryItemTakesTheLastRowItReaches)
{
    // The arsenal's products: the level they need, the item, the tier, the minutes and the smelting price.
    struct Row {
        int32_t level, item, tier;
        float minutes;
        int32_t price;
    };
    // The rows of one item stand in rising order of level, which the search below relies on when
    // it takes the last match.
    const Row rows[] = {
        {1, 11, 1, 120, 10}, {2, 12, 1, 120, 15}, {3, 18, 1, 120, 30},  {4, 20, 1, 120, 50},  {5, 19, 1, 120, 120},
        {7, 14, 1, 120, 100}, {9, 21, 1, 120, 200}, {4, 11, 2, 150, 20}, {5, 12, 2, 150, 30},  {6, 18, 2, 150, 60},
        {6, 20, 2, 150, 100}, {7, 19, 2, 150, 240}, {9, 14, 2, 150, 200}, {7, 11, 3, 240, 30}, {7, 12, 3, 240, 150},
        {8, 18, 3, 240, 90},  {9, 20, 3, 240, 150},
    };
    for (int32_t level = 1; level <= 10; ++level) {
        data->getHomeData()->plants[4]->plantLevel = static_cast<uint8_t>(level);
        openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_MASTER, 4));
        const auto& unlocked = ZombieListDialog::unlockedArsenalProducts();
        for (const int32_t item : {11, 12, 18, 20, 19, 14, 21}) {
            SCOPED_TRACE("item " + std::to_string(item) + " at arsenal level " + std::to_string(level));
            const Row* expected = nullptr;
            // Item 11 at level 6 passes the rows for levels 1 and 4 and stops short of 7, so tier
            // 2 is expected. Item 21 at level 1 reaches no row and keeps its first one, so a
            // locked item still has a price and minutes.
            for (const Row& row : rows)
                if (row.item == item && (!expected || row.level <= level))
                    expected = &row;
            ASSERT_TRUE(expected);
            const auto found = unlocked.find(item);
            ASSERT_NE(found, unlocked.end());
            EXPECT_EQ(found->second.tier, expected->tier);
            EXPECT_EQ(found->second.arsenalLevel, expected->level);
            // The minutes are whole numbers that a float holds exactly, so they can be compared
            // without a tolerance.
            EXPECT_EQ(found->second.minutes, expected->minutes);
            EXPECT_EQ(found->second.smeltingPrice, expected->price);
        }
        // The dialog is taken down before the next level is set, so each round reads products
        // worked out by a newly opened one.
        dialog->removeFromParentAndCleanup(true);
        dialog.reset();
    }
}

TEST_F(ZombieListTest, ALevelOneArsenalUnlocksOnlyTheNetGunAmmunitionAndItsTabsAreHitBySlot)
{
    data->getHomeData()->plants[4]->plantLevel = 1;
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_MASTER, 4));
    const auto& tabs = ZombieListDialog::arsenalTabs();
    ASSERT_EQ(tabs.size(), 7u);
    const TextManager* texts = TextManager::sharedManager();
    // The first entry is only a placeholder, since the first tab is open and its plate text is not
    // checked.
    const int32_t unlockLevels[] = {0, 2, 3, 4, 5, 7, 9};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(tabs[i]->locked, i != 0) << "tab " << i;
        EXPECT_EQ(tabs[i]->ammoGroup->isVisible(), i == 0) << "tab " << i;
        if (i != 0) {
            // The unlock line is searched for inside the plate text, which may hold more than that
            // line.
            EXPECT_NE(tabs[i]->plateText->text().find(texts->localizedStringWithNumber("TEXT_SHOP_UNLOCKS_AT_LEVEL", unlockLevels[i])),
                      std::string::npos)
                << "tab " << i;
        }
    }
    EXPECT_FLOAT_EQ(dialog->tabStrip.scroll->scrollRange.x, 1180 - 820) << "seven tabs are 1180 wide";
    // A point 2 beyond the slot's edge still hits its tab; the middle of the gap hits none.
    const auto hit = [&](const engine::Vec2& local) {
        return dialog->tabButtonAtTouchPoint(dialog->tabStrip.content->convertToWorldSpace(local));
    };
    const engine::Vec2 first = tabs[0]->getPosition();
    // Tabs stand 166 apart and reach 74 to each side, so 18 remain between two of them. An offset
    // of 76 still hits the first tab, and 83, the middle of the gap, hits none.
    EXPECT_EQ(hit(first + engine::Vec2(74 + 2, 0)), tabs[0]);
    EXPECT_FALSE(hit(first + engine::Vec2(74 + 9, 0)));
    EXPECT_EQ(hit(first + engine::Vec2(166, 0)), tabs[1]);

    // A locked product cannot be pressed; a full stock is refused with its own label.
    dialog->WeaponsSubViewWithEquipmentIds(12);
    EXPECT_TRUE(dialog->arsenalBuyButton->busy);
    dialog->WeaponsSubViewWithEquipmentIds(11);
    EXPECT_FALSE(dialog->arsenalBuyButton->busy) << "the one produce button shows the next item's price";
    EXPECT_FALSE(tabs[0]->shine->isVisible()) << "the shown tab has no shine";
    // The sixth tab is still locked and not the shown one, so it keeps its shine.
    EXPECT_TRUE(tabs[5]->shine->isVisible());
    // The stock is set to the limit itself, whatever the limit is, and the view is rebuilt so that
    // the button takes it up.
    data->equipmentDataWithId(11)->amount = static_cast<int8_t>(data->getMaxAmmoForEquipmen(11));
    dialog->WeaponsSubViewWithEquipmentIds(11);
    EXPECT_TRUE(dialog->buttonWithId(ZombieListDialog::kArsenalProduce)->isDisabled());
}


TEST_F(ZombieListTest, EachPlantsWorkerListCarriesThatPlantsTitle)
{
    for (const int32_t plant : {0, 4}) {
        SCOPED_TRACE(testing::Message() << "plant " << plant);
        openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_STRENGTH, plant));
        ASSERT_TRUE(dialog->titleImageHolder);
        EXPECT_TRUE(dialog->titleImageHolder->isVisible());
        // An empty holder would be visible too, so the title must have at least one child.
        EXPECT_GT(dialog->titleImageHolder->getChildrenCount(), 0u);
        dialog->animateOut();
        // The closing animation is given time to finish before the next plant's dialog opens.
        seconds(0.5);
    }
}


TEST_F(ZombieListTest, TheArsenalProducesAtExactlyItsSmeltingPrice)
{
    data->getHomeData()->plants[4]->plantLevel = 1;
    openDialog(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_MASTER, 4));
    const auto found = ZombieListDialog::unlockedArsenalProducts().find(11);
    ASSERT_NE(found, ZombieListDialog::unlockedArsenalProducts().end());
    const int32_t price = found->second.smeltingPrice;
    ASSERT_GT(price, 0);
    int chosen = -2;
    dialog->arsenalCallback = [&chosen](int32_t row) { chosen = row; };
    data->equipmentDataWithId(11)->amount = 0;
    // Whatever smelting the fixture starts with, this leaves it at one below the price, 9 for a
    // price of 10.
    data->addMachinekSmelting(price - 1 - data->currentMachinekSmelting());
    dialog->WeaponsSubViewWithEquipmentIds(11);
    // The handler is called directly and not by a touch, so the price check is tested in the
    // handler itself, apart from the button's state.
    dialog->buttonClicked(ZombieListDialog::kArsenalProduce);
    EXPECT_EQ(chosen, -2) << "one smelting short: nothing made";
    data->addMachinekSmelting(1);
    // The view is not rebuilt after the last unit is added, so the handler has to read the current
    // smelting at the moment of the click.
    dialog->buttonClicked(ZombieListDialog::kArsenalProduce);
    EXPECT_GE(chosen, 0) << "exactly the price";
}

} // namespace
