/*
 * Builds one vertical picker column of the loadout: items stacked in a content node that scrolls
 * behind a mask, with the selection derived from the scroll offset instead of being set directly.
 * On each active frame update() turns the offset into an index, passes a change to
 * updateSelectedItem(), and then decides which of the handed-in buttons and the ammo counter may
 * show. The item objects handle their own look (locked, not bought, on trial), while the roll
 * reads stock and ownership from GameData. After a refill, itemAmmoStocked() feeds a small "+1"
 * bubble that counts up and fades by itself. The chosen item has to be read before animatedOut(),
 * which drops the selection.
 */
#include "module/scenes/map/WeaponSelectionRoll.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScrollController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace {

using mapnodes::sprite;

// Tags the count label's bump action, so that a new refill can stop the running bump before it
// starts another.
constexpr int kCountTag = 8877;

std::string text(const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); }

// Accepts null, because a roll may be created without some of its buttons and labels.
void show(const std::shared_ptr<engine::Node>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

// --- Items ---

std::shared_ptr<WeaponSelectionItem> WeaponSelectionItem::createWithEquipmentId(int32_t id)
{
    return qv_engine_allocator<WeaponSelectionItem>::allocWith([id](WeaponSelectionItem& item) {
        if (!item.initWithSpriteFrameName("empty_popup.png"))
            return false;
        // localInit() has to come first: it creates the name label that the id-specific init fills
        // with text.
        item.localInit();
        item.initWithEquipmentId(id);
        return true;
    });
}

std::shared_ptr<WeaponSelectionItem> WeaponSelectionItem::createWithAccessoryId(int32_t id)
{
    return qv_engine_allocator<WeaponSelectionItem>::allocWith([id](WeaponSelectionItem& item) {
        if (!item.initWithSpriteFrameName("empty_popup.png"))
            return false;
        item.localInit();
        item.initWithAccessoryId(id);
        return true;
    });
}

WeaponSelectionItem::~WeaponSelectionItem() = default;

// Sets up what equipment and accessory items share. The label sits below the icon at y -36; the
// "none" choices move it to the centre later, since they have no icon.
void WeaponSelectionItem::localInit()
{
    setAnchorPoint({0, 0});
    nameLabel = TextContainer::create("", 0, labelSize, true, labelMaxWidth);
    if (nameLabel) {
        nameLabel->setCascadeOpacityEnabled(true);
        nameLabel->setPosition(0, -36);
        addChild(nameLabel, 1);
    }
    labelOpacityFactor = 1;
}

// Does nothing on an item without an icon, such as the "none" choice, so callers need no check.
void WeaponSelectionItem::setIconOpacity(uint8_t opacity)
{
    if (iconSprite)
        iconSprite->setOpacity(opacity);
}

uint8_t WeaponSelectionItem::iconOpacity() const { return iconSprite ? iconSprite->getOpacity() : 255; }

void WeaponSelectionItem::initWithEquipmentId(int32_t id)
{
    equipmentId = id;
    iconScale = 0.6f;
    isEquipment = true;
    // The "none" choice has no icon and no record. It counts as usable, so the roll may rest on it
    // without being moved on by switchToUsableItem().
    if (id == WeaponSelectionRoll::kNone) {
        if (nameLabel) {
            nameLabel->updateText(text("TEXT_UI_EQUIPMENT_SELECTION_NONE"));
            nameLabel->setPosition(0, 0);
        }
        isUsable = true;
        return;
    }
    const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(id));
    if (info) {
        if (nameLabel && !info->selectName.empty())
            nameLabel->updateText(TextManager::sharedManager()->localizedStringForKey(info->selectName));
        iconSprite = sprite(info->icon);
        if (iconSprite) {
            iconSprite->setPosition(0, 10);
            iconSprite->setScale(iconScale);
            addChild(iconSprite);
        }
    }
    const auto data = GameData::sharedData();
    const auto record = data->equipmentDataWithId(id);
    showsCounter = true;
    // Usable means bought or on trial. A trial takes precedence for the look and skips the stock
    // test, so its icon stays bright even at amount 0. Otherwise limited equipment without stock
    // is dimmed to 102, which is 40% of 255.
    if (record && (record->bought || record->fullAmmoBought)) {
        isUsable = true;
        if (record->fullAmmoBought)
            updateAppearanceAsProbation();
        else if (info && !info->unlimited)
            setIconOpacity(record->amount > 0 ? 255 : 102);
    } else {
        showsCounter = false;
        isUsable = false;
        // The level test comes before the special item test, so a special item below its unlock
        // level is locked like anything else. Once the level is reached, a special item is usable
        // and shows its counter without having been bought; other types are marked as not bought.
        if (info && data->playerLevel() < info->unlockLevel) {
            updateAppearanceAsLocked(info->unlockLevel);
        } else if (info && info->type == EquipmentTypeSpecialItem) {
            isUsable = true;
            showsCounter = true;
        } else {
            updateAppearanceAsNotBought();
        }
    }
    if (data->shouldAddChallengeIconForCatchWithCertainEquipment() && data->challengeActiveForEquipment() == id) {
        if (auto indicator = ChallengeIndicator::createWithType(false)) {
            indicator->setPosition(-40, 40);
            indicator->activateIcon(true);
            addChild(indicator);
        }
    }
}

