// The shop's item sub-views: equipment with its two upgrade tracks, consumables up to their stock limits,
// accessories with the ship toggles, squeezers, drones and the strengthening view. Each is built from the
// design tables and the player data every time its tab is shown.

#include "module/scenes/shop/ShopScreen.h"

#include "module/data/GameData.h"
#include "module/data/GameDataForRankInfo.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/ui/ScalableBgSprite.h"

#include <array>
#include <cmath>
#include <functional>
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/net/GameDataNew.h"
#include "module/util/QVAllocator.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/UpgradeBlock.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/util/GameSettings.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

// These numbers select the look in createBuybuttonWithType. addPriceButton compares against
// CurrencyTypePremium alone, so any other currency value falls back to the coin look; callers with
// further currency types map them to one of the two first.
constexpr int kCoinLook = 63;
constexpr int kPremiumLook = 64;

/// Premium price buttons carry their server product: the server prices the order, not the button.
std::shared_ptr<BuyButton> addPriceButton(ShopScreen& shop, int32_t buttonId, int32_t currency, int32_t price,
                                          const std::string& productId, const engine::Vec2& at)
{
    // The button is created under buttonId before anything looks it up, because the product below
    // is attached through buttonWithId rather than through the returned object. Callers may rely
    // on the same lookup once this returns a button.
    auto button = shop.createBuybuttonWithType(currency == CurrencyTypePremium ? kPremiumLook : kCoinLook, buttonId, price);
    // A null result is passed on to the caller, which has to cope with a sub-view that has no
    // price button.
    if (!button)
        return nullptr;
    button->setPosition(at);
    // Coin buttons leave here without a product. The equipment and accessory views assign one
    // themselves after the call, so an early return placed between the two steps would lose it.
    if (currency == CurrencyTypePremium)
        shop.buttonWithId(buttonId)->serverProductId = productId;
    return button;
}

// The width is the room the text gets, in layout units. Titles go into subViewContainer, while
// shadows, glows and the large item pictures of the equipment and consumable views go into
// overlayNode.
void addTitle(ShopScreen& shop, const std::string& text, const engine::Vec2& at, float width)
{
    if (auto label = TextContainer::create(text, 3, 0.5f, true, width)) {
        label->setPosition(at);
        shop.subViewContainer->addChild(label.get());
    }
}

/// The shadow under an item's picture.
void addItemShadow(ShopScreen& shop, const engine::Vec2& at, float scaleX, float scaleY)
{
    // Shadow, glow and picture share overlayNode and are added without a z-order, so the order of
    // the calls is what stacks them: shadow first, then glow, then picture.
    if (auto shadow = QVUtils::createSprite("shop_item_shadow.png", at)) {
        shadow->setScaleX(scaleX);
        shadow->setScaleY(scaleY);
        shop.overlayNode->addChild(shadow.get());
    }
}

/// The grey glow that pulses slowly behind a consumable's or an accessory's picture.
void addSlowGlow(ShopScreen& shop, const engine::Vec2& at)
{
    // The sprite is kept in the member glowSprite, unlike the shadow, so that code outside this
    // function can go on animating it after the view is built.
    shop.glowSprite = QVUtils::createSprite("big_icon_glow.png", at, 1.5f);
    if (shop.glowSprite) {
        shop.glowSprite->setOpacity(229);
        shop.glowSprite->setColor({178, 178, 178});
        shop.overlayNode->addChild(shop.glowSprite.get());
    }
    // The flag is set even when the sprite could not be created. createEquipmentSubView sets it to
    // false for its own glow, so each view states the pulse it wants and nothing carries over from
    // the tab shown before.
    shop.useSlowGlow = true;
}

/// The price, currency and product of the next level of an upgrade track.
struct TrackPrice {
    int32_t price = 0;
    int32_t currency = CurrencyTypeCoins;
    std::string productId;
};

// The level is the one the player has now, and the result is what the step up from it costs: at
// level 2 it describes the upgrade from 2 to 3. Tracks are counted from 1 here, while the arrays
// in createEquipmentSubView count from 0, hence the track + 1 in its call.
TrackPrice trackPrice(ShopSubViewTypes type, EquipmentIds item, int track, int level)
{
    // Guns have price, currency and product per level, with ammo on track 1 and refill time on the
    // other. The remaining equipment uses the general upgrade prices, which are paid in coins and
    // have no product.
    if (type == SHOP_SUBVIEW_GUNS) {
        if (track == 1)
            return {ItemsInfo::ammoUpgradePriceForItemId(item, level), ItemsInfo::ammoUpgradeCurrencyTypeForItemId(item, level),
                    ItemsInfo::ammoUpgradeJewelProductID(item, level)};
        return {ItemsInfo::refillTimeUpgradePriceForItemId(item, level),
                ItemsInfo::refillTimeUpgradeCurrencyTypeForItemId(item, level), ItemsInfo::refillTimeUpgradeJewelProductID(item, level)};
    }
    return {track == 1 ? ItemsInfo::generalUpgrade1PriceForItemId(item, level) : ItemsInfo::generalUpgrade2PriceForItemId(item, level),
            CurrencyTypeCoins, ""};
}

} // namespace

