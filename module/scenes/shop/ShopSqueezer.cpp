// The shop's squeezer sub-view: one juice machine with its picture, batch profit, stat rows against its best
// level, the machine parts its next step needs, and its build or upgrade button.

#include "module/scenes/shop/ShopScreen.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/shop/MachinePartsProgress.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

// Two lookups in a row: machine and level give a product id, and the id gives the product's
// record. The callers read the price or the icon straight from the result, so the pair passed in
// has to resolve to a record.
std::shared_ptr<ProductsInfo> productAt(MachineIds machine, int level)
{
    return ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(machine, level));
}

// Gives a stat as a share of its best value for the bars: 30 against a best of 120 is 0.25. A best
// of zero or less gives 0 instead of a division by zero. The result is not clamped, so a value
// above the best gives more than 1.
float ratio(float value, float best)
{
    return best > 0 ? value / best : 0.0f;
}

} // namespace

// Stacks the machine out of separate pieces on a body node, then scales and places them by the
// machine's zombie capacity and lock state. The caller gets the root unplaced and adds it itself.
// Without machine info, or without a body, the root comes back bare, and it can be null when its
// own sprite failed.
std::shared_ptr<engine::Sprite> ShopScreen::createMachineImageWithMachineInfo(const std::shared_ptr<MachineInfo>& info,
                                                                              const std::shared_ptr<GameDataForMachine>& record)
{
    auto root = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    auto body = QVUtils::createSprite("empty_kiosk.png", engine::Vec2(0, -115), 1.0f, engine::Vec2(0, 0));
    if (!root || !body || !info)
        return root;
    // The body hangs 115 below the root, so the pieces use coordinates that start at the machine's
    // foot, while the product added at the end is placed relative to the root.
    root->addChild(body.get());
    glowSprite = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(0, 60), 1.5f);
    if (glowSprite) {
        glowSprite->setOpacity(89);
        body->addChild(glowSprite.get());
    }
    useSlowGlow = false;
    // Pieces share one z-order, so the order of these calls is the drawing order: zombies stand in
    // front of the bottom but behind the glass, and the top covers the upper edge of the bar and
    // glass. A piece that fails to load is null, hence the checks below.
    const auto piece = [&body](const char* frame, const engine::Vec2& anchor) {
        auto sprite = QVUtils::createSprite(frame, engine::Vec2(0, 0), 1.0f, anchor);
        if (sprite)
            body->addChild(sprite.get());
        return sprite;
    };
    auto bottom = piece("machine_bottom_1.png", engine::Vec2(0.5f, 0.5f));
    auto zombieHolder = piece("empty_kiosk.png", engine::Vec2(0, 0));
    auto presser = piece("machine_pump_presser_1.png", engine::Vec2(0.5f, 0.5f));
    // The bar and the glass are anchored at their top edge. Scaling their height therefore moves
    // only the lower end, which lets the bar reach down to the presser.
    auto pumpBar = piece("machine_pump_bar_1.png", engine::Vec2(0.5f, 1));
    auto glass = piece("machine_glass_1.png", engine::Vec2(0.5f, 1));
    auto top = piece("machine_top_1.png", engine::Vec2(0.5f, 0.5f));
    auto standHolder = piece("empty_kiosk.png", engine::Vec2(0, 0));
    // The holder carries the position and the stand keeps its own uneven anchor, so moving the
    // holder does not disturb how the stand sits on it.
    if (standHolder)
        if (auto stand = QVUtils::createSprite("machine_product_stand.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0.4857143f, 0.16363636f)))
            standHolder->addChild(stand.get());
    if (bottom) {
        bottom->setPosition(0, -7);
        // The pieces start with the frames of size 1 and are switched to the machine's size here:
        // size 3 takes machine_bottom_3.png, and the top follows the same pattern.
        VorbelUtil::changeFrameForSprite(bottom.get(), QVUtils::sprintf("machine_bottom_%d.png", info->machineSize));
    }
    if (top)
        VorbelUtil::changeFrameForSprite(top.get(), QVUtils::sprintf("machine_top_%d.png", info->machineSize));

    const bool locked = GameData::sharedData()->playerLevel() < info->levelWhenCanBuild;
    // Capacity drives the proportions. A pair of 6 gives f = 0.5, so width 0.75 and height 0.925;
    // a pair of 11 gives the full 1.0 for both. A locked machine, or one with no capacity, falls
    // back to 0.5 and 0.85.
    const int32_t pair = info->zombieCapacity1 + info->zombieCapacity2;
    const float f = locked || pair < 1 ? 0.0f : static_cast<float>(pair - 1) / 10.0f;
    const float w = 0.5f + 0.5f * f;
    const float v = 0.85f + 0.15f * f;
    const auto scaleBoth = [w, v](const std::shared_ptr<engine::Sprite>& sprite) {
        if (sprite) {
            sprite->setScaleX(w);
            sprite->setScaleY(v);
        }
    };
    if (top)
        top->setPosition(0, 134);
    scaleBoth(top);
    if (standHolder)
        standHolder->setPosition(0, 145);
    scaleBoth(bottom);
    // The glass follows the machine's width, but its height is a fixed fraction, because the top
    // at 134 does not move with the capacity either.
    if (glass) {
        glass->setPosition(0, 128);
        glass->setScaleX(w);
        glass->setScaleY(128.0f / 148.0f);
    }
    if (pumpBar) {
        pumpBar->setPosition(0, 128);
        pumpBar->setScaleX(w);
    }
    scaleBoth(presser);
    if (presser) {
        // A locked machine is drawn empty with its presser lowered to 70. An unlocked one gets its
        // zombies and a presser raised to 119.
        if (locked) {
            presser->setPosition(0, 70);
        } else {
            addZombiesInsideSprite(zombieHolder, info);
            presser->setPosition(0, 119);
        }
        // The bar has to span from its own position to the presser, so both positions must be set
        // before this. Locked, that is (128 - 70) / 64, about 0.91; unlocked, (128 - 119) / 64,
        // about 0.14.
        if (pumpBar)
            pumpBar->setScaleY((pumpBar->getPositionY() - presser->getPositionY()) / 64.0f);
    }
    // A machine without a record counts as level 0, so a machine the player does not own yet still
    // shows its first product.
    const int level = record ? record->productLevel : 0;
    if (auto product = QVUtils::createSprite(productAt(static_cast<MachineIds>(info->machineId), level)->iconFrame, engine::Vec2(2, 88))) {
        product->setRotation(18);
        product->setScale(info->machineId > 47 ? 0.75f : 1.0f);
        // Tinting with black multiplies the picture down to its outline, so a locked product shows
        // as a silhouette.
        if (locked)
            product->setColor({0, 0, 0});
        root->addChild(product.get());
    }
    return root;
}

// Creates one figure per unit of capacity and then lays them out by how many were really created:
// one in the middle, two side by side, three or more in a staggered row. Placing waits until all
// are made because the spacing depends on the total.
void ShopScreen::addZombiesInsideSprite(const std::shared_ptr<engine::Sprite>& holder, const std::shared_ptr<MachineInfo>& info)
{
    if (!holder || !info)
        return;
    std::vector<std::shared_ptr<KioskZombieGraphics>> figures;
    const std::pair<int32_t, int32_t> pairs[] = {{info->zombieId1, info->zombieCapacity1},
                                                 {info->zombieId2, info->zombieCapacity2},
                                                 {info->zombieId3, info->zombieCapacity3}};
    int32_t total = 0;
    for (const auto& [kind, count] : pairs) {
        total += count;
        for (int32_t i = 0; i < count; ++i)
            if (auto figure = KioskZombieGraphics::createWithZombieId(kind, false)) {
                holder->addChild(figure.get());
                figures.push_back(figure);
            }
    }
    const int n = static_cast<int>(figures.size());
    // More zombies stand closer together: a total of 5 gives a step of 18, a total of 12 gives 11.
    // The step stays positive up to a total of 22.
    const float d = static_cast<float>(23 - total);
    if (n == 1) {
        figures[0]->tintAsFrontZombie();
        figures[0]->setPosition(0, 0);
    } else if (n == 2) {
        // Two figures stand at equal distances from the middle. With a total of 2 the step is 21,
        // so they land at -21 and 21.
        for (int j = 0; j < 2; ++j) {
            figures[static_cast<std::size_t>(j)]->tintAsFrontZombie();
            figures[static_cast<std::size_t>(j)]->setPosition(j == 0 ? -d : d, 0);
        }
    } else if (n >= 3) {
        // Half the row's length, subtracted from each position to centre the row. Five figures
        // with a step of 18 give 36, so they stand at -36, -18, 0, 18 and 36 before the jitter.
        const float c = std::round(d * static_cast<float>(n - 1) / 2.0f);
        for (int j = 0; j < n; ++j) {
            // lrand48 returns values from 0 up to but not including 2^31, so both numbers fall in
            // [0, 1). They become whole offsets of -3 to 3 sideways and -1 to 1 in height, which
            // keeps the row from looking ruled. The picture therefore differs a little on each
            // build.
            const double r = static_cast<double>(lrand48()) / 2147483648.0;
            const double r2 = static_cast<double>(lrand48()) / 2147483648.0;
            const float jx = static_cast<float>(std::round((2 * r - 1) * 3));
            const float jy = static_cast<float>(std::round(2 * r2 - 1));
            const auto& figure = figures[static_cast<std::size_t>(j)];
            // Odd positions form the front row: lower by 10 than the back row, tinted differently
            // and given the higher z-order, so they overlap their neighbours whatever order they
            // were added in.
            const bool front = j % 2 == 1;
            front ? figure->tintAsFrontZombie() : figure->tintAsBackZombie();
            figure->setLocalZOrder(front ? 1 : 0);
            figure->setPosition(d * static_cast<float>(j) - c + jx, (front ? -5.0f : 5.0f) + jy);
        }
    }
}

// Builds the sub-view for the machine of the current tab in one pass: look up the present, next,
// best and previous states, create the nodes, then adjust texts and visibility to the purchase
// state. Hiding comes last because it works on nodes already collected. With no current tab
// nothing is built.
void ShopScreen::createSqueezerSubView()
{
    const auto tab = tabButtonWithId(currentTab);
    if (!tab)
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const auto machine = static_cast<MachineIds>(tab->machineId);
    const auto record = data->machineDataWithIdNumber(tab->machineId);
    // A record alone does not mean ownership: its bought flag must be set too. Without a record
    // both levels are read as 0.
    const bool bought = record && record->bought;
    const int level = record ? record->productLevel : 0;
    const int second = record ? record->speedLevel : 0;
    const auto current = MachineInfo::infoWithMachineId(machine, level, second);
    const int best = current->maxProductLevel;
    // The next step raises the product level and keeps the speed level, so the comparison shows
    // what this one upgrade changes. The best state takes the maximum of both.
    const auto next = MachineInfo::infoWithMachineId(machine, level + 1, second);
    const auto bestInfo = MachineInfo::infoWithMachineId(machine, best, current->maxSpeedLevel);
    // Looked up only right after an upgrade, to give the bars a starting point. The level is held
    // at 0 or above, so level 0 is compared with itself.
    const auto previous = productJustUpgraded ? MachineInfo::infoWithMachineId(machine, std::max(level - 1, 0), second) : nullptr;
    const auto currentProduct = productAt(machine, level);
    const auto nextProduct = productAt(machine, level + 1);
    const auto bestProduct = productAt(machine, best);
    const auto parts = MachineInfo::partsNeededForUpgradeWithId(machine, level, bought);
    // Kept in a member because updetePartsProgress reads it later, after the locals of this method
    // are gone.
    neededMachinePartCount = parts ? parts->machinePart1 : 0;
    const int32_t playerLevel = data->playerLevel();
    // The build level locks the whole machine; the upgrade level matters only once it is bought.
    // With a build level of 5 and an upgrade level of 8, a player at 6 can build the machine but
    // then sees it waiting for level 8.
    const bool locked = playerLevel < current->levelWhenCanBuild;
    const bool upgradesLocked = bought && playerLevel < current->levelWhenCanUpgrade;
    const bool atMaximum = bought && level >= best;
    const bool upgradable = bought && !upgradesLocked && !atMaximum;
    // Two groups that are shown or hidden together at the end. Entries may be null when a node
    // could not be created, so the loops over them check each one.
    std::vector<std::shared_ptr<engine::Node>> profitNodes;
    std::vector<std::shared_ptr<engine::Node>> statNodes;

    if (auto box = createNormalBoxedAreaAtPosition(engine::Vec2(219, -6), 384, 200, -1)) {
        box->removeFromParent();
        overlayNode->addChild(box.get());
    }
    // Accepts null, so a node that failed to load can be passed on unchecked and is simply left
    // out of the view.
    const auto place = [this](const std::shared_ptr<engine::Node>& node, const engine::Vec2& at) {
        if (!node)
            return;
        node->setPosition(at);
        subViewContainer->addChild(node.get());
    };
    auto title = TextContainer::create(text("TEXT_SHOP_BATCH_PROFIT_TITLE"), 3, 0.5f, true, 384);
    place(title, engine::Vec2(219, 184));
    profitNodes.push_back(title);
    const engine::Vec2 plateAt(219, 134);
    auto plate = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", 180, 34, 10, 0.0f);
    if (plate) {
        plate->tintToColor({0, 0, 0});
        plate->updateOpacity(0.4f);
        place(plate, plateAt);
        profitNodes.push_back(plate);
    }
    auto coin = QVUtils::createSprite("popup_coin_icon.png", plateAt + engine::Vec2(90, 1), 0.8f);
    place(coin, plateAt + engine::Vec2(90, 1));
    profitNodes.push_back(coin);
    auto profitLabel = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", ""));
    auto increaseLabel = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", ""));
    for (const auto& label : {profitLabel, increaseLabel})
        if (label) {
            label->setScale(0.4f);
            place(label, plateAt);
            profitNodes.push_back(label);
        }
    // The profit is anchored at its right edge and the increase at its left, so the two numbers
    // grow away from a common point between them.
    if (profitLabel)
        profitLabel->setAnchorPoint(engine::Vec2(1, 0.4f));
    if (increaseLabel) {
        increaseLabel->setAnchorPoint(engine::Vec2(0, 0.4f));
        increaseLabel->setColor({90, 235, 90});
    }

    // These two arrays and the part types below are matched by index, so a change in the order of
    // one must be made in the others. No part requirements at all means four zeros.
    const int32_t needs[4] = {parts ? parts->machinePart1 : 0, parts ? parts->machinePart2 : 0, parts ? parts->machinePart3 : 0,
                              parts ? parts->machinePartSmelting : 0};
    const int32_t owned[4] = {data->currentMachinePart1Amount(), data->currentMachinePart2Amount(), data->currentMachinePart3Amount(),
                              data->currentMachinekSmelting()};
    constexpr FactoryProductType kPartTypes[4] = {FACTORY_PRODUCT_POWER, FACTORY_PRODUCT_LABORATORY, FACTORY_PRODUCT_WATER,
                                                  FACTORY_PRODUCT_SMELTING};
    bool anyNeed = false;
    for (std::size_t i = 0; i < 4; ++i) {
        partItems[i] = MachinePartsProgress::createFactoryProduct(kPartTypes[i]);
        if (!partItems[i])
            continue;
        place(partItems[i], engine::Vec2(125, 42 - 40.0f * static_cast<float>(i)));
        // The owned amount is capped at the need, so 9 parts in stock against a need of 5 reads as
        // 5 of 5. Rows with no need stay in place but hidden, so the other rows keep their fixed
        // heights.
        partItems[i]->updateCurrentAmount(std::min(owned[i], needs[i]), needs[i]);
        partItems[i]->setVisible(needs[i] >= 1);
        anyNeed = anyNeed || needs[i] > 0;
    }
    // Taken after the row has been placed, since the conversion to world space depends on its
    // position and parent.
    if (partItems[0])
        machinePartTutorialPoint = partItems[0]->convertToWorldSpace(partItems[0]->iconPosition());

    // When parts are listed at x 125, the button, level bar and caption move right from 219 to 299
    // to leave room for them.
    const float x = anyNeed && level < best ? 299.0f : 219.0f;
    auto buy = createBuybuttonWithType(63, shopbutton::kBuy, 0);
    const float h = buy ? buy->lookRect.size.height : 0;
    if (buy)
        buy->setPosition(x, -6);
    auto levelBar = UpgradeProgressBar::createWithCurrentLevel(level, best, 100);
    place(levelBar, engine::Vec2(x, -h / 2 - 26));
    auto caption = TextContainer::create("", 3, 0.4f, true, 344);
    place(caption, engine::Vec2(x, h / 2 + 10));
    if (buy)
        buy->updateNeededMachineParts(parts);
    const auto hideParts = [this] {
        for (const auto& item : partItems)
            if (item)
                item->setVisible(false);
    };
    const char* captionKey = bought ? "TEXT_SHOP_UPGRADE_ITEM" : "TEXT_SHOP_BUY_ITEM";
    // The order of the tests decides what is shown. The build lock comes first, so a locked
    // machine shows its required level instead of a price, and the upgrade lock comes before the
    // maximum. The final branch is left with bought machines at their best level.
    if (locked) {
        if (levelBar)
            levelBar->setVisible(false);
        if (buy)
            buy->updateToUnlockedAtLevel(current->levelWhenCanBuild);
        hideParts();
    } else if (!bought) {
        if (levelBar)
            levelBar->setVisible(false);
        if (buy)
            buy->updatePrice(MachineInfo::buildCostWithId(machine));
    } else if (upgradesLocked) {
        if (buy)
            buy->updateToUnlockedAtLevel(current->levelWhenCanUpgrade);
        hideParts();
    } else if (upgradable) {
        if (buy)
            buy->updatePrice(MachineInfo::upgradeCostWithId(machine, level));
    } else {
        captionKey = "";
        if (buy)
            buy->updateToMaxLevel();
        hideParts();
    }
    if (caption && captionKey[0] != '\0')
        caption->updateText(text(captionKey));

    // Points at the button when an unmet mission asks to buy or upgrade this very machine. The
    // highlight is added only if the cash covers the button's price, so this runs after the
    // branches above have set the button up.
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        if (mission->machineId != tab->machineId || mission->isMet() ||
            (mission->missionType != MissionTypeBuyMachineUpgrade && mission->missionType != MissionTypeBuyMachine))
            continue;
        const float halfWidth = buy ? buy->lookRect.size.width / 2 : 0;
        addMissionHelperToPosition(engine::Vec2(x + halfWidth + 26, -6), true);
        if (buy && data->currentCashAmount() >= buy->price)
            highlightButtonWithButtonItem(buy);
    }

    // Profit is pieces per batch times price: 10 pieces at 25 give 250, and 12 at 30 on the next
    // level give 360, shown as +110.
    const int32_t profit = current->productAmount * currentProduct->price;
    const int32_t increase = next->productAmount * nextProduct->price - profit;
    if (profitLabel)
        profitLabel->setString(QVUtils::sprintf("%d", profit));
    if (bought && increase > 0 && playerLevel >= current->levelWhenCanUpgrade && profitLabel && increaseLabel) {
        increaseLabel->setString(QVUtils::sprintf("+%d", increase));
        // Content size ignores scaling, so it is multiplied by the scale, and both texts must be
        // set before measuring. Widths of 60 and 40 give a shift of 20: the profit ends at 234 and
        // the increase starts at 244.
        const float s = std::round(profitLabel->getContentSize().width * profitLabel->getScaleX() -
                                   increaseLabel->getContentSize().width * increaseLabel->getScaleX());
        profitLabel->setPosition(plateAt.x + s - 5, plateAt.y);
        increaseLabel->setPosition(plateAt.x + s + 5, plateAt.y);
    } else if (profitLabel) {
        // With no increase beside it, the profit gives up its right-hand anchor and sits centred
        // on the plate.
        profitLabel->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
    }

    auto titleImage = QVUtils::createSprite(current->titleGraphics, engine::Vec2(-180, popupSize.height / 2 - 80), 1.0f, engine::Vec2(0.5f, 1));
    place(titleImage, engine::Vec2(-180, popupSize.height / 2 - 80));
    profitNodes.push_back(titleImage);

    // The last three fields are shares of the best value. Despite its name, added holds the next
    // level's full share, not the gain: prices of 30 and 36 against 120 give 0.25 and 0.3. A
    // negative before means there is no earlier level to grow from.
    struct Row {
        float y;
        std::string icon;
        float iconScale;
        const char* titleKey;
        std::string value;
        float now;
        float added;
        float before;
    };
    const float bestPrice = static_cast<float>(bestProduct->price);
    const float bestSize = static_cast<float>(bestInfo->productAmount);
    const float bestTime = static_cast<float>(bestInfo->productionSeconds);
    const Row rows[] = {
        {50, "popup_coin_icon.png", 0.5f, "TEXT_MACHINE_UPGRADE_SINGLE_PRODUCT_VALUE", QVUtils::sprintf("%d", currentProduct->price),
         ratio(static_cast<float>(currentProduct->price), bestPrice), ratio(static_cast<float>(nextProduct->price), bestPrice),
         previous ? ratio(static_cast<float>(productAt(machine, std::max(level - 1, 0))->price), bestPrice) : -1.0f},
        {-20, currentProduct->iconFrame, 0.35f, "TEXT_MACHINE_UPGRADE_BATCH_SIZE", QVUtils::sprintf("%d", current->productAmount),
         ratio(static_cast<float>(current->productAmount), bestSize), ratio(static_cast<float>(next->productAmount), bestSize),
         previous ? ratio(static_cast<float>(previous->productAmount), bestSize) : -1.0f},
        {-90, "shop_squeezer_time_icon.png", 1.0f, "TEXT_MACHINE_UPGRADE_BATCH_PRODUCTION_TIME", TimerController::formatTime(current->productionSeconds),
         ratio(static_cast<float>(current->productionSeconds), bestTime), ratio(static_cast<float>(next->productionSeconds), bestTime),
         previous ? ratio(static_cast<float>(previous->productionSeconds), bestTime) : -1.0f},
    };
    for (const Row& row : rows) {
        auto icon = QVUtils::createSprite(row.icon, engine::Vec2(-222, row.y), row.iconScale);
        place(icon, engine::Vec2(-222, row.y));
        auto rowTitle = TextContainer::create(text(row.titleKey), 3, 0.25f, true, 210, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
        place(rowTitle, engine::Vec2(-190, row.y + 28));
        auto value = TextContainer::create(row.value, 0, 0.3f, true, 164, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
        place(value, engine::Vec2(-190, row.y));
        // Without an upgrade that can be bought now, the bar gets no preview of the next level.
        const float added = upgradable ? row.added : 0.0f;
        // Right after an upgrade the bar grows from the previous level to the new one.
        auto bar = row.before >= 0 ? StatsProgressBar::createWithRatio(row.now, added, row.before, row.now)
                                   : StatsProgressBar::createWithRatio(row.now, added, row.now, added);
        // The bar is placed by its centre, so half its width is added to bring its left end under
        // the row's title at -190.
        if (bar)
            place(bar, engine::Vec2(-190 + bar->barWidth / 2, row.y));
        // The list type is spelled out because the four pointers have different types and must be
        // converted to the common node type.
        for (const auto& node : std::initializer_list<std::shared_ptr<engine::Node>>{icon, rowTitle, value, bar})
            statNodes.push_back(node);
    }

    auto picture = createMachineImageWithMachineInfo(current, record);
    if (picture) {
        picture->setScale(0.65f);
        place(picture, engine::Vec2(-320, -10));
    }
    // A locked machine gives away nothing: numbers, stat rows and picture are hidden, and a black
    // product outline with a question mark takes their place.
    if (locked) {
        for (const auto& node : profitNodes)
            if (node)
                node->setVisible(false);
        for (const auto& node : statNodes)
            if (node)
                node->setVisible(false);
        if (picture)
            picture->setVisible(false);
        if (auto mystery = QVUtils::createSprite(currentProduct->iconFrame, engine::Vec2(-170, 50), 2.4f)) {
            mystery->setColor({0, 0, 0});
            place(mystery, engine::Vec2(-170, 50));
            if (auto mark = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", "?"))) {
                mark->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
                mark->setScale(1.2f);
                mark->setColor(normalTextColor());
                place(mark, engine::Vec2(-170, 50));
            }
        }
    } else if (!bought) {
        // Before the purchase the stat rows make way for the picture, which moves from -320 to
        // -180. The batch profit stays visible, without an increase.
        for (const auto& node : statNodes)
            if (node)
                node->setVisible(false);
        if (increaseLabel)
            increaseLabel->setVisible(false);
        if (picture)
            picture->setPosition(-180, -10);
    }
    // Cleared once the bars are built, so the growth from the previous level plays a single time
    // and a later rebuild shows the plain state.
    productJustUpgraded = false;
    // Marking 'Y' as completed makes this a one-time conversation. The mark is set even when there
    // is no tutorial layer to show it.
    if (data->isTutorialCompleted('m') && !data->isTutorialCompleted('Y')) {
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(23, 1);
        data->updateTutorialAsCompleted('Y');
    }
}

// Writes fresh stock numbers into the rows that createSqueezerSubView made, without rebuilding the
// view; which rows are visible does not change. A missing first row is taken to mean there is
// nothing to refresh.
void ShopScreen::updetePartsProgress()
{
    if (!partItems[0])
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t owned[4] = {data->currentMachinePart1Amount(), data->currentMachinePart2Amount(), data->currentMachinePart3Amount(),
                              data->currentMachinekSmelting()};
    for (std::size_t i = 0; i < 4; ++i)
        if (partItems[i])
            partItems[i]->updateCurrentAmount(std::min(owned[i], neededMachinePartCount), neededMachinePartCount);
}
