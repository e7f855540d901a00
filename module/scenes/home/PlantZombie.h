#pragma once
// A stored zombie working in a home-base plant, drawn as a small figure of ten body-part sprites that
// stands about and walks to and fro on its own. Its owner only adds, places and removes it.
//
// PlantZombie.cpp builds the body rig of each kind; PlantZombiePoses.cpp holds the key-frame table of the
// five poses and the motion between them.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

/// The pose of a worker figure: 0 and 1 stand, 2 to 4 walk.
using ZMCActionType = int32_t;

/// One key frame of a body part in a pose.
struct ZMComponentActionConfig {
    ZMCActionType action;
    /// The body-part slot 0 to 9.
    int32_t component;
    /// Tenths of a second from the start of the pose's cycle.
    int32_t frame;
    /// Carried by the table, never applied: parts keep their rig positions.
    float x;
    float y;
    /// Degrees, the engine's node rotation.
    float rotation;
};

class PlantZombie : public QVBase<engine::Node> {
public:
    static constexpr int kPartCount = 10;
    static constexpr int kPoseCount = 5;
    /// Walking figures turn back beyond these x values of their parent.
    static constexpr float kWalkBound = 180.0f;
    static constexpr float kWalkStep = 40.0f;

    /// A new figure of the zombie kind, already animating; empty when the node cannot be set up.
    static std::shared_ptr<PlantZombie> createZombieID(int32_t kind);
    ~PlantZombie() override;
    bool init() override;
    /// Builds the parts of `zombieId`; a kind without a rig builds nothing.
    void initsprite();

    /// Builds the pose lookup from the key-frame table, once per run.
    static void initActionConfig();
    /// The key frames of a part in a pose, in frame order; empty for anything outside the table.
    static const std::vector<ZMComponentActionConfig>& keyFramesOf(ZMCActionType pose, int part);
    /// The length of a pose's cycle in seconds.
    static float cycleSecondsOf(ZMCActionType pose);
    /// The whole key-frame table in its stored order.
    static const std::vector<ZMComponentActionConfig>& actionConfigTable();

    /// Blends every part to the pose's first angles in 0.1 s, then loops the pose.
    void runActionType(ZMCActionType pose);
    /// Starts the endless loops of the current pose.
    void actionForever();
    /// End of a stand cycle: a new random pose with chance 0.2.
    void actionWaitEnd();
    /// End of a walk cycle: a change with chance 0.2, certain when past a bound heading outwards.
    void actionWaalkEnd();

    static bool isWalkingPose(ZMCActionType pose) { return pose > 1; }

    int32_t zombieId = 0;
    std::array<std::shared_ptr<engine::Sprite>, kPartCount> parts;
    ZMCActionType actionType = 2;
    int32_t direction = 1;
    /// Pieces that are not body parts (hats, clothes, wings, the shadow), kept alive with the figure.
    std::vector<std::shared_ptr<engine::Sprite>> extras;

protected:
    PlantZombie() = default;

private:
    static ZMCActionType randomPose();
};
