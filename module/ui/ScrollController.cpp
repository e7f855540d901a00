/*
 * Moves a content node inside a view by finger, by inertia and by tween, and can reuse a ring of
 * cells for a long list. Each frame, update() picks one driver: a held touch drags, otherwise the
 * content glides unless a tween is running. Hard margins are applied next, and the ring follows
 * the position that results. Touch, speed and the tweening flag are the shared state that decides
 * who moves the content. For a looping list, add the cells first and then call updateFirst(),
 * which starts the recycling.
 */
#include "module/ui/ScrollController.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/ui/UiTags.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/TimerController.h"

#include <algorithm>
#include <cmath>

namespace {

/// A finger must move this far from its start along a scrolling axis before the content follows it.
constexpr float kDragThreshold = 20.0f;
/// A finger that has not moved for this long no longer pushes the content.
constexpr double kStillFinger = 0.03;
/// Past an end, drag steps and release speeds are cut to this share.
constexpr float kRubberBand = 0.1f;

float rnd(float value) { return std::round(value); }

} // namespace

std::shared_ptr<ScrollController> ScrollController::createWithScrollInfo(const std::shared_ptr<ScrollInfo>& info)
{
    // Null settings fall back to a default-constructed ScrollInfo, which has to suit
    // _initWithScrollInfo() as it stands.
    const ScrollInfo settings = info ? *info : ScrollInfo{};
    return qv_engine_allocator<ScrollController>::allocWith([&settings](ScrollController& controller) {
        return controller.init() && controller._initWithScrollInfo(settings);
    });
}

ScrollController::~ScrollController()
{
    // The tween runs on the content node, which may outlive this controller, and its callback
    // holds a bare this pointer.
    if (contentNode)
        contentNode->stopActionByTag(uitags::kScrollTween);
}

bool ScrollController::_initWithScrollInfo(const ScrollInfo& info)
{
    setVisible(false);
    reverseVertical = info.reverseVertical;
    centreSmallContent = info.centreSmallContent;
    horizontal = info.horizontal;
    vertical = info.vertical;
    hostNode = info.hostNode;
    contentNode = info.contentNode;
    // Kept apart from defaultPosition, which updateContentSize() works out afresh from this value,
    // so centring shifts do not add up.
    basePosition = info.defaultPosition;
    viewSize = info.viewSize;
    snapping = info.snapping;
    snapDistance = info.snapDistance;
    touchRect = info.touchRect;
    cellSize = info.cellSize;
    cellsPerStep = info.cellsPerStep;
    maxSpeed = 50.0f;
    tweenDuration = 0.25f;
    bounceStopSpeed = 1.0f;
    snapSpeed = 3.0f;
    // Speeds are in units per frame, so friction and damping also act once per frame: 10 becomes
    // 9.5, then 9.025.
    friction = 0.95f;
    bounceDamping = 0.5f;
    hardMargin = 100.0f;
    releaseFactor = 0.5f;
    tweening = false;
    // Reads the view size, the base position and the centring flag, so those must be set before
    // it.
    updateContentSize(info.contentSize);
    scheduleUpdate();
    return true;
}

engine::Vec2 ScrollController::contentPosition() const
{
    return contentNode ? contentNode->getPosition() : engine::Vec2(0.0f, 0.0f);
}

void ScrollController::moveContentTo(const engine::Vec2& position)
{
    if (contentNode)
        contentNode->setPosition(position);
}

// The range is how far content exceeds the view: 800 in a view of 300 lets x run from the default
// down to 500 below it. Content of 200 has range 0 and, when centred, a default shifted right by
// 50. Vertically the centring shift goes down, as y grows upwards.
void ScrollController::updateContentSize(const engine::Size& size)
{
    defaultPosition = basePosition;
    scrollRange.x = size.width - viewSize.width;
    if (scrollRange.x < 0.0f) {
        scrollRange.x = 0.0f;
        if (centreSmallContent)
            defaultPosition.x = rnd(basePosition.x + (viewSize.width - size.width) * 0.5f);
    }
    scrollRange.y = size.height - viewSize.height;
    if (scrollRange.y < 0.0f) {
        scrollRange.y = 0.0f;
        if (centreSmallContent)
            defaultPosition.y = rnd(basePosition.y - (viewSize.height - size.height) * 0.5f);
    }
}

// A new finger takes over at once: the tween and the glide both end here. The flag is cleared by
// hand because a stopped tween does not run its callback.
void ScrollController::addTouchPointForScrolling(const std::shared_ptr<TouchPointInfo>& touch)
{
    touchPoint = touch;
    dragStarted = false;
    tweening = false;
    if (contentNode)
        contentNode->stopActionByTag(uitags::kScrollTween);
    speed = engine::Vec2(0.0f, 0.0f);
}

