// The main menu: the privacy gate and its kept choice, the session road to the factory with its failures
// and retries, the announcement on its channel, the settings panel's switches, the back key and the wipe
// of the local progress after a channel logout.

#include "tests/module/scenes/FrontEndFixture.h"

#include "module/data/GameDOrder.h"
#include "module/data/ProductOrderData.h"
#include "engine/events/EventListenerTouch.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/menu/SettingsPopup.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/NativeDialog.h"
#include "module/util/DebugVariables.h"

#include <cstring>
#include <set>

namespace {

// Runs a real main menu against a fake server and checks what taps, keys and replies do to the
// shared game state. A test builds the menu with showMenu() or acceptedMenu(), taps controls by
// name with press(), finds the request that followed by its index and answers it through the
// server. Results are read from the menu's fields and from shared state such as record() and
// SceneInfo's targetScene. Consent has to be recorded before the menu is shown, because it decides
// whether the consent popup opens over the controls. The constant below is a reply the menu
// accepts as a session.
constexpr const char* kSessionReply = R"({"user":"u1","sessionToken":"s1","accessToken":"a1"})";

class MainMenuTest : public FrontEndTest {
protected:
    // The base set-up comes first because it starts the new player; the completed tutorial is then
    // added to that player's data.
    void SetUp() override
    {
        FrontEndTest::SetUp();
        data->updateTutorialAsCompleted('C');
    }
    /// A menu whose player accepted the privacy terms earlier.
    MainMenu* acceptedMenu()
    {
        // Set before the menu is built: a menu that finds no consent opens the consent popup, and
        // Play would not respond under it.
        record().hasAcceptPrivacy = true;
        return showMenu();
    }
    /// Steps the popup's opening animation.
    static void settle() { step(30); }
    // Gives the index of the first session request at or after `from`, or -1. A retry is found by
    // passing the earlier index plus one: if the first request is at 4, sessionRequest(5) skips it
    // and finds only a newer one.
    int sessionRequest(std::size_t from = 0) const { return requestTo("newSessionV2", from); }
    /// The exit dialog on the running scene, or empty.
    static std::shared_ptr<NativeDialog> exitDialog()
    {
        // Searches the direct children only and returns the first match, so an earlier dialog must
        // have left the scene before a new one is looked up.
        for (engine::Node* child : director().getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<NativeDialog*>(child))
                return qv_adopt(found);
        return nullptr;
    }
    static bool checkMarkShown(MainMenu* shown)
    {
        // The graphics and their icon may both be unset; that counts as no check mark instead of a
        // null access.
        return shown->privacyCheckGraphics && shown->privacyCheckGraphics->secondaryIcon &&
               shown->privacyCheckGraphics->secondaryIcon->isVisible();
    }
};

TEST_F(MainMenuTest, PlayIsRefusedUntilThePrivacyTermsAreAccepted)
{
    MainMenu* shown = showMenu();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->privacyConsentPopup) << "no consent yet: the consent popup opens";
    settle();
    // Fails only if the tap found the button and a request followed. A button that is not shown
    // and a tap that is swallowed are both acceptable here.
    EXPECT_FALSE(press("play") && sessionRequest() >= 0) << "the menu refuses touches under the consent popup";

    // The consent popup has no close button and ignores the back key (the menu asks about leaving instead).
    EXPECT_EQ(shown->privacyConsentPopup->buttonWithId(PopupController::kCloseButtonId), nullptr);
    // The back key has to reach the menu and open the exit dialog while the consent popup stays
    // open and does not start closing.
    director().getInputInjector()->keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    step();
    ASSERT_TRUE(shown->privacyConsentPopup);
    EXPECT_FALSE(shown->privacyConsentPopup->closing);
    const std::shared_ptr<NativeDialog> dialog = exitDialog();
    ASSERT_TRUE(dialog);
    // Button 1 stays in the game. The frames after it let the dialog leave, so that the next tap
    // reaches the consent popup.
    dialog->buttonClicked(1);
    step(20);

