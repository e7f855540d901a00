/*
 * Runs two small popups: one gives zombies of a map theme for a watched video, the other offers
 * three kinds of power-up and passes the choice on as an event. In the first, the video button
 * goes live when a video can play, found either at opening or by a poll in update. A completed
 * video draws a kind and a count and puts them in storage at once; the claim view, its button and
 * the flight off the screen are display that comes after. The video and animation callbacks that
 * touch the popup hold it weakly and do nothing once it is gone. In the picker a single id serves
 * as button id, power-up kind and index of the event word.
 */
#include "module/popups/rewards/PopupSmallOffers.h"

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/rewards/SlotPrizes.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/FPSManager.h"
#include "module/util/PauseManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/VorbelMathUtil.h"

namespace {

std::string localized(const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); }

} // namespace

// --- Free trap ---

std::shared_ptr<PopupZombiesOnMap> PopupZombiesOnMap::createWithTheme(int32_t theme)
{
    return qv_engine_allocator<PopupZombiesOnMap>::allocWith([theme](PopupZombiesOnMap& popup) {
        popup.area = theme;
        return popup.init();
    });
}

// Builds both views at once: the video view is shown, while the claim button and the catch stay
// hidden until changeToZombieClaimView starts the swap. The pieces of each pair share a position,
// so the claim button replaces the video button and the catch replaces the trap on the same spot.
bool PopupZombiesOnMap::init()
{
    popupType = kPopupType;
    titleString = localized("TEXT_VIDEO_FREE_ZOMBIES_TITLE");
    popupSize = engine::Size(540, 400);
    if (!PopupController::init())
        return false;
    videoButton = createButtonWithType(108, kVideoButtonId);
    if (videoButton) {
        videoButton->setPosition(110, -30);
        loaderIcon = popup_pieces::spriteOrEmpty("small_loader_icon.png", engine::Vec2(0, 0));
        loaderIcon->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
        (videoButton->innerNode ? videoButton->innerNode : std::static_pointer_cast<engine::Node>(videoButton))->addChild(loaderIcon.get(), 20);
    }
    // Without a playable video the button starts grey and disabled, the loader keeps turning over
    // it, and update takes over the waiting.
    if (IAPHelper::isShowAd() && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kPlacement)) {
        activateVideoButton();
    } else if (videoButton) {
        videoButton->updateBgColor(engine::Color3B(100, 100, 100));
        videoButton->hideSecondaryIcon();
        if (auto button = buttonWithId(kVideoButtonId))
            button->disableButton();
    }
    claimButton = createButtonWithType(107, kClaimButtonId);
    if (claimButton) {
        claimButton->setPosition(110, -30);
        claimButton->setVisible(false);
    }
    glow = popup_pieces::spriteOrEmpty("big_icon_glow.png", engine::Vec2(-140, -30));
    glow->setOpacity(150);
    backgroundNode->addChild(glow.get(), 1);
    trap = popup_pieces::spriteOrEmpty("popup_free_zombies_trap.png", engine::Vec2(-140, -30));
    trap->setScale(1.1f);
    backgroundNode->addChild(trap.get(), 2);
    // An empty sprite that serves as a holder: picture and count label hang on it, so one scale or
    // one flight moves both together.
    catchGroup = popup_pieces::spriteOrEmpty(popup_pieces::kEmptyFrame, engine::Vec2(-140, -30));
    catchGroup->setVisible(false);
    backgroundNode->addChild(catchGroup.get(), 3);
    zombiePicture = popup_pieces::spriteOrEmpty(popup_pieces::kEmptyFrame, engine::Vec2(0, 0));
    zombiePicture->setScale(1.3f);
    catchGroup->addChild(zombiePicture.get());
    countLabel = TextContainer::create("+1", 3, 0.7f, false);
    if (countLabel) {
        countLabel->setPosition(50, 0);
        catchGroup->addChild(countLabel.get(), 1);
    }
    return true;
}

