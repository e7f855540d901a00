// The zombie list's rows: built once from the ordered storage, filed by level, shown one level at a time
// through a pool of recycled row widgets, with the side index of the ten levels.

#include "module/scenes/shop/ZombieListDialog.h"

#include <cmath>

#include "module/data/GameData.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScrollController.h"
#include "module/util/QVLog.h"
#include "module/scenes/shop/ShopLayout.h"

namespace {

// The limit applies to createAllZombieButtons without a list of kinds. The variant that is given
// the kinds leaves the choice to its caller.
constexpr int32_t kHighestListedKind = 41;
constexpr float kRowGap = 5;
constexpr float kSideGap = 13;

using ZombieList = std::vector<StoredZombiePtr>;

// Maps an order and a direction to the matching sort of the storage. Only the master order depends
// on the product, so productIndex is ignored by the others.
ZombieList sortedStorage(OrderBy order, bool reverse, int32_t productIndex)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    switch (order) {
    case ORDER_BY_LEVEL: return reverse ? data->sortStoredZombiesByLevelReverse() : data->sortStoredZombiesByLevel();
    case ORDER_BY_QUALITY: return reverse ? data->sortStoredZombiesByQualityReverse() : data->sortStoredZombiesByQuality();
    case ORDER_BY_STRENGTH: return reverse ? data->sortStoredZombiesByStrengthReverse() : data->sortStoredZombiesByStrength();
    case ORDER_BY_POWER: return reverse ? data->sortStoredZombiesByPowerReverse() : data->sortStoredZombiesByPower();
    case ORDER_BY_INTELLIGENCE:
        return reverse ? data->sortStoredZombiesByIntelligenceReverse() : data->sortStoredZombiesByIntelligence();
    case ORDER_BY_AGILITY: return reverse ? data->sortStoredZombiesByAgileReverse() : data->sortStoredZombiesByAgile();
    case ORDER_BY_MASTER:
        return reverse ? data->sortStoredZombiesByMasterReverse(productIndex) : data->sortStoredZombiesByMaster(productIndex);
    }
    // Reached only by a value that matches no case, which gives an empty list.
    return {};
}

// The same choice as sortedStorage, limited to the given kinds. Here the direction is passed on as
// an argument instead of picking another method.
ZombieList sortedStorageOfKinds(OrderBy order, const std::vector<int32_t>& kinds, bool reverse, int32_t productIndex)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    switch (order) {
    case ORDER_BY_LEVEL: return data->GetStoredZombiesByLevelWithIds(kinds, reverse);
    case ORDER_BY_QUALITY: return data->GetStoredZombiesByQualityWithIds(kinds, reverse);
    case ORDER_BY_STRENGTH: return data->GetStoredZombiesByStrengthWithIds(kinds, reverse);
    case ORDER_BY_POWER: return data->GetStoredZombiesByPowerWithIds(kinds, reverse);
    case ORDER_BY_INTELLIGENCE: return data->GetStoredZombiesByIntelligenceWithIds(kinds, reverse);
    case ORDER_BY_AGILITY: return data->GetStoredZombiesByAgileWithIds(kinds, reverse);
    case ORDER_BY_MASTER: return data->GetStoredZombiesByMasterWithIds(kinds, reverse, productIndex);
    }
    return {};
}

// Clamping keeps the index within the ten level lists: level 0 goes to list 0 with level 1, and
// level 14 to list 9 with level 10.
std::size_t levelIndex(const StoredZombiesDataObject& zombie)
{
    return static_cast<std::size_t>(std::clamp(zombie.level, 1, 10) - 1);
}

// Rows stand two to a column, so an odd count takes a further half-filled column: 5 rows need 3
// columns. With no rows only the gap remains.
float rowContentWidth(std::size_t rows)
{
    return kRowGap + ZombieListDialog::kRowStep * std::ceil(static_cast<float>(rows) / 2.0f);
}

} // namespace

