/*
 * Builds and runs the main menu. init loads the atlases, lays out the buttons, adds the hidden
 * settings panel and, on the first showing of a release build, covers it all with a splash picture
 * that slides away before the intro animation. Buttons of the menu and of the panel share one
 * list; touches are matched against it, update animates the presses, and a release over the button
 * where the touch began runs its action through _buttonReleased. settingsOpen decides which part
 * of the list can be hit, and touchEnabled switches input as a whole.
 */
#include "module/scenes/MainMenu.h"

#include "engine/events/EventListenerCustom.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "module/data/GameData.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/platform/MiscWrapper.h"
#include "module/scenes/LoaderScene.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/menu/SettingsPopup.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/popups/NativeDialog.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/GameSettings.h"
#include "module/util/QVAllocator.h"
#include "module/util/SceneInput.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextManager.h"

namespace {

constexpr const char* kClick = "menu_select.aifc";
constexpr float kClickVolume = 0.8f;
// Tutorials are identified by a single character; this one decides whether a new player is sent
// straight to the factory.
constexpr uint8_t kFactoryIntroTutorial = 'C';
// Switches the tuning table does not carry in this edition: no beta build.
constexpr bool kBetaBuild = false;
constexpr bool kBetaLabel = false;

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

void click()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(kClick, kClickVolume);
}

// Each character of the string is one tutorial id: "ABCD" makes four calls, 'A' to 'D'. An empty
// string marks nothing.
void markTutorialsCompleted(const char* ids)
{
    const auto data = GameData::sharedData();
    for (const char* id = ids; *id; ++id)
        data->updateTutorialAsCompleted(static_cast<uint8_t>(*id));
}

} // namespace

MainMenu* MainMenu::create()
{
    auto* menu = new MainMenu();
    return engine::autoreleaseIfInitialized(menu, menu->init());
}

// Balances the retain in init. The pointer is still null when init gave up before making the
// layer.
MainMenu::~MainMenu()
{
    if (dimLayer)
        dimLayer->release();
}

bool MainMenu::init()
{
    // Comes first, so that the rest of the set-up reads the state the wipe leaves behind.
    if (QVStorageCloud::sharedUtil()->userInfo.resetRequested)
        _wipeLocalProgress();
    if (!Scene::init())
        return false;
    setName("MainMenu");
    scheduleUpdate();
    // Has to precede the sprites and buttons below, which look for their frames in the cache.
    LoaderScene::loadTexturesForMainMenu();

    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;

    _listenForInput();
    NetDataMgr::getInstance()->getVersionName();
    _startAdServicesOnce();

    QVUtils::setUserInteractionEnabled(this, 1);
    // _layoutButton reads both margins, so they are set before the first button is created.
    buttonMargin = 36.0f;
    edgeMargin = 22.0f;
    touchEnabled = true;

    _addBackdropAndTitle(W, H);
    _preloadFonts();

    // Parent of the menu's own buttons; _createUIButtonWithId adds to it without a check, so it
    // has to exist first.
    buttonLayer = qv_adopt(engine::Node::create());
    addChild(buttonLayer.get());
    // The first argument is the id reported on release, the second the look of the graphics.
    _createUIButtonWithId(kPlay, 101);
    _createUIButtonWithId(kSettings, 100);

    const auto debug = DebugVariables::sharedVariables();
    _addBuildLabels(W, H, debug->releaseBuild);

    _addPrivacyButtons();

    // Starts fully transparent and hidden. It is added after the menu's buttons and before the
    // settings panel, so it darkens the menu but not the panel. The retain keeps it valid for the
    // destructor's release.
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (dimLayer) {
        dimLayer->retain();
        dimLayer->setVisible(false);
        addChild(dimLayer);
    }

    _addSettingsPopup(W, H);

    // Tested before menuShownOnce is set below; the other order would skip the splash even the
    // first time.
    if (!menuShownOnce && debug->releaseBuild) {
        _startIntroSplash(W, H);
    } else {
        // Without a splash there is nothing to wait for, and the buttons work at once because
        // touchEnabled is already true.
        introStarted = true;
    }
    menuShownOnce = true;
    // Needs the check box made by _addPrivacyButtons, whose icon it matches to the stored consent.
    _updatePrivacyToggle();
    _askPrivacyConsent();
    JNI::showSplashAd();
    return true;
}

