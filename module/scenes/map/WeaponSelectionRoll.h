/*
 * Declares one entry of a roll, the refill counter that flies in beside it, and the roll itself. A
 * roll holds its entries in one vector and lays them out by a fixed spacing, so the content height
 * and the snapping index both depend on that vector and that distance. The buttons, labels and
 * mask are handed in at creation and held by shared pointers, while the scroll controller arrives
 * in a separate call. The constructors are protected, so outside code gets its objects from the
 * static create functions. Equipment is told apart by id, with -3 standing for no equipment.
 */
#pragma once
// The loadout rolls of the hunt launch popup: one per slot (primary weapon, secondary weapon, special item,
// accessory). The player's items of the slot stand one above the other; the roll snaps to one, keeps its
// counter and refill, video and upgrade buttons up to date, moves by itself off an unusable item after 31
// frames at rest, and tells the popup which item is usable when the popup closes.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Label;
}

struct GameDataForAccessory;
struct GameDataForEquipment;
class BuyButton;
class ButtonGraphics;
class ItemsInfo;
class MachineBuildButton;
class MaskedContainer;
class ScrollController;
class TextContainer;

class WeaponSelectionItem : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<WeaponSelectionItem> createWithEquipmentId(int32_t equipmentId);
    static std::shared_ptr<WeaponSelectionItem> createWithAccessoryId(int32_t accessoryId);
    ~WeaponSelectionItem() override;

    void localInit();
    void initWithEquipmentId(int32_t equipmentId);
    void initWithAccessoryId(int32_t accessoryId);
    void updateAppearanceAsProbation();
    void updateAppearanceAsLocked(int32_t level);
    void updateAppearanceAsNotBought();
    void updateAppearanceWithFadeRatio(float fade, float squeeze);
    /// The icon's opacity (102 or 255).
    uint8_t iconOpacity() const;

    std::shared_ptr<engine::Sprite> iconSprite;
    float iconScale = 0.6f;
    std::shared_ptr<TextContainer> nameLabel;
    float labelSize = 0.4f;
    float labelMaxWidth = 145;
    float labelOpacityFactor = 1;
    // Starts at 0, unlike equipmentId, so an unset accessory id cannot be recognised by comparing
    // it with WeaponSelectionRoll::kNone.
    int32_t accessoryId = 0;
    // Same value as WeaponSelectionRoll::kNone, written out because that class is declared further
    // down. Change the two together.
    int32_t equipmentId = -3;
    bool showsCounter = false;
    bool isUsable = false;
    bool isEquipment = true;

protected:
    WeaponSelectionItem() = default;

private:
    void setIconOpacity(uint8_t opacity);
};

/// The "+1", "+2", ... that flies in while refills follow each other.
class RefillIndicator : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<RefillIndicator> create();
    ~RefillIndicator() override;
    void ammoStockedWithId(int32_t equipmentId);
    void increaseItemCount();
    void animateOut();
    // Sets the timer back to 0.6 instead of adding to it, so several refills in a row do not pile
    // up waiting time.
    void resetAnimateOutTimer() { animateOutTimer = 0.6f; }
    void update(float dt) override;

    bool isActive = false;
    int32_t itemCount = 0;
    // Again the value of WeaponSelectionRoll::kNone: no item has been counted yet.
    int32_t equipmentId = -3;
    std::shared_ptr<engine::Label> countLabel;
    float animateOutTimer = 0;
    std::shared_ptr<engine::Sprite> currentNode;

protected:
    RefillIndicator() = default;
};

class WeaponSelectionRoll : public QVBase<engine::Sprite> {
public:
    // Events are matched by this text, so senders and listeners should use the constant and not a
    // copy of the string.
    static constexpr const char* kItemUpdatedEvent = "WEAPON_ROLL_ITEM_UPDATED";
    static constexpr int32_t kNone = -3;

