// What the head's helmets, hats and masks do after assembly, and the colour sets of zombie 101.
#include "module/hunt/heads/HeadSlots.h"
#include "module/hunt/heads/ZombieHead.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVLog.h"

#include <utility>

namespace {

/// Zombie 101's template: the one head the colour sets re-skin.
constexpr int32_t kZombie101Template = 110;

/// The frames of the kind's animated hat, or nullptr when its hat stays still.
const char* hatFramesOf(int32_t actorTemplate)
{
    const zombie_heads::HeadKind* kind = zombie_heads::headKindFor(actorTemplate);
    return kind ? kind->hatFrames : nullptr;
}

} // namespace

void ZombieHead::armorGotDamaged()
{
    if (damagedHelmetFrame.empty() || !headwearSprite)
        return;
    VorbelUtil::changeFrameForSprite(headwearSprite.get(), damagedHelmetFrame);
    // The damaged stage is shown once; later hits change nothing.
    damagedHelmetFrame.clear();
}

void ZombieHead::armorBroken()
{
    if (!armorBreakSprite)
        return;
    armorBreakSprite->setVisible(true);
    armorBreakSprite->setScaleY(0.3f);
    armorBreakSprite->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
}

void ZombieHead::startHatAnimation()
{
    const char* frames = hatFramesOf(actorTemplate);
    if (!frames || !headwearSprite)
        return;
    headwearSprite->stopAllActions();
    std::vector<engine::SpriteFrame*> animationFrames;
    for (int k = 1; k <= 3; ++k) {
        // A missing frame is left out of the run; the hat keeps pulsing.
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::instance().getSpriteFrameByName(zombie_heads::partFrame(frames, k)))
            animationFrames.push_back(frame);
    }
    if (!animationFrames.empty())
        headwearSprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(animationFrames, 0.1f))));
    headwearSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f))));
}

void ZombieHead::stopHatAnimation()
{
    const char* frames = hatFramesOf(actorTemplate);
    if (!frames || !headwearSprite)
        return;
    headwearSprite->stopAllActions();
    VorbelUtil::changeFrameForSprite(headwearSprite.get(), zombie_heads::partFrame(frames, 0));
    headwearSprite->setScale(1.0f);
}

std::shared_ptr<engine::Sprite> ZombieHead::giveHalloweenMask1()
{
    return std::exchange(halloweenMask1, nullptr);
}

std::shared_ptr<engine::Sprite> ZombieHead::giveHalloweenMask2()
{
    return std::exchange(halloweenMask2, nullptr);
}

void ZombieHead::ZombieSetOrange_101()
{
    reskinZombie101("zombie_101O_head_");
}

void ZombieHead::ZombieSetRed_101()
{
    reskinZombie101("zombie_101R_head_");
}

void ZombieHead::reskinZombie101(const char* prefix)
{
    if (actorTemplate != kZombie101Template) {
        qv::log("ZombieHead: template %d has no colour sets", actorTemplate);
        return;
    }
    for (const zombie_heads::FaceStep& step : zombie_heads::faceSteps(zombie_heads::FaceSet::Standard)) {
        if (step.slot == zombie_heads::FaceSlot::ExchangeD) {
            if (zombie_heads::headRandomUnit() < 0.5f)
                std::swap(faceD1, faceD2);
            continue;
        }
        const std::shared_ptr<engine::Sprite>& sprite = this->*zombie_heads::slotMember(step.slot);
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(zombie_heads::facePicture(prefix, step.pair));
        // Only the rectangle moves: the colour frames lie in the yellow set's texture.
        if (sprite && frame)
            sprite->setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    }
}