void MainMenu::_listenForInput()
{
    // The listeners are kept in eventListeners, so that the menu can still reach them after
    // set-up.
    eventListeners.push_back(scene_input::listenForTouches(this, &MainMenu::onTouchBegan, &MainMenu::onTouchMoved,
                                                           &MainMenu::onTouchEnded, &MainMenu::onTouchCancelled));
    eventListeners.push_back(scene_input::listenForKeyReleases(this, &MainMenu::onKeyReleased));
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("EVENT_Popupannouncement", [this] { _announcementArrived(); }));
}

void MainMenu::_startAdServicesOnce()
{
    // The flag is set before the calls, so a menu built later does not start the services again.
    if (!adServicesStarted) {
        adServicesStarted = true;
        // The channel decides the announcement and the account button: asked of the host once per run.
        if (IAPHelper::CurrentPlatform().empty())
            IAPHelper::GetCurrentPlatform();
        ChartboostHelper::sharedHelper()->initSDK();
        if (!DebugVariables::sharedVariables()->videoAdsOff)
            FyberHelper::sharedHelper()->initSDK();
        // Only the session depends on this switch; initSDK above runs in either case.
        if (!DebugVariables::sharedVariables()->moreGamesOff)
            ChartboostHelper::sharedHelper()->startNewSession();
    }
}

void MainMenu::_addBackdropAndTitle(float W, float H)
{
    backgroundGradient = QVUtils::createSprite("mainmenu_bg_gradient.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (backgroundGradient) {
        // Stretches each axis on its own; the gradient fills the window exactly when the picture
        // measures 20 by 768.
        backgroundGradient->setScale(W / 20.0f, H / 768.0f);
        addChild(backgroundGradient.get());
    }
    if (auto background = QVUtils::createSprite("mainmenubg.jpg", {W / 2, H / 2}, 1.0f, {0.5f, 0.5f}, true)) {
        const engine::Size size = background->getContentSize();
        if (size.width > 0 && size.height > 0)
            background->setScale(std::max(H / size.height, W / size.width));
        addChild(background.get());
    }

    titleNode = QVUtils::createSprite("empty_mainmenu.png", {W / 2, H / 2 + 30}, 1.0f, {0.0f, 0.0f});
    // The logo, the glow and the intro animation use titleNode without a check, so an empty sprite
    // takes its place when the frame is missing.
    if (!titleNode)
        titleNode = QVUtils::createSprite();
    titleNode->setPosition(W / 2, H / 2 + 30);
    // Shrinks the title on low windows: 1.0 at a height of 768, 0.85 at 640.
    titleNode->setScale(1.0f - 0.15f * (768.0f - H) / 128.0f);
    addChild(titleNode.get());
    logoGlow = QVUtils::createSprite("logo_glow.png", {0.0f, 0.0f}, 2.0f);
    if (logoGlow)
        titleNode->addChild(logoGlow.get());
    if (auto logo = QVUtils::createSprite("game_logo_title.png"))
        titleNode->addChild(logo.get());
}

/// Builds each bitmap font once off screen so the first text shown does not wait for it; a silent click loads
/// the click sound.
void MainMenu::_preloadFonts()
{
    std::vector<const char*> fonts = {"double_font.fnt", "number_font.fnt"};
    // The title font is left out in English.
    if (!TextManager::sharedManager()->isEnglish())
        fonts.push_back("double_title_font.fnt");
    for (const char* font : fonts) {
        if (engine::Label* label = engine::Label::createWithBMFont(font, "")) {
            // The labels stay children of the menu, far to the left of the window, where they are
            // never seen.
            label->setPosition(-5000.0f, 0.0f);
            addChild(label);
        }
    }
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(kClick, 0.0001f);
}

void MainMenu::_addBuildLabels(float W, float H, bool releaseBuild)
{
    if (kBetaBuild || kBetaLabel) {
        if (engine::Label* beta = engine::Label::createWithBMFont("double_font.fnt", QVUtils::sprintf("CONFIDENTIAL BETA BUILD v%s", "1.0.0"))) {
            beta->setAnchorPoint({0.5f, 0.0f});
            beta->setPosition(W / 2, edgeMargin);
            beta->setScale(0.4f);
            addChild(beta);
        }
    }
    // The statistics appear only outside release builds, faint and small at the right edge.
    if (!releaseBuild && !kBetaBuild) {
        if (engine::Label* stats = engine::Label::createWithBMFont("double_font.fnt", debugStatsText(), engine::TextHAlignment::RIGHT)) {
            stats->setAnchorPoint({1.0f, 0.5f});
            stats->setPosition(W - 10, H / 2);
            stats->setScale(0.2f);
            stats->setOpacity(76);
            addChild(stats);
        }
    }
}

