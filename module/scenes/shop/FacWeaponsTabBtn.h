#pragma once
// One weapon item tab of the arsenal's product view in the zombie list: the item's icon, its stock, and
// whether the arsenal can make it yet.

#include <memory>

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

class ScalableBgSprite;
class TextContainer;

class FacWeaponsTabBtn : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<FacWeaponsTabBtn> createWithItemId(int32_t item);
    virtual bool initWithItemId(int32_t item);
    bool init() override;
    /// Shows or hides the shine; the chosen tab has none.
    void toggleShine();

    int32_t itemId = -3;
    std::shared_ptr<engine::Node> contentNode;
    std::shared_ptr<ScalableBgSprite> colourBox;
    std::shared_ptr<ScalableBgSprite> border;
    std::shared_ptr<ScalableBgSprite> pressedBorder;
    std::shared_ptr<ScalableBgSprite> shine;
    std::shared_ptr<engine::Sprite> iconGroup;
    std::shared_ptr<engine::Sprite> ammoGroup;
    std::shared_ptr<ScalableBgSprite> namePlate;
    std::shared_ptr<engine::Sprite> lockIcon;
    std::shared_ptr<TextContainer> plateText;
    bool locked = true;

protected:
    FacWeaponsTabBtn() = default;

private:
    bool settingUpSprite = false;
};
