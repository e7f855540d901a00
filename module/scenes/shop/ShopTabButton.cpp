/*
 * Builds one tab button of the shop and keeps its look in step with the player's data. A tab id is
 * first resolved to a sub-view type and to the equipment, accessory or machine behind it; the two
 * build steps then read these fields to create the picture, price, lock, count and upgrade parts.
 * Right after the build, price and lock parts are both visible where they exist, so
 * subViewUpdated() has to run before the button shows a proper state. That method hides the parts
 * that share the lower edge and shows those that fit ownership and level. The static functions at
 * the end translate between tab ids and the ids of the goods, and their ranges have to agree with
 * the ones used during initialisation.
 */
#include "module/scenes/shop/ShopTabButton.h"

#include <array>

#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

struct TabItem {
    TabButtons tab;
    ShopSubViewTypes type;
    int32_t equipmentId;
};

// The equipment and consumable tabs with their sub-view and item.
constexpr std::array<TabItem, 18> kEquipmentTabs{{
    {1, SHOP_SUBVIEW_HARPOONS, 0},   {2, SHOP_SUBVIEW_HARPOONS, 1},     {3, SHOP_SUBVIEW_HARPOONS, 2},
    {4, SHOP_SUBVIEW_GUNS, 4},       {5, SHOP_SUBVIEW_GUNS, 5},         {6, SHOP_SUBVIEW_GUNS, 7},
    {7, SHOP_SUBVIEW_GUNS, 8},       {8, SHOP_SUBVIEW_CONSUMABLES, 20}, {9, SHOP_SUBVIEW_CONSUMABLES, 21},
    {10, SHOP_SUBVIEW_AMMO, 11},     {11, SHOP_SUBVIEW_AMMO, 12},       {12, SHOP_SUBVIEW_AMMO, 14},
    {13, SHOP_SUBVIEW_CONSUMABLES, 19}, {14, SHOP_SUBVIEW_CONSUMABLES, 18}, {15, SHOP_SUBVIEW_AMMO, 15},
    {16, SHOP_SUBVIEW_JETPACKS, 22}, {17, SHOP_SUBVIEW_JETPACKS, 23},   {18, SHOP_SUBVIEW_CONSUMABLES, 24},
}};

constexpr engine::Color3B kChosenBackground{70, 70, 66};
constexpr engine::Color3B kOtherBackground{76, 76, 71};
constexpr engine::Color3B kPlateColour{46, 46, 43};

std::shared_ptr<ScalableBgSprite> tabBox(const std::string& prefix, float width, float height, float corner)
{
    return ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", prefix, width, height, corner, 0.0f);
}

// Null nodes are accepted because many parts exist for some sub-view types only. The update code
// can therefore switch a part without asking whether this tab has it.
template <typename Node>
void setShown(const std::shared_ptr<Node>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Consumables and ammunition also carry an equipment id but are left out: they are counted in
// units, whereas these three types are owned once and then show an upgrade bar.
bool isEquipmentType(ShopSubViewTypes type)
{
    return type == SHOP_SUBVIEW_HARPOONS || type == SHOP_SUBVIEW_GUNS || type == SHOP_SUBVIEW_JETPACKS;
}

} // namespace

std::shared_ptr<ShopTabButton> ShopTabButton::createWithItemId(TabButtons tabId)
{
    return qv_engine_allocator<ShopTabButton>::allocWith([tabId](ShopTabButton& tab) { return tab.initWithItemId(tabId); });
}

ShopTabButton::~ShopTabButton() = default;

bool ShopTabButton::initWithItemId(TabButtons id)
{
    tabId = id;
    // Equipment id 0 is a real item, the one of tab 1, so -3 stands for "no equipment" and
    // unlockLevel() tests for exactly that value.
    equipmentId = -3;
    for (const TabItem& row : kEquipmentTabs) {
        if (row.tab == id) {
            subViewType = row.type;
            equipmentId = row.equipmentId;
        }
    }
    // The accessory range is covered completely by accessoryIdWithTabId(), so its fallback of 0
    // cannot come up here. Squeezer tabs use a plain offset: tab 95 is machine 2 and tab 143 is
    // machine 50.
    if (id >= 50 && id <= 91) {
        subViewType = SHOP_SUBVIEW_ACCESSORIES;
        accessoryId = accessoryIdWithTabId(id);
    } else if (id >= kTabFirstSqueezer && id <= 143) {
        subViewType = SHOP_SUBVIEW_SQUEEZERS;
        machineId = id - 93;
    } else if (id == kTabMainMenu) {
        subViewType = SHOP_SUBVIEW_MAIN_MENU;
    } else if (id == kTabDrones) {
        subViewType = SHOP_SUBVIEW_DRONES;
    } else if (id == kTabSummon) {
        subViewType = SHOP_SUBVIEW_SUMMON;
    }
    // Has to come last, because the build steps behind init() choose their parts by the type and
    // ids set above.
    return init();
}

