/*
 * Shows one plant at a time and handles the purchase of its next level. init lays out the
 * scrolling strip and its tabs once; createSubViewWithType then empties viewNode and textNode and
 * fills them again for the chosen plant, so a tap on another tab is a full rebuild. The view
 * leaves selectedPlant, resourceA and resourceB behind, and levelUpSelectedPlant works from these,
 * so a view has to be built before the button is of use. The level-up reads the player's stock
 * afresh from GameData and debits nothing until its checks have passed.
 */
#include "module/scenes/home/PopupHomeLvUp.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/PlantLevelTable.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/home/FactoryTabButton.h"
#include "module/scenes/shop/MachinePartsProgress.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr float kStripWidth = 820.0f;
constexpr float kStripHeight = 166.0f;
constexpr float kTabGap = 18.0f;
constexpr engine::Vec2 kStripPosition{-410.0f, -130.0f};
constexpr float kBoxX = 219.0f;
constexpr float kBoxY = -6.0f;
// A touch that ends this far or farther from its start counts as a scroll of the strip, not as a
// tap.
constexpr float kTapDistance = 30.0f;
// Also the last plant number: valid plants run from 0 to 4. This one pays with a single resource
// and shows unlocks instead of production.
constexpr int32_t kArsenal = 4;
/// Coins and the plant resources, as the shortage report names them.
constexpr int32_t kCurrencyCoins = 0;
constexpr int32_t kCurrencyResources = 4;

/// The equipment the arsenal's next level unlocks; 0 for none.
int32_t arsenalUnlockAt(int level)
{
    // The argument is the level being reached, not the present one: an arsenal at level 2 asks for
    // 3 and gets 18. Levels 6 and 8 unlock nothing.
    switch (level) {
    case 2: return 12;
    case 3: return 18;
    case 4: return 20;
    case 5: return 19;
    case 7: return 14;
    case 9: return 21;
    default: return 0;
    }
}

std::string text(const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); }

/// The plant's level from its record; a level outside the table reads as the nearest end.
int levelOf(int32_t plant)
{
    // A missing record reads as level 1, and the clamp keeps level - 1 a valid row of
    // plantLevelTable.
    const auto record = GameData::sharedData()->plantData(plant);
    return record ? std::clamp<int>(record->plantLevel, 1, kMostPlantLevel) : 1;
}

int32_t amountOf(int32_t resource)
{
    const int32_t* stock = GameData::sharedData()->homeResource(resource);
    return stock ? *stock : 0;
}

// Rehangs a node under another parent. The extra retain covers the moment between the two parents,
// when the old one drops its reference; release gives it back once addChild has taken its own.
// Cleanup is off so that actions on the node keep running.
template <typename Node>
void moveInto(const std::shared_ptr<Node>& node, engine::Node* parent)
{
    if (!node || !parent)
        return;
    node->retain();
    node->removeFromParentAndCleanup(false);
    parent->addChild(node.get());
    node->release();
}

} // namespace

std::shared_ptr<PopupHomeLvUp> PopupHomeLvUp::create()
{
    return qv_engine_allocator<PopupHomeLvUp>::allocWith([](PopupHomeLvUp& popup) { return popup.init(); });
}