void ScrollController::removeCurrentTouchPoint()
{
    if (!touchPoint)
        return;
    // The recent finger movement becomes the glide speed. A difference of 160 is halved to 80 and
    // capped at 50; past an end, the rubber band leaves 5.
    const engine::Vec2 v = touchPoint->differenceFromOldPoints(4);
    if (horizontal) {
        speed.x = std::clamp(v.x * releaseFactor, -maxSpeed, maxSpeed);
        if (isContentTooLeft() || isContentTooRight())
            speed.x *= kRubberBand;
    }
    if (vertical) {
        speed.y = std::clamp(v.y * releaseFactor, -maxSpeed, maxSpeed);
        if (isContentTooHigh() || isContentTooLow())
            speed.y *= kRubberBand;
    }
    // From the next frame on, update() glides instead of dragging.
    touchPoint = nullptr;
}

void ScrollController::stopPossibleTween()
{
    tweening = false;
    if (contentNode)
        contentNode->stopActionByTag(uitags::kScrollTween);
}

void ScrollController::resetToDefaultPosition()
{
    moveContentTo(defaultPosition);
    speed = engine::Vec2(0.0f, 0.0f);
}

void ScrollController::scrollToPosition(const engine::Vec2& point)
{
    speed = engine::Vec2(0.0f, 0.0f);
    engine::Vec2 clamped = point;
    // Only x is held within the scroll range; y is used as given, so the caller must choose a
    // valid one.
    clamped.x = std::clamp(clamped.x, defaultPosition.x - scrollRange.x, defaultPosition.x);
    moveContentTo(clamped);
}

void ScrollController::scrollToLeft() { scrollToPosition(engine::Vec2(0.0f, 0.0f)); }

void ScrollController::scrollToRight() { scrollToPosition(engine::Vec2(-scrollRange.x, 0.0f)); }

void ScrollController::scrollToSnapPosition(int index)
{
    const engine::Vec2 at = contentPosition();
    // The index multiplies the position itself, so with a default x of 0 later pages have negative
    // indices: -2 at a step of 300 means x = -600. The other axis keeps its place.
    scrollToPosition(horizontal ? engine::Vec2(index * snapDistance, at.y) : engine::Vec2(at.x, index * snapDistance));
}

void ScrollController::tweenToSnapPosition(int index)
{
    const engine::Vec2 at = contentPosition();
    tweenToPosition(horizontal ? engine::Vec2(index * snapDistance, at.y) : engine::Vec2(at.x, index * snapDistance));
}

void ScrollController::tweenToPosition(const engine::Vec2& point)
{
    // A held finger takes precedence: the request is dropped, not put off.
    if (touchPoint || !contentNode)
        return;
    tweening = true;
    speed = engine::Vec2(0.0f, 0.0f);
    // Two moves on one node would pull against each other, so the tag lets a new tween replace the
    // old one.
    contentNode->stopActionByTag(uitags::kScrollTween);
    engine::Action* tween =
        engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(tweenDuration, point)),
                                 engine::CallFunc::create([this] { tweenFinished(); }));
    tween->setTag(uitags::kScrollTween);
    contentNode->runAction(tween);
}

void ScrollController::tweenToDefaultLeftPosition()
{
    tweenToPosition(engine::Vec2(defaultPosition.x, contentPosition().y));
}

// Shows the right end of the content, which means the content itself is at its leftmost position.
void ScrollController::tweenToDefaultRightPosition()
{
    tweenToPosition(engine::Vec2(defaultPosition.x - scrollRange.x, contentPosition().y));
}

void ScrollController::tweenToDefaultTopPosition()
{
    tweenToPosition(engine::Vec2(contentPosition().x, defaultPosition.y));
}

void ScrollController::tweenToDefaultBottomPosition()
{
    tweenToPosition(engine::Vec2(contentPosition().x, defaultPosition.y + scrollRange.y));
}

void ScrollController::tweenToClosestSnappingPosition()
{
    // Without a grid step there is nothing to snap to.
    if (snapDistance <= 0.0f)
        return;
    const engine::Vec2 at = contentPosition();
    // Rounds to the nearest grid line: with a step of 300, x = -430 goes to -300 and x = -460 goes
    // to -600.
    if (horizontal)
        tweenToPosition(engine::Vec2(snapDistance * rnd(at.x / snapDistance), at.y));
    if (vertical)
        tweenToPosition(engine::Vec2(at.x, snapDistance * rnd(at.y / snapDistance)));
}