// Reached from init or from the poll. Setting videoReady ends the polling for good, so the flag
// says that a video was ready once, not that one is ready now; buttonClicked therefore asks again.
void PopupZombiesOnMap::activateVideoButton()
{
    videoReady = true;
    if (auto button = buttonWithId(kVideoButtonId)) {
        button->enableButton();
        button->highlightButton();
    }
    if (videoButton)
        videoButton->updateBgColor(ButtonGraphics::highlightColor());
    // The loader is made only along with the video button, so it may be null here.
    if (loaderIcon)
        loaderIcon->setVisible(false);
}

void PopupZombiesOnMap::update(float dt)
{
    PopupController::update(dt);
    if (videoReady)
        return;
    // Counts in frames weighted by the FPS ratio. The cast drops the fraction, so each frame with
    // a positive ratio takes at least one step: at ratio 1 the count goes from 30 to 29, at 1.5
    // from 30 to 28. A full count of 30 at ratio 1 thus means one query every 30 frames instead of
    // one per frame.
    pollCountdown = static_cast<int>(static_cast<float>(pollCountdown) - FPSManager::sharedManager()->FPSRatio());
    if (pollCountdown <= 0) {
        pollCountdown = 30;
        if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kPlacement))
            activateVideoButton();
    }
}

// A claim tap starts the flight; a video tap disables its button before playback, so a second tap
// can't start another video. Other ids are ignored.
void PopupZombiesOnMap::buttonClicked(int32_t buttonId)
{
    if (buttonId == kClaimButtonId) {
        claimZombies();
        return;
    }
    if (buttonId != kVideoButtonId)
        return;
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    if (!videos->canPlayAdWithPlacementId(kPlacement))
        return;
    if (auto button = buttonWithId(kVideoButtonId))
        button->disableButton();
    PauseManager::sharedManager()->pauseForVideoOpening();
    // The video may outlast the popup, so the callback takes a weak reference; a strong one would
    // keep a closed popup alive until the video ends.
    qv_weak<PopupZombiesOnMap> self = weakSelf<PopupZombiesOnMap>();
    videos->playAdWithPlacementId(kPlacement, [self](qv::FyberEndType endType) {
        auto popup = self.lock();
        if (!popup)
            return;
        // End type 1 is the one that pays out. After any other the button is enabled again, so the
        // player can retry from the same view.
        if (endType != 1) {
            if (auto button = popup->buttonWithId(kVideoButtonId))
                button->enableButton();
            return;
        }
        // The order matters: the catch changes storage before the send goes out, and it also sets
        // the count that the claim view needs for its singular or plural texts.
        popup->catchRandomZombies();
        PlayerDataServer::sendGrantNow();
        AnalyticsHelper::trackBuyItemEventForWatchVideoForZombiesWithTheme(static_cast<WorldThemes>(popup->area));
        popup->changeToZombieClaimView();
        QVUtils::dispatchCustomEvent(kWatchedEvent);
    });
}

// Draws the kind and the count, remembers the kind and stores the zombies. With no unlocked kind
// for the theme it returns before touching kind, count, label or storage.
void PopupZombiesOnMap::catchRandomZombies()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    GameData::ZombieProductList kinds = data->arrayWithCurrentlyUnlockedZombiesWithTheme(static_cast<WorldThemes>(area), false);
    if (kinds.empty() || !kinds.front())
        return;
    VorbelMathUtil::shuffleArray(kinds);
    // A kind equal to the last one caught gets one more shuffle, which makes repeats rarer without
    // ruling them out. With four kinds and an even shuffle the chance falls from 1/4 to 1/16; with
    // a single unlocked kind it comes up again regardless. Without misc data there is nothing to
    // compare, and the first shuffle stands.
    const auto& misc = data->getMiscData();
    if (misc && kinds.front()->zombieId == misc->lastMapZombieKind)
        VorbelMathUtil::shuffleArray(kinds);
    const std::shared_ptr<ZombieInfoForProducts> kind = kinds.front();
    caughtKind = kind->zombieId;
    if (misc) {
        // Saved right away, so the comparison also works for the next popup, which starts without
        // this one's members.
        misc->lastMapZombieKind = caughtKind;
        data->saveMiscData();
    }
    const auto gameplay = ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate);
    const int32_t drawn = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 3));
    // A scarce kind comes as exactly one, whatever was drawn; the other kinds keep the drawn
    // count.
    caughtCount = slot_prizes::isScarceKind(caughtKind) ? 1 : drawn;
    // A char, not a one-letter string: GCC 12 at -O3 takes "x" + string for an overlapping copy.
    if (countLabel)
        countLabel->updateText('+' + std::to_string(caughtCount));
    // The sprite is made just to look up its frame, which the existing picture takes over; if it
    // can't be made, the picture stays empty and the zombies are stored all the same.
    if (auto head = QVUtils::createSprite(kind->headPicture))
        zombiePicture->setSpriteFrame(head->getSpriteFrame());
    // This is the actual grant. The claim button later moves pictures only, so adding zombies
    // there as well would give them twice.
    data->addZombieToStorageWithZombieInfo(gameplay, caughtCount);
}

