/*
 * Keeps a text, a font choice and a layout box, and turns them into positioned lines and one draw
 * command. Setters that change text, font or box store the value and end in relayout, which
 * refreshes both the cached layout and the node's content size. draw reads that cache and does no
 * layout of its own, so a new setter that affects metrics must call relayout too. Text colour and
 * effects leave the metrics alone and are read when draw runs.
 */
#include "engine/render/Label.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {

constexpr const char* kTag = "Label";

} // namespace

// The base node is set up first because relayout writes the content size through it. Laying out
// the still empty text gives no lines, so a new label starts with a consistent layout.
bool Label::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
    return true;
}

Label* Label::create()
{
    auto* label = new Label();
    return autoreleaseIfInitialized(label, label->init());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    // The font is checked before any text is stored; the short-circuit skips it when init fails,
    // and a refused font leaves ready false, so the box and text are not touched.
    const bool ready = label->init() && label->setTTFConfig(TTFConfig(fontFile, fontSize));
    if (ready) {
        label->_box.dimensions = dimensions;
        label->_box.hAlignment = hAlignment;
        label->_box.vAlignment = vAlignment;
        // The text goes in last: the relayout set off by a non-empty text reads the box fields,
        // which were written directly and not through their setters.
        label->setString(text);
    }
    return autoreleaseIfInitialized(label, ready);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth)
{
    auto* label = new Label();
    const bool ready = label->init() && label->setTTFConfig(config);
    if (ready) {
        label->_box.hAlignment = hAlignment;
        label->_box.maxLineWidth = maxLineWidth;
        label->setString(text);
    }
    return autoreleaseIfInitialized(label, ready);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label();
    const bool ready = label->init();
    // There is no file to check here, so init alone decides. The kind needs no assignment because
    // a new label already starts as SYSTEM_FONT.
    if (ready) {
        label->_systemFontName = font;
        label->_systemFontSize = fontSize;
        label->_box.dimensions = dimensions;
        label->_box.hAlignment = hAlignment;
        label->_box.vAlignment = vAlignment;
        label->setString(text);
    }
    return autoreleaseIfInitialized(label, ready);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth, const Vec2& imageOffset)
{
    auto* label = new Label();
    // Loads and parses the font up front; a file that cannot be loaded makes ready false before
    // the alignment, wrap width or text are applied.
    const bool ready = label->init() && label->setBMFontFilePath(fntFile);
    if (ready) {
        label->_box.hAlignment = hAlignment;
        label->_box.maxLineWidth = maxLineWidth;
        label->setString(text);
    }
    return autoreleaseIfInitialized(label, ready);
}

// Decides whether a TrueType label may use this name. An existing file passes at once; a missing
// one passes only with placeholders enabled, and is then recorded. An empty name is refused in
// either mode, and each refusal is logged.
bool Label::ttfFileAvailable(const std::string& fontFile)
{
    if (!fontFile.empty() && FileUtils::instance().isFileExist(fontFile))
        return true;
    PlaceholderAssets& placeholders = PlaceholderAssets::instance();
    if (!placeholders.isEnabled() || fontFile.empty()) {
        logMessage(kTag, "font file not found: %s", fontFile.c_str());
        return false;
    }
    // The metrics never read the file, so a missing font only needs noting.
    placeholders.noteSupplied("font", fontFile, Size());
    return true;
}

// Setting the same text again returns early, which spares a relayout for callers that refresh a
// label each frame.
void Label::setString(const std::string& text)
{
    if (text == _text)
        return;
    _text = text;
    relayout();
}

// Counts characters of the UTF-8 text, so the result can be smaller than the byte length of
// getString().
std::size_t Label::getStringLength() const { return utf8Length(_text); }

bool Label::setTTFConfig(const TTFConfig& config)
{
    // The check comes before any assignment, which is what keeps the label unchanged on failure.
    if (!ttfFileAvailable(config.fontFilePath))
        return false;
    _kind = Kind::TTF;
    _ttfConfig = config;
    // Drops this label's share of the bitmap font; the kind has already changed, so relayout
    // measures with the config's size.
    _bmFont.reset();
    relayout();
    return true;
}

void Label::setSystemFontName(const std::string& font)
{
    _kind = Kind::SYSTEM_FONT;
    _systemFontName = font;
    _bmFont.reset();
    relayout();
}

// Stores the size without changing the kind. A TrueType label therefore keeps its look, and the
// new size takes effect once the label becomes a system-font one.
void Label::setSystemFontSize(float size)
{
    _systemFontSize = size;
    relayout();
}

