// The popups' own input: the bind form's checks, the nickname's checks, the settings panel on its own
// touches, and the two privacy popups over each other.

#include "tests/module/scenes/FrontEndFixture.h"

#include "engine/events/EventListenerCustom.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/menu/SettingsPopup.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/popups/NativeDialog.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"

namespace {

// Tests popups mostly without a main menu: open() puts one on the running scene, type() enters
// text through its edit box, and the tests call buttonClicked() or tap a button's position. A
// refused input shows as a floating tip with no request on the fake server, an accepted one as a
// request whose reply then changes the popup and the record. Text reaches a popup's fields only
// when its box ends editing, so type() closes the keyboard before a button is used. The last group
// checks the progress reset behind the settings panel's confirmation.
class PopupInput : public FrontEndTest {
protected:
    /// Types the text into the box and ends its editing, as the player's keyboard does.
    static void type(engine::ui::EditBox* box, const std::string& text)
    {
        // Stops only this helper when the box is missing; the calling test carries on with its
        // next line.
        ASSERT_NE(box, nullptr);
        // Clears what an earlier call typed, since the injected text would otherwise share the
        // box's character limit with it.
        box->setText("");
        box->openKeyboard();
        box->injectText(text);
        // Ending the edit hands the text over to the popup; until then the popup's own field keeps
        // its old value.
        box->closeKeyboard();
    }
    /// Adds the popup to the running scene and opens it.
    template <typename Popup>
    static void open(const std::shared_ptr<Popup>& popup)
    {
        // The popup joins the scene before its animation starts, and the frames after that let it
        // finish opening before the test uses it.
        director().getRunningScene()->addChild(popup.get(), 800);
        popup->animateIn();
        step(30);
    }
};

TEST(BindEmail, TheCheckFollowsTheAddressPattern)
{
    // Together the cases fix the rule: the host has lower-case letters and digits only, its ending
    // has two or three letters, and one more ending of two letters may follow. So .com.cn passes
    // while .com.cnn and .com.c fail. The whole text must match, which is why a trailing space is
    // refused.
    const std::pair<const char*, bool> cases[] = {
        {"Player.One_2-x@mail.com", true}, {"a@b12.cn", true},        {"a@mail.com.cn", true},
        {"a@mail-x.com", false},           {"a@Mail.com", false},     {"a@mail.c", false},
        {"a@mail.comm", false},            {"a@mail.com.cnn", false}, {"a@mail.com.c", false},
        {"@mail.com", false},              {"a mail@x.com", false},   {"", false},
        {"a@mail.com ", false},            {"ä@mail.com", false},
    };
    for (const auto& [email, accepted] : cases)
        EXPECT_EQ(ProfilePopupBind::isAcceptedEmail(email), accepted) << email;
}

TEST(Utf8, BrokenTextIsRecognised)
{
    // The refused texts break UTF-8 in different ways: a sequence cut short, an overlong form, an
    // encoded surrogate and a byte that never occurs in UTF-8. A complete four-byte character is
    // accepted.
    const std::pair<std::string, bool> cases[] = {
        {"plain", true}, {"名字", true}, {"\xF0\x9F\x98\x80", true}, {"\xC3", false}, {"\xC0\xAF", false},
        {"\xED\xA0\x80", false}, {"a\xFF", false}, {"\xE4\xBD", false},
    };
    // PrintToString keeps the failure message readable for texts that are not valid themselves.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidUtf8(text), valid) << ::testing::PrintToString(text);
    // Counts characters, not bytes: the two Chinese characters take three bytes each, so 8 bytes
    // give a length of 4.
    EXPECT_EQ(utf8Length("名字ab"), 4u);
}

TEST_F(PopupInput, TheCompactLayoutSwitchWinsOverThePhoneFit)
{
    // Creates new popups on each call, because the scale and the offset under test are settled
    // while a popup is created.
    const auto built = []() -> std::vector<std::pair<const char*, std::shared_ptr<PopupController>>> {
        return {{"nickname", PopupNicknameSet::create()},          {"account", ProfilePopupBind::create2()},
                {"announcement", Popupannouncement::create()},      {"notice", ProfilePopupWarning::createWithType()},
                {"privacy terms", PopupPrivacy::create()},          {"privacy consent", PopupPrivacyRequire::create()}};
    };
    for (const bool compact : {false, true}) {
        DebugVariables::sharedVariables()->recording = compact;
        const auto popups = built();
        // Put back before any check, so a failed ASSERT cannot leave the compact layout on for
        // later tests. The finished popups keep the layout they were built with.
        DebugVariables::sharedVariables()->recording = false;
        for (const auto& [name, popup] : popups) {
            ASSERT_TRUE(popup) << name;
            // The compact scale is fixed and ignores the screen; the other one follows the content
            // scale, so a content scale of 1 would give 0.9.
            const float scale = compact ? 0.85f : HardwareDetection::contentScale() * 0.9f;
            EXPECT_FLOAT_EQ(popup->popupScale, scale) << name << (compact ? " compact" : " on a phone");
            EXPECT_EQ(popup->openOffset, engine::Vec2(0, compact ? 0.0f : -26.0f)) << name;
        }
    }
}

TEST_F(PopupInput, TheBindFormSendsNothingUntilEveryCheckPasses)
{
    // An unbound account, for which the popup builds the bind form with its edit boxes.
    record().userCloudStatus = 1;
    auto popup = ProfilePopupBind::create2();
    ASSERT_TRUE(popup);
    open(popup);
    ASSERT_NE(popup->emailBox, nullptr);

    struct Case {
        const char* email;
        const char* password;
        const char* confirmation;
        const char* tip;
    };
    // A row breaks one check and keeps the other inputs plausible, so the tip tells which check
    // refused it. The last row has matching passwords of six bytes that are not valid UTF-8.
    const Case refused[] = {
        {"not-an-address", "secret1", "secret1", "请输入正确的邮箱格式"},
        {"a@mail.com", "12345", "12345", "密码不能少于6位"},
        {"a@mail.com", "secret1", "secret2", "两次输入的密码不一致"},
        {"a@mail.com", "\xC3\xC3\xC3\xC3\xC3\xC3", "\xC3\xC3\xC3\xC3\xC3\xC3", "6-12个字符"},
    };
    for (const Case& c : refused) {
        // Written straight into the fields, past the edit boxes, so the form's own checks are
        // tested and not the limits of the boxes.
        popup->email = c.email;
        popup->password = c.password;
        popup->confirmation = c.confirmation;
        popup->buttonClicked(ProfilePopupBind::kBindButton);
        EXPECT_EQ(tip(), c.tip) << c.email << " / " << c.password;
        EXPECT_EQ(requestTo("bind/v2"), -1);
        // Lets the tip fade, so that the next row reads its own tip and not this one.
        step(400);
    }

    // Text typed but not yet confirmed by its box is not seen.
    popup->email.clear();
    // The keyboard stays open here, so the address is visible in the box while the popup's email
    // field is still empty.
    popup->emailBox->openKeyboard();
    popup->emailBox->injectText("a@mail.com");
    popup->buttonClicked(ProfilePopupBind::kBindButton);
    EXPECT_EQ(requestTo("bind/v2"), -1);
    popup->emailBox->closeKeyboard();
    // 16 characters are typed and the box keeps the first 12; the confirmation typed below is that
    // shortened text, so the two agree.
    type(popup->passwordBox, "secret1234567890");
    EXPECT_EQ(popup->password, "secret123456") << "the box takes 12 characters";
    type(popup->confirmationBox, "secret123456");
    popup->buttonClicked(ProfilePopupBind::kBindButton);
    const int sent = requestTo("bind/v2");
    ASSERT_GE(sent, 0);
    EXPECT_TRUE(popup->inputDisabled) << "busy until the reply";

    // A refusal leaves the form as it was.
    server->status(sent, 500);
    // After a server error the form takes input again with the address still in place, so the
    // player can try again without retyping it.
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_NE(popup->emailBox, nullptr);
    EXPECT_EQ(popup->email, "a@mail.com");
}

TEST_F(PopupInput, TheNicknameIsCheckedBeforeItIsSent)
{
    record().nickname = "Hunter";
    auto popup = PopupNicknameSet::create();
    ASSERT_TRUE(popup);
    open(popup);
    // The record's changeName is still false, so the first rename is offered as free; the hints
    // swap after the rename below succeeds.
    EXPECT_TRUE(popup->freeHint->isVisible());
    EXPECT_FALSE(popup->costHint->isVisible());

    popup->buttonClicked(PopupNicknameSet::kRenameButton);
    EXPECT_EQ(requestTo("account/rename"), -1) << "empty: nothing happens";
    type(popup->newNameBox, "Hunter");
    popup->buttonClicked(PopupNicknameSet::kRenameButton);
    // The new name equals the current one and is refused on the device as a duplicate; no request
    // is needed for that.
    EXPECT_EQ(tip(), "名字重复");
    step(400);
    // One name is not valid UTF-8, the other has 13 letters, one above the limit. Both go straight
    // into the field, since the box would cut the long one to 12.
    for (const std::string& bad : {std::string("\xC3\xC3"), std::string("abcdefghijklm")}) {
        popup->newName = bad;
        popup->buttonClicked(PopupNicknameSet::kRenameButton);
        EXPECT_EQ(tip(), "6-12个字符") << ::testing::PrintToString(bad);
        step(400);
    }
    EXPECT_EQ(requestTo("account/rename"), -1);

    // 14 characters are typed, and the box keeps the two Chinese ones and ten letters. The limit
    // therefore counts characters; a limit of 12 bytes would have left only six letters.
    type(popup->newNameBox, "名字abcdefghijkl");
    EXPECT_EQ(popup->newName, "名字abcdefghij") << "the box takes 12 characters";
    type(popup->newNameBox, "Nia");
    int refreshed = 0;
    // Counts the refresh events, so the check at the end also notices a second refresh caused by
    // one reply.
    popup->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("CASH_AMOUNT_UPDATED_21", [&] { ++refreshed; }));
    popup->buttonClicked(PopupNicknameSet::kRenameButton);
    const int sent = requestTo("account/rename");
    ASSERT_GE(sent, 0) << "a short name is sent: no lower bound";
    server->reply(sent, R"({"jewel_nums":5,"cum_consume":0})");
    EXPECT_EQ(record().nickname, "Nia");
    EXPECT_TRUE(record().changeName);
    EXPECT_TRUE(popup->costHint->isVisible());
    EXPECT_EQ(popup->currentNameBox->getText(), "Nia");
    // The field is emptied after success, so a further tap on rename finds no name and does
    // nothing, as at the start of the test.
    EXPECT_TRUE(popup->newName.empty());
    EXPECT_EQ(refreshed, 1);
}