std::string MainMenu::debugStatsText()
{
    const auto data = GameData::sharedData();
    const GameDataForGeneralInfo& general = *data->getGeneralInfo();
    // Takes 64 bits, so narrower counters can be passed as well.
    const auto n = [](int64_t value) { return std::to_string(value); };
    // The general record counts premium currency earned only, and neither spent nor bought: those lines read 0.
    const int64_t premiumEarned = int64_t{general.premiumFromZombies} + general.premiumFromLevelUps;
    return "Debug stats\n\nLevel: " + n(data->playerLevel()) + "\n\nZombies caught lifetime: " + n(general.storedTotal) +
           "\n\nLifetime earned cash: " + n(general.cashEarnedTotal) + "\nEarned cash since levelup: " +
           n(general.cashEarnedSinceLevelUp) + "\nLifetime spent cash: " + n(general.cashSpentTotal) +
           "\nSpent cash since levelup: " + n(general.cashSpentSinceLevelUp) + "\n\nLifetime earned plutonium: " +
           n(premiumEarned) + "\nSpent plutonium: 0\nSpent plutonium since levelup: 0\n\nLifetime bought cash: " +
           n(general.cashBoughtTotal) + "\nBought cash since levelup: " + n(general.cashBoughtSinceLevelUp) +
           "\n\nLifetime bought plutonium: 0\nBought plutonium since levelup: 0\n\nHunt count since levelup:" +
           n(general.levelStartsSinceLevelUp) + "\nHunt count lifetime:" + n(general.levelStartsTotal);
}

/// The privacy check box and the terms button below the menu.
void MainMenu::_addPrivacyButtons()
{
    _createUIButtonWithId(kPrivacyCheck, 229);
    _createUIButtonWithId(kPrivacyTerms, 230);
    // Missing when its graphics could not be made; privacyCheckGraphics then stays unset and
    // _updatePrivacyToggle returns early.
    if (const auto check = _getButtonWithId(kPrivacyCheck)) {
        // The cast is not checked at run time, so this button's container must remain the
        // ButtonGraphics it was registered with.
        privacyCheckGraphics = std::static_pointer_cast<ButtonGraphics>(check->getContainerNode());
        privacyCheckGraphics->updateText(text("TEXT_TITLE_PRIVACY_CHECK_MAIN_MENU_1"));
    }
}

/// Until the player accepts the privacy terms, the consent popup opens over the menu.
void MainMenu::_askPrivacyConsent()
{
    if (QVStorageCloud::sharedUtil()->userInfo.hasAcceptPrivacy)
        return;
    // While this pointer is set, onTouchBegan turns away touches on the menu beneath.
    privacyConsentPopup = PopupPrivacyRequire::create();
    if (privacyConsentPopup)
        openPopupWithPopupController(privacyConsentPopup);
}

/// The settings panel is built hidden; its buttons join the menu's own.
void MainMenu::_addSettingsPopup(float W, float H)
{
    settingsPopup = SettingsPopup::create();
    if (settingsPopup) {
        settingsPopup->setPosition(W / 2, H / 2);
        settingsPopup->setVisible(false);
        addChild(settingsPopup.get());
        // These graphics already belong to the panel, so they are only registered, not placed or
        // given a new parent.
        _registerButtonWithId(kSounds, settingsPopup->soundButtonGraphics());
        _registerButtonWithId(kMusic, settingsPopup->musicButtonGraphics());
        _registerButtonWithId(kNotifications, settingsPopup->notificationsButtonGraphics());
        _registerButtonWithId(kAccount, settingsPopup->iCloudSettingButtonGraphics());
        _registerButtonWithId(kNickname, settingsPopup->nicknameButtonGraphics());
        // The close cross has no ButtonGraphics of its own. Its touch area is a 90 by 90 square
        // reaching 45 units to each side of the holder's origin.
        if (auto close = ButtonData::create()) {
            close->updateButtonWithSize({-45.0f, -45.0f, 90.0f, 90.0f}, settingsPopup->closeHolder, settingsPopup->closeSprite,
                                        kSettingsClose);
            buttons.push_back(close);
        }
    }
}