bool PopupHomeLvUp::init()
{
    // These fields are filled in before PopupController::init, so that they are in place while the
    // base sets itself up.
    popupType = kPopupType;
    popupSize = engine::Size(880, 636);
    openOffset = engine::Vec2(0.0f, -20.0f);
    popupScale = HardwareDetection::realWinSize().height / 768.0f;
    if (HardwareDetection::platformType() == 2) {
        popupScale = 0.9f * HardwareDetection::contentScale();
        openOffset = engine::Vec2(0.0f, -26.0f);
    }
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(20);

    // The mask hangs below the strip's own position, hence the negative y: content uses y from 0
    // down to -166.
    strip = addMaskedContainerWithMaskedRect(engine::Rect(1, -kStripHeight, kStripWidth - 1, kStripHeight));
    if (strip) {
        contentRoot->addChild(strip.get(), 1);
        strip->setPosition(kStripPosition);
        tabHolder = QVUtils::createSprite("empty_popup.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
        if (tabHolder)
            strip->addChild(tabHolder.get(), 1);
        auto info = ScrollInfo::create();
        info->horizontal = true;
        info->vertical = false;
        info->centreSmallContent = false;
        info->reverseVertical = false;
        info->viewSize = engine::Size(kStripWidth, 0);
        // The same band in the coordinates of the strip's parent: with the strip at y -130 it runs
        // from -296 to -130.
        info->touchRect = engine::Rect(kStripPosition.x, kStripPosition.y - kStripHeight, kStripWidth, kStripHeight);
        info->defaultPosition = tabHolder ? tabHolder->getPosition() : engine::Vec2{};
        info->hostNode = strip;
        info->contentNode = tabHolder;
        scrollController = addScrollControllerWithScrollInfo(info, engine::Size(0, 0));
    }
    textNode = QVUtils::createSprite("empty_popup.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (textNode)
        contentRoot->addChild(textNode.get());
    viewNode = qv_adopt(engine::Node::create());
    contentRoot->addChild(viewNode.get());
    // Comes after tabHolder and scrollController, since addTabButtonWithId hangs the tabs on the
    // first and sizes the second.
    for (int32_t plant = 0; plant <= kArsenal; ++plant)
        addTabButtonWithId(plant);
    return true;
}

void PopupHomeLvUp::addTabButtonWithId(int32_t plant)
{
    auto tab = FactoryTabButton::createWithItemId(plant);
    if (!tab || !tabHolder)
        return;
    // The place follows from how many tabs there are already, so the count is read before
    // push_back. With a tab width w, the first middle is at 18 + w / 2 and each later one w + 18
    // further right.
    const auto index = static_cast<float>(tabs.size());
    tab->setPosition({kTabGap + FactoryTabButton::kWidth / 2 + (FactoryTabButton::kWidth + kTabGap) * index, -kStripHeight / 2});
    tabHolder->addChild(tab.get());
    tabs.push_back(tab);
    if (scrollController) {
        // Width up to this tab with a gap at both ends: for the fifth tab, w + 4 * (w + 18) + 36 =
        // 5 * w + 108.
        scrollController->updateContentSize(engine::Size(FactoryTabButton::kWidth + (FactoryTabButton::kWidth + kTabGap) * index + 2 * kTabGap, 0));
        scrollController->enableTouch();
    }
}

std::shared_ptr<FactoryTabButton> PopupHomeLvUp::tabButtonWithId(int32_t plant) const
{
    for (const auto& tab : tabs) {
        if (tab->plant == plant)
            return tab;
    }
    return nullptr;
}

std::shared_ptr<FactoryTabButton> PopupHomeLvUp::tabButtonAtTouchPoint(const engine::Vec2& point) const
{
    if (!tabHolder)
        return nullptr;
    // Tab positions are relative to tabHolder, so converting into its space takes the scroll
    // offset into account.
    const engine::Vec2 local = tabHolder->convertToNodeSpace(point);
    // Each hit rectangle reaches 3 points past the tab on every side; with 18 between tabs,
    // neighbours stay 12 apart and cannot both match.
    const float w = FactoryTabButton::kWidth + 6;
    const float h = FactoryTabButton::kHeight + 6;
    for (const auto& tab : tabs) {
        const engine::Vec2 centre = tab->getPosition();
        if (engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h).containsPoint(local))
            return tab;
    }
    return nullptr;
}

void PopupHomeLvUp::createSubViewWithType(int32_t plant)
{
    if (plant < 0 || plant > kArsenal || !viewNode || !textNode)
        return;
    viewNode->removeAllChildrenWithCleanup(true);
    textNode->removeAllChildrenWithCleanup(true);
    resourceBarA.reset();
    resourceBarB.reset();

    const float stripY = kStripPosition.y;
    // The boxes are moved under viewNode so that the next rebuild removes them with the rest.
    for (const BoxedAreaTypes style : {4, 5})
        moveInto(createBoxedAreaWithType(style, {0.0f, stripY - kStripHeight / 2}, kStripWidth, kStripHeight, -1), viewNode.get());

    // The shine is a toggle, so the old tab must be looked up before selectedPlant changes. On the
    // first call selectedPlant is -1 and no tab matches; choosing the same plant again toggles its
    // tab twice and leaves it as it was.
    if (auto previous = tabButtonWithId(selectedPlant))
        previous->toggleSelectionShine();
    if (auto chosen = tabButtonWithId(plant))
        chosen->toggleSelectionShine();
    selectedPlant = plant;

    const int level = levelOf(plant);
    const bool atTop = level >= kMostPlantLevel;
    // The table starts at level 1, so index level - 1 is the present level and index level the
    // next: at level 3, own is row 2 and row is row 3. At the top the index stops at the last row,
    // which makes row and own the same.
    const PlantLevelRow& row = plantLevelTable[static_cast<std::size_t>(std::min(level, kMostPlantLevel - 1))];
    const PlantLevelRow& own = plantLevelTable[static_cast<std::size_t>(level - 1)];
    moveInto(createNormalBoxedAreaAtPosition({kBoxX, kBoxY}, 384, 200, -1), viewNode.get());

    levelTitle = text(atTop ? "TEXT_PLANT_UPGRADE_LEVEL_MAX" : "TEXT_PLANT_UPGRADE_LEVEL");
    auto title = TextContainer::create(levelTitle, 3, 0.5f, false, 384, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (title) {
        title->setPosition({kBoxX, 184.0f});
        textNode->addChild(title.get());
    }

    resourceA = plantLevelUpResources[static_cast<std::size_t>(plant)][0];
    resourceB = plantLevelUpResources[static_cast<std::size_t>(plant)][1];
    // A plant at the top level has no level-up to pay for.
    costA = atTop ? 0 : row.resourceA;
    costB = plant == kArsenal || atTop ? 0 : row.resourceB;
    const bool enough = amountOf(resourceA) >= costA && (plant == kArsenal || amountOf(resourceB) >= costB);
    // Holds the shown amount between 0 and the cost: 50 held for a cost of 30 reads 30 of 30, 12
    // held reads 12 of 30.
    const auto shown = [](int32_t amount, int32_t cost) { return std::max(0, std::min(amount, cost)); };
    // Level 1 shows no bars, though the amounts still count in enough and in levelUpSelectedPlant.
    if (level >= 2 && !atTop) {
        resourceBarA = MachinePartsProgress::createFactoryProduct(static_cast<FactoryProductType>(resourceA));
        if (resourceBarA) {
            resourceBarA->updateCurrentAmount(shown(amountOf(resourceA), costA), costA);
            viewNode->addChild(resourceBarA.get());
        }
        if (costB > 0 && resourceB >= 0) {
            resourceBarB = MachinePartsProgress::createFactoryProduct(static_cast<FactoryProductType>(resourceB));
            if (resourceBarB) {
                resourceBarB->updateCurrentAmount(shown(amountOf(resourceB), costB), costB);
                viewNode->addChild(resourceBarB.get());
            }
        }
        // Two bars sit 25 above and below y -8, at 17 and -33; a lone bar takes the box's middle
        // height of -6.
        if (resourceBarA && resourceBarB) {
            resourceBarA->setPosition({kBoxX - 94, kBoxY - 2 + 25});
            resourceBarB->setPosition({kBoxX - 94, kBoxY - 2 - 25});
        } else if (resourceBarA) {
            resourceBarA->setPosition({kBoxX - 94, kBoxY});
        }
    }

    // Made once and kept across rebuilds, unlike the contents of viewNode and textNode.
    if (!levelUpButton)
        levelUpButton = createBuybuttonWithType(168, kLevelUpButtonId, 0);
    const float buttonHeight = levelUpButton ? levelUpButton->lookRect.size.height : 0.0f;
    buttonText = text("TEXT_BUTTON_PLANT_UPGRADE");
    auto caption = TextContainer::create(buttonText, 3, 0.4f, false, 344, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (caption) {
        caption->setPosition({kBoxX + 80, kBoxY + buttonHeight / 2 + 16});
        viewNode->addChild(caption.get());
    }
    auto marks = UpgradeProgressBar::createWithCurrentLevel(level, kMostPlantLevel, 100);
    if (marks) {
        marks->setPosition({kBoxX + 80, kBoxY - buttonHeight / 2 - 20});
        viewNode->addChild(marks.get());
    }
    std::shared_ptr<ButtonData> buttonData = buttonWithId(kLevelUpButtonId);
    if (levelUpButton) {
        // Position, price, highlight, visibility and enabling are all set again, because the plant
        // shown before may have left the button hidden, disabled, centred or highlighted.
        levelUpButton->setPosition({kBoxX + 80, kBoxY});
        levelUpButton->updatePrice(row.coins);
        stopHighlightingButtonWithButtonItem(levelUpButton);
        levelUpButton->setVisible(true);
        if (buttonData)
            buttonData->enableButton();
    }
    const int playerLevel = GameData::sharedData()->playerLevel();
    // The first case that holds wins: top level, then player level too low, then affordable. When
    // coins or resources fall short none applies, and the button stays enabled without a
    // highlight, so that a tap can report the shortage.
    if (atTop) {
        if (levelUpButton)
            levelUpButton->setVisible(false);
        if (buttonData)
            buttonData->disableButton();
        buttonText = text("TEXT_PLANT_UPGRADE_MAX");
        if (caption) {
            caption->updateText(buttonText);
            caption->setPosition({kBoxX, kBoxY});
        }
        if (marks)
            marks->setPositionX(kBoxX);
    } else if (playerLevel < row.playerLevel) {
        for (const auto& bar : {resourceBarA, resourceBarB}) {
            if (bar)
                bar->setVisible(false);
        }
        if (levelUpButton) {
            levelUpButton->updateToUnlockedAtLevel(row.playerLevel);
            levelUpButton->setPositionX(kBoxX);
        }
        if (marks)
            marks->setPositionX(kBoxX);
        buttonText = text("TEXT_PLANT_UPGRADE_LEVELDEF");
        if (caption) {
            caption->setPositionX(kBoxX);
            caption->updateText(buttonText);
        }
    } else if (enough && GameData::sharedData()->currentCashAmount() >= row.coins && levelUpButton) {
        highlightButtonWithButtonItem(levelUpButton);
    }

    if (auto plate = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", 180, 34, 10, 0)) {
        const engine::Vec2 at{kBoxX, 184.0f - 50.0f};
        plate->setPosition(at);
        plate->tintToColor({0, 0, 0});
        plate->updateOpacity(0.4f);
        viewNode->addChild(plate.get());
        const auto levelText = [&](const std::string& words, const engine::Vec2& anchor, const engine::Vec2& position, bool green) {
            if (auto label = TextContainer::create(words, 0, 0.35f, false, 164)) {
                label->setAnchorPoint(anchor);
                label->setPosition(position);
                if (green)
                    label->updateColor({90, 235, 90});
                viewNode->addChild(label.get(), 1);
            }
        };
        // The left label is anchored by its right end at x 175 and the right one by its left end
        // at x 249, so longer numbers grow outwards and the labels never meet. At level 3 they
        // show 3 and, in green, 4.
        if (!atTop) {
            levelText(QVUtils::sprintf("等级.%d  ", level), {1.0f, 0.4f}, {at.x - 44, at.y}, false);
            levelText(QVUtils::sprintf("-> 等级.%d", std::min(level + 1, kMostPlantLevel)), {0.0f, 0.4f}, {at.x + 30, at.y}, true);
        } else {
            levelText(QVUtils::sprintf("等级.%d", kMostPlantLevel), {0.5f, 0.4f}, at, true);
        }
    }

    static const char* const kTitles[] = {"homeland_title_power_factory.png", "homeland_title_smelting_factory.png",
                                          "homeland_title_laboratory_factory.png", "homeland_title_water_factory.png",
                                          "homeland_title_weapons_factory.png"};
    if (auto picture = QVUtils::createSprite(kTitles[plant], {-220.0f, popupSize.height / 2 - 85}, 0.7f, {0.5f, 1.0f}))
        viewNode->addChild(picture.get());

    const auto statText = [&](const std::string& words, const engine::Vec2& at, bool value) {
        auto label = value ? TextContainer::create(words, 0, 0.3f, false, 164, TextContainer::kAlignLeft, TextContainer::kAlignMiddle)
                           : TextContainer::create(words, 3, 0.3f, false, 210, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
        if (label) {
            label->setPosition(at);
            textNode->addChild(label.get());
        }
    };
    // Half the width is added so that the left end stays at x -190 whatever the bar's size: one
    // 200 wide is placed at -90.
    const auto statBar = [&](float now, float next, float y) {
        if (auto bar = StatsProgressBar::createWithRatio(now, next, now, next)) {
            bar->setPosition({bar->barWidth / 2 - 190, y});
            textNode->addChild(bar.get());
        }
    };
    const PlantLevelRow& next = plantLevelTable[static_cast<std::size_t>(std::min(level, kMostPlantLevel - 1))];
    if (plant != kArsenal) {
        statText(text("TEXT_PLANT_PRODUCTION_BASE"), {-190, 58}, false);
        statText(QVUtils::sprintf("%d", own.productionBase), {-190, 30}, true);
        if (auto icon = QVUtils::createSprite(plantIconFrame(plant), {-222, 30}, 0.4f))
            viewNode->addChild(icon.get());
        // A production of 90 fills the bar, so 45 gives a ratio of 0.5. Workers further down are
        // measured against 10 in the same way.
        statBar(static_cast<float>(own.productionBase) / 90, static_cast<float>(next.productionBase) / 90, 30);
        unlockText.clear();
    } else {
        // The level on offer decides: level 4 finds 19 and shows its icon, while level 5 finds no
        // unlock and shows the text for higher output.
        const int32_t unlock = atTop ? 0 : arsenalUnlockAt(level + 1);
        unlockText = atTop ? "道具生产全部解锁" : unlock ? QVUtils::sprintf("%d级解锁", level + 1) : "道具产量提升";
        statText(unlockText, {-190, 30}, true);
        if (unlock) {
            const auto item = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(unlock));
            if (auto picture = item ? QVUtils::createSprite(item->icon, {-92, 30}, 0.35f) : nullptr)
                viewNode->addChild(picture.get());
        }
    }
    statText(text("TEXT_PLANT_MAX_ZOMBIE_NUMBER"), {-190, -22}, false);
    statText(QVUtils::sprintf("%d", own.workers), {-190, -50}, true);
    if (auto icon = QVUtils::createSprite("zombie_list_icon.png", {-222, -50}, 0.5f))
        viewNode->addChild(icon.get());
    statBar(static_cast<float>(own.workers) / 10, static_cast<float>(next.workers) / 10, -50);

    if (auto glow = QVUtils::createSprite("big_icon_glow.png", {-335, -30})) {
        glow->setOpacity(89);
        // A quarter turn every 3 seconds, so 12 for a full one. The plant's picture is added with
        // order 20 and covers the glow.
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 90.0f)));
        textNode->addChild(glow.get());
    }
    if (auto picture = createMachineImageWithMachineInfo(plant))
        textNode->addChild(picture.get(), 20);
}

