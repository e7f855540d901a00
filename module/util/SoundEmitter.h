#pragma once
// An invisible node that plays a looping sound whose loudness follows the player's distance.

#include "engine/scene/Node.h"
#include "module/util/SoundWrapper.h"

#include <memory>
#include <string>

/// Full gain within range - fade distance, fading to silence at the range, paused beyond it.
class SoundEmitter : public engine::Node {
public:
    /// A plain invisible emitter without sound.
    static std::shared_ptr<SoundEmitter> create();
    /// Starts the sound looping at volume 0, paused; without a source (effect gate closed) it stays silent.
    static std::shared_ptr<SoundEmitter> createWithSoundFileName(const std::string& soundName, float maxGain, float range,
                                                                 float fadeDistance, unsigned char flag);

    bool init() override;
    /// Sets the gain from the listener's distance.
    void updatePlayerPosition(const engine::Vec2& playerPosition);
    /// Stops the sound and drops the source.
    void removeEmitter();
    /// The level follows only active emitters with the player; an inactive one is steered by its owner (the
    /// lagoon cross-fades its two by depth).
    bool isActive() const { return _flag != 0; }

    const std::shared_ptr<qv::SoundSource>& soundSource() const { return _soundSource; }

protected:
    SoundEmitter() = default;

private:
    bool initWithSoundFileName(const std::string& soundName, float maxGain, float range, float fadeDistance, unsigned char flag);

    std::shared_ptr<qv::SoundSource> _soundSource;
    float _maxGain = 0.0f;
    float _range = 0.0f;
    float _fadeDistance = 0.0f;
    unsigned char _flag = 1;
};
