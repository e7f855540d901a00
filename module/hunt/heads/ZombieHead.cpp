/*
 * Turns a zombie's gameplay record into a finished head node. createWithZombieInfo prepares the
 * node and hands over to initWithZombieInfo, which sets default placement values, looks up the row
 * of the template, lets buildKind fill the face slots and put on the extras, and closes with
 * standardFinish. The order carries data: the extras read the anchor and scale that buildKind has
 * just set, and the finish copies both from the normal face to the others. Faces are added hidden;
 * showing one is left to the expression code.
 */
#include "module/hunt/heads/ZombieHead.h"

#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/heads/HeadKinds.h"
#include "module/hunt/heads/HeadSlots.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

#include <cstdlib>
#include <utility>

using zombie_heads::FaceSlot;
using zombie_heads::HeadKind;
using zombie_heads::HeadPart;
using zombie_heads::PartRole;
using zombie_heads::PartWhen;

namespace {

/// The machine part a zombie drops for its christmas helmet.
constexpr int32_t kChristmasHelmetPartId = 14;

/// A face picture; a frame that is missing leaves an empty sprite in the slot (after the log line), so every
/// slot the kind fills holds a sprite and the expressions never meet an empty one.
std::shared_ptr<engine::Sprite> faceSprite(const std::string& frameName)
{
    if (std::shared_ptr<engine::Sprite> sprite = QVUtils::createSprite(frameName))
        return sprite;
    return QVUtils::createSprite();
}

// Steps run in the order of the set, and that order matters: the exchange swaps two finished
// sprites, so it has to follow the steps that fill faceD1 and faceD2. After a draw of 0.3 faceD1
// holds the d2 picture.
void fillFaceSlots(ZombieHead& head, const HeadKind& kind)
{
    for (const zombie_heads::FaceStep& step : zombie_heads::faceSteps(kind.faceSet)) {
        switch (step.slot) {
        case FaceSlot::ExchangeD:
            if (zombie_heads::headRandomUnit() < 0.5f)
                std::swap(head.faceD1, head.faceD2);
            break;
        case FaceSlot::DrawD: {
            const bool inOrder = zombie_heads::headRandomUnit() < 0.5f;
            head.faceD1 = faceSprite(zombie_heads::facePicture(kind.prefix, inOrder ? "d1" : "d2"));
            head.faceD2 = faceSprite(zombie_heads::facePicture(kind.prefix, inOrder ? "d2" : "d1"));
            break;
        }
        // Each step makes its own sprite, even where two slots share a picture, so hiding one slot
        // leaves the other alone. A new random step needs its own case: slotMember has no field
        // for it, and a null member pointer must not be applied.
        default:
            head.*zombie_heads::slotMember(step.slot) = faceSprite(zombie_heads::facePicture(kind.prefix, step.pair));
            break;
        }
    }
}

// The range test comes before the shift because the mask has sixteen bits and a negative shift is
// undefined. With a mask of 10 (bits 1 and 3), type 3 gives 8 and matches, type 2 gives 4 and does
// not.
bool armorTypeIn(uint16_t armorTypes, int32_t armorType)
{
    return armorType >= 0 && armorType < 16 && (armorTypes & zombie_heads::armorBit(armorType)) != 0;
}

/// The kind's helmet row for the armour type, or nullptr when the kind wears none for it.
const HeadPart* helmetFor(const HeadKind& kind, int32_t armorType)
{
    for (const HeadPart& part : kind.parts)
        if (part.role == PartRole::Helmet && armorTypeIn(part.armorTypes, armorType))
            return &part;
    return nullptr;
}

// Asked for the rows that are not helmets. helmetWorn means that a helmet row matched, even if its
// picture turns out to be missing.
bool isWorn(const HeadPart& part, int32_t armorType, bool helmetWorn, bool maskWanted, bool peakingHead)
{
    switch (part.when) {
    case PartWhen::Always: return true;
    case PartWhen::ArmorTypes: return armorTypeIn(part.armorTypes, armorType);
    case PartWhen::NoHelmet: return !helmetWorn;
    case PartWhen::NoHelmetNoMask: return !helmetWorn && !maskWanted;
    case PartWhen::MaskWanted: return maskWanted;
    case PartWhen::Peaking: return peakingHead;
    }
    return false;
}

void addToHead(ZombieHead& head, const std::shared_ptr<engine::Sprite>& sprite, int32_t zOrder)
{
    if (zOrder == zombie_heads::kPlainAdd)
        head.addChild(sprite);
    else
        head.addChild(sprite, zOrder);
}

void putOn(ZombieHead& head, const HeadPart& part, int32_t armorType)
{
    std::shared_ptr<engine::Sprite> sprite = QVUtils::createSprite(zombie_heads::partFrame(part.frame, armorType));
    // These are stored whether or not the picture exists.
    if (part.damagedFrame)
        head.damagedHelmetFrame = part.damagedFrame;
    if (part.role == PartRole::Mask) {
        head.dropPartId = kChristmasHelmetPartId;
        head.headwearHeight = part.headwearHeight;
    }
    if (!sprite)
        return;
    // The two marker anchors are compared by value, so neither (-1, -1) nor (-2, -2) can serve as
    // a real anchor in a row.
    if (part.anchor == zombie_heads::kFaceAnchor) {
        if (head.faceA1)
            sprite->setAnchorPoint(head.faceA1->getAnchorPoint());
    } else if (!(part.anchor == zombie_heads::kKeepAnchor)) {
        sprite->setAnchorPoint(part.anchor);
    }
    sprite->setPosition(part.position);
    if (part.rotation != 0.0f)
        sprite->setRotation(part.rotation);
    // A helmet follows the size of the face, so its scale is set even when the row says 1: a row
    // scale of 1.5 on a face scale of 0.8 gives 1.2.
    if (part.role == PartRole::Helmet)
        sprite->setScale(part.scale * head.faceScale);
    else if (part.scale != 1.0f)
        sprite->setScale(part.scale);

    switch (part.role) {
    case PartRole::Helmet:
    case PartRole::Headwear:
        head.headwearSprite = sprite;
        addToHead(head, sprite, part.zOrder);
        break;
    case PartRole::Mask:
        head.halloweenMask1 = sprite;
        addToHead(head, sprite, part.zOrder);
        break;
    // The row's zOrder is not used for this role.
    case PartRole::UnderHelmet:
        // The standard finish adds it after the faces.
        head.armorBreakSprite = sprite;
        break;
    case PartRole::Extra:
        addToHead(head, sprite, part.zOrder);
        break;
    }
}

void buildKind(ZombieHead& head, const HeadKind& kind, int32_t armorType, bool maskWanted, bool peakingHead)
{
    fillFaceSlots(head, kind);
    if (head.faceA1)
        head.faceA1->setAnchorPoint(kind.anchor);

    const HeadPart* helmet = helmetFor(kind, armorType);
    const bool wantsMask = kind.readsMask && maskWanted;
    head.hasArmorHelmet = kind.hasArmorHelmet;
    head.peakHeight = kind.peakHeight;
    head.headPosition = kind.headPosition;
    // putOn multiplies a helmet's scale by this value, so it has to be settled before the loop. A
    // kind with 1.0, and 0.8 for helmets, uses 0.8 once a helmet row matches and keeps 1.0
    // otherwise.
    head.faceScale = helmet && kind.faceScaleWithHelmet > 0.0f ? kind.faceScaleWithHelmet : kind.faceScale;

    for (const HeadPart& part : kind.parts) {
        // Helmet rows are compared by address, which lets through just the first match found
        // above; the other rows go by their own condition.
        if (part.role == PartRole::Helmet ? &part == helmet : isWorn(part, armorType, helmet, wantsMask, peakingHead))
            putOn(head, part, armorType);
    }
}

/// Adds the face slots hidden, aligned and scaled like the normal face; empty slots are skipped.
void standardFinish(ZombieHead& head)
{
    if (head.faceA1)
        head.faceA1->setScale(head.faceScale);
    const engine::Vec2 anchor = head.faceA1 ? head.faceA1->getAnchorPoint() : engine::Vec2{0.5f, 0.5f};
    const float scale = head.faceA1 ? head.faceA1->getScale() : head.faceScale;
    auto addFace = [&](const std::shared_ptr<engine::Sprite>& face) {
        if (!face)
            return;
        face->setVisible(false);
        face->setAnchorPoint(anchor);
        face->setScale(scale);
        head.addChild(face);
    };
    // Children are added in this order, which settles who is drawn on top among equal z-orders;
    // the normal face and then armorBreakSprite follow below.
    for (auto slot : {&ZombieHead::faceD1, &ZombieHead::faceD2, &ZombieHead::faceA2, &ZombieHead::faceE1,
                      &ZombieHead::faceC1, &ZombieHead::faceC2, &ZombieHead::faceC3, &ZombieHead::faceLoop1,
                      &ZombieHead::faceLoop2, &ZombieHead::faceLoop3, &ZombieHead::faceF1, &ZombieHead::faceF2})
        addFace(head.*slot);
    if (head.faceB1) {
        addFace(head.faceB1);
        addFace(head.faceB2);
    }
    if (head.faceA1) {
        head.addChild(head.faceA1);
        head.faceA1->setVisible(false);
    }
    if (head.armorBreakSprite) {
        head.addChild(head.armorBreakSprite);
        // Hidden while the helmet is on; armorBroken shows it again.
        if (head.headwearSprite && head.hasArmorHelmet)
            head.armorBreakSprite->setVisible(false);
    }
}

} // namespace

