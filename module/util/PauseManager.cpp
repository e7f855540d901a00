/*
 * Merges several pause sources into one paused state. Each source method sets or clears its flags
 * and then calls checkStatus, which acts only when the combined result changes. With a popup open
 * and the device paused, ending one leaves the game paused until the other ends too.
 */
#include "module/util/PauseManager.h"

#include "engine/scene/Director.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"

std::shared_ptr<PauseManager> PauseManager::sharedManager()
{
    static const std::shared_ptr<PauseManager> instance = create();
    return instance;
}

std::shared_ptr<PauseManager> PauseManager::create()
{
    // The allocator's class derives from PauseManager, which is how it can reach the protected
    // constructor.
    std::shared_ptr<PauseManager> manager = qv_managed_allocator<PauseManager>::alloc();
    return manager->init() ? manager : nullptr;
}

bool PauseManager::init() { return true; }

void PauseManager::pauseForVideoOpening()
{
    // Cleared only in fyberPaused and fyberResumed, so one of them must follow or the game stays
    // paused.
    _videoOpening = true;
    checkStatus();
}

void PauseManager::playHavenPaused()
{
    _playHavenPaused = true;
    checkStatus();
}

void PauseManager::playHavenResumed()
{
    _playHavenPaused = false;
    checkStatus();
}

void PauseManager::chartboostPaused()
{
    _chartboostPaused = true;
    checkStatus();
}

void PauseManager::chartboostResumed()
{
    _chartboostPaused = false;
    checkStatus();
}

void PauseManager::popupPaused()
{
    _popupPaused = true;
    checkStatus();
}

void PauseManager::popupResumed()
{
    _popupPaused = false;
    checkStatus();
}

void PauseManager::devicePaused()
{
    _devicePaused = true;
    checkStatus();
}

void PauseManager::deviceResumed()
{
    _devicePaused = false;
    checkStatus();
}

void PauseManager::fyberPaused()
{
    _fyberPaused = true;
    // Both flags change before the check, so the handover from opening to playing causes no short
    // resume.
    _videoOpening = false;
    checkStatus();
}

void PauseManager::fyberResumed()
{
    _fyberPaused = false;
    _videoOpening = false;
    checkStatus();
}

void PauseManager::checkStatus()
{
    const bool anySource = _playHavenPaused || _chartboostPaused || _fyberPaused || _popupPaused || _devicePaused || _videoOpening;
    if (anySource) {
        if (_paused)
            return;
        _paused = true;
        // Effects go silent before the director stops.
        SoundPlayer::sharedPlayer()->setAllEffectsPaused(true);
        engine::Director::instance().pause();
    } else {
        if (!_paused)
            return;
        _paused = false;
        engine::Director::instance().resume();
        SoundPlayer::sharedPlayer()->setAllEffectsPaused(false);
    }
}
