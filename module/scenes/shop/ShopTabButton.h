#pragma once
// One cell of the shop's tab strip: the item it stands for, the sub-view it opens, and its look with the
// item's state (price, lock level, owned mark, upgrade level or stock count, chosen or not).

#include <memory>

#include "engine/render/Sprite.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/util/QVBase.h"

class ScalableBgSprite;
class TextContainer;
class UpgradeProgressBar;
namespace engine {
class Label;
}

class ShopTabButton : public QVBase<engine::Sprite> {
public:
    /// A tab of the id; empty when its set-up fails.
    static std::shared_ptr<ShopTabButton> createWithItemId(TabButtons tabId);
    ~ShopTabButton() override;

    /// Sets the tab and item ids by the tab tables, then builds the look.
    virtual bool initWithItemId(TabButtons tabId);
    bool init() override;

    /// Shows the tab chosen or not and the item's current state.
    void subViewUpdated(TabButtons chosenTab);
    /// Drops the mission pointer, when there is one.
    void removeHelperIcon();

    /// Where other screens open the shop for an item.
    static TabButtons tabButtonIdWithEquipmentId(int32_t equipmentId);
    static TabButtons tabButtonIdWithMachineId(int32_t machineId);
    static TabButtons tabButtonIdWithAccessoryId(int32_t accessoryId);
    static int32_t machineIdWithTabId(TabButtons tabId);
    /// The accessory a tab of 50..91 stands for; 0 for other tabs.
    static int32_t accessoryIdWithTabId(TabButtons tabId);

    bool missionPointerShown = false;
    TabButtons tabId = 0;
    int32_t equipmentId = -3;
    int32_t accessoryId = 0;
    int32_t machineId = 0;
    ShopSubViewTypes subViewType = SHOP_SUBVIEW_NONE;

    std::shared_ptr<engine::Sprite> contentNode;
    std::shared_ptr<engine::Sprite> missionPointer;
    std::shared_ptr<engine::Sprite> iconHolder;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<engine::Sprite> pictureShadow;
    engine::Vec2 shadowOffset{3, -4};
    std::shared_ptr<engine::Sprite> lockIcon;
    std::shared_ptr<engine::Sprite> checkMark;
    std::shared_ptr<engine::Sprite> currencyIcon;
    std::shared_ptr<ScalableBgSprite> background;
    std::shared_ptr<ScalableBgSprite> border;
    std::shared_ptr<ScalableBgSprite> pressedBorder;
    std::shared_ptr<ScalableBgSprite> shine;
    std::shared_ptr<ScalableBgSprite> numberPlate;
    std::shared_ptr<engine::Sprite> countBubble;
    std::shared_ptr<TextContainer> countText;
    std::shared_ptr<engine::Label> priceLabel;
    /// The accessory label that stands in for the price where an accessory has none.
    std::shared_ptr<TextContainer> accessoryLabel;
    std::shared_ptr<TextContainer> lockText;
    engine::Vec2 iconHolderHome;
    engine::Vec2 shineHome;
    std::shared_ptr<UpgradeProgressBar> upgradeBar;

    /// Whether the last state shown was chosen.
    bool chosen = false;

private:
    bool settingUpSprite = false;

protected:
    ShopTabButton() = default;

private:
    void buildCommonLook();
    void buildItemLook();
    void showPriceParts(bool shown);
    void showLockParts(bool shown);
    void showSqueezerProduct();
    /// The item's unlock level, 0 when it has none.
    int32_t unlockLevel() const;
    /// The accessory shows its label in place of the price label.
    bool labelStandsForPrice() const;
};
