/*
 * Plays short pop-and-fade signs as children of two blank sprites. A pick-up makes an icon and a
 * plus one that remove themselves, so calls need no shared state. A weapon change keeps its icon
 * and label in fields instead, because the next change has to clear them before it builds its own.
 */
#include "module/hunt/controls/PickUpIndicator.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

using namespace engine;

namespace {

const char* pickUpFrame(int id)
{
    switch (id) {
    case 5: return "tranquilizer_ammo_icon.png";
    case 7: return "tesla_ammo_icon.png";
    case 8: return "freezer_ammo_icon.png";
    case 20: return "trap_normal_icon.png";
    case 21: return "trap_flying_icon.png";
    default: return "net_ammo_icon.png";
    }
}

// Unlisted ids fall back to the harpoon picture here, but to the net picture in the pick-up
// lookup.
const char* weaponFrame(int id)
{
    switch (id) {
    case 4: return "net_ammo_icon.png";
    case 5:
    case 9: return "tranquilizer_ammo_icon.png";
    case 7: return "tesla_ammo_icon.png";
    case 8: return "freezer_ammo_icon.png";
    default: return "harpoon_ammo_icon.png";
    }
}

// Settling back to scale 1 takes a fixed 0.1 s on top of the duration, so popTo(1.2f, 0.2f) lasts
// 0.3 s.
FiniteTimeAction* popTo(float peak, float duration)
{
    return Sequence::create(EaseSineOut::create(ScaleTo::create(duration, peak)), EaseSineIn::create(ScaleTo::create(0.1f, 1.0f)));
}

} // namespace

std::shared_ptr<PickUpIndicator> PickUpIndicator::create()
{
    return qv_engine_allocator<PickUpIndicator>::allocWith([](PickUpIndicator& made) {
        if (!hunt_sprites::initWithFrameOrEmpty(made, "empty.png"))
            return false;
        made.setAnchorPoint(Vec2(0, 0));
        return true;
    });
}

void PickUpIndicator::addPickedUpItemWithId(int itemId)
{
    auto icon = hud_pieces::sprite(pickUpFrame(itemId), this, Vec2(-38, 0));
    icon->setScale(0.5f);
    icon->setOpacity(0);
    // 0.2 s of pop, 0.15 s of hold and 0.2 s of fade: the icon is gone after 0.55 s, just before
    // the plus one at 0.6 s.
    icon->runAction(Sequence::create(Spawn::create(popTo(1.2f, 0.1f), FadeTo::create(0.1f, 255)), DelayTime::create(0.15f),
                                     EaseSineIn::create(FadeTo::create(0.2f, 0)), RemoveSelf::create()));
    auto sign = hud_pieces::sprite("plus_one_ammo.png", this, Vec2(10, -100));
    sign->setScale(0.5f);
    sign->setOpacity(0);
    sign->runAction(Sequence::create(Spawn::create(EaseSineOut::create(MoveTo::create(0.2f, Vec2(10, 0))), popTo(1.2f, 0.2f),
                                                   FadeTo::create(0.2f, 255)),
                                     DelayTime::create(0.1f), EaseSineIn::create(FadeTo::create(0.2f, 0)), RemoveSelf::create()));
}

std::shared_ptr<WeaponChangeIndicator> WeaponChangeIndicator::create()
{
    return qv_engine_allocator<WeaponChangeIndicator>::allocWith([](WeaponChangeIndicator& made) { return made.init(); });
}

bool WeaponChangeIndicator::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint(Vec2(0, 0));
    skipNextChange = true;
    return true;
}

void WeaponChangeIndicator::weaponChanged(EquipmentIds weaponId)
{
    // The flag is used up by whatever weapon comes first, even no weapon, and before the sound is
    // played.
    if (skipNextChange) {
        skipNextChange = false;
        return;
    }
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_change_02.aifc", 1.0f);
    // The earlier icon may still be animating. Resetting the field alone would leave it attached
    // to this node, so it is stopped and detached first.
    if (weaponIcon) {
        weaponIcon->stopAllActions();
        weaponIcon->removeFromParent();
        weaponIcon.reset();
    }
    if (weaponNameText) {
        weaponNameText->removeFromParent();
        weaponNameText.reset();
    }
    // Comes after the clean-up, so switching to no weapon still plays the sound and takes the old
    // sign away.
    if (weaponId == EquipmentIdNoWeapon)
        return;
    // An id without table info gives an empty name, and the icon is shown all the same.
    const auto info = ItemsInfo::infoWithEquipmentId(weaponId);
    const std::string name = info ? TextManager::sharedManager()->localizedStringForKey(info->gameplayName) : std::string();
    weaponIcon = hud_pieces::sprite(weaponFrame(weaponId), this, Vec2(-5, -100));
    weaponIcon->setScale(0.5f);
    weaponIcon->setOpacity(0);
    // No RemoveSelf here: the icon stays attached at opacity 0 until the next change detaches it.
    // Both sequences add up to 0.75 s, so icon and name vanish together.
    weaponIcon->runAction(Sequence::create(
        Spawn::create(popTo(1.2f, 0.1f), FadeTo::create(0.1f, 255), EaseSineOut::create(MoveTo::create(0.1f, Vec2(-5, 0)))),
        DelayTime::create(0.3f), EaseSineIn::create(FadeTo::create(0.25f, 0))));
    weaponNameText = TextContainer::create(name, 0, 0.5f, true, 0.0f, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
    if (weaponNameText) {
        // Passes the container's opacity on to its children, so that the fades below reach them
        // too.
        weaponNameText->setCascadeOpacityEnabled(true);
        weaponNameText->setAnchorPoint(Vec2(0, 0));
        weaponNameText->setPosition(Vec2(25, 0));
        weaponNameText->setScale(1.1f);
        weaponNameText->setOpacity(0);
        addChild(weaponNameText.get());
        weaponNameText->runAction(Sequence::create(
            DelayTime::create(0.1f), Spawn::create(EaseSineOut::create(ScaleTo::create(0.1f, 1.0f)), FadeTo::create(0.1f, 255)),
            DelayTime::create(0.3f), EaseSineIn::create(FadeTo::create(0.25f, 0)), RemoveSelf::create()));
    }
}
