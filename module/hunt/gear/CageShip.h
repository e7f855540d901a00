#pragma once
// The flying cage ship that lifts every registered catch into its cage.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class Actor;
class CageHook;
class CatchDataNode;

class CageShip : public QVBase<engine::Sprite> {
public:
    /// Queues a catch for the ship to lift.
    void addCatchData(const std::shared_ptr<CatchDataNode>& catchData);
    /// Puts the node into the ship at the same screen position.
    void addActorToCage(const std::shared_ptr<engine::Node>& actor);
    bool isActorInShip(const std::shared_ptr<Actor>& actor) const;
    bool isActorInsideCage(const std::shared_ptr<Actor>& actor) const;
    void reelInHook();
    void zombiesLiftedToCageWithArray(const std::vector<std::weak_ptr<Actor>>& actors);

    std::shared_ptr<CageHook> hook;
    bool hookBusy = false;
    bool liftAreaReady = false;
    bool liftAreaBlocked = false;
    float height = 0.0f;
    b2Body* body = nullptr;
    std::vector<std::shared_ptr<CatchDataNode>> catches;

protected:
    CageShip() = default;
};
