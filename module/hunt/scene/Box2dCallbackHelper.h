#pragma once
// Two questions about actors that Box2D callbacks ask.

#include <memory>

class Actor;

/// Static operations only; holds no state.
class Box2dCallbackHelper {
public:
    /// False when either is empty; else whether both have the same actor kind (1 player, 2 zombie).
    static bool actorsAreSameType(const std::shared_ptr<Actor>& first, const std::shared_ptr<Actor>& second);
    /// The actor's dead flag. The pointer must not be empty.
    static bool actorIsDead(const std::shared_ptr<Actor>& actor);
};
