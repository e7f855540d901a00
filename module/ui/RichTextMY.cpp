/*
 * Turns a string with inline tags into a list of elements and lays them out in rows of labels and
 * nodes. parse cuts the string at its tags; applyTag changes the static _set_ style, and
 * createWithSet copies that style into each new text element. Changing the list only marks the
 * layout dirty: the next visit runs formatText, which fills rows, and formarRenderers then places
 * them in the container. Labels of elements with a callback are also entered in touchCallbacks and
 * pieceTags, where the touch handlers look them up.
 */
#include "module/ui/RichTextMY.h"

#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "module/platform/AppiraterWrapper.h"
#include "module/util/QVLog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

// The style in force while parsing, shared by all widgets because it is static. It is one flat set
// and not a stack, so a closing tag returns to the default and not to an enclosing tag's value.
float RichTextMY::_set_fontSize = 0.0f;
std::string RichTextMY::_set_fontFile;
engine::Color4B RichTextMY::_set_textColor{255, 255, 255, 255};
// createWithSet applies an outline only above 0, so -1 means none.
int RichTextMY::_set_outline = -1;
engine::Color4B RichTextMY::_set_outline_color{0, 0, 0, 0};
bool RichTextMY::_set_shadow = false;
std::string RichTextMY::_set_link;
bool RichTextMY::_set_underline = false;
// Alpha 0 means that no underline colour was given, and the text colour is used instead.
engine::Color4B RichTextMY::_set_underline_color{0, 0, 0, 0};

namespace {

std::function<void(const std::string&)>& linkOpener()
{
    // A local static is built on first use, so an opener can be set even while other globals are
    // still being initialised.
    static std::function<void(const std::string&)> opener;
    return opener;
}

/// Eight hexadecimal digits, red, green, blue, alpha; malformed digits read as 0 (strtoul).
engine::Color4B colourFromHex(const std::string& value)
{
    // "FF8000FF" gives red 255, green 128, blue 0, alpha 255. All eight digits are needed:
    // "FF8000" is read as 00FF8000, which shifts each channel and leaves alpha 0.
    const auto rgba = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
            static_cast<uint8_t>(rgba)};
}

/// The text between the first pair of double quotes; the whole value without one, up to the end without a second.
std::string quoted(const std::string& value)
{
    const std::size_t open = value.find('"');
    if (open == std::string::npos)
        return value;
    const std::size_t close = value.find('"', open + 1);
    return value.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

/// A byte that starts a character in the layout's count: ASCII and the lead bytes 0xC0-0xFD.
bool startsCharacter(unsigned char byte) { return byte < 0x80 || (byte >= 0xC0 && byte <= 0xFD); }

// Counts code points, not bytes: "é" in UTF-8 is C3 A9 and counts once, because A9 is a
// continuation byte.
std::size_t characterCount(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return startsCharacter(static_cast<unsigned char>(c)); }));
}

/// The byte length of the first n characters (bytes before the first character stay with it).
std::size_t bytesOfCharacters(const std::string& text, std::size_t n)
{
    // For "aéb" and n = 2 the loop stops at the lead byte of "b" and returns 3, so a cut does not
    // split a multi-byte character. An n at or above the character count gives the whole length.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(static_cast<unsigned char>(text[i])) && seen++ == n)
            return i;
    }
    return text.size();
}

bool isWebAddress(const std::string& address)
{
    std::string scheme;
    for (char c : address.substr(0, 8))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

// parse compares these as prefixes and takes the first hit, so a new name that begins with a
// listed one must stand before it: "url" would have to precede "u".
constexpr const char* kTagNames[] = {"size", "fontname", "outline", "shadow", "link", "img", "color", "u"};

} // namespace

// The element comes back autoreleased; whoever keeps it must retain it, as pushBackElement and
// insertElement do.
RichElementMYText* RichElementMYText::create(const std::string& text, const std::string& fontName, float fontSize)
{
    auto* element = new RichElementMYText();
    element->text = text;
    element->fontName = fontName;
    element->fontSize = fontSize;
    element->autorelease();
    return element;
}

void RichElementMYText::setTouchCallBack(TouchCallback callback, const std::string& tagValue)
{
    touchCallback = std::move(callback);
    tag = tagValue;
}