void PopupHomeLvUp::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    if (buttonId == kLevelUpButtonId)
        levelUpSelectedPlant();
}

void PopupHomeLvUp::levelUpSelectedPlant()
{
    const auto data = GameData::sharedData();
    const auto record = data->plantData(selectedPlant);
    if (!record)
        return;
    const int level = record->plantLevel;
    // Unlike levelOf, the raw level is not clamped: a record at 0 is displayed as level 1 but
    // refused here.
    if (level < 1 || level >= kMostPlantLevel) {
        qv::log("PopupHomeLvUp: plant %d at level %d cannot level up", selectedPlant, level);
        return;
    }
    const PlantLevelRow& row = plantLevelTable[static_cast<std::size_t>(level)];
    // These point into the player's stock, so the subtraction below changes it in place. For the
    // arsenal second stays null and its debit is skipped.
    int32_t* first = data->homeResource(resourceA);
    int32_t* second = selectedPlant == kArsenal ? nullptr : data->homeResource(resourceB);
    const bool enough = first && *first >= row.resourceA && (selectedPlant == kArsenal || (second && *second >= row.resourceB));
    // Coins are tested first, so a player short of both is told about the coins.
    if (data->currentCashAmount() < row.coins) {
        playerHasNotEnoughCurrency(kCurrencyCoins, row.coins);
        return;
    }
    if (!enough) {
        playerHasNotEnoughCurrency(kCurrencyResources, 0);
        return;
    }
    *first -= row.resourceA;
    if (second)
        *second -= row.resourceB;
    record->plantLevel = static_cast<uint8_t>(level + 1);
    data->setProducPrepareLvup(selectedPlant, true);
    data->removeCashWithAmount(row.coins, false);
    // Comes after stock, level and coins have changed, so that what is written covers the whole
    // level-up.
    data->saveHomeData();
    // An empty std::function throws when called, hence the test. The callback runs before the
    // popup starts to close.
    if (levelUpCallback)
        levelUpCallback(selectedPlant);
    animateOut();
}

void PopupHomeLvUp::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (inputDisabled || !touchPoint)
        return;
    if (touchPoint->currentPoint.distance(touchPoint->startPoint) >= kTapDistance)
        return;
    const auto tab = tabButtonAtTouchPoint(touchPoint->currentPoint);
    // A tap on the selected tab is dropped, which avoids a rebuild and the sound.
    if (!tab || tab->plant == selectedPlant)
        return;
    createSubViewWithType(tab->plant);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}
