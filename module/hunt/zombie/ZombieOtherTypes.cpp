// The practice dummy, which every template without a body of its own gets too.
#include "module/hunt/zombie/Zombie.h"

#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/ui/VorbelUtil.h"

void Zombie::ZombieInit_Other()
{
    auto& v = zombie_setup::values();
    v.legLengthRight = v.legLengthLeft = 8.0f;
    v.footLengthRight = v.footLengthLeft = 11.0f;
    v.shoulderLengthRight = v.shoulderLengthLeft = 13.0f;
    v.armLengthRight = v.armLengthLeft = 15.0f;
    v.movementSpeedRatio = v.movementSpeedRunningRatio = 1.0f;
    harpoonCannotNail = true;
    tranquilizerRatio = 0.0f;
    baseScaleX = 1.1f;
    setScale(1.1f);
    isDummy = true;
    startHitPoints = 1;

    auto make = [](const char* name) { return hunt_sprites::spriteOrEmpty(name); };
    torsoSprite = make("zombie_dummy_torso.png");
    for (std::size_t i = 0; i < 2; ++i) {
        thighSprites[i] = make("zombie_dummy_leg.png");
        shinSprites[i] = make("zombie_dummy_foot.png");
        upperArmSprites[i] = make("zombie_dummy_shoulder.png");
        lowerArmSprites[i] = make("zombie_dummy_arm.png");
    }
    if (auto stick = make("zombie_dummy_stick.png"); stick && torsoSprite) {
        torsoSprite->addChild(stick.get(), -1);
        stick->setPosition(0.0f, 10.0f);
    }
    if (head)
        head->setPosition(head->headPosition);
    auto set = [](const std::shared_ptr<engine::Sprite>& s, const engine::Vec2* position, const engine::Vec2& anchor) {
        if (!s)
            return;
        if (position)
            s->setPosition(*position);
        s->setAnchorPoint(anchor);
    };
    const engine::Vec2 legNear{-3, -2}, legFar{1, 2}, shoulderNear{-4, 19}, shoulderFar{1, 21};
    set(torsoSprite, nullptr, {0.46875f, 0.225f});
    set(thighSprites[0], &legNear, {0.325f, 0.5416667f});
    set(thighSprites[1], &legFar, {0.325f, 0.5416667f});
    set(shinSprites[0], nullptr, {0.175f, 0.25f});
    set(shinSprites[1], nullptr, {0.175f, 0.25f});
    set(upperArmSprites[0], &shoulderNear, {0.2291667f, 0.5f});
    set(upperArmSprites[1], &shoulderFar, {0.2291667f, 0.5f});
    set(lowerArmSprites[0], nullptr, {0.125f, 0.8333333f});
    set(lowerArmSprites[1], nullptr, {0.125f, 0.8333333f});
    zombie_setup::tintFarSide(*this);
}