TEST_F(PopupInput, TheSettingsPanelReportsWhatWasChosenAndLeaves)
{
    // A null event means that the tap must be ignored and the panel must stay.
    struct Case {
        int cloudStatus;
        const char* control;
        const char* event;
    };
    // The account button reports for status 0 and 1 but not for 2, while the nickname and close
    // buttons still work at 2.
    const Case cases[] = {{0, "account", SettingsPopup::kAccountEvent}, {1, "account", SettingsPopup::kAccountEvent},
                          {2, "account", nullptr},                       {2, "nickname", SettingsPopup::kNicknameEvent},
                          {2, "close", SettingsPopup::kClosedEvent}};
    for (const Case& c : cases) {
        // Set before the panel is created, so that the panel is built for the status of its case.
        record().userCloudStatus = c.cloudStatus;
        auto panel = SettingsPopup::create();
        ASSERT_TRUE(panel);
        const engine::Size win = director().getWinSize();
        panel->setPosition(win.width / 2, win.height / 2);
        director().getRunningScene()->addChild(panel.get());
        // Without a main menu to pass touches on, the panel has to listen for them itself.
        panel->setCanTouch();
        panel->animateIn();
        step(20);
        std::string heard;
        void* carried = nullptr;
        // The listeners refer to `heard` and `carried`, which live only for this round, so they
        // must not be called after it. Declared later, the handles are destroyed before those two.
        std::vector<CustomListenerHandle> ears;
        // The listeners cover the three events, so a tap that reports the wrong one is caught too.
        // `name` is captured by value because the loop variable changes.
        for (const char* name : {SettingsPopup::kAccountEvent, SettingsPopup::kNicknameEvent, SettingsPopup::kClosedEvent})
            ears.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(name, [&, name](engine::EventCustom* event) {
                heard = name;
                carried = event->getUserData();
            }));
        // The branches have different pointer types and are cast to the common node type; the
        // account button goes through its graphics base first.
        engine::Node* target = std::string(c.control) == "close"      ? panel->closeHolder.get()
                               : std::string(c.control) == "nickname" ? static_cast<engine::Node*>(panel->nicknameButton.get())
                                                                      : static_cast<engine::Node*>(static_cast<ButtonGraphics*>(panel->accountButton.get()));
        // Worked out while the panel is still on the scene, because a reported choice removes it.
        const engine::Vec2 at = target->convertToWorldSpace({0.0f, 0.0f});
        // Pressing and releasing elsewhere does nothing.
        director().getInputInjector()->touchBegan(1, at);
        // A release far from the button cancels the press, so a finger that slides off chooses
        // nothing.
        director().getInputInjector()->touchEnded(1, {5.0f, 5.0f});
        EXPECT_TRUE(heard.empty());
        director().getInputInjector()->tap(1, at);
        EXPECT_EQ(heard, c.event ? c.event : "") << c.control << " at status " << c.cloudStatus;
        if (c.event) {
            // The event carries the panel itself, which tells the receiver which panel was left.
            EXPECT_EQ(carried, panel.get());
            // `panel` still holds a reference, so the object can be examined after it has left the
            // scene.
            EXPECT_EQ(panel->getParent(), nullptr) << "it leaves at once";
        } else {
            EXPECT_NE(panel->getParent(), nullptr);
            // An ignored tap leaves the panel in place, so it is removed by hand and cannot take
            // the touches of the next case.
            panel->removeFromParent();
        }
        step();
    }
}

