#pragma once
// The question before the daily challenge is replaced: it only records whether the player confirmed; the
// opener reads that once the popup has animated out, carries the change out and brings the challenge back.

#include "module/popups/PopupController.h"

#include <memory>

class PopupConfirmNewChallenge : public PopupController {
public:
    static constexpr int32_t kPopupType = 6;
    static constexpr int32_t kConfirmButtonId = 1;

    static std::shared_ptr<PopupConfirmNewChallenge> create();

    bool init() override;
    void buttonClicked(int32_t buttonId) override;

    /// The confirm button was pressed; the close button and the back key leave it false.
    bool confirmed = false;

protected:
    PopupConfirmNewChallenge() = default;
};
