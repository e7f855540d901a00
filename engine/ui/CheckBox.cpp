#include "engine/ui/CheckBox.h"

#include "engine/render/Sprite.h"

namespace engine::ui {

CheckBox* CheckBox::create()
{
    auto* box = new CheckBox();
    return autoreleaseIfInitialized(box, box->init());
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type)
{
    CheckBox* box = create();
    if (box)
        box->loadTextures(background, cross, type);
    return box;
}

bool CheckBox::init()
{
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross, TextureResType type)
{
    _background = replacePicture(_background, background, type, -1);
    _cross = replacePicture(_cross, cross, type, 0);
    updateSizeFromPicture();
    centrePicture(_background);
    centrePicture(_cross);
    setSelected(_selected);
}

Size CheckBox::pictureSize() const { return _background ? _background->getContentSize() : getCustomSize(); }

void CheckBox::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    centrePicture(_background);
    centrePicture(_cross);
}

void CheckBox::setSelected(bool selected)
{
    _selected = selected;
    if (_cross)
        _cross->setVisible(selected);
}

void CheckBox::releaseUpEvent()
{
    Widget::releaseUpEvent();
    setSelected(!_selected);
    if (_callback)
        _callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
}

} // namespace engine::ui
