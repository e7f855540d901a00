/*
 * Builds the settings panel and turns taps on it into setting changes or events for whoever hosts
 * it. init lays out the container, texts and buttons at the closed scale; setCanTouch must follow
 * it, since it registers hit areas for the nodes built there. A touch is recorded with the button
 * under it when it begins, and the button acts only if the touch also ends on it. Sound, music and
 * notifications are switched in place through GameSettings, while the account, nickname and close
 * buttons send an event and take the panel out of its parent. A confirmed reset wipes the local
 * account and progress and then asks for a new session.
 */
#include "module/scenes/menu/SettingsPopup.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/scenes/SceneChanger.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ButtonData.h"
#include "module/popups/NativeDialog.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/GameSettings.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <cmath>

namespace {

constexpr const char* kEmptyFrame = "empty_general_hud.png";
constexpr const char* kContentVersion = "1.5.0";
constexpr int kPhone = 2;
// The userCloudStatus value at which the account button shows the account's e-mail instead of its
// general caption.
constexpr int kBoundToEmail = 2;

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

/// The nine-piece shine's height for a frame of the height: 40 % plus the corners, even, at most 120.
float shineHeight(float frameHeight)
{
    float height = std::ceil(frameHeight * 0.4f + 24.0f);
    // An odd height goes up by one so that half of it, used to place the strip, stays whole. A
    // frame of 101 gives 64.4, then 65, then 66; from a frame height of 240 upwards the cap of 120
    // holds.
    if (static_cast<int>(height) % 2 != 0)
        height += 1.0f;
    return std::min(height, 120.0f);
}

void clickSound()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}

} // namespace

std::shared_ptr<SettingsPopup> SettingsPopup::create()
{
    return qv_engine_allocator<SettingsPopup>::allocWith([](SettingsPopup& panel) { return panel.init(); });
}

// Creates the container that the labels, buttons and close holder are added to, so it has to run
// before the other builders. The backgrounds, title and icon are optional: one that cannot be
// created is skipped and the panel still opens.
void SettingsPopup::_addFrame(float W, float H)
{
    container = QVUtils::createSprite(kEmptyFrame, {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (!container)
        container = QVUtils::createSprite();
    addChild(container);

    if (auto bg = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "generic_button_bg", 100, 100, 24, "", 0.0f)) {
        bg->updateDimensionsWithWidth(W + 12, H + 12);
        bg->tintToColor({54, 54, 54});
        bg->updateOpacity(0.9f);
        container->addChild(bg.get());
    }
    if (auto border = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "generic_button_s_border", 100, 100, 24, "", 0.0f)) {
        border->updateDimensionsWithWidth(W + 12, H + 12);
        container->addChild(border.get());
    }
    const float shine = shineHeight(H + 12);
    if (auto shineBg = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, "generic_button_shine", 100, 100, 24, "", 0.0f)) {
        shineBg->updateDimensionsWithWidth(W + 12, shine);
        shineBg->updateOpacity(0.2f);
        // Lowers the strip by half its own height from the frame's upper edge. With H at 400 the
        // frame is 412 high and the strip 120, so y is 206 - 60 = 146.
        shineBg->setPosition(0.0f, std::floor((H + 12) / 2) - shine / 2);
        container->addChild(shineBg.get());
    }

    const auto title = TextContainer::create(text("TEXT_SETTINGS_TITLE"), 0, 0.7f, false, W - 110, TextContainer::kAlignCenter,
                                             TextContainer::kAlignMiddle);
    if (title) {
        // The title moves right by 19 to make room for the icon on its left. The icon's distance
        // from it is half the title's width plus 38, so it follows the length of the translated
        // text: a title 100 wide sits at 19 and its icon at -69.
        title->setPosition(19.0f, H / 2 - 48);
        container->addChild(title.get());
        if (auto icon = QVUtils::createSprite("button_icon_settings.png", {-title->contentWidth() / 2 - 19, H / 2 - 48}))
            container->addChild(icon.get());
    }
}

