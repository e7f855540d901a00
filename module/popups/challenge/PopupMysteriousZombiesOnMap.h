#pragma once
// The mysterious zombie of an area, opened from its marker on the world map: caught (go to the factory),
// available after five perfect hunts (go to its level), or locked with the perfect hunts shown as five heads
// and a lure that fills them for premium currency.

#include "engine/render/Sprite.h"
#include "module/data/tables/WorldThemes.h"
#include "module/popups/PopupController.h"

#include <memory>
#include <vector>

class TutorialLayer;

class PopupMysteriousZombiesOnMap : public PopupController {
public:
    static constexpr int32_t kPopupType = 27;
    /// The screen code of its premium orders.
    static constexpr int32_t kOrderScreenCode = 24;
    static constexpr int32_t kLureButtonId = 1;
    static constexpr int32_t kLevelButtonId = 2;
    static constexpr int32_t kFactoryButtonId = 3;
    static constexpr int32_t kHelpButtonId = 4;
    static constexpr int32_t kLurePrice = 50;
    /// Perfect hunts of the area that open its mysterious level.
    static constexpr int32_t kPerfectHuntsNeeded = 5;

    static std::shared_ptr<PopupMysteriousZombiesOnMap> createWithTheme(WorldThemes theme, const std::shared_ptr<TutorialLayer>& tutorialLayer);
    /// The mysterious zombie kind of an area.
    static int32_t mysteriousKindOfTheme(WorldThemes theme);
    /// A zombie of the area's mysterious kind is in storage.
    static bool isCaught(WorldThemes theme);
    /// Delivers at start a lure whose confirmation was lost.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);

    bool init() override;
    void updateAppearance();
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override;
    void itemBought(int32_t buttonId) override;
    void animateInComplete() override;

    WorldThemes theme = WorldThemeSwamp;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<TextContainer> caughtText, availableText, lockedText, lureText;
    std::shared_ptr<engine::Sprite> availableIcon, availableGlow;
    std::shared_ptr<engine::Sprite> ribbon;
    std::shared_ptr<ButtonGraphics> factoryButton, levelButton;
    std::shared_ptr<BuyButton> lureButton;
    std::shared_ptr<engine::Sprite> cardPicture;
    std::shared_ptr<ButtonGraphics> helpButton;
    /// The heads of the ribbon as built (perfect hunts at set-up).
    std::vector<std::shared_ptr<engine::Sprite>> heads;
    std::shared_ptr<TextContainer> countText;

protected:
    PopupMysteriousZombiesOnMap() = default;

private:
    /// Fills the area's counter to five and tells the map.
    static void fillPerfectHunts(WorldThemes theme);
};
