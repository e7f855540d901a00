#pragma once
// The factory's drive-thru counter: its pictures grow richer with the player level, a mascot sways behind
// it and smiles while the cash register rings, products stand on it, and a level-up highlight (glow, sign,
// pulse and rising stars) shows when the level's missions are done. With it two small nodes: a spinning
// coin and the amount bubble that earned coins and ready plant resources show.

#include <memory>
#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

class KioskGraphics : public QVBase<engine::Sprite> {
public:
    /// Dispatched with a `DataNode` point: the world position of a counter picture just replaced.
    static constexpr const char* kUpgradeAnimationEvent = "KIOSK_UPGRADE_ANIMATION";

    static std::shared_ptr<KioskGraphics> create();
    bool initCounter();
    void update(float dt) override;

    /// Applies the pictures of the player level's tier; pictures already shown stay.
    void updateGraphics();
    void showLevelUpGraphics();
    void hideLevelUpGraphics();
    void pullCashRegisterHandle();
    void addProductToCounter(const std::shared_ptr<engine::Sprite>& product);
    void removeProductFromCounter(const std::shared_ptr<engine::Sprite>& product);
    void updateLastProduct() {}

    /// The player level the tier is chosen by (a tuning switch shows the richest tier).
    static int tierLevel();

    std::shared_ptr<engine::Sprite> dragonSprite, backSprite, signSprite, middleLeftSprite, middleRightSprite, frontSprite,
        webLeftSprite, webRightSprite;
    std::shared_ptr<engine::Sprite> mascotNode, mascotNormal, mascotHappy, cashRegister, kioskNode, levelUpGlow;
    std::shared_ptr<engine::Node> tapToLevelUpNode;
    bool isBuilding = false;
    bool registerBusy = false;
    bool swayNegative = false;
    bool levelUpHidden = false;
    float starCountdown = 0.0f;

protected:
    KioskGraphics() = default;

private:
    struct Slot;
    void applySlot(const Slot& slot, const std::string& frame);
    void swayMascot();
    void emitStar();
};

/// A coin spinning for ever, out of phase with its neighbours.
class KioskAnimatedCoin : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<KioskAnimatedCoin> create();
    bool initCoin();
    void animateIn();

    std::shared_ptr<engine::Sprite> coin;

protected:
    KioskAnimatedCoin() = default;
};

/// A coin or a plant resource icon beside an amount, centred on its origin.
class KioskCashAnimation : public QVBase<engine::Sprite> {
public:
    /// Kind -1 shows a coin; 0 to 4 the resource icon of that plant.
    static std::shared_ptr<KioskCashAnimation> createWithCashAmount(int amount, int kind);
    bool initWithCashAmount(int amount, int kind);
    static const char* resourceIconFrame(int kind);

    std::shared_ptr<engine::Label> amountLabel;
    std::shared_ptr<KioskAnimatedCoin> coinSprite;
    std::shared_ptr<engine::Sprite> resourceIcon;
    /// The amount shown; the plant views read it back.
    int amountInt = 0;

protected:
    KioskCashAnimation() = default;
};
