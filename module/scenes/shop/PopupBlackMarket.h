#pragma once
// The black market: six offers drawn from the offer table (two plant resources, one equipment item, three
// weighted goods), kept until the next scheduled redraw at 06:00 or 18:00, redrawn early for the premium
// currency, each bought once with coins, the premium currency or, for one of them, a rewarded video.
// PopupBlackMarket.cpp holds the popup, BlackMarketDraw.cpp the draw and the offers' check.

#include <memory>
#include <vector>

#include "module/net/BlackMarkeData.h"
#include "module/popups/PopupController.h"

struct GameDataForMiscData;
class TextContainer;
class TutorialLayer;

class PopupBlackMarket : public PopupController {
public:
    static std::shared_ptr<PopupBlackMarket> createPopupBlackMarket(const std::shared_ptr<TutorialLayer>& layer);
    /// Delivers a premium offer whose confirmation was lost.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);
    /// Re-enables the popup's buttons.
    static void popupAnimatedOut(PopupBlackMarket* popup);

    bool init() override;
    void update(float dt) override;
    void buttonClicked(int32_t buttonId) override {}
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t value) override;

    /// Draws the six offers into the account mirror and saves them.
    void randomProduct();
    /// What a paid redraw delivers: one redraw fewer left, the price a step up, six new offers saved.
    void redrawPaid();
    /// Whether the server product is a paid redraw (at any price step).
    static bool isRedrawProduct(const std::string& productId);
    std::shared_ptr<BlackMarkeData> getRandOneProduct(int32_t slot);
    std::shared_ptr<BlackMarkeData> randFourToSixProduct(bool coins);
    /// An accessory pick checked against the draw's earlier offers in order: picked again from the same list
    /// while the offer at hand has its id, so a re-pick that repeats an offer already passed stands.
    BlackMarkePtr pickPastEarlierOffers(BlackMarkePtr pick, bool coins, int& repicksLeft);
    void createOneProductUI();
    void buttonGet(int32_t slot);
    void removeButton(int32_t slot);
    void createHeaderBg(int32_t count, const std::shared_ptr<engine::Sprite>& icon);
    void cashAmountUpdate();
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& child);

    /// Whether saved offers are ones a draw of the table could have made; damaged or edited offers are not.
    static bool offersMatchTable(const std::vector<BlackMarkePtr>& offers);
    /// The premium price of the next paid redraw after that many paid redraws.
    static int32_t refreshPriceFor(int32_t refreshCount);
    /// The server product of a paid redraw at that price step.
    static std::string refreshProductFor(int32_t refreshCount);

    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<engine::Node> offersLayer;
    std::shared_ptr<GameDataForMiscData> miscRecord;
    int32_t drawPlayerLevel = 0;
    int32_t refreshCount = 0;
    int32_t refreshPrice = 0;
    int32_t timerHours = 0;
    int32_t timerMinutes = 0;
    int32_t timerSeconds = 0;
    std::shared_ptr<class ButtonGraphics> refreshButton;
    std::shared_ptr<ButtonData> refreshButtonData;
    std::shared_ptr<TextContainer> refreshesLeftText;
    std::shared_ptr<TextContainer> timerText;
    std::vector<BlackMarkePtr> premiumCandidates;
    std::vector<BlackMarkePtr> coinCandidates;
    int32_t premiumWeightSum = 0;
    int32_t coinWeightSum = 0;
    /// Set when a part grant was refused, even before the purchase that sent it has finished.
    bool partGrantRefused = false;

    static constexpr int32_t kPopupType = 25;
    static constexpr int32_t kRefreshButton = -1;
    static constexpr int32_t kVideoPlacement = 14;
    static constexpr float kWidth = 716;
    static constexpr float kHeight = 576;

protected:
    PopupBlackMarket() = default;

private:
    /// One weighted pick that spends re-picks of the slot's shared budget.
    BlackMarkePtr pickWeighted(bool coins, int& repicksLeft);
    void buildRefreshBox();
    void refreshOffers();
    void buyPremiumOffer(int32_t slot, const BlackMarkePtr& offer);
    void buyCoinOffer(int32_t slot, const BlackMarkePtr& offer);
    /// Grants a coin-priced offer; `paid` coins come back when the server refuses a part grant.
    void grantCoinOffer(int32_t slot, const BlackMarkePtr& offer, int32_t paid);
    void showAfterPurchase(const BlackMarkePtr& offer);
    void paidRedraw();
    void updateRefreshesLeft();
    BlackMarkePtr offerAt(int32_t slot) const;
};