namespace {

/// The values of one upgrade row: current and added value with their units.
struct RowValues {
    // Both pointers refer to string literals in upgradeRowValues and are not owned. The title is a
    // text key that still has to be localized, whereas the unit is already display text.
    const char* icon;
    const char* titleKey;
    int32_t value;
    // The gain from one more level, not the new total: a value of 150 with 50 added is shown as
    // 150 and +50.
    int32_t added;
    std::string unit;
};

std::string unitText(const std::string& unit)
{
    // Some languages want a space between number and unit, so "%" becomes " %" there. An empty
    // unit stays empty, which keeps a stray space from following plain counts such as ammo.
    return !unit.empty() && TextManager::useSpaceAfterUnit() ? " " + unit : unit;
}

// Index 0 belongs to the first upgrade track and index 1 to the second; createEquipmentSubView
// uses the same index for levels, maxima, button ids and rows, so the order must not change.
std::array<RowValues, 2> upgradeRowValues(EquipmentIds item, const ItemsInfo& info, int level1, int level2)
{
    const std::string feet = TextManager::sharedManager()->localizedStringForKey("TEXT_SHOP_EQUIPMENT_PROPERTY_FEET");
    // Ammo grows in equal steps with the first track: with a base of 5 and 2 per upgrade, level 3
    // gives 5 + 3 * 2 = 11. The branches without an ammo row ignore it.
    const int ammo = info.baseAmmo + level1 * info.ammoPerUpgrade;
    switch (item) {
    case EquipmentIdHarpoon1:
    case EquipmentIdHarpoon2:
    case EquipmentIdHarpoon3: {
        const auto now = ItemsInfo::harpoonInfoWithId(item, level1, level2);
        // Both levels are raised in one lookup and each row then takes just its own figure. That
        // gives the right gain as long as power depends on the first track alone and rope length
        // on the second alone.
        const auto next = ItemsInfo::harpoonInfoWithId(item, level1 + 1, level2 + 1);
        // The mean of base power and charge power as a rounded percentage: 1.0 and 1.5 give 2.5 *
        // 0.5 * 100 = 125. Both figures are rounded before they are subtracted, so the value plus
        // the gain equals the value shown at the next level.
        const auto power = [](const HarpoonInfo& h) { return static_cast<int32_t>(std::lround(static_cast<double>(h.basePower + h.chargePower) * 0.5 * 100)); };
        // A rope piece counts as two feet, so 10 pieces and a bonus of 2 read as 24 feet.
        const auto rope = [](const HarpoonInfo& h) { return 2 * (h.ropePieces + h.ropePiecesBonus); };
        return {{{"upgrade_icon_harpoon_1.png", "TEXT_EQUIPMENT_SHOP_HARPOON_UPGRADE_1", power(*now), power(*next) - power(*now), "%"},
                 {"upgrade_icon_harpoon_2.png", "TEXT_EQUIPMENT_SHOP_HARPOON_UPGRADE_2", rope(*now), rope(*next) - rope(*now), feet}}};
    }
    case EquipmentIdJetpack:
    case EquipmentIdCityJetpack: {
        const bool city = item == EquipmentIdCityJetpack;
        const auto now = city ? ItemsInfo::jetpackCityInfoWithGeneralLevel1(level1, level2) : ItemsInfo::jetpackInfoWithGeneralLevel1(level1, level2);
        const auto next = city ? ItemsInfo::jetpackCityInfoWithGeneralLevel1(level1 + 1, level2 + 1)
                               : ItemsInfo::jetpackInfoWithGeneralLevel1(level1 + 1, level2 + 1);
        // A base of zero or less yields 0 instead of a division by zero.
        const auto percent = [](float value, float base) { return base > 0 ? static_cast<int32_t>(std::lround(value / base * 100)) : 0; };
        const int32_t power = percent(now->thrust, now->baseThrust);
        const int32_t time = percent(now->fuel, now->baseFuel);
        // The next level is measured against the current record's base so that both percentages
        // share one scale. With a base thrust of 10, going from 12 to 13 shows 120 and +10.
        return {{{"upgrade_icon_jetpack_power.png", "TEXT_EQUIPMENT_SHOP_JETPACK_UPGRADE_1", power, percent(next->thrust, now->baseThrust) - power, "%"},
                 {"upgrade_icon_jetpack_flytime.png", "TEXT_EQUIPMENT_SHOP_JETPACK_UPGRADE_2", time, percent(next->fuel, now->baseFuel) - time, "%"}}};
    }
    case EquipmentIdNetGun:
        return {{{"upgrade_icon_more_ammo_netgun.png", "TEXT_EQUIPMENT_SHOP_BOOSTER_UPGRADE_1_AMMO", ammo, info.ammoPerUpgrade, ""},
                 {"upgrade_icon_catch_netgun.png", "TEXT_EQUIPMENT_NET_GUN_UPGRADE_2", level2 + 1, 1, ""}}};
    case EquipmentIdTranquilizerGun:
        // Both tracks start at 100 percent and gain 50 points per level, so level 2 reads 200 and
        // +50. These figures are written out here and not read from the item table, so a change of
        // the real effect has to be repeated here.
        return {{{"upgrade_icon_damage_tranquilizer.png", "TEXT_EQUIPMENT_TRANQUILIZER_UPGRADE_1", 100 + 50 * level1, 50, "%"},
                 {"upgrade_icon_speed_tranquilizer.png", "TEXT_EQUIPMENT_TRANQUILIZER_UPGRADE_2", 100 + 50 * level2, 50, "%"}}};
    case EquipmentIdTeslaGun:
        return {{{"upgrade_icon_more_ammo_tesla.png", "TEXT_EQUIPMENT_SHOP_BOOSTER_UPGRADE_1_AMMO", ammo, info.ammoPerUpgrade, ""},
                 {"upgrade_icon_chain_tesla.png", "TEXT_EQUIPMENT_TESLA_GUN_UPGRADE_2", level2 + 2, 1, ""}}};
    default:
        // Equipment without a case of its own ends up here, with ammo on the first track and a
        // percentage on the second. A new item shows these icons and titles until it gets a case.
        return {{{"upgrade_icon_more_ammo_freezer.png", "TEXT_EQUIPMENT_SHOP_BOOSTER_UPGRADE_1_AMMO", ammo, info.ammoPerUpgrade, ""},
                 {"upgrade_icon_harpoon_2.png", "TEXT_EQUIPMENT_TRANQUILIZER_UPGRADE_1", 100 + 50 * level2, 50, "%"}}};
    }
}

} // namespace

