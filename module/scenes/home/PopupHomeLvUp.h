#pragma once
// The plant level-up popup: a strip of five plant tabs under the selected plant's view (title, picture,
// production and workers now and next, the coin price and the two resources the level-up consumes). A
// level-up debits coins and resources, raises the plant's level, recomputes its production, saves the home
// section, tells the home base and closes.
//
// PopupHomeLvUp.cpp holds the popup; PopupHomeLvUpPictures.cpp the still pictures of the plants.

#include <functional>
#include <memory>
#include <vector>

#include "module/popups/PopupController.h"

class BuyButton;
class FactoryTabButton;
class MachinePartsProgress;
class MaskedContainer;
class ScrollController;

class PopupHomeLvUp : public PopupController {
public:
    static constexpr int32_t kPopupType = 17;
    static constexpr int32_t kLevelUpButtonId = 111;

    static std::shared_ptr<PopupHomeLvUp> create();
    bool init() override;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void animateOut() override { PopupController::animateOut(); }

    /// Selects a plant and builds its view; the home base calls it once after creation.
    void createSubViewWithType(int32_t plant);
    std::shared_ptr<FactoryTabButton> tabButtonWithId(int32_t plant) const;
    /// The tab whose hit rectangle holds the world point, or empty.
    std::shared_ptr<FactoryTabButton> tabButtonAtTouchPoint(const engine::Vec2& point) const;
    void addTabButtonWithId(int32_t plant);
    /// The still picture of a plant beside its view.
    static std::shared_ptr<engine::Sprite> createMachineImageWithMachineInfo(int32_t plant);

    /// Run after a level-up with the plant; the home base puts its follow-up here.
    std::function<void(int32_t plant)> levelUpCallback;
    std::vector<std::shared_ptr<FactoryTabButton>> tabs;
    int32_t selectedPlant = -1;
    std::shared_ptr<MaskedContainer> strip;
    std::shared_ptr<engine::Sprite> tabHolder;
    std::shared_ptr<ScrollController> scrollController;
    std::shared_ptr<engine::Sprite> textNode;
    std::shared_ptr<engine::Node> viewNode;
    std::shared_ptr<BuyButton> levelUpButton;
    int32_t resourceA = -1;
    int32_t resourceB = -1;
    int32_t costA = 0;
    int32_t costB = 0;
    std::shared_ptr<MachinePartsProgress> resourceBarA;
    std::shared_ptr<MachinePartsProgress> resourceBarB;

    /// Texts the view shows, kept for whoever reads the view back.
    std::string levelTitle;
    std::string buttonText;
    std::string unlockText;

protected:
    PopupHomeLvUp() = default;

private:
    void levelUpSelectedPlant();
};
