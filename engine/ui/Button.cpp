#include "engine/ui/Button.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

Button* Button::create()
{
    auto* button = new Button();
    return autoreleaseIfInitialized(button, button->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    Button* button = create();
    if (button)
        button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init()
{
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    _normal = replacePicture(_normal, name, type, -1);
    updateSizeFromPicture();
    layoutChildren();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    _pressed = replacePicture(_pressed, name, type, -1);
    layoutChildren();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    _disabled = replacePicture(_disabled, name, type, -1);
    layoutChildren();
}

Size Button::pictureSize() const { return _normal ? _normal->getContentSize() : getCustomSize(); }

void Button::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    layoutChildren();
}

Sprite* Button::getShownPicture() const
{
    if (!isEnabled() && _disabled)
        return _disabled;
    if (isEnabled() && isHighlighted() && _pressed)
        return _pressed;
    return _normal;
}

void Button::layoutChildren()
{
    for (Sprite* picture : {_normal, _pressed, _disabled})
        centrePicture(picture);
    if (_title)
        _title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    onPressStateChanged();
}

void Button::onPressStateChanged()
{
    Sprite* shown = getShownPicture();
    const float scale = _zoomOnPress && isHighlighted() ? 1.0f + _zoomScale : 1.0f;
    for (Sprite* picture : {_normal, _pressed, _disabled}) {
        if (!picture)
            continue;
        picture->setVisible(picture == shown);
        picture->setScale(scale);
    }
}

Label* Button::getTitleLabel()
{
    if (!_title) {
        _title = Label::createWithSystemFont("", "Arial", 14);
        addChild(_title, 1);
        _title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    return _title;
}

void Button::setTitleText(const std::string& text) { getTitleLabel()->setString(text); }

std::string Button::getTitleText() const { return _title ? _title->getString() : std::string(); }

void Button::setTitleFontName(const std::string& font) { getTitleLabel()->setSystemFontName(font); }

void Button::setTitleFontSize(float size) { getTitleLabel()->setSystemFontSize(size); }

float Button::getTitleFontSize() const { return _title ? _title->getSystemFontSize() : 14.0f; }

void Button::setTitleColor(const Color3B& color) { getTitleLabel()->setTextColor(Color4B(color, 255)); }

Color3B Button::getTitleColor() const { return _title ? _title->getTextColor().rgb() : Color3B::white(); }

} // namespace engine::ui