// Refills the level lists and the selection from the storage for the current view. viewType,
// assignmentCode and, for the master order, chosenProductIndex must be set before the call. The
// feed view has its own sorting and ignores both arguments.
void ZombieListDialog::createAllZombieButtons(OrderBy order, bool reverse)
{
    for (auto& rows : preselectedByLevel)
        rows.clear();
    for (auto& rows : otherByLevel)
        rows.clear();
    selectedZombies.clear();
    ZombieList zombies;
    if (viewType == ZOMBIE_LIST_FEED) {
        const std::shared_ptr<GameData> data = GameData::sharedData();
        // The packs are kept in a member because dynamicUpdateCallback needs their sizes later,
        // when it shows a row.
        feedPacks = data->getQualityOneLevelOneZombieCount(upgradeKind);
        qv::log("QualityOneZombieCount : %d", static_cast<int>(feedPacks.size()));
        zombies = data->sortStoredZombiesForFeedZombies(upgradeKind);
        // A pack gets one row, represented by its first zombie. Packs are filed before the single
        // zombies and so come ahead of them in their list.
        for (const auto& pack : feedPacks)
            if (!pack.empty())
                createZombieButtonWithData(pack.front(), 0, false);
    } else {
        zombies = sortedStorage(order, reverse, chosenProductIndex);
    }
    for (const StoredZombiePtr& zombie : zombies) {
        // Event kinds get no row of their own.
        if (zombie->zombieId > kHighestListedKind)
            continue;
        // Free means assigned nowhere; the other half lets the zombies already in this dialog's
        // own place through, so they can be taken out again.
        const bool freeOrOurs = zombie->plant == assignmentCode || zombie->plant == zombieplace::kFree;
        switch (viewType) {
        case ZOMBIE_LIST_WAREHOUSE: createZombieButtonWithData(zombie, 0, false); break;
        case ZOMBIE_LIST_PLANT_WORKERS:
            if (freeOrOurs)
                createZombieButtonWithData(zombie, 0, false);
            break;
        case ZOMBIE_LIST_UPGRADE_TARGET:
            // Zombies working at a plant, codes 0 to 4, are still listed here but flagged, while
            // those marked as food are left out.
            if (zombie->plant != zombieplace::kFood)
                createZombieButtonWithData(zombie, 0, zombie->plant >= 0 && zombie->plant <= 4);
            break;
        case ZOMBIE_LIST_FEED:
            // Quality-1 zombies come as packs.
            if (freeOrOurs && zombie->quality != 1)
                createZombieButtonWithData(zombie, 0, false);
            break;
        // A view without a case gets no rows from this variant, though its lists have been emptied
        // by then.
        default: break;
        }
    }
}

// The variant for a given set of kinds. It has no packs, and every view but the upgrade target
// shares one rule: free zombies and those in this dialog's own place.
void ZombieListDialog::createAllZombieButtons(OrderBy order, const std::vector<int32_t>& kinds, bool reverse)
{
    for (auto& rows : preselectedByLevel)
        rows.clear();
    for (auto& rows : otherByLevel)
        rows.clear();
    selectedZombies.clear();
    for (const StoredZombiePtr& zombie : sortedStorageOfKinds(order, kinds, reverse, chosenProductIndex)) {
        if (viewType == ZOMBIE_LIST_UPGRADE_TARGET) {
            if (zombie->plant != zombieplace::kFood)
                createZombieButtonWithData(zombie, 0, zombie->plant >= 0 && zombie->plant <= 4);
        } else if (zombie->plant == assignmentCode || zombie->plant == zombieplace::kFree) {
            createZombieButtonWithData(zombie, 0, false);
        }
    }
}

// Files one zombie twice, in a flat list for addAllZombieScrollListButtons and in a level list for
// addZombieScrollListButtonByLevel. The order of the calls is the order of the rows. The unnamed
// number is not used.
void ZombieListDialog::createZombieButtonWithData(const StoredZombiePtr& zombie, int32_t, bool atPlant)
{
    // The test against kFree matters when assignmentCode is itself kFree: without it every free
    // zombie would start out selected.
    const bool preselected = (zombie->plant == assignmentCode && zombie->plant != zombieplace::kFree) || zombie->selected;
    const std::size_t level = levelIndex(*zombie);
    if (preselected) {
        preselectedRows.push_back(zombie);
        preselectedByLevel[level].push_back(zombie);
        selectedZombies.push_back(zombie);
    } else {
        otherRows.push_back(zombie);
        otherByLevel[level].push_back(zombie);
    }
    // Both flags go on the zombie record and not on a widget, since row widgets are recycled and
    // show other zombies while scrolling.
    zombie->listSelected = preselected;
    zombie->atPlant = atPlant;
}

