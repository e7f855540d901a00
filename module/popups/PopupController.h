#pragma once
// The base of every popup: its frame and title by popup type, the open, close, minimize and maximize
// animations, touch routing to its buttons and scroll areas, price checks and premium-currency orders, the
// building helpers derived popups share, and the events ("%s_%d": word and popup type) the owning scene hears.

#include "engine/actions/ActionTween.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"
#include "module/util/QVUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

struct ErrorNetMsg;
struct MachinePartsInfo;
struct ScrollInfo;
class BuyButton;
class ButtonData;
class ButtonGraphics;
class CurrencyIndicator;
class MachinePartsIndicator;
class MaskedContainer;
class ProductOrderData;
class ScalableBgSprite;
class ScrollController;
class TextContainer;
class TouchPointInfo;
class UIHintBubble;
class UpgradeBlock;

/// Title pictures of the header, 1 to 39; 0 and other values mean none.
using TitleImageTypes = int32_t;
/// Framed box styles of `createBoxedAreaWithType`.
using BoxedAreaTypes = int32_t;
/// 1 the look 54 call-to-action button, other values look 55.
using CtaButtonTypes = int32_t;
/// A look of the button catalogue.
using PopupButtonLook = int;

class PopupController : public QVBase<engine::Node>,
                        public QVShared<PopupController>,
                        public engine::ActionTweenDelegate {
public:
    /// The close button's id; a release on it closes the popup.
    static constexpr int32_t kCloseButtonId = 12000;
    /// The call-to-action button's id.
    static constexpr int32_t kCtaButtonId = 1200012;
    /// Button kinds.
    static constexpr int32_t kKindPlain = 0;
    static constexpr int32_t kKindCloseOrCta = 2000;
    static constexpr int32_t kKindPaidByBase = 2001;
    static constexpr int32_t kKindPaidByPopupLook71 = 2002;
    static constexpr int32_t kKindPaidByPopup = 2003;

    /// What a failed price check lacked; the user data of "NOT_ENOUGH_RESOURCES" and
    /// "OPEN_SHOP_TO_BUY_RESOURCES", valid during the dispatch only.
    struct NotEnoughResourcesInfo {
        /// 0 coins, 1 premium currency, 4 machine parts, 9 stored-zombie capacity, -1 machine parts only.
        int32_t currencyType = 0;
        /// The full price asked; 0 when only machine parts are missing.
        int32_t amount = 0;
        /// Per part, how many are missing; empty when none is listed.
        std::shared_ptr<MachinePartsInfo> missingParts;
    };

    /// A plain popup of type 0, initialised; empty when initialisation fails.
    static std::shared_ptr<PopupController> create();

    ~PopupController() override;

    /// Builds the frame, title and close button from `popupType` and registers the touch and key
    /// listeners. Derived popups set their type, size, scale, offset and title first.
    bool init() override;
    /// Recomputes the masks and animates the buttons under the fingers.
    void update(float dt) override;

    // --- Overridable operations, in the order derived popups know them ---
    void updateTweenAction(float value, const std::string& key) override;
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    /// The back key closes the popup and stops the key from reaching anything below.
    virtual void onKeyReleased(int keyCode, engine::Event* event);
    /// Grants what a successful purchase of the button bought; nothing in the base.
    virtual void itemBought(int32_t buttonId);
    /// A fresh order for a premium price button; the base has none.
    virtual std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId);
    virtual void popupMaximized();
    virtual void maximizePopup();
    virtual void minimizePopup();
    virtual void touchBeganWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint);
    /// Never called by the base.
    virtual void touchMovedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint);
    virtual void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint);
    virtual void buttonClicked(int32_t buttonId);
    /// Every released button but the close button and base-paid price buttons; passes the id on.
    virtual void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                               const std::shared_ptr<ButtonData>& button);
    virtual void touchMovedVirtual(const std::shared_ptr<TouchPointInfo>& touchPoint);
    virtual void animateIn();
    virtual void animateInComplete();
    virtual void animateOut();
    virtual void animateOutComplete();
    virtual void animateSlideOut();
    virtual void animateSlideOutComplete();
    virtual void animateSlideIn();
    virtual void animateSlideInComplete();

    // --- Life cycle ---
    /// Opens from `start` sliding to `target` (its y moved by the opening offset).
    void animateInFromPosition(const engine::Vec2& start, const engine::Vec2& target);
    void hideWindowAfterMinimize();
    void disableButtons() { inputDisabled = true; }
    void enableButtons() { inputDisabled = false; }
    /// The event name of the word for this popup: "%s_%d".
    std::string eventName(const std::string& word) const;

    engine::Color3B colorToBgShadeToDefaultBgColor() const;
    static engine::Color3B normalTextColor() { return {210, 210, 210}; }
    void addDimLayer(const std::shared_ptr<engine::Node>& layer) { dimLayer = layer; }
    void resetDimLayer() { dimLayer.reset(); }
    void hideDimLayer();

    // --- Titles ---
    void updateTitleText(const std::string& text);
    void updateTitleTextWithImage(TitleImageTypes type);

    // --- Touch routing and purchases ---
    void removeTouchPoint(engine::Touch* touch);
    /// The first enabled, visible, hit button under the point (scene coordinates); busy price buttons are not hit.
    std::shared_ptr<ButtonData> buttonAtTouchPosition(const engine::Vec2& point) const;
    std::shared_ptr<ScrollController> scrollAreaAtTouchPosition(const engine::Vec2& point) const;
    void setScrollControllerActive(const std::shared_ptr<TouchPointInfo>& touchPoint,
                                   const std::shared_ptr<ScrollController>& scrollArea);
    /// Whether the point (scene coordinates) lies inside the frame.
    bool isInsideFrame(const engine::Vec2& point) const;
    void playerHasNotEnoughCurrency(int32_t currencyType, int32_t amount, const std::shared_ptr<MachinePartsInfo>& missing);
    void playerHasNotEnoughCurrency(int32_t currencyType, int32_t amount);
    void playerHasNotEnoughMachineParts(const std::shared_ptr<MachinePartsInfo>& missing);
    /// Called on the shortage offer: reports the wish to buy the missing currency, then closes.
    void playerWantsToBuyResources(int32_t amount, int32_t currencyType);
    void buySomethingForCashAmount(int32_t amount, bool playSound);
    void buySomethingForMachineParts(const std::shared_ptr<MachinePartsInfo>& parts);
    void buySomethingForPremiumCurrencyAmount(int32_t amount, bool playSound);

    // --- Building helpers ---
    std::shared_ptr<ButtonGraphics> createButtonWithType(PopupButtonLook look, int32_t buttonId);
    std::shared_ptr<BuyButton> createBuybuttonWithType(PopupButtonLook look, int32_t buttonId, int price);
    void createCtaButtonWithType(CtaButtonTypes type);
    void addButtonData(const std::shared_ptr<ButtonData>& button);
    void addPermanentButtonId(int32_t buttonId) { permanentButtonIds.push_back(buttonId); }
    void removeButtonWithId(int32_t buttonId);
    void removeBuyButton(const std::shared_ptr<BuyButton>& buyButton);
    void removeAllButtons();
    std::shared_ptr<ButtonData> buttonWithId(int32_t buttonId) const;
    std::shared_ptr<ButtonData> buttonDataWithId(int32_t buttonId) const { return buttonWithId(buttonId); }
    std::shared_ptr<BuyButton> buyButtonWithButtonId(int32_t buttonId) const;
    void highlightButtonWithButtonItem(const std::shared_ptr<engine::Node>& node);
    void stopHighlightingButtonWithButtonItem(const std::shared_ptr<engine::Node>& node);

    /// A box of the style, (width + margin) x (height + margin); opacity -1 takes the style's own.
    std::shared_ptr<ScalableBgSprite> createBoxedAreaWithType(BoxedAreaTypes style, const engine::Vec2& position,
                                                              float width, float height, float opacity);
    /// Fill, gradient and border boxes in one holder.
    std::shared_ptr<engine::Sprite> createNormalBoxedAreaAtPosition(const engine::Vec2& position, float width,
                                                                    float height, float opacity);
    std::shared_ptr<engine::Sprite> createBgArrowToPosition(const engine::Vec2& position);

    std::shared_ptr<TextContainer> addSmallTextToPosition(const engine::Vec2& position, const std::string& text,
                                                          bool centred = true);
    std::shared_ptr<TextContainer> addNormalTextToPosition(const engine::Vec2& position, const std::string& text,
                                                           int horizontalAlignment = 1);
    std::shared_ptr<TextContainer> addBigTextToPosition(const engine::Vec2& position, const std::string& text);
    std::shared_ptr<engine::Sprite> addHelperIconToPosition(const engine::Vec2& position);

    void addLevelUpItemHintWithText(const std::string& text, const engine::Vec2& point);
    void addAccessoryHelpText(const std::string& text, const engine::Vec2& point);
    void addChallengeHelpText(const std::string& text, const engine::Vec2& point);
    void addWeaponHelpText(const std::string& text, const engine::Vec2& point);
    void activateHintBubble(const std::shared_ptr<UIHintBubble>& bubble);
    void removeAllHintBubbles();
    void removeAllHintBubblesWithTouch(const std::shared_ptr<TouchPointInfo>& touchPoint);

    std::shared_ptr<TextContainer> addFloatTextWithText(const std::string& text);
    std::shared_ptr<TextContainer> addFloatTextWithTextId(const std::string& textKey);
    void removeFloatText(std::shared_ptr<TextContainer>& text);

    std::shared_ptr<ScrollController> addScrollControllerWithScrollInfo(const std::shared_ptr<ScrollInfo>& info,
                                                                        const engine::Size& contentSize);
    std::shared_ptr<MaskedContainer> addMaskedContainerWithMaskedRect(const engine::Rect& rect);
    void updateContainerMasks();
    void updateForContainerMasks(float dt) { updateContainerMasks(); }

    // --- Upgrade rows ---
    std::shared_ptr<UpgradeBlock> createUpgradeBlockToPosition(const engine::Vec2& position, int32_t buttonId,
                                                              const std::shared_ptr<engine::Sprite>& icon,
                                                              const std::string& title, int currentLevel, int maxLevel);
    std::shared_ptr<UpgradeBlock> createUpgradeBlockToPosition(const engine::Vec2& position, int32_t buttonId,
                                                              const std::shared_ptr<engine::Sprite>& icon,
                                                              const std::string& title, int currentLevel, int maxLevel,
                                                              int currency);
    void removeAllUpgradeBlocks();

    // --- The scene's counters ---
    void linkCurrencyIndicator(const std::shared_ptr<CurrencyIndicator>& indicator) { currencyIndicator = indicator; }
    void linkMachinePartsIndicator(const std::shared_ptr<MachinePartsIndicator>& indicator)
    {
        machinePartsIndicator = indicator;
    }
    engine::Vec2 cashPosition() const;
    engine::Vec2 plutoniumPosition() const;
    engine::Vec2 machinePart1Position() const;
    engine::Vec2 machinePart2Position() const;
    engine::Vec2 machinePart3Position() const;
    engine::Vec2 machinePart4Position() const;
    void addDelayedCash(int32_t amount);
    void applyDelayedCash(int32_t amount);
    void addDelayedPlutonium(int32_t amount);
    void applyDelayedPlutonium(int32_t amount);
    void addDelayedMachinePart(int32_t amount, int32_t partId);
    void applyDelayedMachinePart(int32_t amount, int32_t partId);

    // --- State (derived popups set the first group before `init`) ---
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    std::vector<std::shared_ptr<UIHintBubble>> hintBubbles;
    std::vector<int32_t> permanentButtonIds;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::vector<std::shared_ptr<ScrollController>> scrollControllers;
    std::vector<std::shared_ptr<UpgradeBlock>> upgradeBlocks;
    std::vector<std::shared_ptr<MaskedContainer>> maskedContainers;
    std::shared_ptr<ScrollController> activeScrollController;
    std::shared_ptr<TouchPointInfo> activeScrollTouch;
    engine::Vec2 slideStartPosition;
    engine::Vec2 slideTargetPosition;
    /// The frame in content-root coordinates.
    engine::Rect frameRect;
    std::shared_ptr<TextContainer> titleText;
    std::shared_ptr<engine::Sprite> titleImageHolder;
    std::shared_ptr<engine::Node> dimLayer;
    engine::Color3B boxColour{125, 154, 158};
    engine::Color3B tintBaseColour{255, 255, 255};
    std::shared_ptr<engine::Sprite> headerHolder;
    float dimOpacity = 0.2f;
    bool buttonAnimationsOn = false;
    bool masksDirty = false;
    std::shared_ptr<ButtonData> ctaButton;
    bool closesOnOutsideTouch = false;
    bool hasCloseButton = false;
    /// (0, 0) becomes 500 x 400.
    engine::Size popupSize{0, 0};
    /// 0 becomes the UI content scale.
    float popupScale = 0.0f;
    std::string titleString;
    TitleImageTypes titleImageType = 0;
    /// Added, times `popupScale`, to the position when the popup opens.
    engine::Vec2 openOffset{0, 0};
    std::shared_ptr<engine::Node> backgroundNode;
    int32_t popupType = 0;
    /// Touches and buttons are ignored.
    bool inputDisabled = false;
    std::shared_ptr<BuyButton> pendingBuyButton;
    std::shared_ptr<ButtonData> pendingButtonData;
    bool closing = false;
    bool ready = false;
    /// Holds everything visible; the animations scale it.
    std::shared_ptr<engine::Node> contentRoot;
    std::vector<ListenerHandle> listeners;
    /// The owning scene's listeners of this popup's events; the scene empties it at "ANIMATED_OUT".
    std::vector<CustomListenerHandle> ownerListeners;
    std::shared_ptr<MachinePartsIndicator> machinePartsIndicator;
    std::shared_ptr<CurrencyIndicator> currencyIndicator;
    /// The close button built by `init`, when any.
    std::shared_ptr<ButtonData> closeButton;

