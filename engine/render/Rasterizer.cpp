/*
 * Turns a recorded draw list into pixels. The ordering step never moves a command: it produces a
 * list of indices, and that sequence is handed with the untouched commands to paintDrawList. The
 * PNG writers and paintLastFrame only prepare an image and options, then go through
 * rasterizeDrawList, so all of them share one paint order. Colour helpers derive placeholder
 * colours from names and multiply tints in whole numbers.
 */
#include "engine/render/Rasterizer.h"

#include "engine/render/CairoPainter.h"
#include "engine/render/Image.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

/// Index of the command that closes the bracket opened at `begin` (its matching close), or `end` when none does.
std::size_t bracketEnd(const std::vector<DrawCommand>& commands, std::size_t begin, std::size_t end,
                       DrawCommand::Kind open, DrawCommand::Kind close)
{
    // The command at begin is itself an opener and lifts the depth to 1, so nested brackets of the
    // same kind are stepped over: for open, open, close, close the result is the fourth index.
    // Brackets of another kind are ignored.
    int depth = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (commands[i].kind == open)
            ++depth;
        else if (commands[i].kind == close && --depth == 0)
            return i;
    }
    return end;
}

/// Appends the paint order of commands[begin, end) to `order` (see paintOrder).
void appendPaintOrder(const std::vector<DrawCommand>& commands, std::size_t begin, std::size_t end,
                      std::vector<std::size_t>& order)
{
    // What the sort moves: treating a bracket as one unit keeps its inside from being mixed with
    // commands outside it.
    struct Unit {
        std::size_t first, last; // [first, last): one command, or a whole clipping or scissor bracket
    };
    std::vector<Unit> units;
    for (std::size_t i = begin; i < end;) {
        std::size_t last = i + 1;
        // An unclosed bracket makes bracketEnd return end, and adding 1 would run past the range;
        // the min caps it, so with end 5 the unit stops at 5 and not 6.
        if (commands[i].kind == DrawCommand::Kind::ClipBegin)
            last = std::min(end, bracketEnd(commands, i, end, DrawCommand::Kind::ClipBegin, DrawCommand::Kind::ClipEnd) + 1);
        else if (commands[i].kind == DrawCommand::Kind::ScissorOn)
            last = std::min(end, bracketEnd(commands, i, end, DrawCommand::Kind::ScissorOn, DrawCommand::Kind::ScissorOff) + 1);
        units.push_back({i, last});
        // Jumps over the whole bracket; its inner commands are ordered by the recursive calls
        // below.
        i = last;
    }
    // The sort must be stable, since equal z-orders keep list order: z values 1, 0, 1 give indices
    // 1, 0, 2.
    std::stable_sort(units.begin(), units.end(), [&](const Unit& a, const Unit& b) {
        return commands[a.first].globalZOrder < commands[b.first].globalZOrder;
    });
    for (const Unit& unit : units) {
        order.push_back(unit.first);
        if (unit.last == unit.first + 1)
            continue;
        if (commands[unit.first].kind == DrawCommand::Kind::ScissorOn) {
            // The scissored content sorts among itself; its switch-off stays last.
            const bool closed = commands[unit.last - 1].kind == DrawCommand::Kind::ScissorOff;
            // The closing command is left out of the sorted range, where its own z-order could
            // place it ahead of content it has to follow.
            const std::size_t contentEnd = closed ? unit.last - 1 : unit.last;
            appendPaintOrder(commands, unit.first + 1, contentEnd, order);
            if (closed)
                order.push_back(contentEnd);
            continue;
        }
        const bool closed = commands[unit.last - 1].kind == DrawCommand::Kind::ClipEnd;
        const std::size_t contentEnd = closed ? unit.last - 1 : unit.last;
        // The stencil ends at this group's own ClipStencilEnd, not at one of a group nested in the stencil.
        std::size_t stencilEnd = contentEnd;
        // The depth counts clipping groups nested in the stencil. It is unsigned, as it shares its
        // type with i, so the test before the decrement also keeps it from wrapping below zero.
        for (std::size_t i = unit.first + 1, depth = 0; i < contentEnd; ++i) {
            const DrawCommand::Kind kind = commands[i].kind;
            if (kind == DrawCommand::Kind::ClipBegin) {
                ++depth;
            } else if (kind == DrawCommand::Kind::ClipEnd && depth > 0) {
                --depth;
            } else if (kind == DrawCommand::Kind::ClipStencilEnd && depth == 0) {
                stencilEnd = i;
                break;
            }
        }
        // Stencil and content are sorted in separate calls, so no z-order can carry a command
        // across the ClipStencilEnd between them. Without such a marker the whole inside is sorted
        // as one run.
        appendPaintOrder(commands, unit.first + 1, stencilEnd, order);
        if (stencilEnd < contentEnd) {
            order.push_back(stencilEnd);
            appendPaintOrder(commands, stencilEnd + 1, contentEnd, order);
        }
        if (closed)
            order.push_back(contentEnd);
    }
}

} // namespace

