#pragma once
// One catch handed to the cage ship: how it was caught and who.

#include "module/hunt/scene/CatchTypes.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

class Actor;

/// The record the level gives the cage ship for each registered catch.
class CatchDataNode : public QVBase<engine::Node> {
public:
    /// A new, empty record.
    static std::shared_ptr<CatchDataNode> create();
    /// A record of the actors caught together one way.
    static std::shared_ptr<CatchDataNode> createWithActorArray(const std::vector<std::shared_ptr<Actor>>& actors,
                                                               CatchTypes catchType);
    /// A record of the actors and how they were caught.
    static std::shared_ptr<CatchDataNode> createWithActorArray(const std::vector<std::weak_ptr<Actor>>& caught,
                                                               CatchTypes type);
    bool initWithActorArray(const std::vector<std::weak_ptr<Actor>>& caught, CatchTypes type);

    CatchTypes catchType = CatchTypeHarpoon;
    std::vector<std::weak_ptr<Actor>> actors;

protected:
    CatchDataNode() = default;
};
