/*
 * Ties a looping sound to a node's position. Creation starts the sound through SoundPlayer at gain
 * 0 and pauses it; each updatePlayerPosition() call then picks gain and pause state from the
 * distance, until removeEmitter() drops the source.
 */
#include "module/util/SoundEmitter.h"

#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"

std::shared_ptr<SoundEmitter> SoundEmitter::create()
{
    return qv_engine_allocator<SoundEmitter>::allocWith([](SoundEmitter& emitter) { return emitter.init(); });
}

std::shared_ptr<SoundEmitter> SoundEmitter::createWithSoundFileName(const std::string& soundName, float maxGain, float range,
                                                                    float fadeDistance, unsigned char flag)
{
    return qv_engine_allocator<SoundEmitter>::allocWith([&](SoundEmitter& emitter) {
        return emitter.initWithSoundFileName(soundName, maxGain, range, fadeDistance, flag);
    });
}

bool SoundEmitter::init()
{
    if (!Node::init())
        return false;
    setVisible(false);
    return true;
}

bool SoundEmitter::initWithSoundFileName(const std::string& soundName, float maxGain, float range, float fadeDistance,
                                         unsigned char flag)
{
    if (!init())
        return false;
    _maxGain = maxGain;
    _range = range;
    _fadeDistance = fadeDistance;
    _flag = flag;
    // The source is null when the effect gate is closed. The emitter is still created, but nothing
    // here asks for the sound again, so it stays mute.
    _soundSource = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile(soundName, 0.0f);
    if (_soundSource)
        _soundSource->setPaused(true);
    return true;
}

void SoundEmitter::updatePlayerPosition(const engine::Vec2& playerPosition)
{
    if (!_soundSource)
        return;
    // With range 300, fade distance 100 and maximum gain 0.8, full gain holds up to 200; at 250
    // the gain is (1 - 50 / 100) * 0.8 = 0.4. A fade distance of 0 never reaches the division,
    // because the first branch then covers the whole range.
    const float distance = getPosition().distance(playerPosition);
    const float fadeStart = _range - _fadeDistance;
    if (distance <= fadeStart) {
        _soundSource->setGain(_maxGain);
        if (_soundSource->isPaused())
            _soundSource->setPaused(false);
    } else if (distance < _range) {
        if (_soundSource->isPaused())
            _soundSource->setPaused(false);
        _soundSource->setGain((1.0f - (distance - fadeStart) / _fadeDistance) * _maxGain);
    } else if (!_soundSource->isPaused()) {
        _soundSource->setGain(0.0f);
        _soundSource->setPaused(true);
    }
}

void SoundEmitter::removeEmitter()
{
    if (_soundSource) {
        _soundSource->stop();
        // Without a source, later position updates and repeated removals do nothing.
        _soundSource.reset();
    }
}
