#pragma once
// The model of one tappable button: its touch rectangle, id and kind, the node the screen added and the node
// the animations scale, and its disabled, highlighted and pressed states.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// One registered button. Never added to the scene graph; invisible from creation.
class ButtonData : public QVBase<engine::Node> {
public:
    /// A new enabled record with the touch rectangle (-50, -50, 100, 100); empty on failure.
    static std::shared_ptr<ButtonData> create();

    /// Registers the button; `normalScale` becomes the button node's scale (1 without one).
    void updateButtonWithSize(const engine::Rect& touchRect, const std::shared_ptr<engine::Node>& containerNode,
                              const std::shared_ptr<engine::Node>& buttonNode, int32_t buttonId, int32_t buttonKind);
    /// The same with kind 0.
    void updateButtonWithSize(const engine::Rect& touchRect, const std::shared_ptr<engine::Node>& containerNode,
                              const std::shared_ptr<engine::Node>& buttonNode, int32_t buttonId);

    const std::shared_ptr<engine::Node>& getContainerNode() const { return containerNode; }
    void setContainerNode(const std::shared_ptr<engine::Node>& node) { containerNode = node; }
    const std::shared_ptr<engine::Node>& getButtonNode() const { return buttonNode; }
    /// Replaces the animated node; `normalScale` stays.
    void setButtonNode(const std::shared_ptr<engine::Node>& node) { buttonNode = node; }

    bool isDisabled() const { return disabled; }
    /// Whether an enabled button with a visible container covers the world point; owners add their own filters.
    bool isHitAtPoint(const engine::Vec2& point) const
    {
        return containerNode && !disabled && containerNode->isVisible()
               && touchRect.containsPoint(containerNode->convertToNodeSpace(point));
    }
    /// The world point at the middle of the touch rectangle, where a tap on the button lands; needs a container.
    engine::Vec2 touchMiddleInWorld() const
    {
        return containerNode->convertToWorldSpace({touchRect.midX(), touchRect.midY()});
    }
    /// Only the flag changes: a running highlight pulse keeps running.
    void disableButton() { disabled = true; }
    void enableButton() { disabled = false; }
    bool isHighlighted() const { return highlighted; }

    /// Marks an enabled button highlighted and starts its pulse; nothing on a disabled one.
    void highlightButton();
    /// Runs the highlight pulse (tag 877) on an enabled button's node.
    void startHighlightAnimation();
    /// Clears the mark and stops the pulse.
    void stopHighlightingButton();
    /// Stops the pulse and scales the node back to its normal scale in 0.05 s.
    void stopHightlightAnimation();
    /// Scales an enabled, released button to 0.9 of its normal scale (tag 878).
    void showPressAnimation();
    /// Scales a pressed button back, or restarts the pulse of a highlighted, enabled one.
    void showReleaseAnimation();

    bool pressed = false;
    bool disabled = false;
    bool highlighted = false;
    /// The button node's scale at registration; every animation scales relative to it.
    float normalScale = 1.0f;
    /// The node the screen added; its space is the touch rectangle's.
    std::shared_ptr<engine::Node> containerNode;
    /// The node the animations scale (often the container).
    std::shared_ptr<engine::Node> buttonNode;
    engine::Rect touchRect{-50.0f, -50.0f, 100.0f, 100.0f};
    /// Reported to the owner on a tap; 12000 closes a popup.
    int32_t buttonId = 0;
    /// 0 plain; 2000 close and call to action; 2001-2003 price buttons.
    int32_t buttonKind = 0;
    /// Free values of the owning screen.
    int32_t ownerValue1 = -1;
    int32_t ownerValue2 = -1;
    /// Set by the owner each frame while a finger that began on this button is over it.
    bool touchedThisFrame = false;
    /// May be pressed by a touch that began or ends outside the popup frame.
    bool pressableOutsideFrame = false;
    /// Takes part in hit-testing at touch start.
    bool acceptsTouches = true;
    /// The server product a premium price button sells; empty for others.
    std::string serverProductId;
    /// Free text, node and data of the owning screen, read back when the button is tapped.
    std::string ownerText;
    std::shared_ptr<engine::Node> ownerNode;
    std::shared_ptr<void> ownerData;

protected:
    ButtonData() = default;
    bool _init();
};

/// The first button of the list with the id, or null.
inline std::shared_ptr<ButtonData> findButtonWithId(const std::vector<std::shared_ptr<ButtonData>>& buttons, int32_t buttonId)
{
    for (const auto& button : buttons)
        if (button->buttonId == buttonId)
            return button;
    return nullptr;
}

