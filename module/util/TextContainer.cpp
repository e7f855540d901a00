/*
 * Builds one styled text label inside a node and keeps it adjustable afterwards. The short create
 * overloads fill in defaults and end in the ten-argument create, which stores the arguments with
 * _initValues and then makes the label in _init, an order that matters because _init reads the
 * stored fields. styleRow turns the style number and the saved language into colour, slant, glow,
 * shadow and middle anchor. That lookup happens once per text, so a later language change leaves a
 * finished text as it was. The update methods then work on the stored text and the label.
 */
#include "module/util/TextContainer.h"

#include "engine/render/Label.h"
#include "module/util/GameSettings.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

// None leaves enableGlow uncalled; Grey is a dark 70, 70, 70.
enum class Glow { None, Black, Grey };

// Colour, slant and effects of one style; shadow offsets are multiples of the size scale.
struct StyleRow {
    engine::Color3B color;
    // Angle handed to setSkewX; styles 5 and 6 lean in free-width text but stand upright in a box.
    float freeWidthSlant;
    float boxSlant;
    float shadowFactor; // 0: no shadow
    Glow glow;
    // Used when the text is neither top- nor bottom-aligned. The 0.52 of styles 11 and 12 sets the
    // text lower than 0.5 would, by 2% of its height.
    float centreAnchorY;
};

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGold{255, 200, 0};

// The index of a row is its style number, so rows must keep their order. styleRow looks here
// before it tests for 13 and 14, so one more row at the end would take over style 13.
constexpr StyleRow kStyles[] = {
    {kWhite, 0, 0, 0, Glow::None, 0.5f},                         // 0
    {kWhite, 0, 0, 0, Glow::None, 0.5f},                         // 1
    {engine::Color3B{90, 235, 90}, 0, 0, 0, Glow::None, 0.5f},   // 2
    {engine::Color3B{210, 210, 210}, 0, 0, 0, Glow::None, 0.5f}, // 3
    {kWhite, 0, 0, 2.5f, Glow::None, 0.5f},                      // 4
    {engine::Color3B{255, 214, 20}, 8, 0, 2, Glow::Black, 0.5f}, // 5
    {engine::Color3B{210, 190, 86}, 8, 0, 2, Glow::Black, 0.5f}, // 6
    {kGold, 8, 8, 3, Glow::None, 0.5f},                          // 7
    {kWhite, 0, 0, 0, Glow::Black, 0.5f},                        // 8
    {kWhite, 0, 0, 0, Glow::Grey, 0.5f},                         // 9
    {engine::Color3B{30, 30, 30}, 0, 0, 0, Glow::None, 0.5f},    // 10
    {kWhite, 0, 0, 0, Glow::None, 0.52f},                        // 11
    {kWhite, 0, 0, 0, Glow::None, 0.52f},                        // 12
};

// Compares the whole code, so a regional form such as "zh-Hant" does not match.
bool isCjkOrTurkish(const std::string& language)
{
    return language == "tr" || language == "ko" || language == "ja" || language == "zh";
}

// Styles 13 and 14 lean and colour by language; numbers outside the table draw plain white text.
StyleRow styleRow(TextStyles style, const std::string& language)
{
    // TextStyles is a plain int, so both bounds are needed: -1 or 40 must not index the table and
    // falls through to row 0 below.
    if (style >= 0 && style < static_cast<int>(std::size(kStyles)))
        return kStyles[style];
    if (style == 13 || style == 14) {
        // Style 13 is gold and leans by 8 in "ja", but is white and leans by 5 in "en"; shadow and
        // glow are the same in both.
        const bool cjk = isCjkOrTurkish(language);
        const float slant = cjk ? 8.0f : 5.0f;
        return {cjk ? kGold : kWhite, slant, slant, 3, Glow::Black, 0.5f};
    }
    return kStyles[0];
}

// Rounds to whole points, halves away from zero: scale 0.3 gives 17.4 and so 17, scale 0.25 gives
// 14.5 and so 15.
float fontSizeFor(float sizeScale)
{
    return static_cast<float>(std::lround(sizeScale * TextContainer::kBaseFontSize));
}

// Aligns the lines among themselves inside the label, while anchorX places the label as a whole.
// Both treat an unknown number as centre and have to agree, or a multi-line text would line up on
// one side and hang from another.
engine::TextHAlignment labelAlignment(int horizontalAlignment)
{
    switch (horizontalAlignment) {
    case TextContainer::kAlignLeft:
        return engine::TextHAlignment::LEFT;
    case TextContainer::kAlignRight:
        return engine::TextHAlignment::RIGHT;
    default:
        return engine::TextHAlignment::CENTER;
    }
}

