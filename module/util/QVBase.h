#pragma once
// The template base of the game's node classes, over the engine's node or sprite class.

#include "engine/scene/Node.h"

#include <memory>

/// Adds children held by the game's shared pointers; the engine node's own addChild forms stay usable.
template <typename NodeClass>
class QVBase : public NodeClass {
public:
    using NodeClass::addChild;

    /// Adds the child (the parent takes its own reference).
    template <typename Child>
    void addChild(const std::shared_ptr<Child>& child)
    {
        NodeClass::addChild(child.get());
    }

    /// Adds the child at the z-order.
    template <typename Child>
    void addChild(const std::shared_ptr<Child>& child, int localZOrder)
    {
        NodeClass::addChild(child.get(), localZOrder);
    }

protected:
    QVBase() = default;
};
