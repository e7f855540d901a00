/*
 * Builds the popups for account notices, account binding, renaming, announcements and privacy on
 * top of PopupController. Each init() fits the scale to the device, runs the base's init() and
 * then fills the popup, in nearly all cases inside the frame from buildGeneralPopupFrame(), which
 * replaces what the base has built. Presses arrive in buttonClicked() by button id, and typed text
 * reaches members through the edit box callbacks before a press reads it. Binding and renaming
 * send requests through NetDataMgr whose callbacks hold the popup, while the account state shared
 * between the popups lives in QVStorageCloud.
 */
#include "module/scenes/menu/FrontPopups.h"

#include <regex>

#include "engine/events/EventListenerTouch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DebugVariables.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/RichTextMY.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr const char* kEmptyFrame = "empty_general_hud.png";
constexpr const char* kFont = "FZY4JW.TTF";
constexpr int kPhone = 2;
constexpr const char* kLengthHint = "6-12个字符";

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

// The table's text under the key with one text filled in; a text that does not take one shows the key.
std::string withText(const char* key, const std::string& value)
{
    const std::string format = TextManager::sharedManager()->localizedFormatForKey(key, "s");
    if (format.empty())
        return key;
    return QVUtils::sprintf(format.c_str(), value.c_str());
}

// An invisible holder for other nodes. Callers position it and add children without a null check,
// so a missing frame image falls back to a plain sprite.
std::shared_ptr<engine::Sprite> emptySprite()
{
    auto sprite = QVUtils::createSprite(kEmptyFrame, {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    return sprite ? sprite : QVUtils::createSprite();
}

// Adds one stretched layer of a popup's background. A layer whose images cannot be loaded is left
// out, and the popup is still built without it.
void addNinePiece(engine::Node* parent, const char* prefix, float width, float height, float opacity, bool tinted,
                  const engine::Vec2& position)
{
    auto piece = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, prefix, 100, 100, 24, "", 0.0f);
    if (!piece)
        return;
    piece->updateDimensionsWithWidth(width, height);
    if (tinted)
        piece->tintToColor({54, 54, 54});
    piece->updateOpacity(opacity);
    piece->setPosition(position);
    parent->addChild(piece.get());
}

// Creates a label, places it and adds it to the parent. The result is null when the label could
// not be made, so callers that go on to colour it test it first.
std::shared_ptr<TextContainer> addText(engine::Node* parent, const std::string& line, int style, float scale, float maxWidth,
                                       int horizontal, const engine::Vec2& position)
{
    auto label = TextContainer::create(line, style, scale, false, maxWidth, horizontal, TextContainer::kAlignMiddle);
    if (label) {
        label->setPosition(position);
        parent->addChild(label.get());
    }
    return label;
}

/// A button look of the popup's own, registered with the base (kind 0: no price check).
template <typename Look>
void registerButton(PopupController& popup, const std::shared_ptr<Look>& look, int id)
{
    auto data = ButtonData::create();
    data->updateButtonWithSize(look->lookRect, look, look->innerNode, id, 0);
    popup.addButtonData(data);
}

} // namespace

