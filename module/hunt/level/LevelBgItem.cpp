#include "module/hunt/level/LevelBgItem.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>

namespace {

constexpr float kPictureHeight = 160.0f;
constexpr float kHeightWithoutPicture = 200.0f;
/// Degrees of skew at full strength, and the seconds of a sway and of its recovery.
constexpr float kSwaySkew = 6.0f;
constexpr float kSwaySeconds = 0.6f;
constexpr float kRecoverySeconds = 1.2f;

} // namespace

std::shared_ptr<LevelBgItem> LevelBgItem::createWithType(LevelBgItemTypes type, int variant)
{
    const char* holder = type <= LevelBgItemTypeSnowFrontItem ? "snow_bg_empty.png" : "city_bg_empty.png";
    auto item = qv_engine_allocator<LevelBgItem>::alloc();
    if (!item || !item->initWithSpriteFrameName(holder))
        return nullptr;
    item->itemType = type;
    item->setAnchorPoint({0.0f, 0.0f});
    switch (type) {
    case LevelBgItemTypeSnowTree: {
        auto top = QVUtils::createSprite(QVUtils::sprintf("snow_palm_top_%d.png", variant), {0.0f, 0.0f}, 1.0f, {0.5f, 0.0f});
        auto trunk = QVUtils::createSprite("snow_palm_bottom.png", {0.0f, 0.0f}, 1.0f, {0.5f, variant == 3 ? 0.0f : 1.0f});
        if (trunk) {
            trunk->setScaleY(variant == 3 ? -6.0f : 6.0f);
            item->addChild(trunk);
        }
        if (top)
            item->addChild(top);
        item->picture = top;
        item->recordedWidth = 160.0f;
        break;
    }
    case LevelBgItemTypeSnowFrontItem:
        item->picture = QVUtils::createSprite(QVUtils::sprintf("snow_front_item_%d.png", variant), {0.0f, 0.0f}, 1.0f,
                                              {0.5f, 0.0f});
        if (item->picture) {
            item->picture->setScale(1.5f + VorbelMathUtil::randomFloatFrom(0.0f, 1.0f));
            item->addChild(item->picture);
        }
        item->recordedWidth = 200.0f;
        break;
    case LevelBgItemTypeCityBuilding:
    case LevelBgItemTypeCityFrontBuilding:
        item->picture = QVUtils::createSprite(QVUtils::sprintf("city_bg_object_%d.png", variant), {0.0f, 0.0f},
                                              type == LevelBgItemTypeCityFrontBuilding ? 2.0f : 1.0f, {0.0f, 0.0f});
        if (item->picture) {
            if (type == LevelBgItemTypeCityFrontBuilding)
                item->picture->setColor(engine::Color3B{150, 150, 150});
            item->addChild(item->picture);
        }
        item->recordedWidth = 300.0f;
        break;
    default: return nullptr;
    }
    if (VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) < 0.5f)
        item->setScaleX(-item->getScaleX());
    return item;
}

float LevelBgItem::itemWidth() const { return recordedWidth * std::abs(getScaleX()); }

float LevelBgItem::spriteHeight() const
{
    return picture ? picture->getScaleY() * kPictureHeight : kHeightWithoutPicture;
}

void LevelBgItem::addWindWithRatio(float strength, bool towardRight)
{
    if (swaying)
        return;
    swaying = true;
    ++swaysStarted;
    windStrength = strength;
    windTowardRight = towardRight;
    const float skew = (towardRight ? kSwaySkew : -kSwaySkew) * strength;
    runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::SkewTo::create(kSwaySeconds, skew, 0.0f)),
                                       engine::EaseSineInOut::create(engine::SkewTo::create(kRecoverySeconds, 0.0f, 0.0f)),
                                       engine::CallFunc::create([this] {
                                           swaying = false;
                                           windStrength = 0.0f;
                                       })));
}