/// The first showing of a release build waits behind the splash picture until the title delay ends.
void MainMenu::_startIntroSplash(float W, float H)
{
    scheduleOnce([this](float) { _checkIfTitleDelayFinished(); }, kTitleDelay, "delayed_title_graphics_finished");
    // Makes _checkIfTitleDelayFinished go on to _showMainMenu when the delay ends.
    introStarted = false;
    // Overrides the true set in init; touches stay off until the splash has slid away.
    touchEnabled = false;
    splashNode = QVUtils::createSprite("empty_mainmenu.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (!splashNode)
        splashNode = QVUtils::createSprite();
    splashNode->setPosition(0.0f, 0.0f);
    addChild(splashNode.get(), kSplashZOrder);
    if (auto picture = QVUtils::createSprite("mainmenu_image.png", {W / 2, H / 2}, 1.0f, {0.5f, 0.5f}, true)) {
        const engine::Size size = picture->getContentSize();
        float scale = 1.0f;
        // Picks the larger of the two ratios, so the picture covers the window. A 1024 by 1024
        // picture in a 1024 by 768 window compares 1 with 1.33 and takes the width's ratio, 1.
        if (size.width > 0 && size.height > 0)
            scale = size.width / W < size.height / H ? W / size.width : H / size.height;
        // Also the distance the splash travels on leaving. The picture is centred and at least as
        // high as the window, so moving it up by its own height clears the window.
        splashHeight = size.height * scale;
        // Begins 3% larger and settles to the covering scale in 3 s, so no edge shows on the way.
        picture->setScale(1.03f * scale);
        picture->runAction(engine::ScaleTo::create(3.0f, scale));
        splashNode->addChild(picture.get());
    }
}

// Makes the graphics, places them and lists the button. When the look cannot be made no button is
// listed, so lookups by id have to allow for null.
void MainMenu::_createUIButtonWithId(int id, int look)
{
    const auto graphics = ButtonGraphics::create(look);
    if (!graphics)
        return;
    buttonLayer->addChild(graphics.get());
    // Placed by id, so a new button needs its own case in _layoutButton.
    _layoutButton(id, graphics);
    auto data = ButtonData::create();
    data->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, id, 0);
    buttons.push_back(data);
}

// For graphics that already have a parent and a place; null graphics are skipped.
void MainMenu::_registerButtonWithId(int id, const std::shared_ptr<ButtonGraphics>& graphics)
{
    if (!graphics)
        return;
    auto data = ButtonData::create();
    data->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, id);
    buttons.push_back(data);
}

void MainMenu::_layoutButton(int id, const std::shared_ptr<ButtonGraphics>& graphics)
{
    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;
    const float B = buttonMargin;
    const float h = graphics->lookRect.size.height;
    const float w = graphics->lookRect.size.width;
    // Measures how far the window falls below a height of 768: 0 at 768, 1 at 640, negative above.
    const float D = (768.0f - H) / 128.0f;
    // With a margin of 36 and a button 100 high this is 36 + 54 + 50 = 140 at a height of 768 and
    // 96 at 640, which moves the button down on low windows.
    const float playY = B + 54 + h / 2 - 44 * D;
    graphics->setScale(1.0f);
    switch (id) {
    case kPlay: graphics->setPosition(W / 2, playY); break;
    case kSettings: graphics->setPosition(edgeMargin + HardwareDetection::ipXmatching() + w / 2, edgeMargin + h / 2); break;
    // Both privacy buttons hang from playY, so they follow the play button on every window height.
    case kPrivacyCheck: graphics->setPosition(W / 2 - 150, playY - 55); break;
    case kPrivacyTerms: graphics->setPosition(W / 2 + 150, playY - 45); break;
    default: break;
    }
}

std::shared_ptr<ButtonData> MainMenu::_getButtonWithId(int id) const
{
    return findButtonWithId(buttons, id);
}

