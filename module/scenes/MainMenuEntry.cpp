// What the main menu does from a press of Play to the change to the factory: the privacy gate, the channel
// login, the server session, the long-range record, the announcement on its channel; the account and
// nickname buttons; the wipe of the local progress after a channel logout.

#include "module/scenes/MainMenu.h"

#include "engine/events/EventListenerCustom.h"

#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/JNI.h"
#include "module/platform/MiscWrapper.h"
#include "module/popups/PopupController.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/menu/SettingsPopup.h"
#include "module/util/SoundPlayer.h"

namespace {

constexpr const char* kAnnouncementChannel = "YJ";
constexpr const char* kLoginFailedTip = "登录失败，请重试";

bool onAnnouncementChannel()
{
    return IAPHelper::CurrentPlatform() == kAnnouncementChannel;
}

void enterClick()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}

/// Keeps the menu alive until a late answer has been handled.
std::shared_ptr<MainMenu> holdMenu(MainMenu* menu)
{
    menu->retain();
    return std::shared_ptr<MainMenu>(menu, [](MainMenu* held) { held->release(); });
}

} // namespace

void MainMenu::_playPressed()
{
    const auto cloud = QVStorageCloud::sharedUtil();
    if (!cloud->userInfo.hasAcceptPrivacy) {
        displayTipsMsg(kPrivacyTip);
        return;
    }
    if (JNI::useSdkLogin() && !qv::MiscWrapper::logedIn) {
        auto menu = holdMenu(this);
        JNI::doSdkLogin(
            [menu](bool success, const std::string& sdkId, const std::string& sdkToken, const std::string& extra) {
                if (!success)
                    return;
                // A login without the channel's id and token cannot open a session: a failed login.
                if (sdkId.empty() || sdkToken.empty()) {
                    displayTipsMsg(kLoginFailedTip);
                    return;
                }
                qv::MiscWrapper::logedIn = true;
                auto& account = QVStorageCloud::sharedUtil()->userInfo;
                account.sdkId = sdkId;
                account.sdkToken = sdkToken;
                account.extraStr = extra;
                if (menu->isRunning())
                    menu->tryEnterGame();
            },
            [] { resetSaveFile(); });
        return;
    }
    tryEnterGame();
}

void MainMenu::tryEnterGame()
{
    if (QVStorageCloud::sharedUtil()->userInfo.sessionOpened) {
        GameDOrder::checkOrder();
        enterClick();
        if (onAnnouncementChannel())
            _fetchAnnouncementBeforeGame();
        else
            _playButtonPressed();
        return;
    }
    noticeFetchHeld = true;
    touchEnabled = false;
    auto menu = holdMenu(this);
    NetDataMgr::getInstance()->newSession([menu](const ErrorNetMsg& result) { menu->_sessionOpened(result); });
}

void MainMenu::_sessionOpened(const ErrorNetMsg& result)
{
    if (result.kind != 0) {
        touchEnabled = true;
        // An error code without a text of its own must still tell the player why Play did nothing.
        displayTipsMsg(result.message.empty() ? kLoginFailedTip : result.message);
        return;
    }
    // A fresh start logs in here: the orders a killed run left pending are asked about now, not only when
    // Play is pressed again with the session open.
    GameDOrder::checkOrder();
    enterClick();
    GameData::sharedData()->loadLongData();
    NetDataMgr::getInstance()->longeDownload();
    if (onAnnouncementChannel())
        _fetchAnnouncementBeforeGame();
    else
        _playButtonPressed();
}

void MainMenu::_fetchAnnouncementBeforeGame()
{
    playAfterNotice = true;
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("EVENT_Popupannouncement_Failed", [this] {
        if (!enteringGame)
            _playButtonPressed();
    }));
    NetDataMgr::getInstance()->noticeFetch();
}

void MainMenu::_announcementArrived()
{
    if (announcementPopup || enteringGame)
        return;
    announcementPopup = Popupannouncement::create();
    if (!announcementPopup)
        return;
    if (playAfterNotice) {
        announcementPopup->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(
            QVUtils::sprintf("%s_%d", "ANIMATED_OUT", announcementPopup->popupType), [this] { _playButtonPressed(); }));
    }
    touchEnabled = false;
    openPopupWithPopupController(announcementPopup);
}

void MainMenu::_playButtonPressed()
{
    enteringGame = true;
    QVUtils::setUserInteractionEnabled(this, 0);
    qv::MiscWrapper::firstTimeToGame = true;
    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
}

void MainMenu::resetSaveFile()
{
    SceneChanger::sharedChanger()->changeScene(SCENE_MAIN_MENU);
    QVStorageCloud::sharedUtil()->userInfo.resetRequested = true;
}

void MainMenu::_accountPressed()
{
    const auto cloud = QVStorageCloud::sharedUtil();
    if (!cloud->checkNeedNewSession() && !cloud->checkNeedBind())
        return;
    touchEnabled = false;
    accountPopup = ProfilePopupBind::create2();
    if (accountPopup)
        openPopupWithPopupController(accountPopup);
    else
        touchEnabled = true;
}

void MainMenu::_nicknamePressed()
{
    auto popup = PopupNicknameSet::create();
    if (!popup)
        return;
    if (popup->container)
        popup->container->setPosition(0.0f, 0.0f);
    openPopupWithPopupController(popup);
}

void MainMenu::_wipeLocalProgress()
{
    wipeAccountAndProgress();
    qv::MiscWrapper::logedIn = false;
}
