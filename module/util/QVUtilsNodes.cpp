// QVUtils: cascading opacity and colour, touch switching, custom events and listener handles.
#include "module/util/QVUtils.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

engine::EventDispatcher* dispatcher()
{
    return engine::Director::instance().getEventDispatcher();
}

// The handle keeps a reference of its own, so a listener the engine dropped by other means is never
// touched after it was freed; dropping the handle unregisters it.
template <typename Listener>
std::shared_ptr<Listener> handleFor(Listener* listener)
{
    if (!listener)
        return nullptr;
    // Pairs with the release in the deleter below; a null listener has returned before this and
    // gives an empty handle.
    listener->retain();
    return std::shared_ptr<Listener>(listener, [](Listener* held) {
        // Unregistering comes before the release, because the handle's reference may be the last
        // one and the dispatcher must be given a listener that still exists.
        dispatcher()->removeEventListener(held);
        held->release();
    });
}

// Walks the tree depth first, and a null node ends the walk. `apply` runs on children while their
// parent's list is being iterated, so it must not add or remove nodes.
template <typename Apply>
void applyToTree(engine::Node* node, const Apply& apply)
{
    if (!node)
        return;
    apply(node);
    for (engine::Node* child : node->getChildren())
        applyToTree(child, apply);
}

} // namespace

void QVUtils::setCascadeOpacityEnabledForAllChildren(engine::Node* node, bool enabled)
{
    // Only nodes in the tree at this moment are reached; children added later need another call.
    applyToTree(node, [enabled](engine::Node* each) { each->setCascadeOpacityEnabled(enabled); });
}

void QVUtils::setCascadeOpacityEnabledForAllChildren(const std::shared_ptr<engine::Node>& node, bool enabled)
{
    // An empty shared pointer gives null here, which the raw-pointer overload ignores.
    setCascadeOpacityEnabledForAllChildren(node.get(), enabled);
}

void QVUtils::setCascadeColorEnabledForAllChildren(engine::Node* node, bool enabled)
{
    applyToTree(node, [enabled](engine::Node* each) { each->setCascadeColorEnabled(enabled); });
}

void QVUtils::setCascadeColorEnabledForAllChildren(const std::shared_ptr<engine::Node>& node, bool enabled)
{
    setCascadeColorEnabledForAllChildren(node.get(), enabled);
}

void QVUtils::setUserInteractionEnabled(engine::Node* node, int flag)
{
    if (!node)
        return;
    if (flag == 1)
        dispatcher()->resumeEventListenersForTarget(node);
    else
        dispatcher()->pauseEventListenersForTarget(node);
}

void QVUtils::setUserInteractionEnabled(const std::shared_ptr<engine::Node>& node, int flag)
{
    setUserInteractionEnabled(node.get(), flag);
}

// The caller must store the result: a discarded handle is destroyed at once and takes the listener
// with it.
CustomListenerHandle QVUtils::addCustomEventListenerCallWithEventCustom(
    const std::string& eventName, std::function<void(engine::EventCustom*)> callback)
{
    return handleFor(dispatcher()->addCustomEventListener(eventName, std::move(callback)));
}

CustomListenerHandle QVUtils::addCustomEventListenerCallWithVoid(const std::string& eventName,
                                                                std::function<void()> callback)
{
    // The wrapper owns the callback, so the caller's function need not outlive this call. The test
    // inside turns an empty callback into a no-op, where calling it would throw
    // std::bad_function_call.
    return addCustomEventListenerCallWithEventCustom(eventName, [callback = std::move(callback)](engine::EventCustom*) {
        if (callback)
            callback();
    });
}

ListenerHandle QVUtils::addEventListenerWithSceneGraphPriority(engine::EventListener* listener, engine::Node* node)
{
    // Nothing is registered when either pointer is null, and the empty handle returned tells the
    // caller so.
    if (!listener || !node)
        return nullptr;
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return handleFor(listener);
}

ListenerHandle QVUtils::addEventListenerWithSceneGraphPriority(engine::EventListener* listener,
                                                               const std::shared_ptr<engine::Node>& node)
{
    return addEventListenerWithSceneGraphPriority(listener, node.get());
}

void QVUtils::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // Since the listeners run before this returns, `userData` may point at a local of the sender;
    // a listener that needs the data later must copy it.
    dispatcher()->dispatchCustomEvent(eventName, userData);
}