ZombieHead::~ZombieHead() = default;

std::shared_ptr<ZombieHead> ZombieHead::createWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& info,
                                                             bool peakingHead)
{
    if (!info) {
        qv::log("ZombieHead: no zombie record, no head");
        return nullptr;
    }
    std::shared_ptr<ZombieHead> head = qv_engine_allocator<ZombieHead>::alloc();
    // The head node draws nothing of its own; a missing "empty.png" leaves it an empty sprite.
    if (!hunt_sprites::initWithFrameOrEmpty(*head, "empty.png"))
        return nullptr;
    // The result needs no check: false comes only from an empty record, which was turned away
    // above.
    head->initWithZombieInfo(info, peakingHead);
    return head;
}

bool ZombieHead::initWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& info, bool peakingHead)
{
    if (!info)
        return false;
    actorTemplate = info->actorTemplate;
    const int32_t armorType = info->armorType;
    // Armour rules the mask out: type 2 with the flag set gives false.
    const bool maskWanted = armorType == 0 && info->hasHalloweenMask;

    setAnchorPoint(engine::Vec2{0.0f, 0.0f});
    defaultFaceType = FaceTypeNone;
    currentFaceType = FaceTypeNone;
    spawnHeadOffset = engine::Vec2{0.0f, -10.0f};
    peakHeight = -4.0f;
    faceFrameDelay = 0.1f;
    faceScale = 1.0f;

    if (const HeadKind* kind = zombie_heads::headKindFor(actorTemplate))
        buildKind(*this, *kind, armorType, maskWanted, peakingHead);
    else
        qv::log("ZombieHead: template %d has no head; the head shows nothing", actorTemplate);
    standardFinish(*this);
    return true;
}

