#pragma once
// The head set of every zombie kind as rows: which pictures fill the face slots, the normal face's anchor,
// the placement values, and the extras (helmets, hats, hair, masks, backdrops) with the condition that puts
// each one on. The assembly in ZombieHead.cpp reads these rows; tools and tests read them too.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <span>
#include <string>

namespace zombie_heads {

/// The fifteen face slots, and the two random steps a face set may hold between them.
enum class FaceSlot : uint8_t {
    A1,
    A2,
    D1,
    D2,
    E1,
    C1,
    C2,
    C3,
    Loop1,
    Loop2,
    Loop3,
    B1,
    B2,
    F1,
    F2,
    /// One draw; below 0.5 the sprites of D1 and D2 change places.
    ExchangeD,
    /// One draw that fills D1 and D2 at once: below 0.5 from d1 and d2, else from d2 and d1.
    DrawD,
};

constexpr int kFaceSlotCount = 15;

/// One step of a face set: the slot and the letter pair of its picture.
struct FaceStep {
    FaceSlot slot;
    const char* pair;
};

/// How a kind fills its face slots from its picture prefix.
enum class FaceSet : uint8_t {
    /// a1 a2 d1 d2, the exchange, e1 c1 c2 c3, loops a1 a2 a1, b1 a2, f1 f2.
    Standard,
    /// Standard with the c2 picture in faceC3 (kinds without a c3 picture).
    StandardC3FromC2,
    /// Standard without the exchange: no number is drawn.
    StandardNoExchange,
    /// Six pictures: a1 a2, b1 twice, c1 in faceE1, d1 d2 for the laugh, a1 everywhere else.
    Mysterious,
    /// Every slot shows a1; the exchange is still drawn.
    SingleFace,
    /// The early draw for D1 and D2; the laugh from c1 and c2; no b1, c3, f1 or f2 picture.
    SmallHead,
    /// The early draw; no laugh slots.
    BigHead,
    /// Thirteen slots of the one dummy picture (the prefix is the whole name); no draw, no laugh slots.
    DummyHead,
};

/// The steps of a face set, in the order the slots are made.
std::span<const FaceStep> faceSteps(FaceSet set);

/// What an extra is, and which field of the head keeps it.
enum class PartRole : uint8_t {
    /// An armour helmet: kept in `headwearSprite`, its own scale multiplied by `faceScale`.
    Helmet,
    /// The kind's own hat, headgear, backdrop or body piece, kept in no field.
    Extra,
    /// A hat kept in `headwearSprite`.
    Headwear,
    /// The christmas helmet: kept in `halloweenMask1`; sets `dropPartId` 14 and `headwearHeight`.
    Mask,
    /// Hair or headgear in `armorBreakSprite`: the standard finish adds it after the faces.
    UnderHelmet,
};

/// When an extra is put on.
enum class PartWhen : uint8_t {
    Always,
    /// When the record's armour type is one of the row's `armorTypes`.
    ArmorTypes,
    /// When no helmet row of the kind matched the armour type.
    NoHelmet,
    /// As NoHelmet, and only when the mask is not wanted.
    NoHelmetNoMask,
    /// When the mask is wanted (a kind that reads the Halloween-mask flag, with no armour).
    MaskWanted,
    /// Only on a spawn point's peeking head.
    Peaking,
};

/// Added with the engine's plain add, no z-order given.
constexpr int32_t kPlainAdd = INT32_MIN;
/// A part with this anchor keeps the one the sprite was made with (0.5, 0.5).
constexpr engine::Vec2 kKeepAnchor{-1.0f, -1.0f};
/// A part with this anchor takes `faceA1`'s.
constexpr engine::Vec2 kFaceAnchor{-2.0f, -2.0f};

/// The armour-type bit of a helmet row.
constexpr uint16_t armorBit(int armorType) { return static_cast<uint16_t>(1u << armorType); }
constexpr uint16_t kSwampBeachArmor = armorBit(1) | armorBit(2) | armorBit(3) | armorBit(4);
constexpr uint16_t kWoodSwampBeachArmor = armorBit(1) | armorBit(3);
constexpr uint16_t kMetalSwampBeachArmor = armorBit(2) | armorBit(4);

/// One extra of a kind. Rows are applied in their order, so equal z-orders draw in the order listed.
struct HeadPart {
    PartRole role = PartRole::Extra;
    /// The frame name; "%d" in it takes the armour type.
    const char* frame = nullptr;
    engine::Vec2 position;
    int32_t zOrder = 1;
    float scale = 1.0f;
    float rotation = 0.0f;
    PartWhen when = PartWhen::Always;
    uint16_t armorTypes = 0;
    /// The helmet's damaged stage, for `ZombieHead::armorGotDamaged`.
    const char* damagedFrame = nullptr;
    engine::Vec2 anchor = kKeepAnchor;
    float headwearHeight = 0.0f;
};

/// The head of one `ActorTemplates` value.
struct HeadKind {
    int32_t actorTemplate = 0;
    /// The face pictures' prefix: the picture of pair xy is the prefix, xy and ".png".
    const char* prefix = nullptr;
    FaceSet faceSet = FaceSet::Standard;
    engine::Vec2 anchor;
    float peakHeight = 0.0f;
    engine::Vec2 headPosition;
    float faceScale = 1.0f;
    std::span<const HeadPart> parts;
    /// Regular kinds read the Halloween-mask flag; their elite twins share the rows but never do.
    bool readsMask = true;
    /// The helmet hides the kind's `armorBreakSprite` until the armour breaks.
    bool hasArmorHelmet = false;
    /// `faceScale` while a helmet is worn (0: unchanged).
    float faceScaleWithHelmet = 0.0f;
    /// The frames of the animated hat ("..._%d.png", 0 the still picture); empty for kinds whose hat stays.
    const char* hatFrames = nullptr;
};

/// The row of the template, or nullptr for a template without a head.
const HeadKind* headKindFor(int32_t actorTemplate);
/// Every row, in template order.
std::span<const HeadKind> allHeadKinds();

/// The picture of a letter pair: prefix, pair and ".png".
std::string facePicture(const char* prefix, const char* pair);
/// A frame name of a part row for the armour type ("%d" filled in).
std::string partFrame(const char* frame, int armorType);

} // namespace zombie_heads
