// The zombie list's plant views: the workers of a home-base plant with a preview of their production, and
// the arsenal's product view with one tab per weapon item it makes.

#include "module/scenes/shop/FacWeaponsTabBtn.h"
#include "module/scenes/shop/ZombieListDialog.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/SoundPlayer.h"
#include "module/platform/HardwareDetection.h"

namespace {

// Plant index of the arsenal, for code with no dialog at hand to ask, such as the tab's init. It
// fits the title numbers used below: 22 + 4 gives the 26 that createWeaponsFactoryProduct passes.
constexpr int32_t kArsenal = 4;
// These sizes drive the tab positions, the strip's content width and the touch test alike, so a
// change here moves all of them together.
constexpr float kStripHeight = 166;
constexpr float kSlotWidth = 148;
constexpr float kSlotHeight = 134;
constexpr float kGap = 18;

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

// Missing home data, an index out of range and an empty plant slot all count as level 1, so
// callers use the result unchecked. createHomelandView then still allows 1 + 1 = 2 workers.
int32_t plantLevel(int32_t plant)
{
    const auto home = GameData::sharedData()->getHomeData();
    if (!home || plant < 0 || plant >= static_cast<int32_t>(home->plants.size()) || !home->plants[static_cast<std::size_t>(plant)])
        return 1;
    return home->plants[static_cast<std::size_t>(plant)]->plantLevel;
}

std::shared_ptr<ScalableBgSprite> nineBox(const char* prefix, float width, float height, float corner)
{
    return ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", prefix, width, height, corner, 0.0f);
}

// Gives the label put in front of preview.own. The arsenal's ORDER_BY_MASTER has no case of its
// own and lands in the default, as the level and quality orders would.
const char* totalKeyOfOrder(OrderBy order)
{
    switch (order) {
    case ORDER_BY_STRENGTH: return "TEXT_PLANT_TOTAL_STR";
    case ORDER_BY_POWER: return "TEXT_PLANT_TOTAL_PWR";
    case ORDER_BY_INTELLIGENCE: return "TEXT_PLANT_TOTAL_INT";
    case ORDER_BY_AGILITY: return "TEXT_PLANT_TOTAL_AGI";
    default: return "TEXT_PLANT_TOTAL_MST";
    }
}

} // namespace

// One table shared with FacWeaponsTabBtn::init, which has no dialog to ask. It is keyed by item
// id, so a weapon holds a single row at a time. The entries outlive the dialog:
// createWeaponsFactoryProduct overwrites them but does not empty the table.
std::map<int32_t, FactoryProductCfg>& ZombieListDialog::unlockedArsenalProducts()
{
    static std::map<int32_t, FactoryProductCfg> products;
    return products;
}

// The list holds strong references that outlive the dialog's nodes. It is emptied before a new
// strip is filled and again when the view is cleared, otherwise a lookup by item id could return a
// tab of an old strip.
std::vector<std::shared_ptr<FacWeaponsTabBtn>>& ZombieListDialog::arsenalTabs()
{
    static std::vector<std::shared_ptr<FacWeaponsTabBtn>> tabs;
    return tabs;
}

std::shared_ptr<FacWeaponsTabBtn> FacWeaponsTabBtn::createWithItemId(int32_t item)
{
    return qv_engine_allocator<FacWeaponsTabBtn>::allocWith([item](FacWeaponsTabBtn& tab) { return tab.initWithItemId(item); });
}

bool FacWeaponsTabBtn::initWithItemId(int32_t item)
{
    // The id has to be in place before init runs, since init finds the icon, the stock and the
    // unlocked product by it.
    itemId = item;
    return init();
}