// Returns the first hit in order of registration, so where two areas overlap the earlier button
// wins.
std::shared_ptr<ButtonData> MainMenu::_buttonAtTouchPosition(const engine::Vec2& point) const
{
    for (const auto& button : buttons) {
        const int id = button->buttonId;
        // With the panel open only ids 16 to 32 can be hit; with it closed ids 17 to 31 are
        // skipped. A new panel button needs an id from 17 to 31, or it would react while the panel
        // is hidden.
        if (settingsOpen ? (id < 16 || id > 32) : (id >= 17 && id <= 31))
            continue;
        if (button->isHitAtPoint(point))
            return button;
    }
    return nullptr;
}

bool MainMenu::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // One open popup, or disabled input, is enough to refuse the touch.
    if (accountPopup || announcementPopup || privacyTermsPopup || privacyConsentPopup || !touchEnabled)
        return false;
    auto info = TouchPointInfo::create(touch->getLocation());
    info->touch = touch;
    touchPoints.push_back(info);
    if (auto button = _buttonAtTouchPosition(info->currentPoint)) {
        // Only one finger at a time may hold a button. The new record is already in the list, but
        // its buttonData is still null, so it does not count itself. A second finger is tracked
        // without a button, and its release does nothing.
        const bool held = std::any_of(touchPoints.begin(), touchPoints.end(),
                                      [](const std::shared_ptr<TouchPointInfo>& other) { return other->buttonData != nullptr; });
        if (!held)
            info->buttonData = button;
    }
    return true;
}

void MainMenu::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    for (const auto& info : touchPoints)
        if (info->touch == touch)
            info->currentPoint = touch->getLocation();
}

void MainMenu::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    // Holds the record itself, so it outlives its removal from touchPoints just below.
    std::shared_ptr<TouchPointInfo> record;
    for (const auto& info : touchPoints)
        if (info->touch == touch)
            record = info;
    _removeTouchPoint(touch);
    // The action runs only when the finger lifts over the button it first touched; sliding off and
    // back still counts. The hit test is repeated here, so a button made unreachable by the panel
    // in the meantime does not fire.
    if (touchEnabled && record && record->buttonData && _buttonAtTouchPosition(touch->getLocation()) == record->buttonData)
        _buttonReleased(record->buttonData->buttonId);
}

void MainMenu::onTouchCancelled(engine::Touch* touch, engine::Event*)
{
    _removeTouchPoint(touch);
}

void MainMenu::_removeTouchPoint(engine::Touch* touch)
{
    std::erase_if(touchPoints, [touch](const std::shared_ptr<TouchPointInfo>& info) { return info->touch == touch; });
}

// Works out the pressed state anew each frame: clear all marks, mark buttons under the finger
// holding them, then animate. A finger that slides off therefore shows the button released while
// still down.
void MainMenu::update(float dt)
{
    for (const auto& button : buttons)
        button->touchedThisFrame = false;
    // With input disabled no button is marked, so all of them go to their released look.
    if (touchEnabled) {
        for (const auto& info : touchPoints)
            if (info->buttonData && _buttonAtTouchPosition(info->currentPoint) == info->buttonData)
                info->buttonData->touchedThisFrame = true;
    }
    for (const auto& button : buttons) {
        if (button->touchedThisFrame)
            button->showPressAnimation();
        else
            button->showReleaseAnimation();
    }

    const auto& account = QVStorageCloud::sharedUtil()->userInfo;
    if (!noticeFetchHeld && account.sessionOpened && IAPHelper::CurrentPlatform() == "YJ") {
        // Set before the fetch, so later frames do not repeat it. The end of the splash slide
        // clears it again.
        noticeFetchHeld = true;
        NetDataMgr::getInstance()->noticeFetch();
    }
    Scene::update(dt);
}

void MainMenu::_buttonReleased(int id)
{
    switch (id) {
    case kPlay: _playPressed(); break;
    case kSettings: _openSettingsPopup(); click(); break;
    case kAccount: _accountPressed(); break;
    case kNickname: _nicknamePressed(); break;
    // The click follows the toggle, so it is played under the new sound setting.
    case kSounds: _toggleSounds(); click(); break;
    case kMusic: _toggleMusic(); click(); break;
    case kNotifications: _toggleNotifications(); click(); break;
    case kSettingsClose: _settingsClosed(); click(); break;
    case kPrivacyCheck: _togglePrivacy(); break;
    case kPrivacyTerms: _openPrivacyTerms(); break;
    default: break;
    }
}

