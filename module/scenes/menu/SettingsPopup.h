#pragma once
// The settings panel: sound, music and notification switches, nickname and account buttons, the versions
// and a close button. A node of its own (no popup base): the main menu routes its buttons itself, other hosts
// let it handle its touches (`setCanTouch`) and hear its events, which carry the panel as user data.

#include <memory>
#include <string>
#include <vector>

#include "module/util/QVBase.h"
#include "module/util/QVUtils.h"

namespace engine {
class Sprite;
class Touch;
class Event;
} // namespace engine

class BuyButton;
class ButtonData;
class ButtonGraphics;
class TextContainer;
class TouchPointInfo;

/// Empties the account record (and writes its file), resets the player data to a fresh game and clears the
/// server account mirror and the pending orders: the common part of a reset and of a channel logout.
void wipeAccountAndProgress();

class SettingsPopup : public QVBase<engine::Node> {
public:
    /// Button ids of the self-handled mode.
    enum ButtonIds { kSound = 0, kMusic = 1, kNotifications = 2, kAccount = 3, kNickname = 4, kResetProgress = 5, kClose = 12000 };
    static constexpr float kWidth = 420.0f;
    static constexpr float kHeight = 580.0f;
    static constexpr float kClosedScale = 0.01f;
    static constexpr const char* kAccountEvent = "ANIMATED_OUT_SettingsPopup";
    static constexpr const char* kNicknameEvent = "ANIMATED_OUT_NicknameSet";
    static constexpr const char* kClosedEvent = "ANIMATED_OUT";

    static std::shared_ptr<SettingsPopup> create();
    bool init() override;

    /// The panel handles its own touches from here on.
    void setCanTouch();
    void animateIn();
    void animateOut();
    /// The on marks of the three switches follow the device settings.
    void updateButtonAppearances();
    void addCloudOutOfSyncIcon(const std::shared_ptr<engine::Sprite>& icon);

    std::shared_ptr<ButtonGraphics> soundButtonGraphics() const { return soundButton; }
    std::shared_ptr<ButtonGraphics> musicButtonGraphics() const { return musicButton; }
    std::shared_ptr<ButtonGraphics> notificationsButtonGraphics() const { return notificationsButton; }
    std::shared_ptr<ButtonGraphics> iCloudSettingButtonGraphics() const;
    std::shared_ptr<ButtonGraphics> nicknameButtonGraphics() const { return nicknameButton; }
    std::shared_ptr<ButtonGraphics> resetProgressButtonGraphics() const { return resetProgressButton; }

    /// The reset confirmation, and the reset its first button runs.
    static void showResetConfirmation();
    static void resetProgress();

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch*, engine::Event*) {}
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch*, engine::Event*) {}

    std::shared_ptr<engine::Sprite> container;
    float width = kWidth;
    float height = kHeight;
    std::shared_ptr<ButtonGraphics> soundButton;
    std::shared_ptr<ButtonGraphics> musicButton;
    std::shared_ptr<ButtonGraphics> notificationsButton;
    std::shared_ptr<ButtonGraphics> nicknameButton;
    std::shared_ptr<BuyButton> accountButton;
    std::shared_ptr<ButtonGraphics> resetProgressButton;
    std::vector<ListenerHandle> listeners;
    std::shared_ptr<engine::Sprite> closeHolder;
    std::shared_ptr<engine::Sprite> closeSprite;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;

protected:
    SettingsPopup() = default;

private:
    /// The panel's container with its background, border, shine and title.
    void _addFrame(float W, float H);
    /// A line of small print in the container: the versions, the user id.
    std::shared_ptr<TextContainer> _addSmallLabel(const std::string& line, float y);
    /// The five setting buttons, one below the other; false when one cannot be built.
    bool _addButtons(float H);
    /// The account button shows where the channel has no login of its own; with the channel's login the
    /// user id shows in its place outside the main menu.
    void _showAccountButtonForChannel();
    void _addCloseButton(float W, float H);
    std::shared_ptr<ButtonData> _buttonAtTouchPosition(const engine::Vec2& point) const;
    void _removeTouchPoint(engine::Touch* touch);
    void _registerButtonWithId(int id, const std::shared_ptr<ButtonGraphics>& graphics);
    /// Runs the button's action; true when the panel removed itself.
    bool _buttonReleased(int id);
    /// Dispatches the event with the panel as user data and leaves the parent at once.
    void _reportAndRemove(const char* eventName);
};
