#pragma once
// The long-range drone map (scene id 6): a fixed map picture with nine stops in a fixed order. The player's
// long-range record decides which stops are cleared, which one is current and which wait; tapping the
// current stop opens the unlock popup, which pays the hunt and asks the map to start it.

#include "engine/actions/ActionTween.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "module/util/QVUtils.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

class BatteryIndicator;
class ButtonData;
class ButtonGraphics;
class CurrencyIndicator;
class GeneralZombiesOnMap;
class LongeDroid;
class PopupController;
class SmallDroid;
class TouchPointInfo;
class TutorialLayer;

class LongeMap : public engine::Scene, public engine::ActionTweenDelegate {
public:
    enum ButtonIds : int32_t { ButtonUpgrade = 3, ButtonBack = 4 };
    static constexpr int32_t kPopupZOrder = 800;
    /// The zombie-group stops 0 to 4 and the small-drone stops 5 to 7, around the screen centre.
    static const std::array<engine::Vec2, 5> GeneralPoint;
    static const std::array<engine::Vec2, 3> Smallpoint;
    static constexpr float kLongeDroidX = 200;
    static constexpr float kLongeDroidY = -120;

    static LongeMap* create();
    ~LongeMap() override;
    bool init() override;
    void update(float) override {}
    void updateTweenAction(float, const std::string&) override {}

    void createUIButtonWithId(int32_t buttonId, int32_t look);
    std::shared_ptr<ButtonData> buttonDataWithId(int32_t buttonId) const;
    void createGeneralZombiesOnMap();
    std::shared_ptr<ButtonData> buttonAtTouchPosition(const engine::Vec2& point) const;
    std::shared_ptr<SmallDroid> droidAtTouchPosition(const engine::Vec2& point) const;
    std::shared_ptr<LongeDroid> zombieAtTouchPosition(const engine::Vec2& point) const;
    std::shared_ptr<GeneralZombiesOnMap> MysteriousZombieAtTouchPosition(const engine::Vec2& point) const;
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch*, engine::Event*) {}
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);
    void removeTouchPoint(engine::Touch* touch);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& origin, bool centred);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& origin);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);
    void popUpOpened();
    void allPopupsClosed();
    void tweenCurrencyElement(engine::Node* node, const engine::Vec2& target);
    void popupAnimatedOut(PopupController* popup);
    void playerWentToDroidLevel(int32_t unused);
    void playerWentStraitToLevelNumber(int32_t levelNumber);
    void disableUITouching() { isUITouchEnabled = false; }
    void enableUITouching() { isUITouchEnabled = true; }
    void cashAmountUpdated();
    void updateCashAmount() { cashAmountUpdated(); }
    void tutorialLayerAnimatedOut() { allPopupsClosed(); }
    void enteredBackground() {}
    void enteredForeground() {}
    void leftFromScene() {}
    /// The world point of a named control ("longe-stop": the current stop); false when none shows.
    static bool controlWorldPosition(const std::string& name, engine::Vec2& world);

    std::shared_ptr<engine::Node> mapRoot;
    std::shared_ptr<engine::Node> mapContent;
    std::vector<ListenerHandle> eventListeners;
    std::vector<std::shared_ptr<SmallDroid>> smallDroids;
    std::vector<std::shared_ptr<GeneralZombiesOnMap>> zombieGroups;
    std::shared_ptr<LongeDroid> longeDroid;
    std::shared_ptr<engine::Node> stopsLayer;
    float screenMargin = 10;
    std::shared_ptr<engine::Node> uiButtonsLayer;
    std::shared_ptr<engine::Node> hudLayer;
    std::shared_ptr<CurrencyIndicator> currencyIndicator;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::shared_ptr<ButtonGraphics> upgradeButtonGraphics;
    std::shared_ptr<ButtonGraphics> backButtonGraphics;
    engine::Vec2 upgradeButtonHome;
    engine::Vec2 backButtonHome;
    std::shared_ptr<BatteryIndicator> batteryIndicator;
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    bool isPopupOpen = false;
    int32_t bossStopIsCurrent = 0;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    bool isUITouchEnabled = false;
    /// The popup open now (the unlock or upgrade popup).
    std::shared_ptr<PopupController> openPopup;

protected:
    LongeMap() = default;

private:
    /// What a touch began on: a button, or a stop (0 to 8).
    struct Target {
        std::shared_ptr<ButtonData> button;
        int32_t stop = -1;
    };
    Target targetAt(const engine::Vec2& point) const;
    std::vector<std::pair<const TouchPointInfo*, Target>> targets;
};