// Mirrors the equipment init, with 0 as the id of the "none" choice. Accessories have no stock, so
// their counter stays off, and ownership or a trial alone decides whether they are usable.
void WeaponSelectionItem::initWithAccessoryId(int32_t id)
{
    accessoryId = id;
    isEquipment = false;
    iconScale = 1.0f;
    if (id == 0) {
        if (nameLabel) {
            nameLabel->updateText(text("TEXT_UI_EQUIPMENT_SELECTION_NONE"));
            nameLabel->setPosition(0, 0);
        }
        isUsable = true;
        return;
    }
    const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id));
    if (info) {
        if (nameLabel && !info->selectName.empty())
            nameLabel->updateText(TextManager::sharedManager()->localizedStringForKey(info->selectName));
        iconSprite = sprite(info->tabIcon);
        if (iconSprite) {
            iconSprite->setPosition(0, 10);
            iconSprite->setScale(iconScale);
            addChild(iconSprite);
        }
    }
    showsCounter = false;
    const auto record = GameData::sharedData()->accessoryDataWithId(id);
    if (record && (record->bought || record->probation)) {
        isUsable = true;
        if (record->probation)
            updateAppearanceAsProbation();
    } else {
        isUsable = false;
        updateAppearanceAsNotBought();
    }
}

void WeaponSelectionItem::updateAppearanceAsProbation()
{
    // The factor is set instead of the label's opacity, because updateAppearanceWithFadeRatio()
    // recomputes that opacity from the factor and would overwrite a direct value.
    labelOpacityFactor = 1;
    setIconOpacity(255);
    if (nameLabel)
        nameLabel->updateText(text("TEXT_SELECT_EQUIPMENT_PROBATION"));
}

void WeaponSelectionItem::updateAppearanceAsLocked(int32_t level)
{
    labelOpacityFactor = 0.4f;
    setIconOpacity(102);
    if (nameLabel)
        nameLabel->updateText(TextManager::sharedManager()->localizedStringWithNumber("TEXT_UI_EQUIPMENT_SELECTION_UNLOCKS_AT_LEVEL", level));
}

void WeaponSelectionItem::updateAppearanceAsNotBought()
{
    labelOpacityFactor = 0.4f;
    setIconOpacity(102);
    if (nameLabel)
        nameLabel->updateText(text("TEXT_SELECT_EQUIPMENT_NOT_BOUGHT"));
}

// Applies the distance effects: the label fades out and the item gets flatter, down to 80% of its
// height. A locked item with factor 0.4 at fade 0.5 gets label opacity 255 * 0.4 * 0.5 = 51. The
// clamp matters because the roll passes fades above 1 for distant items, which would otherwise
// give a negative value for the uint8_t cast.
void WeaponSelectionItem::updateAppearanceWithFadeRatio(float fade, float squeeze)
{
    if (nameLabel)
        nameLabel->setOpacity(static_cast<uint8_t>(255.0f * labelOpacityFactor * (1 - std::clamp(fade, 0.0f, 1.0f))));
    setScaleY(squeeze < 0 ? 1.0f : 1.0f - 0.2f * std::min(squeeze, 1.0f));
}

// --- Refill indicator ---

std::shared_ptr<RefillIndicator> RefillIndicator::create()
{
    return qv_engine_allocator<RefillIndicator>::allocWith([](RefillIndicator& indicator) {
        if (!indicator.initWithSpriteFrameName("empty_popup.png"))
            return false;
        indicator.setAnchorPoint({0, 0});
        indicator.scheduleUpdate();
        return true;
    });
}

RefillIndicator::~RefillIndicator() = default;

