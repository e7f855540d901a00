#pragma once
// Why an actor is stunned; the player's armour cost of a stun depends on it.

#include <cstdint>

/// The stun reasons 0 to 15 (14: a zombie's own stun of the player, 5: boss hits and traps).
enum StunReasons : int32_t {
    StunReasonDefault = 0,
    StunReasonThrownWeapon = 1,
    StunReasonExplosion = 2,
    StunReasonBoss = 5,
    StunReasonBossExplosion = 6,
    StunReasonLittleBoss = 10,
    StunReasonZombie = 14,
    StunReasonMissile = 15,
    StunReasonLast = 15,
};
