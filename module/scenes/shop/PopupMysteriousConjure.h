#pragma once
// The mysterious summon: one draw at a weekly rising premium price gives a zombie and, each on its own
// chance, extra zombies, coins and a plant resource; the results are shuffled, spread and turned one by one.

#include <array>
#include <memory>
#include <vector>

#include "module/data/ConjureData.h"
#include "module/popups/PopupController.h"

class ConjureZombieIcon;
class TextContainer;

class PopupMysteriousConjure : public PopupController {
public:
    static std::shared_ptr<PopupMysteriousConjure> create();
    /// Delivers a draw whose confirmation was lost.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);
    /// The price of the draw after that many draws this week.
    static int32_t priceForCount(int32_t count);
    /// The server product of that price step.
    static std::string productForCount(int32_t count);

    bool init() override;
    void itemBought(int32_t buttonId) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId) override;

    void createZombieIcons();
    void shuffleFinished();
    void moveFinished();
    void openCardFinished(int32_t index);
    std::shared_ptr<ConjureZombieIcon> zombieIconAtTouchPoint(const engine::Vec2& point) const;

    std::vector<ConjureDataPtr> results;
    std::vector<std::shared_ptr<ConjureZombieIcon>> icons;
    std::shared_ptr<engine::Sprite> cardBackdrop;
    int32_t iconWidth = 168;
    int32_t iconHeight = 165;
    int32_t movedCount = 0;
    /// Gold, resource, quality 3, quality 4 and high-quality zombie.
    std::array<std::shared_ptr<TextContainer>, 5> chanceTexts;

    static constexpr int32_t kBuy = 1;
    static constexpr int32_t kConfirm = 3;

protected:
    PopupMysteriousConjure() = default;

private:
    void updateChanceTexts();
    void updateBuyButton();
};
