/*
 * Builds background props from one or two pictures and sways some of them by skewing the whole
 * node. A checked factory picks the pictures, scale and sway flag by kind. Each frame, update()
 * turns a running gust into a target, lets a damped spring follow it and adds a slow idle rocking.
 * addWindWithRatio only starts a gust; the motion and the cooldown that blocks the next one belong
 * to update().
 */
#include "module/hunt/level/LevelBgItem.h"

#include "engine/base/Log.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
// As an anchor height this leaves 1/18 of the picture below the node's origin: 10 px of a picture
// 180 px tall.
constexpr float kOneEighteenth = 0.055555556f;

std::shared_ptr<engine::Sprite> addPicture(engine::Node& parent, const std::string& frame, const engine::Vec2& anchor)
{
    auto sprite = hunt_sprites::spriteOrEmpty(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(0.0f, 0.0f);
    parent.addChild(sprite.get());
    return sprite;
}

// Widths before scaling. initWithType sets the scale to 1.2, so variant 1 reports an itemWidth()
// of 444. An unlisted variant counts as 100.
float nearObjectWidth(int variant)
{
    switch (variant) {
    case 1: return 370.0f;
    case 2: return 420.0f;
    case 3: return 410.0f;
    case 4: return 450.0f;
    case 5: return 220.0f;
    default: return 100.0f;
    }
}

} // namespace

std::shared_ptr<LevelBgItem> LevelBgItem::createWithType(LevelBgItemTypes type, int variant)
{
    // The range test relies on the kinds being numbered without gaps. It also matters because
    // initWithType treats every kind it does not name as a far object.
    if (type < LevelBgItemTypeSnowTree || type > LevelBgItemTypeFarLagoonObject) {
        engine::logMessage(qv::kLogTag, "LevelBgItem: no background item of type %d", static_cast<int>(type));
        return nullptr;
    }
    auto item = qv_engine_allocator<LevelBgItem>::alloc();
    if (!item || !item->initWithType(type, variant))
        return nullptr;
    return item;
}

bool LevelBgItem::initWithType(LevelBgItemTypes type, int variant)
{
    swayEnabled = true;
    if (!engine::Sprite::init())
        return false;
    setAnchorPoint({0.0f, 0.0f});
    if (level_pieces::random01() < 0.5f)
        setScaleX(-1.0f);
    // A random start keeps neighbouring props from rocking in step.
    idlePhase = 2.0f * level_pieces::random01();
    itemBaseWidth = 100.0f;
    itemScale = 1.0f;
    const bool city = type == LevelBgItemTypeNearCityObject || type == LevelBgItemTypeFarCityObject;
    const std::string object = QVUtils::sprintf(city ? "city_bg_object_%d.png" : "lagoon_bg_object_%d.png", variant);
    switch (type) {
    case LevelBgItemTypeSnowTree: {
        addPicture(*this, QVUtils::sprintf("snow_palm_top_%d.png", variant), {0.5f, 0.0f});
        // The trunk hangs down from the origin, where the top begins. Variant 3 flips it: a bottom
        // anchor with a negative scale also extends downwards. Neither picture becomes mainSprite,
        // so spriteHeight() gives 200 for a palm.
        auto trunk = addPicture(*this, "snow_palm_bottom.png", {0.5f, variant == 3 ? 0.0f : 1.0f});
        trunk->setScaleY(variant == 3 ? -6.0f : 6.0f);
        break;
    }
    case LevelBgItemTypeSnowFrontItem:
        mainSprite = addPicture(*this, QVUtils::sprintf("snow_front_item_%d.png", variant), {0.5f, 0.0f});
        // The scale lies between 1.5 and 2.5, which makes spriteHeight() 240 to 400.
        mainSprite->setScale(1.5f + level_pieces::random01());
        break;
    case LevelBgItemTypeNearCityObject:
    case LevelBgItemTypeNearLagoonObject: {
        swayEnabled = false;
        itemBaseWidth = nearObjectWidth(variant);
        auto picture = addPicture(*this, object, {0.5f, kOneEighteenth});
        picture->setScale(1.2f);
        itemScale = 1.2f;
        break;
    }
    default: {
        swayEnabled = false;
        mainSprite = addPicture(*this, object, {0.5f, kOneEighteenth});
        mainSprite->setScale(2.0f);
        mainSprite->setPosition(0.0f, variant == 1 || variant == 2 ? -110.0f : variant == 4 ? -130.0f : -250.0f);
        mainSprite->setColor(engine::Color3B{150, 150, 150});
        break;
    }
    }
    scheduleUpdate();
    return true;
}

float LevelBgItem::spriteHeight() const { return mainSprite ? mainSprite->getScaleY() * 160.0f : 200.0f; }

void LevelBgItem::addWindWithRatio(float strength, bool direction)
{
    // A non-finite strength is refused because it would pass straight into the node's skew.
    if (gusting || gustCooldown > 0.0f || !std::isfinite(strength))
        return;
    windDirection = direction;
    windStrength = strength;
    gustProgress = 0.0f;
    gusting = true;
    ++swaysStarted;
}

// Steps are fixed per call and ignore the frame time; only the cooldown is scaled by ratio().
void LevelBgItem::update(float)
{
    if (!swayEnabled)
        return;
    if (gustCooldown > 0.0f)
        gustCooldown -= level_pieces::ratio();
    float target = 0.0f;
    if (gusting) {
        // The rise to 1 takes about 40 calls and the faster return to 2 about 29. The cosine below
        // turns this into a target that goes smoothly from 0 to 1 and back to 0.
        gustProgress += 0.025f;
        if (gustProgress > 1.0f)
            gustProgress += 0.01f;
        if (gustProgress > 2.0f) {
            gusting = false;
            gustCooldown = 200.0f;
        }
        target = (1.0f - std::cos(gustProgress * kPi)) / 2.0f;
        if (!windDirection)
            target = -target;
    }
    // The speed gains 4% of the gap and keeps 97% of itself, so the bend lags, overshoots and dies
    // away. From rest with target 1 the bend is 0.04 after one call and about 0.117 after two.
    bendVelocity = (target - bend) * 0.04f + bendVelocity * 0.97f;
    bend += bendVelocity;
    idlePhase += 0.005f;
    // The cosine repeats every 2, so subtracting 2 wraps the phase without a jump. One idle cycle
    // takes 400 calls.
    if (idlePhase > 2.0f)
        idlePhase -= 2.0f;
    float sway = bend * windStrength * 3.0f;
    float idle = -std::cos(idlePhase * kPi);
    // Mirroring also mirrors the skew, so the sign is turned back to make mirrored props lean with
    // the same wind.
    if (getScaleX() < 0.0f) {
        sway = -sway;
        idle = -idle;
    }
    setSkewX(sway + idle);
}

std::shared_ptr<BackgroundHolder> BackgroundHolder::create()
{
    return qv_engine_allocator<BackgroundHolder>::allocWith([](BackgroundHolder& made) { return made.init(); });
}

// initWithScreenWidth ignores the width, so the result is set up just as by create().
std::shared_ptr<BackgroundHolder> BackgroundHolder::createWithScreenWidth(float width)
{
    return qv_engine_allocator<BackgroundHolder>::allocWith(
        [width](BackgroundHolder& made) { return made.initWithScreenWidth(width); });
}