void MainMenu::_checkIfTitleDelayFinished()
{
    // A repeated call does nothing once the intro has begun.
    if (!introStarted)
        _showMainMenu();
}

void MainMenu::_showMainMenu()
{
    const auto& account = QVStorageCloud::sharedUtil()->userInfo;
    const auto data = GameData::sharedData();
    // A player at level 1 with an open session and tutorial 'C' not completed never sees the menu:
    // the splash stays up, touches stay off, and the change to the factory follows 0.2 s later.
    if (account.sessionOpened && !data->isTutorialCompleted(kFactoryIntroTutorial) && data->playerLevel() == 1) {
        scheduleOnce([this](float) { _skipToIntro(); }, 0.2f, "delayed_skip_to_intro");
        return;
    }
    if (splashNode) {
        // Waits 0.1 s and slides up for 0.4 s. Input comes on in the last step, so nothing can be
        // pressed while the picture still covers the buttons.
        splashNode->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f), engine::EaseSineIn::create(engine::MoveTo::create(0.4f, {0.0f, splashHeight})),
            engine::CallFunc::create([this] {
                touchEnabled = true;
                noticeFetchHeld = false;
            })));
    }
    introStarted = true;
    const auto sound = SoundPlayer::sharedPlayer();
    // Starts the track only when none is set, so music already chosen is not replaced.
    if (sound->currentMusicId() == MUSIC_NONE)
        sound->playBackgroundMusic(MUSIC_MAP);
    _showLogoAnimation();
}

void MainMenu::_skipToIntro()
{
    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
}

// All four id strings here contain 'C', so after any of them _showMainMenu no longer sends the
// player to the factory.
void MainMenu::_loadPlayerSkipStatusIntro() { markTutorialsCompleted("ABCD"); }

// Thirteen ids; 'K' and 'L' are not among them.
void MainMenu::_loadKioskTrailerScene() { markTutorialsCompleted("ABCDEFGHIJMNO"); }

// The ids of _loadKioskTrailerScene plus 'S' and 'U'.
void MainMenu::_loadPlayerSkipStatusBeach() { markTutorialsCompleted("ABCDEFGHIJMNOSU"); }

// Not a superset of the others: it ends with 'P', 'Q', 'Z' and 'a' but lacks 'J', 'M', 'N' and
// 'O'.
void MainMenu::_loadPlayerSkipStatus() { markTutorialsCompleted("ABCDEFGHIPQZa"); }

// Times the parts against each other: the title pops in from 0.4 s to 0.89 s, the glow grows from
// 0.4 s to 1.1 s, and the play button rises from 0.96 s to 1.52 s.
void MainMenu::_showLogoAnimation()
{
    scheduleOnce([this](float) { _playLogoSound(); }, 0.1f, "delayed_logo_sound");
    // Read before the scale is zeroed, as it is the size to return to. A title at 0.85 overshoots
    // to 0.935 and settles back at 0.85.
    const float scale = titleNode->getScale();
    titleNode->setScale(0.0f);
    titleNode->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                                  engine::EaseSineOut::create(engine::ScaleTo::create(0.35f, 1.1f * scale)),
                                                  engine::EaseSineInOut::create(engine::ScaleTo::create(0.14f, scale))));
    if (logoGlow) {
        logoGlow->setScale(0.0f);
        // Growth and rotation run side by side; the full turn takes 2.8 s and goes on after the
        // glow has reached its size.
        logoGlow->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::DelayTime::create(0.4f), engine::EaseBackOut::create(engine::ScaleTo::create(0.7f, 2.0f))),
            engine::EaseSineOut::create(engine::RotateBy::create(2.8f, 360.0f))));
    }
    if (const auto play = _getButtonWithId(kPlay)) {
        const auto& look = play->getContainerNode();
        // Lowered by 500 here and raised by the same amount below, so the button ends exactly
        // where _layoutButton put it.
        look->setPositionY(look->getPositionY() - 500.0f);
        look->runAction(engine::Sequence::create(engine::DelayTime::create(0.96f),
                                                 engine::EaseSineOut::create(engine::MoveBy::create(0.56f, {0.0f, 500.0f})),
                                                 engine::CallFunc::create([this] { _highlightPlayButton(); })));
    }
}

