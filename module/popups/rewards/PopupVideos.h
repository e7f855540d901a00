#pragma once
// The small rewarded-video popups (popup type 4): find a drone's zombies now, free coins, a free trial, and
// free premium currency or coins on two tabs. Each offers one video and acts on a video watched to the end.

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"

class ButtonGraphics;
class TextContainer;

/// On the world map: a searching drone's zombies found at once for a video.
class PopupWatchVideo : public PopupController {
public:
    static constexpr int32_t kPopupType = 4;
    static std::shared_ptr<PopupWatchVideo> createWithTheme(int32_t area);
    /// The area of the last find-now video offered, the user data of "DROID_WATCHED_VIDEO".
    static inline int32_t lastVideoArea = 0;

    bool init() override;
    void update(float dt) override;
    void buttonClicked(int32_t buttonId) override;
    int32_t area = 0;

protected:
    PopupWatchVideo() = default;
};

/// Free coins for a video, once per opening.
class PopupCoinsVideo : public PopupController {
public:
    static constexpr int32_t kPopupType = 4;
    static constexpr int32_t kCoins = 2000;
    static std::shared_ptr<PopupCoinsVideo> create();
    /// The world map's reminder to offer the coin video at its next start.
    static inline bool showCionsAD = false;

    bool init() override;
    void update(float dt) override {}
    void buttonClicked(int32_t buttonId) override;
    std::shared_ptr<ButtonGraphics> videoButton;

protected:
    PopupCoinsVideo() = default;
};

/// A free trial of a weapon, item or costume for a video; the drone popup grants it.
class PopupProbationVideo : public PopupController {
public:
    static constexpr int32_t kPopupType = 4;
    static std::shared_ptr<PopupProbationVideo> create(int32_t placement);
    bool init() override;
    void buttonClicked(int32_t buttonId) override;
    int32_t placement = 0;

protected:
    PopupProbationVideo() = default;
};

/// A tab of the free-premium popup.
class DiamondVideoTabBtn : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<DiamondVideoTabBtn> createWithItemId(int32_t itemId);
    bool init() override;
    virtual bool initWithItemId(int32_t itemId);
    void seltab();

    int32_t itemId = 0;
    bool selected = false;
    std::shared_ptr<ButtonGraphics> look;

protected:
    DiamondVideoTabBtn() = default;
};

/// Free premium currency (tab 1, granted by the server) or free coins (tab 2) for a video.
class PopupDiamondVideo : public PopupController {
public:
    static constexpr int32_t kPopupType = 4;
    static constexpr int32_t kPremium = 10;
    static std::shared_ptr<PopupDiamondVideo> create();
    bool init() override;
    void update(float dt) override;
    void buttonClicked(int32_t buttonId) override;
    void selectTab(int32_t tab);

    int32_t currentTab = 1;
    std::shared_ptr<DiamondVideoTabBtn> premiumTab;
    std::shared_ptr<DiamondVideoTabBtn> coinTab;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<ButtonGraphics> premiumButton;
    std::shared_ptr<ButtonGraphics> coinButton;
    std::shared_ptr<TextContainer> premiumViewsLeft;
    std::shared_ptr<TextContainer> coinViewsLeft;
    std::shared_ptr<TextContainer> premiumCountdown;
    std::shared_ptr<TextContainer> coinCountdown;
    std::shared_ptr<TextContainer> coinDayText;
    bool grantPending = false;

protected:
    PopupDiamondVideo() = default;

private:
    void refreshViewsLeft();
    std::shared_ptr<ButtonData> videoButtonData(int32_t tab) const;
};
