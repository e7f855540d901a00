/*
 * Simulates playback by moving a position in each channel slot; no audio is decoded or output.
 * createSound turns a file's size into a length, playSound binds the sound to a slot, and update
 * advances the slots until their sounds end. Slots, flags and counters sit in a MixerState that is
 * also passed to the Channel handles, while the sounds belong to the system. Slots point at sounds
 * without owning them, so a sound's channels must be stopped before it is freed. init has to come
 * before loading, playing or updating.
 */
#include "soundlib/System.h"

#include "soundlib/MixerState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace soundlib {

namespace {

constexpr int kMaxChannels = 4095;
// Bytes per second of a typical compressed sound; gives placeholder files a plausible, fixed length.
constexpr double kNominalBytesPerSecond = 16000.0;

std::string packagePath(const std::string& path)
{
    static const std::string packageMarker = "file:///android_asset/";
    const std::size_t at = path.find(packageMarker);
    if (at == std::string::npos)
        return path;
    return path.substr(0, at) + "assets/" + path.substr(at + packageMarker.size());
}

// Moves one unpaused channel forward; answers false when its sound has ended.
bool advance(detail::ChannelSlot& slot, double stepMs, unsigned lengthMs, bool loops)
{
    slot.positionMs += stepMs * slot.pitch;
    // A zero length must not reach the loop below, where subtracting it would never bring the
    // position down. Such a sound lasts only while it loops, and uses up no repeats.
    if (lengthMs == 0)
        return loops && slot.loopCount != 0;
    const double length = lengthMs;
    // One large step can cross the end several times, each crossing costing one repeat. With
    // length 100, position 90, step 120 and pitch 1, the position goes to 210, then 110, then 10,
    // and a loop count of 2 drops to 0.
    while (slot.positionMs >= length) {
        if (!loops || slot.loopCount == 0)
            return false;
        // A negative count is never lowered, so it repeats without end.
        if (slot.loopCount > 0)
            --slot.loopCount;
        // Keeps the overshoot instead of going back to 0, so loops do not drift against the mixing
        // time.
        slot.positionMs -= length;
    }
    return true;
}

} // namespace

Result createSystem(System** system)
{
    if (!system)
        return Result::ErrInvalidParam;
    *system = new System();
    return Result::Ok;
}

System::System() : _state(std::make_shared<detail::MixerState>()) {}

System::~System() = default;

Result System::setDSPBufferSize(unsigned length, int count)
{
    if (_state->initialised)
        return Result::ErrInitialised;
    if (length == 0 || count < 2)
        return Result::ErrInvalidParam;
    _dspLength = length;
    _dspCount = count;
    return Result::Ok;
}

Result System::getDSPBufferSize(unsigned* length, int* count) const
{
    if (length)
        *length = _dspLength;
    if (count)
        *count = _dspCount;
    return Result::Ok;
}

Result System::init(int maxChannels, unsigned, void*)
{
    if (_state->initialised)
        return Result::ErrInitialised;
    if (maxChannels < 1 || maxChannels > kMaxChannels)
        return Result::ErrInvalidParam;
    // Every slot starts afresh, also on an init after close. The generation counter is left
    // running, so numbers handed to later plays do not start over.
    _state->channels.assign(static_cast<std::size_t>(maxChannels), detail::ChannelSlot{});
    _state->initialised = true;
    _state->suspended = false;
    return Result::Ok;
}

Result System::close()
{
    if (!_state->initialised)
        return Result::ErrNotInitialised;
    // Slots are stopped but not removed; channelCount answers 0 afterwards because it looks at the
    // initialised flag first.
    for (detail::ChannelSlot& slot : _state->channels)
        if (slot.playing)
            detail::MixerState::stopSlot(slot);
    _state->initialised = false;
    _state->suspended = false;
    return Result::Ok;
}

Result System::release()
{
    // Closing comes first because playing slots still point at the sounds freed next.
    if (_state->initialised)
        close();
    _sounds.clear();
    delete this;
    return Result::Ok;
}

Result System::update()
{
    if (!_state->initialised)
        return Result::ErrNotInitialised;
    // Counted before the suspension check, so updates made while suspended raise the count as
    // well.
    ++_state->updates;
    if (_state->suspended)
        return Result::Ok;
    for (detail::ChannelSlot& slot : _state->channels) {
        if (!slot.playing || slot.paused)
            continue;
        Mode mode = 0;
        unsigned lengthMs = 0;
        slot.sound->getMode(&mode);
        slot.sound->getLength(&lengthMs);
        // kModeLoopOff wins when both loop bits are set; with neither set the sound plays once.
        const bool loops = (mode & kModeLoopNormal) && !(mode & kModeLoopOff);
        if (!advance(slot, _state->stepMs, lengthMs, loops))
            detail::MixerState::stopSlot(slot);
    }
    return Result::Ok;
}

Result System::createSound(const char* path, Mode mode, Sound** sound)
{
    if (!sound)
        return Result::ErrInvalidParam;
    *sound = nullptr;
    if (!path || !*path)
        return Result::ErrInvalidParam;
    if (!_state->initialised)
        return Result::ErrNotInitialised;
    std::error_code error;
    // Only the file lookup uses the rewritten path; the sound keeps the caller's own.
    const std::filesystem::path file = packagePath(path);
    if (!std::filesystem::is_regular_file(file, error))
        return Result::ErrFileNotFound;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error)
        return Result::ErrFileNotFound;
    // 32,000 bytes give 2,000 ms. The cap keeps the value within a 32-bit unsigned, since
    // converting a larger double would be undefined.
    const auto lengthMs = static_cast<unsigned>(std::min<double>(bytes * 1000.0 / kNominalBytesPerSecond, 4.0e9));
    _sounds.push_back(std::unique_ptr<Sound>(new Sound(this, path, mode, lengthMs)));
    *sound = _sounds.back().get();
    return Result::Ok;
}