// The address doubles as the tag because onTouchEnded passes the tag to the callback, and
// linkCallback expects an address there.
void RichElementMYText::setLinkUrl(const std::string& address)
{
    linkUrl = address;
    tag = address;
    touchCallback = &RichElementMYText::linkCallback;
}

void RichElementMYText::linkCallback(const std::string& address)
{
    // The text comes from the server: only web addresses may reach the browser.
    if (!isWebAddress(address)) {
        qv::log("rich text link refused: not an http or https address");
        return;
    }
    // The address check above covers both routes. An empty std::function tests false, so setting
    // an empty opener brings back the AppiraterWrapper route.
    if (linkOpener())
        linkOpener()(address);
    else
        AppiraterWrapper::openUrl(address);
}

void RichElementMYText::setLinkOpener(std::function<void(const std::string&)> opener)
{
    linkOpener() = std::move(opener);
}

RichElementMYImage* RichElementMYImage::create(const std::string& filePath)
{
    auto* element = new RichElementMYImage();
    element->filePath = filePath;
    element->autorelease();
    return element;
}

// The element holds its own reference to the node, so the node outlives the container's
// removeAllChildren and can be placed again by the next layout.
RichElementMYCustomNode* RichElementMYCustomNode::create(engine::Node* node)
{
    auto* element = new RichElementMYCustomNode();
    element->customNode = node;
    if (node)
        node->retain();
    element->autorelease();
    return element;
}

RichElementMYCustomNode::~RichElementMYCustomNode()
{
    if (customNode)
        customNode->release();
}

RichTextMY* RichTextMY::create(const std::string& text, const std::string& fontFile, float fontSize,
                               const engine::Size& area)
{
    auto* widget = new RichTextMY();
    if (!widget->initWithStr(text, fontFile, fontSize, area)) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

RichTextMY* RichTextMY::create()
{
    auto* widget = new RichTextMY();
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

// Gives back the reference taken for each element when it entered the list.
RichTextMY::~RichTextMY()
{
    for (RichElementMY* element : richElements)
        element->release();
}

bool RichTextMY::init()
{
    if (!engine::ui::Widget::init())
        return false;
    elementRenderersContainer = engine::Node::create();
    elementRenderersContainer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(elementRenderersContainer);
    return true;
}

bool RichTextMY::initWithStr(const std::string& text, const std::string& fontFile, float fontSize,
                             const engine::Size& area)
{
    if (!init())
        return false;
    ignoreContentAdaptWithSize(false);
    // The size must be set before parsing, because createWithSet gives line breaks the content
    // width of that moment.
    setContentSize(area);
    _set_fontSize = fontSize;
    _set_fontFile = fontFile;
    _set_textColor = engine::Color4B(255, 255, 255, 255);
    parse(text, fontSize, fontFile);
    return true;
}

// Text before a tag is added before the tag is applied, so it keeps the style in force until then.
// In "a<size=30>b</size>c" the "a" gets the default size, "b" gets 30 and "c" the default again.
void RichTextMY::parse(const std::string& text, float defaultSize, const std::string& defaultFont)
{
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('<', position);
        addTextSegment(text.substr(position, open == std::string::npos ? std::string::npos : open - position));
        if (open == std::string::npos)
            return;
        std::size_t at = open + 1;
        const bool closing = at < text.size() && text[at] == '/';
        if (closing)
            ++at;
        const char* name = nullptr;
        for (const char* candidate : kTagNames) {
            if (text.compare(at, std::char_traits<char>::length(candidate), candidate) == 0) {
                name = candidate;
                break;
            }
        }
        if (!name) {
            // Not a tag: the "<" alone is dropped and the rest reads as text.
            position = open + 1;
            continue;
        }
        const std::size_t close = text.find('>', at);
        if (close == std::string::npos) {
            // A tag that never closes ends the text; what it held is shown as it was written.
            addTextSegment(text.substr(open));
            return;
        }
        // The search may run past this tag: in "<shadow>x<size=30>" it finds the sign inside the
        // size tag. The comparison with close rejects that, and the value stays empty.
        const std::size_t equals = text.find('=', at + std::char_traits<char>::length(name));
        const std::string value =
            equals != std::string::npos && equals < close ? text.substr(equals + 1, close - equals - 1) : "";
        applyTag(name, closing, value, defaultSize, defaultFont);
        position = close + 1;
    }
}

void RichTextMY::applyTag(const std::string& name, bool closing, const std::string& value, float defaultSize,
                          const std::string& defaultFont)
{
    if (name == "size") {
        _set_fontSize = closing ? defaultSize : static_cast<float>(std::atoi(value.c_str()));
    } else if (name == "fontname") {
        _set_fontFile = closing ? defaultFont : quoted(value);
    } else if (name == "outline") {
        if (closing) {
            _set_outline = -1;
            _set_outline_color = engine::Color4B(0, 0, 0, 0);
        } else {
            // The value may hold two parts: "2=FF0000FF" gives width 2, as atoi stops at the sign,
            // and opaque red. With the width alone, the outline colour is left as it is.
            _set_outline = std::atoi(value.c_str());
            const std::size_t equals = value.find('=');
            if (equals != std::string::npos)
                _set_outline_color = colourFromHex(value.substr(equals + 1));
        }
    } else if (name == "shadow") {
        _set_shadow = !closing;
    } else if (name == "link") {
        _set_link = closing ? "" : quoted(value);
    } else if (name == "img") {
        const std::string frame = quoted(value);
        // A frame the cache does not know adds no element, so the text runs on without a gap.
        if (engine::SpriteFrame* found = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame))
            pushBackElement(RichElementMYCustomNode::create(engine::Sprite::createWithSpriteFrame(found)));
    } else if (name == "color") {
        _set_textColor = closing ? engine::Color4B(255, 255, 255, 255) : colourFromHex(value);
    } else if (name == "u") {
        _set_underline = !closing;
        if (closing)
            _set_underline_color = engine::Color4B(0, 0, 0, 0);
        else if (!value.empty())
            _set_underline_color = colourFromHex(value);
    }
}

