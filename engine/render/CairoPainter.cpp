/*
 * Paints a list of draw commands into an Image with Cairo. paintDrawList builds a Painter, which
 * copies the image into a Cairo surface, runs the commands in the given order and copies the
 * pixels back when it is destroyed. Commands describe shapes in node space with y up; the Painter
 * turns them into device pixels with y down. The scissor box and the stack of stencils are state
 * that carries over from one command to the next, so the order of the commands matters. Shapes
 * reach Cairo through draw, which picks the target and applies that state.
 */
#include "engine/render/CairoPainter.h"

#include "engine/render/Image.h"
#include "engine/render/Utf8.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace engine {

namespace {

constexpr const char* kLatinFont = "DejaVu Sans";
constexpr const char* kCjkFont = "WenQuanYi Micro Hei";
/// Text larger than this many pixels is not drawn: nothing on a screen is that big, and Cairo would choke.
constexpr double kLargestText = 4096.0;

// Cairo objects are reference counted C handles; these deleters let unique_ptr drop the one
// reference each holder owns.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

bool finite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void setSource(cairo_t* context, const Color4B& color)
{
    cairo_set_source_rgba(context, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
}

// Halves the colour channels and keeps alpha, for the outline of a named box.
Color4B darker(const Color4B& c)
{
    return {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), c.a};
}

// The square root of the area factor, as one number for lengths such as radii and line widths.
// Rotation leaves it at 1; scaling by 2 and 8 gives sqrt(16) = 4.
float transformScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

// One code point from U+2E80 up moves the whole string to the CJK font. Everything above that
// limit counts, so a line mixing Latin and Chinese text is drawn in a single face.
bool hasCjk(const std::string& text)
{
    for (const char32_t codePoint : utf8ToCodePoints(text))
        if (codePoint >= 0x2E80)
            return true;
    return false;
}

/// One clipping node's stencil: recorded while its commands paint, then a mask of 0 or 255 per pixel.
struct Stencil {
    Surface recording;
    Context recorder;
    Surface mask;
    float alphaThreshold = 1.0f;
};

// Holds references to the image and the options, so both must outlive it. The image shows the
// result only after the Painter is destroyed.
class Painter {
public:
    Painter(Image& image, const RasterOptions& options)
        : _image(image)
        , _options(options)
        , _width(image.getWidth())
        , _height(image.getHeight())
        , _scale(options.pixelsPerPoint > 0.0f ? options.pixelsPerPoint : 1.0f)
    {
        _surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height));
        // The pixels are written straight into the surface memory, before any context draws on it.
        copyIn();
        _context.reset(cairo_create(_surface.get()));
    }

    ~Painter()
    {
        // The context goes first, so that no drawing is pending on the surface when its pixels are
        // read back.
        _context.reset();
        copyOut();
    }

    void paint(const DrawCommand& command);