// Repeated refills of the same equipment while its bubble is up raise the count: three in quick
// succession read +1, +2, +3. A different id, or a refill after the bubble began to fade, starts a
// new bubble at +1.
void RefillIndicator::ammoStockedWithId(int32_t id)
{
    if (isActive && id == equipmentId) {
        increaseItemCount();
        return;
    }
    // Must run before the new node is stored: it fades the bubble held in currentNode, if there is
    // one, and then clears both that pointer and isActive.
    animateOut();
    currentNode = sprite("empty_popup.png");
    if (!currentNode)
        return;
    currentNode->setAnchorPoint({0, 0});
    currentNode->setCascadeOpacityEnabled(true);
    addChild(currentNode);
    isActive = true;
    itemCount = 1;
    equipmentId = id;
    // The net icon doubles as the fallback for ids that the switch does not list.
    const char* frame = "ammo_refill_icon_net.png";
    switch (id) {
    case 5: frame = "ammo_refill_icon_tranquilizer.png"; break;
    case 7: frame = "ammo_refill_icon_tesla.png"; break;
    case 8: frame = "ammo_refill_icon_freezer.png"; break;
    case 18: frame = "ammo_refill_icon_bait_tranquilizer.png"; break;
    case 19: frame = "ammo_refill_icon_bait_super.png"; break;
    case 20: frame = "ammo_refill_icon_trap.png"; break;
    case 21: frame = "ammo_refill_icon_trap_flying.png"; break;
    case 24: frame = "ammo_refill_icon_iron_drug.png"; break;
    default: break;
    }
    if (auto icon = sprite(frame)) {
        icon->setPosition(-38, 0);
        icon->setScale(0.5f);
        icon->setOpacity(0);
        // Pops the icon in: it grows from 0.5 to 1.2 in 0.1 s while fading in, then settles at 1
        // in another 0.1 s.
        icon->runAction(engine::Spawn::create(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.2f)),
                                                                       engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 1)), nullptr),
                                              engine::FadeTo::create(0.1f, 255), nullptr));
        currentNode->addChild(icon.get());
    }
    if (auto holder = sprite("empty_popup.png")) {
        holder->setScale(0.5f);
        // The count label is a child of this holder, so opacity has to cascade for the label to
        // fade in with it.
        holder->setCascadeOpacityEnabled(true);
        holder->setOpacity(0);
        holder->setPosition(-10, -100);
        countLabel = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", "+1"));
        if (countLabel) {
            countLabel->setAnchorPoint({0, 0.4f});
            countLabel->setScale(0.5f);
            holder->addChild(countLabel.get());
        }
        holder->runAction(engine::Spawn::create(engine::EaseSineOut::create(engine::MoveTo::create(0.2f, {-10, 0})),
                                                engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.2f)),
                                                                         engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 1)), nullptr),
                                                engine::FadeTo::create(0.2f, 255), nullptr));
        currentNode->addChild(holder.get());
    }
    // Seconds until the bubble fades by itself, counted down in update() and restarted by each
    // further refill of the same equipment.
    animateOutTimer = 0.6f;
}

void RefillIndicator::increaseItemCount()
{
    ++itemCount;
    animateOutTimer = 0.6f;
    if (!countLabel)
        return;
    countLabel->setString(engine::formatString("+%d", itemCount));
    // Stops an unfinished bump first, as two scale sequences on one label would work against each
    // other. The new one ends at 0.5, the scale the label was created with.
    countLabel->stopActionByTag(kCountTag);
    engine::Action* bump = engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 0.6f)),
                                                    engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 0.5f)), nullptr);
    bump->setTag(kCountTag);
    countLabel->runAction(bump);
}

// Detaches the current bubble from the indicator's state right away, while the node itself stays
// in the scene for the 0.2 s fade and then removes itself. A new bubble can therefore appear while
// the old one is still fading.
void RefillIndicator::animateOut()
{
    animateOutTimer = 0.6f;
    isActive = false;
    if (currentNode)
        currentNode->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::FadeTo::create(0.2f, 0)), engine::RemoveSelf::create(), nullptr));
    currentNode.reset();
}

void RefillIndicator::update(float dt)
{
    // An inactive indicator does not count down, so the timer value that animateOut() leaves
    // behind has no effect until the next bubble.
    if (!isActive || animateOutTimer <= 0)
        return;
    animateOutTimer -= dt;
    if (animateOutTimer <= 0)
        animateOut();
}

// --- The roll ---

std::shared_ptr<WeaponSelectionRoll> WeaponSelectionRoll::createWithEquipmentType(
    int32_t type, const std::shared_ptr<MaskedContainer>& mask, const std::shared_ptr<BuyButton>& buy,
    const std::shared_ptr<ButtonGraphics>& video, const std::shared_ptr<TextContainer>& stock, const std::shared_ptr<RefillIndicator>& refill,
    const std::shared_ptr<MachineBuildButton>& upgrade)
{
    return qv_engine_allocator<WeaponSelectionRoll>::allocWith([&](WeaponSelectionRoll& roll) {
        if (!roll.initWithSpriteFrameName("empty_popup.png"))
            return false;
        return roll.initWithEquipmentType(type, mask, buy, video, stock, refill, upgrade);
    });
}