// Shuts the ways out, outside touch and close button, so that the popup is left through the claim
// button. Both action buttons are disabled during the change; the claim button comes back in
// animatedZombieViewIn, when it has reached full size.
void PopupZombiesOnMap::changeToZombieClaimView()
{
    closesOnOutsideTouch = false;
    if (closeButton) {
        if (closeButton->getContainerNode())
            closeButton->getContainerNode()->setVisible(false);
        closeButton->disableButton();
    }
    for (int32_t id : {kVideoButtonId, kClaimButtonId})
        if (auto button = buttonWithId(id))
            button->disableButton();
    animateWatchViewOut();
}

// Button and trap shrink over the same 0.2 seconds, so the trap is gone too when the button's
// callback brings in the catch.
void PopupZombiesOnMap::animateWatchViewOut()
{
    qv_weak<PopupZombiesOnMap> self = weakSelf<PopupZombiesOnMap>();
    if (videoButton)
        videoButton->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0)),
                                                        engine::CallFunc::create([self] {
                                                            if (auto popup = self.lock())
                                                                popup->animateZombieViewIn();
                                                        })));
    trap->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0)));
}

// Staggers the entrance from one starting moment: the catch grows from 0.1 to 0.5 seconds, the
// count from 0.3 to 0.7, the claim button from 0.6 to 1.2. Changing a delay shifts that one piece,
// since the sequences run side by side.
void PopupZombiesOnMap::animateZombieViewIn()
{
    // A count of 0 or 1 takes the singular texts, 2 and above the plural.
    const bool one = caughtCount < 2;
    updateTitleText(localized(one ? "TEXT_VIDEO_ZOMBIE_CAUGHT" : "TEXT_VIDEO_ZOMBIES_CAUGHT"));
    if (videoButton)
        videoButton->setVisible(false);
    trap->setVisible(false);
    qv_weak<PopupZombiesOnMap> self = weakSelf<PopupZombiesOnMap>();
    if (claimButton) {
        claimButton->updateText(localized(one ? "TEXT_VIDEO_CLAIM_ZOMBIE" : "TEXT_VIDEO_CLAIM_ZOMBIES"));
        // Made visible at scale 0, so nothing flashes up at full size during the delay.
        claimButton->setVisible(true);
        claimButton->setScale(0);
        claimButton->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                                        engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1)),
                                                        engine::CallFunc::create([self] {
                                                            if (auto popup = self.lock())
                                                                popup->animatedZombieViewIn();
                                                        })));
    }
    catchGroup->setVisible(true);
    catchGroup->setScale(0);
    catchGroup->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create([] { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("zombie_catch-1.aifc", 1.0f); }),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1))));
    if (countLabel) {
        // The label is a child of the catch, so its scale multiplies with the parent's; its later
        // start makes it pop out after the picture.
        countLabel->setScale(0);
        countLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1))));
    }
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f)));
}

