/*
 * Keeps a tree of retained children and turns it, visit by visit, into draw calls with world
 * transforms. Setters only store values and raise dirty flags; the local matrix is rebuilt when
 * next asked for, the world matrix and the child order at the next visit. Entering and leaving a
 * running tree passes down through the children and resumes or pauses the node's callbacks,
 * actions and listeners, which live in the director's services under the node's pointer. Adding
 * and removing children triggers those same callbacks when the parent is running.
 */
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Prefetch.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Shared by every node so that a reordered child goes after all siblings of its new z-order.
std::uint64_t nextOrderOfArrival = 1;

} // namespace

Node::Node()
{
    Director& director = Director::instance();
    _scheduler = director.getScheduler();
    _actionManager = director.getActionManager();
    _eventDispatcher = director.getEventDispatcher();
}

// Children may outlive this node through other references, so each loses its parent pointer before
// the release. No exit or cleanup callbacks run here. The services know this node by its address,
// so its entries have to go before the memory does.
Node::~Node()
{
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    stopAllActions();
}

Node* Node::create()
{
    auto* node = new Node();
    return autoreleaseIfInitialized(node, node->init());
}

bool Node::init()
{
    return true;
}

// --- tree ---

void Node::addChild(Node* child)
{
    addChild(child, 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (!canAdopt(child))
        return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!canAdopt(child))
        return;
    // Set before insertChild, because that may call the child's onEnter, which can then already
    // see its tag.
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!canAdopt(child))
        return;
    child->_name = name;
    insertChild(child, localZOrder);
}

// The null test has to come first, since the later ones read the child. A refused child is left
// untouched: no retain, tag, name or z-order change.
bool Node::canAdopt(const Node* child) const
{
    const char* reason = !child          ? "null child"
                         : child == this ? "a node cannot be its own child"
                         : child->_parent ? "the child already has a parent"
                                          : nullptr;
    if (reason)
        logMessage("engine", "addChild refused: %s", reason);
    return !reason;
}

// Expects a child that canAdopt accepted. All links and fields are set before onEnter runs, so the
// callback sees a complete tree and may use its parent or scene.
void Node::insertChild(Node* child, int localZOrder)
{
    child->retain();
    _children.push_back(child);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival++;
    child->_parent = this;
    // The child's local matrix is still valid, but its world matrix was computed under another
    // parent or not at all.
    child->_worldTransformDirty = true;
    _childrenOrderDirty = true;
    if (_running) {
        child->onEnter();
        // While a transition is still running the child gets only onEnter here; this node's own
        // onEnterTransitionDidFinish reaches it later with the others.
        if (_transitionFinished)
            child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this)
        return;
    detachChild(child, cleanup);
}

// The exit callbacks and cleanup run while the child is still linked, so they can reach the parent
// and the scene.
void Node::detachChild(Node* child, bool cleanup)
{
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The exit callbacks may have changed the children; find the child again. From the back: a child is
    // listed once, and the short-lived ones (effects, particles) are the late ones of long lists.
    const auto it = std::find(_children.rbegin(), _children.rend(), child);
    // A callback has already taken the child out and released it; going on would release it a
    // second time.
    if (it == _children.rend())
        return;
    // A reverse iterator's base lies one past its element. For a child at index 2, it.base() is
    // index 3 and std::next(it).base() is index 2, the one to erase. Erasing keeps the order of
    // the rest, so no new sort is needed.
    _children.erase(std::next(it).base());
    // Cleared before the release, which may destroy the child.
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (!child) {
        logMessage("engine", "removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    Node* child = getChildByName(name);
    if (!child) {
        logMessage("engine", "removeChildByName: no child named '%s'", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> children;
    // The list is emptied first, so callbacks that add children here cannot disturb the loop; such
    // new children stay in _children. During the loop this node reports none of the old children,
    // though each still has its parent pointer until its turn ends.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup)
            child->cleanup();
        child->_parent = nullptr;
        child->release();
    }
}

// Searches direct children in list order, which a sort can change when several share a tag. Asking
// for kInvalidTag finds the first untagged child.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this)
        return;
    child->_localZOrder = localZOrder;
    // A fresh number is taken even when the z-order stays the same, so this also brings a child to
    // the front of its equals: of arrivals 5, 6 and 7 at one z-order, the first becomes, say, 8
    // and draws last.
    child->_orderOfArrival = nextOrderOfArrival++;
    _childrenOrderDirty = true;
}

// Without a parent the value is just stored, and a later addChild overwrites it with its own
// z-order argument, 0 in the short form. An unchanged value returns early and so, unlike
// reorderChild, keeps the place among equals.
void Node::setLocalZOrder(int localZOrder)
{
    if (localZOrder == _localZOrder)
        return;
    if (_parent)
        _parent->reorderChild(this, localZOrder);
    else
        _localZOrder = localZOrder;
}

void Node::sortChildren()
{
    // std::sort does not keep equal elements in order; the arrival numbers differ between siblings
    // and so settle every tie.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenOrderDirty = false;
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->_parent)
        root = root->_parent;
    // The walk includes this node, so a scene without a parent returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- transform ---

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == _anchorPoint)
        return;
    _anchorPoint = anchor;
    // Derived from both size and anchor, so setContentSize recomputes it as well. A size of 200 by
    // 100 with anchor (0.5, 0.5) gives (100, 50).
    _anchorPointInPoints = {_contentSize.width * anchor.x, _contentSize.height * anchor.y};
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (size == _contentSize)
        return;
    _contentSize = size;
    _anchorPointInPoints = {size.width * _anchorPoint.x, size.height * _anchorPoint.y};
    markTransformDirty();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
    // Must follow the assignment, as it reads the angles. With a stale flag rebuildTransform would
    // take its short path and ignore the turn.
    noteTurnOrSkew();
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    _skewX = degrees;
    noteTurnOrSkew();
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    _skewY = degrees;
    noteTurnOrSkew();
    markTransformDirty();
}

