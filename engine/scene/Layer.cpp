/*
 * Builds window-sized nodes and a coloured variant that submits one quad per draw. Each create
 * allocates, runs the matching init and passes its result on with the pointer. Colour, opacity and
 * size are kept in Node's own fields, and draw reads them back from there.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

Layer* Layer::create()
{
    auto* layer = new Layer();
    return autoreleaseIfInitialized(layer, layer->init());
}

bool Layer::init()
{
    setContentSize(Director::instance().getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor();
    return autoreleaseIfInitialized(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    return autoreleaseIfInitialized(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size winSize = Director::instance().getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // This sets the window size first; the setContentSize below then replaces it with the
    // requested one.
    if (!Layer::init())
        return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.node = this;
    command.transform = transform;
    command.size = getContentSize();
    // The displayed values include what a cascading parent multiplies in, so fading such a parent
    // fades this quad too.
    command.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    command.globalZOrder = getGlobalZOrder();
    renderer.addCommand(std::move(command));
}

} // namespace engine