WeaponSelectionRoll::~WeaponSelectionRoll() = default;

// Takes the popup's controls, builds the items for the type and hides the controls until update()
// decides about them. The presence of a video button changes behaviour beyond display: such a roll
// gets no "none" choice, and in update() the video offer replaces the buy button.
bool WeaponSelectionRoll::initWithEquipmentType(int32_t type, const std::shared_ptr<MaskedContainer>& mask,
                                                const std::shared_ptr<BuyButton>& buy, const std::shared_ptr<ButtonGraphics>& video,
                                                const std::shared_ptr<TextContainer>& stock,
                                                const std::shared_ptr<RefillIndicator>& refill,
                                                const std::shared_ptr<MachineBuildButton>& upgrade)
{
    rollType = type;
    reversedOrder = true;
    maskedContainer = mask;
    buyButton = buy;
    videoButton = video;
    stockNowLabel = stock;
    refillIndicator = refill;
    upgradeButton = upgrade;
    backgroundSprite = sprite("equipment_selection_bg.png");
    if (backgroundSprite)
        addChild(backgroundSprite);
    spacing = 110;
    rollWidth = 176;
    rollHeight = 218;
    contentNode = sprite("empty_popup.png");
    if (!contentNode)
        return false;
    contentNode->setAnchorPoint({0, 0});
    contentNode->setPosition(0, 0);
    if (maskedContainer) {
        addChild(maskedContainer);
        maskedContainer->addChild(contentNode.get());
        // The visible window reaches from -88 to 88 across and from -108 to 110 upwards, matching
        // the width and height set above. With a spacing of 110, the centres of the direct
        // neighbours lie at about its edges.
        maskedContainer->updateScissorRectWithRect({-88, -108, 176, 218});
    } else {
        addChild(contentNode);
    }

    const auto data = GameData::sharedData();
    // The position comes from the item count before the push, so item i sits at y = i * 110: 0,
    // 110, 220 and so on. Everything that maps offsets to indexes relies on this; a null item is
    // skipped without leaving a gap.
    const auto place = [this](const std::shared_ptr<WeaponSelectionItem>& item) {
        if (!item)
            return;
        item->setPosition(0, static_cast<float>(items.size()) * spacing);
        contentNode->addChild(item.get());
        items.push_back(item);
    };
    if (rollType == EquipmentTypeAccessory) {
        // Accessories have no ammo, so the whole roll takes the path in update() that leaves out
        // counter, price and buy button.
        allItemsInfinite = true;
        hidesCounter = true;
        const auto records = data->getAccessoryData();
        // Records are placed in reverse, so the last one ends up at index 0 and the first one at
        // the top of the stack. Ship accessories are left out, as are reward-only ones the player
        // does not own.
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>((*it)->accessoryId));
            if (!info || info->isShip || (info->rewardOnly && !(*it)->bought))
                continue;
            hasItemOnTrial = hasItemOnTrial || (*it)->probation;
            place(WeaponSelectionItem::createWithAccessoryId((*it)->accessoryId));
        }
    } else {
        const auto records = data->getEquipmentData();
        bool infinite = true;
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>((*it)->equipmentId));
            if (!info || info->type != rollType || (*it)->equipmentId == 9 || (*it)->equipmentId == 10)
                continue;
            hasItemOnTrial = hasItemOnTrial || (*it)->fullAmmoBought;
            // One limited item is enough to give the whole roll the counter and refill handling.
            // The flag stays true just when each placed item is unlimited, or when none was
            // placed.
            infinite = infinite && info->unlimited;
            place(WeaponSelectionItem::createWithEquipmentId((*it)->equipmentId));
        }
        allItemsInfinite = infinite;
    }
    // The "none" choice is added last and so gets the highest index. equipItem() falls back to
    // that last entry when it cannot find the requested id.
    if ((rollType == EquipmentTypeSpecialItem || rollType == EquipmentTypeAccessory) && !videoButton) {
        if (rollType == EquipmentTypeAccessory)
            place(WeaponSelectionItem::createWithAccessoryId(0));
        else
            place(WeaponSelectionItem::createWithEquipmentId(kNone));
    }

    counterNode = sprite("empty_popup.png");
    if (counterNode) {
        for (const char* frame : {"equipment_timer_bg.png", "equipment_timer_progress_bar.png"})
            if (auto piece = sprite(frame))
                counterNode->addChild(piece.get());
        infinitySprite = sprite("equipment_timer_inifnity.png");
        if (infinitySprite) {
            infinitySprite->setVisible(false);
            counterNode->addChild(infinitySprite.get());
        }
        counterLabel = TextContainer::create("", 1, 0.5f, true, 50);
        if (counterLabel)
            counterNode->addChild(counterLabel.get());
        counterNode->setPosition(rollWidth / 2 - 26, rollHeight / 2 + 10);
        addChild(counterNode);
        if (rollType == EquipmentTypeAccessory || allItemsInfinite) {
            counterNode->setVisible(false);
            if (allItemsInfinite && rollType != EquipmentTypeAccessory) {
                show(counterLabel, false);
                show(infinitySprite, true);
            }
        }
    }
    const char* title = rollType == EquipmentTypeSpecialItem  ? "TEXT_UI_EQUIPMENT_SELECTION_SPECIAL"
                        : rollType == EquipmentTypeSecondaryGun ? "TEXT_UI_EQUIPMENT_SELECTION_SECONDARY"
                        : rollType == EquipmentTypeHarpoonGun   ? "TEXT_UI_EQUIPMENT_SELECTION_PRIMARY"
                                                                : "TEXT_UI_EQUIPMENT_SELECTION_ACCESSORY";
    titleLabel = TextContainer::create(text(title), 3, 0.4f, true);
    if (titleLabel) {
        titleLabel->setPosition(0, -132);
        titleLabel->setVisible(false);
        addChild(titleLabel);
    }
    if (rollType == EquipmentTypeSpecialItem)
        show(upgradeButton, false);
    // The controls start hidden because nothing is selected yet; the first update() with items
    // selects one and then shows what fits it.
    show(videoButton, false);
    show(buyButton, false);
    show(stockNowLabel, false);
    isActive = true;
    scheduleUpdate();
    return true;
}