// Decodes each sequence far enough to reject what only looks like UTF-8. For the bytes E4 BD A0
// the lead gives 4, the next byte 0x13D and the last 0x4F60, which lies in the three-byte range
// and passes. An empty text is valid.
bool isValidUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Leads from 0x80 to 0xC1 match no range: they are continuation bytes or could only start
        // an overlong pair. Leads above 0xF4 would pass U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra and must lie inside the text. A three-byte
        // lead at index 0 of a two-byte text gives 2 >= 2 and is refused before anything is read
        // past the end.
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Counts the bytes that start a character, so a three-byte character followed by one ASCII letter
// gives 2, not 4. The count only means something for valid UTF-8, which is why callers ask
// isValidUtf8() first.
std::size_t utf8Length(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Sets the scale and opening offset that suit the window. On a device that is not a phone, a
// window 1536 high gives a scale of 2. Every init() here calls this before
// PopupController::init(), so the base already finds both values.
void applyFrontPopupFit(PopupController& popup)
{
    float scale = HardwareDetection::realWinSize().height / 768.0f;
    float offset = -20.0f;
    // The compact layout (popups built while a recording runs) comes before the device kind.
    if (DebugVariables::sharedVariables()->recording) {
        scale = 0.85f;
        offset = 0.0f;
    } else if (HardwareDetection::platformType() == kPhone) {
        scale = HardwareDetection::contentScale() * 0.9f;
        offset = -26.0f;
    }
    popup.popupScale = scale;
    popup.openOffset = {0.0f, offset};
}

// Empties the popup and builds the common frame around the origin; a 600 by 520 popup spans -300
// to 300 and -260 to 260. It needs contentRoot, so it runs after PopupController::init(), and it
// must come before the popup adds anything of its own, since all children and buttons are removed.
FrontPopupFrame buildGeneralPopupFrame(PopupController& popup, float W, float H, bool closeButton)
{
    FrontPopupFrame frame;
    popup.popupSize = {W, H};
    popup.frameRect = {-W / 2, -H / 2, W, H};
    popup.removeAllButtons();
    // The base's own close and call-to-action buttons go too: this frame has its own or none.
    std::erase_if(popup.buttons, [](const std::shared_ptr<ButtonData>& button) {
        return button->buttonId == PopupController::kCloseButtonId || button->buttonId == PopupController::kCtaButtonId;
    });
    popup.closeButton.reset();
    popup.ctaButton.reset();
    frame.container = popup.contentRoot;
    frame.container->removeAllChildren();
    // The frame stands at the popup's origin: its host places the popup.
    frame.container->setPosition(0.0f, 0.0f);
    engine::Node* container = frame.container.get();
    // The background is 12 larger than the popup in both directions, which leaves a margin of 6 on
    // each side of frameRect.
    addNinePiece(container, "generic_button_bg", W + 12, H + 12, 0.9f, true, {0.0f, 0.0f});
    addNinePiece(container, "generic_button_s_border", W + 12, H + 12, 1.0f, false, {0.0f, 0.0f});
    // The shine is 120 high and flush with the top of the background: for H = 520 its centre is at
    // 206 and its upper edge at 266, half of 532.
    addNinePiece(container, "generic_button_shine", W + 12, 120, 0.2f, false, {0.0f, (H + 12) / 2 - 60});
    frame.content = qv_adopt(engine::Node::create());
    container->addChild(frame.content.get());

    if (closeButton) {
        const bool large = HardwareDetection::platformType() == kPhone;
        const float side = large ? 100.0f : 80.0f;
        auto holder = emptySprite();
        holder->setPosition(W / 2, H / 2 - (large ? 40.0f : 20.0f));
        // Order 1000 keeps the cross above content that the popup adds to the same node later.
        frame.content->addChild(holder.get(), 1000);
        auto cross = QVUtils::createSprite("zombie_list_close_button.png");
        if (cross)
            holder->addChild(cross.get());
        auto data = ButtonData::create();
        data->updateButtonWithSize({-side / 2, -side / 2, side, side}, holder, cross ? cross : holder, PopupController::kCloseButtonId,
                                   PopupController::kKindCloseOrCta);
        // The press area is centred near the corner, so part of it lies beyond the frame. With W =
        // 600 and a side of 80 it reaches from 260 to 340 while the frame ends at 300.
        data->pressableOutsideFrame = true;
        popup.addButtonData(data);
        popup.closeButton = data;
    }

    frame.title = addText(container, "", 0, 0.75f, W - 120, TextContainer::kAlignCenter, {0.0f, H / 2 - 42});
    // The base's own title label went with the children above, so titleText has to point at the
    // new one for the base to keep updating a label that is on screen.
    popup.titleText = frame.title;
    popup.titleImageHolder = emptySprite();
    popup.titleImageHolder->setPosition(0.0f, H / 2 - 44);
    frame.content->addChild(popup.titleImageHolder.get());
    return frame;
}

// --- The account notice ---

std::shared_ptr<ProfilePopupWarning> ProfilePopupWarning::createWithType()
{
    return qv_engine_allocator<ProfilePopupWarning>::allocWith([](ProfilePopupWarning& popup) { return popup.init(); });
}

// Builds a notice that the player cannot dismiss from the popup itself: the frame has no close
// button and no other button is registered. The text comes afterwards from one of the createDesc
// methods.
bool ProfilePopupWarning::init()
{
    popupType = 18;
    applyFrontPopupFit(*this);
    if (!PopupController::init())
        return false;
    frame = buildGeneralPopupFrame(*this, 600, 520, false);
    frame.title->updateText(text("TEXT_GAME_START_CHECK_TIME_TLTLE"));
    // Nothing beneath the notice may react: one swallowing listener instead of the base's.
    listeners.clear();
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Claiming each touch is what makes the swallowing work; a listener that returned false here
    // would let the touch travel on to the nodes below.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(swallow, this));
    // It never animates in: its owner places it at the window's centre, shown at its scale.
    contentRoot->setScale(popupScale);
    return true;
}

void ProfilePopupWarning::addDescription(const std::string& line, float y)
{
    addText(frame.container.get(), line, 0, 0.4f, 40.0f, TextContainer::kAlignLeft, {-250.0f, y});
}

// Keeps the title set by init(). The line goes to the same place as the one from createDesc2(),
// and neither removes the other, so call only one of them on a popup.
void ProfilePopupWarning::createDesc(const std::string& time)
{
    addDescription(withText("TEXT_GAME_START_CHECK_TIME_LOCAL_DESC_1", time), 20.0f);
}

void ProfilePopupWarning::createDesc2(const std::string& time)
{
    addDescription(withText("TEXT_GAME_START_CHECK_TIME_ONLINE_DESC_1", time), 20.0f);
}

// Replaces the time-check title from init() as well as adding the line, as createDesc4() does; the
// same instance can therefore serve for time, login and network notices.
void ProfilePopupWarning::createDesc3(const std::string& userId)
{
    frame.title->updateText(text("TEXT_GAME_CANNOT_LOGIN_T"));
    addDescription(withText("TEXT_GAME_CANNOT_LOGIN", userId), -20.0f);
}

void ProfilePopupWarning::createDesc4()
{
    frame.title->updateText("无法连接到网络");
    addDescription(text("TEXT_NET_ERROR_TIPS_DIALOG"), -20.0f);
}

// --- Account binding ---

std::shared_ptr<ProfilePopupBind> ProfilePopupBind::create()
{
    return qv_engine_allocator<ProfilePopupBind>::allocWith([](ProfilePopupBind& popup) { return popup.initWithType(false); });
}

std::shared_ptr<ProfilePopupBind> ProfilePopupBind::createAnnouncement()
{
    return qv_engine_allocator<ProfilePopupBind>::allocWith([](ProfilePopupBind& popup) { return popup.initWithType(true); });
}

std::shared_ptr<ProfilePopupBind> ProfilePopupBind::create2()
{
    return qv_engine_allocator<ProfilePopupBind>::allocWith([](ProfilePopupBind& popup) { return popup.initWithType2(); });
}

// Builds the popup on the base's own layout instead of the general frame. The reward notice takes
// precedence; otherwise checkNeedBind() decides between the binding form and the cloud storage
// view. popupSize is set before the base's init(), which can then use it.
bool ProfilePopupBind::initWithType(bool rewardNotice)
{
    popupType = 21;
    applyFrontPopupFit(*this);
    popupSize = {600, 520};
    if (!PopupController::init())
        return false;
    // Fills the frame struct from the base's nodes, so setTitle() and the views work the same for
    // both layouts.
    frame.container = contentRoot;
    frame.content = contentRoot;
    frame.title = titleText;
    contentHolder = QVUtils::createSprite("empty_popup.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (!contentHolder)
        contentHolder = QVUtils::createSprite();
    contentHolder->setPosition(0.0f, 0.0f);
    contentRoot->addChild(contentHolder.get());
    if (rewardNotice)
        changeAnnouncement();
    else if (QVStorageCloud::sharedUtil()->checkNeedBind())
        changebindVeiw();
    else
        checkStorageInCloud();
    return true;
}

// The same two account views inside the general frame with its close button. The size needs no
// setting here, because buildGeneralPopupFrame() sets it, and contentHolder is created after that
// call, which would have removed it.
bool ProfilePopupBind::initWithType2()
{
    popupType = 21;
    applyFrontPopupFit(*this);
    if (!PopupController::init())
        return false;
    frame = buildGeneralPopupFrame(*this, 600, 520, true);
    contentHolder = emptySprite();
    contentHolder->setPosition(0.0f, 0.0f);
    frame.container->addChild(contentHolder.get());
    if (QVStorageCloud::sharedUtil()->checkNeedBind())
        changebindVeiw();
    else
        checkStorageInCloud();
    return true;
}

void ProfilePopupBind::setTitle(const std::string& line)
{
    if (frame.title)
        frame.title->updateText(line);
    else
        updateTitleText(line);
}

// Every view starts here, so one popup can change from form to result in place. The boxes belong
// to contentHolder and go with its children, so their pointers are cleared at once. The typed
// strings stay, which lets the result views show the address.
void ProfilePopupBind::clearView(const char* titleKey)
{
    contentHolder->removeAllChildren();
    emailBox = passwordBox = confirmationBox = nullptr;
    if (actionButton) {
        // The id under which the current view registered its button is not remembered, so all
        // three are removed. Left in place, an old button could still be pressed after its look is
        // gone.
        removeButtonWithId(kBindButton);
        removeButtonWithId(kUpdateButton);
        removeButtonWithId(kGoBindButton);
        actionButton.reset();
    }
    setTitle(titleKey ? text(titleKey) : std::string());
}

// Adds the single action button of a view. Its price text is emptied because the look is that of a
// buy button. clearView() must have run before, since actionButton holds one button only.
void ProfilePopupBind::addActionButton(const std::string& caption, int id)
{
    actionButton = BuyButton::createWithBuyButtonType(175, 0);
    if (!actionButton)
        return;
    actionButton->updateText(caption);
    actionButton->updatePriceString("");
    actionButton->setPosition(0.0f, -202.0f);
    contentHolder->addChild(actionButton.get());
    registerButton(*this, actionButton, id);
}

// Returns a plain pointer to a box that contentHolder keeps alive, valid until the next
// clearView(). Null means the box could not be made; the view then simply lacks it. The popup is
// the delegate, so finished input arrives in takeBoxText().
engine::ui::EditBox* ProfilePopupBind::addEditBox(const engine::Vec2& position, const std::string& placeholder, bool secret)
{
    engine::ui::EditBox* box = engine::ui::EditBox::create({330.0f, 55.0f}, "green_edit.png", engine::ui::TextureResType::PLIST);
    if (!box)
        return nullptr;
    box->setPosition(position);
    box->setPlaceHolder(placeholder);
    box->setDelegate(this);
    if (secret) {
        box->setFontColor(engine::Color3B(0, 255, 0));
        box->setMaxLength(static_cast<int>(kMaxPasswordCharacters));
        box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
        box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    } else {
        box->setInputMode(engine::ui::EditBox::InputMode::EMAIL_ADDRESS);
    }
    contentHolder->addChild(box);
    return box;
}

// Shows the binding form. Each label shares its height with the box beside it (100, 30 and -40),
// so a row has to be moved in both places.
void ProfilePopupBind::changebindVeiw()
{
    clearView("TEXT_RESET_SETTINGS_ACCOUNT_BIND");
    emailBox = addEditBox({50.0f, 100.0f}, "你的任意邮箱地址", false);
    passwordBox = addEditBox({50.0f, 30.0f}, kLengthHint, true);
    confirmationBox = addEditBox({50.0f, -40.0f}, kLengthHint, true);
    const std::pair<const char*, float> labels[] = {{"TEXT_SETTINGS_ACCOUNT_MAIL_ADDRESS", 100.0f},
                                                    {"TEXT_SETTINGS_ACCOUNT_PASSWORD_INPUT", 30.0f},
                                                    {"TEXT_SETTINGS_ACCOUNT_PASSWORD_CONFIRM", -40.0f}};
    for (const auto& [key, y] : labels)
        addText(contentHolder.get(), text(key), 3, 0.5f, 100.0f, TextContainer::kAlignRight, {-128.0f, y});
    if (auto note = TextContainer::create(text("TEXT_SETTINGS_ACCOUNT_BIND_ILLUSTRATION_2"), 0, 0.4f, false, 460.0f, 0.0f,
                                          TextContainer::kAlignLeft, TextContainer::kAlignMiddle)) {
        note->setPosition(0.0f, -70.0f);
        note->updateColor({255, 198, 0});
        contentHolder->addChild(note.get());
    }
    addActionButton(text("TEXT_RESET_SETTINGS_ACCOUNT_BIND"), kBindButton);
}

void ProfilePopupBind::changeAnnouncement()
{
    clearView("TEXT_RESET_SETTINGS_ACCOUNT_BIND");
    if (auto note = TextContainer::create("为了防止出现游戏数据丢失的情况，请玩家前往绑定你的账号存档，首次绑定成功后还能额外获得奖励哦!", 0,
                                          0.45f, false, 460.0f, 0.0f, TextContainer::kAlignLeft, TextContainer::kAlignMiddle)) {
        note->setPosition(0.0f, 130.0f);
        contentHolder->addChild(note.get());
    }
    if (auto parts = QVUtils::createSprite("activity_icon_resource.png", {-140.0f, -30.0f}))
        contentHolder->addChild(parts.get());
    if (auto coins = QVUtils::createSprite("currency_shop_coins_1.png", {140.0f, -30.0f}, 0.7f))
        contentHolder->addChild(coins.get());
    // The figures are literals for display and this method grants nothing. Each text shares its x
    // of -140 or 140 with the picture above it.
    const std::pair<std::string, float> amounts[] = {
        {QVUtils::sprintf("200%s", text("TEXT_CHALLENGE_SHORT_TITLE_SQUEEZER_PARTS").c_str()), -140.0f},
        {QVUtils::sprintf("1000%s", text("TEXT_CHALLENGE_SHORT_TITLE_COLLECT_COINS").c_str()), 140.0f}};
    for (const auto& [line, x] : amounts)
        if (auto label = addText(contentHolder.get(), line, 11, 0.45f, 0.0f, TextContainer::kAlignCenter, {x, -90.0f}))
            label->updateColor({255, 255, 0});
    addActionButton("前去绑定", kGoBindButton);
}

void ProfilePopupBind::changebindOk()
{
    clearView("TEXT_SETTINGS_ACCOUNT_BIND_SUCCESS_TITLE");
    addText(contentHolder.get(), text("TEXT_SETTINGS_ACCOUNT_BIND_SUCCESS_DESC"), 3, 0.45f, 100.0f, TextContainer::kAlignCenter, {0.0f, 40.0f});
    addText(contentHolder.get(), email, 3, 0.5f, 0.0f, TextContainer::kAlignCenter, {0.0f, -10.0f});
}

// Shown when the request went through but the account still needs binding. It repeats the address
// typed in the form and offers the update button in place of a second try.
void ProfilePopupBind::changebindLose()
{
    clearView("TEXT_SETTINGS_ACCOUNT_BIND_FAIL_TITLE");
    addText(contentHolder.get(), email, 3, 0.5f, 0.0f, TextContainer::kAlignCenter, {0.0f, 100.0f});
    addText(contentHolder.get(), text("TEXT_SETTINGS_ACCOUNT_BIND_FAIL_BOUND_DESC"), 0, 0.45f, 0.0f, TextContainer::kAlignCenter, {0.0f, 60.0f});
    for (const auto& [key, y] : {std::pair<const char*, float>{"TEXT_SETTINGS_ACCOUNT_BIND_FAIL_UPDATE_1", -40.0f},
                                 std::pair<const char*, float>{"TEXT_SETTINGS_ACCOUNT_BIND_FAIL_UPDATE_2", -80.0f}})
        if (auto label = addText(contentHolder.get(), text(key), 0, 0.4f, 0.0f, TextContainer::kAlignCenter, {0.0f, y}))
            label->updateColor({255, 255, 0});
    addActionButton("更新", kUpdateButton);
}

// Shows a title and the address and adds no action button, so nothing on this view starts a
// request.
void ProfilePopupBind::checkStorageInCloud()
{
    clearView("TEXT_GAME_START_CHECK_FILE_TITLE");
    addText(contentHolder.get(), email, 3, 0.5f, 100.0f, TextContainer::kAlignCenter, {0.0f, 100.0f});
}

void ProfilePopupBind::buttonClicked(int32_t buttonId)
{
    switch (buttonId) {
    case kBindButton: btnBindToSever(); break;
    case kUpdateButton:
        inputDisabled = true;
        if (actionButton)
            actionButton->showLoader();
        NetDataMgr::getInstance()->newSession([](const ErrorNetMsg&) {});
        break;
    // Leads from the reward notice to the form within the same popup.
    case kGoBindButton: changebindVeiw(); break;
    default: break;
    }
}

// The whole text must match. Before the @ stand letters, digits, hyphens, underscores or dots;
// after it one label of lower-case letters and digits, an ending of two or three letters and
// optionally another of two. Capitals or hyphens after the @ and four-letter endings are refused,
// and so is an empty text. The pattern is static, so it is compiled once.
bool ProfilePopupBind::isAcceptedEmail(const std::string& address)
{
    static const std::regex pattern(R"(([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?))", std::regex::ECMAScript);
    return std::regex_match(address, pattern);
}

// Checks the typed values in turn and stops at the first that fails, with its own message; the
// form and its texts stay as they are. Only a request that passes every check locks the input.
void ProfilePopupBind::btnBindToSever()
{
    if (!isAcceptedEmail(email)) {
        displayTipsMsg("请输入正确的邮箱格式");
        return;
    }
    if (password.size() < 6) {
        displayTipsMsg("密码不能少于6位");
        return;
    }
    // The boxes hold at most 12 characters; a longer or broken text never leaves the device.
    if (!isValidUtf8(password) || utf8Length(password) > kMaxPasswordCharacters) {
        displayTipsMsg(kLengthHint);
        return;
    }
    if (password != confirmation) {
        displayTipsMsg("两次输入的密码不一致");
        return;
    }
    inputDisabled = true;
    if (actionButton)
        actionButton->showLoader();
    // The callback owns a reference to the popup, so the popup still exists when the answer
    // arrives, even if it has been closed in the meantime.
    auto self = std::static_pointer_cast<ProfilePopupBind>(sharedSelf());
    NetDataMgr::getInstance()->accountBind(email, password, [self](const ErrorNetMsg& result) { self->bindCallback(result); });
}

// Unlocks the popup first, whatever the answer, so a failed request leaves a usable form behind.
// Kind 0 stands for success; after that checkNeedBind() tells whether the account really got
// bound.
void ProfilePopupBind::bindCallback(const ErrorNetMsg& result)
{
    if (actionButton)
        actionButton->hideLoader();
    inputDisabled = false;
    if (result.kind != 0) {
        displayTipsMsg(result.message);
        return;
    }
    if (QVStorageCloud::sharedUtil()->checkNeedBind())
        changebindLose();
    else
        changebindOk();
}

// Copies a box's text into the member that belongs to it. btnBindToSever() reads only these
// members, so text counts from the moment its editing ends. Boxes of an earlier view match none of
// the pointers and are ignored.
void ProfilePopupBind::takeBoxText(engine::ui::EditBox* box)
{
    if (!box)
        return;
    if (box == emailBox)
        email = box->getText();
    else if (box == passwordBox)
        password = box->getText();
    else if (box == confirmationBox)
        confirmation = box->getText();
}

void ProfilePopupBind::editBoxEditingDidEnd(engine::ui::EditBox* box)
{
    takeBoxText(box);
}

// Return and end of editing may both report the same input; copying it twice leaves the same
// value.
void ProfilePopupBind::editBoxReturn(engine::ui::EditBox* box)
{
    takeBoxText(box);
}

// --- Nickname ---

std::shared_ptr<PopupNicknameSet> PopupNicknameSet::create()
{
    return qv_engine_allocator<PopupNicknameSet>::allocWith([](PopupNicknameSet& popup) { return popup.init(); });
}

// Builds the rename form: the current name in a box that cannot be edited, the new one below it,
// the button and a hint about the price. Only the new name's box has the popup as delegate.
bool PopupNicknameSet::init()
{
    popupType = 21;
    applyFrontPopupFit(*this);
    if (!PopupController::init())
        return false;
    frame = buildGeneralPopupFrame(*this, 600, 520, true);
    container = frame.container;
    // Centred for hosts that leave the popup at their origin; the main menu moves it back.
    const engine::Size window = HardwareDetection::realWinSize();
    container->setPosition(window.width / 2.0f, window.height / 2.0f);
    frame.title->updateText("更改游戏名");
    const float W = 600.0f;
    engine::Node* parent = frame.container.get();
    const auto& account = QVStorageCloud::sharedUtil()->userInfo;
    addText(parent, "原游戏名：", 0, 0.4f, W - 120, TextContainer::kAlignRight, {-120.0f, 90.0f});
    addText(parent, "新游戏名：", 0, 0.4f, W - 120, TextContainer::kAlignRight, {-120.0f, 20.0f});
    currentNameBox = engine::ui::EditBox::create({330.0f, 55.0f}, "green_edit.png", engine::ui::TextureResType::PLIST);
    if (currentNameBox) {
        currentNameBox->setPosition(50.0f, 100.0f);
        currentNameBox->setText(account.nickname);
        currentNameBox->setEnabled(false);
        parent->addChild(currentNameBox);
    }
    newNameBox = engine::ui::EditBox::create({330.0f, 55.0f}, "green_edit.png", engine::ui::TextureResType::PLIST);
    if (newNameBox) {
        newNameBox->setPosition(50.0f, 30.0f);
        newNameBox->setPlaceHolder(kLengthHint);
        newNameBox->setMaxLength(static_cast<int>(kMaxNameCharacters));
        newNameBox->setDelegate(this);
        parent->addChild(newNameBox);
    }
    if (auto rename = BuyButton::createWithBuyButtonType(175, 0)) {
        rename->setPosition(0.0f, -110.0f);
        rename->updateText("改名");
        rename->updatePriceString("");
        parent->addChild(rename.get());
        registerButton(*this, rename, kRenameButton);
    }
    // Both hints are built at the same spot and stay for the popup's life; showHints() makes
    // exactly one of them visible.
    freeHint = qv_adopt(engine::Node::create());
    parent->addChild(freeHint.get());
    addText(freeHint.get(), text("TEXT_FIRST_CHANGE_NICKNAME_FREE"), 0, 0.35f, W - 120, TextContainer::kAlignCenter, {-35.0f, -170.0f});
    costHint = qv_adopt(engine::Node::create());
    parent->addChild(costHint.get());
    addText(costHint.get(), text("TEXT_CHANGE_NICKNAME_COST"), 0, 0.35f, W - 120, TextContainer::kAlignCenter, {-35.0f, -170.0f});
    if (auto icon = QVUtils::createSprite("premium_amount_icon_currency.png", {55.0f, -170.0f}, 0.5f))
        costHint->addChild(icon.get());
    showHints();
    // Its host keeps its own touches on while it is open: the popup takes every touch itself.
    if (!listeners.empty())
        if (auto* touches = dynamic_cast<engine::EventListenerTouchOneByOne*>(listeners.front().get()))
            touches->setSwallowTouches(true);
    return true;
}

// Claims the touch whatever the base answers. Together with the swallowing listener from init(),
// this keeps touches that hit no button from reaching the host.
bool PopupNicknameSet::touchBegan(engine::Touch* touch, engine::Event* event)
{
    PopupController::touchBegan(touch, event);
    return true;
}

// changeName tells whether the free rename has been used: false shows the free hint, true the one
// with the cost.
void PopupNicknameSet::showHints()
{
    const bool changed = QVStorageCloud::sharedUtil()->userInfo.changeName;
    freeHint->setVisible(!changed);
    costHint->setVisible(changed);
}

// A press without a new name does nothing, and the current name is refused with a message. The
// request is sent only after the length and encoding checks.
void PopupNicknameSet::buttonClicked(int32_t buttonId)
{
    if (buttonId != kRenameButton || newName.empty())
        return;
    const auto cloud = QVStorageCloud::sharedUtil();
    if (newName == cloud->userInfo.nickname) {
        displayTipsMsg("名字重复");
        return;
    }
    // The box holds at most 12 characters; a longer or broken name never leaves the device.
    if (!isValidUtf8(newName) || utf8Length(newName) > kMaxNameCharacters) {
        displayTipsMsg(kLengthHint);
        return;
    }
    cloud->saveUserDataToFile();
    // Held by the callback, so closing the popup early does not destroy it before the answer
    // comes.
    auto self = std::static_pointer_cast<PopupNicknameSet>(sharedSelf());
    NetDataMgr::getInstance()->accountRename(newName, [self](const ErrorNetMsg& result) { self->RenameCallback(result); });
}

void PopupNicknameSet::RenameCallback(const ErrorNetMsg& result)
{
    const auto cloud = QVStorageCloud::sharedUtil();
    if (result.kind != 0) {
        cloud->userInfo.changeName = false;
        cloud->saveUserDataToFile();
        displayTipsMsg(result.message);
        return;
    }
    cloud->userInfo.changeName = true;
    // Has to follow the change of changeName, which it reads; from now on the hint with the cost
    // is shown.
    showHints();
    cloud->userInfo.nickname = newName;
    cloud->saveUserDataToFile();
    displayTipsMsg("修改成功");
    if (currentNameBox)
        currentNameBox->setText(newName);
    if (newNameBox)
        newNameBox->setText("");
    // Emptied along with the box, so another press does nothing until a new name has been typed.
    newName.clear();
    // The popup type is part of the event's name. With popupType 21 this sends
    // CASH_AMOUNT_UPDATED_21, so a listener has to build its name with the same number.
    QVUtils::dispatchCustomEvent(QVUtils::sprintf("%s_%d", "CASH_AMOUNT_UPDATED", popupType), this);
}

void PopupNicknameSet::editBoxEditingDidEnd(engine::ui::EditBox* box)
{
    if (box && box == newNameBox)
        newName = box->getText();
}

// --- Announcement ---

std::shared_ptr<Popupannouncement> Popupannouncement::create()
{
    return qv_engine_allocator<Popupannouncement>::allocWith([](Popupannouncement& popup) { return popup.init(); });
}

// Gives back the reference that init() took with retain(). The two belong together: without the
// retain, this release would take away a reference held by the scene.
Popupannouncement::~Popupannouncement()
{
    if (richText)
        richText->release();
}

// Builds a frame with a masked window and a rich text that scrolls in it. When no masked area can
// be made the popup still opens, with title and close button but no text.
bool Popupannouncement::init()
{
    popupType = 22;
    applyFrontPopupFit(*this);
    if (!PopupController::init())
        return false;
    frame = buildGeneralPopupFrame(*this, 800, 620, true);
    frame.title->updateText(text("TEXT_GAME_NOTICE_NOTICE"));

    maskedArea = addMaskedContainerWithMaskedRect({1.0f, -505.0f, 759.0f, 505.0f});
    if (!maskedArea)
        return true;
    frame.content->addChild(maskedArea.get(), 1);
    maskedArea->setPosition(-350.0f, 216.5f);
    scrollContent = emptySprite();
    maskedArea->addChild(scrollContent.get(), 1);
    contentStartPosition = scrollContent->getPosition();

    auto info = ScrollInfo::create();
    info->viewSize = {0.0f, 505.0f};
    const engine::Vec2 at = maskedArea->getPosition();
    // The mask hangs down from its node, so the touch area starts 505 below the node's position:
    // 216.5 - 505 gives a lower edge of -288.5.
    info->touchRect = {at.x, at.y - 505.0f, 700.0f, 505.0f};
    info->horizontal = false;
    info->vertical = true;
    info->centreSmallContent = false;
    info->reverseVertical = false;
    info->defaultPosition = contentStartPosition;
    info->hostNode = maskedArea;
    info->contentNode = scrollContent;
    scrollController = addScrollControllerWithScrollInfo(info, {0.0f, 0.0f});

    const std::string announcement = GameDataNew::sharedData()->announcementText;
    richText = RichTextMY::create(announcement, kFont, 30.0f, {650.0f, 500.0f});
    float height = 0.0f;
    if (richText) {
        // The touch handlers use this pointer for as long as the popup lives, so it needs a
        // reference of its own besides the one from the parent.
        richText->retain();
        richText->setPosition(340.0f, -270.0f);
        scrollContent->addChild(richText);
        // The height is read after the text has been laid out; the scroll range depends on this
        // order.
        richText->formatText();
        height = richText->textHeight;
    }
    // 60 extra units leave space below the last line: a text 840 high makes the content 900.
    // Without a text only the 60 remain.
    scrollHeight = height + 60.0f;
    if (scrollController)
        scrollController->updateContentSize({700.0f, scrollHeight});
    return true;
}

// The rich text is asked first. A touch it claims does not reach the base, so it starts neither a
// button press nor a scroll.
bool Popupannouncement::touchBegan(engine::Touch* touch, engine::Event* event)
{
    if (richText && richText->onTouchBegan(touch, event))
        return true;
    return PopupController::touchBegan(touch, event);
}

// Both sides get the end of a touch, even one that the rich text claimed in touchBegan(), so
// either can finish what it began.
void Popupannouncement::touchEnded(engine::Touch* touch, engine::Event* event)
{
    if (richText)
        richText->onTouchEnded(touch, event);
    PopupController::touchEnded(touch, event);
}

// --- Privacy ---

namespace {

// The general frame with the changes both privacy popups share. The listeners are cut down to the
// first one, so this relies on the base registering its touch listener before the others.
FrontPopupFrame buildPrivacyFrame(PopupController& popup, float W, float H, bool closeButton, const char* titleKey)
{
    FrontPopupFrame frame = buildGeneralPopupFrame(popup, W, H, closeButton);
    // The back key does not close the privacy popups: only the touch listener stays.
    if (popup.listeners.size() > 1)
        popup.listeners.resize(1);
    const engine::Size win = HardwareDetection::realWinSize();
    auto cover = emptySprite();
    cover->setScale(win.width, win.height);
    // Order -1 puts the cover behind the frame's layers, which were added to the same container
    // before it.
    frame.container->addChild(cover.get(), -1);
    frame.title->updateText(text(titleKey));
    return frame;
}

} // namespace

std::shared_ptr<PopupPrivacy> PopupPrivacy::create()
{
    return qv_engine_allocator<PopupPrivacy>::allocWith([](PopupPrivacy& popup) { return popup.init(); });
}

// Shows the privacy text in a scrolling window 500 high. It closes with the frame's close button,
// and like the announcement it still opens without text when no masked area can be made.
bool PopupPrivacy::init()
{
    popupType = 24;
    applyFrontPopupFit(*this);
    if (!PopupController::init())
        return false;
    frame = buildPrivacyFrame(*this, 1100, 620, true, "TEXT_TITLE_PRIVACY");

    auto masked = addMaskedContainerWithMaskedRect({1.0f, -500.0f, 1059.0f, 500.0f});
    if (!masked)
        return true;
    masked->setPosition(-500.0f, 214.0f);
    frame.content->addChild(masked.get());
    auto scroll = qv_adopt(engine::Node::create());
    masked->addChild(scroll.get());

    bool found = false;
    const std::string privacy = engine::FileUtils::instance().getStringFromFile("privacy.txt", &found);
    qv::log("privacy : %s", privacy.c_str());
    textLabel = engine::Label::createWithTTF(privacy, kFont, 30.0f, {1000.0f, 22500.0f}, engine::TextHAlignment::LEFT,
                                             engine::TextVAlignment::TOP);
    float height = 0.0f;
    if (textLabel) {
        // The label is placed by its centre: half of 1000 and half of 22500 put its left and upper
        // edges at 0, where the visible window begins. A text that needs a taller box needs this
        // position changed with it, or its first lines move away from the top.
        textLabel->setPosition(500.0f, -11250.0f);
        scroll->addChild(textLabel);
        height = textLabel->getContentSize().height;
    }
    auto info = ScrollInfo::create();
    info->viewSize = {0.0f, 500.0f};
    // The same rule as in the announcement: the area begins 500 below the node, at 214 - 500 =
    // -286.
    info->touchRect = {masked->getPositionX(), masked->getPositionY() - 500.0f, 1000.0f, 500.0f};
    info->horizontal = false;
    info->vertical = true;
    info->hostNode = masked;
    info->contentNode = scroll;
    info->defaultPosition = scroll->getPosition();
    if (auto controller = addScrollControllerWithScrollInfo(info, {0.0f, 0.0f}))
        controller->updateContentSize({1000.0f, height + 60.0f});
    return true;
}

std::shared_ptr<PopupPrivacyRequire> PopupPrivacyRequire::create()
{
    return qv_engine_allocator<PopupPrivacyRequire>::allocWith([](PopupPrivacyRequire& popup) { return popup.init(); });
}

// Asks for consent before going on. There is no close button and the back key is off, so the popup
// itself offers only agreeing or refusing, besides opening the terms.
bool PopupPrivacyRequire::init()
{
    popupType = 24;
    applyFrontPopupFit(*this);
    if (!PopupController::init())
        return false;
    frame = buildPrivacyFrame(*this, 800, 620, false, "TEXT_TITLE_PRIVACY_REQUIRE");
    // The description wraps inside its 680 wide box, within the frame, whatever the language's length.
    if (auto description = TextContainer::create(0, text("TEXT_TITLE_PRIVACY_REQUIRE_DESC"), TextStyles(0), 0.5f, false, 680.0f,
                                                 0.0f, TextContainer::kAlignCenter, TextContainer::kAlignMiddle, "")) {
        description->setPosition(0.0f, 100.0f);
        frame.container->addChild(description.get());
    }
    const struct {
        int id;
        int look;
        engine::Vec2 position;
    } rows[] = {{kTermsButton, 228, {0.0f, -20.0f}}, {kAgreeButton, 226, {200.0f, -170.0f}}, {kRefuseButton, 227, {-200.0f, -170.0f}}};
    // Each row ties a button id to its look and place. A look that cannot be made is skipped
    // together with its registration, so no invisible button reacts to touches.
    for (const auto& row : rows) {
        auto look = ButtonGraphics::create(row.look);
        if (!look)
            continue;
        look->setPosition(row.position);
        frame.content->addChild(look.get());
        registerButton(*this, look, row.id);
    }
    return true;
}

void PopupPrivacyRequire::buttonClicked(int32_t buttonId)
{
    switch (buttonId) {
    // Only announces the wish to read the terms; whoever listens opens them, and this popup stays
    // up for the decision.
    case kTermsButton: QVUtils::dispatchCustomEvent("EVENT_OPEN_PRIVACY"); break;
    case kAgreeButton: {
        const auto cloud = QVStorageCloud::sharedUtil();
        // Set and written to the file before the popup leaves, so the consent is already stored
        // while the closing animation runs.
        cloud->userInfo.hasAcceptPrivacy = true;
        cloud->saveUserDataToFile();
        animateOut();
        break;
    }
    // Refusing ends the application and stores nothing, so hasAcceptPrivacy keeps its former
    // value.
    case kRefuseButton: engine::Director::instance().end(); break;
    default: break;
    }
}