Result System::createStream(const char* path, Mode mode, Sound** sound)
{
    return createSound(path, mode | kModeCreateStream, sound);
}

Result System::playSound(Sound* sound, bool paused, Channel* channel)
{
    // Cleared before any check, so a failed call never leaves the caller holding an earlier
    // handle.
    if (channel)
        *channel = Channel();
    if (!sound)
        return Result::ErrInvalidParam;
    if (!_state->initialised)
        return Result::ErrNotInitialised;
    Mode mode = 0;
    sound->getMode(&mode);
    // Done before the search for a free slot, so the channel this sound was using can be taken
    // again.
    if (mode & (kModeCreateStream | kModeUnique))
        stopChannelsPlaying(sound);

    int priority = kDefaultPriority;
    sound->getDefaults(nullptr, &priority);
    std::vector<detail::ChannelSlot>& slots = _state->channels;
    auto chosen = std::find_if(slots.begin(), slots.end(), [](const detail::ChannelSlot& slot) { return !slot.playing; });
    // A larger number means less important, so the maximum is the slot to steal. Among priorities
    // 128, 200 and 200 with start orders 1, 5 and 3, the last is chosen: highest number, then
    // earliest start.
    if (chosen == slots.end()) {
        // Steal the least important voice, the oldest among equals.
        chosen = std::max_element(slots.begin(), slots.end(), [](const detail::ChannelSlot& a, const detail::ChannelSlot& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.startOrder > b.startOrder;
        });
        // An equal priority may steal: a new sound at 128 replaces one at 128, but a new one at
        // 200 is refused when the least important is at 128.
        if (chosen->priority < priority)
            return Result::ErrChannelUnavailable;
        detail::MixerState::stopSlot(*chosen);
    }

    detail::ChannelSlot& slot = *chosen;
    // Each play gets a new number, stored in both slot and handle, which tells this play from
    // earlier ones on the same index.
    const std::uint32_t generation = ++_state->generations;
    // Resetting the whole slot keeps the previous sound's position, pitch and volume from carrying
    // over.
    slot = detail::ChannelSlot{};
    slot.generation = generation;
    slot.playing = true;
    slot.paused = paused;
    slot.sound = sound;
    // -1 repeats without end, 0 plays once.
    slot.loopCount = (mode & kModeLoopNormal) ? -1 : 0;
    slot.priority = priority;
    slot.startOrder = ++_state->playCounter;
    if (channel)
        *channel = Channel(_state, static_cast<int>(chosen - slots.begin()), generation);
    return Result::Ok;
}

Result System::getChannel(int index, Channel* channel)
{
    if (!channel)
        return Result::ErrInvalidParam;
    *channel = Channel();
    if (!_state->initialised)
        return Result::ErrNotInitialised;
    // The sign is tested first, as a negative index cast to size_t would become a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= _state->channels.size())
        return Result::ErrInvalidParam;
    *channel = Channel(_state, index, _state->channels[static_cast<std::size_t>(index)].generation);
    return Result::Ok;
}

Result System::getChannelsPlaying(int* channels) const
{
    if (!channels)
        return Result::ErrInvalidParam;
    *channels = static_cast<int>(std::count_if(_state->channels.begin(), _state->channels.end(),
                                               [](const detail::ChannelSlot& slot) { return slot.playing; }));
    return Result::Ok;
}

Result System::mixerSuspend()
{
    if (!_state->initialised)
        return Result::ErrNotInitialised;
    // Only the flag changes; update leaves the slots alone while it is set, so positions continue
    // from the same place after mixerResume.
    _state->suspended = true;
    return Result::Ok;
}

Result System::mixerResume()
{
    if (!_state->initialised)
        return Result::ErrNotInitialised;
    _state->suspended = false;
    return Result::Ok;
}

bool System::isInitialised() const { return _state->initialised; }

bool System::isMixerSuspended() const { return _state->suspended; }

int System::channelCount() const { return _state->initialised ? static_cast<int>(_state->channels.size()) : 0; }

int System::audibleChannelCount() const
{
    if (!_state->initialised || _state->suspended)
        return 0;
    return static_cast<int>(std::count_if(_state->channels.begin(), _state->channels.end(), [](const detail::ChannelSlot& slot) {
        return slot.playing && !slot.paused && slot.volume > 0.0f;
    }));
}

unsigned System::updateCount() const { return _state->updates; }

void System::setUpdateStepMs(double stepMs)
{
    // Other values are ignored and the old step stays. An infinite step would trap advance in its
    // loop for an endlessly repeating sound; 0 is allowed and holds positions still.
    if (stepMs >= 0.0 && std::isfinite(stepMs))
        _state->stepMs = stepMs;
}

Result System::releaseSound(Sound* sound)
{
    // Compares addresses without reading through the pointer, so a sound of another system is
    // refused here.
    const auto found = std::find_if(_sounds.begin(), _sounds.end(), [sound](const auto& owned) { return owned.get() == sound; });
    if (found == _sounds.end())
        return Result::ErrInvalidParam;
    // Must precede the erase: update calls into the sound of every playing, unpaused slot.
    stopChannelsPlaying(sound);
    _sounds.erase(found);
    return Result::Ok;
}

void System::stopChannelsPlaying(const Sound* sound)
{
    // Goes through all slots, since a sample without kModeUnique can play on several at once.
    for (detail::ChannelSlot& slot : _state->channels)
        if (slot.playing && slot.sound == sound)
            detail::MixerState::stopSlot(slot);
}

} // namespace soundlib