// Horizontally the content rests between default minus range and default. The comparisons are
// strict, so lying exactly on an end counts as inside.
bool ScrollController::isContentTooLeft() const { return contentPosition().x < defaultPosition.x - scrollRange.x; }

bool ScrollController::isContentTooRight() const { return contentPosition().x > defaultPosition.x; }

// Vertically the interval runs upwards, from default to default plus range.
bool ScrollController::isContentTooHigh() const { return contentPosition().y > defaultPosition.y + scrollRange.y; }

bool ScrollController::isContentTooLow() const { return contentPosition().y < defaultPosition.y; }

// Despite the yes-or-no result this moves the content: beyond the limit it is put back on it and
// loses its speed on that axis. keepAbove makes the limit a floor, otherwise it is a ceiling. With
// default 0, range 500 and margin 100, x stays within -600 to 100.
bool ScrollController::clampToMargin(bool alongX, float limit, bool keepAbove)
{
    if (!contentNode)
        return false;
    const float at = alongX ? contentNode->getPositionX() : contentNode->getPositionY();
    if (keepAbove ? at >= limit : at <= limit)
        return false;
    if (alongX) {
        contentNode->setPositionX(limit);
        speed.x = 0.0f;
    } else {
        contentNode->setPositionY(limit);
        speed.y = 0.0f;
    }
    return true;
}

bool ScrollController::isContentTooLeftWithMargin()
{
    return clampToMargin(true, defaultPosition.x - scrollRange.x - hardMargin, true);
}

bool ScrollController::isContentTooRightWithMargin()
{
    return clampToMargin(true, defaultPosition.x + hardMargin, false);
}

bool ScrollController::isContentTooHighWithMargin()
{
    return clampToMargin(false, defaultPosition.y + scrollRange.y + hardMargin, false);
}

bool ScrollController::isContentTooLowWithMargin()
{
    return clampToMargin(false, defaultPosition.y - hardMargin, true);
}

// Needs a touch point, which update() checks first. Passing the threshold on one scrolling axis
// frees both, and dragStarted then holds until the next touch is added.
void ScrollController::drag()
{
    const TouchPointInfo& touch = *touchPoint;
    engine::Vec2 d = touch.differenceFromOldPoints(2);
    if (horizontal && std::fabs(touch.startPoint.x - touch.currentPoint.x) > kDragThreshold)
        dragStarted = true;
    if (vertical && std::fabs(touch.startPoint.y - touch.currentPoint.y) > kDragThreshold)
        dragStarted = true;
    if (!dragStarted)
        d = engine::Vec2(0.0f, 0.0f);
    // Without this, a resting finger would go on applying its last step every frame.
    if (touch.timeStamp + kStillFinger < TimerController::currentTimeStamp())
        d = engine::Vec2(0.0f, 0.0f);
    // Only the finger's step is scaled: at 30 frames a second each frame sees one of two finger samples.
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (horizontal) {
        // Past an end the content lags behind the finger: a step of 20 moves it by 2.
        if (isContentTooLeft() || isContentTooRight())
            d.x *= kRubberBand;
        moveContentTo(engine::Vec2(contentPosition().x + d.x * ratio, contentPosition().y));
    }
    if (vertical) {
        if (isContentTooHigh() || isContentTooLow())
            d.y *= kRubberBand;
        moveContentTo(engine::Vec2(contentPosition().x, contentPosition().y + d.y * ratio));
    }
}

// Inside the range friction wears the speed down. Past an end it is halved per frame until the
// outward part falls below 1, and then a tween brings the content back: -6 becomes -3, -1.5 and
// -0.75, which starts the tween on the third frame.
void ScrollController::glide()
{
    moveContentTo(contentPosition() + speed);
    if (horizontal) {
        if (isContentTooLeft()) {
            speed.x *= bounceDamping;
            if (speed.x > -bounceStopSpeed)
                tweenToDefaultRightPosition();
        } else if (isContentTooRight()) {
            speed.x *= bounceDamping;
            if (speed.x < bounceStopSpeed)
                tweenToDefaultLeftPosition();
        } else {
            speed.x *= friction;
        }
        if (snapping && std::fabs(speed.x) < snapSpeed)
            tweenToClosestSnappingPosition();
    }
    if (vertical) {
        if (isContentTooHigh()) {
            speed.y *= bounceDamping;
            if (speed.y > -bounceStopSpeed)
                tweenToDefaultBottomPosition();
        } else if (isContentTooLow()) {
            speed.y *= bounceDamping;
            if (speed.y < bounceStopSpeed)
                tweenToDefaultTopPosition();
        } else {
            speed.y *= friction;
            // Snapping waits until the glide is slow, so a fast flick can cross several grid lines
            // first.
            if (snapping && std::fabs(speed.y) < snapSpeed)
                tweenToClosestSnappingPosition();
        }
    }
}

