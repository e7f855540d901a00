#include "engine/ui/EditBox.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/LabelMetrics.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Utf8.h"

#include <algorithm>

namespace engine::ui {

namespace {

constexpr const char* kPasswordBullet = "\u25CF";
/// Space between the box's left edge and its text.
constexpr float kTextInset = 5.0f;

EditBox*& editingBox()
{
    static EditBox* box = nullptr;
    return box;
}

Scale9Sprite* makeBackground(const std::string& name, TextureResType type)
{
    if (name.empty())
        return nullptr;
    Scale9Sprite* background = nullptr;
    if (type == TextureResType::PLIST) {
        background = Scale9Sprite::createWithSpriteFrameName(name);
    } else if (Texture2D* texture = TextureCache::instance().addImage(name)) {
        background = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(name, Rect(Vec2(), texture->getContentSize())));
    }
    if (!background)
        logMessage("EditBox", "background not found: %s", name.c_str());
    return background;
}

/// The longest start (or end) of the text whose advances fit the width; the box's label is a system font.
std::string fitOneLine(const std::string& text, float width, float fontSize, bool keepEnd)
{
    const SizedFontMetrics metrics(fontSize);
    const std::u32string points = utf8ToCodePoints(text);
    float used = 0.0f;
    std::size_t kept = 0;
    for (; kept < points.size(); ++kept) {
        used += metrics.advance(points[keepEnd ? points.size() - 1 - kept : kept]);
        if (used > width)
            break;
    }
    if (kept == points.size())
        return text;
    const std::u32string_view view(points);
    return codePointsToUtf8(keepEnd ? view.substr(points.size() - kept) : view.substr(0, kept));
}

} // namespace

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type)
{
    auto* box = new EditBox();
    return autoreleaseIfInitialized(box, box->initWithSize(size, background, type));
}

bool EditBox::initWithSize(const Size& size, const std::string& background, TextureResType type)
{
    if (size.width <= 0.0f || size.height <= 0.0f || !Widget::init())
        return false;
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(false);
    _background = makeBackground(background, type);
    if (_background)
        addChild(_background, -1);
    _label = Label::createWithSystemFont("", "Arial", _fontSize);
    _label->setAnchorPoint(Vec2(0.0f, 0.5f));
    addChild(_label);
    setContentSize(size);
    return true;
}

EditBox::~EditBox()
{
    if (editingBox() == this)
        editingBox() = nullptr;
}

EditBox* EditBox::getEditingBox() { return editingBox(); }

void EditBox::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    if (_background) {
        _background->setPreferredSize(getContentSize());
        _background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    if (_label) {
        _label->setPosition(kTextInset, getContentSize().height / 2);
        refreshLabel();
    }
}

std::string EditBox::accept(const std::string& text) const
{
    std::string kept = text;
    if (_inputMode != InputMode::ANY)
        kept.erase(std::remove_if(kept.begin(), kept.end(), [](char c) { return c == '\n' || c == '\r'; }), kept.end());
    if (_maxLength > 0)
        kept = utf8Prefix(kept, static_cast<std::size_t>(_maxLength));
    return kept;
}

void EditBox::setText(const std::string& text)
{
    _text = accept(text);
    refreshLabel();
}

void EditBox::changeText(std::string text)
{
    text = accept(text);
    if (text == _text)
        return;
    _text = std::move(text);
    refreshLabel();
    if (_delegate)
        _delegate->editBoxTextChanged(this, _text);
}

void EditBox::setPlaceHolder(const std::string& text)
{
    _placeholder = text;
    refreshLabel();
}

void EditBox::setFontName(const std::string& font) { _label->setSystemFontName(font); }

void EditBox::setFontSize(float size)
{
    _fontSize = size;
    refreshLabel();
}

void EditBox::setFontColor(const Color4B& color)
{
    _fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    _placeholderColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontSize(float size)
{
    _placeholderFontSize = size;
    refreshLabel();
}

void EditBox::setInputMode(InputMode mode)
{
    _inputMode = mode;
    setText(_text);
}

void EditBox::setInputFlag(InputFlag flag)
{
    _inputFlag = flag;
    refreshLabel();
}

void EditBox::setMaxLength(int characters)
{
    _maxLength = characters;
    setText(_text);
}

void EditBox::refreshLabel()
{
    if (_text.empty()) {
        _shown = _placeholder;
    } else if (_inputFlag == InputFlag::PASSWORD) {
        _shown.clear();
        for (std::size_t i = utf8Length(_text); i > 0; --i)
            _shown += kPasswordBullet;
    } else {
        _shown = _text;
    }
    if (!_label)
        return;
    const bool placeholder = _text.empty();
    const float fontSize = placeholder ? _placeholderFontSize : _fontSize;
    const float width = std::max(0.0f, getContentSize().width - 2 * kTextInset);
    _label->setSystemFontSize(fontSize);
    _label->setTextColor(placeholder ? _placeholderColor : _fontColor);
    if (_inputMode == InputMode::ANY) {
        _label->setDimensions(width, 0);
        _label->setString(_shown);
        return;
    }
    // One line, never wrapped: typing happens at the end, so typed text keeps its end in view; the
    // placeholder is read from its start.
    _label->setDimensions(0, 0);
    _label->setString(fitOneLine(_shown, width, fontSize, !placeholder));
}

const std::string& EditBox::getDisplayedText() const { return _shown; }

void EditBox::openKeyboard()
{
    if (_editing || !isEnabled())
        return;
    if (EditBox* other = editingBox())
        other->closeKeyboard();
    _editing = true;
    editingBox() = this;
    if (_delegate)
        _delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard()
{
    if (!_editing)
        return;
    _editing = false;
    if (editingBox() == this)
        editingBox() = nullptr;
    // The delegate may drop the box; keep it to the end of the call.
    retain();
    if (_delegate)
        _delegate->editBoxEditingDidEnd(this);
    if (_delegate)
        _delegate->editBoxReturn(this);
    release();
}

void EditBox::injectText(const std::string& typed)
{
    openKeyboard();
    if (!_editing)
        return;
    changeText(_text + typed);
}

void EditBox::injectBackspace()
{
    if (!_editing || _text.empty())
        return;
    changeText(utf8Prefix(_text, utf8Length(_text) - 1));
}

void EditBox::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    if (!enabled)
        closeKeyboard();
}

void EditBox::releaseUpEvent()
{
    Widget::releaseUpEvent();
    openKeyboard();
}

void EditBox::onExit()
{
    closeKeyboard();
    Widget::onExit();
}

} // namespace engine::ui
