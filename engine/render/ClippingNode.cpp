/*
 * Brackets a node's content in the draw list with marker commands so that a stencil's shapes can
 * mask it, and carries the stencil through the running life cycle by hand, since it is not a
 * child. The enter and exit overrides pass each stage on to the stencil, and visit writes the
 * markers. One reference holds the stencil, taken in setStencil and dropped there or in the
 * destructor.
 */
#include "engine/render/ClippingNode.h"

#include "engine/scene/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = new ClippingNode();
    const bool ready = node->init();
    if (ready)
        node->setStencil(stencil);
    return autoreleaseIfInitialized(node, ready);
}

ClippingNode::~ClippingNode()
{
    if (_stencil && _stencil->isRunning())
        _stencil->onExit();
    safeRelease(_stencil);
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil)
        return;
    // Retained before the old stencil is released, in case the old one holds the last other
    // reference to it.
    if (stencil)
        stencil->retain();
    if (_stencil) {
        if (_stencil->isRunning())
            _stencil->onExit();
        _stencil->release();
    }
    _stencil = stencil;
    // A stencil attached while this node runs has missed both enter stages, so they are replayed
    // in order.
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil)
        _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil)
        _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil)
        _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil && _stencil->isRunning())
        _stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    if (!isVisible()) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    const bool dirty = parentDirty || isWorldTransformDirty();
    // Worked out here because the markers and the stencil need it before Node::visit runs; that
    // call still takes the parent's transform, not this one.
    const AffineTransform world = dirty ? parentTransform.after(getNodeToParentTransform()) : getVisitedWorldTransform();

    DrawCommand marker;
    marker.node = this;
    marker.transform = world;
    marker.globalZOrder = getGlobalZOrder();
    marker.size = getContentSize();
    marker.kind = DrawCommand::Kind::ClipBegin;
    marker.alphaThreshold = _alphaThreshold;
    renderer.addCommand(marker);
    if (_stencil)
        _stencil->visit(renderer, world, dirty);
    marker.kind = DrawCommand::Kind::ClipStencilEnd;
    marker.inverted = _inverted;
    renderer.addCommand(marker);
    Node::visit(renderer, parentTransform, parentDirty);
    marker.kind = DrawCommand::Kind::ClipEnd;
    renderer.addCommand(marker);
}

} // namespace engine