// "a\nb" becomes "a", a line break and "b"; two feeds in a row make two breaks. Empty stretches
// are skipped, because createWithSet reads an empty string as a break.
void RichTextMY::addTextSegment(const std::string& segment)
{
    std::size_t start = 0;
    for (std::size_t feed = segment.find('\n'); feed != std::string::npos; feed = segment.find('\n', start)) {
        if (feed > start)
            pushBackElement(createWithSet(segment.substr(start, feed - start)));
        pushBackElement(createWithSet(""));
        start = feed + 1;
    }
    if (start < segment.size())
        pushBackElement(createWithSet(segment.substr(start)));
}

RichElementMY* RichTextMY::createWithSet(const std::string& text)
{
    if (text.empty()) {
        // The break is an invisible node as wide as the widget. On a row already in use it does
        // not fit, so layoutNode moves it to a row of its own, one point high; it fills that row,
        // and the text after it starts on the next.
        engine::Node* lineBreak = engine::Node::create();
        lineBreak->setContentSize(engine::Size(getContentSize().width, 1.0f));
        return RichElementMYCustomNode::create(lineBreak);
    }
    RichElementMYText* element = RichElementMYText::create(text, _set_fontFile, _set_fontSize);
    if (_set_outline > 0) {
        element->outline = _set_outline;
        element->outlineColor = _set_outline_color;
    }
    element->shadow = _set_shadow;
    if (!_set_link.empty())
        element->setLinkUrl(_set_link);
    element->textColor = _set_textColor;
    if (_set_underline) {
        element->underlineSize = 2;
        element->underlineColor = _set_underline_color.a != 0 ? _set_underline_color : _set_textColor;
    }
    return element;
}

void RichTextMY::pushBackElement(RichElementMY* element)
{
    if (!element)
        return;
    element->retain();
    richElements.push_back(element);
    formatTextDirty = true;
}

// An index below 0 inserts at the front and one past the end appends.
void RichTextMY::insertElement(RichElementMY* element, int index)
{
    if (!element)
        return;
    element->retain();
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), richElements.size());
    richElements.insert(richElements.begin() + static_cast<std::ptrdiff_t>(at), element);
    formatTextDirty = true;
}

void RichTextMY::removeElement(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= richElements.size())
        return;
    richElements[static_cast<std::size_t>(index)]->release();
    richElements.erase(richElements.begin() + index);
    formatTextDirty = true;
}

// Removes the first match only; a pointer not in the list changes nothing.
void RichTextMY::removeElement(RichElementMY* element)
{
    const auto found = std::find(richElements.begin(), richElements.end(), element);
    if (found != richElements.end())
        removeElement(static_cast<int>(found - richElements.begin()));
}