    ASSERT_TRUE(press("privacy-agree"));
    EXPECT_TRUE(record().hasAcceptPrivacy) << "kept before the popup starts to close";
    settle();
    EXPECT_FALSE(shown->privacyConsentPopup) << "closed";
    EXPECT_TRUE(checkMarkShown(shown));

    // Unticking the box refuses Play again with the tip; nothing is sent.
    ASSERT_TRUE(press("privacy-check"));
    // Read right after the tap with no frame between, so the box must change the record while it
    // handles the touch.
    EXPECT_FALSE(record().hasAcceptPrivacy);
    EXPECT_FALSE(checkMarkShown(shown));
    ASSERT_TRUE(press("play"));
    EXPECT_EQ(tip(), MainMenu::kPrivacyTip);
    // The search covers the whole test, so this also shows that the earlier tap under the popup
    // sent nothing.
    EXPECT_EQ(sessionRequest(), -1);

    ASSERT_TRUE(press("privacy-check"));
    ASSERT_TRUE(press("play"));
    EXPECT_GE(sessionRequest(), 0) << "accepted: Play opens the session";
}

TEST_F(MainMenuTest, ThePrivacyChoiceIsKeptAcrossRestarts)
{
    MainMenu* shown = showMenu();
    settle();
    ASSERT_TRUE(press("privacy-agree"));
    settle();
    // The record in memory is blanked before init() reads the account file. Without this the flag
    // would still be true from the tap and the check would prove nothing about saving.
    record() = QVStorageCloud::userData{};
    QVStorageCloud::sharedUtil()->init();
    EXPECT_TRUE(record().hasAcceptPrivacy) << "read back from the account file";
    shown = showMenu();
    EXPECT_FALSE(shown->privacyConsentPopup) << "a later run does not ask again";

    ASSERT_TRUE(press("privacy-check"));
    // Now the file is what could be wrong: the blank record says false, and a file still holding
    // the earlier consent would turn it back to true in init().
    record() = QVStorageCloud::userData{};
    QVStorageCloud::sharedUtil()->init();
    EXPECT_FALSE(record().hasAcceptPrivacy) << "unticking is saved too";
}

TEST_F(MainMenuTest, ASessionRefusalWithoutTextStillShowsATip)
{
    MainMenu* shown = acceptedMenu();
    ASSERT_TRUE(press("play"));
    const int request = sessionRequest();
    // The index is used for the reply below, so a missing request (-1) must stop the test here.
    ASSERT_GE(request, 0);
    // No error text is stored for this code, so the reply's message is empty.
    server->reply(request, R"({"error":{"code":"987654"}})");
    EXPECT_TRUE(shown->touchEnabled);
    EXPECT_FALSE(record().sessionOpened);
    // The fallback text asks the player to log in again; it stands in for the empty message of the
    // reply.
    EXPECT_EQ(tip(), "登录失败，请重试");
}

TEST_F(MainMenuTest, ASessionFailureIsShownAndPlayTriesAgain)
{
    MainMenu* shown = acceptedMenu();
    ASSERT_TRUE(press("play"));
    const int first = sessionRequest();
    ASSERT_GE(first, 0);
    EXPECT_FALSE(shown->touchEnabled) << "no second request while one runs";
    // Searching from first + 1 leaves out the running request, so only a second one sent by this
    // tap would count.
    EXPECT_FALSE(press("play") && sessionRequest(first + 1) >= 0);

    // The request ends without a session, and the menu must take touches again or the player could
    // not retry.
    server->lose(first);
    EXPECT_TRUE(shown->touchEnabled);
    EXPECT_FALSE(tip().empty()) << "the error text is shown";
    // Zero means that no scene change was asked for; a failed login must leave the player on the
    // menu.
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, 0);

    // A reply without the fields the session needs is a failure too: nothing is restored from it.
    step(400); // the first tip fades away
    ASSERT_TRUE(press("play"));
    const int second = sessionRequest(first + 1);
    ASSERT_GT(second, first);
    // The reply arrives normally but has neither sessionToken nor accessToken, so it must be
    // handled like the lost request, with touches back on and no session opened.
    server->reply(second, R"({"user":"u1"})");
    EXPECT_TRUE(shown->touchEnabled);
    EXPECT_FALSE(record().sessionOpened);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, 0);

    ASSERT_TRUE(press("play"));
    // Starts after the second request, so the index found belongs to the third tap. With requests
    // at 0 and 1, for example, the search begins at 2.
    const int third = sessionRequest(second + 1);
    ASSERT_GT(third, second);
    server->reply(third, kSessionReply);
    EXPECT_TRUE(record().sessionOpened);
    // Searched from the session request onwards, so the download must have been asked for as part
    // of this login.
    EXPECT_GE(requestTo("longe/data/download", third), 0);
    EXPECT_EQ(requestTo("notice/fetch"), -1) << "no announcement off its channel";
    EXPECT_TRUE(shown->enteringGame);
    // Set on the way out of the menu and still true here, because the factory scene that consumes
    // it is not running yet.
    EXPECT_TRUE(qv::MiscWrapper::firstTimeToGame);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_FACTORY);
    // The scene change needs frames: this steps until the factory runs and the fade is over, and
    // gives up after 600 frames.
    ASSERT_TRUE(stepUntilRunning("KioskScene"));
    auto* factory = dynamic_cast<KioskScene*>(director().getRunningScene());
    ASSERT_NE(factory, nullptr);
    EXPECT_FALSE(qv::MiscWrapper::firstTimeToGame) << "read and cleared by the factory";
}