// Builds one of three views for the item of the current tab: two upgrade rows when it is owned, a
// lock plate while the player's level is too low, or a coin price. Ownership is tested first, so
// an item bought early for premium currency shows its upgrades even below the unlock level.
void ShopScreen::createEquipmentSubView()
{
    const auto tab = tabButtonWithId(currentTab);
    if (!tab)
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const auto item = static_cast<EquipmentIds>(tab->equipmentId);
    const auto info = ItemsInfo::infoWithEquipmentId(item);
    const auto record = data->equipmentDataWithId(item);
    const TextManager* texts = TextManager::sharedManager();

    const bool gun = item == 0 || item == 1 || item == 2 || item == 4 || item == 5 || item == 7 || item == 8;
    // The listed ids get a lower, wider and flatter shadow than the others: it sits at 30 - 80 =
    // -50 with a height scale of 0.25, against -30 and 0.95.
    addItemShadow(*this, engine::Vec2(-240, 30 + (gun ? -80.0f : -60.0f)), gun ? 1.0f : 0.85f, gun ? 0.25f : 0.95f);
    glowSprite = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(-240, 30));
    if (glowSprite) {
        glowSprite->setOpacity(127);
        overlayNode->addChild(glowSprite.get());
    }
    useSlowGlow = false;
    if (auto picture = QVUtils::createSprite(info->icon, engine::Vec2(-240, 30), 1.1f))
        overlayNode->addChild(picture.get());
    addTitle(*this, info->name, engine::Vec2(-240, 164), 350);
    if (auto help = createButtonWithType(40, shopbutton::kEquipmentHelp))
        help->setPosition(-140, 164);

    // The touch state and the look are separate, so both are changed. The look is changed only if
    // the button's container node really is a ButtonGraphics; otherwise the button is disabled
    // without a visible sign.
    const auto disableBuy = [this](int32_t id) {
        if (auto button = buttonWithId(id)) {
            button->disableButton();
            if (auto look = std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()))
                look->showDisabledState();
        }
    };
    // Searches the current missions for an unmet one of the given type for this item. The extra
    // predicate narrows the match; the call below passes one that accepts everything.
    const auto openMission = [&](int32_t type, const std::function<bool(const MissionData&)>& also) {
        for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray())
            if (mission->missionType == type && mission->equipmentId == item && !mission->isMet() && also(*mission))
                return true;
        return false;
    };

    // The record can be null, which counts as not bought. Past this test it is dereferenced
    // freely, and the branch ends in a return so that the buying views below are not drawn on top.
    if (record && record->bought) {
        const auto values = upgradeRowValues(item, *info, record->upgradeLevel1, record->upgradeLevel2);
        const int levels[2] = {record->upgradeLevel1, record->upgradeLevel2};
        const int maxima[2] = {info->maxUpgradeLevel1, info->maxUpgradeLevel2};
        const int32_t ids[2] = {shopbutton::kUpgradeTrack1, shopbutton::kUpgradeTrack2};
        std::shared_ptr<UpgradeBlock> rows[2];
        // The order inside the loop matters: the block is created first, then its price, values
        // and lock states are filled in, and at the end the mission marks are cleared. Missions
        // are applied after the loop, when both rows are in their neutral state.
        for (int track = 0; track < 2; ++track) {
            const TrackPrice next = trackPrice(currentSubViewType, item, track + 1, levels[track]);
            // An empty sprite serves as the parent for the icon, so the block still receives a
            // holder if the icon image cannot be loaded.
            auto holder = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
            if (auto icon = QVUtils::createSprite(values[static_cast<std::size_t>(track)].icon))
                holder->addChild(icon.get());
            rows[track] = createUpgradeBlockToPosition(engine::Vec2(180, track == 0 ? 130.0f : -30.0f), ids[track], holder,
                                                       texts->localizedStringForKey(values[static_cast<std::size_t>(track)].titleKey),
                                                       levels[track], maxima[track], next.currency);
            // A row without a buy button is skipped but stays in the array, so the mission loop
            // below tests the row and its button separately.
            if (!rows[track] || !rows[track]->buyButton)
                continue;
            const RowValues& row = values[static_cast<std::size_t>(track)];
            rows[track]->buyButton->updatePrice(next.price);
            if (auto button = buttonWithId(ids[track]))
                button->serverProductId = track == 0 ? ItemsInfo::ammoUpgradeJewelProductID(item, levels[0])
                                                     : ItemsInfo::refillTimeUpgradeJewelProductID(item, levels[1]);
            rows[track]->updateCurrentPropertyString(QVUtils::sprintf("%d", row.value), unitText(row.unit));
            // The gain is shown while a further level exists. At the maximum the button switches
            // to its max-level state instead, and the gain computed for the level beyond it is not
            // displayed.
            if (levels[track] < maxima[track])
                rows[track]->updateAddedPropertyString(QVUtils::sprintf("+%d", row.added), unitText(row.unit));
            else
                rows[track]->buyButton->updateToMaxLevel();
            // The threshold is 4 for the first harpoon and 0 for other equipment, so with levels
            // from 0 upward just that harpoon's upgrades are held back, up to and including level
            // 3. The number passed on for display must match the threshold.
            if (data->playerLevel() < (item == EquipmentIdHarpoon1 ? 4 : 0))
                rows[track]->buyButton->updateToUnlockedAtLevel(4);
            // While the jetpack mission is open, both upgrade buttons are blocked, for the jetpack
            // as well as for the rest.
            if (jetpackMissionOpen)
                disableBuy(ids[track]);
            // Clears marks that may stand from before, so that a row shows the helper or the
            // highlight only if the mission loop below grants it again.
            rows[track]->hideMissionHelperIcon();
            stopHighlightingButtonWithButtonItem(rows[track]->buyButton);
        }
        for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
            if (mission->missionType != MissionTypeBuyItemUpgrade || mission->equipmentId != item || mission->isMet())
                continue;
            // Upgrade type 0 means the first row, and any other value means the second.
            const auto& row = rows[mission->upgradeType != 0 ? 1 : 0];
            if (!row)
                continue;
            row->showMissionHelperIcon();
            // The helper icon marks the goal regardless of money; the highlight additionally
            // requires enough coins. An amount exactly equal to the price is enough.
            if (row->buyButton && data->currentCashAmount() >= row->buyButton->price)
                highlightButtonWithButtonItem(row->buyButton);
        }
        // The owned view is complete here; everything further down deals with items not yet
        // bought.
        return;
    }

    if (auto box = createNormalBoxedAreaAtPosition(engine::Vec2(180, 50), 350, 268, -1)) {
        // The box is detached and then added to overlayNode, since a node can have one parent at a
        // time. The local shared pointer keeps it alive in between.
        box->removeFromParent();
        overlayNode->addChild(box.get());
    }
    const auto caption = [this](const char* key, const std::shared_ptr<BuyButton>& button, float y) {
        // The caption sits 18 units above the button's upper edge: a button 80 high at y 40 puts
        // it at 40 + 40 + 18 = 98. Without a button the height counts as 0 and the caption is
        // still shown.
        const float h = button ? button->lookRect.size.height : 0;
        if (auto shown = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(key), 3, 0.4f, true, 310)) {
            shown->setPosition(180, y + h / 2 + 18);
            subViewContainer->addChild(shown.get());
        }
    };
    if (data->playerLevel() < info->unlockLevel) {
        float plateY = 50;
        // A locked item can be bought early if it has a premium price and the player has reached
        // level 6. The lock plate then moves up from 50 to 116 to make room for the button and its
        // caption.
        if (info->premiumPrice >= 1 && data->playerLevel() > 5) {
            auto buy = addPriceButton(*this, shopbutton::kBuy, CurrencyTypePremium, info->premiumPrice, info->premiumProductId,
                                      engine::Vec2(180, -20));
            caption("TEXT_EQUIPMENT_SHOP_BUY_WITH_PREMIUM_CURRENCY", buy, -20);
            if (jetpackMissionOpen)
                disableBuy(shopbutton::kBuy);
            plateY = 116;
        }
        if (auto plate = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", 200, 48, 10, 0.0f)) {
            plate->setPosition(180, plateY);
            plate->tintToColor({0, 0, 0});
            plate->updateOpacity(0.4f);
            overlayNode->addChild(plate.get());
        }
        // Places the lock over the plate's right end: the plate is 200 wide and centred on 180, so
        // its edge lies at 280.
        if (auto lock = QVUtils::createSprite("popup_lock_icon.png", engine::Vec2(280, plateY + 8), 0.8f))
            overlayNode->addChild(lock.get());
        if (auto level = TextContainer::create(texts->localizedStringWithNumber("TEXT_SHOP_UNLOCKS_AT_LEVEL", info->unlockLevel), 3, 0.6f, true)) {
            level->setPosition(176, plateY);
            overlayNode->addChild(level.get());
        }
        // Ends the locked view before the coin button, which uses the same button id, can be
        // created.
        return;
    }
    auto buy = addPriceButton(*this, shopbutton::kBuy, CurrencyTypeCoins, info->coinPrice, info->premiumProductId, engine::Vec2(180, 40));
    // The button was created with the coin currency, so addPriceButton gave it no product; it is
    // assigned here.
    if (auto button = buttonWithId(shopbutton::kBuy))
        button->serverProductId = info->premiumProductId;
    caption("TEXT_SHOP_BUY_ITEM", buy, 40);
    // During the jetpack mission the jetpack itself stays purchasable while other equipment is
    // blocked, which leaves the player's coins for the mission.
    if (jetpackMissionOpen && item != EquipmentIdJetpack)
        disableBuy(shopbutton::kBuy);
    if (openMission(MissionTypeBuyItem, [](const MissionData&) { return true; })) {
        addMissionHelperToPosition(engine::Vec2(320, 40), true);
        if (buy && data->currentCashAmount() >= buy->price)
            highlightButtonWithButtonItem(buy);
    }
}