// The content moves down to bring higher items to the centre, so its y is normally negative. At y
// -230 the quotient is about 2.09, which rounds to index 2. Offsets past the end are capped to the
// last item, and an empty roll gives 0.
int32_t WeaponSelectionRoll::currentIndex() const
{
    if (items.empty())
        return 0;
    const float y = contentNode ? contentNode->getPositionY() : 0.0f;
    return std::min(static_cast<int32_t>(std::lround(std::fabs(y / spacing))), static_cast<int32_t>(items.size()) - 1);
}

std::shared_ptr<GameDataForEquipment> WeaponSelectionRoll::recordOf(int32_t equipmentId) const
{
    return GameData::sharedData()->equipmentDataWithId(equipmentId);
}

// Recomputes whether the selected equipment can be refilled and at what price, and updates the
// item's look to match. The flag is cleared first, so each path that does not set it again leaves
// the refill unavailable.
void WeaponSelectionRoll::refreshCanRefill()
{
    canRefill = false;
    if (!selectedEquipmentData || !selectedItemInfo)
        return;
    const auto data = GameData::sharedData();
    const auto& record = *selectedEquipmentData;
    // A special item is priced by its own table entry, other equipment by the entry of its ammo
    // item, with 0 if that entry is not found.
    const auto price = [this] {
        if (rollType == EquipmentTypeSpecialItem)
            return selectedItemInfo->premiumPrice;
        const auto stock = ItemsInfo::infoWithEquipmentId(selectedItemInfo->ammoItemId);
        return stock ? stock->premiumPrice : 0;
    };
    if (record.bought) {
        // Refills are offered strictly below the maximum: with a maximum of 5, an amount of 4 can
        // be refilled and 5 cannot.
        canRefill = record.amount < data->getMaxAmmoForEquipmen(record.equipmentId);
        refillPrice = price();
        if (!selectedItemInfo->unlimited && selectedItem && selectedItem->iconSprite)
            selectedItem->iconSprite->setOpacity(record.amount > 0 ? 255 : 102);
        if (selectedItem)
            selectedItem->labelOpacityFactor = 1;
    } else if (data->playerLevel() < selectedItemInfo->unlockLevel) {
        if (selectedItem)
            selectedItem->updateAppearanceAsLocked(selectedItemInfo->unlockLevel);
    } else if (rollType == EquipmentTypeSpecialItem) {
        // A special item needs no earlier purchase, so it keeps a bright icon even at amount 0 and
        // follows the same limit as bought equipment.
        if (selectedItem && selectedItem->iconSprite)
            selectedItem->iconSprite->setOpacity(255);
        canRefill = record.amount < data->getMaxAmmoForEquipmen(record.equipmentId);
        refillPrice = price();
    } else if (rollType == EquipmentTypeSecondaryGun && videoButton) {
        // With a video button, a secondary weapon that is not bought can still be offered. The
        // price stays untouched, since this offer uses the video button and not the buy button.
        canRefill = true;
    } else if (selectedItem) {
        selectedItem->updateAppearanceAsNotBought();
    }
}