protected:
    PopupController() = default;

    /// A one-by-one touch listener calling the four touch handlers, at the popup's scene-graph priority.
    void addTouchListener(bool swallow);
    /// Dispatches the word's event with the popup as user data.
    void dispatchPopupEvent(const std::string& word);
    /// Frame, header, border, title and close button by `popupType`.
    void buildFrame();
    /// The price check and purchase of a released base-paid price button.
    void buyWithPriceButton(const std::shared_ptr<ButtonData>& button);
    void startPremiumOrder(const std::shared_ptr<BuyButton>& buyButton, const std::shared_ptr<ButtonData>& button);
    /// The server's answer to a premium order of this popup.
    void premiumOrderFinished(const ErrorNetMsg& outcome);
    std::shared_ptr<UIHintBubble> showHintBubble(const std::string& text, const engine::Vec2& point, int direction);
    /// The close button (id 12000, pressable outside the frame) on a holder in `backgroundNode` at z-order 1000.
    void addCloseButton(const engine::Vec2& position, float side, const std::string& crossFrame);
    /// The title text and the holder of a title picture (an empty sprite of the frame), showing what was asked
    /// before init.
    void addFrameTitle(float w, float h, const std::string& holderFrame = "empty_popup.png");

private:
    /// Phones and trailers get the larger close button; the full-window type keeps it left of the edge.
    void addFrameCloseButton(float w, float h);

    /// The frame's background drawn with its pieces; the border follows only then.
    bool frameBackgroundDrawn = false;
};