bool ShopTabButton::init()
{
    // The flag is handed to initOnFrame() below. An init() call that arrives while it is set does
    // the base sprite's work alone and does not start a second build.
    if (settingUpSprite)
        return engine::Sprite::init();
    if (!initOnFrame(*this, settingUpSprite, "empty_popup.png"))
        return false;
    // The item look hangs its parts on contentNode and iconHolder, which the common look creates,
    // so this order is fixed.
    buildCommonLook();
    buildItemLook();
    return true;
}

void ShopTabButton::buildCommonLook()
{
    contentNode = QVUtils::createSprite();
    addChild(contentNode.get());
    background = tabBox("tab_button_color", 178, 164, 50);
    border = tabBox("tab_button_border", 178, 164, 50);
    pressedBorder = tabBox("tab_button_pressed_border", 178, 164, 50);
    if (background) {
        background->tintToColor({65, 65, 63});
        contentNode->addChild(background.get());
    }
    for (const auto& frame : {border, pressedBorder})
        if (frame)
            contentNode->addChild(frame.get());
    setShown(pressedBorder, false);

    iconHolder = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 20), 1.0f, engine::Vec2(0, 0));
    // The resting position is stored because subViewUpdated() works out the pressed position from
    // it. Repeated updates thus cannot make the icon drift.
    iconHolderHome = engine::Vec2(0, 20);
    if (iconHolder)
        addChild(iconHolder.get());

    shine = tabBox("tab_button_shine", 142, 128, 24);
    shineHome = engine::Vec2(0, 33);
    if (shine) {
        // The box is created at 142 by 128 and then resized to its real 154 by 74. The opacity set
        // below lasts until the first subViewUpdated(), which changes it to 0.15 or 0.
        shine->updateDimensionsWithWidth(154, 74);
        auto shineNode = QVUtils::createSprite();
        addChild(shineNode.get());
        shineNode->addChild(shine.get());
        shine->setPosition(shineHome);
        shine->updateOpacity(0.25f);
    }

    // The plate lies behind either the price or the lock text, and the upgrade bar takes the same
    // spot at -38. The update code therefore shows the plate or the bar, not both.
    numberPlate = tabBox("shop_number_bg", 122, 28, 10);
    if (numberPlate) {
        numberPlate->setPosition(0, -38);
        contentNode->addChild(numberPlate.get());
    }

    // These defaults give tabs without levels a valid bar of 0 out of 1, which stays hidden for
    // them.
    int current = 0;
    int maximum = 1;
    // Equipment has two upgrade tracks that the bar adds up: levels 2 and 1 with maxima of 5 and 3
    // give 3 out of 8. Without a record the current level stays 0.
    if (isEquipmentType(subViewType)) {
        const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(equipmentId));
        const auto record = GameData::sharedData()->equipmentDataWithId(equipmentId);
        if (record)
            current = record->upgradeLevel1 + record->upgradeLevel2;
        maximum = info->maxUpgradeLevel1 + info->maxUpgradeLevel2;
    } else if (subViewType == SHOP_SUBVIEW_SQUEEZERS) {
        // The real product level is filled in by showSqueezerProduct() once the machine is bought.
        current = 0;
        maximum = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machineId))->maxProductLevel;
    }
    upgradeBar = UpgradeProgressBar::createWithCurrentLevel(current, maximum, 150);
    if (upgradeBar) {
        upgradeBar->setPosition(0, -38);
        upgradeBar->setScale(0.8f);
        upgradeBar->setVisible(false);
        contentNode->addChild(upgradeBar.get());
    }
}