// Runs in a fixed order: stock, item effects, selection, distance from the snap position, then
// controls. The controls depend on the selection made earlier in the same frame, so moving that
// step down would show one frame of buttons for the previous item.
void WeaponSelectionRoll::update(float)
{
    if (!isActive || isHidden || items.empty() || !contentNode)
        return;
    // Rereads the stock at intervals, so that a purchase made elsewhere shows up here without a
    // change of selection.
    if (GameState::sharedState()->matchesFrameNumber(20) && selectedEquipmentData)
        refreshCanRefill();
    const float contentY = contentNode->getPositionY();
    for (const auto& item : items) {
        // Distance of the item from the centre. With the content at -110, item 1 at y 110 has
        // distance 0, while items 0 and 2 are 110 away: their labels are fully faded and their
        // height is scaled to about 0.93.
        const float d = std::fabs(item->getPositionY() + contentY);
        item->updateAppearanceWithFadeRatio(d / 60.0f, 1.0f - std::cos(d / 200.0f * 3.14159265f / 2));
    }
    const auto n = static_cast<int32_t>(items.size());
    // The uncapped index is kept to detect scrolling past the last item. With four items and y at
    // -400 it is 4, beyond the last index 3, so the offset counts as out of range.
    const auto raw = static_cast<int32_t>(std::lround(std::fabs(contentY / spacing)));
    const bool capped = raw > n - 1;
    const int32_t k = std::min(raw, n - 1);
    if (items[static_cast<std::size_t>(k)] != selectedItem)
        updateSelectedItem(items[static_cast<std::size_t>(k)]);
    // Runs from 0 at a snap position to 1 at 30 or more units away: at y -125 the nearest item is
    // 1, 15 units off, which gives 0.5. Outside the range of the items it stays 0, so pulling the
    // roll past its ends does not hide the controls.
    float rest = 0;
    if (!capped && contentY <= 0 && contentY >= -spacing * static_cast<float>(n - 1))
        rest = std::min(1.0f, std::fabs(items[static_cast<std::size_t>(k)]->getPositionY() + contentY) / 30.0f);
    const bool atRest = rest < 0.01f;
    if (atRest) {
        if (selectedItem && selectedItem->isUsable) {
            // Counts consecutive frames at rest on an item that cannot be used. The roll moves on
            // at the 31st, which leaves time to read why the item is unavailable; movement or a
            // usable item restarts the count.
            settledFrames = 0;
        } else if (settledFrames++ >= 30) {
            settledFrames = 0;
            switchToUsableItem();
        }
    } else {
        settledFrames = 0;
    }
    // Rolls without ammo end here. The accessory video button stays visible as long as nothing is
    // on trial and is merely disabled on an owned accessory, whereas the upgrade button of weapon
    // rolls disappears while the roll is moving.
    if (allItemsInfinite) {
        if (rollType == EquipmentTypeAccessory && videoButton && !hasItemOnTrial) {
            show(videoButton, true);
            const auto record = selectedItem ? GameData::sharedData()->accessoryDataWithId(selectedItem->accessoryId) : nullptr;
            if (record && record->bought)
                videoButton->showDisabledState();
            else
                videoButton->showEnabledState();
        }
        if (rollType != EquipmentTypeAccessory) {
            if (!atRest && rest > 0.01f)
                show(upgradeButton, false);
            else if (!upgradeHiddenForTutorial && rollType != EquipmentTypeSpecialItem)
                show(upgradeButton, true);
        }
        return;
    }
    const bool withCounter = selectedItem && selectedItem->showsCounter;
    // The counter shrinks with the distance from the snap position, is gone at 30 units and grows
    // back as the next item arrives.
    if (counterNode)
        counterNode->setScale(withCounter ? 1 - rest : 0);
    // An item on trial shows a fixed 5, whatever amount its record holds.
    if (withCounter && counterLabel && selectedEquipmentData)
        counterLabel->updateText(engine::formatString("%d", selectedEquipmentData->fullAmmoBought ? 5 : selectedEquipmentData->amount));
    if (rest > 0.01f || !withCounter) {
        show(stockNowLabel, false);
        show(buyButton, false);
        show(videoButton, false);
        if (rollType != EquipmentTypeAccessory)
            show(upgradeButton, false);
        // While the roll moves, the video button is brought back if a refill is possible, so it
        // does not flicker between items as the buy button would.
        if (canRefill && videoButton && !hasItemOnTrial)
            show(videoButton, true);
        return;
    }
    // A roll offers either the video or the purchase, never both here. An item on trial anywhere
    // in the roll suppresses the video offer.
    if (canRefill) {
        if (!videoButton)
            show(buyButton, true);
        else if (!hasItemOnTrial)
            show(videoButton, true);
        if (buyButton)
            buyButton->updatePrice(refillPrice);
    } else {
        show(videoButton, false);
        show(stockNowLabel, false);
        show(buyButton, false);
    }
    // Upgrades require ownership, so a trial alone does not bring up this button.
    if (selectedEquipmentData && selectedEquipmentData->bought && !upgradeHiddenForTutorial && rollType != EquipmentTypeSpecialItem)
        show(upgradeButton, true);
}