TEST_F(MainMenuTest, WithASessionOpenPlayEntersAtOnce)
{
    // Set before the tap, as if an earlier login of the same run had succeeded; Play then skips
    // the session request altogether.
    record().sessionOpened = true;
    acceptedMenu();
    ASSERT_TRUE(press("play"));
    EXPECT_EQ(sessionRequest(), -1);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_FACTORY);
}

// An order whose reply a killed run never saw is asked about at the next entry into the game, which on a
// fresh start is the first login.
TEST_F(MainMenuTest, EveryEntryIntoTheGameAsksAboutTheOrdersAnEarlierRunLeftPending)
{
    // Two rounds share one fake server and one player, so what the first round leaves behind is
    // cleared or skipped over in the second.
    for (const bool sessionOpen : {false, true}) {
        SCOPED_TRACE(sessionOpen ? "session open" : "fresh login");
        GameDOrder::resetRunState();
        data->clearOrderData();
        ProductOrderPtr order = GameDOrder::getProductOrderData(5053, 21);
        // The ids differ between the rounds, so a query that repeats the first round's order would
        // fail the comparison in the second.
        order->orderId = sessionOpen ? "u1-order-open" : "u1-order-fresh";
        order->productId = "product0061";
        ASSERT_TRUE(data->addOrderData(order, true));
        record().sessionOpened = sessionOpen;
        // Marks where this round's requests start. If the first round sent five requests, at 0 to
        // 4, `before` is 5 and the searches below cannot find them.
        const std::size_t before = server->count();
        acceptedMenu();
        ASSERT_TRUE(press("play"));
        // With a fresh login the orders are asked about only after the session reply; with an open
        // session the tap on Play alone has to be enough.
        if (!sessionOpen) {
            const int session = sessionRequest(before);
            ASSERT_GE(session, 0);
            server->reply(session, kSessionReply);
        }
        const int query = requestTo("product/orderQuery", before);
        ASSERT_GE(query, 0);
        EXPECT_EQ(server->body(query)["order_id"].string_value(), order->orderId);
        EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_FACTORY);
        // Without this reset the check in the second round would pass on the value the first round
        // left.
        SceneInfo::sharedInfo()->targetScene = 0;
    }
    data->clearOrderData();
}

