#pragma once
// The draw list a frame's visit builds: one command per drawn thing, in draw order.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {

class Node;

/// One entry of the draw list. Nodes that draw nothing add no command.
struct DrawCommand {
    /// What the command draws; render classes add kinds as they need them.
    enum class Kind {
        Quad,  ///< a textured or coloured rectangle of `size` at `transform`
        Custom ///< a state change or a drawing that only its `name` describes
    };

    Kind kind = Kind::Quad;
    /// The node that issued the command; valid only until the node goes.
    const Node* node = nullptr;
    /// Node-to-world transform at the time of the visit.
    AffineTransform transform;
    /// The local rectangle drawn, from the node's origin.
    Size size;
    /// Displayed colour with displayed opacity in alpha.
    Color4B color;
    /// Global draw order; equal values keep visit order.
    float globalZOrder = 0.0f;
    /// Frame name for quads, a label for custom commands.
    std::string name;
};

/// Collects the draw commands of one frame; the director clears it before each visit.
class Renderer {
public:
    /// Appends a command at the end of the list.
    void addCommand(DrawCommand command) { _commands.push_back(std::move(command)); }
    /// The commands of the last visit, in draw order.
    const std::vector<DrawCommand>& commands() const { return _commands; }
    /// Drops every command.
    void clear() { _commands.clear(); }

private:
    std::vector<DrawCommand> _commands;
};

} // namespace engine