// Adds the label to the container itself, so callers may ignore the result unless they want to
// move it. Returns null when the text cannot be created.
std::shared_ptr<TextContainer> SettingsPopup::_addSmallLabel(const std::string& line, float y)
{
    auto label = TextContainer::create(line, 3, 0.3f, false, 100.0f, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (!label)
        return nullptr;
    // With the anchor at the bottom centre, y is the label's lower edge, which lets init stack its
    // two version lines upwards from the panel's bottom.
    label->setAnchorPoint({0.5f, 0.0f});
    label->setPosition(0.0f, y);
    label->updateOpacity(178.0f / 255.0f);
    container->addChild(label.get());
    return label;
}

bool SettingsPopup::_addButtons(float H)
{
    const auto& account = QVStorageCloud::sharedUtil()->userInfo;
    soundButton = ButtonGraphics::create(78);
    musicButton = ButtonGraphics::create(79);
    notificationsButton = ButtonGraphics::create(80);
    nicknameButton = ButtonGraphics::create(87);
    accountButton = BuyButton::createWithBuyButtonType(87, 0);
    // All five are checked before the first is added, because the code below and the later
    // builders use them without null checks. A failure here makes init fail too.
    if (!soundButton || !musicButton || !notificationsButton || !nicknameButton || !accountButton)
        return false;
    nicknameButton->updateText(account.nickname);
    accountButton->updatePriceString("");
    accountButton->updateText(account.userCloudStatus == kBoundToEmail ? account.accountEmail : text("TEXT_UI_BUTTON_ICLOUD_SETTINGS"));
    // The first button's height sets the spacing for the whole column. With a height of 60 the
    // step is 62, so for H at 600 the rows lie at 150, 88, 26, -36 and -98.
    const float step = 2.0f + soundButton->lookRect.size.height;
    float y = H / 2 - 150;
    // The order in the list is the order from top to bottom. The cast gives the list a single
    // element type, without which the loop would not compile.
    for (const std::shared_ptr<ButtonGraphics>& button :
         {soundButton, musicButton, notificationsButton, nicknameButton, std::static_pointer_cast<ButtonGraphics>(accountButton)}) {
        button->setPosition(0.0f, y);
        container->addChild(button.get());
        y -= step;
    }
    return true;
}

// Decides what stands in the account row. Without SDK login the button shows, except on two
// channels where JNI::openAccount decides. With SDK login the button stays hidden, and outside the
// main menu a label with the user's id takes its place.
void SettingsPopup::_showAccountButtonForChannel()
{
    accountButton->setVisible(false);
    const std::string channel = IAPHelper::CurrentPlatform();
    if (!JNI::useSdkLogin()) {
        if (channel != "HW" && channel != "MI")
            accountButton->setVisible(true);
        else
            accountButton->setVisible(JNI::openAccount());
    } else if (SceneInfo::sharedInfo()->currentScene != SCENE_MAIN_MENU) {
        const auto& account = QVStorageCloud::sharedUtil()->userInfo;
        if (auto userId = _addSmallLabel(QVUtils::sprintf("用户ID：%s", account.sdkId.c_str()), 0.0f))
            userId->setPosition(accountButton->getPosition());
    }
}

void SettingsPopup::_addCloseButton(float W, float H)
{
    closeHolder = QVUtils::createSprite(kEmptyFrame, {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (!closeHolder)
        closeHolder = QVUtils::createSprite();
    // Centres the holder slightly beyond the panel's right side, and 18 lower on a phone. For a
    // panel of 500 x 600 that is (256, 288), or (256, 270) on a phone.
    closeHolder->setPosition(W / 2 + 6, H / 2 - 12 - (HardwareDetection::platformType() == kPhone ? 18.0f : 0.0f));
    closeSprite = QVUtils::createSprite("zombie_list_close_button.png");
    if (closeSprite)
        closeHolder->addChild(closeSprite.get());
    container->addChild(closeHolder.get());
}

bool SettingsPopup::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint({0.0f, 0.0f});
    setContentSize({width, height});
    const float W = width;
    const float H = height;
    _addFrame(W, H);
    _addSmallLabel(QVUtils::sprintf("游戏版本：v%s", GameData::sharedData()->currentGameVersionString().c_str()), -H / 2 + 20);
    _addSmallLabel(QVUtils::sprintf("内容版本：v%s", kContentVersion), -H / 2 + 43);
    if (!_addButtons(H))
        return false;
    _showAccountButtonForChannel();
    _addCloseButton(W, H);
    updateButtonAppearances();
    // The panel starts shrunk; animateIn brings it to full size.
    container->setScale(kClosedScale);
    return true;
}

std::shared_ptr<ButtonGraphics> SettingsPopup::iCloudSettingButtonGraphics() const
{
    return accountButton;
}

void SettingsPopup::animateIn()
{
    // Dropping a running animation first keeps two scale actions from competing when the panel is
    // opened while still closing; the new one starts from the current scale.
    container->stopAllActions();
    container->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
}

void SettingsPopup::animateOut()
{
    const auto& account = QVStorageCloud::sharedUtil()->userInfo;
    // Refreshes the caption in case the account was bound after the button was built. The method
    // only shrinks the container and does not remove the panel.
    if (account.userCloudStatus == kBoundToEmail)
        accountButton->updateText(account.accountEmail);
    container->stopAllActions();
    container->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.15f, kClosedScale)));
}

