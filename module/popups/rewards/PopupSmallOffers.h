#pragma once
// Two small popups: the free trap of an area (popup type 27), whose caught zombies a watched video releases
// into storage, and the power-up picker (popup type 20), which sends the player to a shop view.

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"

class ButtonGraphics;
class TextContainer;

class PopupZombiesOnMap : public PopupController {
public:
    static constexpr int32_t kPopupType = 27;
    static constexpr int32_t kVideoButtonId = 1;
    static constexpr int32_t kClaimButtonId = 2;
    /// The free trap's video placement; the video service never offers a video for it, so the trap is dormant.
    static constexpr int32_t kPlacement = 0;
    static constexpr const char* kWatchedEvent = "FREE_ZOMBIE_VIDEO_WATCHED";

    static std::shared_ptr<PopupZombiesOnMap> createWithTheme(int32_t area);
    bool init() override;
    void update(float dt) override;
    void buttonClicked(int32_t buttonId) override;
    void animateOutComplete() override { PopupController::animateOutComplete(); }

    void activateVideoButton();
    /// Draws and stores the catch: one to three zombies of an unlocked kind of the area, never the same
    /// kind twice running unless the second shuffle puts it first again.
    void catchRandomZombies();
    void changeToZombieClaimView();
    void animateWatchViewOut();
    void animateZombieViewIn();
    void animatedZombieViewIn();
    void claimZombies();
    engine::FiniteTimeAction* moveSequenceForSlotItemWithStartPosition(const engine::Vec2& start, const engine::Vec2& end);

    int32_t area = 0;
    bool videoReady = false;
    int pollCountdown = 30;
    int32_t caughtCount = 0;
    int32_t caughtKind = 0;
    std::shared_ptr<ButtonGraphics> videoButton;
    std::shared_ptr<ButtonGraphics> claimButton;
    std::shared_ptr<engine::Sprite> loaderIcon;
    std::shared_ptr<engine::Sprite> glow;
    std::shared_ptr<engine::Sprite> trap;
    std::shared_ptr<engine::Sprite> catchGroup;
    std::shared_ptr<engine::Sprite> zombiePicture;
    std::shared_ptr<TextContainer> countLabel;

protected:
    PopupZombiesOnMap() = default;
};

/// The three shop choices of the power-up picker.
enum PowerUpType : int32_t { PowerUpEquipment = 1, PowerUpItems = 2, PowerUpAccessory = 3 };

class PowerUpButton : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<PowerUpButton> createWithType(PowerUpType type);
    bool init() override;
    void disableButton() {}
    PowerUpType type = PowerUpEquipment;

protected:
    PowerUpButton() = default;
};

class PopupPowerUp : public PopupController {
public:
    static constexpr int32_t kPopupType = 20;
    static std::shared_ptr<PopupPowerUp> create();
    bool init() override;
    void buttonClicked(int32_t buttonId) override;
    void animateOut() override;

protected:
    PopupPowerUp() = default;
};
