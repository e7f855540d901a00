#pragma once
// A button look that shows a price: a number next to the look's currency icon, a free text or a text price,
// or in its place a loading spinner, a maximum-upgrade text, an unlocks-at-level plate or a running label.
// The popup framework reads `price`, `currencyKind`, `busy`, `neededParts` and `purchaseSound` when pressed.

#include "module/ui/ButtonGraphics.h"

#include <memory>
#include <string>

namespace engine {
class Label;
} // namespace engine

struct MachinePartsInfo;

class BuyButton : public ButtonGraphics {
public:
    /// A price button of the look; empty when the look cannot be built.
    static std::shared_ptr<BuyButton> createWithBuyButtonType(ButtonGraphicTypes look, int price);

    bool initWithBuyButtonType(ButtonGraphicTypes look, int price);
    /// Back to the price (or, for a free button and a price of 0 or less, the free) state.
    void updatePrice(int price);
    /// Shows the text as the price.
    void updatePriceString(const std::string& text);
    /// Shows the text instead of a price until a price above 0 is set.
    void updateAsFreeWithText(const std::string& text);
    /// Shows the free text or the price number.
    void updateAppearance();
    void showLoader();
    void hideLoader();
    void updateToMaxLevel();
    void updateToUnlockedAtLevel(int level);
    void updateToMachineRunning();
    void updateNeededMachineParts(const std::shared_ptr<MachinePartsInfo>& parts);
    void showDisabledState() override;
    void showEnabledState() override;

    std::shared_ptr<engine::Label> priceTextLabel;
    std::shared_ptr<engine::Label> freeLabel;
    std::shared_ptr<engine::Label> priceLabel;
    std::shared_ptr<TextContainer> maxLevelText;
    std::shared_ptr<engine::Label> runningLabel;
    std::shared_ptr<TextContainer> unlockText;
    std::shared_ptr<engine::Sprite> loaderIcon;
    std::shared_ptr<engine::Sprite> lockIcon;
    /// The width the price or free label is fitted into.
    float labelMaxWidth = 0.0f;
    float labelScale = 0.5f;
    float textFontSize = 25.0f;
    std::string freeText;
    std::shared_ptr<ScalableBgSprite> unlockPlate;
    /// 1 premium currency, 0 coins, 2 look 71, -1 not set; the purchase check pays every value but 1 in coins.
    int currencyKind = -1;
    int price = 0;
    bool isFree = false;
    bool purchaseSound = false;
    /// A loader, maximum level, unlock level or running state is shown: the button is not hit.
    bool busy = false;
    /// Machine parts the purchase also needs; empty for most buttons.
    std::shared_ptr<MachinePartsInfo> neededParts;

protected:
    BuyButton() = default;

private:
    /// The price as text and as a bitmap number, both at the look's price point.
    void addPriceLabels(const engine::Vec2& priceAt, bool centred);
    void addFreeLabel(const engine::Vec2& priceAt);
    /// The hidden marks of the button's other states: unlock level, lock, maximum level, running, loading.
    void addStateMarks();
};