// The secondary icon marks a switch that is on. This only reads the settings, so it has to be
// called after each change to them.
void SettingsPopup::updateButtonAppearances()
{
    const GameSettings& settings = GameSettings::sharedSettings();
    const std::pair<ButtonGraphics*, bool> switches[] = {{soundButton.get(), settings.isSoundsEnabled()},
                                                         {musicButton.get(), settings.isMusicEnabled()},
                                                         {notificationsButton.get(), settings.isNotificationsEnabled()}};
    for (const auto& [button, on] : switches) {
        if (!button)
            continue;
        if (on)
            button->showSecondaryIcon();
        else
            button->hideSecondaryIcon();
    }
}

void SettingsPopup::addCloudOutOfSyncIcon(const std::shared_ptr<engine::Sprite>& icon)
{
    if (!icon)
        return;
    const engine::Vec2 at = accountButton->getPosition();
    // Places the icon 15 to the left of the button's edge: for a button 200 wide at x 0, that is
    // -115.
    icon->setPosition(at.x - accountButton->lookRect.size.width / 2 - 15, at.y);
    container->addChild(icon.get());
}

// Call once, after init: a second call would add another listener and register every button again.
// The handlers hold a plain pointer to the panel, so they are valid only while it lives.
void SettingsPopup::setCanTouch()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return touchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { touchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { touchCancelled(touch, event); };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(listener, this));

    _registerButtonWithId(kSound, soundButton);
    _registerButtonWithId(kMusic, musicButton);
    _registerButtonWithId(kNotifications, notificationsButton);
    _registerButtonWithId(kAccount, accountButton);
    _registerButtonWithId(kNickname, nicknameButton);
    if (auto close = ButtonData::create()) {
        // The hit area is an 80 x 80 square centred on the holder, whatever the sprite's size. It
        // reaches from W / 2 - 34 to W / 2 + 46, so part of it lies outside the panel.
        close->updateButtonWithSize({-40.0f, -40.0f, 80.0f, 80.0f}, closeHolder, closeSprite, kClose, 2000);
        close->pressableOutsideFrame = true;
        buttons.push_back(close);
    }
}

void SettingsPopup::_registerButtonWithId(int id, const std::shared_ptr<ButtonGraphics>& graphics)
{
    auto data = ButtonData::create();
    if (!data || !graphics)
        return;
    data->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, id);
    buttons.push_back(data);
}

// The first hit in registration order wins where areas overlap, and the close button is registered
// last. Null means the point is on no button.
std::shared_ptr<ButtonData> SettingsPopup::_buttonAtTouchPosition(const engine::Vec2& point) const
{
    for (const auto& button : buttons)
        if (button->isHitAtPoint(point))
            return button;
    return nullptr;
}

bool SettingsPopup::touchBegan(engine::Touch* touch, engine::Event*)
{
    auto info = TouchPointInfo::create(touch->getLocation());
    info->touch = touch;
    info->buttonData = _buttonAtTouchPosition(touch->getLocation());
    touchPoints.push_back(info);
    // The touch is claimed even when it hits no button, so its end is still reported here and its
    // record can be removed.
    return true;
}

