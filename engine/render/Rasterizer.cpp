#include "engine/render/Rasterizer.h"

#include "engine/render/Image.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

struct Mask {
    std::vector<uint8_t> bits;
    bool recording = true;
    bool inverted = false;
    float alphaThreshold = 1.0f;
};

float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b)
{
    const Vec2 ab = b - a;
    const float lengthSquared = ab.lengthSquared();
    const float t = lengthSquared > 0.0f ? std::clamp((p - a).dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return p.distance(a + ab * t);
}

/// Even-odd rule, so concave and self-crossing outlines fill as they would with a stencil.
bool insidePolygon(const std::vector<Vec2>& polygon, const Vec2& p)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float distanceToOutline(const std::vector<Vec2>& polygon, const Vec2& p)
{
    float best = INFINITY;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        best = std::min(best, distanceToSegment(p, polygon[j], polygon[i]));
    return best;
}

Rect boundsOf(const std::vector<Vec2>& points, float margin)
{
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

Color4B darker(const Color4B& c) { return {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), c.a}; }

/// Paints shapes given in points into the image, through the scissor box and the clipping masks.
class Canvas {
public:
    Canvas(Image& image, float pixelsPerPoint) : _image(image), _scale(pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f) {}

    /// Paints every pixel whose centre (in points) the colouring function gives a colour for.
    template <typename ColourAt>
    void paint(const Rect& bounds, ColourAt colourAt)
    {
        const int width = _image.getWidth(), height = _image.getHeight();
        if (width == 0 || height == 0 || !std::isfinite(bounds.minX()) || !std::isfinite(bounds.maxX()) ||
            !std::isfinite(bounds.minY()) || !std::isfinite(bounds.maxY()))
            return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::max(bounds.minX() * _scale, -1.0f))));
        const int x1 = std::min(width, static_cast<int>(std::ceil(std::min(bounds.maxX() * _scale, float(width)))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::max(bounds.minY() * _scale, -1.0f))));
        const int y1 = std::min(height, static_cast<int>(std::ceil(std::min(bounds.maxY() * _scale, float(height)))));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!allowed(x, y))
                    continue;
                const Vec2 centre((x + 0.5f) / _scale, (y + 0.5f) / _scale);
                if (const std::optional<Color4B> colour = colourAt(centre))
                    put(x, y, *colour);
            }
        }
    }

    void setScissor(std::optional<Rect> box) { _scissor = box; }

    void beginStencil(float alphaThreshold)
    {
        Mask mask;
        mask.bits.assign(static_cast<std::size_t>(_image.getWidth()) * static_cast<std::size_t>(_image.getHeight()), 0);
        mask.alphaThreshold = alphaThreshold;
        _masks.push_back(std::move(mask));
    }

    void endStencil(bool inverted)
    {
        if (!_masks.empty() && _masks.back().recording) {
            _masks.back().recording = false;
            _masks.back().inverted = inverted;
        }
    }

    void endClip()
    {
        if (!_masks.empty())
            _masks.pop_back();
    }

private:
    /// x from the left, y from the bottom, in image pixels.
    bool allowed(int x, int y) const
    {
        if (_scissor && !(x + 0.5f >= _scissor->minX() && x + 0.5f < _scissor->maxX() && y + 0.5f >= _scissor->minY() &&
                          y + 0.5f < _scissor->maxY()))
            return false;
        const std::size_t i = index(x, y);
        for (const Mask& mask : _masks) {
            if (mask.recording)
                continue;
            if ((mask.bits[i] != 0) == mask.inverted)
                return false;
        }
        return true;
    }

    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_image.getWidth()) + static_cast<std::size_t>(x);
    }

    void put(int x, int y, const Color4B& source)
    {
        if (!_masks.empty() && _masks.back().recording) {
            Mask& mask = _masks.back();
            if (mask.alphaThreshold >= 1.0f || source.a / 255.0f > mask.alphaThreshold)
                mask.bits[index(x, y)] = 1;
            return;
        }
        const int row = _image.getHeight() - 1 - y;
        const Color4B dest = _image.pixelAt(x, row);
        const float sa = source.a / 255.0f, da = dest.a / 255.0f;
        const float outA = sa + da * (1.0f - sa);
        if (outA <= 0.0f)
            return;
        auto channel = [&](uint8_t s, uint8_t d) {
            return static_cast<uint8_t>(std::lround((s * sa + d * da * (1.0f - sa)) / outA));
        };
        _image.setPixel(x, row,
                        Color4B(channel(source.r, dest.r), channel(source.g, dest.g), channel(source.b, dest.b),
                                static_cast<uint8_t>(std::lround(outA * 255.0f))));
    }

    Image& _image;
    float _scale;
    std::optional<Rect> _scissor;
    std::vector<Mask> _masks;
};

float transformScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

std::vector<Vec2> worldPoints(const DrawCommand& command)
{
    std::vector<Vec2> points;
    points.reserve(command.points.size());
    for (const Vec2& p : command.points)
        points.push_back(command.transform.apply(p));
    return points;
}

std::vector<Vec2> worldBox(const DrawCommand& command)
{
    const Vec2 o = command.origin;
    const Size s = command.size;
    const AffineTransform& t = command.transform;
    return {t.apply(o), t.apply(Vec2(o.x + s.width, o.y)), t.apply(Vec2(o.x + s.width, o.y + s.height)),
            t.apply(Vec2(o.x, o.y + s.height))};
}

void paintBox(Canvas& canvas, const std::vector<Vec2>& box, const Color4B& fill, std::optional<Color4B> outline,
              float outlineWidth)
{
    canvas.paint(boundsOf(box, 0.0f), [&](const Vec2& p) -> std::optional<Color4B> {
        if (!insidePolygon(box, p))
            return std::nullopt;
        if (outline && distanceToOutline(box, p) < outlineWidth)
            return *outline;
        return fill;
    });
}

/// Paints a quad's image pixels, nearest first, times the quad's colour and opacity.
void paintImage(Canvas& canvas, const DrawCommand& command)
{
    const Image& image = *command.image;
    const AffineTransform toLocal = command.transform.inverted();
    const Size size = command.size;
    canvas.paint(boundsOf(worldBox(command), 0.0f), [&](const Vec2& p) -> std::optional<Color4B> {
        const Vec2 local = toLocal.apply(p) - command.origin;
        if (local.x < 0.0f || local.y < 0.0f || local.x >= size.width || local.y >= size.height)
            return std::nullopt;
        // Image rows count from the top, the quad's y from the bottom.
        const float u = local.x / size.width, v = 1.0f - local.y / size.height;
        const Rect& from = command.rect;
        const int x = static_cast<int>(std::floor(from.origin.x + u * from.size.width));
        const int y = static_cast<int>(std::floor(from.origin.y + v * from.size.height));
        if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight())
            return std::nullopt;
        return modulateColor(image.pixelAt(x, y), command.color);
    });
}

