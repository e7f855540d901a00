#pragma once
// The home base (scene id 5): five production plants one above the other in an underground cross-section,
// scrolled plant by plant. Stored zombies work in the plants; the player gathers what they produced, speeds
// a plant up and opens its level-up popup. The production rules live in the player data; the scene shows
// them and turns touches into their operations.
//
// One class, split by concern: HomeLand.cpp builds the scene, its frame loop, snapping, timers and leaving;
// HomeLandProduction.cpp the countdown, plant taps, workers and speed-ups; HomeLandPopups.cpp the popups,
// touches and tutorial steps.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionTween.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "module/data/ProductOrderData.h"
#include "module/popups/PopupController.h"
#include "module/util/QVUtils.h"

class ButtonData;
class ButtonGraphics;
class CurrencyIndicator;
class DataNode;
class KioskScrollBar;
class PopupHomeLvUp;
class ScalableBgSprite;
class ShopScreen;
class TextContainer;
class TouchPointInfo;
class TutorialLayer;
class UIHintBubble;
class ZombieListDialog;
namespace engine {
class ProgressTimer;
class Sprite;
class Touch;
} // namespace engine

class HomeLand : public engine::Scene, public engine::ActionTweenDelegate {
public:
    enum ButtonIds : int32_t {
        kDroidButton = 1,
        kLuckyButton = 2,
        kBackButton = 3,
        kShopButton = 5,
        kLevelUpButton = 6,
        kSpeedUpButton = 7,
        kVideoButton = 8,
        kScrollBarHandle = 9,
        kFirstInfoButton = 10,
    };
    static constexpr int kPlantCount = 5;
    static constexpr int kArsenal = 4;
    static constexpr int kPopupZOrder = 800;
    static constexpr int kElementSlideTag = 980;
    static constexpr int kBackButtonSlideTag = 983;
    /// The screen code of the home base's speed-up orders.
    static constexpr int32_t kOrderScreenCode = 11;

    /// The last level-up highlight shown; it belongs to the class, so a new scene shows nothing new.
    static inline bool lvUpHighlightShown = false;
    static inline bool arsenalHintShown = false;

    /// Hears the home base's production as it runs (workers chosen, gathers, the counter after a gather
    /// flight); the host prints what it hears. Empty for none.
    static void setObserver(std::function<void(const std::string& note)> observer) { observerSlot() = std::move(observer); }
    static void report(const std::string& note)
    {
        if (observerSlot())
            observerSlot()(note);
    }
    /// The world point of a control a script may press in the running home base: "plant" (a tap on the plant
    /// in view), "worker" (the first stored zombie of the open worker list), "workers-confirm" (that list's
    /// confirm button). False while it is not shown or would not take the tap.
    static bool controlWorldPosition(const std::string& name, engine::Vec2& world);

    static HomeLand* create();
    ~HomeLand() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    virtual void updateKioskState();
    void updateTweenAction(float value, const std::string& key) override {}
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    // --- Scene (HomeLand.cpp) ---
    std::shared_ptr<ButtonGraphics> createUIButtonWithId(int32_t buttonId, int look);
    std::shared_ptr<ButtonData> buttonDataWithId(int32_t buttonId) const;
    void addLaboratoryToPosition(const engine::Vec2& position, int plant);
    void tweenBgToOffset(int plant, bool unused = false);
    float snapRatioWithPosY(float y) const;
    float snapPosition(int plant) const;
    void updateScrollBar();
    void updateDroidProgressBar();
    void updateDroidButtonToZombiesFound(bool sound);
    void updateCouldHomeLandLvup(bool flag);
    void faclvupend(int plant);
    void leftSceneopenHomeLvUp();
    void leftFromScene();
    void FactoryTimerCallback(float dt);
    void playerHomelandsound(float dt);
    void bgTweenComplete();
    void enableUITouching();
    void disableUITouching();
    /// Delivers a speed-up paid in a run whose reply was lost (the order recovery at start).
    static void orderBoughtSucceed(const ProductOrderPtr& order);

    // --- Production (HomeLandProduction.cpp) ---
    void updateCountdownPanel();
    void plantTapped();
    void openZombieListDialog(int plant);
    void WeaponsFactoryProductBack(int product) { weaponsProduct = product; }
    void confirmUpgradeZombie(ZombieListDialog* dialog);
    void getNewResback(int unused);
    void updateADButton();
    /// What the resource counter of a plant (0 to 3) shows.
    int32_t shownCounterOf(int plant) const;
    void speedUpWithPremium();
    void speedUpWithVideo();
    std::shared_ptr<ProductOrderData> getProductOrderData(int value);
    void showArsenalHint();

