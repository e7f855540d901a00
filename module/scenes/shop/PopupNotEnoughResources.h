#pragma once
// The shortage popup: tells what a price lacked and offers ways out (coins for the premium currency or a
// video, the road to the home base for plant resources, more stored-zombie capacity).

#include <memory>

#include "module/popups/PopupController.h"

class BuyButton;
class ButtonGraphics;
class TextContainer;

class PopupNotEnoughResources : public PopupController {
public:
    static std::shared_ptr<PopupNotEnoughResources> createWithPrice(int32_t price, int32_t currencyType, bool insidePopup);
    /// Delivers an exchange or a capacity purchase whose confirmation was lost.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);

    virtual bool initWithPrice(int32_t price, int32_t currencyType, bool insidePopup);
    bool init() override;
    bool initZombieMaxLimit();
    bool initZombieMaxLimitOld();
    void buttonClicked(int32_t buttonId) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override;
    /// The flying reward icon (kind 2: coins).
    void couldGatherRes(int32_t kind);

    int32_t price = 0;
    int32_t currencyType = -1;
    std::shared_ptr<ButtonGraphics> mainButton;
    std::shared_ptr<BuyButton> exchangeButton;
    int32_t exchangePrice = 0;
    bool insidePopup = false;
    std::shared_ptr<TextContainer> capacityText;

    static constexpr int32_t kMainButton = 1;
    static constexpr int32_t kCapacityForPremium = 7;
    static constexpr int32_t kCoinsForVideo = 29989;
    static constexpr int32_t kCapacityForVideo = 30001;
    /// Premium price and size of one capacity raise.
    static constexpr int32_t kCapacityPrice = 12;
    static constexpr int32_t kCapacityStep = 200;
    /// The server's product of the capacity raise: the server, not the button, holds its price.
    static constexpr const char* kCapacityProductId = "product0063";
    /// Coins one premium unit buys in the exchange.
    static constexpr int32_t kCoinsPerPremium = 100;

protected:
    PopupNotEnoughResources() = default;

private:
    void setOpeningOffset();
    void addCapacityContent(float plateY, float countY, float iconY);
    void refreshCapacityText();
    void capacityRaised();
    /// Sends a stored order and settles it once from the reply; a reply lost on the way leaves it pending.
    void sendExchange();
    void sendCapacityPurchase();
    void placeOrder(const std::shared_ptr<ProductOrderData>& order);
    void orderAnswered(const ErrorNetMsg& outcome, const std::string& orderId, bool removeOnReply);
};
