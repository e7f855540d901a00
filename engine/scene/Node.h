#pragma once
// The scene-graph node: a tree of children, a transform, colour, life cycle, scheduling and actions.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

/// A node of the scene graph. A parent retains its children; a node knows its parent without retaining it.
/// Children draw in order of local z-order, equal z-orders in the order they were added (or last reordered);
/// children with a negative z-order draw before their parent, the others after it.
class Node : public Ref {
public:
    /// Tag of a node that has none.
    static constexpr int kInvalidTag = -1;

    /// A new, empty node in the release pool, or nullptr when init fails.
    static Node* create();
    /// Sets the node up after construction; subclasses chain to it and return false on failure.
    virtual bool init();
    ~Node() override;

    // --- tree ---

    /// Adds a child (retaining it) at z-order 0; a child that already has a parent is refused with a log line.
    /// The forms without a tag or name keep the ones the child already has, so a tag set before adding stays.
    virtual void addChild(Node* child);
    /// Adds a child at the z-order, keeping its tag and name.
    virtual void addChild(Node* child, int localZOrder);
    /// Adds a child at the z-order and gives it the tag (kInvalidTag clears it).
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// Adds a child with a name instead of a tag.
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes this node from its parent and cleans it up (stops actions, unschedules callbacks).
    void removeFromParent();
    /// Removes this node from its parent, cleaning it up only when asked.
    virtual void removeFromParentAndCleanup(bool cleanup);
    /// Removes a child; with cleanup its actions and callbacks (and its subtree's) are cancelled.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with the tag; a missing tag is logged.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes the first child with the name.
    void removeChildByName(const std::string& name, bool cleanup = true);
    /// Removes every child with cleanup.
    void removeAllChildren();
    /// Removes every child, cleaning them up only when asked.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// The first child with the tag, or nullptr.
    Node* getChildByTag(int tag) const;
    /// The first child with the name, or nullptr.
    Node* getChildByName(const std::string& name) const;
    /// The children; each visit sorts them into draw order (z-order, then order of arrival).
    const std::vector<Node*>& getChildren() const { return _children; }
    /// Number of children.
    std::size_t getChildrenCount() const { return _children.size(); }
    /// The parent, or nullptr.
    Node* getParent() const { return _parent; }
    /// Gives a child a new z-order; it then draws after the other children of that z-order.
    virtual void reorderChild(Node* child, int localZOrder);
    /// Sorts the children into draw order (the visit does this when needed).
    void sortAllChildren()
    {
        if (_childrenOrderDirty)
            sortChildren();
    }
    /// The z-order among the siblings.
    int getLocalZOrder() const { return _localZOrder; }
    /// Changes the z-order among the siblings, like the parent's reorderChild.
    virtual void setLocalZOrder(int localZOrder);
    /// The draw order value copied into this node's draw commands.
    float getGlobalZOrder() const { return _globalZOrder; }
    /// Sets the draw order value copied into this node's draw commands.
    void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
    /// Sets the tag used by getChildByTag.
    void setTag(int tag) { _tag = tag; }
    /// The tag, kInvalidTag when none.
    int getTag() const { return _tag; }
    /// Sets the name used by getChildByName.
    void setName(const std::string& name) { _name = name; }
    /// The name, empty when none.
    const std::string& getName() const { return _name; }
    /// The scene at the root of this node's tree, or nullptr when the root is not a scene.
    Scene* getScene() const;

    // --- transform ---

    /// Position of the anchor point in the parent's space. Not virtual: every move of every frame sets it.
    void setPosition(const Vec2& position)
    {
        if (position == _position)
            return;
        _position = position;
        markTransformDirty();
    }
    /// Position from two coordinates.
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    /// Position of the anchor point in the parent's space.
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    /// Anchor as a fraction of the content size: (0,0) bottom left, (0.5,0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    /// The anchor in the node's own points.
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    /// Size of the node's own rectangle, before its transform.
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    /// Uniform scale.
    virtual void setScale(float scale);
    /// Scale per axis; a negative x mirrors.
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (the uniform scale when both agree).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    /// Skew along x in degrees.
    virtual void setSkewX(float degrees);
    /// Skew along y in degrees.
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    /// Rotation about the vertical axis in degrees; drawn flat, it multiplies the x scale by its cosine.
    virtual void setRotation3DY(float degrees);
    float getRotation3DY() const { return _rotation3DY; }
    /// Hidden nodes and their subtrees are not drawn; their actions and callbacks keep running.
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    /// Own opacity, 0 (clear) to 255 (opaque).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    /// Opacity as drawn: own opacity times the parent's displayed one when the parent cascades opacity.
    uint8_t getDisplayedOpacity() const;
    /// Own colour.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    /// Colour as drawn: own colour times the parent's displayed one when the parent cascades colour.
    Color3B getDisplayedColor() const;
    /// When on, this node's children draw with its displayed opacity multiplied in.
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    /// When on, this node's children draw with its displayed colour multiplied in.
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    /// The content rectangle transformed into the parent's space (axis-aligned box).
    Rect getBoundingBox() const;
    /// Maps the node's own points into its parent's space.
    const AffineTransform& getNodeToParentTransform() const
    {
        if (_transformDirty)
            rebuildTransform();
        return _transform;
    }
    /// Maps the node's own points into world (scene) space.
    AffineTransform getNodeToWorldTransform() const;
    /// Maps world points into the node's own space.
    AffineTransform getWorldToNodeTransform() const;
    /// A world point in the node's own space (origin at the bottom left of the content).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of the node's own space in world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// A world point relative to the node's anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// A point relative to the anchor in world space.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// A touch's location in the node's own space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// A touch's location relative to the node's anchor.
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- life cycle ---

