#pragma once
// A front and a back bush picture that sway when something moves through their action area; the node itself
// is invisible and only drives the two sprites' skew.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

class LevelItemBush : public QVBase<engine::Node> {
public:
    /// The back bush may be empty.
    static std::shared_ptr<LevelItemBush> createWithFrontBush(const std::shared_ptr<engine::Sprite>& front,
                                                              const std::shared_ptr<engine::Sprite>& back);
    bool initWithFrontBush(const std::shared_ptr<engine::Sprite>& front, const std::shared_ptr<engine::Sprite>& back);
    bool init() override;
    /// One damped swing step a frame, not scaled by the frame rate.
    void update(float dt) override;
    void swingWithSpeed(int32_t speed) { swingTarget = static_cast<float>(speed); }

    float frontSwingVelocity = 0.0f;
    float backSwingVelocity = 0.0f;
    /// Degrees of skew the bushes are pulled towards; decays to 0.
    float swingTarget = 0.0f;
    std::shared_ptr<engine::Sprite> frontBush;
    std::shared_ptr<engine::Sprite> backBush;
    float swingFactor = 1.0f;

protected:
    LevelItemBush() = default;
};