TEST_F(MainMenuTest, TheAnnouncementShowsOnlyOnItsChannel)
{
    // The channel name turns on the announcement step; the fixture sets it to an empty string, and
    // then no announcement is fetched.
    IAPHelper::keepPlatform("YJ");
    GameDataNew::sharedData()->announcementText = "";
    MainMenu* shown = acceptedMenu();
    ASSERT_TRUE(press("play"));
    server->reply(sessionRequest(), kSessionReply);
    const int fetch = requestTo("notice/fetch");
    ASSERT_GE(fetch, 0) << "YJ asks for the announcement after the session";
    // Entering the game waits for the announcement: no scene is asked for while its request is
    // open.
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, 0);
    // The text carries a link, with its quotes escaped for JSON. The popup opens directly on this
    // reply, without a further frame.
    server->reply(fetch, R"({"text":"Welcome <a href=\"https://example.org\">back</a>"})");
    ASSERT_TRUE(shown->announcementPopup);
    EXPECT_FALSE(shown->touchEnabled);
    settle();

    // Another announcement while one is open opens nothing.
    auto open = shown->announcementPopup;
    // The copied pointer shows that the same popup is still there and was not replaced by a second
    // one.
    QVUtils::dispatchCustomEvent("EVENT_Popupannouncement");
    EXPECT_EQ(shown->announcementPopup, open);

    ASSERT_TRUE(press("popup-close"));
    settle();
    EXPECT_FALSE(shown->announcementPopup);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_FACTORY) << "closing it enters the game";

    // Once the menu is entering the game, an announcement opens nothing.
    QVUtils::dispatchCustomEvent("EVENT_Popupannouncement");
    // The menu still exists at this point, since the scene change has only been requested, so its
    // listener can still hear the event.
    EXPECT_FALSE(shown->announcementPopup);
}

TEST_F(MainMenuTest, AFailedAnnouncementEntersTheGameAtOnce)
{
    IAPHelper::keepPlatform("YJ");
    record().sessionOpened = true;
    acceptedMenu();
    ASSERT_TRUE(press("play"));
    const int fetch = requestTo("notice/fetch");
    ASSERT_GE(fetch, 0) << "an open session takes the announcement road too";
    // A server error must not keep the player out: the game is entered without a popup and without
    // a second tap.
    server->status(fetch, 500);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_FACTORY);
}

TEST_F(MainMenuTest, TheSettingsPanelsSwitchesAreKeptInTheDeviceSettings)
{
    MainMenu* shown = acceptedMenu();
    // As with Play under the consent popup, this passes if the control is not found or if its tap
    // changes nothing.
    EXPECT_FALSE(press("sounds") && !GameSettings::sharedSettings().isSoundsEnabled()) << "closed: its buttons never respond";
    EXPECT_TRUE(GameSettings::sharedSettings().isSoundsEnabled());
    ASSERT_TRUE(press("settings"));
    step(20);
    EXPECT_TRUE(shown->settingsOpen);
    // press() tells only that the control has a position and was tapped, not that it reacted. It
    // is true here although Play ignores the tap; the missing request is the real check.
    EXPECT_TRUE(press("play"));
    EXPECT_EQ(sessionRequest(), -1) << "open: Play is inert";

    // Ties a control's name to the getter of its setting and to the graphics whose icon shows it,
    // so one loop can test the three switches alike.
    struct Switch {
        const char* control;
        bool (GameSettings::*read)() const;
        ButtonGraphics* (*look)(SettingsPopup&);
    };
    const Switch switches[] = {
        {"sounds", &GameSettings::isSoundsEnabled, [](SettingsPopup& p) { return p.soundButton.get(); }},
        {"music", &GameSettings::isMusicEnabled, [](SettingsPopup& p) { return p.musicButton.get(); }},
        {"notifications", &GameSettings::isNotificationsEnabled, [](SettingsPopup& p) { return p.notificationsButton.get(); }},
    };
    GameSettings& settings = GameSettings::sharedSettings();
    // Two taps per switch: from on, the first turns the setting off and hides the icon, the second
    // turns it on again. The settings therefore end as they began.
    for (const Switch& s : switches) {
        const bool before = (settings.*s.read)();
        ASSERT_TRUE(press(s.control)) << s.control;
        EXPECT_EQ((settings.*s.read)(), !before) << s.control;
        // The icon has to match the new value at once; a setting that changes without its icon
        // would mislead the player.
        EXPECT_EQ(s.look(*shown->settingsPopup)->secondaryIcon->isVisible(), !before) << s.control;
        ASSERT_TRUE(press(s.control));
        EXPECT_EQ((settings.*s.read)(), before) << s.control;
    }
    ASSERT_TRUE(press("settings-close"));
    step(20);
    EXPECT_FALSE(shown->settingsOpen);
    // Closing hides the panel and does not destroy it, so the menu's pointer can still be used
    // after the panel is closed.
    EXPECT_FALSE(shown->settingsPopup->isVisible());
}

