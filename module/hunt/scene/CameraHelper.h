#pragma once
// The hunt camera: an invisible node holding where the playfield layer should be, moving there smoothly
// within the level's borders. Its position is the layer's position: a playfield point Q shows at S·Q + position.

#include "engine/actions/ActionTween.h"
#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <memory>

class CameraHelper : public QVBase<engine::Node>, public engine::ActionTweenDelegate {
public:
    /// A camera with its update scheduled at the default priority; empty when init fails.
    static std::shared_ptr<CameraHelper> create();
    ~CameraHelper() override;

    bool init() override;
    /// One smoothing step towards target + offset, within the limits.
    void update(float dt) override;
    /// "scale" sets the camera's scale; other keys are ignored.
    void updateTweenAction(float value, const std::string& key) override;

    /// The camera stands still while the hunt is paused.
    void gamePaused();
    void gameResumed();
    void gameSceneRemoved() {}
    /// The visible playfield rectangle.
    engine::Rect getCameraRect() const;

    engine::Vec2 offset;
    float lastScale = 0.0f;
    engine::Vec2 negRightTop;
    engine::Vec2 negLeftBottom;
    engine::Vec2 target;
    engine::Vec2 targetOffset;
    float positionSmoothing = 0.1f;
    float offsetSmoothing = 0.05f;
    float maxX = 0.0f;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

protected:
    CameraHelper() = default;

private:
    void recomputeLimits(float scale);
    engine::Vec2 limited(engine::Vec2 point, bool yFirst) const;
};
