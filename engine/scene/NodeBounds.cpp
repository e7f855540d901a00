/*
 * Computes cascade boxes by mutual recursion: each visible child's box comes back already in this
 * node's space, so parts merge without further conversion.
 */
#include "engine/scene/NodeBounds.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

bool hasArea(const Rect& box) { return box.size.width > 0.0f && box.size.height > 0.0f; }

/// The cascade box in the node's own space.
Rect cascadeBoxInNodeSpace(const Node& node)
{
    Rect box;
    bool found = false;
    auto merge = [&](const Rect& part) {
        if (!hasArea(part))
            return;
        // The first part is taken as it is, not joined with the initial box: a lone child spanning
        // x 50 to 60 yields 50 to 60.
        box = found ? box.unionWithRect(part) : part;
        found = true;
    };
    const Size& size = node.getContentSize();
    merge(Rect(Vec2(), size));
    for (const Node* child : node.getChildren())
        if (child->isVisible())
            merge(getCascadeBoundingBox(child));
    return box;
}

} // namespace

Rect getCascadeBoundingBox(const Node* node)
{
    if (!node)
        return Rect();
    const Rect own = cascadeBoxInNodeSpace(*node);
    return hasArea(own) ? node->getNodeToParentTransform().apply(own) : Rect();
}

} // namespace engine
