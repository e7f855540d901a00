// The three moods with their marks, faces, noise and events, the removal of the marks, and the voice.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"
#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <cmath>

namespace {

using zombie_setup::uniform;

bool ignoresPlayer() { return DebugVariables::sharedVariables()->zombiesIgnorePlayer; }
bool marksHidden() { return DebugVariables::sharedVariables()->zombieMoodIconsOff; }

engine::ActionInterval* sine(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

} // namespace

// Appends an entry when the state differs from the last one noted, with the frame it began.
// zombieTick can therefore note "wander" or "eat" every frame and the list still grows by one
// entry per change.
void Zombie::noteState(const char* state)
{
    if (!stateChanges.empty() && stateChanges.back().state == state)
        return;
    stateChanges.push_back(StateChange{state, frameCount});
}

namespace {

void pulseNoticeMark(Zombie& zombie)
{
    if (!zombie.noticeMark)
        return;
    if (!marksHidden())
        zombie.noticeMark->setVisible(true);
    // Stopping first keeps a second mood change from stacking another endless pulse on the mark.
    // One pulse lasts a quarter of a second: 0.1 up to 1.1, then 0.15 down to 0.9.
    zombie.noticeMark->stopAllActions();
    zombie.noticeMark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(sine(engine::ScaleTo::create(0.1f, 1.1f)), sine(engine::ScaleTo::create(0.15f, 0.9f)))));
}

void bobNoticeMark(Zombie& zombie)
{
    // Runs on the zombie and not on the mark, because the tween drives a value of the zombie.
    // placeWidgets sets the mark's position each frame, so the bob has to reach the mark through
    // that offset.
    zombie.runAction(engine::RepeatForever::create(
        engine::Sequence::create(sine(engine::ActionTween::create(0.1f, "_noticeMarkOffset", 0.0f, 5.0f)),
                                 sine(engine::ActionTween::create(0.15f, "_noticeMarkOffset", 5.0f, 0.0f)))));
}

/// What panic and warlike share: the arms, the pulsing mark, the face, the noise others hear and the event.
void announceMood(Zombie& zombie, int face, const char* event)
{
    zombie.waitingAtBait = false;
    zombie.setArmsAnimationTargetForType(1);
    pulseNoticeMark(zombie);
    bobNoticeMark(zombie);
    // A zombie busy with a bait keeps the face it has; the mood then shows through the arms, the
    // mark and the voice.
    if (!zombie.runningWithBait && !zombie.eatingBait) {
        zombie.makeFace(static_cast<FaceTypes>(face));
        zombie.changeDefaultFace(static_cast<FaceTypes>(face));
    }
    if (zombie.awareMark)
        zombie.awareMark->setVisible(false);
    zombie.makeNoiseWithHearingDistance(300.0f);
    QVUtils::dispatchCustomEvent(zombie.eventName(event), &zombie);
}

} // namespace

void Zombie::makeZombieWarlikeAndChasePlayer()
{
    // The mood test lets goForPlayer call this again and again while the sound, the noise and the
    // event happen once per change of mood.
    if (mood == 3 || ignoresPlayer())
        return;
    // The mood is set before announceMood, so a listener that reads it when the event arrives
    // finds the new value.
    mood = 3;
    noteState("chase");
    playWarlikeSound();
    if (animalMount)
        animalMount->zombieWarlike();
    announceMood(*this, 6, "WAR_LIKE");
}

void Zombie::makeZombiePanicAndRunAway()
{
    if (mood == 2 || ignoresPlayer())
        return;
    const auto data = GameData::sharedData();
    // A zombie without info counts as an ordinary one here, so its scare scores as well. The mood
    // test above keeps one scare from scoring twice.
    if (!(info && info->isBoss)) {
        if (data->shouldAddChallengeIconForScareZombies())
            addPossibleChallengeAnimationToHud();
        data->increaseChallengeScoreBy(1, 13, 0);
    }
    mood = 2;
    noteState("flee");
    playPanicSound();
    if (animalMount)
        animalMount->zombiePaniced();
    announceMood(*this, 5, "GOT_SCARED");
}

