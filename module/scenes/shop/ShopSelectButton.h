#pragma once
// One section tile of the shop's main menu: an icon and a title on a framed tile.

#include <memory>

#include "engine/render/Sprite.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/util/QVBase.h"

class ScalableBgSprite;
class TextContainer;

class ShopSelectButton : public QVBase<engine::Sprite> {
public:
    /// The tile of the section; empty when its sprite cannot be set up.
    static std::shared_ptr<ShopSelectButton> createWithItemId(ShopViews view);
    virtual bool initWithItemId(ShopViews view);
    bool init() override;
    /// Dims the tile; its button is disabled beside it.
    void disableButton();

    ShopViews sectionView = SHOP_VIEW_EQUIPMENT;
    std::shared_ptr<engine::Sprite> iconSprite;
    std::shared_ptr<engine::Sprite> shadowSprite;
    std::shared_ptr<ScalableBgSprite> tileBackground;
    std::shared_ptr<ScalableBgSprite> tileBorder;
    std::shared_ptr<ScalableBgSprite> tileShine;
    std::shared_ptr<TextContainer> titleText;
    bool disabled = false;

private:
    bool settingUpSprite = false;

protected:
    ShopSelectButton() = default;
};
