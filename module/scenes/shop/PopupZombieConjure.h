#pragma once
// The summon result: the new zombies as a row of cards, with an offer to summon again at once. Screens that
// granted zombies (the black market, the boss exchange) show only the cards and a confirm button.

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/data/ConjureData.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/popups/PopupController.h"
#include "module/util/QVBase.h"

class TextContainer;
class TutorialLayer;

/// How often the summon was run.
enum ZombieConjureType : int32_t { ZOMBIE_CONJURE_ONCE = 1, ZOMBIE_CONJURE_TEN = 2 };

/// One summon card: a back with a question mark, and a front with a zombie or an amount.
class ConjureZombieIcon : public QVBase<engine::Sprite> {
public:
    /// A face-up zombie card; a plain face-down card without a zombie.
    static std::shared_ptr<ConjureZombieIcon> createWithData(const StoredZombiePtr& zombie);
    /// A face-down card of a summon result.
    static std::shared_ptr<ConjureZombieIcon> createWithConjureData(const ConjureDataPtr& result);

    /// Turns the card face up; the call-back runs when it is edge-on.
    void openCard(engine::FiniteTimeAction* callback);
    /// Six spins of the back, then the call-back.
    void shuffleCard(engine::FiniteTimeAction* callback);

    StoredZombiePtr zombieData;
    std::shared_ptr<engine::Sprite> cardBack;
    std::shared_ptr<engine::Sprite> cardFront;
    int32_t conjureDataType = -1;
    static constexpr float cardWidth = 141;

protected:
    ConjureZombieIcon() = default;

private:
    bool initWithZombie(const StoredZombiePtr& zombie, bool faceUp);
    bool initWithAmount(ConjureData::Type type, int32_t amount);
    bool buildBack();
};

class PopupZombieConjure : public PopupController {
public:
    static std::shared_ptr<PopupZombieConjure> createWithType(int32_t conjureType, const std::vector<StoredZombiePtr>& zombies);
    /// Delivers a summon bought inside the popup whose confirmation was lost.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);

    void itemBought(int32_t buttonId) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId) override;

    void createZombieIcons(bool animate);
    std::shared_ptr<ConjureZombieIcon> zombieIconAtTouchPoint(const engine::Vec2& point) const;
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);

    int32_t conjureType = 0;
    std::vector<StoredZombiePtr> zombies;
    std::vector<std::shared_ptr<ConjureZombieIcon>> icons;
    std::shared_ptr<engine::Sprite> cardBackdrop;
    int32_t iconWidth = 168;
    int32_t iconHeight = 165;
    int32_t iconSpacing = 10;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<TextContainer> counterText;
    /// The cards only, with a centred confirm button.
    bool grantedMode = false;

    static constexpr int32_t kBuyOnce = 1;
    static constexpr int32_t kBuyTen = 2;
    static constexpr int32_t kConfirm = 3;

protected:
    PopupZombieConjure() = default;

private:
    bool initWithType();
};
