/*
 * Shows a machine's load as rows of slot icons, rebuilt as a whole on each change.
 * initWithZombieId stores kinds and capacities, zeroes the counts and looks up three icon names
 * per kind; updateAppearance then makes the rows, stacks them and picks the scale. Nothing here
 * watches the public arrays, so a change to counts shows only after another call of
 * updateAppearance. The row builder also writes rowHeights, which updateAppearance reads straight
 * afterwards to place that row.
 */
#include "module/scenes/factory/ZombieMachineProgressBar.h"

#include <cmath>

#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {
// Indexes into a kind's iconNames, so this order must stay that of the three names stored in
// initWithZombieId.
enum { kFilled = 0, kEmpty = 1, kAvailable = 2 };
}

std::shared_ptr<ZombieMachineProgressBar> ZombieMachineProgressBar::createWithZombieId(ZombieIds kind1, ZombieIds kind2,
                                                                                       ZombieIds kind3, int capacity1,
                                                                                       int capacity2, int capacity3)
{
    return qv_engine_allocator<ZombieMachineProgressBar>::allocWith([&](ZombieMachineProgressBar& bar) {
        return bar.initWithZombieId(kind1, kind2, kind3, capacity1, capacity2, capacity3);
    });
}

bool ZombieMachineProgressBar::initWithZombieId(ZombieIds kind1, ZombieIds kind2, ZombieIds kind3, int capacity1,
                                                int capacity2, int capacity3)
{
    if (!initWithSpriteFrameName("empty_kiosk.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    kinds = {kind1, kind2, kind3};
    capacities = {capacity1, capacity2, capacity3};
    counts = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        // A missing kind borrows kind 1's icons, so no row ever names an empty frame.
        const ZombieIds kind = kinds[k] != ZombieIdNone ? kinds[k] : kinds[0];
        const auto info = ZombieInfoForProducts::infoWithZombieId(kind);
        iconNames[k] = {info->machineIcon, info->machineIconGrey, info->machineIconGreen};
    }
    updateAppearance(0);
    return true;
}

// Kind 3 is looked at only when kind 2 is usable: with three kinds set, capacities 5, 3, 2 give 3
// and capacities 5, 3, 0 give 2.
int ZombieMachineProgressBar::layoutCount() const
{
    if (kinds[1] == ZombieIdNone || capacities[1] <= 0)
        return 1;
    return kinds[2] != ZombieIdNone && capacities[2] > 0 ? 3 : 2;
}

void ZombieMachineProgressBar::updateAppearance(int32_t justAdded)
{
    for (auto& row : rows) {
        if (row)
            row->removeFromParent();
        row.reset();
    }
    // Zeroed so that a row not built this time adds nothing to barHeight.
    rowHeights = {0.0f, 0.0f, 0.0f};
    const int layout = layoutCount();
    float base = 0.0f;
    for (int k = 0; k < 3; ++k) {
        if (kinds[k] == ZombieIdNone || capacities[k] <= 0)
            continue;
        rows[k] = createProgressbarWithCurrentCount(k, layout, justAdded != 0 && justAdded == kinds[k]);
        if (!rows[k])
            continue;
        // Rows stack upward and overlap by a point each.
        rows[k]->setPosition(0.0f, base + rowHeights[k] / 2.0f - static_cast<float>(k));
        // With rows 46 high, the first is centred at 23 and the second at 46 + 23 - 1 = 68.
        base += rowHeights[k];
        addChild(rows[k]);
    }
    const bool empty = counts[0] == 0 && counts[1] == 0 && counts[2] == 0;
    if (empty)
        setScale(layout == 3 ? 0.6f : 0.75f);
    else
        setScale(layout == 3 ? 0.7f : layout == 1 ? 1.0f : 0.85f);
}

std::shared_ptr<engine::Sprite> ZombieMachineProgressBar::createProgressbarWithCurrentCount(int k, int layout, bool justAddedKind)
{
    auto row = QVUtils::createSprite("empty_kiosk.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (!row)
        return nullptr;
    const int count = counts[k];
    const int places = capacities[k];
    if (places <= 0)
        return row;
    // A lone kind with 7 places passes the limit of 5 and splits into lines of 4 and 3, the longer
    // one on top; the row is then 10 + 36 * 2 = 82 high.
    const int oneLineLimit = layout > 1 ? 10 : 5;
    const bool twoLines = places > oneLineLimit;
    const int first = twoLines ? (places + 1) / 2 : places;
    const int second = places - first;
    const bool compact = layout == 1 && places == 1;
    const float cell = compact ? 48.0f : 36.0f;
    const float margin = compact ? 8.0f : 10.0f;
    const float iconScale = compact ? 1.0f : 0.75f;
    const float height = margin + cell * (twoLines ? 2.0f : 1.0f);
    rowHeights[k] = height;
    const float lineWidth = margin + cell * static_cast<float>(first);
    const float width = lineWidth < 100.0f ? 104.0f : lineWidth + 4.0f;
    if (auto bg = ScalableBgSprite::createWithEmptySpriteName("empty_kiosk.png", "machine_capacity_slice", width,
                                                              height + 4.0f, 20.0f, 0.0f))
        row->addChild(bg.get());

    // Stored zombies of this kind could fill the free places; the one just loaded is no longer stored.
    int stored = 0;
    for (const auto& zombie : GameData::sharedData()->getStoredZombies())
        if (zombie->zombieId == kinds[k])
            stored += zombie->storedMark;
    // This may leave -1, which simply turns no place green, as i - count is never negative where
    // it is compared.
    if (justAddedKind)
        stored -= 1;
    // With 5 places, count 2 and stored 2, places 0 and 1 are filled, 2 and 3 available and 4
    // empty.
    for (int i = 0; i < places; ++i) {
        int state = kEmpty;
        if (i < count)
            state = kFilled;
        else if (i - count < stored)
            state = kAvailable;
        std::string name = iconNames[k][state];
        if (name.empty())
            name = iconNames[0][kEmpty];
        auto icon = QVUtils::createSprite(name);
        // Positions come from i, so a skipped icon leaves a gap and shifts no other.
        if (!icon)
            continue;
        icon->setScale(iconScale);
        // Centres each line on x 0: four icons of cell 36 sit at -54, -18, 18 and 54.
        if (i < first)
            icon->setPosition(cell * (1.0f - first) / 2.0f + cell * i, twoLines ? cell / 2.0f : 0.0f);
        else
            icon->setPosition(cell * (1.0f - second) / 2.0f + cell * (i - first), -cell / 2.0f);
        row->addChild(icon.get());
    }
    return row;
}