// Draws the item's picture and title in every case, then either a lock with its reason or the
// effect text with a price button. Ammo is locked until its gun is owned, other consumables until
// the player's level is high enough; the two conditions exclude each other.
void ShopScreen::createConsumableSubView()
{
    const auto tab = tabButtonWithId(currentTab);
    if (!tab)
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const auto item = static_cast<EquipmentIds>(tab->equipmentId);
    const auto info = ItemsInfo::infoWithEquipmentId(item);
    const auto record = data->equipmentDataWithId(item);
    const TextManager* texts = TextManager::sharedManager();
    addItemShadow(*this, engine::Vec2(-240, -30), 0.85f, 0.95f);
    addSlowGlow(*this, engine::Vec2(-240, 30));
    if (auto box = createNormalBoxedAreaAtPosition(engine::Vec2(190, 50), 350, 270, -1)) {
        box->removeFromParent();
        overlayNode->addChild(box.get());
    }
    addTitle(*this, info->name, engine::Vec2(-240, 174), 310);
    if (auto picture = QVUtils::createSprite(info->icon, engine::Vec2(-240, 30), 1.1f))
        overlayNode->addChild(picture.get());

    const auto plate = [this](float width, float height, const engine::Vec2& at) {
        if (auto box = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", width, height, 10, 0.0f)) {
            box->setPosition(at);
            box->tintToColor({0, 0, 0});
            box->updateOpacity(0.4f);
            overlayNode->addChild(box.get());
        }
    };
    const auto centred = [this](const std::string& shown, float scale, float width, const engine::Vec2& at) {
        if (auto label = TextContainer::create(shown, 3, scale, true, width)) {
            label->setPosition(at);
            overlayNode->addChild(label.get());
        }
    };
    const engine::Vec2 lockAt(190, 50);
    const bool ammo = currentSubViewType == SHOP_SUBVIEW_AMMO;
    // In the ammo view the record for the tab's equipment id decides, and a missing record counts
    // as not bought. The unlock level is not consulted there.
    const bool gunMissing = ammo && !(record && record->bought);
    const bool levelLocked = !ammo && data->playerLevel() < info->unlockLevel;
    if (gunMissing || levelLocked) {
        plate(200, 48, lockAt);
        // The offset of 100 is half the plate's width, so the lock sits on its right end at x 290,
        // slightly above the middle.
        if (auto lock = QVUtils::createSprite("popup_lock_icon.png", lockAt + engine::Vec2(100, 8), 0.8f))
            overlayNode->addChild(lock.get());
        if (gunMissing) {
            centred(texts->localizedStringForKey("TEXT_SELECT_EQUIPMENT_NOT_BOUGHT"), 0.6f, 180, lockAt + engine::Vec2(-4, 0));
            // The hint names the gun that has to be bought. Net, tranquilizer and tesla ammo are
            // told apart by id and the rest gets the freezer text, so a new ammo type needs its
            // own branch.
            const char* hint = item == EquipmentIdNetAmmo           ? "TEXT_CONSUMABLE_NET_UNLOCK"
                               : item == EquipmentIdTranquilizerAmmo ? "TEXT_CONSUMABLE_TRANQUILIZER_BULLET_UNLOCK"
                               : item == EquipmentIdTeslaAmmo        ? "TEXT_CONSUMABLE_TESLA_BALL_UNLOCK"
                                                                     : "TEXT_CONSUMABLE_FREEZER_BULLET_UNLOCK";
            centred(texts->localizedStringForKey(hint), 0.4f, 300, lockAt + engine::Vec2(-4, -80));
        } else {
            centred(texts->localizedStringWithNumber("TEXT_SHOP_UNLOCKS_AT_LEVEL", info->unlockLevel), 0.6f, 180, lockAt + engine::Vec2(-4, 0));
        }
        return;
    }
    const engine::Vec2 effectAt(190, 104);
    plate(272, 80, effectAt);
    centred(texts->localizedStringForKey("TEXT_CONSUMABLE_EFFECT_TITLE"), 0.32f, 310, effectAt + engine::Vec2(0, 58));
    // Ammo effects are wrapped at 180 units and other effects at 270, both inside the plate's
    // width of 272.
    centred(texts->localizedStringForKey(info->effectTextKey), 0.38f, ammo ? 180.0f : 270.0f, effectAt + engine::Vec2(-4, 0));
    // One unit at a time for the premium currency; the server prices it by the item's product.
    auto buy = addPriceButton(*this, shopbutton::kBuy, CurrencyTypePremium, info->premiumPrice, info->premiumProductId,
                              engine::Vec2(190, -22));
    // Caption, stock limit and mission mark all depend on the button, so the view ends here
    // without one.
    if (!buy)
        return;
    // An item the player has no record of counts as zero in stock.
    const int32_t held = record ? record->amount : 0;
    // Once the stock reaches the limit, touches are refused and the background turns grey. With a
    // limit of 10, the player can buy at 9 but not at 10. The button remains visible with its
    // price.
    if (held >= data->getMaxAmmoForEquipmen(item)) {
        if (auto button = buttonWithId(shopbutton::kBuy))
            button->acceptsTouches = false;
        buy->updateBgColor({93, 93, 87});
    }
    if (auto caption = TextContainer::create(texts->localizedStringForKey("TEXT_SHOP_BUY_ITEM"), 3, 0.4f, true, 310)) {
        // Measured from the button's own height, so the gap of 16 holds for different looks: a
        // height of 60 gives -22 + 30 + 16 = 24.
        caption->setPosition(190, -22 + buy->lookRect.size.height / 2 + 16);
        subViewContainer->addChild(caption.get());
    }
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray())
        if (mission->missionType == MissionTypeBuyItem && mission->equipmentId == item && !mission->isMet()) {
            addMissionHelperToPosition(engine::Vec2(330, -22), true);
            if (data->currentCashAmount() >= buy->price)
                highlightButtonWithButtonItem(buy);
        }
}