// Builds the index from the sizes of the level lists, so createAllZombieButtons must have run
// before. A level without zombies still gets its button, with a count of 0.
void ZombieListDialog::addSideScorllButton()
{
    removeSideScrollListButton();
    if (!sidePanel.content)
        return;
    for (int32_t n = 1; n <= 10; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const auto count = static_cast<int32_t>(preselectedByLevel[i].size() + otherByLevel[i].size());
        auto button = SideScrollButton::createWithLevel(n, count);
        if (!button)
            continue;
        sidePanel.content->addChild(button.get());
        sideButtons.push_back(button);
        const float step = SideScrollButton::kHeight + kSideGap;
        // The place comes from the level and not from the number of buttons made, so a button that
        // could not be created leaves a gap and the others stay put.
        button->setPosition(SideScrollButton::kWidth / 2, -static_cast<float>(n - 1) * step - SideScrollButton::kHeight / 2 - kSideGap);
        if (sidePanel.scroll) {
            // The height covers n buttons, the gaps between them and one at each end. For all ten
            // that is ten button heights plus 26 + 9 * 13 = 143.
            sidePanel.scroll->updateContentSize(engine::Size(0, 26 + SideScrollButton::kHeight + step * static_cast<float>(n - 1)));
            sidePanel.scroll->enableTouch();
        }
    }
}

// Also called before the index is built, so that a second build does not pile up buttons.
void ZombieListDialog::removeSideScrollListButton()
{
    for (const auto& button : sideButtons)
        button->removeFromParent();
    sideButtons.clear();
    activeSideButton.reset();
    if (sidePanel.content) {
        // Running actions are stopped first, as a scroll still in motion would carry the content
        // away from its start again.
        sidePanel.content->stopAllActions();
        sidePanel.content->setPosition(sidePanel.start);
    }
    if (sidePanel.scroll) {
        sidePanel.scroll->updateContentSize(engine::Size(0, 0));
        sidePanel.scroll->disableTouch();
    }
}

// Creates the fixed set of row widgets that shows a list of any length. The panel must have a
// content node, which both callers check. The scroll gets plain pointers while rowPool owns the
// widgets, so the pool has to live as long as the cells are registered.
void ZombieListDialog::fillRowPool(Panel& panel)
{
    for (int i = 0; i < kPoolSize; ++i) {
        auto row = ZombieListScrollButton::create();
        if (!row)
            continue;
        panel.content->addChild(row.get());
        if (panel.scroll)
            panel.scroll->addScrollCell(row.get());
        rowPool.push_back(row);
    }
    // The callback captures this dialog, so it must not be called once the dialog is gone.
    if (panel.scroll)
        panel.scroll->cellCallback = [this](engine::Ref* cell) { dynamicUpdateCallback(cell); };
}

// Shows a single level, chosen zombies first. The widgets are reused from one level to the next;
// only shownRows and the content width change.
void ZombieListDialog::addZombieScrollListButtonByLevel(int32_t level)
{
    if (!listPanel.content)
        return;
    // There is one pool for both panels. Rows left in the plant panel must be removed first, or
    // this check would keep them there.
    if (rowPool.empty())
        fillRowPool(listPanel);
    const std::size_t index = static_cast<std::size_t>(std::clamp(level, 1, 10) - 1);
    shownRows = preselectedByLevel[index];
    // Suppose a kind has a capacity of 3 and 3 are chosen: its other zombies are skipped until one
    // is taken out, and the list is built again without them.
    for (const StoredZombiePtr& zombie : otherByLevel[index]) {
        // A machine's full kind keeps only its chosen rows.
        if (viewType == ZOMBIE_LIST_SQUEEZER && !containsInSelectZombies(zombie) &&
            kindSelectedCounts[zombie->zombieId] >= kindCapacities[zombie->zombieId])
            continue;
        shownRows.push_back(zombie);
    }
    if (listPanel.scroll) {
        // shownRows has to be complete by now, because dynamicUpdateCallback reads it by index
        // whenever a cell is refreshed.
        listPanel.scroll->updateContentSize(engine::Size(rowContentWidth(shownRows.size()), 0));
        listPanel.scroll->enableTouch();
        listPanel.scroll->updateFirst(-4);
    }
}

// Shows all levels at once in the plant panel. The old pool is dropped first, so its rows can be
// created anew under this panel's content.
void ZombieListDialog::addAllZombieScrollListButtons()
{
    removeShowZombieListScrollButton();
    shownRows = preselectedRows;
    shownRows.insert(shownRows.end(), otherRows.begin(), otherRows.end());
    if (!plantPanel.content)
        return;
    fillRowPool(plantPanel);
    if (plantPanel.scroll) {
        plantPanel.scroll->updateContentSize(engine::Size(rowContentWidth(shownRows.size()), 0));
        plantPanel.scroll->enableTouch();
        plantPanel.scroll->updateFirst(-4);
    }
}