void Zombie::makeZombieBackToNormal()
{
    if (mood == 1)
        return;
    // The attack cycle ends even when the player is ignored; the mood itself is left alone in that
    // case.
    attackCycleOn = false;
    if (ignoresPlayer())
        return;
    isChasingPlayer = false;
    mood = 1;
    noteState("normal");
    playWarlikeSound();
    waitingAtBait = false;
    setArmsAnimationTargetForType(1);
    if (noticeMark) {
        if (!marksHidden())
            noticeMark->setVisible(false);
        noticeMark->stopAllActions();
    }
    if (!runningWithBait && !eatingBait) {
        makeFace(static_cast<FaceTypes>(0));
        changeDefaultFace(static_cast<FaceTypes>(0));
    }
    if (awareMark)
        awareMark->setVisible(false);
    QVUtils::dispatchCustomEvent(eventName("BACK_TO_NORMAL"), this);
}

void Zombie::removePossibleAwareMark()
{
    // The loop walks over the addresses of the members, so reset() empties the members themselves
    // and not copies. Empty ones are skipped, which makes a second call harmless.
    for (auto* mark : {&noticeMark, &awareMark, &crosshairHint, &bossCrosshairHint}) {
        if (!*mark)
            continue;
        (*mark)->setVisible(false);
        (*mark)->removeFromParent();
        mark->reset();
    }
}

namespace {

void voice(Zombie& zombie, const char* file)
{
    // Template 8 makes no sound here, yet its growl timer below is restarted like that of the
    // others.
    if (static_cast<int>(zombie.actorTemplate) != 8)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, 0.4f, zombie.getPosition(), 1.0f);
    // Sets the wait for the next growl in frames: a draw of 0.5 gives 120 + 75 = 195, a little
    // over three seconds at 60 frames per second.
    zombie.growlTimer = std::round(120.0f + uniform() * 150.0f);
}

const char* scaredFile()
{
    const float r = uniform();
    return r < 0.25f ? "vo_zombie_scared_01.aifc"
           : r < 0.5f ? "vo_zombie_scared_02.aifc"
           : r < 0.75f ? "vo_zombie_scared_03.aifc"
                       : "vo_zombie_scared_04.aifc";
}

} // namespace

// Fear and anger share the same four voices, and so does the return to normal, which calls
// playWarlikeSound.
void Zombie::playPanicSound() { voice(*this, scaredFile()); }
void Zombie::playWarlikeSound() { voice(*this, scaredFile()); }

void Zombie::playPanicIdleSound()
{
    const float r = uniform();
    voice(*this, r < 0.2f   ? "vo_zombie_idle_01.aifc"
                 : r < 0.4f ? "vo_zombie_idle_02.aifc"
                 : r < 0.6f ? "vo_zombie_idle_03.aifc"
                 : r < 0.8f ? "vo_zombie_idle_04.aifc"
                            : "vo_zombie_idle_05.aifc");
}

void Zombie::playIdleSound()
{
    const float r = uniform();
    // The limits are cumulative, so the first one above r wins: r = 0.5 passes 0.45, falls below
    // 0.6 and plays the fourth file.
    voice(*this, r < 0.15f   ? "vo_zombie_idle_01.aifc"
                 : r < 0.3f  ? "vo_zombie_idle_02.aifc"
                 : r < 0.45f ? "vo_zombie_idle_03.aifc"
                 : r < 0.6f  ? "vo_zombie_idle_04.aifc"
                 : r < 0.75f ? "vo_zombie_idle_07.aifc"
                 : r < 0.9f  ? "vo_zombie_idle_06.aifc"
                             : "vo_zombie_idle_07.aifc");
}

void Zombie::playUseSkillSound()
{
    if (info)
        voice(*this, info->laughSound.c_str());
}

void Zombie::makeGrowlCheck()
{
    growlTimer -= frameRatio();
    if (growlTimer > 0.0f)
        return;
    // This is the wait when nothing is voiced, as for template 8 or during a laugh. Otherwise
    // voice() replaces it with a random one, so it has to be set before the sound.
    growlTimer = 120.0f;
    if (static_cast<int>(actorTemplate) == 8 || laughing)
        return;
    const bool upset = mood == 2 || mood == 3;
    if (upset)
        playPanicIdleSound();
    else
        playIdleSound();
    // An expression already playing on the head is not interrupted.
    if (head && !head->isMakingFace)
        head->makeFace(static_cast<FaceTypes>(upset ? 15 : 16));
}

void Zombie::makeZombieLaughWithVolume(float volume)
{
    // zombieTick calls this every frame while the zombie is below the level, so the flag is what
    // keeps the laugh from restarting. It also silences makeGrowlCheck.
    if (laughing)
        return;
    laughing = true;
    makeFace(static_cast<FaceTypes>(12));
    changeDefaultFace(static_cast<FaceTypes>(12));
    if (info)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(info->laughSound, volume, getPosition());
}