namespace {

/// How the bonus and effect texts stand: one centred text or one per plate, and their scale.
struct AccessoryTextLayout {
    bool oneText = false;
    float scale = 0.35f;
};

// Decides the layout from the language and the theme-product counts, before any text is created.
// Korean uses one text for every accessory, French and German just for those with a swamp, beach,
// snow or city count.
AccessoryTextLayout accessoryTextLayout(const AccessoryInfo& info, const std::string& language)
{
    // French and German theme-product texts run too long for two plates.
    const bool longProducts = (language == "fr" || language == "de") &&
                              (info.increaseProductCountSwamp >= 1 || info.increaseProductCountBeach >= 1 ||
                               info.increaseProductCountSnow >= 1 || info.increaseProductCountCity >= 1);
    AccessoryTextLayout layout;
    layout.oneText = longProducts || language == "ko";
    // English gets the larger scale and other languages 0.32. Japanese shrinks further to 0.28
    // because its two texts have to fit on separate plates.
    layout.scale = TextManager::isEnglish() ? 0.35f : 0.32f;
    if (!layout.oneText && language == "ja")
        layout.scale = 0.28f;
    return layout;
}

std::string accessoryEffectText(const AccessoryInfo& info)
{
    const TextManager* texts = TextManager::sharedManager();
    // Both the kind and the value must be positive for the hunting text; otherwise the accessory
    // is described by its extra life.
    if (info.huntEffectKind > 0 && info.huntEffectValue > 0) {
        const std::string format = texts->localizedFormatForKey("TEXT_SHOP_HAT_EQUIP_PROPERTY_SUCK_BLOOD", "dd");
        // An empty format falls back to the text key itself, which makes a missing translation
        // visible instead of drawing an empty line.
        if (format.empty())
            return "TEXT_SHOP_HAT_EQUIP_PROPERTY_SUCK_BLOOD";
        // The format receives the percentage first and the kind second, both as integers. A value
        // of 0.25 arrives as 25, and fractions of a percent are cut off. Translations have to keep
        // this order.
        return QVUtils::sprintf(format.c_str(), static_cast<int>(info.huntEffectValue * 100), info.huntEffectKind);
    }
    return texts->localizedStringWithNumber("TEXT_SHOP_HAT_EQUIP_PROPERTY_DESCRIPTION", GameData::getAccessoryExtraLifeById(info.id));
}

/// The first bonus the accessory gives, as its text; empty when it gives none.
std::string accessoryBonusText(const AccessoryInfo& info)
{
    const TextManager* texts = TextManager::sharedManager();
    const auto number = [texts](const char* key, int value) { return texts->localizedStringWithNumber(key, value); };
    // Table values are fractions and are shown as whole percent: 0.5 becomes 50. The cast
    // truncates and does not round.
    const auto percent = [](float fraction) { return static_cast<int>(fraction * 100); };
    // The tests run in a fixed order and the first hit wins, so an accessory with both a coin
    // bonus and a product bonus shows the coin text alone. The order of the tests is therefore
    // part of what the player sees.
    if (info.increaseCoins > 0)
        return number("TEXT_SHOP_HAT_PROPERTY_MORE_COINS", percent(info.increaseCoins));
    if (info.increaseHomeProduction > 0)
        return number("TEXT_SHOP_HAT_PLANT_MORE_COINS", percent(info.increaseHomeProduction));
    const std::pair<int32_t, const char*> products[] = {
        {info.increaseProductCountAllThemes, "TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_ALL_LEVELS"},
        {info.increaseProductCountSwamp, "TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_SWAMP"},
        {info.increaseProductCountBeach, "TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_BEACH"},
        {info.increaseProductCountSnow, "TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_SNOW"},
        {info.increaseProductCountCity, "TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_CITY"},
        {info.increaseProductCountLagoon, "TEXT_SHOP_HAT_PROPERTY_MORE_PRODUCTS_LAGOON"}};
    // The count for all themes comes first in the table and so takes precedence over a single
    // theme. Counts are shown as they are, without conversion to percent.
    for (const auto& [count, key] : products)
        if (count >= 1)
            return number(key, count);
    // This value is a whole number, and each unit is shown as 100 percent: 2 reads as 200.
    if (info.increaseZombieCount >= 1)
        return number("TEXT_SHOP_HAT_PROPERTY_MORE_ZOMBIES", info.increaseZombieCount * 100);
    if (info.increaseBossDroidCoolDown > 0)
        return number("TEXT_SHOP_HAT_PROPERTY_BOSS_DROID_COOL_DOWN", percent(info.increaseBossDroidCoolDown));
    if (info.increaseStunTimeReduce > 0)
        return number("TEXT_SHOP_HAT_PROPERTY_STUN_TIME_HALF", percent(info.increaseStunTimeReduce));
    if (info.increaseHighQualityZombie > 0)
        return texts->localizedStringForKey("TEXT_SHOP_HAT_PROPERTY_BOSS_MORE_VIOLET_ZOMBIE");
    if (info.increaseHomelandPlayerHP >= 1)
        return number("TEXT_SHOP_HAT_PROPERTY_HOME_BLOOD", info.increaseHomelandPlayerHP);
    if (info.increaseJetpackThrust > 0)
        return number("TEXT_SHOP_HAT_EQUIP_JETPACK_POWER", percent(info.increaseJetpackThrust));
    if (info.capsDamage)
        return texts->localizedStringForKey("TEXT_SHOP_HAT_EQUIP_DAMAGE_FIXED");
    // The christmas harpoon's strength is told as a fixed 100 %, whatever the accessory's factor.
    if (info.increaseHarpoonPower > 0)
        return number("TEXT_SHOP_HAT_EQUIP_CHRISTMAS_POWER", 100);
    return "";
}

} // namespace