// Runs as the last step of the play button's rise, so the highlight does not begin while it is
// still moving.
void MainMenu::_highlightPlayButton()
{
    if (const auto play = _getButtonWithId(kPlay))
        play->highlightButton();
    QVStorageCloud::sharedUtil()->checkTimeForGame();
}

void MainMenu::_playLogoSound()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("catch_zombies_start.aifc", 1.0f);
}

void MainMenu::_openSettingsPopup()
{
    if (!settingsPopup)
        return;
    settingsPopup->animateIn();
    settingsPopup->setVisible(true);
    // From here the touch lookup switches to the panel's ids, before the fade has finished.
    settingsOpen = true;
    if (dimLayer) {
        dimLayer->setVisible(true);
        // Reopening during a close cancels the pending fade, whose last step would otherwise hide
        // the panel just shown.
        dimLayer->stopAllActions();
        // An opacity of 178 out of 255 is about 70% black.
        dimLayer->runAction(engine::FadeTo::create(0.15f, 178));
    }
}

void MainMenu::_settingsClosed()
{
    if (settingsPopup)
        settingsPopup->animateOut();
    // Runs after the fade, so settingsOpen stays true for those 0.15 s and the menu's buttons
    // cannot be hit under a panel that is still leaving.
    auto hide = [this] {
        if (dimLayer)
            dimLayer->setVisible(false);
        if (settingsPopup)
            settingsPopup->setVisible(false);
        settingsOpen = false;
    };
    // Without the layer there is no fade to wait for, so the panel disappears at once.
    if (!dimLayer) {
        hide();
        return;
    }
    dimLayer->stopAllActions();
    dimLayer->runAction(engine::Sequence::create(engine::FadeTo::create(0.15f, 0), engine::CallFunc::create(hide)));
}

void MainMenu::_toggleSounds()
{
    GameSettings& settings = GameSettings::sharedSettings();
    settings.updateSounds(!settings.isSoundsEnabled());
    // Used without a check: the button leading here is registered only when the panel exists.
    settingsPopup->updateButtonAppearances();
}

void MainMenu::_toggleMusic()
{
    GameSettings& settings = GameSettings::sharedSettings();
    if (settings.isMusicEnabled()) {
        settings.updateMusic(false);
        // Paused rather than stopped, so switching music back on can resume it.
        SoundPlayer::sharedPlayer()->pauseBackgroundMusic();
    } else {
        settings.updateMusic(true);
        SoundPlayer::sharedPlayer()->resumeBackgroundMusic();
    }
    settingsPopup->updateButtonAppearances();
}

void MainMenu::_toggleNotifications()
{
    GameSettings& settings = GameSettings::sharedSettings();
    settings.updateNotifications(!settings.isNotificationsEnabled());
    settingsPopup->updateButtonAppearances();
}

void MainMenu::_togglePrivacy()
{
    const auto cloud = QVStorageCloud::sharedUtil();
    cloud->userInfo.hasAcceptPrivacy = !cloud->userInfo.hasAcceptPrivacy;
    // Saved with every toggle, so the choice does not depend on a later save.
    cloud->saveUserDataToFile();
    _updatePrivacyToggle();
}

void MainMenu::_updatePrivacyToggle()
{
    // The check box may be missing when its graphics could not be made.
    if (!privacyCheckGraphics)
        return;
    if (QVStorageCloud::sharedUtil()->userInfo.hasAcceptPrivacy)
        privacyCheckGraphics->showSecondaryIcon();
    else
        privacyCheckGraphics->hideSecondaryIcon();
}

void MainMenu::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event)
{
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    // Keeps other listeners from acting on the same key release.
    if (event)
        event->stopPropagation();
    // Where the platform's SDK brings its own exit, the dialog below is not shown.
    if (qv::MiscWrapper::useSdkExit()) {
        qv::MiscWrapper::Exit();
        return;
    }
    NativeDialog::show(text("TEXT_EXIT_DIALOG_TITLE"), text("TEXT_EXIT_DIALOG_DESC"), text("TEXT_IAP_CURRENCY_ADDED_BUTTON"),
                       text("TEXT_BUTTON_CANCEL"), [](int index) {
                           // Index 0 is the confirming button; other answers leave the game
                           // running. The callback captures nothing, so it does not depend on the
                           // menu still existing.
                           if (index == 0)
                               engine::Director::instance().end();
                       });
}
