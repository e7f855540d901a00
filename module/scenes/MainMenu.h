#pragma once
// The title scene: title and logo, Play, the settings panel in place, the privacy check box and its terms
// link, and the popups of the start of play (privacy consent and terms, account, nickname, announcement).
// It starts the ad services once per run, logs in, opens the server session and enters the factory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "module/util/QVUtils.h"

namespace engine {
class Event;
class LayerColor;
class Sprite;
class Touch;
} // namespace engine

class ButtonData;
class ButtonGraphics;
class PopupController;
class PopupPrivacy;
class PopupPrivacyRequire;
class Popupannouncement;
class ProfilePopupBind;
class SettingsPopup;
class TouchPointInfo;
struct ErrorNetMsg;

class MainMenu : public engine::Scene {
public:
    enum ButtonIds {
        kPlay = 1,
        kSettings = 15,
        kAccount = 17,
        kNickname = 18,
        kSounds = 22,
        kMusic = 23,
        kNotifications = 24,
        kSettingsClose = 25,
        kPrivacyCheck = 34,
        kPrivacyTerms = 35,
    };
    static constexpr int kPopupZOrder = 800;
    static constexpr int kSplashZOrder = 5000;
    static constexpr float kTitleDelay = 3.0f;
    static constexpr const char* kPrivacyTip = "请阅读并勾选同意下方的《用户协议及隐私条款》，\n即可进入游戏";

    ~MainMenu() override;
    /// A new menu in the release pool, or null when the engine scene cannot be set up.
    static MainMenu* create();
    bool init() override;
    void update(float dt) override;

    /// The next main menu shows the first-showing splash and intro again.
    static void setfirstTime() { menuShownOnce = false; }
    /// Whether a main menu has been built in this run.
    static bool isShownOnce() { return menuShownOnce; }

    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    /// Shows the popup over the menu at z 800 and hears its closing.
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup);
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2&, bool)
    {
        openPopupWithPopupController(popup);
    }

    /// Enters the game from an established login.
    void tryEnterGame();
    /// Leaves the menu for the factory.
    void _playButtonPressed();
    /// Back to the main menu, which wipes the local progress.
    static void resetSaveFile();

    // Skip-ahead starts: each marks a whole group of tutorials completed at once, so a game can start past them.
    /// The first hunts and the factory's first steps: A to D.
    static void _loadPlayerSkipStatusIntro();
    /// Up to the first drone on the world map: A to J, M, N and O.
    static void _loadKioskTrailerScene();
    /// As far as the beach: A to J, M, N, O, S and U.
    static void _loadPlayerSkipStatusBeach();
    /// The factory's and the world map's early steps, the league and the first perfect hunt: A to I, P, Q, Z and a.
    static void _loadPlayerSkipStatus();

    /// Where a control of the running main menu sits on the window ("play", "settings", "privacy-check",
    /// "privacy-terms", "settings-close", "sounds", "music", "notifications", "privacy-agree",
    /// "privacy-refuse", "privacy-read", "popup-close"); false when no such control is shown.
    static bool controlWorldPosition(const std::string& name, engine::Vec2& world);

    std::shared_ptr<ButtonData> _getButtonWithId(int id) const;
    std::shared_ptr<ButtonData> _buttonAtTouchPosition(const engine::Vec2& point) const;

    // Fields, in the design's order.
    std::vector<ListenerHandle> eventListeners;
    std::shared_ptr<engine::Sprite> backgroundGradient;
    std::shared_ptr<engine::Sprite> titleNode;
    std::shared_ptr<engine::Sprite> logoGlow;
    std::shared_ptr<engine::Node> buttonLayer;
    bool touchEnabled = false;
    float buttonMargin = 0.0f;
    float edgeMargin = 0.0f;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    float splashHeight = 0.0f;
    bool settingsOpen = false;
    bool introStarted = false;
    engine::LayerColor* dimLayer = nullptr;
    std::shared_ptr<engine::Sprite> splashNode;
    std::shared_ptr<SettingsPopup> settingsPopup;
    std::shared_ptr<ButtonGraphics> privacyCheckGraphics;
    bool enteringGame = false;
    bool noticeFetchHeld = true;
    bool playAfterNotice = false;
    std::shared_ptr<ProfilePopupBind> accountPopup;
    std::shared_ptr<Popupannouncement> announcementPopup;
    std::shared_ptr<PopupPrivacy> privacyTermsPopup;
    std::shared_ptr<PopupPrivacyRequire> privacyConsentPopup;

    /// The ad services were started by a main menu in this run.
    static inline bool adServicesStarted = false;
    static inline bool menuShownOnce = false;

protected:
    MainMenu() = default;

private:
    void _listenForInput();
    /// The channel, the interstitial and the video services start once per run.
    void _startAdServicesOnce();
    void _addBackdropAndTitle(float W, float H);
    void _preloadFonts();
    /// The beta caption and the debug statistics of builds that are not for release.
    void _addBuildLabels(float W, float H, bool releaseBuild);
    /// The debug build's statistics: the level and the general record's counters.
    static std::string debugStatsText();
    void _addPrivacyButtons();
    void _askPrivacyConsent();
    void _addSettingsPopup(float W, float H);
    void _startIntroSplash(float W, float H);
    void _createUIButtonWithId(int id, int look);
    void _registerButtonWithId(int id, const std::shared_ptr<ButtonGraphics>& graphics);
    void _layoutButton(int id, const std::shared_ptr<ButtonGraphics>& graphics);
    void _removeTouchPoint(engine::Touch* touch);
    void _buttonReleased(int id);
    void _checkIfTitleDelayFinished();
    void _showMainMenu();
    void _skipToIntro();
    void _showLogoAnimation();
    void _highlightPlayButton();
    void _playLogoSound();
    void _openSettingsPopup();
    void _settingsClosed();
    void _toggleSounds();
    void _toggleMusic();
    void _toggleNotifications();
    void _togglePrivacy();
    void _updatePrivacyToggle();
    void _openPrivacyTerms();
    void _popupClosed(PopupController* popup);

    // Game entry.
    void _playPressed();
    void _sessionOpened(const ErrorNetMsg& result);
    void _fetchAnnouncementBeforeGame();
    void _announcementArrived();
    void _accountPressed();
    void _nicknamePressed();
    /// Empties the account record and the player data for a fresh game.
    static void _wipeLocalProgress();
};