// Composes the picture on the left and the bonus plates on the right, then works through the ways
// an accessory can be had: ship toggle, rank reward, already owned, given out elsewhere, not for
// sale, or for a price. Several of these end the method early, so the order of the tests decides
// what appears in the price area.
void ShopScreen::createAccessorySubView()
{
    const auto tab = tabButtonWithId(currentTab);
    if (!tab)
        return;
    const int32_t id = tab->accessoryId;
    const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id));
    const auto record = GameData::sharedData()->accessoryDataWithId(id);
    const TextManager* texts = TextManager::sharedManager();
    const bool owned = record && record->bought;
    const bool ship = id == 20 || id == 25;
    // In this style a rank badge and title take the place of the effect plate, and the method
    // returns before the purchase part.
    const bool rankStyle = id == 20 || info->rewardOnly;

    addItemShadow(*this, engine::Vec2(-185, -94), 0.7f, 0.4f);
    addSlowGlow(*this, engine::Vec2(-200, 50));
    // The holder's origin lies below the picture and the parts hang 200 units above it, so a turn
    // of the holder swings them about a low pivot. With the scale of 0.85 they appear at -150 +
    // 170 = 20.
    auto holder = QVUtils::createSprite("empty_popup.png", engine::Vec2(-200, -150), 0.85f, engine::Vec2(0, 0));
    subViewContainer->addChild(holder.get());
    swayingPicture = holder;
    auto inner = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 200), 1.0f, engine::Vec2(0, 0));
    holder->addChild(inner.get());
    // The mannequin is clipped where the accessory covers it.
    if (auto mask = addMaskedContainerWithMaskedRect(engine::Rect(0, 0, 0, 0))) {
        mask->setAnchorPoint(engine::Vec2(0, 0));
        inner->addChild(mask.get());
        // Without clip rectangles a 1600 by 1600 area around the origin is used, large enough to
        // leave the mannequin whole. If there are several, the first one counts.
        mask->updateScissorRectWithRect(info->mannequinClipRects.empty() ? engine::Rect(-800, -800, 1600, 1600)
                                                                         : info->mannequinClipRects.front());
        if (auto mannequin = QVUtils::createSprite("accessories_kai.png"))
            mask->addChild(mannequin.get());
        mask->setVisible(info->showsMannequin);
    }
    // The accessory's own frames are added after the mannequin and outside its mask, so they are
    // neither clipped with it nor hidden when it is.
    for (const std::string& frame : info->sprites)
        if (auto picture = QVUtils::createSprite(frame))
            inner->addChild(picture.get());
    addTitle(*this, info->name, engine::Vec2(-200, 174), 310);

    if (auto box = createNormalBoxedAreaAtPosition(engine::Vec2(190, 50), 350, 270, -1)) {
        box->removeFromParent();
        overlayNode->addChild(box.get());
    }
    const float w1 = rankStyle ? 260.0f : 272.0f;
    // Ships are tested before the rank style, so id 20, which is both, uses 70. The other
    // positions follow from p1, which moves the badge, texts and toggle along with the plate.
    const engine::Vec2 p1(190, ship ? 70.0f : rankStyle ? 40.0f : 128.0f);
    const auto plate = [this](float width, const engine::Vec2& at) {
        auto box = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", width, 40, 10, 0.0f);
        if (box) {
            box->setPosition(at);
            box->tintToColor({0, 0, 0});
            box->updateOpacity(0.4f);
            overlayNode->addChild(box.get());
        }
        return box;
    };
    plate(w1, p1);
    auto effectPlate = plate(272, engine::Vec2(190, 53));
    const auto text = [this](const std::string& shown, int style, float scale, float width, int alignment, const engine::Vec2& at) {
        auto label = TextContainer::create(shown, style, scale, true, width, alignment, TextContainer::kAlignMiddle);
        if (label) {
            label->setPosition(at);
            subViewContainer->addChild(label.get());
        }
        return label;
    };
    if (rankStyle) {
        // The effect plate was already created for both styles, so the rank style hides it.
        if (effectPlate)
            effectPlate->setVisible(false);
        const int32_t rank = GameDataForRankInfo::rankIdForReward(id);
        const auto rankInfo = GameDataForRankInfo::createWithRankId(rank);
        // The badge straddles the plate's left end: with a width of 260 it lies at 190 - 130 + 20
        // = 80. The title next to it is narrowed by 60 and shifted right by 30 to stay clear of
        // it.
        if (auto badge = QVUtils::createSprite(rankInfo->badgeFrameFile, engine::Vec2(p1.x - w1 / 2 + 20, p1.y))) {
            if (auto number = QVUtils::createSprite(rankInfo->badgeFile))
                badge->addChild(number.get());
            subViewContainer->addChild(badge.get());
        }
        text(texts->localizedStringForKey("TEXT_REWARD_RANK_DESCRIPTION"), 3, 0.32f, 310, TextContainer::kAlignCenter, p1 + engine::Vec2(0, 60));
        text(rankInfo->title, 0, 0.35f, w1 - 60, TextContainer::kAlignCenter, p1 + engine::Vec2(30, 1));
    } else {
        // The titles are left-aligned with the plates: a width of 272 centred on 190 starts at 190
        // - 136 = 54.
        text(texts->localizedStringForKey("TEXT_SHOP_HAT_PROPERTY_TITLE"), 3, 0.32f, 310, TextContainer::kAlignLeft, engine::Vec2(54, p1.y + 35));
        text(texts->localizedStringForKey("TEXT_SHOP_HAT_EQUIP_PROPERTY_TITLE"), 3, 0.32f, 310, TextContainer::kAlignLeft, engine::Vec2(54, 88));
    }
    const AccessoryTextLayout layout = accessoryTextLayout(*info, GameSettings::sharedSettings().savedLanguage());
    if (layout.oneText) {
        text(accessoryBonusText(*info), 0, layout.scale, 330, TextContainer::kAlignCenter, p1);
    } else {
        // The text starts 10 units inside the plate and its width is 20 less than the plate's, so
        // both sides keep the same margin. With 272 it runs from 64 to 316.
        text(accessoryBonusText(*info), 0, layout.scale, w1 - 20, TextContainer::kAlignLeft, engine::Vec2(p1.x - w1 / 2 + 10, p1.y));
        if (!rankStyle)
            text(accessoryEffectText(*info), 0, layout.scale, 252, TextContainer::kAlignLeft, engine::Vec2(190 - w1 / 2 + 10, 53));
    }

    if (ship) {
        const int32_t toggle = id == 20 ? shopbutton::kShip2 : shopbutton::kShip3;
        // Accessory ids 20 and 25 have their own toggle ids, and the label is a check mark. The
        // appearance update comes after the button exists, so it can act on the new toggle.
        if (auto button = createButtonWithType(81, toggle)) {
            button->setPosition(p1.x, p1.y - 80);
            button->updateText(texts->localizedStringForKey("TEXT_EXTRAS_ITEM_SELECTED_CHECK_MARK"));
        }
        id == 20 ? updateShipButtonAppearance2() : updateShipButtonAppearance3();
    }
    if (rankStyle)
        return;
    if (auto help = createButtonWithType(40, shopbutton::kAccessoryHelp))
        help->setPosition(p1.x - 175, p1.y);
    const engine::Vec2 buyAt(190, -28);
    // A check mark takes the place of the price, so an owned accessory cannot be bought a second
    // time from this view.
    if (owned) {
        if (auto mark = QVUtils::createSprite("popup_check_icon.png", buyAt, 1.1f))
            subViewContainer->addChild(mark.get());
        return;
    }
    // Accessories handed out by other means show their source instead of a price. The social page
    // has priority over the ids; the two Chinese literals say "obtained by signing in" and
    // "holiday limited" and are shown in that form in every language.
    const std::string source = info->socialPage ? texts->localizedStringForKey("TEXT_UI_LIKE_US_ON_FACEBOOK")
                               : id == 37                                            ? std::string("签到获取")
                               : (id == 31 || id == 40 || id == 41 || id == 42)      ? std::string("节日限定")
                                                                                     : std::string();
    if (!source.empty()) {
        text(source, 0, 0.4f, 80, TextContainer::kAlignCenter, buyAt);
        return;
    }
    // With neither a source nor a price the area is left empty.
    if (id == 39 || info->currency == CurrencyTypeNotForSale)
        return;
    // Any currency other than coins is treated as premium, because addPriceButton would give an
    // unknown value the coin look.
    auto buy = addPriceButton(*this, shopbutton::kBuy, info->currency != CurrencyTypeCoins ? CurrencyTypePremium : CurrencyTypeCoins,
                              info->price, info->premiumProductId, buyAt);
    // Covers the coin case as well, where addPriceButton sets no product. The lookup is guarded
    // because the button may not have been created.
    if (auto button = buttonWithId(shopbutton::kBuy))
        button->serverProductId = info->premiumProductId;
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray())
        if (mission->missionType == MissionTypeBuyAccessory && mission->accessoryId == id && !mission->isMet()) {
            addMissionHelperToPosition(buyAt + engine::Vec2(140, 0), true);
            if (buy && GameData::sharedData()->currentCashAmount() >= info->price)
                highlightButtonWithButtonItem(buy);
        }
}

