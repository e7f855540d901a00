// Particle descriptions: any plist is refused or gives an emitter that runs.

#include "tests/fuzz/FuzzTarget.h"

#include "engine/platform/Plist.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"


namespace fuzz {

std::vector<std::string> seeds()
{
    return assetContents("assets/placeholder", ".plist");
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Value root;
    std::string error;
    // A root that parses but isn't a map counts as refused.
    if (!engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), root, error)
        || root.getType() != engine::Value::Type::MAP)
        return 0;
    // Both are filled in by parseDescription; source is read only once a config is known to exist.
    engine::Vec2 source;
    engine::ParticlePositionType positionType;
    const std::optional<engine::ParticleEmitterConfig> config
        = engine::ParticleSystem::parseDescription(root.asValueMap(), source, positionType, error);
    if (!config)
        return 0;
    fuzz::check(config->totalParticles >= 1 && config->totalParticles <= engine::ParticleSystem::kMaxParticles,
                "the particle count is bounded");
    engine::ParticleSimulation simulation(*config);
    // Thirty steps of 1/30 make one simulated second, with the emitter held at its described
    // source.
    for (int frame = 0; frame < 30; ++frame)
        simulation.update(1.0f / 30.0f, source);
    // The count was checked to be at least 1 above, so the cast to an unsigned size cannot wrap.
    fuzz::check(simulation.particles().size() <= static_cast<std::size_t>(config->totalParticles),
                "the pool never grows past its size");
    return 0;
}