private:
    /// Device pixels (y down) of a point in the command's node space.
    Vec2 device(const AffineTransform& t, const Vec2& p) const
    {
        const Vec2 world = t.apply(p);
        return {world.x * _scale, static_cast<float>(_height) - world.y * _scale};
    }

    // The same mapping as device, as a Cairo matrix. cairo_matrix_multiply applies its first
    // operand first: node to world, then world to pixels.
    cairo_matrix_t deviceMatrix(const AffineTransform& t) const
    {
        cairo_matrix_t world, base, result;
        cairo_matrix_init(&world, t.a, t.b, t.c, t.d, t.tx, t.ty);
        cairo_matrix_init(&base, _scale, 0, 0, -_scale, 0, _height);
        cairo_matrix_multiply(&result, &world, &base);
        return result;
    }

    // Cairo refuses a matrix without an inverse and then leaves the context in an error state that
    // blocks all later drawing. A node scaled to 0 has determinant 0 and must be skipped before
    // its matrix is set.
    static bool invertible(const AffineTransform& t)
    {
        const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
        return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(t.tx) && std::isfinite(t.ty);
    }

    /// Runs the drawing on the current target: the recording stencil, or the picture through the scissor box and
    /// the stencil masks.
    template <typename Draw> void draw(Draw drawing)
    {
        // While the innermost stencil is recording, shapes go to its own surface and not to the
        // picture.
        cairo_t* target =
            !_stencils.empty() && _stencils.back().recorder ? _stencils.back().recorder.get() : _context.get();
        cairo_save(target);
        if (_scissor) {
            // The scissor box is already in pixels, measured from the bottom left, so only y is
            // flipped and pixelsPerPoint is not applied. A box at y 100 with height 50 in a 600
            // pixel image starts at 450 from the top.
            const Rect& box = *_scissor;
            cairo_rectangle(target, box.origin.x, _height - box.origin.y - box.size.height, box.size.width,
                            box.size.height);
            cairo_clip(target);
        }
        // The drawing goes into a temporary group first and is then painted once through the mask,
        // so overlapping fills and strokes inside it are masked as one picture. Stencil recordings
        // skip this; their masks are intersected later in combineMasks.
        if (target == _context.get() && _combinedMask) {
            cairo_push_group(target);
            drawing(target);
            cairo_pop_group_to_source(target);
            cairo_mask_surface(target, _combinedMask.get(), 0, 0);
        } else {
            drawing(target);
        }
        cairo_restore(target);
    }

    // Needs at least one point and replaces whatever path the context had.
    void polygonPath(cairo_t* context, const std::vector<Vec2>& points) const
    {
        cairo_new_path(context);
        cairo_move_to(context, points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i)
            cairo_line_to(context, points[i].x, points[i].y);
        cairo_close_path(context);
    }

    // The four corners in order around the quad. They are transformed one by one, so a rotated or
    // skewed quad keeps its true shape.
    std::vector<Vec2> deviceBox(const DrawCommand& command) const
    {
        const Vec2 o = command.origin;
        const Size s = command.size;
        return {device(command.transform, o), device(command.transform, Vec2(o.x + s.width, o.y)),
                device(command.transform, Vec2(o.x + s.width, o.y + s.height)),
                device(command.transform, Vec2(o.x, o.y + s.height))};
    }

    void paintQuad(const DrawCommand& command);
    void paintImage(const DrawCommand& command, const std::vector<Vec2>& box);
    void writeFrameName(cairo_t* context, const std::string& name, const std::vector<Vec2>& box, const Color4B& fill);
    void paintLabel(const DrawCommand& command);
    void paintPrimitive(const DrawCommand& command);

    void beginStencil(float alphaThreshold);
    void endStencil(bool inverted);
    void endClip();
    void combineMasks();

    void copyIn();
    void copyOut();

    Image& _image;
    const RasterOptions& _options;
    const int _width, _height;
    const float _scale;
    Surface _surface;
    Context _context;
    std::optional<Rect> _scissor;
    std::vector<Stencil> _stencils;
    Surface _combinedMask;
};

void Painter::copyIn()
{
    unsigned char* data = cairo_image_surface_get_data(_surface.get());
    const int stride = cairo_image_surface_get_stride(_surface.get());
    cairo_surface_flush(_surface.get());
    for (int y = 0; y < _height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < _width; ++x) {
            const Color4B c = _image.pixelAt(x, y);
            // Cairo's ARGB32 stores colour already multiplied by alpha, packed into one native
            // 32-bit word. Adding 127 rounds the division: 200 at alpha 128 gives (25600 + 127) /
            // 255 = 100.
            auto pre = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
            row[x] = (static_cast<uint32_t>(c.a) << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
        }
    }
    // Tells Cairo that the memory was changed behind its back; without this it may keep using
    // older contents.
    cairo_surface_mark_dirty(_surface.get());
}

void Painter::copyOut()
{
    cairo_surface_flush(_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(_surface.get());
    const int stride = cairo_image_surface_get_stride(_surface.get());
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < _width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            auto un = [&](uint32_t v) {
                // Divides alpha out again, with rounding. Alpha 0 has no colour to recover and
                // gives 0. The trip through 8 bits loses a little: 200 at alpha 128 is stored as
                // 100 and comes back as 199, so even untouched translucent pixels may shift
                // slightly.
                return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (v * 255 + a / 2) / a));
            };
            _image.setPixel(x, y,
                            Color4B(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), static_cast<uint8_t>(a)));
        }
    }
}

