#pragma once
// Small builders the HUD's files share: sprites that exist without their frame, holders, number labels, texts
// and tagged actions.

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace engine {
class Action;
class FiniteTimeAction;
class Label;
class Node;
class Sprite;
} // namespace engine

class TextContainer;

namespace hud_pieces {

/// A sprite of the frame (an empty sprite with the log line when the frame is missing) at the point and anchor,
/// added to the parent when one is given.
std::shared_ptr<engine::Sprite> sprite(const std::string& frame, engine::Node* parent = nullptr,
                                       const engine::Vec2& position = engine::Vec2(0, 0),
                                       const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));
/// An "empty_hud.png" holder with anchor (0, 0).
std::shared_ptr<engine::Sprite> holder(engine::Node* parent, const engine::Vec2& position);
/// A plain node added to the parent.
std::shared_ptr<engine::Node> node(engine::Node* parent, const engine::Vec2& position = engine::Vec2(0, 0));
/// A bitmap-font label of the font.
std::shared_ptr<engine::Label> numberLabel(const std::string& font, const std::string& text, engine::Node* parent,
                                           const engine::Vec2& position, const engine::Vec2& anchor);
/// A text node of the localised key.
std::shared_ptr<TextContainer> text(const std::string& key, int style, float size, float maxWidth,
                                    engine::Node* parent, const engine::Vec2& position);
/// Stops the node's action of the tag, then runs the action under it.
void runTagged(engine::Node* node, engine::Action* action, int tag);
/// Sine-eased scale to the value.
engine::FiniteTimeAction* scaleSineOut(float duration, float scale);
/// Bobs the node between the offset and its place for ever, each way in the duration.
void bob(engine::Node* node, const engine::Vec2& offset, float duration);
/// Pulses the node's scale between the two values for ever, each step in the duration.
void pulse(engine::Node* node, float high, float low, float duration);

} // namespace hud_pieces
