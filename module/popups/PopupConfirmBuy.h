#pragma once
// Two small popups of the framework: a question whose one button leads to buying a missing currency, and the
// cross-promotion banner of another game with its own close button.

#include "module/popups/PopupController.h"

/// Asks whether to buy the missing currency; its button reports the wish and closes.
class PopupConfirmBuy : public PopupController {
public:
    static std::shared_ptr<PopupConfirmBuy> createWithPrice(int32_t price, int32_t currency);
    static std::shared_ptr<PopupConfirmBuy> create();

    bool init() override;
    void buttonClicked(int32_t buttonId) override;

    int32_t price = 0;
    /// A `CurrencyTypes` value.
    int32_t priceCurrency = 0;

protected:
    PopupConfirmBuy() = default;
};

/// The banner of another game; a tap on it or on its button goes to the store hook.
class PopupNewGame : public PopupController {
public:
    /// The button on the banner.
    static constexpr int32_t kPromoButtonId = 10;

    static std::shared_ptr<PopupNewGame> create();

    bool init() override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Handed to the store hook.
    int32_t storeTarget = 0;
    std::shared_ptr<ButtonGraphics> promoButton;
    /// The banner in `backgroundNode` coordinates.
    engine::Rect bannerRect;

protected:
    PopupNewGame() = default;
    /// Where the banner leads; nothing happens there in this edition.
    virtual void openStore();
};