void ShopTabButton::buildItemLook()
{
    std::string pictureFrame;
    float pictureScale = 0.5f;
    std::string currencyFrame;
    int32_t price = 0;
    if (isEquipmentType(subViewType) || subViewType == SHOP_SUBVIEW_CONSUMABLES || subViewType == SHOP_SUBVIEW_AMMO) {
        const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(equipmentId));
        pictureFrame = info->icon;
        // Consumables are sold one unit at a time for the premium currency, also those with a coin price.
        const bool premium = info->premiumPrice > 0 && !info->premiumProductId.empty();
        // Equipment shows its coin price even if premium data exists. The other goods switch to
        // the premium price only when both the price and its product id are set; a premium price
        // of 5 without a product id still shows coins.
        if (isEquipmentType(subViewType)) {
            currencyFrame = "popup_coin_icon.png";
            price = info->coinPrice;
        } else {
            currencyFrame = premium ? "premium_amount_icon_currency.png" : "cash_amount_icon_currency.png";
            price = premium ? info->premiumPrice : info->coinPrice;
        }
    } else if (subViewType == SHOP_SUBVIEW_ACCESSORIES) {
        const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessoryId));
        pictureFrame = info->tabIcon;
        pictureScale = 1.0f;
        price = info->price;
        // Rewards that are not sold (the festival and sign-in ones, 39) show no currency.
        const bool notSold = accessoryId == 31 || accessoryId == 37 || (accessoryId >= 39 && accessoryId <= 42);
        // An empty currencyFrame is the sign, tested further down, that no currency icon is to be
        // created.
        if (!notSold && !info->socialPage)
            currencyFrame = info->currency == CurrencyTypePremium ? "premium_amount_icon_currency.png"
                                                                  : "cash_amount_icon_currency.png";
    } else if (subViewType == SHOP_SUBVIEW_SQUEEZERS) {
        pictureScale = 0.6f;
        currencyFrame = "cash_amount_icon_currency.png";
        price = MachineInfo::buildCostWithId(static_cast<MachineIds>(machineId));
        // The holder was already placed at (0, 20) by the common look, so the new home must be
        // stored and also applied here. Storing it alone would leave the icon in the old place
        // until the next update.
        iconHolderHome = engine::Vec2(0, -10);
        if (iconHolder)
            iconHolder->setPosition(iconHolderHome);
    }

    if (iconHolder) {
        // Squeezers have no frame name at this point. They get empty sprites, whose frames
        // showSqueezerProduct() sets according to the product level.
        pictureShadow = pictureFrame.empty() ? QVUtils::createSprite() : QVUtils::createSprite(pictureFrame);
        picture = pictureFrame.empty() ? QVUtils::createSprite() : QVUtils::createSprite(pictureFrame);
        if (pictureShadow) {
            pictureShadow->setColor({0, 0, 0});
            // 51 out of 255 makes the shadow 20 percent opaque.
            pictureShadow->setOpacity(51);
            pictureShadow->setPosition(shadowOffset);
            pictureShadow->setScale(pictureScale);
            iconHolder->addChild(pictureShadow.get());
        }
        if (picture) {
            picture->setScale(pictureScale);
            iconHolder->addChild(picture.get());
        }
    }

    // The lock and the currency icon sit at almost the same place, at heights -34 and -37, so the
    // lock parts and the price parts have to be shown in turn.
    lockIcon = QVUtils::createSprite("popup_lock_icon.png", engine::Vec2(51, -34), 0.5f);
    if (lockIcon)
        contentNode->addChild(lockIcon.get());
    if (!currencyFrame.empty()) {
        currencyIcon = QVUtils::createSprite(currencyFrame, engine::Vec2(51, -37), 0.6f);
        if (currencyIcon)
            contentNode->addChild(currencyIcon.get());
    }
    // Of these three types, accessories are the one for which subViewUpdated() shows the mark; for
    // the other two it hides it.
    if (subViewType == SHOP_SUBVIEW_CONSUMABLES || subViewType == SHOP_SUBVIEW_AMMO ||
        subViewType == SHOP_SUBVIEW_ACCESSORIES) {
        checkMark = QVUtils::createSprite("popup_check_icon.png", engine::Vec2(0, -40), 0.8f);
        if (checkMark)
            contentNode->addChild(checkMark.get());
    }
    if (subViewType == SHOP_SUBVIEW_CONSUMABLES || subViewType == SHOP_SUBVIEW_AMMO) {
        countBubble = QVUtils::createSprite();
        countBubble->setPosition(74, 67);
        // The high order of 1000 keeps the bubble above the other children of contentNode.
        contentNode->addChild(countBubble.get(), 1000);
        for (const char* frame : {"equipment_timer_bg.png", "equipment_timer_progress_bar.png"})
            if (auto part = QVUtils::createSprite(frame, engine::Vec2(0, 0), 0.6f))
                countBubble->addChild(part.get());
        countText = TextContainer::create("0", 1, 0.5f, true, 50);
        if (countText)
            countBubble->addChild(countText.get());
    }

    // The two Chinese labels mean "festival only" and "obtained by signing in". The social page
    // test comes first and so wins over the id tests. An id that matches none of them, such as 39
    // without a social page, gets no label.
    if (subViewType == SHOP_SUBVIEW_ACCESSORIES) {
        std::string label;
        if (ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessoryId))->socialPage)
            label = TextManager::sharedManager()->localizedStringForKey("TEXT_UI_LIKE_US_ON_FACEBOOK");
        else if (accessoryId == 31 || accessoryId == 40 || accessoryId == 41 || accessoryId == 42)
            label = "节日限定";
        else if (accessoryId == 37)
            label = "签到获取";
        if (!label.empty()) {
            accessoryLabel = TextContainer::create(label, 0, 0.3f, true, 82, TextContainer::kAlignRight,
                                                   TextContainer::kAlignMiddle);
            if (accessoryLabel) {
                accessoryLabel->setPosition(51, -38);
                addChild(accessoryLabel.get());
            }
        }
    }
    // Accessory 39 is named here although labelStandsForPrice() already covers it for accessory
    // tabs.
    if (!labelStandsForPrice() && accessoryId != 39) {
        priceLabel = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", QVUtils::sprintf("%d", price)));
        if (priceLabel) {
            priceLabel->setPosition(29, -38);
            // Anchoring at the right edge makes longer prices grow to the left, away from the
            // currency icon at x = 51.
            priceLabel->setAnchorPoint(engine::Vec2(1, 0.4f));
            priceLabel->setScale(0.3f);
            addChild(priceLabel.get());
        }
    }
    // Accessories have no level lock in subViewUpdated() and so need no text. For the rest the
    // level is written once, at build time.
    if (subViewType != SHOP_SUBVIEW_ACCESSORIES) {
        lockText = TextContainer::create(TextManager::sharedManager()->localizedStringWithNumber("TEXT_SHOP_UNLOCKS_AT_LEVEL", unlockLevel()), 3, 0.3f, true, 82,
                                         TextContainer::kAlignRight, TextContainer::kAlignMiddle);
        if (lockText) {
            lockText->setPosition(29, -38);
            addChild(lockText.get());
        }
    }
}