// From here until the matching endStencil, draw sends shapes to this new transparent surface.
// Stencils nest, and the newest is at the back.
void Painter::beginStencil(float alphaThreshold)
{
    Stencil stencil;
    stencil.recording.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height));
    stencil.recorder.reset(cairo_create(stencil.recording.get()));
    stencil.alphaThreshold = alphaThreshold;
    _stencils.push_back(std::move(stencil));
}

void Painter::endStencil(bool inverted)
{
    // Does nothing unless the innermost stencil is still recording, so a second end leaves the
    // finished mask alone.
    if (_stencils.empty() || !_stencils.back().recorder)
        return;
    Stencil& stencil = _stencils.back();
    // Dropping the recorder finishes the drawing and also switches draw back to the picture.
    stencil.recorder.reset();
    cairo_surface_flush(stencil.recording.get());
    stencil.mask.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, _width, _height));
    cairo_surface_flush(stencil.mask.get());
    const unsigned char* from = cairo_image_surface_get_data(stencil.recording.get());
    unsigned char* to = cairo_image_surface_get_data(stencil.mask.get());
    const int fromStride = cairo_image_surface_get_stride(stencil.recording.get());
    const int toStride = cairo_image_surface_get_stride(stencil.mask.get());
    // A stencil pixel counts when its alpha is above the threshold; a threshold of 1 counts every painted pixel.
    const uint32_t limit =
        stencil.alphaThreshold >= 1.0f ? 0u : static_cast<uint32_t>(std::max(0.0f, stencil.alphaThreshold) * 255.0f);
    // Rows are addressed by stride, because Cairo may pad them beyond the width. A threshold of
    // 0.5 gives the limit 127, so alpha 128 counts and 127 does not. Comparing with inverted flips
    // the result: an inverted stencil lets through exactly the pixels that do not count.
    for (int y = 0; y < _height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(from + static_cast<std::ptrdiff_t>(y) * fromStride);
        for (int x = 0; x < _width; ++x) {
            const bool counts = (row[x] >> 24) > limit;
            to[static_cast<std::ptrdiff_t>(y) * toStride + x] = counts != inverted ? 255 : 0;
        }
    }
    cairo_surface_mark_dirty(stencil.mask.get());
    // Only the mask is needed from now on, so the full-colour recording is freed early.
    stencil.recording.reset();
    combineMasks();
}

void Painter::endClip()
{
    if (_stencils.empty())
        return;
    // Removes the innermost stencil only; the masks of outer clips are combined again and stay in
    // force.
    _stencils.pop_back();
    combineMasks();
}

// Rebuilds the intersection of all finished masks from scratch after each change of the stack.
// With no finished mask left, _combinedMask is null and draw paints directly.
void Painter::combineMasks()
{
    _combinedMask.reset();
    for (const Stencil& stencil : _stencils) {
        if (!stencil.mask)
            continue;
        if (!_combinedMask) {
            _combinedMask.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, _width, _height));
            Context context(cairo_create(_combinedMask.get()));
            cairo_set_source_surface(context.get(), stencil.mask.get(), 0, 0);
            // The first mask is copied as it is. Intersecting it with the new, fully transparent
            // surface would leave nothing.
            cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
            cairo_paint(context.get());
            continue;
        }
        Context context(cairo_create(_combinedMask.get()));
        cairo_set_source_surface(context.get(), stencil.mask.get(), 0, 0);
        // IN multiplies the alpha already there by that of the new mask. With values of 0 and 255
        // a pixel stays open only where every mask so far is open.
        cairo_set_operator(context.get(), CAIRO_OPERATOR_IN);
        cairo_paint(context.get());
    }
}

