#pragma once
// One exhaust puff that drifts away from a jetpack or motor and fades out.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

class MotorCloud : public QVBase<engine::Sprite> {
public:
    /// A puff of "motor_cloud.png"; empty when the frame is missing.
    static std::shared_ptr<MotorCloud> create();
    bool init() override;
    /// The drift from the heading (degrees, as a node rotation) and the carrier's velocity (pixels per frame).
    void calculateSpeedFromStartingAngle(float heading, const engine::Vec2& carrierVelocity, bool driftsBack);
    void update(float dt) override;

    engine::Vec2 speed;
    float minSpeedX = 0.0f;
    bool driftsBack = false;
    float holdFrames = 0.0f;

protected:
    MotorCloud() = default;
};
