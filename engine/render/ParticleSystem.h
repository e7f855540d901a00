#pragma once
// The particle system node: an emitter read from a particle description, simulated headless.

#include "engine/base/Value.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace engine {

/// Emits and moves particles while it runs, one simulation step per frame. Each live particle adds one
/// quad (its size, centred on it) named after the texture file. Positions are in the node's space:
/// grouped particles as simulated, free and relative ones moved back by how far the emitter went since
/// they were emitted (in world and parent space respectively).
class ParticleSystem : public Node {
public:
    /// The largest particle count a description may ask for.
    static constexpr int kMaxParticles = 10000;

    /// An emitter from a particle description (plist) through the search paths; nullptr (with a log line)
    /// when it is missing or malformed.
    static ParticleSystem* create(const std::string& plistFile);
    /// An emitter of the configuration (no file).
    static ParticleSystem* createWithConfig(const ParticleEmitterConfig& config);

    /// Reads a description; the reason goes to `error` when it is malformed. The source position is the
    /// emitter's own position, returned in `sourcePosition`.
    static std::optional<ParticleEmitterConfig> parseDescription(const ValueMap& description, Vec2& sourcePosition,
                                                                 ParticlePositionType& positionType,
                                                                 std::string& error);

    /// Stops emitting; live particles run out their lives.
    void stopSystem() { _simulation.stop(); }
    /// Starts emitting again from the beginning, without the live particles.
    void resetSystem() { _simulation.reset(); }
    bool isActive() const { return _simulation.isActive(); }
    /// Live particles.
    std::size_t getParticleCount() const { return _simulation.particles().size(); }
    /// Where a live particle is drawn, in the node's space.
    Vec2 getParticlePosition(std::size_t index) const;
    const std::vector<Particle>& getParticles() const { return _simulation.particles(); }

    /// When on, the system removes itself from its parent once emission stopped and every particle died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setPositionType(ParticlePositionType type) { _positionType = type; }
    ParticlePositionType getPositionType() const { return _positionType; }
    /// Seconds of emission; -1 emits for ever.
    void setDuration(float seconds) { _simulation.config().duration = seconds; }
    float getDuration() const { return _simulation.config().duration; }
    /// The whole configuration, for settings without their own setter.
    ParticleEmitterConfig& config() { return _simulation.config(); }
    const ParticleEmitterConfig& config() const { return _simulation.config(); }
    /// Reseeds the system's own random stream.
    void setRandomSeed(uint32_t seed) { _simulation.seed(seed); }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void onEnter() override;
    void onExit() override;
    /// One simulation step; also what the frame calls while the system runs.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ParticleSystem() = default;

private:
    bool initWithConfig(const ParticleEmitterConfig& config);
    /// The emitter's origin in the space its position type records start positions in.
    Vec2 currentOrigin() const;

    ParticleSimulation _simulation;
    ParticlePositionType _positionType = ParticlePositionType::FREE;
    bool _autoRemoveOnFinish = false;
    BlendFunc _blend = BlendFunc::alphaPremultiplied();
};

} // namespace engine
