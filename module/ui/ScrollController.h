#pragma once
// Makes a content node scrollable by touch: it follows a finger once it has moved far enough, glides on with
// the finger's last speed, slows by friction, is held back past its ends and returns with a short tween,
// snaps to a grid when asked, and recycles a ring of cell sprites for long lists. It never takes touches
// itself: the owner hands it a TouchPointInfo and later takes it away.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {
class Ref;
class Sprite;
} // namespace engine

class TouchPointInfo;

/// The settings a screen fills before it makes a scroll area.
struct ScrollInfo {
    static std::shared_ptr<ScrollInfo> create() { return std::make_shared<ScrollInfo>(); }

    bool horizontal = true;
    bool vertical = false;
    /// Content smaller than the view is centred.
    bool centreSmallContent = false;
    /// Kept for the owner; the vertical range is never mirrored.
    bool reverseVertical = false;
    /// The content comes to rest on multiples of `snapDistance`.
    bool snapping = false;
    float snapDistance = 0.0f;
    /// The node that hosts the area; only kept alive.
    std::shared_ptr<engine::Node> hostNode;
    /// The node that is moved.
    std::shared_ptr<engine::Node> contentNode;
    /// The content's position at the start of the range.
    engine::Vec2 defaultPosition;
    engine::Size viewSize;
    engine::Size contentSize;
    /// Where a touch must begin to drive the area, in the owner's content coordinates.
    engine::Rect touchRect;
    /// Distance between two rows (or columns) of the looping list.
    float cellSize = 0.0f;
    /// Cells recycled per row step (2 for a two-column grid).
    int cellsPerStep = 0;
};

/// A ring of values that are not owned; the first node is the last node's successor.
template <typename T> class LoopList {
public:
    struct Node {
        T value;
        Node* next = nullptr;
        Node* previous = nullptr;
    };

    LoopList() = default;
    LoopList(const LoopList&) = delete;
    LoopList& operator=(const LoopList&) = delete;
    ~LoopList() { clear(); }

    /// Inserts after the last node and makes it the last; the new count.
    std::size_t push_back(T value)
    {
        Node* node = new Node{value};
        if (!_last) {
            node->next = node->previous = node;
        } else {
            node->previous = _last;
            node->next = _last->next;
            _last->next->previous = node;
            _last->next = node;
        }
        _last = node;
        return ++_count;
    }
    /// Frees the nodes; the values are left alone.
    void clear()
    {
        for (std::size_t i = 0; i < _count; ++i) {
            Node* next = _last->next;
            delete _last;
            _last = next;
        }
        _last = nullptr;
        _count = 0;
    }
    Node* first() const { return _last ? _last->next : nullptr; }
    Node* last() const { return _last; }
    std::size_t size() const { return _count; }

private:
    Node* _last = nullptr;
    std::size_t _count = 0;
};

class ScrollController : public QVBase<engine::Node> {
public:
    static std::shared_ptr<ScrollController> createWithScrollInfo(const std::shared_ptr<ScrollInfo>& info);
    /// Takes a running return or snap tween off the content, whose end would call back into this area.
    ~ScrollController() override;

    bool _initWithScrollInfo(const ScrollInfo& info);
    /// Recomputes the start position and the range; screens call it whenever their content changes size.
    void updateContentSize(const engine::Size& size);
    /// The touch drives the area from now on; a running tween and the glide stop.
    void addTouchPointForScrolling(const std::shared_ptr<TouchPointInfo>& touch);
    /// Turns the finger's last movement into the glide speed and forgets the touch.
    void removeCurrentTouchPoint();
    bool hasTouchPoint() const { return touchPoint != nullptr; }
    void disableTouch() { touchDisabled = true; }
    void enableTouch() { touchDisabled = false; }
    bool isTouchDisabled() const { return touchDisabled; }
    void stopPossibleTween();
    void resetSpeed() { speed = engine::Vec2(0.0f, 0.0f); }
    void resetToDefaultPosition();
    /// Moves the content at once; x alone is clamped into the range.
    void scrollToPosition(const engine::Vec2& point);
    void scrollToLeft();
    void scrollToRight();
    void scrollToSnapPosition(int index);
    void tweenToSnapPosition(int index);
    /// A 0.25 s return or snap tween (tag 876); nothing while a touch drives the area.
    void tweenToPosition(const engine::Vec2& point);
    void tweenFinished() { tweening = false; }
    void tweenToDefaultLeftPosition();
    void tweenToDefaultRightPosition();
    void tweenToDefaultTopPosition();
    void tweenToDefaultBottomPosition();
    void tweenToClosestSnappingPosition();
    /// Drag, glide or nothing, then the hard margins and the looping list.
    void update(float dt) override;

    bool isContentTooLeft() const;
    bool isContentTooRight() const;
    bool isContentTooHigh() const;
    bool isContentTooLow() const;
    /// Clamp the content to 100 points past the ends; true when they clamped.
    bool isContentTooLeftWithMargin();
    bool isContentTooRightWithMargin();
    bool isContentTooHighWithMargin();
    bool isContentTooLowWithMargin();

    /// Appends a cell sprite to the ring (in display order).
    void addScrollCell(engine::Sprite* cell);
    /// Back to the start with the cells numbered n, n + 1, ... in ring order.
    void updateFirst(int firstIndex);
    void dynamicUpdatemove_x(float dx);
    void dynamicUpdatemove_y(float dy);

    std::shared_ptr<TouchPointInfo> touchPoint;
    /// Points per frame.
    engine::Vec2 speed;
    engine::Vec2 scrollRange;
    bool reverseVertical = false;
    bool centreSmallContent = false;
    bool horizontal = true;
    bool vertical = false;
    std::shared_ptr<engine::Node> hostNode;
    std::shared_ptr<engine::Node> contentNode;
    engine::Vec2 basePosition;
    engine::Vec2 defaultPosition;
    engine::Size viewSize;
    bool tweening = false;
    float maxSpeed = 50.0f;
    float tweenDuration = 0.25f;
    float bounceStopSpeed = 1.0f;
    float snapSpeed = 3.0f;
    float friction = 0.95f;
    float bounceDamping = 0.5f;
    float hardMargin = 100.0f;
    bool dragStarted = false;
    bool snapping = false;
    float snapDistance = 0.0f;
    float releaseFactor = 0.5f;
    engine::Rect touchRect;
    bool touchDisabled = false;
    bool looping = false;
    LoopList<engine::Sprite*> cells;
    LoopList<engine::Sprite*>::Node* firstCell = nullptr;
    LoopList<engine::Sprite*>::Node* lastCell = nullptr;
    /// Fills and places a cell from its tag.
    std::function<void(engine::Ref*)> cellCallback;
    float cellSize = 0.0f;
    int cellsPerStep = 0;
    float cellOffset = 0.0f;
    engine::Vec2 lastContentPosition;

protected:
    ScrollController() = default;

private:
    void drag();
    void glide();
    void applyHardMargins();
    /// Holds the content at the limit on one axis (at or above it, or at or below it) and stops its glide there.
    bool clampToMargin(bool alongX, float limit, bool keepAbove);
    void followLoopingList();
    engine::Vec2 contentPosition() const;
    void moveContentTo(const engine::Vec2& position);
    void recycle(int tag, LoopList<engine::Sprite*>::Node* cell);
    /// One row step: the cells at one end of the ring take the next indices at the other end.
    void moveFrontCellsToBack();
    void moveBackCellsToFront();
};