// True for accessories that show a label, or nothing, where the price would be. Accessory 31 is
// not in the list, so showPriceParts() names it separately. The type test comes first so that
// other tabs do not look up an accessory.
bool ShopTabButton::labelStandsForPrice() const
{
    return subViewType == SHOP_SUBVIEW_ACCESSORIES &&
           (accessoryId == 37 || accessoryId == 39 || accessoryId == 40 || accessoryId == 41 || accessoryId == 42 ||
            ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessoryId))->socialPage);
}

// Tabs with neither a machine nor equipment return 0, so a level comparison does not lock them.
int32_t ShopTabButton::unlockLevel() const
{
    if (subViewType == SHOP_SUBVIEW_SQUEEZERS)
        return MachineInfo::infoWithMachineId(static_cast<MachineIds>(machineId))->levelWhenCanBuild;
    if (equipmentId != -3)
        return ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(equipmentId))->unlockLevel;
    return 0;
}

void ShopTabButton::showPriceParts(bool shown)
{
    setShown(priceLabel, shown);
    setShown(numberPlate, shown);
    setShown(currencyIcon, shown);
    // The label of accessory 31 stays visible whatever is asked for, even once it is owned. The
    // other labels come and go with the price parts.
    if (labelStandsForPrice() || accessoryId == 31)
        setShown(accessoryLabel, shown || accessoryId == 31);
}

void ShopTabButton::showLockParts(bool shown)
{
    setShown(lockText, shown);
    setShown(lockIcon, shown);
    // The plate is shared with the price parts. Showing the lock turns it on, but hiding the lock
    // leaves it alone, so that this call cannot take the plate away from a visible price.
    if (shown)
        setShown(numberPlate, true);
}

