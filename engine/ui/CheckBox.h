#pragma once
// The check box: a background and a cross that a tap turns on and off.

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

/// A widget whose selection a tap toggles; the cross picture shows while selected. Its size follows the
/// background picture.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& cross, TextureResType type = TextureResType::LOCAL);
    /// Changes the selection without an event.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    /// Called after a tap changed the selection.
    void addEventListener(Callback callback) { _callback = std::move(callback); }
    Sprite* getCross() const { return _cross; }

    void setContentSize(const Size& size) override;

protected:
    CheckBox() = default;
    Size pictureSize() const override;
    void releaseUpEvent() override;

private:
    Sprite* _background = nullptr;
    Sprite* _cross = nullptr;
    bool _selected = false;
    Callback _callback;
};

} // namespace engine::ui