TEST_F(PopupInput, TheVersionsAndTheChannelUserId)
{
    auto panel = SettingsPopup::create();
    ASSERT_TRUE(panel);
    bool contentVersion = false;
    // The version text has no name to look it up by, so the texts in the container are compared
    // until one matches.
    for (engine::Node* child : panel->container->getChildren())
        if (auto* text = dynamic_cast<TextContainer*>(child))
            contentVersion = contentVersion || text->text() == "内容版本：v1.5.0";
    EXPECT_TRUE(contentVersion);
    EXPECT_TRUE(panel->accountButton->isVisible()) << "no channel login: the account button shows";
    // In this state the panel has no reset button, and the accessor answers with null, so callers
    // have to check its result.
    EXPECT_EQ(panel->resetProgressButtonGraphics(), nullptr);
}

TEST_F(PopupInput, ThePrivacyTermsOverTheConsentPopup)
{
    record().hasAcceptPrivacy = false;
    MainMenu* shown = showMenu();
    ASSERT_TRUE(shown->privacyConsentPopup);
    step(30);
    ASSERT_TRUE(press("privacy-read"));
    ASSERT_TRUE(shown->privacyTermsPopup) << "the consent popup asks for the terms";
    // The consent popup stays open underneath but must ignore taps, or a tap on the terms could
    // also agree to them.
    EXPECT_TRUE(shown->privacyConsentPopup->inputDisabled);
    ASSERT_NE(shown->privacyTermsPopup->textLabel, nullptr);
    EXPECT_NE(shown->privacyTermsPopup->textLabel->getString().find("Privacy terms"), std::string::npos);
    step(30);
    // Only the terms have a close button, so this name can mean only the upper popup.
    ASSERT_TRUE(press("popup-close"));
    step(30);
    EXPECT_FALSE(shown->privacyTermsPopup);
    ASSERT_TRUE(shown->privacyConsentPopup) << "both share type 24: only the terms closed";
    EXPECT_FALSE(shown->privacyConsentPopup->inputDisabled) << "its interface is back";
    // Reading the terms and closing them does not count as consent.
    EXPECT_FALSE(record().hasAcceptPrivacy);
}

