#pragma once
// The net gun's net: a chain of ten bodies that flies out, spreads and catches the zombies its sensors touch.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <vector>

class Actor;
class DataNode;

class CapturingNet : public QVBase<engine::Sprite>, public std::enable_shared_from_this<CapturingNet> {
public:
    /// A zombie the sensors touched is caught, up to the net's capacity.
    void zombieCaught(const std::shared_ptr<Actor>& actor);
    void addForceFromPoint(float strength, const engine::Vec2& point);
    /// Destroys every body of the chain. After the step only.
    void removeBodies();
    void startedReelingInToShip();

    bool torqueTimerDone = false;
    float launchAngle = 0.0f;
    float launchSpeed = 0.0f;
    float innerSegmentLength = 60.0f;
    float outerSegmentLength = 60.0f;
    float edgeRestReach = 0.0f;
    /// Per arm: inner, outer, tip and edge segment.
    std::array<b2Body*, 8> armBodies{};
    b2Body* frontBody = nullptr;
    std::array<b2RevoluteJoint*, 4> armJoints{};
    bool openingTorqueRemoved = false;
    float idleFrames = 0.0f;
    engine::Vec2 lastPosition;
    bool levelHasWater = false;
    float waterSurfaceY = 0.0f;
    bool hasCatch = false;
    bool isFinished = false;
    bool allCaught = false;
    float flightFrames = 0.0f;
    std::vector<std::shared_ptr<DataNode>> bodyNodes;
    b2Body* centreBody = nullptr;
    std::vector<std::weak_ptr<Actor>> caughtZombies;

protected:
    CapturingNet() = default;
};

/// The user data of the net's sensor segments.
class CapturingNetSensor : public QVBase<engine::Sprite> {
public:
    b2Vec2 sensorCenter{0.0f, 0.0f};
    CapturingNet* net = nullptr;

protected:
    CapturingNetSensor() = default;
};