    // Takes the same arguments in the same order as initWithEquipmentType. A new collaborator has
    // to be added to both lists.
    static std::shared_ptr<WeaponSelectionRoll> createWithEquipmentType(
        int32_t rollType, const std::shared_ptr<MaskedContainer>& mask, const std::shared_ptr<BuyButton>& buyButton,
        const std::shared_ptr<ButtonGraphics>& videoButton, const std::shared_ptr<TextContainer>& stockLabel,
        const std::shared_ptr<RefillIndicator>& refill, const std::shared_ptr<MachineBuildButton>& upgrade);
    ~WeaponSelectionRoll() override;

    bool initWithEquipmentType(int32_t rollType, const std::shared_ptr<MaskedContainer>& mask,
                               const std::shared_ptr<BuyButton>& buyButton, const std::shared_ptr<ButtonGraphics>& videoButton,
                               const std::shared_ptr<TextContainer>& stockLabel, const std::shared_ptr<RefillIndicator>& refill,
                               const std::shared_ptr<MachineBuildButton>& upgrade);
    void update(float dt) override;

    // The roll has no controller until this is called, as creation does not take one. A later call
    // replaces the controller held so far.
    void addScrollController(const std::shared_ptr<ScrollController>& controller) { scrollController = controller; }
    void equipItem(int32_t equipmentId);
    void equipAccessoryItem(int32_t accessoryId);
    void updateSelectedItem(const std::shared_ptr<WeaponSelectionItem>& item);
    void switchToUsableItem();
    void updateEquipmentUpgradeButton();
    void hideUpgradeButtonForTutorial();
    void itemAmmoStocked();
    void itemAmmoProbation();
    std::shared_ptr<GameDataForEquipment> gamedataForUsableItem() const;
    std::shared_ptr<GameDataForAccessory> accessoryDataForUsableItem() const;
    void removeAllItems();
    void animatedOut();

    // The rectangle is centred on the roll's own origin. With the default size it is {-88, -109,
    // 176, 218}, so a point has to be converted to the roll's space before it is tested.
    engine::Rect rollArea() const { return {-rollWidth / 2, -rollHeight / 2, rollWidth, rollHeight}; }
    float itemSpacing() const { return spacing; }
    // Measures from the centre of the first item to the centre of the last, not their outer edges:
    // three items at spacing 110 give 220, a single item gives 0. The empty case is tested first
    // because size() is unsigned and 0 - 1 would wrap to a huge number.
    float contentHeight() const { return spacing * static_cast<float>(items.empty() ? 0 : items.size() - 1); }
    /// The index the content position selects.
    int32_t currentIndex() const;

    std::shared_ptr<engine::Sprite> backgroundSprite;
    std::shared_ptr<engine::Sprite> counterNode;
    std::shared_ptr<TextContainer> counterLabel;
    std::shared_ptr<engine::Sprite> infinitySprite;
    float rollWidth = 176;
    float rollHeight = 218;
    std::vector<std::shared_ptr<WeaponSelectionItem>> items;
    float spacing = 110;
    std::shared_ptr<MaskedContainer> maskedContainer;
    bool allItemsInfinite = false;
    bool hidesCounter = false;
    std::shared_ptr<WeaponSelectionItem> selectedItem;
    std::shared_ptr<GameDataForEquipment> selectedEquipmentData;
    std::shared_ptr<ItemsInfo> selectedItemInfo;
    std::shared_ptr<BuyButton> buyButton;
    std::shared_ptr<ButtonGraphics> videoButton;
    std::shared_ptr<TextContainer> stockNowLabel;
    bool canRefill = false;
    int32_t settledFrames = 0;
    std::shared_ptr<ScrollController> scrollController;
    std::shared_ptr<TextContainer> titleLabel;
    bool isHidden = false;
    bool isActive = false;
    int32_t rollType = 1;
    std::shared_ptr<RefillIndicator> refillIndicator;
    bool upgradeHiddenForTutorial = false;
    std::shared_ptr<MachineBuildButton> upgradeButton;
    std::shared_ptr<engine::Sprite> contentNode;
    int32_t refillPrice = 0;
    bool reversedOrder = false;
    bool hasItemOnTrial = false;

protected:
    WeaponSelectionRoll() = default;

private:
    std::shared_ptr<GameDataForEquipment> recordOf(int32_t equipmentId) const;
    void refreshCanRefill();
};