TEST_F(MainMenuTest, TheBackKeyAsksBeforeTheGameEnds)
{
    acceptedMenu();
    director().getInputInjector()->keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    step();
    std::shared_ptr<NativeDialog> dialog = exitDialog();
    ASSERT_TRUE(dialog);
    dialog->buttonClicked(1);
    // Lets the first dialog leave. exitDialog() returns the first one it finds and could otherwise
    // hand back the dismissed dialog below.
    step(20);
    EXPECT_FALSE(director().hasEnded()) << "the second button keeps the menu";

    director().getInputInjector()->keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    step();
    dialog = exitDialog();
    ASSERT_TRUE(dialog);
    // Button 0 confirms leaving; the director reports the end after the next frame.
    dialog->buttonClicked(0);
    step();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(MainMenuTest, AChannelLogoutWipesTheLocalProgress)
{
    // Fills the record and the player's data with traces of an old account, so that the checks
    // below can tell a wiped value from one that was never set.
    record().hasAcceptPrivacy = true;
    record().sessionOpened = true;
    record().userCloudStatus = 2;
    record().nickname = "Old";
    record().changeName = true;
    qv::MiscWrapper::logedIn = true;
    data->cashBoughtWithAmount(700);
    // Marks the splash as already shown; its return at the end proves that the wipe undoes this
    // too.
    MainMenu::menuShownOnce = true;

    MainMenu::resetSaveFile();
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_MAIN_MENU);
    // The request flag is raised at once and is cleared by the time the new menu runs, so it
    // covers just the time between the two.
    EXPECT_TRUE(record().resetRequested);
    ASSERT_TRUE(stepUntilRunning("MainMenu"));
    MainMenu* shown = menu();
    EXPECT_FALSE(record().resetRequested);
    EXPECT_FALSE(record().hasAcceptPrivacy);
    EXPECT_EQ(record().userCloudStatus, 0);
    EXPECT_TRUE(record().nickname.empty());
    EXPECT_TRUE(record().changeName) << "the nickname-change flag keeps its value";
    EXPECT_FALSE(qv::MiscWrapper::logedIn);
    // Compared with an upper bound because a new player may start with some cash. Had the wipe
    // failed, the 700 bought above would still be in the balance.
    EXPECT_LT(data->currentCashAmount(), 700) << "a fresh player";
    EXPECT_TRUE(shown->privacyConsentPopup) << "the consent is asked again";
    EXPECT_TRUE(shown->splashNode) << "the first-showing splash returns";
}

TEST_F(MainMenuTest, TheNicknamePopupTakesTheTouchesOverTheSettingsPanel)
{
    MainMenu* shown = acceptedMenu();
    ASSERT_TRUE(press("settings"));
    step(20);
    ASSERT_TRUE(press("nickname"));
    settle();
    PopupNicknameSet* popup = nullptr;
    // The popup is looked up among the menu's children; the loop keeps the last match and leaves
    // null when there is none.
    for (engine::Node* child : shown->getChildren())
        if (auto* found = dynamic_cast<PopupNicknameSet*>(child))
            popup = found;
    ASSERT_TRUE(popup);
    // The sound switch lies under the open popup: a tap there belongs to the popup.
    const bool sounds = GameSettings::sharedSettings().isSoundsEnabled();
    // The tap lands on the switch's position, yet it must go to the popup above. press() is true
    // in either case, so the setting is compared instead.
    ASSERT_TRUE(press("sounds"));
    step();
    EXPECT_EQ(GameSettings::sharedSettings().isSoundsEnabled(), sounds);
}