// Replaces the selection and its cached table entry and record. For the "none" choice both caches
// are cleared, so the refill and counter code has nothing to work with. Accessory rolls leave them
// unset, as their data is looked up by the item's accessory id.
void WeaponSelectionRoll::updateSelectedItem(const std::shared_ptr<WeaponSelectionItem>& item)
{
    selectedItem = item;
    if (!item || item->equipmentId == kNone) {
        selectedEquipmentData.reset();
        selectedItemInfo.reset();
    } else if (rollType != EquipmentTypeAccessory) {
        selectedItemInfo = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item->equipmentId));
        selectedEquipmentData = recordOf(item->equipmentId);
        refreshCanRefill();
        updateEquipmentUpgradeButton();
    }
    // Sent last, so that listeners reading the roll find the new item together with its data. It
    // is also sent for the "none" choice.
    QVUtils::dispatchCustomEvent(kItemUpdatedEvent, this);
}

// Fills the button's stars. Weapons add up two upgrade tracks: maximum levels 5 and 3 give 8
// stars, and levels 2 and 1 make 3 of them golden. Accessories show owned against total instead;
// updateSelectedItem() does not call this for them, so that branch needs a separate call.
void WeaponSelectionRoll::updateEquipmentUpgradeButton()
{
    if (!upgradeButton)
        return;
    const auto data = GameData::sharedData();
    if (rollType == EquipmentTypeSpecialItem) {
        upgradeButton->setVisible(false);
    } else if (rollType == EquipmentTypeAccessory) {
        upgradeButton->updateMaxStarsCount(data->totalNumberOfAccessories());
        upgradeButton->updateGoldenStarsToCount(data->numberOfBoughtAccessories());
    } else {
        if (selectedItemInfo)
            upgradeButton->updateMaxStarsCount(selectedItemInfo->maxUpgradeLevel1 + selectedItemInfo->maxUpgradeLevel2);
        if (selectedEquipmentData)
            upgradeButton->updateGoldenStarsToCount(selectedEquipmentData->upgradeLevel1 + selectedEquipmentData->upgradeLevel2);
    }
}

// Moves the roll from an unusable item to the first bought one with a higher index, or to the
// "none" choice if there is none. With item 1 selected, item 3 bought and "none" at 4, it goes to
// 3; without item 3 it goes to 4. If neither exists the roll stays where it is.
void WeaponSelectionRoll::switchToUsableItem()
{
    // These rolls offer a video for items the player does not own, so they may rest on such an
    // item instead of scrolling away from the offer.
    if (videoButton && (rollType == EquipmentTypeSecondaryGun || rollType == EquipmentTypeAccessory))
        return;
    if (!scrollController || items.empty())
        return;
    const int32_t current = static_cast<int32_t>(std::lround(std::fabs(contentNode->getPositionY() / spacing)));
    int32_t target = -1;
    const auto data = GameData::sharedData();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        const auto index = static_cast<int32_t>(i);
        if (item == selectedItem) {
            if (target >= 0)
                break;
            continue;
        }
        if (item->isEquipment) {
            if (item->equipmentId == kNone) {
                // Remembered as a fallback without ending the search, so a bought item further up
                // still wins.
                if (target < 0)
                    target = index;
                continue;
            }
            const auto record = recordOf(item->equipmentId);
            if (record && record->bought && index > current) {
                target = index;
                break;
            }
        } else {
            if (item->accessoryId == 0) {
                if (target < 0)
                    target = index;
                continue;
            }
            const auto record = data->accessoryDataWithId(item->accessoryId);
            if (record && record->bought && index > current) {
                target = index;
                break;
            }
        }
    }
    // Snap positions are negative indexes, because the content moves down to reach higher items.
    if (target >= 0)
        scrollController->tweenToSnapPosition(-target);
}

