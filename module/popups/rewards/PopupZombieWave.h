#pragma once
// The home defence's control panel on the world map (popup type 28) and its rules (type 29): the next wave's
// zombies, the defence's state, and four actions (start the next wave, refill health and reset the defence for
// premium currency, read the rules).

#include <cstdint>
#include <memory>

#include "module/popups/PopupController.h"

struct GameDataForZombieWave;
class ButtonGraphics;
class TextContainer;

class PopupZombieWave : public PopupController {
public:
    static constexpr int32_t kPopupType = 28;
    static constexpr int32_t kRulesButtonId = 1;
    static constexpr int32_t kResetButtonId = 2;
    static constexpr int32_t kGoButtonId = 3;
    static constexpr int32_t kFullHealthButtonId = 4;
    /// The screen code of this popup's premium orders.
    static constexpr int32_t kScreenCode = 23;

    static std::shared_ptr<PopupZombieWave> create();
    bool init() override;
    void refresh();
    void itemBought(int32_t buttonId) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override;
    void buttonClicked(int32_t buttonId) override;
    void animateInComplete() override;
    void animateOutComplete() override;

    /// The derived values the panel shows.
    int32_t wavesAllowed() const;
    int32_t livesMaximum() const;
    int32_t shownDurability() const;
    int32_t shownLives() const;
    static int32_t resetPrice(int32_t resetsLeft) { return resetsLeft < 2 ? 50 : 0; }

    std::shared_ptr<GameDataForZombieWave> wave;
    std::shared_ptr<TextContainer> countLabels[3];
    std::shared_ptr<TextContainer> stateLabels[4];
    std::shared_ptr<ButtonGraphics> goButton;
    std::shared_ptr<BuyButton> fullHealthButton;
    std::shared_ptr<BuyButton> resetButton;

protected:
    PopupZombieWave() = default;

private:
    void updateButtonStates();
};

class PopupZombieWaveRule : public PopupController {
public:
    static constexpr int32_t kPopupType = 29;
    static std::shared_ptr<PopupZombieWaveRule> create();
    bool init() override;
    /// How many rule lines the text table announces.
    static int32_t ruleCount();

protected:
    PopupZombieWaveRule() = default;
};