TEST_F(MainMenuTest, TheAccountButtonOpensTheSavedGameCheckOnlyForAnUnboundAccount)
{
    MainMenu* shown = acceptedMenu();
    ASSERT_TRUE(press("settings"));
    step(20);
    // The status changes while the panel is already open, and the tap has to follow the new value:
    // 2 is a bound account, 1 an unbound one.
    record().userCloudStatus = 2;
    press("account");
    EXPECT_FALSE(shown->accountPopup) << "bound: nothing";
    record().userCloudStatus = 1;
    ASSERT_TRUE(press("account"));
    ASSERT_TRUE(shown->accountPopup);
    // The menu stops taking touches while the popup is open and takes them again once it has
    // closed.
    EXPECT_FALSE(shown->touchEnabled);
    settle();
    EXPECT_TRUE(shown->accountPopup->emailBox) << "unbound: the bind form";
    ASSERT_TRUE(press("popup-close"));
    settle();
    EXPECT_FALSE(shown->accountPopup);
    EXPECT_TRUE(shown->touchEnabled);
}

TEST_F(MainMenuTest, EveryHostedPopupOpensCentredOnTheWindow)
{
    MainMenu* shown = showMenu();
    ASSERT_NE(shown, nullptr);
    const engine::Size window = HardwareDetection::realWinSize();
    // Lets the opening animation finish before measuring. A failed ASSERT leaves only this lambda,
    // so the test itself goes on with the next popup.
    const auto expectCentred = [&](PopupController* popup, const char* which) {
        ASSERT_NE(popup, nullptr) << which;
        settle();
        EXPECT_EQ(popup->getParent(), shown) << which;
        EXPECT_EQ(popup->getLocalZOrder(), 800) << which;
        EXPECT_EQ(popup->contentRoot->getPosition(), engine::Vec2(0, 0)) << which << ": its container at its origin";
        // The offset is scaled with the popup. With an offset of -26 and a scale of 0.9, for
        // example, the centre lies at 384 - 23.4 = 360.6 in a window 768 high.
        const engine::Vec2 centre(window.width / 2, window.height / 2 + popup->openOffset.y * popup->popupScale);
        // Converts the container's origin to world space, so the position and scale of its parents
        // count too. A container at (0, 0) alone would not show that the popup is centred.
        const engine::Vec2 frame = popup->contentRoot->convertToWorldSpace(engine::Vec2(0, 0));
        EXPECT_LT(frame.distance(centre), 0.01f) << which << " is centred at " << frame.x << ", " << frame.y;
    };
    expectCentred(shown->privacyConsentPopup.get(), "the consent popup");
    // The terms open on top of the consent popup, so they have to be closed before its agree
    // button can be tapped.
    ASSERT_TRUE(press("privacy-read"));
    expectCentred(shown->privacyTermsPopup.get(), "the privacy terms");
    ASSERT_TRUE(press("popup-close"));
    settle();
    ASSERT_TRUE(press("privacy-agree"));
    settle();

    ASSERT_TRUE(press("settings"));
    step(20);
    ASSERT_TRUE(press("nickname"));
    PopupNicknameSet* nickname = nullptr;
    for (engine::Node* child : shown->getChildren())
        if (auto* found = dynamic_cast<PopupNicknameSet*>(child))
            nickname = found;
    expectCentred(nickname, "the nickname popup");
    // Closed through its own animation, and given time to finish, so that it no longer covers the
    // account button.
    nickname->animateOut();
    settle();
    record().userCloudStatus = 1;
    ASSERT_TRUE(press("account"));
    expectCentred(shown->accountPopup.get(), "the account popup");
    ASSERT_TRUE(press("popup-close"));
    settle();

    GameDataNew::sharedData()->announcementText = "Welcome";
    // The event opens the announcement without a server reply. This works because the menu is not
    // yet entering the game.
    QVUtils::dispatchCustomEvent("EVENT_Popupannouncement");
    expectCentred(shown->announcementPopup.get(), "the announcement");
}

