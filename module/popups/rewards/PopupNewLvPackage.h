#pragma once
// The free level packages (popup type 19): package 1, 2, 3 ... of "newLvPackage.csv", claimed strictly in
// order once the player level reaches each one's requirement; a video may double the claim.

#include <cstdint>
#include <map>
#include <memory>

#include "module/popups/PopupController.h"
#include "module/popups/rewards/RewardTables.h"

namespace engine {
class Sprite;
}
class ButtonGraphics;
class TextContainer;

class PopupNewLvPackage : public PopupController {
public:
    static constexpr int32_t kPopupType = 19;
    static constexpr int32_t kClaimButtonId = 1000;
    static constexpr int32_t kDoubleButtonId = 2999;
    /// Dispatched (no user data) after every refresh, for the factory's package button.
    static constexpr const char* kChangedEvent = "Change";

    /// Fills the process-wide map when it is empty.
    static void LoadNewLvPackage();
    /// The package of that number, or empty.
    static rewards::LevelPackagePtr GetData(int32_t packageNumber);
    /// The package the player claims next, or empty.
    static rewards::LevelPackagePtr nextPackage();
    /// Whether the next package exists and the player level reaches it.
    static bool nextPackageClaimable();

    bool init() override;
    void updateUI();
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void couldGatherRes(const rewards::RewardList& entries, const engine::Vec2& point);

    bool doubled = false;
    bool claimPending = false;
    /// Grants the claim's local part, moves to the next and flies the pictures.
    void finishClaim(const rewards::LevelPackagePtr& package, int32_t times, const engine::Vec2& from);
    std::shared_ptr<TextContainer> requirementText;
    std::shared_ptr<engine::Sprite> firstHolder;
    std::shared_ptr<TextContainer> firstText;
    std::shared_ptr<engine::Sprite> secondPicture;
    std::shared_ptr<TextContainer> secondText;
    std::shared_ptr<ButtonGraphics> claimButton;
    std::shared_ptr<ButtonGraphics> doubleButton;

protected:
    PopupNewLvPackage() = default;
    template <typename T>
    friend class qv_engine_allocator;

private:
    static std::map<int32_t, rewards::LevelPackagePtr>& packages();
    void setButtonsEnabled(bool enabled);
};