// A turn of 60 degrees halves the drawn width (cosine 0.5), and 180 degrees mirrors it.
void Node::setRotation3DY(float degrees)
{
    _rotation3DY = degrees;
    noteTurnOrSkew();
    markTransformDirty();
}

void Node::setVisible(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    // A hidden subtree skips the visit, so its world transforms must be rebuilt when it shows again.
    _worldTransformDirty = true;
}

void Node::setOpacity(uint8_t opacity)
{
    _opacity = opacity;
}

// Computed on each call by climbing until a parent does not cascade, so a changed parent needs no
// update of its children. The product is formed as int and rounded down: 128 under a parent
// showing 128 gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const
{
    if (!_parent || !_parent->_cascadeOpacity)
        return _opacity;
    return static_cast<uint8_t>(_opacity * _parent->getDisplayedOpacity() / 255);
}

void Node::setColor(const Color3B& color)
{
    _color = color;
}

Color3B Node::getDisplayedColor() const
{
    if (!_parent || !_parent->_cascadeColor)
        return _color;
    const Color3B parent = _parent->getDisplayedColor();
    return {static_cast<uint8_t>(_color.r * parent.r / 255), static_cast<uint8_t>(_color.g * parent.g / 255),
            static_cast<uint8_t>(_color.b * parent.b / 255)};
}

// Covers this node's own content only; children that reach outside it do not widen the box.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect{Vec2{}, _contentSize});
}

// Points pass through the steps from last to first: minus the anchor, skew, scale, rotation,
// position. With anchor points (50, 25), scale 2 and position (300, 200), the own origin goes to
// (-50, -25), then (-100, -50), then (200, 150). The anchor itself lands exactly on the position.
void Node::rebuildTransform() const
{
    AffineTransform t;
    if (!_turnedOrSkewed) [[likely]] {
        // The general form below with a cosine of 1 and a sine of 0, without its multiplications by one.
        t = {_scaleX, 0.0f * _scaleX, -0.0f * _scaleY, _scaleY, _position.x, _position.y};
    } else {
        // Drawn flat, a turn about the vertical axis only narrows the node.
        const float scaleX = _rotation3DY == 0.0f ? _scaleX : _scaleX * std::cos(degreesToRadians(_rotation3DY));
        // Degrees count clockwise while the sine and cosine form turns counterclockwise, hence the
        // minus.
        const float radians = -degreesToRadians(_rotation);
        const float cs = _rotation == 0.0f ? 1.0f : std::cos(radians);
        const float sn = _rotation == 0.0f ? 0.0f : std::sin(radians);
        t = {cs * scaleX, sn * scaleX, -sn * _scaleY, cs * _scaleY, _position.x, _position.y};
        if (_skewX != 0.0f || _skewY != 0.0f)
            t = t.after(AffineTransform{1.0f, std::tan(degreesToRadians(_skewY)),
                                        std::tan(degreesToRadians(_skewX)), 1.0f, 0.0f, 0.0f});
    }
    if (_anchorPointInPoints != Vec2{})
        t = t.after(AffineTransform::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y));
    _transform = t;
    // Only the local flag is cleared. _worldTransformDirty stays set, so a query between two
    // visits does not hide the move from the next visit.
    _transformDirty = false;
}