// Shows the normal and the boss drone side by side from one panel table, each with its stock, then
// a check mark when full or a price when not. It reads no tab, because both kinds are shown at
// once.
void ShopScreen::createDroneSubView()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const TextManager* texts = TextManager::sharedManager();
    struct Panel {
        DroidTypes type;
        int32_t buttonId;
        float x;
        engine::Vec2 glowAt;
        const char* picture;
        engine::Vec2 pictureAt;
        const char* titleKey;
    };
    // The normal drone has to stay first: the tutorial step in the boss panel disables the normal
    // buy button, which must already exist by then.
    const Panel panels[] = {
        {DroidTypeNormal, shopbutton::kBuy, -220, {-220, 100}, "droid_with_zombies_icon.png", {-136, 100}, "TEXT_SHOP_DRONE_ITEM_TITLE"},
        {DroidTypeBoss, shopbutton::kBossDrone, 220, {200, 100}, "droid_with_zombies_icon_b.png", {284, 100}, "TEXT_SHOP_BOSS_DRONE_ITEM_TITLE"},
    };
    const auto place = [this](const std::shared_ptr<engine::Node>& node, const engine::Vec2& at) {
        if (!node)
            return;
        node->setPosition(at);
        subViewContainer->addChild(node.get());
    };
    useSlowGlow = true;
    for (const Panel& panel : panels) {
        if (auto box = createNormalBoxedAreaAtPosition(engine::Vec2(panel.x, -120), 350, 270, -1)) {
            box->removeFromParent();
            overlayNode->addChild(box.get());
        }
        place(TextContainer::create(texts->localizedStringForKey("TEXT_SHOP_DRONE_OWNED_TITLE"), 0, 0.5f, true, 310), engine::Vec2(panel.x, -20));
        const int32_t owned = data->currentDroidCountForDroidType(panel.type);
        const int32_t most = DroidInfo::maxDroidCountWithDroidType(panel.type);
        if (auto plate = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", 200, 60, 10, 0.0f)) {
            plate->tintToColor({0, 0, 0});
            plate->updateOpacity(0.4f);
            place(plate, engine::Vec2(panel.x, -70));
        }
        if (auto count = qv_adopt(engine::Label::createWithBMFont("number_font.fnt", QVUtils::sprintf("%d/%d", owned, most)))) {
            count->setScale(1.1f);
            place(count, engine::Vec2(panel.x, -70));
        }
        // The check mark is placed where the price button will go, and its visibility is settled
        // below once the stock has been compared with the limit.
        auto full = QVUtils::createSprite("popup_check_icon.png", engine::Vec2(0, 0), 1.1f);
        place(full, engine::Vec2(panel.x, -190));
        auto glow = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(0, 0), 1.2f);
        if (glow) {
            glow->setOpacity(229);
            glow->setColor({178, 178, 178});
            place(glow, panel.glowAt);
        }
        (panel.type == DroidTypeNormal ? secondGlowSprite : glowSprite) = glow;
        place(QVUtils::createSprite(panel.picture), panel.pictureAt);
        place(TextContainer::create(texts->localizedStringForKey(panel.titleKey), 0, 0.5f, true, 300), engine::Vec2(panel.x, 200));
        // A full stock ends the panel here, before prices are looked up, so the price table is not
        // asked for a drone beyond the limit.
        if (owned >= most) {
            if (full)
                full->setVisible(true);
            continue;
        }
        if (full)
            full->setVisible(false);
        // Price, currency and product are looked up by the number already owned, so they describe
        // the next drone: with 2 owned, entry 2 is the price of the third.
        const int32_t price = DroidInfo::droidCostWithDroidType(panel.type, owned);
        const CurrencyTypes currency = DroidInfo::droidCostCurrencyTypeWithDroidType(panel.type, owned);
        auto buy = addPriceButton(*this, panel.buttonId, currency != CurrencyTypeCoins ? CurrencyTypePremium : CurrencyTypeCoins,
                                  price, price > 0 ? DroidInfo::droidCostJewelProductID(panel.type, owned) : std::string(),
                                  engine::Vec2(panel.x, -190));
        if (!buy)
            continue;
        if (panel.type == DroidTypeBoss) {
            // Boss drones can be bought from level 10. The button is greyed out and disabled below
            // that, but keeps showing its price.
            if (data->playerLevel() <= 9) {
                buy->showDisabledState();
                buttonWithId(panel.buttonId)->disableButton();
            }
            // The boss-drone tutorial sells only the boss drone.
            if (TutorialLayer::isCurrentTutorial('q')) {
                // The normal button is missing when that stock is full, hence the test.
                if (auto normal = buttonWithId(shopbutton::kBuy))
                    normal->disableButton();
                if (tutorialLayer)
                    tutorialLayer->showUiArrowAtPosition(contentRoot->convertToWorldSpace(engine::Vec2(220, -190)), UIArrowRotation90, 60);
            }
        }
        place(TextContainer::create(texts->localizedStringForKey("TEXT_SHOP_BUY_ITEM"), 3, 0.4f, true, 310),
              engine::Vec2(panel.x, -190 + buy->lookRect.size.height / 2 + 16));
        // The mission type does not distinguish the drone kinds, so an open drone mission marks
        // both panels if both can still be sold.
        for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray())
            if (mission->missionType == MissionTypeBuyDroids && !mission->isMet()) {
                addMissionHelperToPosition(engine::Vec2(panel.x + buy->lookRect.size.width / 2 + 26, -190), true);
                // The balance is read in the currency of this drone's price; comparing coins with
                // a premium price would highlight a button the player cannot afford.
                const int32_t balance = currency != CurrencyTypeCoins ? GameDataNew::sharedData()->currentPremiumCurrencyAmount()
                                                                      : data->currentCashAmount();
                if (balance >= price)
                    highlightButtonWithButtonItem(buy);
            }
    }
    // The salesman pops up in the lower left corner and sways with the shop.
    auto salesmanHolder = QVUtils::createSprite("empty_popup.png", engine::Vec2(-388, -346), 1.0f, engine::Vec2(0, 0));
    overlayNode->addChild(salesmanHolder.get());
    swayingPicture = salesmanHolder;
    if (auto salesman = QVUtils::createSprite("salesman.png", engine::Vec2(0, -200), 1.0f, engine::Vec2(0.5f, 0.1f))) {
        // The figure starts flattened and 200 units low, so it is invisible until the delay has
        // passed. Its anchor near the feet makes it grow upward.
        salesman->setScaleY(0);
        salesmanHolder->addChild(salesman.get());
        // Scaling and moving run together for 0.4 seconds after the delay, so the figure stands
        // after 0.5 seconds, or after 0.75 while the shop is not yet fully open. The back easing
        // overshoots a little before it settles.
        salesman->runAction(engine::Sequence::create(
            engine::DelayTime::create(openedFully ? 0.1f : 0.35f),
            engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f, 1.0f)),
                                  engine::EaseSineOut::create(engine::MoveTo::create(0.4f, engine::Vec2(0, 0))))));
    }
}