void paintCommand(Canvas& canvas, const DrawCommand& command, const RasterOptions& options)
{
    const float onePixel = 1.0f / (options.pixelsPerPoint > 0.0f ? options.pixelsPerPoint : 1.0f);
    switch (command.kind) {
    case DrawCommand::Kind::Quad: {
        if (command.size.width == 0.0f || command.size.height == 0.0f)
            return;
        if (command.image) {
            paintImage(canvas, command);
            return;
        }
        // A quad without a frame is a solid colour (colour layers), and has no outline.
        if (command.name.empty()) {
            paintBox(canvas, worldBox(command), command.color, std::nullopt, onePixel);
            return;
        }
        const Color4B fill = modulateColor(colorForFrameName(command.name), command.color);
        paintBox(canvas, worldBox(command), fill, options.outline ? std::optional(darker(fill)) : std::nullopt, onePixel);
        return;
    }
    case DrawCommand::Kind::Label: {
        if (command.size.width == 0.0f || command.size.height == 0.0f)
            return;
        Color4B fill = command.color;
        fill.a = static_cast<uint8_t>(fill.a * 0.35f);
        paintBox(canvas, worldBox(command), fill, options.outline ? std::optional(command.color) : std::nullopt, onePixel);
        return;
    }
    case DrawCommand::Kind::Dot: {
        if (command.points.empty())
            return;
        const Vec2 centre = command.transform.apply(command.points[0]);
        const float radius = command.radius * transformScale(command.transform);
        canvas.paint(boundsOf({centre}, radius), [&](const Vec2& p) -> std::optional<Color4B> {
            return p.distance(centre) <= radius ? std::optional(command.color) : std::nullopt;
        });
        return;
    }
    case DrawCommand::Kind::Segment: {
        if (command.points.size() < 2)
            return;
        const std::vector<Vec2> ends = worldPoints(command);
        const float radius = std::max(command.radius * transformScale(command.transform), onePixel * 0.5f);
        canvas.paint(boundsOf(ends, radius), [&](const Vec2& p) -> std::optional<Color4B> {
            return distanceToSegment(p, ends[0], ends[1]) <= radius ? std::optional(command.color) : std::nullopt;
        });
        return;
    }
    case DrawCommand::Kind::Polygon: {
        if (command.points.size() < 2)
            return;
        const std::vector<Vec2> polygon = worldPoints(command);
        const bool filled = command.color.a > 0 && polygon.size() >= 3;
        const bool bordered = command.borderWidth > 0.0f && command.borderColor.a > 0;
        const float border = command.borderWidth * transformScale(command.transform);
        canvas.paint(boundsOf(polygon, border), [&](const Vec2& p) -> std::optional<Color4B> {
            if (bordered && distanceToOutline(polygon, p) <= border)
                return command.borderColor;
            if (filled && insidePolygon(polygon, p))
                return command.color;
            return std::nullopt;
        });
        return;
    }
    case DrawCommand::Kind::ScissorOn:
        canvas.setScissor(command.rect);
        return;
    case DrawCommand::Kind::ScissorOff:
        canvas.setScissor(std::nullopt);
        return;
    case DrawCommand::Kind::ClipBegin:
        canvas.beginStencil(command.alphaThreshold);
        return;
    case DrawCommand::Kind::ClipStencilEnd:
        canvas.endStencil(command.inverted);
        return;
    case DrawCommand::Kind::ClipEnd:
        canvas.endClip();
        return;
    case DrawCommand::Kind::Custom:
        return;
    }
}

/// Index of the command that closes the bracket opened at `begin` (its matching close), or `end` when none does.
std::size_t bracketEnd(const std::vector<DrawCommand>& commands, std::size_t begin, std::size_t end,
                       DrawCommand::Kind open, DrawCommand::Kind close)
{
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
    struct Unit {
        std::size_t first, last; // [first, last): one command, or a whole clipping or scissor bracket
    };
    std::vector<Unit> units;
    for (std::size_t i = begin; i < end;) {
        std::size_t last = i + 1;
        if (commands[i].kind == DrawCommand::Kind::ClipBegin)
            last = std::min(end, bracketEnd(commands, i, end, DrawCommand::Kind::ClipBegin, DrawCommand::Kind::ClipEnd) + 1);
        else if (commands[i].kind == DrawCommand::Kind::ScissorOn)
            last = std::min(end, bracketEnd(commands, i, end, DrawCommand::Kind::ScissorOn, DrawCommand::Kind::ScissorOff) + 1);
        units.push_back({i, last});
        i = last;
    }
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
    auto channel = [](uint32_t bits) { return static_cast<uint8_t>(48 + bits % 192); };
    return {channel(hash & 0xFF), channel((hash >> 8) & 0xFF), channel((hash >> 16) & 0xFF), 255};
}

Color4B modulateColor(const Color4B& base, const Color4B& tint)
{
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, tint.a)};
}

void rasterizeDrawList(const std::vector<DrawCommand>& commands, Image& target, const RasterOptions& options)
{
    Canvas canvas(target, options.pixelsPerPoint);
    for (const std::size_t i : paintOrder(commands))
        paintCommand(canvas, commands[i], options);
}

bool writeDrawListPng(const std::vector<DrawCommand>& commands, int width, int height, const std::string& path,
                      const RasterOptions& options)
{
    Image image;
    if (!image.initWithColor(width, height, Color4B(0, 0, 0, 0)))
        return false;
    rasterizeDrawList(commands, image, options);
    return image.saveToFile(path);
}

bool writeLastFramePng(const std::string& path)
{
    Director& director = Director::instance();
    GLView* view = director.getOpenGLView();
    const Size frame = view->getFrameSize();
    RasterOptions options;
    options.pixelsPerPoint = view->getScaleX() > 0.0f ? view->getScaleX() : 1.0f;
    return writeDrawListPng(director.getRenderer()->commands(), static_cast<int>(std::lround(frame.width)),
                            static_cast<int>(std::lround(frame.height)), path, options);
}

} // namespace engine