// Called by the scroll for a cell that needs new content. The cell's tag is the index into
// shownRows, and the pool is searched to get from the plain pointer back to the row widget.
void ZombieListDialog::dynamicUpdateCallback(engine::Ref* cell)
{
    auto* node = dynamic_cast<engine::Node*>(cell);
    if (!node)
        return;
    auto row = std::find_if(rowPool.begin(), rowPool.end(), [node](const auto& pooled) { return pooled.get() == node; });
    if (row == rowPool.end())
        return;
    const int index = node->getTag();
    // A cell past either end of the list is emptied as well as hidden, so it keeps no zombie from
    // its earlier use.
    if (index < 0 || index >= static_cast<int>(shownRows.size())) {
        (*row)->clearZombie();
        (*row)->setVisible(false);
        return;
    }
    (*row)->setVisible(true);
    const StoredZombiePtr& zombie = shownRows[static_cast<std::size_t>(index)];
    // A row stands for one zombie, except in the feed view, where a quality-1 row shows the size
    // of its pack. The pack is found by the serial of its first zombie, the one that was filed for
    // it.
    int32_t count = 1;
    if (viewType == ZOMBIE_LIST_FEED && zombie->quality == 1)
        for (const auto& pack : feedPacks)
            if (!pack.empty() && pack.front()->serial == zombie->serial)
                count = static_cast<int32_t>(pack.size());
    (*row)->updeteInfo(zombie, count);
    // Rows fill a column from top to bottom before the next one starts: index 5 is column 2, place
    // 1, so the lower row of the third column.
    const int column = index / 2;
    const int place = index % 2;
    (*row)->setPosition(kRowGap + ZombieListScrollButton::kWidth / 2 + kRowStep * static_cast<float>(column),
                        place == 0 ? -98.0f : -289.0f);
}

// Tests the point twice, first against the visible window and then against the rows in the
// scrolled content. Without the first test, a row scrolled out of the window could still be hit.
std::shared_ptr<ZombieListScrollButton> ZombieListDialog::zombieListScrollButtonAtTouchPoint(const engine::Vec2& point) const
{
    const Panel& panel = viewType == ZOMBIE_LIST_PLANT_WORKERS ? plantPanel : listPanel;
    if (!panel.container || !panel.content)
        return nullptr;
    const engine::Vec2 inPanel = panel.container->convertToNodeSpace(point);
    // The panel's origin is its top left corner with y falling downwards, so the rectangle starts
    // at minus the height.
    if (!engine::Rect(0, -panel.height, panel.width, panel.height).containsPoint(inPanel))
        return nullptr;
    // Hidden pool widgets keep their last position, so they are ruled out by visibility and by
    // having no zombie.
    return firstNodeAt(rowPool, panel.content->convertToNodeSpace(point), ZombieListScrollButton::kWidth + 6,
                       ZombieListScrollButton::kHeight + 6,
                       [](const ZombieListScrollButton& row) { return row.isVisible() && row.zombie != nullptr; });
}

// Uses the same two tests as for the zombie rows, with the side panel's window and content.
std::shared_ptr<SideScrollButton> ZombieListDialog::sideButtonAtTouchPoint(const engine::Vec2& point) const
{
    if (!sidePanel.container || !sidePanel.content)
        return nullptr;
    const engine::Vec2 inPanel = sidePanel.container->convertToNodeSpace(point);
    if (!engine::Rect(0, -sidePanel.height, sidePanel.width, sidePanel.height).containsPoint(inPanel))
        return nullptr;
    // The active button is never hit.
    return firstNodeAt(sideButtons, sidePanel.content->convertToNodeSpace(point), SideScrollButton::kWidth + 6,
                       SideScrollButton::kHeight + 6, [](const SideScrollButton& button) { return !button.active; });
}

// Undoes fillRowPool and puts both panels back to their start, since the single pool may hang in
// either. shownRows and the level lists are left alone, so the rows can be shown again without
// sorting anew.
void ZombieListDialog::removeShowZombieListScrollButton()
{
    for (const auto& row : rowPool)
        row->removeFromParent();
    rowPool.clear();
    for (Panel* panel : {&listPanel, &plantPanel}) {
        if (panel->content) {
            // As in the side index, stopping the actions comes before the move, so that a running
            // scroll cannot undo it.
            panel->content->stopAllActions();
            panel->content->setPosition(panel->start);
        }
        if (panel->scroll) {
            // The ring holds plain pointers to the pooled rows: it must not outlive them.
            panel->scroll->looping = false;
            panel->scroll->cells.clear();
            panel->scroll->firstCell = nullptr;
            panel->scroll->lastCell = nullptr;
            panel->scroll->updateContentSize(engine::Size(0, 0));
            panel->scroll->disableTouch();
        }
    }
}