float anchorX(int horizontalAlignment)
{
    switch (horizontalAlignment) {
    case TextContainer::kAlignLeft:
        return 0.0f;
    case TextContainer::kAlignRight:
        return 1.0f;
    default:
        return 0.5f;
    }
}

} // namespace

std::shared_ptr<TextContainer> TextContainer::create(const std::string& text, TextStyles style, float sizeScale,
                                                     bool upperCase)
{
    return create(1, text, style, sizeScale, upperCase, 0.0f, 0.0f, kAlignCenter, kAlignMiddle, "");
}

std::shared_ptr<TextContainer> TextContainer::create(const std::string& text, TextStyles style, float sizeScale,
                                                     bool upperCase, float maxWidth)
{
    return create(1, text, style, sizeScale, upperCase, maxWidth, 0.0f, kAlignCenter, kAlignMiddle, "");
}

std::shared_ptr<TextContainer> TextContainer::create(const std::string& text, TextStyles style, float sizeScale,
                                                     bool upperCase, float maxWidth, int horizontalAlignment,
                                                     int verticalAlignment)
{
    return create(1, text, style, sizeScale, upperCase, maxWidth, 0.0f, horizontalAlignment, verticalAlignment, "");
}

std::shared_ptr<TextContainer> TextContainer::create(const std::string& text, TextStyles style, float sizeScale,
                                                     bool upperCase, float maxWidth, int horizontalAlignment,
                                                     int verticalAlignment, const std::string& fontOverride)
{
    return create(1, text, style, sizeScale, upperCase, maxWidth, 0.0f, horizontalAlignment, verticalAlignment,
                  fontOverride);
}

// This box form and the free-width form with a font both take eight arguments; the type of the
// last one, int or string, decides which is called.
std::shared_ptr<TextContainer> TextContainer::create(const std::string& text, TextStyles style, float sizeScale,
                                                     bool upperCase, float boxWidth, float boxHeight,
                                                     int horizontalAlignment, int verticalAlignment)
{
    return create(0, text, style, sizeScale, upperCase, boxWidth, boxHeight, horizontalAlignment, verticalAlignment,
                  "");
}

std::shared_ptr<TextContainer> TextContainer::create(const std::string& text, TextStyles style, float sizeScale,
                                                     bool upperCase, float boxWidth, float boxHeight,
                                                     int horizontalAlignment, int verticalAlignment,
                                                     const std::string& fontOverride)
{
    return create(0, text, style, sizeScale, upperCase, boxWidth, boxHeight, horizontalAlignment, verticalAlignment,
                  fontOverride);
}

std::shared_ptr<TextContainer> TextContainer::create(int freeWidthMode, const std::string& text, TextStyles style,
                                                     float sizeScale, bool upperCase, float width, float,
                                                     int horizontalAlignment, int verticalAlignment,
                                                     const std::string& fontOverride)
{
    // The base node is set up first, then the arguments are stored, then the label is made from
    // them. A failed init() ends the set-up before any field is written.
    return qv_engine_allocator<TextContainer>::allocWith([&](TextContainer& container) {
        if (!container.init())
            return false;
        container._initValues(freeWidthMode, text, style, sizeScale, upperCase, width, horizontalAlignment,
                              verticalAlignment, fontOverride);
        return container._init();
    });
}

TextContainer::~TextContainer()
{
    // The destructor body runs before the members are destroyed, so the label is still held here
    // while it leaves its parent.
    if (_label)
        _label->removeFromParentAndCleanup(true);
}

void TextContainer::_initValues(int freeWidthMode, const std::string& text, TextStyles style, float sizeScale,
                                bool upperCase, float width, int horizontalAlignment, int verticalAlignment,
                                const std::string& fontOverride)
{
    _freeWidth = freeWidthMode != 0;
    _style = style;
    _horizontalAlignment = horizontalAlignment;
    _verticalAlignment = verticalAlignment;
    _text = text;
    _sizeScale = sizeScale;
    _fontOverride = fontOverride;
    _upperCase = upperCase;
    // The width goes to one of two fields and the other keeps its 0: maxWidth() of a box answers 0
    // until scaleToMaxWidth is called.
    if (_freeWidth) {
        _maxWidth = width;
    } else {
        _boxWidth = width;
        _boxHeight = 0.0f; // the box grows downward with its text
    }
}

