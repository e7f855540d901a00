#pragma once
// The popup the factory opens over one juice machine. In boost mode (a running batch with time to spare) it
// shows the countdown, the products still to come and their worth, and finishes the batch at once for
// premium currency (one unit per started 120 seconds, free while the kiosk grants a free boost) or for a
// rewarded video. In mysterious mode it shows the machine with its mysterious zombie and offers to use the
// zombie the player owns or to go and catch one. Popup type 0.

#include <memory>
#include <string>

#include "module/data/ProductOrderData.h"
#include "module/data/tables/MachineInfo.h"
#include "module/popups/PopupController.h"

struct GameDataForMachine;
class BuyButton;
class TextContainer;
class TutorialLayer;

class PopupMachine : public PopupController {
public:
    static constexpr int32_t kBoostButton = 5;
    static constexpr int32_t kVideoButton = 6;
    static constexpr int32_t kMysteriousButton = 7;
    static constexpr int32_t kHintButton = 8;
    /// The order-recovery code of a paid boost.
    static constexpr int32_t kOrderScreenCode = 17;
    static constexpr int32_t kVideoPlacement = 2;
    static constexpr float kBarWidth = 366.0f;

    static std::shared_ptr<PopupMachine> createTurboPopupWithMachineId(MachineIds machineId, const std::shared_ptr<TutorialLayer>& layer);
    static std::shared_ptr<PopupMachine> createUseMysteriousPopupWithMachineId(MachineIds machineId,
                                                                              const std::shared_ptr<TutorialLayer>& layer, bool owned);
    bool initTurboPopupWithMachineId(MachineIds machineId, const std::shared_ptr<TutorialLayer>& layer);
    bool initUseMysteriousPopupWithMachineId(MachineIds machineId, const std::shared_ptr<TutorialLayer>& layer, bool owned);
    bool init() override;
    void update(float dt) override;
    void itemBought(int32_t buttonId) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void animateOut() override;
    void animateOutComplete() override;

    /// A paid boost found again by the order recovery at a later start: the machine of the order is boosted
    /// when its batch still runs unboosted, so what was paid is delivered once.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);
    /// The premium price of finishing a batch with that many seconds left.
    static int boostPriceForSecondsLeft(int secondsLeft) { return (secondsLeft + 119) / 120; }
    /// Time of the batch already made, exact, within 0 and the batch time; 0 while it does not run.
    double elapsedSeconds() const;
    /// Whole seconds still to go: what the label shows and the price counts.
    int secondsLeft() const;
    void updateStatus();

    MachineIds machineId = MachineIdNone;
    std::string machineIdString;
    std::shared_ptr<GameDataForMachine> record;
    std::shared_ptr<MachineInfo> design;
    bool boostMode = false;
    bool mysteriousMode = false;
    bool ownsMysteriousZombie = false;
    bool freeBoost = false;
    bool arrowShown = false;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<engine::Sprite> barFill;
    std::shared_ptr<TextContainer> timeLabel, helpText, waitText, viewsText;
    std::shared_ptr<engine::Label> productsLeftLabel, valueLabel;
    std::shared_ptr<BuyButton> boostButton;
    std::shared_ptr<ButtonGraphics> videoButton;
    /// The order of the boost being paid; kept pending until the boost is given.
    std::shared_ptr<ProductOrderData> pendingOrder;

protected:
    PopupMachine() = default;

private:
    void buildBoostLayout();
    void buildMysteriousLayout();
    void createMachineImage(bool preview, bool owned);
    void deliverBoost();
    void showBoost(bool shown);
    /// The boost videos left today over the day's limit, on the video button.
    void updateViewsText();
    static int32_t eventMachineId;
};