// Starts a row with the full width free. appendPiece and layoutText use the last row, so one must
// exist before either runs; formatText sees to that.
void RichTextMY::addNewLine()
{
    leftSpaceWidth = getContentSize().width;
    elementRenders.emplace_back();
}

engine::Node* RichTextMY::makeLabel(const RichElementMYText& element, const std::string& text)
{
    // A font name that is an existing file is loaded as TrueType; any other is taken as the name
    // of a system font.
    engine::Label* label = engine::FileUtils::instance().isFileExist(element.fontName)
        ? engine::Label::createWithTTF(text, element.fontName, element.fontSize)
        : engine::Label::createWithSystemFont(text, element.fontName, element.fontSize);
    if (!label)
        return nullptr;
    label->setColor(element.color);
    label->setOpacity(element.opacity);
    if (element.outline > 0)
        label->enableOutline(element.outlineColor, element.outline);
    if (element.shadow)
        label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
    label->setTextColor(element.textColor);
    return label;
}

void RichTextMY::appendPiece(engine::Node* piece, engine::Node* underline)
{
    elementRenders.back().push_back({piece, underline});
}

// Fits the text into the current row and carries the remainder to new rows until none is left.
// Rows are cut between characters, not words.
void RichTextMY::layoutText(const RichElementMYText& element)
{
    std::string rest = element.text;
    while (!rest.empty()) {
        engine::Node* label = makeLabel(element, rest);
        if (!label)
            return;
        const float width = label->getContentSize().width;
        leftSpaceWidth -= width;
        std::string shown = rest;
        if (leftSpaceWidth < 0.0f) {
            const std::size_t count = characterCount(rest);
            const float overflow = -leftSpaceWidth;
            // Estimates the fit from the average character width. Ten characters 300 wide on an
            // empty row of 200 overflow by 100, so (1 - 100/300) * 10 = 6.67 keeps 6. The max with
            // 0 is needed when the row was already overfull: the formula then goes negative, and a
            // negative double must not be cast to an unsigned type.
            auto keep =
                static_cast<std::size_t>(std::max(0.0, (1.0 - double(overflow) / double(width)) * double(count)));
            // A character wider than an empty row goes alone on that row, so every row takes at least one.
            if (keep == 0 && elementRenders.back().empty())
                keep = 1;
            // Text without any character start cannot be split, so it is taken whole and the loop
            // still ends.
            const std::size_t bytes = count == 0 ? rest.size() : bytesOfCharacters(rest, keep);
            shown = rest.substr(0, bytes);
            rest = rest.substr(bytes);
            // Nothing fitted on a row already in use: no label is made, and the same text is tried
            // again on the next row.
            label = shown.empty() ? nullptr : makeLabel(element, shown);
        } else {
            rest.clear();
        }
        if (label) {
            engine::Node* underline = nullptr;
            if (element.underlineSize > 0) {
                const engine::Color4B colour =
                    element.underlineColor.a != 0 ? element.underlineColor : element.textColor;
                underline = engine::LayerColor::create(colour, label->getContentSize().width,
                                                       static_cast<float>(element.underlineSize));
            }
            if (element.touchCallback) {
                // Entries are made per label, so a link broken over several rows can be touched on
                // each of its parts.
                touchCallbacks[label] = element.touchCallback;
                pieceTags[label] = element.tag;
            }
            appendPiece(label, underline);
        }
        // A new row is opened only for remaining text; otherwise the next element continues on
        // this one.
        if (!rest.empty())
            addNewLine();
    }
}

// Nodes are not split. One that does not fit moves whole to a new row, and if it is wider than
// that row too, it runs past the edge.
void RichTextMY::layoutNode(engine::Node* node)
{
    const float width = node->getContentSize().width * node->getScaleX();
    leftSpaceWidth -= width;
    if (leftSpaceWidth < 0.0f) {
        addNewLine();
        leftSpaceWidth -= width;
    }
    appendPiece(node, nullptr);
}