void ScrollController::applyHardMargins()
{
    if (horizontal) {
        isContentTooLeftWithMargin();
        isContentTooRightWithMargin();
    }
    if (vertical) {
        isContentTooHighWithMargin();
        isContentTooLowWithMargin();
    }
}

void ScrollController::update(float dt)
{
    engine::Node::update(dt);
    if (!contentNode)
        return;
    if (touchPoint)
        drag();
    else if (!tweening)
        glide();
    // Runs after every kind of movement, tweens included, and before the list follows, so cells
    // are recycled for the corrected position.
    applyHardMargins();
    if (looping)
        followLoopingList();
}

void ScrollController::followLoopingList()
{
    const engine::Vec2 at = contentPosition();
    if (horizontal && at.x != lastContentPosition.x) {
        // The ring gets the distance moved since the last call, whichever driver caused it.
        dynamicUpdatemove_x(at.x - lastContentPosition.x);
        lastContentPosition.x = at.x;
    }
    if (vertical && at.y != lastContentPosition.y) {
        dynamicUpdatemove_y(at.y - lastContentPosition.y);
        lastContentPosition.y = at.y;
    }
}

void ScrollController::addScrollCell(engine::Sprite* cell)
{
    // Cells are kept as plain pointers, so they must stay alive while the list uses them. The
    // order of adding sets the order of their indices.
    if (cell)
        cells.push_back(cell);
}

void ScrollController::recycle(int tag, LoopList<engine::Sprite*>::Node* cell)
{
    // The tag is the cell's index in the long list. It is set before the callback, which can then
    // read it to fill and place the cell; nothing here moves the sprite.
    cell->value->setTag(tag);
    if (cellCallback)
        cellCallback(cell->value);
}

void ScrollController::updateFirst(int firstIndex)
{
    moveContentTo(defaultPosition);
    speed = engine::Vec2(0.0f, 0.0f);
    // Matches the position just set, so the next update sees no movement and recycles nothing.
    lastContentPosition = defaultPosition;
    cellOffset = 0.0f;
    firstCell = cells.first();
    lastCell = cells.last();
    LoopList<engine::Sprite*>::Node* cell = firstCell;
    for (std::size_t i = 0; i < cells.size(); ++i, cell = cell->next)
        recycle(firstIndex + static_cast<int>(i), cell);
    looping = true;
}

// The ring itself stays as it is; tags change and the two end markers walk on. With cells 0 to 5
// and two per step, the first cell takes 5 + 1 = 6 and the next one 7, leaving 2 to 7. Each new
// tag comes from the neighbour just renumbered, so the order matters.
void ScrollController::moveFrontCellsToBack()
{
    for (int i = 0; i < cellsPerStep; ++i) {
        recycle(firstCell->previous->value->getTag() + 1, firstCell);
        firstCell = firstCell->next;
    }
    for (int i = 0; i < cellsPerStep; ++i)
        lastCell = lastCell->next;
}

// The mirror step: from 2 to 7, the last cell becomes 1 and the one before it 0. No lower bound is
// checked, so the callback must cope with negative tags.
void ScrollController::moveBackCellsToFront()
{
    for (int i = 0; i < cellsPerStep; ++i) {
        recycle(lastCell->next->value->getTag() - 1, lastCell);
        lastCell = lastCell->previous;
    }
    for (int i = 0; i < cellsPerStep; ++i)
        firstCell = firstCell->previous;
}

void ScrollController::dynamicUpdatemove_x(float dx)
{
    if (!firstCell || cellSize <= 0.0f)
        return;
    // Collects movement until a full cell size is reached, and the rest carries over: at size 100,
    // -80 and a move of -30 make -110, one step and -10 left. One call makes at most one step.
    cellOffset += dx;
    if (cellOffset <= -cellSize) {
        // Content moved left by a row: the cells at the front take the next indices at the back.
        moveFrontCellsToBack();
        cellOffset += cellSize;
    } else if (cellOffset >= cellSize) {
        moveBackCellsToFront();
        cellOffset -= cellSize;
    }
}

void ScrollController::dynamicUpdatemove_y(float dy)
{
    if (!firstCell || cellSize <= 0.0f)
        return;
    cellOffset += dy;
    // y grows upwards: content moving up reveals higher indices.
    if (cellOffset <= -cellSize) {
        // Content moving down brings lower indices into view at the top, so the signs are swapped
        // compared with the x axis.
        moveBackCellsToFront();
        cellOffset += cellSize;
    } else if (cellOffset >= cellSize) {
        moveFrontCellsToBack();
        cellOffset -= cellSize;
    }
}
