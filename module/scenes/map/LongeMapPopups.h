#pragma once
// The long-range map's popups: the unlock popup that pays a long-range hunt with a battery or a video, the
// battery counter of the top bar, and the upgrade popup of the long-range harpoon, jetpack and health.

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"

#include <memory>
#include <vector>

namespace engine {
class Label;
}

class ButtonGraphics;
class GameDataLonge;
class MachineBuildButton;
class NumberBackground;
class ScalableBgSprite;
class TutorialLayer;

/// Popup type 4: state 1 no battery (to the world map), 2 a battery and the awards not granted today (video
/// or battery), 3 awards granted today (close only).
class UnlockLonge : public PopupController {
public:
    static constexpr int32_t kPopupType = 4;
    enum Buttons : int32_t { ButtonClose = 99, ButtonToWorld = 999, ButtonSpend = 1999, ButtonVideo = 2999 };
    static constexpr int32_t kVideoPlacement = 28;

    static std::shared_ptr<UnlockLonge> create(const std::shared_ptr<TutorialLayer>& layer);
    bool init() override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void buttonClicked(int32_t buttonId) override;
    void updateDroidButtonToZombiesFound(bool withSound);
    void updateDroidProgressBar();

    /// The state the record gave the popup.
    static int32_t stateFor(const GameDataLonge& record);

    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<ButtonGraphics> videoButtonGraphics;
    bool zombiesFoundShown = false;
    int32_t state = 1;

protected:
    UnlockLonge() = default;
};

/// The battery count of the long-range map's top bar.
class BatteryIndicator : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<BatteryIndicator> createWithPosition(const engine::Vec2& position);
    ~BatteryIndicator() override;
    void updateCurrencyLabels();
    std::string text() const;

    std::shared_ptr<NumberBackground> plate;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Label> label;

protected:
    BatteryIndicator() = default;
};

/// A tab of the upgrade popup's strip.
class EquipTabButton : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<EquipTabButton> createWithItemId(int32_t kind);
    ~EquipTabButton() override;
    bool initWithItemId(int32_t kind);
    /// Builds the tab (the sprite's own init is the engine's, which the frame set-up calls again).
    bool initTab();
    void seltab();

    bool isDisabled = false;
    int32_t upgradeType = -1;
    std::shared_ptr<engine::Node> graphicsNode;
    std::shared_ptr<engine::Sprite> icon, iconShadow;
    std::shared_ptr<ScalableBgSprite> colorBox, borderBox, pressedBorderBox, shine;
    engine::Vec2 shineHome;

protected:
    EquipTabButton() = default;
};

/// Popup type 17: one tab per upgrade kind; prices in two plant resources, cash and batteries.
class PopupLongeUp : public PopupController {
public:
    static constexpr int32_t kPopupType = 17;
    static constexpr int32_t kUpgradeButton = 111;
    static constexpr int32_t kMostLevel = 25;

    static std::shared_ptr<PopupLongeUp> create();
    bool init() override;
    void createSubViewWithType(int32_t kind);
    void addTabButtonWithId(int32_t kind);
    std::shared_ptr<EquipTabButton> tabButtonWithId(int32_t kind) const;
    std::shared_ptr<EquipTabButton> tabButtonAtTouchPoint(const engine::Vec2& point) const;
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint) override;
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void buttonClicked(int32_t buttonId) override;
    /// The record's level of a kind (0 for any other kind).
    static int32_t levelOfKind(const GameDataLonge& record, int32_t kind);

    std::vector<std::shared_ptr<EquipTabButton>> tabButtons;
    float stripWidth = 820, stripHeight = 166, tabWidth = 148, tabHeight = 134, tabSpacing = 18;
    std::shared_ptr<MaskedContainer> stripMask;
    std::shared_ptr<engine::Sprite> stripContent;
    std::shared_ptr<ScrollController> stripScroll;
    engine::Vec2 stripHome;
    std::shared_ptr<ButtonGraphics> upgradeButtonGraphics;
    engine::Vec2 upgradeButtonPosition{326, -29};
    int32_t currentKind = -1;
    std::shared_ptr<engine::Node> viewNode;
    int32_t firstResourceKind = 0, secondResourceKind = 0;
    int32_t firstResourceCost = 0, secondResourceCost = 0;
    bool canAfford = false;
    int32_t cashCost = 0;
    int32_t batteryCost = 0;
    /// The bonus line shown last (tests read it).
    std::string bonusText;
    std::string nextText;

protected:
    PopupLongeUp() = default;
};