// Builds the tab in its locked look first, with the lock added, the stock badge hidden and the
// plate empty, then adjusts it from the weapon's row in unlockedArsenalProducts. That table must
// therefore be filled before a tab is created.
bool FacWeaponsTabBtn::init()
{
    // initOnFrame is handed the same flag, so a nested init during the frame setup ends here
    // instead of building the children twice.
    if (settingUpSprite)
        return engine::Sprite::init();
    if (!initOnFrame(*this, settingUpSprite, "empty_popup.png"))
        return false;
    contentNode = qv_adopt(engine::Node::create());
    addChild(contentNode.get());
    colourBox = nineBox("tab_button_color", 178, 164, 50);
    border = nineBox("tab_button_border", 178, 164, 50);
    pressedBorder = nineBox("tab_button_pressed_border", 178, 164, 50);
    for (const auto& box : {colourBox, border, pressedBorder})
        if (box)
            contentNode->addChild(box.get());
    if (colourBox)
        colourBox->tintToColor({65, 65, 63});
    shine = nineBox("tab_button_shine", 142, 128, 24);
    if (shine) {
        shine->updateDimensionsWithWidth(154, 74);
        shine->setPosition(0, 33);
        shine->updateOpacity(0.25f);
        auto holder = qv_adopt(engine::Node::create());
        addChild(holder.get());
        holder->addChild(shine.get());
    }
    const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(itemId));
    iconGroup = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 20), 1.0f, engine::Vec2(0, 0));
    addChild(iconGroup.get());
    // The shadow is the same icon in black, added before the real one so that it lies behind it.
    // Sprite opacity runs up to 255, so 51 is a fifth, while the nine-part boxes take a fraction
    // such as the 0.25 above.
    if (auto shadow = QVUtils::createSprite(info->icon, engine::Vec2(3, -4), 0.5f)) {
        shadow->setOpacity(51);
        shadow->setColor({0, 0, 0});
        iconGroup->addChild(shadow.get());
    }
    if (auto icon = QVUtils::createSprite(info->icon, engine::Vec2(0, 0), 0.5f))
        iconGroup->addChild(icon.get());
    ammoGroup = QVUtils::createSprite("empty_popup.png", engine::Vec2(74, 67));
    contentNode->addChild(ammoGroup.get(), 1000);
    for (const char* frame : {"equipment_timer_bg.png", "equipment_timer_progress_bar.png"})
        if (auto part = QVUtils::createSprite(frame, engine::Vec2(0, 0), 0.5f))
            ammoGroup->addChild(part.get());
    // An item without a record counts as a stock of zero.
    const auto record = GameData::sharedData()->equipmentDataWithId(itemId);
    if (auto stock = TextContainer::create(QVUtils::sprintf("%d", record ? record->amount : 0), 1, 0.5f, true, 50))
        ammoGroup->addChild(stock.get());
    ammoGroup->setVisible(false);
    namePlate = nineBox("shop_number_bg", 122, 28, 10);
    if (namePlate) {
        namePlate->setPosition(0, -38);
        namePlate->tintToColor({20, 20, 20});
        contentNode->addChild(namePlate.get());
    }
    lockIcon = QVUtils::createSprite("popup_lock_icon.png", engine::Vec2(51, -34), 0.5f);
    if (lockIcon)
        contentNode->addChild(lockIcon.get());
    // The right-aligned text has to leave room for the lock icon at x 51. An unlocked tab hides
    // the lock and shifts the text to x 61 to use that place.
    plateText = TextContainer::create("", 3, 0.3f, true, 86, TextContainer::kAlignRight, TextContainer::kAlignMiddle);
    if (plateText) {
        plateText->setPosition(31, -38);
        addChild(plateText.get());
    }

    // A weapon without a row still gives a valid tab, which keeps the locked look and an empty
    // plate.
    const auto found = ZombieListDialog::unlockedArsenalProducts().find(itemId);
    if (found == ZombieListDialog::unlockedArsenalProducts().end())
        return true;
    const FactoryProductCfg& product = found->second;
    const TextManager* texts = TextManager::sharedManager();
    // Tier-1 rows enter the table whatever the plant's level, so they are the ones that can still
    // be locked here. With the plant at level 2 and a row asking for 3, the plate names level 3
    // and the lock stays.
    locked = plantLevel(kArsenal) < product.arsenalLevel;
    if (locked) {
        if (plateText)
            plateText->updateText(text("TEXT_PLANT_5_ARSENAL") +
                                  texts->localizedStringWithNumber("TEXT_SHOP_UNLOCKS_AT_LEVEL", product.arsenalLevel));
    } else {
        ammoGroup->setVisible(true);
        if (lockIcon)
            lockIcon->setVisible(false);
        if (plateText) {
            // The cast drops any fraction of a minute.
            plateText->updateText(texts->localizedStringWithNumber("TEXT_ARSENAL_REQUIRED_EFFICIENCY", static_cast<int>(product.minutes)) +
                                  texts->localizedStringWithNumber("TEXT_ARSENAL_REQUIRED_EFFICIENCY_1", product.tier));
            plateText->setPosition(61, -38);
        }
    }
    return true;
}