    /// Called when the node joins a running tree (parents before children); resumes the node.
    virtual void onEnter();
    /// Called when the transition that brought the node in has finished (at once without a transition).
    virtual void onEnterTransitionDidFinish();
    /// Called before onExit when the node leaves through a transition or a removal.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves a running tree; pauses the node.
    virtual void onExit();
    /// Stops the actions and unschedules the callbacks of this node and its subtree.
    virtual void cleanup();
    /// True between onEnter and onExit.
    bool isRunning() const { return _running; }
    /// Draws the subtree: negative z children, the node, the other children, in draw order.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty);
    /// Draws this node alone with its node-to-world transform; a plain node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    /// Per-frame update once scheduleUpdate was called.
    virtual void update(float dt);

    // --- scheduling (through the director's scheduler, keyed per node) ---

    /// Calls update(dt) every frame at priority 0.
    void scheduleUpdate();
    /// Calls update(dt) every frame at the priority; lower priorities run first.
    void scheduleUpdateWithPriority(int priority);
    /// Stops calling update.
    void unscheduleUpdate();
    /// Calls the callback every frame under the key.
    void schedule(std::function<void(float)> callback, const std::string& key);
    /// Calls the callback every interval seconds (0: every frame) under the key.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Calls the callback after the delay, then repeat more times every interval (kRepeatForever: no end).
    /// Scheduling a key that exists replaces its interval and callback.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Calls the callback once after the delay.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    /// Cancels the keyed callback.
    void unschedule(const std::string& key);
    /// Cancels every keyed callback and the update of this node.
    void unscheduleAllCallbacks();
    /// True while the keyed callback is scheduled.
    bool isScheduled(const std::string& key) const;

    // --- actions (through the director's action manager) ---

    /// Starts the action on this node and returns it.
    Action* runAction(Action* action);
    /// Stops the action without finishing it; its pending callbacks never run.
    void stopAction(Action* action);
    /// Stops the first action with the tag.
    void stopActionByTag(int tag);
    /// Stops every action with the tag.
    void stopAllActionsByTag(int tag);
    /// Stops every action of this node.
    void stopAllActions();
    /// The first running action with the tag, or nullptr.
    Action* getActionByTag(int tag) const;
    /// Number of actions running on this node.
    std::size_t getNumberOfRunningActions() const;

    /// Pauses this node's scheduled callbacks, actions and event listeners (not its children's).
    virtual void pause();
    /// Resumes what pause stopped.
    virtual void resume();
    /// True after pause until resume (and while the node is not running).
    bool isPaused() const { return _paused; }

    /// The services this node uses; the director's by default.
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    /// Order of arrival among siblings of the same z-order; set when added or reordered.
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Node();

    /// Marks the transform for recomputation at the next visit or query.
    void markTransformDirty()
    {
        _transformDirty = true;
        _worldTransformDirty = true;
    }
    /// False (with a log line) for a null child, this node itself, or a child that has a parent.
    bool canAdopt(const Node* child) const;
    /// Adds the child at the z-order, with tag or name already set.
    void insertChild(Node* child, int localZOrder);
    /// Takes a child out of the list, with the exit callbacks when running.
    void detachChild(Node* child, bool cleanup);
    /// True when the node is paused or not in a running tree, so new callbacks start paused.
    bool startsPaused() const { return _paused || !_running; }
    /// True when the transform changed since the last visit (the visit then recomputes the subtree).
    bool isWorldTransformDirty() const { return _worldTransformDirty; }
    /// Node-to-world transform as of the last visit.
    const AffineTransform& getVisitedWorldTransform() const { return _worldTransform; }

private:
    void rebuildTransform() const;
    /// The visit's second half for a node with children: sorts them and visits them around its own draw.
    void visitChildren(Renderer& renderer, bool dirty);
    /// Keeps _turnedOrSkewed in step with the four angles, so the transform of a node that only moves and
    /// scales skips the trigonometry in one test.
    void noteTurnOrSkew()
    {
        _turnedOrSkewed = _rotation != 0.0f || _rotation3DY != 0.0f || _skewX != 0.0f || _skewY != 0.0f;
    }
    /// Sorts the children into draw order; only called when they are out of order.
    void sortChildren();

    // What every frame reads and writes (the visit, the moves and the transform) comes first, so that a
    // frame over many nodes touches as few cache lines of each as it can.
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    bool _visible = true;
    bool _childrenOrderDirty = false;
    mutable bool _transformDirty = true;
    /// Set when the transform changed since the last visit, so the visit recomputes the subtree.
    bool _worldTransformDirty = true;
    bool _turnedOrSkewed = false;
    Vec2 _position;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    float _rotation3DY = 0.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    Vec2 _anchorPointInPoints;
    mutable AffineTransform _transform;
    /// Node-to-world transform of the last visit.
    AffineTransform _worldTransform;

    bool _running = false;
    bool _transitionFinished = false;
    bool _paused = false;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    uint8_t _opacity = 255;
    Color3B _color = Color3B::white();
    Vec2 _anchorPoint;
    Size _contentSize;
    float _globalZOrder = 0.0f;
    int _tag = kInvalidTag;
    std::uint64_t _orderOfArrival = 0;
    std::string _name;

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
};

} // namespace engine
