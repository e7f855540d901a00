#pragma once
// The confirm-or-cancel warning popup (popup type 18): the high-quality warning (type 1) the zombie list asks
// before it feeds or squeezes zombies of quality 3 or more. It answers once, then closes.

#include <memory>

#include "module/popups/PopupController.h"

/// The warnings; 1 is the high-quality zombie warning, any other has empty texts.
using WarningType = int32_t;

class PopupWarning : public PopupController {
public:
    static std::shared_ptr<PopupWarning> createWithType(WarningType type);
    /// Builds the texts and the two buttons.
    void createDesc();
    /// 1 sends "WARNING_CONFIRM", 2 "WARNING_CANCLE"; either then closes the popup.
    void buttonClicked(int32_t buttonId) override;

    static constexpr int32_t kPopupType = 18;
    static constexpr int32_t kConfirm = 1;
    static constexpr int32_t kCancel = 2;

    WarningType warningType = 0;
    std::shared_ptr<ButtonGraphics> confirmButton;
    std::shared_ptr<ButtonGraphics> cancelButton;

protected:
    PopupWarning() = default;

private:
    bool initWithType(WarningType type);
    bool answered = false;
};
