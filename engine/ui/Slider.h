#pragma once
// The slider: a bar, a ball that follows the finger, and a percentage.

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

/// A widget whose percentage (0 to the maximum) follows a touch along its width: a touch that begins on
/// it, and its moves, set the percentage from the touch's x. Its size follows the bar picture.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);

    /// Sets the percentage, clamped to 0..maximum, without an event.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    /// The top of the range (100 by default; at least 1).
    void setMaxPercent(int maximum);
    int getMaxPercent() const { return _maxPercent; }
    void addEventListener(Callback callback) { _callback = std::move(callback); }
    Sprite* getBall() const { return _ball; }

    void setContentSize(const Size& size) override;

protected:
    Slider() = default;
    Size pictureSize() const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;

private:
    void followTouch(const Touch* touch);
    void layoutChildren();
    void report(EventType type);

    Sprite* _bar = nullptr;
    Sprite* _progress = nullptr;
    Sprite* _ball = nullptr;
    int _percent = 0;
    int _maxPercent = 100;
    Callback _callback;
};

} // namespace engine::ui