void PopupZombiesOnMap::animatedZombieViewIn()
{
    if (auto button = buttonWithId(kClaimButtonId)) {
        button->enableButton();
        button->highlightButton();
    }
}

// Both control points coincide, halfway across at the starting height, so the path leaves level
// and then drops. From (0,0) to (100,-200) the control is (50,0), and the middle of the curve lies
// at (50,-25): half of the way across but an eighth of the way down. The ease adds a slow start.
engine::FiniteTimeAction* PopupZombiesOnMap::moveSequenceForSlotItemWithStartPosition(const engine::Vec2& start, const engine::Vec2& end)
{
    const engine::Vec2 control(start.x + (end.x - start.x) / 2, start.y);
    return engine::EaseSineIn::create(engine::BezierTo::create(0.6f, engine::BezierConfig{end, control, control}));
}

// Moves the catch from the popup's background to the popup itself, flies it below the screen and
// closes. The button is disabled first, so a second tap can't start the move again.
void PopupZombiesOnMap::claimZombies()
{
    if (auto button = buttonWithId(kClaimButtonId))
        button->disableButton();
    if (claimButton)
        claimButton->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0)));
    // The world position has to be read while the catch still hangs on its old parent; afterwards
    // the same point is converted into the popup's space, so the catch doesn't jump.
    const engine::Vec2 world = catchGroup->convertToWorldSpace(engine::Vec2(0, 0));
    // The retain carries the node through the moment when it has no parent, and the release gives
    // that reference back once addChild holds its own.
    catchGroup->retain();
    catchGroup->removeFromParentAndCleanup(false);
    addChild(catchGroup.get(), 100);
    catchGroup->release();
    // On the popup itself the catch no longer inherits contentRoot's scale, so it takes that value
    // as its own.
    catchGroup->setScale(contentRoot->getScale());
    const engine::Vec2 start = convertToNodeSpace(world);
    catchGroup->setPosition(start);
    // The target is the middle of the screen's width, 200 below its bottom edge, so the catch
    // drops out of view.
    const engine::Vec2 end = convertToNodeSpace(engine::Vec2(HardwareDetection::realWinSize().width / 2, -200));
    qv_weak<PopupZombiesOnMap> self = weakSelf<PopupZombiesOnMap>();
    // The wait of 0.2 seconds lets the claim button finish shrinking; with the 0.6 second flight
    // the popup begins to close after 0.8 seconds. The catch removes itself last, after the
    // callback.
    catchGroup->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), moveSequenceForSlotItemWithStartPosition(start, end),
                                                   engine::CallFunc::create([self] {
                                                       auto popup = self.lock();
                                                       if (!popup)
                                                           return;
                                                       popup->animateOut();
                                                       SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_squeezer_part_tween_complete.aifc", 1.0f);
                                                   }),
                                                   engine::RemoveSelf::create()));
}

// --- Power-up picker ---

std::shared_ptr<PowerUpButton> PowerUpButton::createWithType(PowerUpType kind)
{
    // The kind must be set before init, which chooses icon, shadow and text by it.
    return qv_engine_allocator<PowerUpButton>::allocWith([kind](PowerUpButton& button) {
        button.type = kind;
        return button.init();
    });
}

