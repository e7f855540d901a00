#pragma once
// One tab of the plant level-up popup's strip: the plant's icon, its level as marks and, when the plant
// could be levelled up when last checked, a rocking pointer.

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

class ScalableBgSprite;

class FactoryTabButton : public QVBase<engine::Sprite> {
public:
    static constexpr float kWidth = 148.0f;
    static constexpr float kHeight = 134.0f;

    /// A new tab of the plant 0 to 4, or empty when its set-up fails.
    static std::shared_ptr<FactoryTabButton> createWithItemId(int32_t plant);
    bool init() override;
    virtual bool initWithItemId(int32_t plant);

    /// The selection moved to or away from this tab: its shine turns off or on.
    void toggleSelectionShine();

    int32_t plant = -1;
    std::shared_ptr<engine::Node> container;
    std::shared_ptr<ScalableBgSprite> background;
    std::shared_ptr<ScalableBgSprite> border;
    std::shared_ptr<ScalableBgSprite> pressedBorder;
    std::shared_ptr<ScalableBgSprite> selectionShine;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> iconShadow;
    std::shared_ptr<engine::Sprite> pointer;

protected:
    FactoryTabButton() = default;

private:
    bool settingUp = false;
};

/// The resource icon of plant 0 to 4, empty for any other number.
const char* plantIconFrame(int32_t plant);