bool Label::setBMFontFilePath(const std::string& fntFile)
{
    // Loads into a local first: a null result returns with the old kind, path and font still in
    // place. Kind and font are then replaced together, before relayout reads both.
    std::shared_ptr<const BitmapFont> font = BitmapFont::load(fntFile);
    if (!font)
        return false;
    _kind = Kind::BMFONT;
    _bmFontPath = fntFile;
    _bmFont = std::move(font);
    relayout();
    return true;
}

// Returns a reference to a member, so it follows later font changes and must not outlive the
// label. Names kept for the other kinds stay stored but are not returned.
const std::string& Label::getFontName() const
{
    switch (_kind) {
    case Kind::TTF:
        return _ttfConfig.fontFilePath;
    case Kind::BMFONT:
        return _bmFontPath;
    case Kind::SYSTEM_FONT:
        break;
    }
    return _systemFontName;
}

void Label::setDimensions(float width, float height)
{
    _box.dimensions = Size(width, height);
    relayout();
}

void Label::setMaxLineWidth(float width)
{
    _box.maxLineWidth = width;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    _box.hAlignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    _box.vAlignment = alignment;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    _box.hAlignment = hAlignment;
    _box.vAlignment = vAlignment;
    relayout();
}

// A bitmap font supplies its own line height; otherwise it is 1.2 times the size of the active
// kind, so size 20 gives 24.
float Label::getLineHeight() const
{
    if (_kind == Kind::BMFONT && _bmFont)
        return _bmFont->lineHeight();
    return SizedFontMetrics(_kind == Kind::TTF ? _ttfConfig.fontSize : _systemFontSize).lineHeight();
}

// Rebuilds all lines from scratch using the metrics of the current kind. The content size is set
// from the same result, so line positions and node size always come from one layout.
void Label::relayout()
{
    if (_kind == Kind::BMFONT && _bmFont)
        _layout = layoutText(_text, *_bmFont, _box);
    else
        _layout = layoutText(_text, SizedFontMetrics(_kind == Kind::TTF ? _ttfConfig.fontSize : _systemFontSize), _box);
    setContentSize(_layout.contentSize);
}

void Label::enableOutline(const Color4B& color, int outlineSize)
{
    _outline = true;
    _outlineColor = color;
    // Zero and negative sizes both become 1, so an enabled outline has a width of at least 1.
    _outlineSize = outlineSize > 0 ? outlineSize : 1;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius)
{
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = blurRadius;
}

void Label::enableGlow(const Color4B& color)
{
    _glow = true;
    _glowColor = color;
}

// Clears the flag alone. The colour and other settings of the effect stay readable, while
// getOutlineSize reports 0 once the outline is off.
void Label::disableEffect(LabelEffect effect)
{
    switch (effect) {
    case LabelEffect::OUTLINE:
        _outline = false;
        break;
    case LabelEffect::SHADOW:
        _shadow = false;
        break;
    case LabelEffect::GLOW:
        _glow = false;
        break;
    }
}

void Label::disableEffect()
{
    _outline = _shadow = _glow = false;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (_text.empty())
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Label;
    command.node = this;
    command.transform = transform;
    command.size = getContentSize();
    // The text colour is combined with both the displayed colour and the displayed opacity of the
    // node.
    command.color = modulateColor(_textColor, Color4B(getDisplayedColor(), getDisplayedOpacity()));
    command.globalZOrder = getGlobalZOrder();
    command.name = getFontName();
    command.text = _text;
    // Line boxes stay in label space; the transform travels separately in the command.
    for (const LabelLine& line : _layout.lines)
        command.lines.push_back({line.text, line.x, line.y, line.width});
    command.lineHeight = _kind == Kind::BMFONT && _bmFont ? _bmFont->lineHeight()
                                                          : SizedFontMetrics(_kind == Kind::TTF ? _ttfConfig.fontSize : _systemFontSize).lineHeight();
    if (_outline) {
        // White stands in for the node's colour here, so a tint on the node does not reach the
        // outline, but its opacity still fades it. The shadow below is treated the same way.
        command.borderColor = modulateColor(_outlineColor, Color4B(255, 255, 255, getDisplayedOpacity()));
        command.borderWidth = static_cast<float>(_outlineSize);
    }
    if (_shadow) {
        command.shadow = true;
        command.shadowColor = modulateColor(_shadowColor, Color4B(255, 255, 255, getDisplayedOpacity()));
        command.shadowOffset = Vec2(_shadowOffset.width, _shadowOffset.height);
    }
    // The command is moved out, so it must be complete by now and must not be read afterwards.
    renderer.addCommand(std::move(command));
}

} // namespace engine
