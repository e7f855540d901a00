#pragma once
// What the head's own files share: the face slot fields by slot, and the head's random draw.

#include "module/hunt/heads/HeadKinds.h"
#include "module/hunt/heads/ZombieHead.h"

namespace zombie_heads {

using SlotMember = std::shared_ptr<engine::Sprite> ZombieHead::*;

/// The field of a face slot (not of the two random steps).
SlotMember slotMember(FaceSlot slot);
/// One `lrand48` draw converted to float, times 2^-31: in [0, 1], as every random choice of the head draws.
float headRandomUnit();

} // namespace zombie_heads
