#pragma once
// The head node of a zombie: one sprite per face picture, the kind's hair, hats and helmets, and the
// placement values the body and the spawn point read.

#include "engine/render/Sprite.h"
#include "module/hunt/heads/FaceTypes.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>
#include <vector>

class ZombieInfoForGameplay;

/// Built at once and completely from a zombie's gameplay record; driven afterwards by the zombie. A template
/// without a head (the special zombies' among them) gives a head with no face: every slot stays empty.
class ZombieHead : public QVBase<engine::Sprite> {
public:
    ~ZombieHead() override;

    /// The assembled head for the record; `peakingHead` only for a spawn point's peeking head. Empty for no
    /// record. A missing face picture leaves an empty sprite in its slot, a missing extra is left off.
    static std::shared_ptr<ZombieHead> createWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& info,
                                                            bool peakingHead);
    /// The assembly on an existing head.
    bool initWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& info, bool peakingHead);
    /// The sprite of the normal face; the ragdoll builds the head body from it.
    std::shared_ptr<engine::Sprite> normalFace() const { return faceA1; }
    /// Place or turn one of the head's sprites; an empty pointer does nothing.
    void setSpritePosition(const std::shared_ptr<engine::Sprite>& sprite, const engine::Vec2& position);
    void setSpriteRotation(const std::shared_ptr<engine::Sprite>& sprite, float angle);

    // Faces.
    void changeDefaultFace(FaceTypes face);
    void makeFace(FaceTypes face);
    /// One step of a frame run; schedules the next.
    void makeFaceAnimation(std::vector<std::shared_ptr<engine::Sprite>> frames);
    void finishedMakingFace(const std::shared_ptr<engine::Sprite>& face);
    /// Strips the head of its face (teardown).
    void clearAllFace();

    // Helmets, hats and masks.
    void armorGotDamaged();
    void armorBroken();
    void startHatAnimation();
    void stopHatAnimation();
    /// Hands the mask piece over; the head forgets it. Empty when there is none.
    std::shared_ptr<engine::Sprite> giveHalloweenMask1();
    std::shared_ptr<engine::Sprite> giveHalloweenMask2();
    /// The orange and red pictures of zombie 101's head.
    void ZombieSetRed_101();
    void ZombieSetOrange_101();

    std::shared_ptr<engine::Sprite> armorBreakSprite;
    std::shared_ptr<engine::Sprite> faceA1;
    std::shared_ptr<engine::Sprite> faceD1;
    std::shared_ptr<engine::Sprite> faceD2;
    std::shared_ptr<engine::Sprite> faceA2;
    std::shared_ptr<engine::Sprite> faceB1;
    std::shared_ptr<engine::Sprite> faceB2;
    std::shared_ptr<engine::Sprite> faceF1;
    std::shared_ptr<engine::Sprite> faceF2;
    std::shared_ptr<engine::Sprite> faceC1;
    std::shared_ptr<engine::Sprite> faceC2;
    std::shared_ptr<engine::Sprite> faceC3;
    std::shared_ptr<engine::Sprite> faceE1;
    std::shared_ptr<engine::Sprite> faceLoop1;
    std::shared_ptr<engine::Sprite> faceLoop2;
    std::shared_ptr<engine::Sprite> faceLoop3;
    float faceFrameDelay = 0.0f;
    bool hasArmorHelmet = false;
    std::string damagedHelmetFrame;
    int32_t actorTemplate = 0;
    int32_t defaultFaceType = FaceTypeNone;
    int32_t currentFaceType = FaceTypeNone;
    std::shared_ptr<engine::Sprite> defaultFace;
    std::shared_ptr<engine::Sprite> headwearSprite;
    std::shared_ptr<engine::Sprite> halloweenMask1;
    std::shared_ptr<engine::Sprite> halloweenMask2;
    float peakHeight = 0.0f;
    float faceScale = 0.0f;
    float headwearHeight = 0.0f;
    bool isMakingFace = false;
    engine::Vec2 headPosition;
    engine::Vec2 spawnHeadOffset;
    int32_t dropPartId = -1;

protected:
    ZombieHead() = default;

private:
    /// Gives zombie 101's face slots the pictures of another colour set.
    void reskinZombie101(const char* prefix);
};