    // --- Popups, touches and tutorials (HomeLandPopups.cpp) ---
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& start, bool plain);
    void popUpOpened();
    void allPopupsClosed();
    void tweenCurrencyElement(const std::shared_ptr<engine::Node>& node, const engine::Vec2& target);
    void popupAnimatedOut(PopupController* popup);
    void notEnoughResources(const PopupController::NotEnoughResourcesInfo& info);
    void gotoFactory();
    void cashAmountUpdated();
    void openShop();
    void openHomeLvUp();
    void openWeaponsLvUp(float unused = 0.0f);
    void removeTouchPoint(engine::Touch* touch);
    std::shared_ptr<ButtonData> buttonAtTouchPosition(const engine::Vec2& point) const;
    void updateWorldPositionWithTouchPointForMovingMapAndNewPosition(const engine::Vec2& point);
    void buttonPressed(int32_t buttonId);
    void addAccessoryHelpText(const std::string& text, const engine::Vec2& worldPoint);
    void activateHintBubble(const std::shared_ptr<UIHintBubble>& bubble);
    void tutorialLayerAnimatedOut();

    /// The scene's nodes and state; tests and the pictures read them.
    std::shared_ptr<engine::Node> rootLayer, scrollLayer, plantLayer, uiLayer;
    std::shared_ptr<engine::Sprite> undergroundSprite;
    std::vector<std::shared_ptr<engine::Sprite>> plantSlots;
    std::vector<std::shared_ptr<DataNode>> snapPositions;
    int currentPlant = 0;
    float screenMargin = 10.0f;
    float firstPlantY = -440.0f;
    float plantSpacing = -596.0f;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::map<int32_t, std::shared_ptr<ButtonGraphics>> buttonLooks;
    std::map<int32_t, engine::Vec2> buttonRests;
    std::shared_ptr<CurrencyIndicator> cashIndicator, resourceIndicator;
    std::shared_ptr<KioskScrollBar> scrollBar;
    std::shared_ptr<ScalableBgSprite> countdownPanel;
    engine::Vec2 countdownPanelRest;
    std::shared_ptr<TextContainer> productionTitleLabel, productionLabel, countdownTitleLabel, countdownLabel;
    std::shared_ptr<engine::Sprite> productIcon;
    std::shared_ptr<TextContainer> speedUpPriceLabel, videoWaitLabel, videoCountLabel;
    std::shared_ptr<engine::Sprite> droidBarContainer;
    std::shared_ptr<engine::ProgressTimer> droidProgressTimer;
    std::shared_ptr<TextContainer> droidLabel;
    bool zombiesFoundShown = false;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::vector<ListenerHandle> listeners;
    std::vector<CustomListenerHandle> customListeners;
    bool touchesEnabled = false;
    bool bgScrollEnabled = false;
    bool weaponsLvUpPending = false;
    int weaponsLvUpFrames = 0;
    bool conversationPending = false;
    int conversationFrames = 0;
    bool stateTimerStarted = false;
    int weaponsProduct = 0;
    std::shared_ptr<ButtonGraphics> powerInfoButton;
    std::shared_ptr<TextContainer> arsenalHint;

    std::shared_ptr<PopupController> shortagePopup, workerListDialog, homeLvUpPopup, shopScreen, bindPopup, nicknamePopup;
    /// One live touch: its tracking record and the engine touch it follows.
    struct TouchPoint {
        engine::Touch* touch = nullptr;
        std::shared_ptr<TouchPointInfo> info;
        std::shared_ptr<ButtonData> button;
    };
    std::vector<TouchPoint> touchPoints;
    std::shared_ptr<TouchPointInfo> dragTouch;
    bool dragMoved = false;
    std::shared_ptr<UIHintBubble> openHint;

protected:
    HomeLand() = default;
    static std::function<void(const std::string&)>& observerSlot()
    {
        static std::function<void(const std::string&)> observer;
        return observer;
    }

private:
    void buildButtons();
    void buildCounters();
    void buildCountdownPanel();
    void createDroidProgressBarToNode(const std::shared_ptr<ButtonGraphics>& look);
    void chooseTutorialAtSetUp();
    TouchPoint* touchPointOf(engine::Touch* touch);
    bool anyTrackedPopupOpen() const;
};
