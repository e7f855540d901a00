#pragma once
// The hunted character. All behaviour and body set-up are members of this one class, split by concern
// over several source files.

#include "engine/render/Sprite.h"
#include "module/hunt/actors/Humanoid.h"
#include "module/hunt/zombie/ThrownWeaponTypes.h"

#include <memory>
#include <vector>

class CatchIndicator;
class DataNode;
class HealthBar;
class LevelHazard;
class ZombieInfoForGameplay;

class Zombie : public Humanoid {
public:
    /// Payload of "THROW_WEAPON": the flying sprite (may be empty), the throw start and kind, the thrower.
    struct ThrownData {
        std::shared_ptr<engine::Sprite> weaponSprite;
        std::shared_ptr<DataNode> throwInfo;
        std::shared_ptr<Zombie> zombie;
    };

    /// A zombie built and initialised from the record at the pixel position; empty when it cannot be built.
    static std::shared_ptr<Zombie> createWithWorld(b2World* world, const engine::Vec2& position,
                                                   const std::shared_ptr<ZombieInfoForGameplay>& info);

    bool init() override;
    void update(float dt) override;
    void removeActorInstantly() override;
    void touchedEscapeArea() override;
    void catchRegisteredtoShip() override;
    void switchToBallMode() override;
    void switchFromBallMode() override;

    void addAnimalMount(const std::shared_ptr<LevelHazard>& hazard);
    void addSplitZombie(const std::shared_ptr<Zombie>& zombie);
    void linkCatchIndicator(const std::shared_ptr<CatchIndicator>& indicator);
    void linkHealthBar(const std::shared_ptr<HealthBar>& bar);
    void removeArmorFromZombieInfo();
    void runAwayFromLevelWhenPossible();
    void mainZombieGetCaught();

    std::shared_ptr<ZombieInfoForGameplay> zombieInfo;
    /// 5 or more is a machine part to drop.
    int32_t machinePartId = 0;
    /// Frames (scaled by the frame-rate ratio) held caught or harpooned while not stunned.
    float holdCounter = 0.0f;
    int32_t coinsToDrop = 0;
    bool hasEscaped = false;
    bool isDummy = false;
    bool runsAwayWhenPossible = false;
    int32_t weaponThrowSpeed = 0;
    bool fixedDynamiteThrow = false;
    std::vector<std::shared_ptr<Zombie>> splitZombies;
    Zombie* splitParent = nullptr;
    std::shared_ptr<engine::Node> handOverContainer;
    std::shared_ptr<LevelHazard> animalMount;
    std::shared_ptr<CatchIndicator> catchIndicator;
    std::shared_ptr<HealthBar> healthBar;
    int32_t mood = 0;
    int32_t targetMode = 0;
    engine::Vec2 moveTarget;
    bool isRegularZombie = false;
    bool isBossZombie = false;
    int32_t attackKind = 0;

protected:
    Zombie() = default;
};