void RichTextMY::formatText()
{
    if (!formatTextDirty)
        return;
    // The two maps are keyed by label pointers, so they must be emptied together with the labels;
    // the touch handlers would otherwise use labels of the previous layout.
    elementRenderersContainer->removeAllChildren();
    elementRenders.clear();
    touchCallbacks.clear();
    pieceTags.clear();
    addNewLine();
    for (RichElementMY* element : richElements) {
        switch (element->type) {
        case RichElementMY::TEXT: layoutText(static_cast<const RichElementMYText&>(*element)); break;
        case RichElementMY::IMAGE:
            if (engine::Sprite* picture =
                    engine::Sprite::create(static_cast<const RichElementMYImage&>(*element).filePath)) {
                picture->setColor(element->color);
                picture->setOpacity(element->opacity);
                layoutNode(picture);
            }
            break;
        case RichElementMY::CUSTOM:
            if (engine::Node* node = static_cast<const RichElementMYCustomNode&>(*element).customNode)
                layoutNode(node);
            break;
        default: break;
        }
    }
    formarRenderers();
    formatTextDirty = false;
}

void RichTextMY::formarRenderers()
{
    textHeight = 0.0f;
    // Rows run down from the top edge, with y pointing up. In a height of 100, rows of 20 and 30
    // with a verticalSpace of 4 have their bottoms at 76 and 42. textHeight adds up the row
    // heights without the gaps, here 50.
    float y = getContentSize().height;
    for (const std::vector<Piece>& row : elementRenders) {
        // The tallest piece must be known before any is placed, since the pieces of a row share a
        // bottom edge.
        float rowHeight = 0.0f;
        for (const Piece& piece : row)
            rowHeight = std::max(rowHeight, piece.node->getContentSize().height * piece.node->getScaleY());
        textHeight += rowHeight;
        y -= rowHeight + verticalSpace;
        float x = 0.0f;
        for (const Piece& piece : row) {
            piece.node->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            piece.node->setPosition(x, y);
            // A node placed by an earlier layout moves over to this one.
            piece.node->removeFromParentAndCleanup(false);
            elementRenderersContainer->addChild(piece.node, 1);
            if (piece.underline) {
                piece.underline->setPosition(x, y - 1.0f);
                elementRenderersContainer->addChild(piece.underline);
            }
            x += piece.node->getContentSize().width * piece.node->getScaleX();
        }
    }
    // The container takes the widget's size and not the text's, so getVirtualRendererSize reports
    // the widget's size as of the last layout.
    const engine::Size size = getContentSize();
    elementRenderersContainer->setContentSize(size);
    elementRenderersContainer->setPosition(size.width / 2.0f, size.height / 2.0f);
    elementRenders.clear();
}

void RichTextMY::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform, bool parentDirty)
{
    if (!isEnabled())
        return;
    // Layout waits until the widget is drawn, so several changes to the list cost one pass. Until
    // then textHeight and the touch maps describe the previous layout.
    formatText();
    engine::ui::Widget::visit(renderer, parentTransform, parentDirty);
}

void RichTextMY::setAnchorPoint(const engine::Vec2& anchor)
{
    engine::ui::Widget::setAnchorPoint(anchor);
    // The container does not exist until init has made it, so an earlier call sets only the
    // widget's own anchor.
    if (elementRenderersContainer)
        elementRenderersContainer->setAnchorPoint(anchor);
}

engine::Size RichTextMY::getVirtualRendererSize() const { return elementRenderersContainer->getContentSize(); }

void RichTextMY::ignoreContentAdaptWithSize(bool ignore)
{
    if (ignore != isIgnoreContentAdaptWithSize()) {
        formatTextDirty = true;
        engine::ui::Widget::ignoreContentAdaptWithSize(ignore);
    }
}

// Claims the touch only when it lands on a piece with a callback. The bounding box is in the
// parent's coordinates, so the touch is converted to the parent's space and not the piece's.
bool RichTextMY::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    for (const auto& entry : touchCallbacks) {
        engine::Node* piece = entry.first;
        if (piece->getBoundingBox().containsPoint(piece->getParent()->convertToNodeSpace(touch->getLocation())))
            return true;
    }
    return false;
}

// Goes by the point of release alone: the piece under it is the one that fires, even if the touch
// began on another, and a release elsewhere does nothing.
void RichTextMY::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    for (const auto& entry : touchCallbacks) {
        engine::Node* piece = entry.first;
        if (!piece->getBoundingBox().containsPoint(piece->getParent()->convertToNodeSpace(touch->getLocation())))
            continue;
        // Tag and callback are copied and the loop is left right after the call, so the callback
        // may change the text or the maps without pulling them from under this code.
        const std::string tag = pieceTags[piece];
        const RichElementMYText::TouchCallback callback = entry.second;
        if (!tag.empty())
            callback(tag);
        return;
    }
}