// This flips the shine rather than setting it, so calls must come in pairs: one when the tab is
// chosen and one when it is left. An extra call would leave the tab's look inverted.
void FacWeaponsTabBtn::toggleShine()
{
    if (shine)
        shine->setVisible(!shine->isVisible());
}

// factoryType gives the title and the level, orderBy the sorting, the assignment code and the
// arsenal wording, so both must already name the same plant. The order of steps matters: the code
// decides which zombies are listed, building the rows fills selectedZombies, and the texts that
// depend on the selection come last.
void ZombieListDialog::createHomelandView()
{
    plantState = 2;
    if (factoryType >= 0 && factoryType <= 4)
        updateTitleTextWithImage(22 + factoryType);
    // A plant of level n has n + 1 worker places.
    maxSelectCount = plantLevel(factoryType) + 1;
    // Rows are built by comparing zombie->plant with this code: zombies that carry it start
    // selected, free ones are offered, and the rest are left out of the workers view. It must be
    // set before createAllZombieButtons.
    assignmentCode = orderBy - 2;
    sideButtons.clear();
    removeShowZombieListScrollButton();
    for (BoxedAreaTypes style : {4, 5})
        if (auto box = createBoxedAreaWithType(style, engine::Vec2(0, 21), 780, 388, -1)) {
            // The box is taken off the parent it was created under and hung in textHolder, so
            // emptying that holder removes it too. The shared pointer keeps it alive between the
            // two calls.
            box->removeFromParent();
            textHolder->addChild(box.get());
        }
    removeSideScrollListButton();
    // This call sorts the storage and splits it into preselected and other rows. The next one only
    // joins those two lists, so it has to come second.
    createAllZombieButtons(orderBy, false);
    addAllZombieScrollListButtons();

    const engine::Vec2 start(317, -244);
    if (auto button = createButtonWithType(144, kConfirmPlant)) {
        button->removeFromParent();
        subViewNode->addChild(button.get());
        button->setPosition(start);
    }
    startButtonPosition = start;
    // The wording is a separate node above the button, at order 10, so refreshPlantTexts can
    // change it without rebuilding the button.
    startButtonText = TextContainer::create("", 0, 0.5f, true, 150, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (startButtonText) {
        startButtonText->setPosition(start);
        subViewNode->addChild(startButtonText.get(), 10);
    }
    addText(text("TEXT_ZOMBIE_STRENGTHEN_SELECTED_ZOMBIE"), engine::Vec2(-390, -220), 3, 0.38f, 150, TextContainer::kAlignLeft);
    countText = addText("", engine::Vec2(-270, -220), 3, 0.38f, 100, TextContainer::kAlignLeft);
    const bool arsenal = orderBy == ORDER_BY_MASTER;
    plantTotalText = addText("", engine::Vec2(-175, -220), 3, 0.38f, 200, TextContainer::kAlignLeft);
    plantSkillText = addText("", engine::Vec2(-390, -270), 3, 0.38f, 200, TextContainer::kAlignLeft);
    for (const auto& highlighted : {plantTotalText, plantSkillText})
        if (highlighted)
            highlighted->updateColor({250, 223, 1});
    plantOthersText = addText("", engine::Vec2(arsenal ? 22.0f : 25.0f, -220), 3, 0.38f, 200, TextContainer::kAlignLeft);
    plantOutputText = addText("", engine::Vec2(-175, -270), 3, 0.38f, 200, TextContainer::kAlignLeft);
    plantDurationText = addText("", engine::Vec2(arsenal ? 22.0f : 25.0f, -270), 3, 0.38f, 200, TextContainer::kAlignLeft);
    // The labels that show figures were created empty, so they all have to exist before this call.
    updateTexts();
}

// Recomputes the preview from the current selection and chosen product, so it has to run again
// after either changes. The labels are checked one by one because they exist only after
// createHomelandView has made them.
void ZombieListDialog::refreshPlantTexts()
{
    const TextManager* texts = TextManager::sharedManager();
    const GameData::ProductionPreview preview = GameData::sharedData()->getProductionPrepare(factoryType, selectedZombies, chosenProductIndex);
    const bool arsenal = orderBy == ORDER_BY_MASTER;
    if (plantTotalText)
        plantTotalText->updateText(QVUtils::sprintf("%s%d", text(totalKeyOfOrder(orderBy)).c_str(), preview.own));
    // The arsenal's bonus is a plain number, the other plants' a percentage: a bonus of 15 reads
    // "+15" in the first case and "+15%" in the second, the doubled sign printing one.
    if (plantSkillText)
        plantSkillText->updateText(QVUtils::sprintf(arsenal ? "%s +%d" : "%s +%d%%", text("TEXT_PLANT_SKILL_UP").c_str(), preview.bonus));
    if (plantOthersText)
        plantOthersText->updateText(QVUtils::sprintf("%s%d", text("TEXT_PLANT_TOTAL_OTHERS").c_str(), preview.other));
    // The last two preview fields change meaning with the plant. For the arsenal they are the
    // minutes needed and the minutes saved, for the others the output and the length of the work.
    if (plantOutputText)
        plantOutputText->updateText(arsenal ? texts->localizedStringWithNumber("TEXT_ARSENAL_REQUIRED_TIME", preview.yieldOrMinutes)
                                            : QVUtils::sprintf("%s%d", text("TEXT_PLANT_PRODUCTION_5_MIN").c_str(), preview.yieldOrMinutes));
    if (plantDurationText)
        plantDurationText->updateText(texts->localizedStringWithNumber(arsenal ? "TEXT_ARSENAL_SHORTEN_TIME" : "TEXT_PLANT_WORK_DURATION",
                                                                       preview.cycleOrSavedMinutes));
    if (startButtonText)
        startButtonText->updateText(text(selectedZombies.empty() ? "TEXT_IAP_CURRENCY_ADDED_BUTTON" : "TEXT_BUTTON_PLANT_START_WORK"));
}

// Opens the arsenal on its product chooser. The unlocked table must be filled before the tabs,
// which read it while being built, and the tabs must exist before the last call, which marks one
// as chosen. arsenalProducts needs at least one row, because its first is shown at the start.
void ZombieListDialog::createWeaponsFactoryProduct()
{
    updateTitleTextWithImage(26);
    plantState = 1;
    arsenalTabs().clear();
    tabStrip = buildPanel(engine::Vec2(-410, -130), 820, kStripHeight, true);
    // Unlike the pooled zombie rows, the tabs are not registered as scroll cells, so the strip
    // works without a cell size.
    if (tabStrip.scroll) {
        tabStrip.scroll->cellSize = 0;
        tabStrip.scroll->cellsPerStep = 0;
    }
    // Both holders are replaced, not just emptied, and so join contentRoot after the strip has
    // been built.
    subViewNode->removeFromParent();
    textHolder->removeFromParent();
    subViewNode = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    contentRoot->addChild(subViewNode.get());
    textHolder = qv_adopt(engine::Node::create());
    contentRoot->addChild(textHolder.get());

    const int32_t level = plantLevel(kArsenal);
    auto& unlocked = unlockedArsenalProducts();
    // A later row for the same weapon overwrites an earlier one, so rows listed by rising tier
    // leave the best tier reached. With tiers at levels 1, 3 and 6 and a plant of level 4, the
    // level-3 row remains. Tier 1 goes in even when out of reach, so its tab can name the level it
    // needs.
    for (const FactoryProductCfg& product : arsenalProducts)
        if (product.tier == 1 || level >= product.arsenalLevel)
            unlocked[product.itemId] = product;
    // Taking tier 1 alone gives one tab per weapon however many tiers it has.
    for (const FactoryProductCfg& product : arsenalProducts)
        if (product.tier == 1)
            addTabButtonWithId(product.itemId);
    WeaponsSubViewWithEquipmentIds(arsenalProducts.front().itemId);
}

void ZombieListDialog::addTabButtonWithId(int32_t item)
{
    auto tab = FacWeaponsTabBtn::createWithItemId(item);
    if (!tab || !tabStrip.content)
        return;
    // Counted before the tab is added, so n is the tab's place starting from zero.
    const float n = static_cast<float>(arsenalTabs().size());
    tabStrip.content->addChild(tab.get());
    // The first tab is centred at 18 + 74 = 92 and each further one 166 to the right, so the
    // second sits at 258. The y of -83 is the middle of the strip.
    tab->setPosition(kGap + kSlotWidth / 2 + (kSlotWidth + kGap) * n, -kStripHeight / 2);
    arsenalTabs().push_back(tab);
    if (tabStrip.scroll) {
        // The width grows with each tab and ends one gap past the last. For two tabs it is 148 +
        // 166 + 36 = 350, and the second tab's right edge is at 258 + 74 = 332.
        tabStrip.scroll->updateContentSize(engine::Size(kSlotWidth + (kSlotWidth + kGap) * n + 2 * kGap, 0));
        tabStrip.scroll->enableTouch();
    }
}

std::shared_ptr<FacWeaponsTabBtn> ZombieListDialog::tabButtonWithId(int32_t item) const
{
    for (const auto& tab : arsenalTabs())
        if (tab->itemId == item)
            return tab;
    return nullptr;
}

std::shared_ptr<FacWeaponsTabBtn> ZombieListDialog::tabButtonAtTouchPoint(const engine::Vec2& point) const
{
    if (TutorialLayer::noTouch || !tabStrip.content)
        return nullptr;
    // The point is converted into the content node's space, which moves with the scrolling, so the
    // test follows the tabs. Each slot counts as 154 by 140, 6 more than its size both ways.
    return firstNodeAt(arsenalTabs(), tabStrip.content->convertToNodeSpace(point), kSlotWidth + 6, kSlotHeight + 6);
}

void ZombieListDialog::tapArsenalTab(const engine::Vec2& point)
{
    // A tap on the tab already shown is ignored, which saves a rebuild and keeps the sound for
    // real changes.
    const auto tab = tabButtonAtTouchPoint(point);
    if (!tab || tab->itemId == shownWeaponItem)
        return;
    WeaponsSubViewWithEquipmentIds(tab->itemId);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}

// Rebuilds the product view for one weapon: both holders are emptied and filled again, while the
// tabs and the buy button are kept and only updated.
void ZombieListDialog::WeaponsSubViewWithEquipmentIds(int32_t item)
{
    textHolder->removeAllChildren();
    subViewNode->removeAllChildren();
    // The value -3 means that there is no earlier tab to leave. The old tab must be toggled before
    // shownWeaponItem is overwritten, as nothing else remembers it.
    if (shownWeaponItem != -3)
        if (auto old = tabButtonWithId(shownWeaponItem))
            old->toggleShine();
    if (auto chosen = tabButtonWithId(item))
        chosen->toggleShine();
    shownWeaponItem = item;
    // The boxes frame the tab strip: its top is at -130 and its height 166, so the middle is -130
    // - 83 = -213.
    for (BoxedAreaTypes style : {4, 5})
        if (auto box = createBoxedAreaWithType(style, engine::Vec2(0, -213), 820, kStripHeight, -1)) {
            box->removeFromParent();
            textHolder->addChild(box.get());
        }
    const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item));
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const auto record = data->equipmentDataWithId(item);
    if (auto shadow = QVUtils::createSprite("shop_item_shadow.png", engine::Vec2(-240, -30))) {
        shadow->setScaleX(0.85f);
        shadow->setScaleY(0.95f);
        textHolder->addChild(shadow.get());
    }
    if (auto glow = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(-240, 30), 1.5f)) {
        glow->setOpacity(153);
        glow->setColor({178, 178, 178});
        // A quarter turn every 3 seconds, so the glow goes round once in 12.
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 90)));
        textHolder->addChild(glow.get());
    }
    if (auto name = TextContainer::create(info->name, 3, 0.5f, true, 310, TextContainer::kAlignCenter, TextContainer::kAlignMiddle)) {
        name->setPosition(-240, 174);
        subViewNode->addChild(name.get());
    }
    if (auto box = createNormalBoxedAreaAtPosition(engine::Vec2(190, 50), 350, 270, -1)) {
        box->removeFromParent();
        textHolder->addChild(box.get());
    }
    if (auto icon = QVUtils::createSprite(info->icon, engine::Vec2(-240, 30), 1.1f))
        textHolder->addChild(icon.get());
    if (auto plate = nineBox("shop_number_bg", 272, 80, 10)) {
        plate->setPosition(190, 104);
        plate->tintToColor({0, 0, 0});
        plate->updateOpacity(0.4f);
        textHolder->addChild(plate.get());
    }
    if (auto effect = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(info->effectTextKey), 3, 0.38f, true)) {
        effect->setPosition(186, 104);
        textHolder->addChild(effect.get());
    }
    const auto found = unlockedArsenalProducts().find(item);
    if (found == unlockedArsenalProducts().end())
        return;
    const FactoryProductCfg& product = found->second;
    const engine::Vec2 at(190, -22);
    // The button is created for the first weapon shown and reused afterwards, with only its price
    // changed.
    if (!arsenalBuyButton) {
        arsenalBuyButton = createBuybuttonWithType(174, kArsenalProduce, product.smeltingPrice);
        if (arsenalBuyButton)
            arsenalBuyButton->setPosition(at);
        startButtonPosition = at;
    } else {
        arsenalBuyButton->updatePrice(product.smeltingPrice);
    }
    if (!arsenalBuyButton)
        return;
    auto label = TextContainer::create(text("TEXT_BUTTON_ARSENAL_PRODUCE"), 3, 0.4f, true, 310, TextContainer::kAlignCenter,
                                       TextContainer::kAlignMiddle);
    if (label) {
        label->setPosition(at.x, at.y + arsenalBuyButton->lookRect.size.height / 2 + 16);
        textHolder->addChild(label.get());
    }
    // The highlight of the previous weapon is dropped first; only the last case below turns it on
    // again.
    stopHighlightingButtonWithButtonItem(arsenalBuyButton);
    // During this tutorial the limit is set out of reach, so a full stock cannot block the guided
    // production.
    const int32_t limit = TutorialLayer::isCurrentTutorial('n') ? 100000 : data->getMaxAmmoForEquipmen(item);
    const auto button = buttonWithId(kArsenalProduce);
    // The cases are tried in order of weight: a level too low hides the question of stock, and a
    // full stock that of the price.
    if (plantLevel(kArsenal) < product.arsenalLevel) {
        arsenalBuyButton->updateToUnlockedAtLevel(product.arsenalLevel);
    } else if ((record ? record->amount : 0) >= limit) {
        arsenalBuyButton->showDisabledState();
        if (button)
            button->disableButton();
        if (label)
            label->updateText(text("TEXT_ARSENAL_ZOMBIE_NUMBER_MAX"));
    } else if (data->currentMachinekSmelting() < product.smeltingPrice) {
        // Enabling is needed here too, because the weapon shown before may have disabled the
        // shared button. With too little smelting it gets neither the enabled look nor the
        // highlight.
        if (button)
            button->enableButton();
    } else {
        if (button)
            button->enableButton();
        arsenalBuyButton->showEnabledState();
        highlightButtonWithButtonItem(arsenalBuyButton);
    }
}