// The result holds each index of the list exactly once, brackets included.
std::vector<std::size_t> paintOrder(const std::vector<DrawCommand>& commands)
{
    std::vector<std::size_t> order;
    order.reserve(commands.size());
    appendPaintOrder(commands, 0, commands.size(), order);
    return order;
}

Color4B colorForFrameName(const std::string& name)
{
    const uint32_t hash = PlaceholderAssets::stableHash(name);
    // Keeps a channel within 48 to 239: a byte of 200 gives 48 + 200 % 192 = 56.
    auto channel = [](uint32_t bits) { return static_cast<uint8_t>(48 + bits % 192); };
    return {channel(hash & 0xFF), channel((hash >> 8) & 0xFF), channel((hash >> 16) & 0xFF), 255};
}

Color4B modulateColor(const Color4B& base, const Color4B& tint)
{
    // Adding 127 rounds to the nearest value instead of down: 255 times 255 stays 255, and 128
    // times 128 gives 16511 / 255 = 64. The product is computed as int, so it does not overflow a
    // byte.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, tint.a)};
}

void rasterizeDrawList(const std::vector<DrawCommand>& commands, Image& target, const RasterOptions& options)
{
    paintDrawList(commands, paintOrder(commands), target, options);
}

bool writeDrawListPng(const std::vector<DrawCommand>& commands, int width, int height, const std::string& path,
                      const RasterOptions& options)
{
    Image image;
    if (!image.initWithColor(width, height, options.background))
        return false;
    rasterizeDrawList(commands, image, options);
    return image.saveToFile(path);
}

bool paintLastFrame(Image& target)
{
    Director& director = Director::instance();
    GLView* view = director.getOpenGLView();
    const Size frame = view->getFrameSize();
    RasterOptions options;
    // The horizontal scale serves both axes; a scale of zero or less falls back to one pixel per
    // point.
    options.pixelsPerPoint = view->getScaleX() > 0.0f ? view->getScaleX() : 1.0f;
    // A screen has no see-through pixels: what no command covers shows the surface as it was cleared.
    const Color4F& clear = director.getClearColor();
    // Clamping comes before the cast, as a value above 1 would not fit in a byte; 0.5 becomes
    // 127.5 and rounds to 128.
    auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    options.background = Color4B(channel(clear.r), channel(clear.g), channel(clear.b), 255);
    if (!target.initWithColor(static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)),
                              options.background))
        return false;
    // Paints whatever commands the director's renderer holds at the time of the call.
    rasterizeDrawList(director.getRenderer()->commands(), target, options);
    return true;
}

bool writeLastFramePng(const std::string& path)
{
    Image image;
    // A frame that could not be painted is not saved.
    return paintLastFrame(image) && image.saveToFile(path);
}

} // namespace engine
