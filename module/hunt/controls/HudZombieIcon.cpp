/*
 * Assembles an icon from two heads, an arrow, a cross and a notice mark, and animates its changes
 * of state. Showing, hiding and removal scale the whole icon, while mood and escape act on the
 * parts, so the two kinds of tween do not collide. Flags record the state as soon as a change is
 * asked for, ahead of the tween, and make repeated calls harmless. The owner picks a side and
 * supplies the target point for the arrow.
 */
#include "module/hunt/controls/HudZombieIcon.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <cmath>

// Both arguments are ignored, so every icon starts with the same look.
std::shared_ptr<HudZombieIcon> HudZombieIcon::createWithZombieType(int, int)
{
    return qv_engine_allocator<HudZombieIcon>::allocWith([](HudZombieIcon& made) { return made.initIcon(); });
}

bool HudZombieIcon::initIcon()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty_hud.png"))
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    normalHead = hud_pieces::sprite("normal_zombie_head_icon_1.png", this);
    scaredHead = hud_pieces::sprite("normal_zombie_head_icon_1_scared.png", this);
    scaredHead->setVisible(false);
    // The anchor lies outside the sprite, 0.7 of its width before its left edge, so turning the
    // arrow swings it around the head.
    arrow = hud_pieces::sprite("zombie_arrow.png", this, engine::Vec2(0, 0), engine::Vec2(-0.7f, 0.5f));
    escapeCross = hud_pieces::sprite("zombie_cross.png", this);
    escapeCross->setVisible(false);
    noticeMark = hud_pieces::sprite("zombie_notice_mark_hud.png", this);
    noticeMark->setVisible(false);
    setVisible(false);
    setScale(0.1f);
    return true;
}

void HudZombieIcon::showIcon()
{
    if (!iconHidden || permanentlyHidden)
        return;
    iconHidden = false;
    setScale(0.1f);
    setVisible(true);
    // Ends a hide tween still in progress, which would otherwise keep shrinking the icon and then
    // call iconHideTweenComplete.
    stopAllActions();
    runAction(hud_pieces::scaleSineOut(0.15f, 1.0f));
}

void HudZombieIcon::hideIcon()
{
    // An escaped zombie keeps showing its cross.
    if (iconHidden || (escaped && !permanentlyHidden))
        return;
    // Set before the tween ends, so the stacks treat the icon as hidden at once and showIcon can
    // reverse it midway.
    iconHidden = true;
    stopAllActions();
    runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.1f)),
                                       engine::CallFunc::create([this] { iconHideTweenComplete(); })));
}

void HudZombieIcon::hideIconPermanently()
{
    if (permanentlyHidden)
        return;
    // Must be set before hideIcon, which refuses to hide an escaped icon without it. It also
    // blocks any later showIcon.
    permanentlyHidden = true;
    hideIcon();
}

// The icon detaches itself after the 0.15 second shrink, so its owner can drop its pointers right
// away while the parent node still holds it.
void HudZombieIcon::zombieRemoved()
{
    stopAllActions();
    runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.1f)),
                                       engine::RemoveSelf::create()));
}

void HudZombieIcon::zombieEscaped()
{
    if (escaped)
        return;
    escaped = true;
    escapeCross->setVisible(true);
    escapeCross->setScale(0.1f);
    escapeCross->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
    arrow->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.0f)));
    // The mood pulses repeat for ever and would fight the closing tweens unless stopped first.
    noticeMark->stopAllActions();
    noticeMark->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.15f, 0.0f)));
    scaredHead->stopAllActions();
    scaredHead->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 1.0f)));
}

// Shared by the scared and warlike moods, which therefore look the same. Each part needs its own
// action instance, hence the creation inside the loop.
void HudZombieIcon::moodLook()
{
    noticeMark->setVisible(true);
    normalHead->setVisible(false);
    scaredHead->setVisible(true);
    for (engine::Sprite* part : {noticeMark.get(), scaredHead.get()})
        part->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 1.1f)),
                                     engine::EaseSineInOut::create(engine::ScaleTo::create(0.2f, 0.9f)))));
}

void HudZombieIcon::gotScared()
{
    if (scaredShown)
        return;
    scaredShown = true;
    moodLook();
}

void HudZombieIcon::warlike()
{
    if (warlikeShown)
        return;
    warlikeShown = true;
    moodLook();
}

void HudZombieIcon::backToNormal()
{
    // With no mood shown so far, the normal head is already in place.
    if (!scaredShown && !warlikeShown)
        return;
    noticeMark->setVisible(false);
    normalHead->setVisible(true);
    scaredHead->setVisible(false);
    normalHead->stopAllActions();
    scaredHead->stopAllActions();
}

// The first call goes through for either side, because no side has been chosen yet. The mark goes
// towards the middle of the screen, and the heads are mirrored by a negative x scale.
void HudZombieIcon::switcedContainer(bool onRight)
{
    if (sideChosen && onRightSide == onRight)
        return;
    sideChosen = true;
    onRightSide = onRight;
    noticeMark->setPosition(engine::Vec2(onRight ? -40.0f : 40.0f, 0));
    scaredHead->setScaleX(onRight ? 1.0f : -1.0f);
    normalHead->setScaleX(onRight ? -1.0f : 1.0f);
}

void HudZombieIcon::updateArrowRotationWithPosition(const engine::Vec2& screenPoint)
{
    const engine::Vec2 local = convertToNodeSpace(screenPoint);
    // The angle is negated because atan2 counts anticlockwise and node rotation clockwise, and the
    // factor turns radians into degrees. A target straight above gives -90, one straight to the
    // right 0.
    arrow->setRotation(-std::atan2(local.y, local.x) * 57.29578f);
}