// The strip's container and its scroll are detached separately, then the holders are emptied but
// kept, since createHomelandView fills them again.
void ZombieListDialog::clearWeaponsFactoryProduct()
{
    arsenalTabs().clear();
    if (tabStrip.container)
        tabStrip.container->removeFromParent();
    if (tabStrip.scroll)
        tabStrip.scroll->removeFromParent();
    subViewNode->removeAllChildren();
    textHolder->removeAllChildren();
}

// Moves from the chosen weapon to the choice of its workers. It only checks that there is enough
// smelting and takes none itself.
void ZombieListDialog::produceArsenalItem()
{
    const auto found = unlockedArsenalProducts().find(shownWeaponItem);
    if (found == unlockedArsenalProducts().end())
        return;
    // Held by value, so the row stays the same whatever the calls below do to the shared table.
    const FactoryProductCfg product = found->second;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // The top-up adds just what is missing: at a price of 50 with 20 in hand, 30 are added, and
    // the check further down then passes.
    if (TutorialLayer::isCurrentTutorial('n')) {
        // The guided production is never short of smelting.
        if (data->currentMachinekSmelting() < product.smeltingPrice)
            data->addMachinekSmelting(product.smeltingPrice - data->currentMachinekSmelting());
        const engine::Size v = HardwareDetection::realWinSize();
        pointArrow(engine::Vec2(v.width / 2 - 290, v.height / 2 + 50), UIArrowRotationMinus90, 0);
        noAnmiateOut = true;
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(89, 1);
    }
    // This has to come before the view is cleared, so that a refusal leaves the product view as it
    // was.
    if (data->currentMachinekSmelting() < product.smeltingPrice)
        return;
    clearWeaponsFactoryProduct();
    // The button is hidden on its own rather than dropped, as the dialog keeps it for reuse.
    if (arsenalBuyButton)
        arsenalBuyButton->setVisible(false);
    if (auto button = buttonWithId(kArsenalProduce))
        button->disableButton();
    // The row is searched by item and tier, because one weapon can have a row per tier. The index
    // stays -1 if nothing matches. It must be set before createHomelandView, where the sorting by
    // master and the production preview both use it.
    chosenProductIndex = -1;
    for (std::size_t row = 0; row < arsenalProducts.size(); ++row)
        if (arsenalProducts[row].itemId == product.itemId && arsenalProducts[row].tier == product.tier)
            chosenProductIndex = static_cast<int32_t>(row);
    if (arsenalCallback)
        arsenalCallback(chosenProductIndex);
    createHomelandView();
}