void Painter::paintImage(const DrawCommand& command, const std::vector<Vec2>& box)
{
    const Image& picture = *command.image;
    const Rect& from = command.rect;
    // The rectangle's sides are divisors in the matrix below, so zero has to be ruled out first.
    if (picture.getWidth() <= 0 || picture.getHeight() <= 0 || from.size.width == 0.0f || from.size.height == 0.0f ||
        !invertible(command.transform))
        return;
    // The picture's pixels times the quad's colour and opacity, premultiplied for Cairo.
    Surface pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.getWidth(), picture.getHeight()));
    unsigned char* data = cairo_image_surface_get_data(pixels.get());
    const int stride = cairo_image_surface_get_stride(pixels.get());
    cairo_surface_flush(pixels.get());
    for (int y = 0; y < picture.getHeight(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.getWidth(); ++x) {
            const Color4B c = modulateColor(picture.pixelAt(x, y), command.color);
            auto pre = [&](uint8_t v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
            row[x] = (static_cast<uint32_t>(c.a) << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
        }
    }
    cairo_surface_mark_dirty(pixels.get());

    // Image pixel -> the quad's local box -> device; the pattern maps the other way.
    const float w = command.size.width, h = command.size.height;
    cairo_matrix_t imageToLocal, localToDevice, imageToDevice;
    // Stretches the source rectangle over the quad and flips it, as image rows run down and local
    // y runs up. For a rectangle at (10, 20) of 32 by 16 on a 64 by 32 quad at the origin, y' = 72
    // - 2y: row 20 lands at 32, the top, and row 36 at 0.
    cairo_matrix_init(&imageToLocal, w / from.size.width, 0, 0, -h / from.size.height,
                      -from.origin.x * w / from.size.width + command.origin.x,
                      h + from.origin.y * h / from.size.height + command.origin.y);
    localToDevice = deviceMatrix(command.transform);
    cairo_matrix_multiply(&imageToDevice, &imageToLocal, &localToDevice);
    // Inverted in place, so from here on the matrix leads from device pixels to image pixels,
    // despite its name.
    if (cairo_matrix_invert(&imageToDevice) != CAIRO_STATUS_SUCCESS)
        return;
    draw([&](cairo_t* context) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels.get());
        // Nearest sampling keeps hard pixel edges and does not blend in neighbours from outside
        // the source rectangle.
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_pattern_set_matrix(pattern, &imageToDevice);
        polygonPath(context, box);
        cairo_set_source(context, pattern);
        cairo_fill(context);
        // The context holds its own reference to the pattern, so this one can be dropped here.
        cairo_pattern_destroy(pattern);
    });
}

