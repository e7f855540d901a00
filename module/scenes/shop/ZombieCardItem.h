#pragma once
// One card of the shop's zombie collection: the kind's picture and title, description, area, and its taste
// and juiciness, boss skill and level, or five-star award and skill.

#include <memory>

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

class TextContainer;

class ZombieCardItem : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<ZombieCardItem> createWithZombieIdId(int32_t zombieId);
    virtual bool initWithZombieIdId(int32_t zombieId);
    bool init() override;

    static constexpr float kWidth = 296;
    static constexpr float kGap = 30;
    static constexpr float kMargin = 18;

    int32_t cardZombieId = 0;
    std::shared_ptr<engine::Sprite> backgroundSprite;
    std::shared_ptr<engine::Sprite> graphicsSprite;
    std::shared_ptr<engine::Sprite> titleSprite;
    std::shared_ptr<TextContainer> environmentTitle;
    std::shared_ptr<TextContainer> environmentText;
    std::shared_ptr<TextContainer> tasteText;
    int32_t starsShown = 0;

protected:
    ZombieCardItem() = default;

private:
    bool settingUpSprite = false;
};
