#pragma once
// A spawn hole out of which exactly one assigned zombie comes: its head peeks at a bait in sight and dives
// when the player looks on; the hole shows its border, indicator, zombie icon, bait icon and awareness mark.

#include "engine/render/Sprite.h"
#include "module/hunt/heads/FaceTypes.h"
#include "module/hunt/level/GroundSpawnTypes.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

class MaskedActorContainer;
class ZombieHead;
class ZombieInfoForGameplay;

class SpawnPoint : public QVBase<engine::Sprite> {
public:
    ~SpawnPoint() override;

    /// A hole at the position; empty when the sprite cannot be made.
    static std::shared_ptr<SpawnPoint> createWithPosition(const engine::Vec2& position, GroundSpawnTypes type,
                                                          bool inWater);
    static std::shared_ptr<SpawnPoint> create();
    bool initWithPosition(const engine::Vec2& position, GroundSpawnTypes type, bool inWater);
    /// Builds the visuals; answers true.
    bool init() override;
    void update(float dt) override;

    /// Assigns the zombie and makes its peeking head afresh.
    void updateZombieInfoWithObject(const std::shared_ptr<ZombieInfoForGameplay>& info);
    void addOneZombieInfoWithObject(const std::shared_ptr<ZombieInfoForGameplay>& info);
    void enableSpawnPoint();
    void disableSpawnPoint();
    void showBaitIcon();
    void hideBaitIcon();
    void showBaitCheckMarkIcon();
    void resetPeakVariables();
    void changePeakingDirection(bool right);
    void peak();
    void goBelowSurface();
    void wentBelowSurface();
    /// Starts the zombie's exit; nothing while one runs.
    void startSpawningZombie();
    void zombieSpawned();
    /// Seconds before the head's exit move.
    float spawnDelayWithCurrentZombie() const;
    /// Seconds of the head's exit move.
    float spawnSpeedWithCurrentZombie() const;
    /// Delay plus move: when the level dispatches the zombie.
    float spawnAnimationDelay() const;
    /// The rising zombie's offset from the hole (read by the actor's rise).
    engine::Vec2 spawnOffset() const;
    void showZombieIcon() {}
    void hideZombieIcon() {}
    void gamePaused();
    void gameResumed();

    // --- fields, in the design's order; timers in frame units ---
    float peekWaitTimer = 0.0f;
    float bubbleTimer = 0.0f;
    float hideTimer = 0.0f;
    /// 0..1.
    float riseRatio = 0.0f;
    bool inWater = false;
    bool turning = false;
    bool baitIconShown = false;
    bool peeking = false;
    bool belowSurface = false;
    bool spawning = false;
    /// 0 faces left, 1 right.
    float turnBlend = 0.0f;
    float turnTimer = 0.0f;
    std::shared_ptr<engine::Sprite> zombieIcon;
    std::shared_ptr<engine::Sprite> baitCheckMark;
    std::shared_ptr<engine::Sprite> baitIndicator;
    std::shared_ptr<engine::Sprite> baitIconHolder;
    std::shared_ptr<engine::Sprite> noticeMark;
    /// On the front UI layer.
    std::shared_ptr<engine::Sprite> noticeMarkHolder;
    std::shared_ptr<engine::Sprite> holeBorder;
    /// On the front UI layer.
    std::shared_ptr<engine::Sprite> zombieIconHolder;
    std::shared_ptr<engine::Sprite> areaIndicator;
    int32_t awarenessFrame = -1;
    /// The peeking head of the assigned zombie; empty until one is assigned.
    std::shared_ptr<ZombieHead> zombieHead;
    bool noticeMarkShown = false;
    std::shared_ptr<MaskedActorContainer> headContainer;
    std::shared_ptr<ZombieInfoForGameplay> zombieInfo;
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> queuedZombieInfos;
    /// Written by the level: a bait is in the head's sight the way it faces.
    bool seesBait = false;
    /// Read by the spawner.
    bool fullyRisen = false;
    bool facingRight = false;
    bool isDeepHole = true;
    bool active = false;
    /// A zombie from this hole is still rising (set by the scene, cleared by the actor).
    bool isInUse = false;
    bool couldSeeBait = false;
    engine::Vec2 baitPosition;
    bool seesPlayer = false;
    engine::Vec2 playerPosition;
    /// Level coordinates.
    engine::Vec2 spawnPosition;
    GroundSpawnTypes groundSpawnType = GroundSpawnTypeHole;

protected:
    SpawnPoint() = default;

private:
    void turnHead();
    void updateAwarenessMark(float playerDistance);
    void updateNoticeMark();
    void updateHead(float ratio, bool playerNear);
    void placeHead();
    void bubble(float ratio);
    void setHeadFace(FaceTypes face);
};
