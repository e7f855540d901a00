#pragma once
// The widget base: a node that takes taps, can be switched off, and sizes itself to its picture.

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Sprite;

namespace ui {

/// Phases reported to a widget's touch callback.
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

/// Where a widget's pictures come from: picture files or frames of the frame cache.
enum class TextureResType { LOCAL, PLIST };

/// A node that claims touches landing on its content rectangle while it is enabled, touch-enabled and
/// shown (with every ancestor), and reports them. A touch that lifts inside it is a click; one that lifts
/// outside is cancelled. It swallows the touches it claims unless told otherwise. Anchor (0.5, 0.5).
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    /// A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// Whether the widget takes touches at all (buttons, check boxes and sliders do from the start).
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    /// True while a claimed touch is down inside the widget.
    bool isHighlighted() const { return _highlighted; }
    /// The bright flag is only recorded.
    void setBright(bool bright) { _bright = bright; }
    bool isBright() const { return _bright; }

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    /// True when the world point lies on the content rectangle.
    bool hitTest(const Vec2& worldPoint) const;
    /// When on (the default), the content size follows the widget's picture; off, it keeps the size set.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    /// The size asked for; shown only when content adaptation is off.
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return _customSize; }

protected:
    Widget() = default;

    /// Replaces a picture child of the widget: the old one goes, the new one (nullptr for an empty name,
    /// or with a log line when it cannot be had) is added at the content's centre at the z-order.
    Sprite* replacePicture(Sprite* old, const std::string& name, TextureResType type, int localZOrder);
    /// Puts the picture children back at the content's centre after a size change.
    void centrePicture(Sprite* picture) const;

    /// The size of the widget's picture; a plain widget has none and uses the size asked for.
    virtual Size pictureSize() const { return _customSize; }
    /// Applies the picture's size when content adaptation is on; call when the picture changes.
    void updateSizeFromPicture();
    /// Places the widget's look for the pressed state.
    virtual void onPressStateChanged() {}
    /// Places the widget's look for its enabled state.
    virtual void onEnabledChanged() {}
    /// Touch steps for subclasses (the base ones report and track highlighting).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// A touch lifted inside the widget.
    virtual void releaseUpEvent();
    /// A claimed touch lifted outside or was taken away.
    virtual void cancelUpEvent();
    void setHighlighted(bool highlighted);

private:
    bool isShownWithAncestors() const;

    EventListenerTouchOneByOne* _listener = nullptr;
    bool _enabled = true;
    bool _touchEnabled = false;
    bool _highlighted = false;
    bool _bright = true;
    bool _ignoreSize = true;
    Size _customSize;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
};

} // namespace ui
} // namespace engine
