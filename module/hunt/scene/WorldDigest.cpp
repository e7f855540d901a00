/*
 * Folds the motion of a world's bodies into one 64-bit number and counts them on the way.
 */
#include "module/hunt/scene/WorldDigest.h"

#include <box2d/box2d.h>

#include <cstring>

namespace hunt_digest {

uint64_t world(const b2World& world, int& bodies)
{
    uint64_t hash = 1469598103934665603ull;
    // Shifting takes the bytes from the low end up, so machine byte order has no effect; as bits
    // are compared, 0.0 and -0.0 differ.
    auto mix = [&hash](float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    bodies = 0;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        ++bodies;
        mix(body->GetPosition().x);
        mix(body->GetPosition().y);
        mix(body->GetAngle());
        mix(body->GetLinearVelocity().x);
        mix(body->GetLinearVelocity().y);
        mix(body->GetAngularVelocity());
    }
    return hash;
}

} // namespace hunt_digest