void Painter::writeFrameName(cairo_t* context, const std::string& name, const std::vector<Vec2>& box,
                             const Color4B& fill)
{
    // The name is placed in the upright bounding box in device space, so it stays level on a
    // rotated quad, while the clip below cuts it to the quad's real shape.
    float x0 = box[0].x, x1 = box[0].x, y0 = box[0].y, y1 = box[0].y;
    for (const Vec2& p : box) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Only boxes with room for a few letters are named.
    if (x1 - x0 < 24.0f || y1 - y0 < 10.0f)
        return;
    cairo_save(context);
    polygonPath(context, box);
    cairo_clip(context);
    cairo_select_font_face(context, hasCjk(name) ? kCjkFont : kLatinFont, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    // The size follows the height of the box up to 9 pixels: a height of 10 gives 6, and from 15
    // on it stays at 9.
    cairo_set_font_size(context, std::min(9.0, (y1 - y0) * 0.6));
    // Weighted brightness times 1000, compared with 128. A fill of (200, 100, 50) sums to 124200,
    // counts as dark and gets white letters; lighter fills get near-black ones.
    const bool light = fill.r * 299 + fill.g * 587 + fill.b * 114 > 128000;
    cairo_set_source_rgba(context, light ? 0.1 : 1.0, light ? 0.1 : 1.0, light ? 0.1 : 1.0, 0.85 * fill.a / 255.0);
    cairo_font_extents_t font;
    cairo_font_extents(context, &font);
    cairo_move_to(context, x0 + 2.0, y0 + 1.0 + font.ascent);
    cairo_show_text(context, name.c_str());
    cairo_restore(context);
}

void Painter::paintQuad(const DrawCommand& command)
{
    if (command.size.width == 0.0f || command.size.height == 0.0f)
        return;
    const std::vector<Vec2> box = deviceBox(command);
    // One corner that is infinite or not a number drops the whole quad before Cairo sees it.
    if (!std::all_of(box.begin(), box.end(), finite))
        return;
    // A command with a picture is done here; the fill, outline and name below are for quads
    // without one.
    if (command.image) {
        paintImage(command, box);
        return;
    }
    // A quad without a frame is a solid colour (colour layers), and has no outline.
    const bool named = !command.name.empty();
    // The holders' frames ("empty.png", "empty_hud.png", ...) are see-through in the game's art: a box for each
    // would hide what they hold. A stencil still takes their shape.
    const bool recordingStencil = !_stencils.empty() && _stencils.back().recorder;
    // rfind with start 0 is a prefix test, so every name that begins with "empty" matches.
    if (named && command.name.rfind("empty", 0) == 0 && !recordingStencil)
        return;
    const Color4B fill = named ? modulateColor(colorForFrameName(command.name), command.color) : command.color;
    draw([&](cairo_t* context) {
        polygonPath(context, box);
        setSource(context, fill);
        cairo_fill_preserve(context);
        if (named && _options.outline) {
            // One pixel inside the box: half of a two-pixel line clipped to it.
            cairo_save(context);
            // The clip cuts away the outer half of the stroke. The path must survive it, since the
            // stroke uses the same path.
            cairo_clip_preserve(context);
            setSource(context, darker(fill));
            cairo_set_line_width(context, 2.0);
            cairo_stroke(context);
            cairo_restore(context);
        }
        // cairo_restore does not bring back an earlier path, so the preserved one is cleared by
        // hand before more is drawn.
        cairo_new_path(context);
        if (named && _options.frameNames)
            writeFrameName(context, command.name, box, fill);
    });
}

void Painter::paintLabel(const DrawCommand& command)
{
    if (command.lines.empty() || command.lineHeight <= 0.0f || !invertible(command.transform))
        return;
    const cairo_matrix_t toDevice = deviceMatrix(command.transform);
    // The line height is taken as 1.2 times the font size: a line height of 24 gives a 20 unit
    // font.
    const double fontSize = command.lineHeight / 1.2;
    if (fontSize * transformScale(command.transform) * _scale > kLargestText)
        return;
    draw([&](cairo_t* context) {
        for (const TextLine& line : command.lines) {
            if (line.text.empty())
                continue;
            cairo_save(context);
            // From here on, sizes and positions are in node units, so the measured extents can be
            // compared with line.width directly.
            cairo_set_matrix(context, &toDevice);
            cairo_select_font_face(context, hasCjk(line.text) ? kCjkFont : kLatinFont, CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(context, fontSize);
            cairo_text_extents_t extents;
            cairo_text_extents(context, line.text.c_str(), &extents);
            cairo_font_extents_t font;
            cairo_font_extents(context, &font);
            // The real font is squeezed into the width the engine's metrics gave the line, never stretched.
            const double squeeze =
                line.width > 0.0f && extents.x_advance > line.width ? line.width / extents.x_advance : 1.0;
            // Centres the font's own height in the line and measures up from the line's bottom at
            // line.y. With a line height of 24, ascent 18 and descent 5, the baseline lies 0.5 + 5
            // = 5.5 above line.y.
            const double baseline = line.y + (command.lineHeight - (font.ascent + font.descent)) / 2.0 + font.descent;
            cairo_translate(context, line.x, baseline);
            cairo_scale(context, squeeze, -1.0); // the node space runs up, text runs down
            if (command.shadow) {
                cairo_save(context);
                // The x offset is divided by squeeze because the scale just set shrinks it again:
                // an offset of 4 at squeeze 0.8 is passed as 5 and lands at 4. The y offset is
                // negated to undo the flip.
                cairo_move_to(context, command.shadowOffset.x / squeeze, -command.shadowOffset.y);
                setSource(context, command.shadowColor);
                cairo_show_text(context, line.text.c_str());
                cairo_restore(context);
            }
            cairo_move_to(context, 0, 0);
            if (command.borderWidth > 0.0f && command.borderColor.a > 0) {
                cairo_text_path(context, line.text.c_str());
                setSource(context, command.borderColor);
                // The stroke is centred on the letter outlines and the fill then covers its inner
                // half, so twice the width leaves borderWidth visible outside the letters.
                cairo_set_line_width(context, 2.0 * command.borderWidth);
                cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(context);
                setSource(context, command.color);
                cairo_fill(context);
            } else {
                setSource(context, command.color);
                cairo_show_text(context, line.text.c_str());
            }
            cairo_restore(context);
        }
    });
}

void Painter::paintPrimitive(const DrawCommand& command)
{
    const float scale = transformScale(command.transform) * _scale;
    // Points are turned into pixels here, so radii and border widths have to be multiplied by
    // scale separately; the context's own matrix is not changed.
    std::vector<Vec2> points;
    for (const Vec2& p : command.points)
        points.push_back(device(command.transform, p));
    if (points.empty() || !std::all_of(points.begin(), points.end(), finite) || !std::isfinite(scale))
        return;
    switch (command.kind) {
    case DrawCommand::Kind::Dot:
        draw([&](cairo_t* context) {
            cairo_arc(context, points[0].x, points[0].y, command.radius * scale, 0, 2 * M_PI);
            setSource(context, command.color);
            cairo_fill(context);
        });
        return;
    case DrawCommand::Kind::Segment:
        if (points.size() < 2)
            return;
        draw([&](cairo_t* context) {
            cairo_move_to(context, points[0].x, points[0].y);
            cairo_line_to(context, points[1].x, points[1].y);
            cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(context, std::max(2.0 * command.radius * scale, 1.0));
            setSource(context, command.color);
            cairo_stroke(context);
        });
        return;
    case DrawCommand::Kind::Polygon: {
        if (points.size() < 2)
            return;
        // Two points enclose no area, but they can still show a border.
        const bool filled = command.color.a > 0 && points.size() >= 3;
        const bool bordered = command.borderWidth > 0.0f && command.borderColor.a > 0;
        draw([&](cairo_t* context) {
            polygonPath(context, points);
            // With the even-odd rule, areas where the outline overlaps itself twice are left open.
            cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
            if (filled) {
                setSource(context, command.color);
                cairo_fill_preserve(context);
            }
            if (bordered) {
                setSource(context, command.borderColor);
                // Centred on the edge and drawn after the fill, so half of the border lies inside
                // the shape and covers the fill there.
                cairo_set_line_width(context, 2.0 * command.borderWidth * scale);
                cairo_stroke_preserve(context);
            }
            cairo_new_path(context);
        });
        return;
    }
    default: return;
    }
}

// Expects ClipBegin, the stencil's shapes, ClipStencilEnd, the clipped content and then ClipEnd.
// Scissor boxes do not nest: a new one replaces the last, and ScissorOff removes it whatever came
// before.
void Painter::paint(const DrawCommand& command)
{
    switch (command.kind) {
    case DrawCommand::Kind::Quad: paintQuad(command); return;
    case DrawCommand::Kind::Label: paintLabel(command); return;
    case DrawCommand::Kind::Dot:
    case DrawCommand::Kind::Segment:
    case DrawCommand::Kind::Polygon: paintPrimitive(command); return;
    case DrawCommand::Kind::ScissorOn: _scissor = command.rect; return;
    case DrawCommand::Kind::ScissorOff: _scissor.reset(); return;
    case DrawCommand::Kind::ClipBegin: beginStencil(command.alphaThreshold); return;
    case DrawCommand::Kind::ClipStencilEnd: endStencil(command.inverted); return;
    case DrawCommand::Kind::ClipEnd: endClip(); return;
    case DrawCommand::Kind::Custom: return;
    }
}

/// Cairo and fontconfig keep font caches for the process; they are given back at exit, so leak checks
/// see only what the program itself keeps.
void releaseFontCachesAtExit()
{
    // The static runs its initializer once, so the exit handler is registered a single time
    // however often a list is painted.
    static const bool registered = [] {
        std::atexit([] {
            // Cairo's caches are dropped before fontconfig is closed, because Cairo's fonts may
            // still hold fontconfig data. No Cairo objects from this code are alive by then, as
            // each Painter ends with its paintDrawList call.
            cairo_debug_reset_static_data();
            FcFini();
        });
        return true;
    }();
    (void)registered;
}

} // namespace

void paintDrawList(const std::vector<DrawCommand>& commands, const std::vector<std::size_t>& order, Image& target,
                   const RasterOptions& options)
{
    if (target.getWidth() <= 0 || target.getHeight() <= 0)
        return;
    releaseFontCachesAtExit();
    Painter painter(target, options);
    // order decides both the sequence and the selection: commands not listed are not painted, one
    // listed twice is painted twice, and indices past the end are skipped.
    for (const std::size_t i : order)
        if (i < commands.size())
            painter.paint(commands[i]);
}

} // namespace engine
