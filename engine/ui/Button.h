#pragma once
// The button: three pictures (normal, pressed, disabled) and a title.

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Label;

namespace ui {

/// A widget showing its normal, pressed or disabled picture by state (the normal one when a state has
/// none), with an optional title label centred on it. Its size follows the normal picture.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    /// The picture shown now, or nullptr.
    Sprite* getShownPicture() const;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    /// The title label, made on first use.
    Label* getTitleLabel();

    /// When on, the pressed button scales its pictures by the zoom scale (0.1 = 10 % larger).
    void setPressedActionEnabled(bool enabled) { _zoomOnPress = enabled; onPressStateChanged(); }
    bool isPressedActionEnabled() const { return _zoomOnPress; }
    void setZoomScale(float scale) { _zoomScale = scale; onPressStateChanged(); }
    float getZoomScale() const { return _zoomScale; }

    void setContentSize(const Size& size) override;

protected:
    Button() = default;
    Size pictureSize() const override;
    void onPressStateChanged() override;
    void onEnabledChanged() override { onPressStateChanged(); }

private:
    void layoutChildren();

    Sprite* _normal = nullptr;
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    Label* _title = nullptr;
    bool _zoomOnPress = false;
    float _zoomScale = 0.1f;
};

} // namespace ui
} // namespace engine