void SettingsPopup::touchEnded(engine::Touch* touch, engine::Event*)
{
    std::shared_ptr<TouchPointInfo> record;
    for (const auto& info : touchPoints)
        if (info->touch == touch)
            record = info;
    // Both ends must give the same ButtonData object; sliding from one button to another, or off
    // the button, triggers nothing.
    if (record && record->buttonData && _buttonAtTouchPosition(touch->getLocation()) == record->buttonData) {
        // The panel may leave its parent here: the release pool keeps it to the frame's end.
        retain();
        autorelease();
        // True means the panel has already left its parent, so handling stops here.
        if (_buttonReleased(record->buttonData->buttonId))
            return;
    }
    _removeTouchPoint(touch);
}

void SettingsPopup::_removeTouchPoint(engine::Touch* touch)
{
    std::erase_if(touchPoints, [touch](const std::shared_ptr<TouchPointInfo>& info) { return info->touch == touch; });
}

// Carries out a button's action and returns true when the panel has removed itself, false when it
// stays open.
bool SettingsPopup::_buttonReleased(int id)
{
    GameSettings& settings = GameSettings::sharedSettings();
    switch (id) {
    case kSound:
        settings.updateSounds(!settings.isSoundsEnabled());
        updateButtonAppearances();
        clickSound();
        return false;
    case kMusic: {
        // The new state is worked out once, before updateMusic changes the stored one, so that the
        // setting and the playback below agree.
        const bool on = !settings.isMusicEnabled();
        settings.updateMusic(on);
        if (on)
            SoundPlayer::sharedPlayer()->resumeBackgroundMusic();
        else
            SoundPlayer::sharedPlayer()->pauseBackgroundMusic();
        updateButtonAppearances();
        clickSound();
        return false;
    }
    case kNotifications:
        settings.updateNotifications(!settings.isNotificationsEnabled());
        updateButtonAppearances();
        clickSound();
        return false;
    case kAccount: {
        const auto cloud = QVStorageCloud::sharedUtil();
        // Leaves for the account step only if a new session or a binding is needed; otherwise the
        // tap does nothing and the panel stays.
        if (cloud->checkNeedNewSession() || cloud->checkNeedBind()) {
            _reportAndRemove(kAccountEvent);
            return true;
        }
        return false;
    }
    case kNickname: _reportAndRemove(kNicknameEvent); return true;
    case kResetProgress: showResetConfirmation(); return false;
    case kClose: _reportAndRemove(kClosedEvent); return true;
    default: return false;
    }
}

void SettingsPopup::_reportAndRemove(const char* eventName)
{
    // The event goes out before the removal, so receivers get the panel while it is still in
    // place.
    QVUtils::dispatchCustomEvent(eventName, this);
    removeFromParent();
}

void SettingsPopup::showResetConfirmation()
{
    // Index 0 is the first button, the one that confirms; any other answer changes nothing. The
    // callback captures nothing, so it does not depend on the panel still being there when the
    // answer comes.
    NativeDialog::show("友情提示", text("TEXT_GAME_RESET_HINTS"), "重置", "取消", [](int index) {
        if (index == 0)
            resetProgress();
    });
}

void wipeAccountAndProgress()
{
    const auto cloud = QVStorageCloud::sharedUtil();
    // The account is cleared before saving, so that the file no longer holds the old one.
    cloud->userInfo.Clear();
    cloud->saveUserDataToFile();
    GameData::sharedData()->resetCurrentGameProgressWithDefaultData();
    GameDataNew::sharedData()->clearPlayerData();
    GameDOrder::clearOrder();
}

void SettingsPopup::resetProgress()
{
    SceneChanger::sharedChanger()->changeScene(SCENE_MAIN_MENU);
    wipeAccountAndProgress();
    QVStorageCloud::sharedUtil()->saveUserDataToFile();
    // The session is requested only after the wipe, when the old account data is gone. Its result
    // is ignored.
    NetDataMgr::getInstance()->newSession([](const ErrorNetMsg&) {});
}