// Jumps to the equipment without animation, or to the last item if the id is not in the roll. It
// moves only the content; selectedItem and its event follow in the next active update().
void WeaponSelectionRoll::equipItem(int32_t equipmentId)
{
    if (items.empty())
        return;
    std::size_t index = items.size() - 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->equipmentId == equipmentId) {
            index = i;
            break;
        }
    }
    if (scrollController) {
        // A snap tween on its way would carry the roll back where it was.
        scrollController->stopPossibleTween();
        scrollController->scrollToSnapPosition(-static_cast<int>(index));
    } else {
        contentNode->setPositionY(-static_cast<float>(index) * spacing);
    }
}

// Unlike equipItem(), an unknown id leaves the roll where it is. The isEquipment test keeps weapon
// items from matching through their accessoryId field.
void WeaponSelectionRoll::equipAccessoryItem(int32_t accessoryId)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]->isEquipment && items[i]->accessoryId == accessoryId) {
            if (scrollController) {
                scrollController->stopPossibleTween();
                scrollController->scrollToSnapPosition(-static_cast<int>(i));
            } else
                contentNode->setPositionY(-static_cast<float>(i) * spacing);
            return;
        }
    }
}

// Gives the record to take along. Null for the "none" choice is a real answer, so no replacement
// is searched. An unusable selection is replaced by a bought item, searched from the highest index
// down. A special item is accepted without being bought, so callers must expect an amount of 0.
std::shared_ptr<GameDataForEquipment> WeaponSelectionRoll::gamedataForUsableItem() const
{
    if (!selectedItem || selectedItem->equipmentId == kNone || !selectedItem->isEquipment)
        return nullptr;
    const auto record = recordOf(selectedItem->equipmentId);
    const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(selectedItem->equipmentId));
    if (record && (record->bought || record->fullAmmoBought || (info && info->type == EquipmentTypeSpecialItem)))
        return record;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!(*it)->isEquipment || (*it)->equipmentId == kNone)
            continue;
        if (const auto owned = recordOf((*it)->equipmentId); owned && owned->bought)
            return owned;
    }
    return nullptr;
}

std::shared_ptr<GameDataForAccessory> WeaponSelectionRoll::accessoryDataForUsableItem() const
{
    if (!selectedItem || selectedItem->isEquipment || selectedItem->accessoryId == 0)
        return nullptr;
    const auto data = GameData::sharedData();
    const auto record = data->accessoryDataWithId(selectedItem->accessoryId);
    if (record && (record->bought || record->probation))
        return record;
    // The replacement has to be owned; an accessory on trial counts just when it is the selected
    // one.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)->isEquipment || (*it)->accessoryId == 0)
            continue;
        if (const auto owned = data->accessoryDataWithId((*it)->accessoryId); owned && owned->bought)
            return owned;
    }
    return nullptr;
}

// Gives immediate feedback after a refill, ahead of the next stock check. The buttons are hidden
// at once, but update() shows them again for as long as canRefill holds. A roll without selected
// equipment data gets no bubble.
void WeaponSelectionRoll::itemAmmoStocked()
{
    if (refillIndicator && selectedEquipmentData)
        refillIndicator->ammoStockedWithId(selectedEquipmentData->equipmentId);
    show(videoButton, false);
    show(buyButton, false);
    show(stockNowLabel, false);
    if (selectedItem) {
        selectedItem->labelOpacityFactor = 1;
        if (selectedItem->iconSprite)
            selectedItem->iconSprite->setOpacity(255);
    }
}

void WeaponSelectionRoll::itemAmmoProbation()
{
    show(videoButton, false);
    show(buyButton, false);
    show(stockNowLabel, false);
    if (selectedItem) {
        selectedItem->updateAppearanceAsProbation();
        selectedItem->showsCounter = true;
    }
    // Set for the whole roll and not just this item, so update() stops offering videos on the
    // other items too.
    hasItemOnTrial = true;
}

void WeaponSelectionRoll::hideUpgradeButtonForTutorial()
{
    // The flag is needed besides hiding the button, because update() would otherwise show it again
    // on a later frame.
    upgradeHiddenForTutorial = true;
    show(upgradeButton, false);
}

// Detaches the items and gives up the scroll controller. update(), equipItem() and
// switchToUsableItem() check for an empty list and then do nothing.
void WeaponSelectionRoll::removeAllItems()
{
    for (const auto& item : items)
        item->removeFromParent();
    items.clear();
    scrollController.reset();
}

// Ends the roll's work by stopping updates and dropping the selection. From here on
// gamedataForUsableItem() and accessoryDataForUsableItem() return null, so the choice must be
// stored before this call.
void WeaponSelectionRoll::animatedOut()
{
    selectedItem.reset();
    selectedEquipmentData.reset();
    selectedItemInfo.reset();
    isActive = false;
    unscheduleUpdate();
}