// Works out the whole state anew from the chosen tab and the player's data, so it can be called
// after any purchase, level change or tab switch without knowing the previous state.
void ShopTabButton::subViewUpdated(TabButtons chosenTab)
{
    chosen = chosenTab == tabId;
    if (shine) {
        // The chosen tab looks pressed in: shine and icon move 3 units down from their home
        // positions, the shine fades to 0 and the borders swap.
        shine->setPosition(chosen ? shineHome - engine::Vec2(0, 3) : shineHome);
        shine->updateOpacity(chosen ? 0.0f : 0.15f);
    }
    if (iconHolder)
        iconHolder->setPosition(chosen ? iconHolderHome - engine::Vec2(0, 3) : iconHolderHome);
    setShown(border, !chosen);
    setShown(pressedBorder, chosen);
    if (background)
        background->tintToColor(chosen ? kChosenBackground : kOtherBackground);
    if (numberPlate)
        numberPlate->tintToColor(kPlateColour);

    // Everything along the lower edge is hidden first, so each case below names just what it wants
    // to show. A case that shows nothing leaves the edge empty.
    setShown(upgradeBar, false);
    showPriceParts(false);
    showLockParts(false);
    setShown(numberPlate, false);

    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t level = data->playerLevel();
    // A missing record means that the player has none of the item, so the bubble shows 0.
    const auto refreshCount = [&](const std::shared_ptr<GameDataForEquipment>& record) {
        setShown(countBubble, true);
        if (countText)
            countText->updateText(QVUtils::sprintf("%d", record ? record->amount : 0));
    };
    switch (subViewType) {
    case SHOP_SUBVIEW_HARPOONS:
    case SHOP_SUBVIEW_GUNS:
    case SHOP_SUBVIEW_JETPACKS: {
        // Ownership is asked before the level, so equipment already bought keeps its upgrade bar
        // even if the player's level is below the unlock level.
        const auto record = data->equipmentDataWithId(equipmentId);
        if (record && record->bought) {
            setShown(upgradeBar, true);
            if (upgradeBar)
                upgradeBar->updateCurrentLevel(record->upgradeLevel1 + record->upgradeLevel2);
        } else if (level < unlockLevel()) {
            showLockParts(true);
        } else {
            showPriceParts(true);
        }
        break;
    }
    case SHOP_SUBVIEW_CONSUMABLES: {
        setShown(checkMark, false);
        setShown(countBubble, false);
        // Consumables depend on the level alone, as they have no lasting ownership. While locked
        // they show no count.
        if (level < unlockLevel()) {
            showLockParts(true);
        } else {
            showPriceParts(true);
            refreshCount(data->equipmentDataWithId(equipmentId));
        }
        break;
    }
    case SHOP_SUBVIEW_AMMO: {
        setShown(checkMark, false);
        setShown(countBubble, false);
        // The ammunition id finds its gun's record: the stock is sold only once the gun is owned.
        const auto record = data->equipmentDataWithId(equipmentId);
        if (record && record->bought) {
            showPriceParts(true);
            refreshCount(record);
        } else {
            showLockParts(true);
        }
        break;
    }
    // An owned accessory swaps its price for the check mark; one not owned shows the price parts
    // at any level.
    case SHOP_SUBVIEW_ACCESSORIES: {
        const auto record = data->accessoryDataWithId(accessoryId);
        const bool owned = record && record->bought;
        setShown(checkMark, owned);
        if (!owned)
            showPriceParts(true);
        break;
    }
    case SHOP_SUBVIEW_SQUEEZERS:
        showSqueezerProduct();
        break;
    // The main menu, drone and summon tabs have nothing to buy, so their price and lock parts stay
    // hidden after the reset above.
    default:
        break;
    }
}