// Multiplies the current local matrices up to the root instead of using _worldTransform, which
// dates from the last visit. The result is right immediately after a move, at the cost of one
// product per ancestor.
AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

// With anchor points (100, 50), a world point that falls on the own point (120, 60) comes back as
// (20, 10).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    // The touch is read without a test, so it must not be null.
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- life cycle ---

void Node::onEnter()
{
    _transitionFinished = false;
    // Goes by index and reads the size anew, since a callback may append children. As _running is
    // still false here, insertChild does not enter such a child itself; this loop reaches it, so
    // it enters once.
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->onEnter();
    // Starts whatever was scheduled or run before entering, and lifts a pause set earlier.
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish()
{
    _transitionFinished = true;
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->onExitTransitionDidStart();
}

void Node::onExit()
{
    // Pausing keeps the registrations, so a node removed without cleanup can be added again and
    // carry on where it stopped.
    pause();
    _running = false;
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->onExit();
}

// Event listeners are not touched here; they are removed in the destructor.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->cleanup();
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    if (!_visible) {
        // The parent reports a change only in the visit where it happens, so a hidden node notes
        // it in its own flag.
        if (parentDirty)
            _worldTransformDirty = true;
        return;
    }
    const bool dirty = parentDirty || _worldTransformDirty;
    if (dirty) {
        // The local matrix applies first, then the parent's. The flag is cleared before drawing,
        // so a change made during draw is kept for the next visit.
        _worldTransform = parentTransform.after(getNodeToParentTransform());
        _worldTransformDirty = false;
    }
    // Most nodes are leaves: their visit stays this short, and the walk over children is apart.
    if (_children.empty())
        draw(renderer, _worldTransform);
    else
        visitChildren(renderer, dirty);
}

// Relies on the sort: the first loop stops at the first z-order of 0 or more, and the second
// continues from the same index. With z-orders -2, -1, 0 and 3, two children draw, then this node,
// then the other two. A dirty flag passed down makes each visible child recompute its world
// matrix.
void Node::visitChildren(Renderer& renderer, bool dirty)
{
    sortAllChildren();
    // Children lie apart on the heap: ask for the next ones' first lines while this one is visited.
    constexpr std::size_t kPrefetchAhead = 4;
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        if (i + kPrefetchAhead < _children.size())
            prefetchObject(_children[i + kPrefetchAhead], 3);
        _children[i]->visit(renderer, _worldTransform, dirty);
    }
    draw(renderer, _worldTransform);
    for (; i < _children.size(); ++i) {
        if (i + kPrefetchAhead < _children.size())
            prefetchObject(_children[i + kPrefetchAhead], 3);
        _children[i]->visit(renderer, _worldTransform, dirty);
    }
}

void Node::draw(Renderer&, const AffineTransform&)
{
}

void Node::update(float)
{
}

// --- scheduling ---

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // The lambda captures nothing and gets the node as its argument; the call is virtual, so a
    // subclass's update runs. Scheduled before the node enters a running tree, for example in
    // init, it starts paused until onEnter resumes it.
    _scheduler->scheduleUpdate(this, priority, startsPaused(),
                               [](void* node, float dt) { static_cast<Node*>(node)->update(dt); });
}

void Node::unscheduleUpdate()
{
    _scheduler->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key)
{
    schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    // The forms with fewer arguments end here, so the paused state is decided in one place for
    // keyed callbacks.
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, startsPaused(), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    // A repeat of 0 means no further calls after the first, so the interval of 0 has no effect.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return _scheduler->isScheduled(key, this);
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    // On a node outside a running tree the action waits, paused, for onEnter.
    _actionManager->addAction(action, this, startsPaused());
    return action;
}

void Node::stopAction(Action* action)
{
    // Only the action is passed on; whether it runs on this node is not checked here.
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    _actionManager->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions()
{
    _actionManager->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return _actionManager->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

void Node::pause()
{
    // The flag makes later schedule and runAction calls start paused too; the three calls below
    // stop only what is already registered.
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

} // namespace engine