bool PowerUpButton::init()
{
    if (!QVBase<engine::Sprite>::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    if (auto back = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_color", 171, 171, 50, 0)) {
        back->tintToColor(engine::Color3B(54, 54, 54));
        back->updateOpacity(0);
        addChild(back.get());
    }
    if (auto border = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_border", 171, 171, 50, 0))
        addChild(border.get());
    struct Look {
        const char* icon;
        engine::Vec2 anchor;
        engine::Vec2 at;
        float scale;
        float shadow;
        const char* key;
    };
    static const Look looks[] = {
        {"equipment_icon_harpoon2.png", {0.5f, 0.5f}, {0, 20}, 0.6f, 0.6f, "TEXT_POWER_UP_BUTTON_EQUIPMENT"},
        {"equipment_icon_trap.png", {0.5f, 0.5f}, {0, 28}, 0.55f, 0.5f, "TEXT_POWER_UP_BUTTON_ITEMS"},
        {"accessories_cowboyhat.png", {0.548f, 0.64f}, {0, 20}, 0.75f, 0.5f, "TEXT_POWER_UP_BUTTON_ACCESSORY"},
    };
    // Kinds count from 1 and the table from 0, so kind 2 reads entry 1. The clamp keeps an odd
    // value inside the table: 0 gives the first look, 7 the third.
    const Look& look = looks[std::clamp(static_cast<int>(type), 1, 3) - 1];
    if (auto icon = QVUtils::createSprite(look.icon, look.at, look.scale, look.anchor))
        addChild(icon.get(), 1);
    if (auto shadow = QVUtils::createSprite("shop_item_shadow.png", engine::Vec2(0, -36))) {
        shadow->setScale(look.shadow, 0.3f);
        addChild(shadow.get(), 1);
    }
    if (auto shine = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_shine", 135, 135, 24, 0)) {
        shine->updateDimensionsWithWidth(147, 62);
        shine->setPosition(0, 43);
        shine->updateOpacity(0.15f);
        addChild(shine.get(), 2);
    }
    if (auto text = TextContainer::create(localized(look.key), 3, 0.4f, false, 95, 0, TextContainer::kAlignCenter, TextContainer::kAlignMiddle)) {
        text->setPosition(0, -40);
        addChild(text.get(), 3);
    }
    return true;
}

std::shared_ptr<PopupPowerUp> PopupPowerUp::create()
{
    return qv_engine_allocator<PopupPowerUp>::allocWith([](PopupPowerUp& popup) { return popup.init(); });
}

bool PopupPowerUp::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(622, 327);
    // Scales by screen height against 768, so a height of 1536 gives 2. Phones replace this with
    // the device's content scale and drop the downward offset.
    popupScale = HardwareDetection::realWinSize().height / 768.0f;
    openOffset.y = -20;
    if (HardwareDetection::platformType() == popup_pieces::kPhone) {
        popupScale = HardwareDetection::contentScale();
        openOffset.y = 0;
    }
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(27);
    if (auto picture = QVUtils::createSprite("power_up.png", engine::Vec2(-300, -20)))
        contentRoot->addChild(picture.get());
    const float xs[] = {-129, 38, 205};
    // The id picks the kind and the x position and is what buttonClicked receives, so the three
    // must keep the same order. A button that can't be made leaves its place empty without moving
    // the others.
    for (int32_t id = 1; id <= 3; ++id) {
        std::shared_ptr<PowerUpButton> button = PowerUpButton::createWithType(static_cast<PowerUpType>(id));
        if (!button)
            continue;
        button->setPosition(xs[id - 1], -43);
        contentRoot->addChild(button.get(), 1);
        std::shared_ptr<ButtonData> data = ButtonData::create();
        // The touch area is centred on the button's origin and narrower than its 171 wide frame.
        // Buttons stand 167 apart, so the frames overlap by 4 while the 143 wide touch areas keep
        // a gap of 24, and no tap falls into two of them.
        data->updateButtonWithSize(engine::Rect(-71.5f, -71.5f, 143, 143), button, button, id);
        addButtonData(data);
    }
    return true;
}

void PopupPowerUp::buttonClicked(int32_t buttonId)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
    // Same order as the looks in PowerUpButton::init: id 1 is equipment, 2 items, 3 accessory. The
    // listeners act on the word; the picker doesn't close itself here.
    static const char* words[] = {"OPEN_SHOP_TO_BUY_EQUIPMENT", "OPEN_SHOP_TO_BUY_ITEM", "OPEN_SHOP_TO_BUY_ACCESSORY"};
    if (buttonId >= 1 && buttonId <= 3)
        dispatchPopupEvent(words[buttonId - 1]);
}

void PopupPowerUp::animateOut()
{
    // Nothing reacts while the picker closes.
    listeners.clear();
    PopupController::animateOut();
}
