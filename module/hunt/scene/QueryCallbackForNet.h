#pragma once
// Collects the actor body parts whose fixtures overlap a box.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class ActorBodyPart;

/// A Box2D area query that lists every actor body part it meets; a body with several fixtures may
/// appear more than once.
class QueryCallbackForNet : public b2QueryCallback {
public:
    ~QueryCallbackForNet() override = default;
    /// Appends the fixture's body part, if it has one; always goes on with the query.
    bool ReportFixture(b2Fixture* fixture) override;

    std::vector<std::shared_ptr<ActorBodyPart>> items;
};
