#pragma once
// The net gun's net: a chain of ten bodies that flies out folded, spreads open under joint motors, catches
// the zombies its sensors touch before it lands, and draws itself as a mesh of rope pieces.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <vector>

class Actor;
class DataNode;

class CapturingNet : public QVBase<engine::Sprite>, public QVShared<CapturingNet> {
public:
    static constexpr int kMeshPointCount = 20;
    static constexpr int kRopePieceCount = 36;

    /// A net launched from the position (pixels) at the angle (radians) with the speed (metres per second);
    /// empty when the world is missing or a value is not a number.
    static std::shared_ptr<CapturingNet> createWithWorld(b2World* world, const engine::Vec2& position, float angle,
                                                         float speed, bool levelHasWater, float waterSurfaceY);
    bool initWithWorld(b2World* world, const engine::Vec2& position, float angle, float speed, bool levelHasWater,
                       float waterSurfaceY);
    bool init() override;
    void update(float dt) override;

    /// A zombie a sensor touched; the contact dispatch has applied the net's capacity.
    void zombieCaught(const std::shared_ptr<Actor>& actor);
    /// Pushes every body away from the point (pixels), keeping 40 % of its velocity.
    void addForceFromPoint(float strength, const engine::Vec2& point);
    /// Destroys every body of the chain. After the step only.
    void removeBodies();
    void startedReelingInToShip();
    /// Switches the arm motors off and widens their limits; once.
    void removeNetOpeningTorgue();
    /// Stretches a rope piece from one point to another (pixels, in the net's space).
    static void updateRope(engine::Sprite& piece, const engine::Vec2& from, const engine::Vec2& to);

    /// The net whose centre or sensor segment the body is; null for any other body.
    static CapturingNet* ownerOfBody(b2Body* body);
    /// Box2D destroyed the joint or the body: the net forgets it.
    void jointGone(b2Joint* joint);
    void bodyGone(b2Body* body);

    /// The ten bodies: the centre first, then each arm's inner, outer, tip and edge segment, then the front.
    std::vector<b2Body*> allBodies() const;

    bool torqueTimerDone = false;
    float launchAngle = 0.0f;
    float launchSpeed = 0.0f;
    float innerSegmentLength = 60.0f;
    float outerSegmentLength = 60.0f;
    float edgeRestReach = 0.0f;
    /// Per arm (0 and 1) its segments from the centre outwards.
    std::array<b2Body*, 2> innerBodies{};
    std::array<b2Body*, 2> outerBodies{};
    std::array<b2Body*, 2> tipBodies{};
    std::array<b2Body*, 2> edgeBodies{};
    b2Body* frontBody = nullptr;
    /// Centre to inner and inner to outer, arm 1 then arm 2.
    std::array<b2RevoluteJoint*, 4> armJoints{};
    bool openingTorqueRemoved = false;
    std::array<std::shared_ptr<engine::Sprite>, kMeshPointCount> meshPoints;
    std::shared_ptr<engine::Sprite> netSprite;
    std::array<std::shared_ptr<engine::Sprite>, kRopePieceCount> ropePieces;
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

private:
    b2World* world = nullptr;
    /// The positions of the mesh points in the net's space, from the bodies.
    std::array<engine::Vec2, kMeshPointCount> meshPositions() const;
};

/// The user data of the net's inner and outer segments, whose sensor circles catch.
class CapturingNetSensor : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<CapturingNetSensor> create();
    bool init() override;

    b2Vec2 sensorCenter{0.0f, 0.0f};
    CapturingNet* net = nullptr;

protected:
    CapturingNetSensor() = default;
};