TEST_F(MainMenuTest, EachSkipAheadStartMarksItsGroupOfTutorialsCompleted)
{
    struct Case {
        void (*start)();
        const char* marked;
    };
    // One letter stands for one tutorial id, and a start must mark exactly the letters listed
    // beside it.
    const Case cases[] = {
        {&MainMenu::_loadPlayerSkipStatusIntro, "ABCD"},
        {&MainMenu::_loadKioskTrailerScene, "ABCDEFGHIJMNO"},
        {&MainMenu::_loadPlayerSkipStatusBeach, "ABCDEFGHIJMNOSU"},
        {&MainMenu::_loadPlayerSkipStatus, "ABCDEFGHIPQZa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        // The starts add to the set and do not replace it, so ids of the previous case, or the one
        // marked in SetUp, would spoil the comparison.
        data->completedTutorials()->clear();
        c.start();
        // Builds a set from the characters without the closing zero, so "ABCD" becomes four ids.
        // Comparing whole sets catches an extra id as well as a missing one.
        const std::set<uint8_t> expected(c.marked, c.marked + std::strlen(c.marked));
        EXPECT_EQ(*data->completedTutorials(), expected);
    }
    // Ids already completed stay, and the others are added to them.
    data->completedTutorials()->clear();
    // An id that is in none of the groups above: it can be in the result only if the start kept
    // it.
    data->updateTutorialAsCompleted('z');
    MainMenu::_loadPlayerSkipStatusIntro();
    EXPECT_EQ(*data->completedTutorials(), (std::set<uint8_t>{'A', 'B', 'C', 'D', 'z'}));
}

TEST_F(MainMenuTest, ADebugBuildShowsTheLevelAndTheGeneralRecordsCounters)
{
    const auto findStats = [](MainMenu* shown) -> engine::Label* {
        // rfind with position 0 can match only at the very start, so it tests for the prefix. The
        // full text is compared further down.
        for (engine::Node* child : shown->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString().rfind("Debug stats", 0) == 0)
                return label;
        return nullptr;
    };
    GameDataForGeneralInfo& general = *data->getGeneralInfo();
    // The counters set here all have different values, so two that are swapped in the text cannot
    // go unnoticed.
    general.storedTotal = 41;
    general.cashEarnedTotal = 9000;
    general.cashEarnedSinceLevelUp = 800;
    general.cashSpentTotal = 7000;
    general.cashSpentSinceLevelUp = 600;
    // These two have no line of their own: the text adds them up as lifetime earned plutonium, 3 +
    // 4 = 7.
    general.premiumFromZombies = 3;
    general.premiumFromLevelUps = 4;
    general.cashBoughtTotal = 500;
    general.cashBoughtSinceLevelUp = 40;
    general.levelStartsSinceLevelUp = 2;
    general.levelStartsTotal = 12;
    data->setPlayerLevel(5);

    const auto debug = DebugVariables::sharedVariables();
    EXPECT_EQ(findStats(acceptedMenu()), nullptr) << "a release build shows no statistics";

    // The flag is shared by the whole process and is put back before the first check, so a failing
    // assertion cannot leave it changed for later tests.
    debug->releaseBuild = false;
    MainMenu* shown = showMenu();
    debug->releaseBuild = true;
    engine::Label* stats = findStats(shown);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->getString(), "Debug stats\n\nLevel: 5\n\nZombies caught lifetime: 41\n\nLifetime earned cash: 9000\n"
                                  "Earned cash since levelup: 800\nLifetime spent cash: 7000\nSpent cash since levelup: 600\n\n"
                                  "Lifetime earned plutonium: 7\nSpent plutonium: 0\nSpent plutonium since levelup: 0\n\n"
                                  "Lifetime bought cash: 500\nBought cash since levelup: 40\n\nLifetime bought plutonium: 0\n"
                                  "Bought plutonium since levelup: 0\n\nHunt count since levelup:2\nHunt count lifetime:12");
    EXPECT_EQ(stats->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    // The anchor is the middle of the right edge, so the text ends at x = 1356, 10 short of the
    // window's edge, and is centred on half the height, 384.
    EXPECT_EQ(stats->getPosition(), engine::Vec2(1366.0f - 10.0f, 384.0f));
    EXPECT_FLOAT_EQ(stats->getScale(), 0.2f);
    // About 30 percent of the full 255: 76.5 with the fraction cut off.
    EXPECT_EQ(stats->getOpacity(), 76);
}

} // namespace
