/*
 * Creates positioned HUD nodes and runs their common tweens, keeping no state of its own. Builders
 * return a shared pointer and also attach the node when a parent is given. Sprites and holders
 * fall back to an empty sprite, whereas number labels and texts can come back null and must be
 * checked. The tween helpers split in two: scaleSineOut only makes an action for the caller to
 * run, while the others start theirs at once.
 */
#include "module/hunt/controls/HudPieces.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace hud_pieces {

std::shared_ptr<engine::Sprite> sprite(const std::string& frame, engine::Node* parent, const engine::Vec2& position,
                                       const engine::Vec2& anchor)
{
    auto made = hunt_sprites::spriteOrEmpty(frame);
    // The second fallback lets callers use the result unchecked, as the health bar does when it
    // colours its dots.
    if (!made)
        made = qv_adopt(engine::Sprite::create());
    made->setPosition(position);
    made->setAnchorPoint(anchor);
    if (parent)
        parent->addChild(made.get());
    return made;
}

std::shared_ptr<engine::Sprite> holder(engine::Node* parent, const engine::Vec2& position)
{
    return sprite("empty_hud.png", parent, position, engine::Vec2(0, 0));
}

std::shared_ptr<engine::Node> node(engine::Node* parent, const engine::Vec2& position)
{
    auto made = qv_adopt(engine::Node::create());
    made->setPosition(position);
    if (parent)
        parent->addChild(made.get());
    return made;
}

std::shared_ptr<engine::Label> numberLabel(const std::string& font, const std::string& text, engine::Node* parent,
                                           const engine::Vec2& position, const engine::Vec2& anchor)
{
    auto label = qv_adopt(engine::Label::createWithBMFont(font, text));
    // On failure nothing has been added to the parent.
    if (!label)
        return nullptr;
    label->setPosition(position);
    label->setAnchorPoint(anchor);
    if (parent)
        parent->addChild(label.get());
    return label;
}

std::shared_ptr<TextContainer> text(const std::string& key, int style, float size, float maxWidth,
                                    engine::Node* parent, const engine::Vec2& position)
{
    // The key is looked up once, here; the container receives the resulting string.
    auto made = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(key), style, size, false,
                                      maxWidth);
    if (!made)
        return nullptr;
    made->setPosition(position);
    if (parent)
        parent->addChild(made.get());
    return made;
}

// Keeps one action per tag on a node, as long as each is started through here. A null action
// leaves the running one untouched.
void runTagged(engine::Node* node, engine::Action* action, int tag)
{
    if (!node || !action)
        return;
    // Stopping comes first; once the new action runs under this tag, the same call could stop it
    // instead.
    node->stopActionByTag(tag);
    action->setTag(tag);
    node->runAction(action);
}

engine::FiniteTimeAction* scaleSineOut(float duration, float scale)
{
    return engine::EaseSineOut::create(engine::ScaleTo::create(duration, scale));
}

// Both targets are absolute positions in the parent, so the node should rest at (0, 0); one placed
// elsewhere is drawn there. The action has no tag, so runTagged does not replace it.
void bob(engine::Node* node, const engine::Vec2& offset, float duration)
{
    if (!node)
        return;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(duration, offset)),
                                 engine::EaseSineInOut::create(engine::MoveTo::create(duration, engine::Vec2(0, 0))))));
}

// The first step starts from whatever scale the node has, then it swings between the two values. A
// duration of 0.5 gives a full cycle of one second.
void pulse(engine::Node* node, float high, float low, float duration)
{
    if (!node)
        return;
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(duration, high)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(duration, low)))));
}

} // namespace hud_pieces
