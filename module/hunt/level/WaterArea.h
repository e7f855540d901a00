#pragma once
// A moving water surface band: a row of spring columns that splashes disturb, overlaid with three travelling
// sine waves and drawn as a strip of translucent quads.

#include "engine/render/DrawNode.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

class WaterArea : public QVBase<engine::DrawNode> {
public:
    struct WaterColumn {
        /// Pixels per step.
        float speed = 0.0f;
        float targetHeight = 0.0f;
        float x = 0.0f;
        float height = 0.0f;
        /// How far the surface may rise above its rest height.
        float maxRise = 0.0f;
        /// 0..1; calms the columns near both ends.
        float edgeFactor = 1.0f;
        float leftDelta = 0.0f;
        float rightDelta = 0.0f;
        /// One spring step, not scaled by the frame rate.
        void Update();
    };
    struct PlaneWave {
        float amplitude = 0.0f;
        float wavelength = 0.0f;
        float period = 0.0f;
        float time = 0.0f;
        /// +1 or -1: how `time` advances.
        float direction = 1.0f;
        float waveNumber = 0.0f;
        float angularFrequency = 0.0f;
    };

    /// An area with its three waves and no columns yet; empty when the node cannot be made.
    static std::shared_ptr<WaterArea> create();
    ~WaterArea() override;
    bool init() override;
    /// The band from `origin` (bottom left) of `size`, columns `spacing` apart, `margin` simulated left of a
    /// view `viewWidth` wide, ends calmed over `edgeWidth`. False for a band too narrow to hold a column.
    bool init(const engine::Vec2& origin, const engine::Vec2& size, float spacing, float margin, float viewWidth,
              float edgeWidth);
    /// Advances the waves, the springs inside the camera's reach, the vertices and the drawing.
    void Update(const engine::Rect& camera, float dt);
    /// Gives the column under x the speed (damped near the ends); outside the band nothing.
    void Splash(float x, float speed);
    void UpdateSimulation(const engine::Rect& camera);
    void UpdateVertices();
    void Draw();

    int32_t spreadPasses = 8;
    int32_t columnCount = 0;
    float columnSpacing = 0.0f;
    int32_t marginColumns = 0;
    int32_t activeSpan = 0;
    int32_t firstActiveColumn = 0;
    int32_t lastActiveColumn = 0;
    int32_t vertexCount = 0;
    /// The fixed line right to left, then the moving surface left to right.
    std::vector<engine::Vec2> vertices;
    std::vector<engine::Vec2> quad;
    engine::Vec2 origin;
    engine::Vec2 size;
    float margin = 0.0f;
    float viewWidth = 0.0f;
    engine::Color4F fillColour{0.21176471f, 0.3137255f, 0.5294118f, 0.7f};
    std::vector<PlaneWave> waves;
    std::vector<WaterColumn> columns;

protected:
    WaterArea() = default;
};
