#pragma once
// A two-bone limb whose two sprites turn every frame so that the end of the second bone reaches a target,
// solved by the law of cosines.

#include "engine/actions/ActionTween.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

namespace engine {
class Action;
}

class IKJoint;

class IKSystem : public QVBase<engine::Sprite>, public engine::ActionTweenDelegate {
public:
    /// Scheduler priority of the per-frame solution.
    static constexpr int kPriority = 1;

    /// An empty, hidden system; empty on failure.
    static std::shared_ptr<IKSystem> create();
    ~IKSystem() override;

    /// The set-up of create on an existing object.
    bool localInit();
    void update(float dt) override;
    /// "smoothingRatio" sets the ratio; other keys are ignored.
    void updateTweenAction(float value, const std::string& key) override;

    /// The first call makes the root bone, the second the end bone and starts the solution; later calls do nothing.
    void addJoint(const std::shared_ptr<engine::Sprite>& sprite, float length, bool inverted, float minAngle,
                  float maxAngle);
    void setTargetPoint(const engine::Vec2& point) { targetPoint = point; }
    void updateInvertedAngles(bool inverted);
    void tweenSmoothingRatio(float target, float seconds);
    void killSmoothingRatioTween() { stopAllActions(); }
    /// Ends the solution for good; the limb keeps its last pose.
    void stopCalculation() { isCalculating = false; stopped = true; }
    int priority() const { return kPriority; }
    /// Turns the two sprites towards the target once.
    void calculateJointRotations();
    /// The present end of the second bone.
    engine::Vec2 getCurrentPoint() const;

    bool isCalculating = false;
    std::shared_ptr<IKJoint> firstJoint;
    std::shared_ptr<IKJoint> secondJoint;
    float maxReach = 0.0f;
    engine::Action* smoothingTween = nullptr;
    bool isSuspended = false;
    engine::Vec2 targetPoint;
    float smoothingRatio = 1.0f;

protected:
    IKSystem() = default;

private:
    bool stopped = false;
};
