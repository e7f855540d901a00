#pragma once
// The hunt's touch controls and HUD, polled by the player each frame. Until the controls are built this is
// the least form: no input (no walking, jumping or shooting), no clocks running out, HUD changes ignored.

#include "engine/base/Geometry.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

class PlayerInventoryItem;
class TutorialLayer;
class Zombie;

class Controls : public QVBase<engine::Node> {
public:
    /// The HUD and input layer of the window size.
    static std::shared_ptr<Controls> createWithScreenSize(const engine::Size& size);

    void levelEnded() { hasLevelEnded = true; }
    void hideAndDisableEverything() {}
    void showAndEnableEverything() {}
    void gamePausedByPlayer() {}
    void gameResumedByPlayer() {}
    void hidePauseButtonPermanently() { pauseButtonHidden = true; }
    void disableBaitThrowButton() { baitThrowDisabled = true; }

    /// The walking input, -1 to 1.
    float moveRatio() const { return moveInput; }
    bool tryingToJump() const { return jumpInput; }
    /// The jump trigger the player polls each frame.
    bool isJumping() const { return jumpInput; }
    bool isChargingWeapon() const { return chargingWeapon; }
    bool isOneTouchMode() const { return oneTouchMode; }
    bool isShooting() const { return shootInput; }
    /// The aiming angle in degrees; -1 for lowered hands.
    float getGunAngle() const { return gunAngle; }
    EquipmentIds selectedWeapon() const { return selected; }

    void addItemsToInventoryWithArray(const std::vector<std::shared_ptr<PlayerInventoryItem>>& items) { inventory = items; }
    void addWeaponWithId(EquipmentIds weaponId);
    void updateIconPositionForZombie(const std::shared_ptr<Zombie>&) {}
    void removeZombieIconFromZombie(const std::shared_ptr<Zombie>&) {}
    void zombieConfusedOver() {}

    bool isBossBattleOutOfTime() const { return bossBattleOutOfTime; }
    bool isHomelandWaveOutOfTime() const { return homelandWaveOutOfTime; }
    bool isPrepareOrStart() const { return waveClockRunning; }
    void startHomelandWaveTimeCount() { waveClockRunning = true; homelandWaveOutOfTime = false; }
    void stopHomelandWaveTimeCount() { waveClockRunning = false; }
    void updateHomelandDurability(int durability) { homeDurability = durability; }
    void showCatchAllZombiesText() {}
    void showPerfectHuntChallengeAnimation() {}
    void showPerfectHuntAnimation() {}
    bool willShowFirstPerfectHuntTutorial() const { return false; }
    void showEndConversation() {}
    void showEndConversationWithId(int) {}
    void showConversationWithId(int) {}

    // The input and clocks the player and the frame loop read; the runner and the tests set them.
    float moveInput = 0.0f;
    bool jumpInput = false;
    bool shootInput = false;
    float gunAngle = -1.0f;
    EquipmentIds selected = EquipmentIdNoWeapon;
    bool bossBattleOutOfTime = false;
    bool homelandWaveOutOfTime = false;
    bool waveClockRunning = false;
    int homeDurability = 0;
    bool hasLevelEnded = false;
    bool pauseButtonHidden = false;
    bool baitThrowDisabled = false;
    // Polled by the player's steering; it clears the two requests when it acts.
    bool chargingWeapon = false;
    bool baitThrowRequested = false;
    bool trapPlaceRequested = false;
    EquipmentIds selectedBaitId = EquipmentIdNone;
    EquipmentIds selectedTrapId = EquipmentIdNone;
    bool oneTouchMode = false;
    std::vector<std::shared_ptr<PlayerInventoryItem>> inventory;
    std::vector<EquipmentIds> weapons;

protected:
    Controls() = default;
};