bool TextContainer::_init()
{
    // Called for its effect, not its result: the first call loads the text table and the time-unit
    // texts.
    TextManager::sharedManager();
    const std::string language = GameSettings::sharedSettings().savedLanguage();

    // Texts are shown as the caller wrote them, whatever case was asked for.
    _upperCase = false;
    _fontSize = 10.0f;
    _ttfAnchorY = 0.5f;

    const StyleRow row = styleRow(_style, language);
    switch (_verticalAlignment) {
    case kAlignTop:
        _ttfAnchorY = 1.0f;
        break;
    case kAlignBottom:
        _ttfAnchorY = 0.0f;
        break;
    default:
        _ttfAnchorY = row.centreAnchorY;
        break;
    }
    _fontSize = fontSizeFor(_sizeScale);

    // A box passes its width so that lines wrap there; free-width text passes an empty size and so
    // sets no wrapping width.
    const engine::Size dimensions = _freeWidth ? engine::Size() : engine::Size(_boxWidth, 0.0f);
    _label = qv_adopt(engine::Label::createWithTTF(_text, kFontFile, _fontSize, dimensions,
                                                   labelAlignment(_horizontalAlignment)));
    if (!_label)
        return true; // a node without a label: updates do nothing, sizes answer 1
    addChild(_label.get());
    // The label sits at the node's origin and the anchor picks which point of the text lies there.
    // Right and top give (1, 1), so the text extends to the left of and below the node's position.
    _label->setAnchorPoint(engine::Vec2{anchorX(_horizontalAlignment), _ttfAnchorY});
    _label->setPosition(0.0f, 0.0f);
    _label->setColor(row.color);
    _label->setOpacity(255);
    _label->setString(_text);
    const engine::Color4B black{0, 0, 0, 255};
    // Free-width text gets an outline and a thin shadow in every style; a box has no outline, and
    // a shadow only if its style brings one.
    if (_freeWidth) {
        _label->enableOutline(black, 1);
        _label->enableShadow(black, engine::Size(_sizeScale, -_sizeScale), 0);
    }

    _label->setSkewX(_freeWidth ? row.freeWidthSlant : row.boxSlant);
    if (row.glow == Glow::Black)
        _label->enableGlow(black);
    else if (row.glow == Glow::Grey)
        _label->enableGlow(engine::Color4B{70, 70, 70, 255});
    // Comes after the free-width shadow so that the style's larger offset is set last. Style 5 at
    // scale 0.5 gives 2 * 0.5 = 1 and so (1, -1), where the plain shadow had (0.5, -0.5).
    if (row.shadowFactor > 0.0f) {
        const float offset = row.shadowFactor * _sizeScale;
        _label->enableShadow(black, engine::Size(offset, -offset), 0);
    }
    return true;
}

void TextContainer::updateText(const std::string& text)
{
    // Stored even without a label, because the content sizes test _text and the colour and size
    // updates hand it to the label again.
    _text = text;
    if (_label)
        _label->setString(_text);
}

void TextContainer::updateOpacity(float opacity)
{
    // Clamped before the cast, since converting a float outside the range of uint8_t is undefined.
    // The fraction is cut off: 0.5 gives 127.5 and so 127.
    if (_label)
        _label->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

// The new colour stays in place of the style's, which is read only at creation.
void TextContainer::updateColor(const engine::Color3B& color)
{
    if (!_label)
        return;
    _label->setColor(color);
    _label->setString(_text);
}

void TextContainer::updateSizeScale(float sizeScale)
{
    // For free-width text the work ends after this store, so sizeScale() and fontSize() can then
    // disagree: created at 0.5 and updated to 1, it reports scale 1 and still 29 points.
    _sizeScale = sizeScale;
    if (_freeWidth || !_label)
        return;
    // Only the font follows the new scale; the shadow offset keeps the value computed from the
    // scale at creation.
    _fontSize = fontSizeFor(sizeScale);
    _label->setTTFConfig(engine::TTFConfig(kFontFile, _fontSize));
    _label->setString(_text);
}

void TextContainer::scaleToMaxWidth(float maxWidth)
{
    _maxWidth = maxWidth;
}

void TextContainer::fadeTo(float, float, float) {}

float TextContainer::contentWidth() const
{
    // Answers 1 instead of 0 for an empty text, so a caller can divide by the size.
    if (!_label || _text.empty())
        return 1.0f;
    return _label->getContentSize().width;
}

float TextContainer::contentHeight() const
{
    if (!_label || _text.empty())
        return 1.0f;
    return _label->getContentSize().height;
}

// A narrower set than isCjkOrTurkish: Chinese and Turkish answer false here.
bool TextContainer::useOneLinerTextForLongText()
{
    const std::string language = GameSettings::sharedSettings().savedLanguage();
    return language == "ko" || language == "ja";
}