// Picks the picture by the product the machine makes at its current level, so an upgrade changes
// the icon at the next update. A machine without a record is shown with the product of level 0.
void ShopTabButton::showSqueezerProduct()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const auto record = data->machineDataWithIdNumber(machineId);
    const auto info = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machineId));
    const int productLevel = record ? record->productLevel : 0;
    const auto product = ProductsInfo::infoWithProductId(ProductsInfo::productIdWithProductType(info->productType, productLevel));
    // The shadow is a second copy of the picture, so frame, anchor and scale must change on both
    // or their outlines would no longer match. Machines 48 to 50 use the smaller scale.
    for (const auto& sprite : {picture, pictureShadow}) {
        if (!sprite)
            continue;
        sprite->setAnchorPoint(product->anchorPoint);
        VorbelUtil::changeFrameForSprite(sprite.get(), product->iconFrame);
        sprite->setScale(machineId > 47 ? 0.45f : 0.6f);
    }
    // A locked product appears as a black silhouette at 178 of 255, about 70 percent, and its
    // shadow drops from 20 to about 10 percent.
    const bool locked = data->playerLevel() < info->levelWhenCanBuild;
    if (picture) {
        picture->setPosition(product->tabIconPosition);
        picture->setColor(locked ? engine::Color3B{0, 0, 0} : engine::Color3B{255, 255, 255});
        picture->setOpacity(locked ? 178 : 255);
    }
    if (pictureShadow) {
        pictureShadow->setColor({0, 0, 0});
        // The picture's position varies with the product, so the shadow offset is added to it
        // afresh each time.
        pictureShadow->setPosition(product->tabIconPosition + shadowOffset);
        pictureShadow->setOpacity(locked ? 25 : 51);
    }
    if (record && record->bought) {
        setShown(upgradeBar, true);
        if (upgradeBar)
            upgradeBar->updateCurrentLevel(record->productLevel);
    } else if (locked) {
        showLockParts(true);
    } else {
        showPriceParts(true);
    }
}

void ShopTabButton::removeHelperIcon()
{
    // The pointer must be detached before the reference is dropped. A second call finds it null
    // and changes nothing.
    if (missionPointer)
        missionPointer->removeFromParent();
    missionPointer.reset();
    missionPointerShown = false;
}

// Turns an equipment id into its tab by a list, since the ids have gaps: 5 is tab 5 but 7 is tab
// 6. Id 0 has no case of its own and gets its tab 1 from the default, as does every id not listed,
// so a result of 1 does not prove a match.
TabButtons ShopTabButton::tabButtonIdWithEquipmentId(int32_t id)
{
    switch (id) {
    case 1: return 2;
    case 2: return 3;
    case 4: return 4;
    case 5: return 5;
    case 7: return 6;
    case 8: return 7;
    case 20: return 8;
    case 21: return 9;
    case 24: return 18;
    default: return 1;
    }
}

TabButtons ShopTabButton::tabButtonIdWithMachineId(int32_t id)
{
    // Machine 2 gives tab 95 and machine 50 gives tab 143, the reverse of the offset in
    // initWithItemId(). Other ids fall back to the first squeezer tab.
    return id >= 2 && id <= 50 ? id + 93 : kTabFirstSqueezer;
}

// Tabs do not follow the order of the accessory ids, so runs with a constant offset alternate with
// single cases: 16 becomes 77, 32 becomes 72 and 37 becomes 86. Accessory 1 gets its tab 52 from
// the final return. A changed run must be changed in accessoryIdWithTabId() as well.
TabButtons ShopTabButton::tabButtonIdWithAccessoryId(int32_t id)
{
    if (id == 2) return 51;
    if (id >= 3 && id <= 15) return id + 50;
    if (id >= 16 && id <= 21) return id + 61;
    if (id == 22) return 66;
    if (id == 23) return 67;
    if (id == 24) return 68;
    if (id == 26) return 69;
    if (id == 31) return 50;
    if (id >= 32 && id <= 36) return id + 40;
    if (id >= 37 && id <= 42) return id + 49;
    return 52;
}

int32_t ShopTabButton::machineIdWithTabId(TabButtons id)
{
    // Tab ids outside 95 to 143 give machine 1, so the result is a positive machine id for any
    // input.
    return id >= 95 && id <= 143 ? id - 93 : 1;
}

// Covers tabs 50 to 91 without a gap and gives each of them a different accessory from 1 to 42;
// for example, tab 72 is 32, tab 77 is 16 and tab 86 is 37. The 0 at the end is reached only by
// ids outside that range.
int32_t ShopTabButton::accessoryIdWithTabId(TabButtons id)
{
    if (id == 50) return 31;
    if (id == 51) return 2;
    if (id == 52) return 1;
    if (id >= 53 && id <= 65) return id - 50;
    if (id == 66) return 22;
    if (id == 67) return 23;
    if (id == 68) return 24;
    if (id == 69) return 26;
    if (id == 70) return 29;
    if (id == 71) return 30;
    if (id >= 72 && id <= 76) return id - 40;
    if (id >= 77 && id <= 82) return id - 61;
    if (id == 83) return 25;
    if (id == 84) return 27;
    if (id == 85) return 28;
    if (id >= 86 && id <= 91) return id - 49;
    return 0;
}
