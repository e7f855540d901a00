/*
 * Turns a particle description into a scene node that steps a ParticleSimulation and submits one
 * quad for each live particle. Loading runs from create through parseDescription, where a
 * NumberReader fetches the values and remembers a bad key, to createWithConfig, which installs a
 * fresh simulation. Each update hands the simulation the emitter's current origin, which new
 * particles record; getParticlePosition later subtracts the origin of the moment to undo the
 * emitter's movement. Both origins must come from currentOrigin under the same position type, or
 * the difference mixes two spaces.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/render/DescriptionFile.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Renderer.h"

#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";

bool isNumber(const Value& value)
{
    switch (value.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        return true;
    default:
        return false;
    }
}

/// Reads numbers from a description, remembering the first key whose value is not a number.
class NumberReader {
public:
    // Only a reference to the map is kept, so the map must outlive the reader.
    explicit NumberReader(const ValueMap& map) : _map(map) {}

    float operator()(const char* key, float fallback = 0.0f)
    {
        const auto found = _map.find(key);
        if (found == _map.end())
            return fallback;
        // Conversion comes before the type check, so a value of the wrong type still yields some
        // number here. Callers must look at badKey before they trust the results; a missing key is
        // no error and gives the fallback.
        const float value = found->second.asFloat();
        if ((!isNumber(found->second) || !std::isfinite(value)) && _badKey.empty())
            _badKey = key;
        // NaN and infinity never leave the reader: the key is recorded as bad and the fallback
        // goes on.
        return std::isfinite(value) ? value : fallback;
    }

    bool has(const char* key) const { return _map.count(key) != 0; }
    const std::string& badKey() const { return _badKey; }

private:
    const ValueMap& _map;
    std::string _badKey;
};

// The whole number (truncated) a float stands for when that lies in [low, high]. Checked before the
// cast, which is undefined for a float beyond the int range.
std::optional<int> wholeNumberIn(float value, int low, int high)
{
    // Widening by one on each side matches truncation toward zero: for 0 to 2, both 2.9 (giving 2)
    // and -0.5 (giving 0) pass, while 3 and -1 fail. The negated form also rejects NaN, for which
    // both comparisons are false.
    if (!(value > static_cast<float>(low) - 1.0f && value < static_cast<float>(high) + 1.0f))
        return std::nullopt;
    return static_cast<int>(value);
}

// A blend factor number that GL knows.
std::optional<uint32_t> blendFactor(float value)
{
    const std::optional<int> factor = wholeNumberIn(value, 0, 0x8004);
    if (!factor)
        return std::nullopt;
    // The range test above still lets through gaps such as 2 or 0x0309, so the accepted groups are
    // spelled out.
    const bool known = *factor == 0 || *factor == 1 || (*factor >= 0x0300 && *factor <= 0x0308)
                    || (*factor >= 0x8001 && *factor <= 0x8004);
    return known ? std::optional<uint32_t>(static_cast<uint32_t>(*factor)) : std::nullopt;
}

// Colour channels default to 0 and alpha to the caller's value: 1 for a base colour, so that
// leaving alpha out means opaque, and 0 for a variance, so that it means no spread.
Color4F readColor(NumberReader& number, const std::string& prefix, float fallbackAlpha)
{
    return Color4F(number((prefix + "Red").c_str()), number((prefix + "Green").c_str()), number((prefix + "Blue").c_str()),
                   number((prefix + "Alpha").c_str(), fallbackAlpha));
}

} // namespace

// Fails with a reason in `error` at the first check that does not hold. `sourcePosition` may
// already be written when a later check fails, whereas `positionType` is set only once the numeric
// checks have passed.
std::optional<ParticleEmitterConfig> ParticleSystem::parseDescription(const ValueMap& description, Vec2& sourcePosition,
                                                                      ParticlePositionType& positionType,
                                                                      std::string& error)
{
    NumberReader number(description);
    if (!number.has("maxParticles")) {
        error = "no maxParticles";
        return std::nullopt;
    }
    ParticleEmitterConfig c;
    const float total = number("maxParticles");
    // Checked before the cast to int. An infinite value arrives here as the fallback 0 and is
    // therefore reported as out of range rather than as a bad number.
    if (!(total >= 1.0f && total <= static_cast<float>(kMaxParticles))) {
        error = "maxParticles out of range";
        return std::nullopt;
    }
    c.totalParticles = static_cast<int>(total);
    c.duration = number("duration", -1.0f);
    const std::optional<int> emitterType = wholeNumberIn(number("emitterType"), 0, 1);
    if (!emitterType) {
        error = "unknown emitterType";
        return std::nullopt;
    }
    c.mode = *emitterType == 0 ? ParticleEmitterMode::GRAVITY : ParticleEmitterMode::RADIUS;
    c.life = number("particleLifespan");
    c.lifeVariance = number("particleLifespanVariance");
    // Without a rate the emitter keeps its pool full on average.
    c.emissionRate = number.has("emissionRate") ? number("emissionRate")
                     : c.life > 0.0f            ? static_cast<float>(c.totalParticles) / c.life
                                                : 0.0f;
    c.angle = number("angle");
    c.angleVariance = number("angleVariance");
    // Goes to the caller, not into the configuration, whose own sourcePosition keeps its default;
    // create places the node there instead.
    sourcePosition = Vec2(number("sourcePositionx"), number("sourcePositiony"));
    c.sourcePositionVariance = Vec2(number("sourcePositionVariancex"), number("sourcePositionVariancey"));
    c.startSize = number("startParticleSize");
    c.startSizeVariance = number("startParticleSizeVariance");
    c.endSize = number("finishParticleSize", -1.0f);
    c.endSizeVariance = number("finishParticleSizeVariance");
    c.startSpin = number("rotationStart");
    c.startSpinVariance = number("rotationStartVariance");
    c.endSpin = number("rotationEnd");
    c.endSpinVariance = number("rotationEndVariance");
    c.startColor = readColor(number, "startColor", 1.0f);
    c.startColorVariance = readColor(number, "startColorVariance", 0.0f);
    c.endColor = readColor(number, "finishColor", 1.0f);
    c.endColorVariance = readColor(number, "finishColorVariance", 0.0f);
    c.gravity = Vec2(number("gravityx"), number("gravityy"));
    c.speed = number("speed");
    c.speedVariance = number("speedVariance");
    c.radialAccel = number("radialAcceleration");
    c.radialAccelVariance = number("radialAccelVariance");
    c.tangentialAccel = number("tangentialAcceleration");
    c.tangentialAccelVariance = number("tangentialAccelVariance");
    // In radius mode a particle starts at the maximum radius and ends at the minimum, so 200 and
    // 20 make the orbit shrink.
    c.startRadius = number("maxRadius");
    c.startRadiusVariance = number("maxRadiusVariance");
    c.endRadius = number("minRadius");
    c.endRadiusVariance = number("minRadiusVariance");
    c.rotatePerSecond = number("rotatePerSecond");
    c.rotatePerSecondVariance = number("rotatePerSecondVariance");
    const std::optional<uint32_t> blendSource
        = blendFactor(number("blendFuncSource", static_cast<float>(BlendFactor::ONE)));
    const std::optional<uint32_t> blendDestination
        = blendFactor(number("blendFuncDestination", static_cast<float>(BlendFactor::ONE_MINUS_SRC_ALPHA)));
    const std::optional<int> type = wholeNumberIn(number("positionType"), 0, 2);
    // Comes after the last numeric read so that it covers all of them, and before the blend and
    // position type checks so that a non-numeric value there is reported by its key.
    if (!number.badKey().empty()) {
        error = "\"" + number.badKey() + "\" is not a number";
        return std::nullopt;
    }
    if (!blendSource || !blendDestination) {
        error = "unknown blend factor";
        return std::nullopt;
    }
    c.blendSource = *blendSource;
    c.blendDestination = *blendDestination;
    if (!type) {
        error = "unknown positionType";
        return std::nullopt;
    }
    // The numbers in descriptions are the enumerator positions: 0 FREE, 1 RELATIVE, 2 GROUPED.
    // Reordering the enum would change what existing descriptions mean.
    positionType = static_cast<ParticlePositionType>(*type);
    const auto texture = description.find("textureFileName");
    if (texture != description.end())
        c.textureFileName = texture->second.asString();
    return c;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    std::string error;
    std::optional<ParticleEmitterConfig> config;
    Vec2 sourcePosition;
    ParticlePositionType positionType = ParticlePositionType::FREE;
    if (const std::optional<ValueMap> description = readDescriptionFile(plistFile, error))
        config = parseDescription(*description, sourcePosition, positionType, error);
    // Empty either because the file could not be read or because parsing refused it; `error` is
    // filled by whichever step failed.
    if (!config) {
        logMessage(kTag, "particle description %s: %s", plistFile.c_str(), error.c_str());
        return nullptr;
    }
    ParticleSystem* system = createWithConfig(*config);
    if (system) {
        // createWithConfig knows nothing of these three settings: initWithConfig does not read the
        // blend numbers, and the other two are not part of the configuration it is given.
        system->setPosition(sourcePosition);
        system->_positionType = positionType;
        system->_blend = BlendFunc{config->blendSource, config->blendDestination};
    }
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleEmitterConfig& config)
{
    auto* system = new ParticleSystem();
    return autoreleaseIfInitialized(system, system->initWithConfig(config));
}

bool ParticleSystem::initWithConfig(const ParticleEmitterConfig& config)
{
    // Zero particles are allowed here, although a description must ask for at least one.
    if (!Node::init() || config.totalParticles < 0 || config.totalParticles > kMaxParticles)
        return false;
    // The new simulation starts from the default seed, so systems with equal configurations draw
    // the same random numbers until setRandomSeed is called.
    _simulation = ParticleSimulation(config);
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

Vec2 ParticleSystem::currentOrigin() const
{
    switch (_positionType) {
    case ParticlePositionType::FREE:
        // The world position of the node's own origin, so movement of any ancestor counts as
        // emitter movement as well.
        return convertToWorldSpace(Vec2());
    case ParticlePositionType::RELATIVE:
        return getPosition();
    case ParticlePositionType::GROUPED:
        break;
    }
    return Vec2();
}

void ParticleSystem::update(float dt)
{
    _simulation.update(dt, currentOrigin());
    // Removal stays the last step because it may drop the last reference to this node; no member
    // may be touched after it.
    if (_autoRemoveOnFinish && _simulation.isFinished() && getParent())
        removeFromParentAndCleanup(true);
}

Vec2 ParticleSystem::getParticlePosition(std::size_t index) const
{
    // An index past the live particles throws std::out_of_range. Indices are valid only until the
    // next update or reset, as particles come and go.
    const Particle& particle = _simulation.particles().at(index);
    if (_positionType == ParticlePositionType::GROUPED)
        return particle.position;
    // A free particle emitted at world x 100 with offset 5 is drawn at 5 + (100 - 130) = -25 once
    // the emitter has reached 130, which leaves it at world x 105 if the node is neither scaled
    // nor rotated.
    return particle.position + (particle.startPosition - currentOrigin());
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform)
{
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    const std::vector<Particle>& particles = _simulation.particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        const Vec2 centre = getParticlePosition(i);
        DrawCommand command;
        command.kind = DrawCommand::Kind::Quad;
        command.node = this;
        command.transform = transform;
        // The quad's origin is its low corner: size 20 centred on (50, 50) starts at (40, 40).
        command.origin = centre - Vec2(particle.size, particle.size) * 0.5f;
        command.size = Size(particle.size, particle.size);
        command.color = modulateColor(particle.color.toColor4B(), tint);
        command.globalZOrder = getGlobalZOrder();
        command.name = _simulation.config().textureFileName;
        renderer.addCommand(std::move(command));
    }
}

} // namespace engine