void ZombieHead::setSpritePosition(const std::shared_ptr<engine::Sprite>& sprite, const engine::Vec2& position)
{
    if (sprite)
        sprite->setPosition(position);
}

void ZombieHead::setSpriteRotation(const std::shared_ptr<engine::Sprite>& sprite, float angle)
{
    if (sprite)
        sprite->setRotation(angle);
}

namespace zombie_heads {

SlotMember slotMember(FaceSlot slot)
{
    // In the order of FaceSlot.
    static constexpr SlotMember kMembers[kFaceSlotCount] = {
        &ZombieHead::faceA1,    &ZombieHead::faceA2,    &ZombieHead::faceD1,    &ZombieHead::faceD2,
        &ZombieHead::faceE1,    &ZombieHead::faceC1,    &ZombieHead::faceC2,    &ZombieHead::faceC3,
        &ZombieHead::faceLoop1, &ZombieHead::faceLoop2, &ZombieHead::faceLoop3, &ZombieHead::faceB1,
        &ZombieHead::faceB2,    &ZombieHead::faceF1,    &ZombieHead::faceF2,
    };
    // The two random steps have the values 15 and 16, just past the table, so the bounds test
    // turns them into nullptr. Loop1 is 8 and picks faceLoop1.
    const auto index = static_cast<std::size_t>(slot);
    return index < std::size(kMembers) ? kMembers[index] : nullptr;
}

// A draw of 2^29 gives 0.25; the largest draw, 2^31 - 1, rounds up to 1.0, so the upper end is
// included. Every call advances the shared lrand48 sequence, so an added or dropped draw shifts
// all later ones.
float headRandomUnit()
{
    // The integer becomes a float first, so a draw just under 2^30 rounds up to exactly 0.5.
    return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
}

} // namespace zombie_heads