TEST_F(PopupInput, TheAnnouncementScrollsItsLaidOutText)
{
    GameDataNew::sharedData()->announcementText = "";
    auto empty = Popupannouncement::create();
    ASSERT_TRUE(empty);
    EXPECT_FLOAT_EQ(empty->scrollHeight, 60.0f) << "an empty text: 60 high";
    // The text is set before create(), which lays it out and fixes the scroll height. Two lines of
    // 40 characters must need more than the minimum of 60.
    GameDataNew::sharedData()->announcementText = std::string(40, 'x') + "\n" + std::string(40, 'y');
    auto two = Popupannouncement::create();
    ASSERT_TRUE(two);
    EXPECT_GT(two->scrollHeight, 60.0f);
}

} // namespace

namespace {

// Opens the reset confirmation directly on the fixture's empty scene, with neither a menu nor a
// settings panel; dialog() fetches it from there.
class ProgressReset : public FrontEndTest {
protected:
    static std::shared_ptr<NativeDialog> dialog()
    {
        for (engine::Node* child : director().getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<NativeDialog*>(child))
                return qv_adopt(found);
        return nullptr;
    }
};

TEST_F(ProgressReset, OnlyTheFirstButtonOfTheConfirmationResets)
{
    record().hasAcceptPrivacy = true;
    record().userCloudStatus = 2;
    // Raises the cash above a new player's, so that a reset shows as a lower amount whatever the
    // starting sum is.
    data->cashBoughtWithAmount(900);
    const int32_t cash = data->currentCashAmount();

    SettingsPopup::showResetConfirmation();
    auto asked = dialog();
    ASSERT_TRUE(asked);
    asked->buttonClicked(1);
    // Gives the declined dialog time to leave, because dialog() returns the first one it finds and
    // the next lookup needs the new one.
    step(30);
    EXPECT_EQ(data->currentCashAmount(), cash) << "the second button leaves everything";
    EXPECT_EQ(record().userCloudStatus, 2);
    EXPECT_EQ(requestTo("newSessionV2"), -1);

    SettingsPopup::showResetConfirmation();
    asked = dialog();
    ASSERT_TRUE(asked);
    // No frame is stepped after this click, so the wipe, the change to the main menu and the
    // session request must all happen while the click is handled.
    asked->buttonClicked(0);
    EXPECT_EQ(SceneInfo::sharedInfo()->targetScene, SCENE_MAIN_MENU);
    EXPECT_EQ(record().userCloudStatus, 0);
    EXPECT_FALSE(record().hasAcceptPrivacy);
    EXPECT_LT(data->currentCashAmount(), cash) << "a fresh player";
    EXPECT_GE(requestTo("newSessionV2"), 0) << "and a new session";
}

} // namespace
