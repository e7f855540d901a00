#pragma once
// The draw list a frame's visit builds: one command per drawn thing, in draw order.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class Node;

/// One laid-out line of a label, in the label's space (origin at the bottom-left of its content).
struct TextLine {
    std::string text;
    float x = 0.0f;      ///< left edge
    float y = 0.0f;      ///< bottom of the line box
    float width = 0.0f;  ///< the line's width by the engine's metrics
};

/// One entry of the draw list. Nodes that draw nothing add no command.
struct DrawCommand {
    /// What the command draws; render classes add kinds as they need them.
    enum class Kind {
        Quad,  ///< a textured or coloured rectangle of `size` at `transform`
        Custom, ///< a state change or a drawing that only its `name` describes
        Label,  ///< a label's text box of `size`; `text` holds the text, `name` the font
        Dot,    ///< a filled circle of `radius` around points[0]
        Segment, ///< a line from points[0] to points[1], `radius` wide on each side
        Polygon, ///< `points` filled with `color` and outlined with `borderColor` at `borderWidth`
        ScissorOn,  ///< the scissor test on, with the box `rect` in window pixels
        ScissorOff, ///< the scissor test off
        ClipBegin,  ///< the commands up to ClipStencilEnd draw a clipping node's stencil
        ClipStencilEnd, ///< what follows, up to ClipEnd, draws only inside the stencil (outside when `inverted`)
        ClipEnd     ///< the clipping node's content is done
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
    /// Bottom-left corner of the drawn rectangle in the node's space (trimmed frames, nine-slice pieces).
    Vec2 origin;
    /// The text of a label.
    std::string text;
    /// Vertices of a primitive in the node's space.
    std::vector<Vec2> points;
    /// Radius of a dot, half width of a segment.
    float radius = 0.0f;
    /// Outline of a polygon or a label's text; nothing is outlined at width 0.
    Color4B borderColor{0, 0, 0, 0};
    float borderWidth = 0.0f;
    /// Labels: the lines as the engine's metrics placed them, the height of one line, and the shadow.
    std::vector<TextLine> lines;
    float lineHeight = 0.0f;
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset;
    /// Scissor box in window pixels. For a quad with an `image`: the image pixels it shows, the origin under the
    /// quad's top-left corner and the size reaching its bottom-right one (negative where the picture is flipped).
    Rect rect;
    /// Pixels a quad shows instead of its frame's colour (sprites of textures made from pixels).
    std::shared_ptr<const Image> image;
    /// Clipping: draw outside the stencil instead of inside.
    bool inverted = false;
    /// Clipping: stencil pixels count only when their alpha is above this (1 counts every drawn pixel).
    float alphaThreshold = 1.0f;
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
