/*
 * Owns the process-wide sound system and a cache of loaded sounds, both in one static state
 * object. initWrapper() creates the system and schedules the per-frame update. playEffect() then
 * resolves a name to a path, loads it on first use and wraps the channel in a SoundSource for the
 * caller. stopAllSounds() releases the loaded sounds, so later plays load them again.
 */
#include "module/util/SoundWrapper.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "soundlib/System.h"

#include <map>

namespace qv {

namespace {

// Used both to open the system and to walk its channels in stopAllSounds(); the two must agree, or
// some channels would keep playing.
constexpr int kChannelCount = 32;
// Music and effects both carry the loop flag. Whether a sound repeats is settled for each play by
// the loop count that playEffect() sets.
constexpr soundlib::Mode kMusicMode = soundlib::kModeUnique | soundlib::kModeCreateStream | soundlib::kMode2D | soundlib::kModeLoopNormal;
constexpr soundlib::Mode kEffectMode = soundlib::kModeCreateSample | soundlib::kMode2D | soundlib::kModeLoopNormal;
constexpr int kMusicPriority = 0;
constexpr int kAmbientPriority = 64;
constexpr int kEffectPriority = 128;
constexpr float kDefaultFrequency = 44100.0f;

// The process-wide sound state: the instance, the system and the cache by the caller's name.
// It lives for the run; at exit the sounds stop and the system closes.
struct SoundState {
    ~SoundState()
    {
        if (!system)
            return;
        // Sounds are released before the system that made them closes. The call reaches this same
        // object through state(), whose members still exist while the destructor body runs.
        SoundWrapper::stopAllSounds();
        system->close();
        system->release();
        system = nullptr;
    }
    std::shared_ptr<SoundWrapper> instance;
    soundlib::System* system = nullptr;
    std::map<std::string, soundlib::Sound*> cache;
};

SoundState& state()
{
    static SoundState sound;
    return sound;
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

// The key is the name as the caller wrote it, so "hit.aifc" and "hit.ogg" get separate entries
// although both load the .ogg file. A null entry answers later calls until the cache is cleared.
soundlib::Sound* loadSound(const std::string& soundName)
{
    SoundState& sound = state();
    if (const auto cached = sound.cache.find(soundName); cached != sound.cache.end())
        return cached->second;
    soundlib::Sound* loaded = nullptr;
    if (sound.system) {
        const std::string path = SoundWrapper::soundPathForName(soundName);
        // The folder in the resolved path picks mode and priority, not the sound's name.
        if (path.find("music/") != std::string::npos) {
            sound.system->createSound(path.c_str(), kMusicMode, &loaded);
            if (loaded)
                loaded->setDefaults(kDefaultFrequency, kMusicPriority);
        } else {
            sound.system->createSound(path.c_str(), kEffectMode, &loaded);
            if (loaded)
                loaded->setDefaults(kDefaultFrequency, path.find("ambient/") != std::string::npos ? kAmbientPriority : kEffectPriority);
        }
        if (!loaded)
            qv::log("SoundWrapper: cannot load sound %s", soundName.c_str());
    }
    // A failed load is cached too, so it is not retried on every play.
    sound.cache[soundName] = loaded;
    return loaded;
}

} // namespace

void SoundSource::stop()
{
    _channel.stop();
    // An empty channel replaces the stopped one, so later calls through this source no longer
    // reach it.
    _channel = soundlib::Channel();
}

float SoundSource::getGain() const
{
    // Stays 0 when the library writes no volume.
    float gain = 0.0f;
    _channel.getVolume(&gain);
    return gain;
}

void SoundSource::setGain(float gain) { _channel.setVolume(gain); }

void SoundSource::setPaused(bool paused)
{
    _channel.setPaused(paused);
    _paused = paused;
}

SoundWrapper::~SoundWrapper() = default;

void SoundWrapper::initWrapper()
{
    SoundState& sound = state();
    if (sound.instance)
        return;
    sound.instance = qv_managed_allocator<SoundWrapper>::alloc();
    // The scheduler gets a raw pointer; the state object holds the instance for the run, which
    // keeps that pointer valid.
    engine::Director::instance().getScheduler()->scheduleUpdate(sound.instance.get(), -1, false, &SoundWrapper::update);
    // A preload made before the system existed left a null entry. Clearing here lets that name
    // load properly.
    sound.cache.clear();
    soundlib::createSystem(&sound.system);
    sound.system->setDSPBufferSize(512, 2);
    sound.system->init(kChannelCount, 0, nullptr);
}

void SoundWrapper::update(float)
{
    if (soundlib::System* system = state().system)
        system->update();
}

void SoundWrapper::preloadSound(const std::string& soundName) { loadSound(soundName); }

std::shared_ptr<SoundSource> SoundWrapper::playEffect(const std::string& soundName, float volume, float pitch, float pan, bool loop)
{
    soundlib::Channel channel;
    if (soundlib::System* system = state().system) {
        // Volume, pan, pitch and loop count belong to the channel, so they can be set only once
        // playSound() has filled it in.
        system->playSound(loadSound(soundName), false, &channel);
        channel.setVolume(volume);
        channel.setPan(pan);
        channel.setPitch(pitch);
        channel.setLoopCount(loop ? -1 : 0);
    }
    // The result is never null. Without a system the source wraps an empty channel.
    return std::make_shared<SoundSource>(channel);
}

void SoundWrapper::setAllEffectsPaused(bool paused)
{
    soundlib::System* system = state().system;
    if (!system)
        return;
    if (paused)
        system->mixerSuspend();
    else
        system->mixerResume();
}

void SoundWrapper::stopAllSounds()
{
    SoundState& sound = state();
    if (!sound.system)
        return;
    // Channels stop first, so none is still playing a sound when it is released below. Sources
    // held by callers are not told.
    for (int index = 0; index < kChannelCount; ++index) {
        soundlib::Channel channel;
        sound.system->getChannel(index, &channel);
        channel.stop();
    }
    for (auto& [name, cached] : sound.cache)
        if (cached)
            cached->release();
    sound.cache.clear();
}

std::string SoundWrapper::soundPathForName(const std::string& soundName)
{
    std::string name = soundName;
    // The swap comes before the lookup, because the search is for the .ogg name. Names without
    // ".aifc" pass unchanged, as do paths without "assets/" below.
    replaceFirst(name, ".aifc", ".ogg");
    std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    replaceFirst(path, "assets/", "file:///android_asset/");
    return path;
}

void SoundWrapper::preloadBackgroundMusic(const std::string&) {}
void SoundWrapper::playBackgroundMusic(const std::string&, bool) {}
void SoundWrapper::stopBackgroundMusic() {}
void SoundWrapper::setBackgroundMusicPaused(bool) {}
void SoundWrapper::setBackgroundMusicVolume(float) {}
void SoundWrapper::unloadAllSounds() {}

soundlib::System* SoundWrapper::soundSystem() { return state().system; }

bool SoundWrapper::isCached(const std::string& soundName) { return state().cache.count(soundName) != 0; }

} // namespace qv
