/*
 * Builds the summon result popup and the cards it shows. A ConjureZombieIcon holds a front and a
 * back as separate children, so it can lie open at once or be shuffled and turned later.
 * PopupZombieConjure lays out one or ten open cards and offers the same summon again. A repeat
 * passes getProductOrderData, which checks storage, and itemBought, which summons and replaces the
 * cards. Tapping a card opens its zombie in a child popup, and inputDisabled blocks further card
 * taps meanwhile.
 */
#include "module/scenes/shop/PopupZombieConjure.h"

#include "engine/actions/ActionComposition.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDOrder.h"
#include "module/data/ProductOrderData.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/GameDataNew.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/PopupZombieUpgrade.h"
#include "module/scenes/shop/ShopSummon.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/scenes/shop/ShopLayout.h"

namespace {

// Lets the tutorial branch of initWithType find the pulsing buy button again among the children of
// contentRoot.
constexpr int kPulseTag = 311;

// Qualities 3 and 4 have their own frame; every other value, including the 0 used for a missing
// zombie, gets the plain one.
const char* frontFrameOfQuality(int32_t quality)
{
    return quality == 4 ? "zombie_conjure_bg4.png" : quality == 3 ? "zombie_conjure_bg3.png" : "zombie_conjure_bg.png";
}

const char* iconOfAmount(ConjureData::Type type)
{
    switch (type) {
    case ConjureData::Power: return "resPowerIcons.png";
    case ConjureData::Smelting: return "resSmeltingIcons.png";
    case ConjureData::Laboratory: return "reslaboratoryIcons.png";
    case ConjureData::Water: return "resWaterIcons.png";
    // Catches gold and any type not listed above, so a new resource type shows coins until it gets
    // its own case.
    default: return "currency_shop_coins_1.png";
    }
}

/// The one-summon button's summon, the same for a live purchase and a recovered one.
std::vector<StoredZombiePtr> summonOf(int32_t buttonId)
{
    // Any id other than kBuyTen counts as a single summon, so both callers check the id before
    // coming here.
    return performSummon(buttonId == PopupZombieConjure::kBuyTen ? shopbutton::kSummonTen : shopbutton::kSummonOnce);
}

} // namespace

// Makes a card that is face up from the start, as the summon result needs no turning.
std::shared_ptr<ConjureZombieIcon> ConjureZombieIcon::createWithData(const StoredZombiePtr& zombie)
{
    return qv_engine_allocator<ConjureZombieIcon>::allocWith(
        [&](ConjureZombieIcon& icon) { return icon.initWithZombie(zombie, true); });
}

// Makes a card that starts face down, to be turned by openCard. A null result still gives a card,
// with a bare front and no zombieData.
std::shared_ptr<ConjureZombieIcon> ConjureZombieIcon::createWithConjureData(const ConjureDataPtr& result)
{
    return qv_engine_allocator<ConjureZombieIcon>::allocWith([&](ConjureZombieIcon& icon) {
        if (!result)
            return icon.initWithZombie(nullptr, false);
        if (result->type == ConjureData::Zombie) {
            icon.conjureDataType = 4;
            return icon.initWithZombie(result->zombie, false);
        }
        return icon.initWithAmount(result->type, result->amount);
    });
}

// Must run first in both init methods: it sets up the empty sprite that carries the two faces, and
// they take their centre from the size of cardBack. A missing frame fails the whole icon.
bool ConjureZombieIcon::buildBack()
{
    if (!initWithSpriteFrameName("empty_popup.png"))
        return false;
    cardBack = QVUtils::createSprite("zombie_conjure_bg.png");
    if (!cardBack)
        return false;
    addChild(cardBack.get());
    const engine::Vec2 c(cardBack->getContentSize().width / 2, cardBack->getContentSize().height / 2);
    if (auto mark = QVUtils::createSprite("questionmark.png", c + engine::Vec2(0, -10)))
        cardBack->addChild(mark.get(), 100);
    return true;
}

// zombieData is what makes a card tappable later, so it is stored even if the pictures below
// cannot be made. A null zombie leaves just the frame and glow, and still succeeds.
bool ConjureZombieIcon::initWithZombie(const StoredZombiePtr& zombie, bool faceUp)
{
    if (!buildBack())
        return false;
    zombieData = zombie;
    cardFront = QVUtils::createSprite(frontFrameOfQuality(zombie ? zombie->quality : 0));
    if (!cardFront)
        return false;
    addChild(cardFront.get());
    cardFront->setVisible(faceUp);
    cardBack->setVisible(!faceUp);
    const engine::Vec2 c(cardBack->getContentSize().width / 2, cardBack->getContentSize().height / 2);
    if (auto glow = QVUtils::createSprite("zombie_conjure_glow.png", c + engine::Vec2(0, -15), 0.6f))
        cardFront->addChild(glow.get());
    if (!zombie)
        return true;
    const auto look = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(zombie->zombieId));
    if (look) {
        // The tinted white picture is drawn at order 50 and shifted by (5, -5) against the real
        // one at order 100, so it shows as a shadow behind it.
        if (auto shadow = QVUtils::createSprite(look->endScreenWhitePicture, c + engine::Vec2(5, -10), 1.1f)) {
            shadow->setColor({52, 65, 76});
            cardFront->addChild(shadow.get(), 50);
        }
        if (auto picture = QVUtils::createSprite(look->endScreenPicture, c + engine::Vec2(0, -5), 1.1f))
            cardFront->addChild(picture.get(), 100);
    }
    // Stars run from the right edge to the left in steps of 20: quality 3 puts them at 56, 36 and
    // 16 from the centre.
    for (int i = 0; i < zombie->quality; ++i)
        if (auto star = QVUtils::createSprite("zombie_card_star.png", c + engine::Vec2(56 - 20.0f * i, 58), 0.8f))
            cardFront->addChild(star.get());
    auto level = TextContainer::create(TextManager::sharedManager()->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP", zombie->level),
                                       3, 0.4f, true, 200, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
    if (level) {
        level->setPosition(c + engine::Vec2(-cardWidth / 2 + 4, 58));
        cardFront->addChild(level.get());
    }
    return true;
}

// The counterpart of initWithZombie for coins and resources. The front stays hidden until openCard
// shows it, and zombieData stays empty, so a tap handler can tell such a card from a zombie.
bool ConjureZombieIcon::initWithAmount(ConjureData::Type type, int32_t amount)
{
    if (!buildBack())
        return false;
    cardFront = QVUtils::createSprite("zombie_conjure_bg.png");
    if (!cardFront)
        return false;
    addChild(cardFront.get());
    cardFront->setVisible(false);
    const engine::Vec2 c(cardBack->getContentSize().width / 2, cardBack->getContentSize().height / 2);
    if (auto glow = QVUtils::createSprite("zombie_conjure_glow.png", c + engine::Vec2(0, -15), 0.6f))
        cardFront->addChild(glow.get());
    if (auto icon = QVUtils::createSprite(iconOfAmount(type), c + engine::Vec2(0, -22)))
        cardFront->addChild(icon.get(), 100);
    if (auto text = TextContainer::create(QVUtils::sprintf("%d", amount), 3, 0.4f, true, 200)) {
        text->setPosition(c + engine::Vec2(0, 58));
        cardFront->addChild(text.get());
    }
    return true;
}

// Turns the card in two halves. The back rotates from 0 to 90 degrees in 0.3 seconds and hides
// edge-on; the front waits those 0.3 seconds, appears and rotates from 270 to 360. The swap
// happens while neither face can be seen.
void ConjureZombieIcon::openCard(engine::FiniteTimeAction* callback)
{
    cardFront->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create(),
                                                  engine::OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0)));
    std::vector<engine::FiniteTimeAction*> back{engine::OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0), engine::Hide::create()};
    // The callback runs once the back is hidden, after 0.3 seconds, so the front is then only
    // beginning its own half of the turn.
    if (callback)
        back.push_back(callback);
    back.push_back(engine::DelayTime::create(0.3f));
    cardBack->runAction(engine::Sequence::create(back));
}

void ConjureZombieIcon::shuffleCard(engine::FiniteTimeAction* callback)
{
    std::vector<engine::FiniteTimeAction*> spins;
    for (int i = 0; i < 12; ++i)
        spins.push_back(engine::OrbitCamera::create(0.2f, 1, 0, i % 2 == 0 ? 0 : 270, 90, 0, 0));
    if (callback)
        spins.push_back(callback);
    cardBack->runAction(engine::EaseSineOut::create(engine::Sequence::create(spins)));
}

std::shared_ptr<PopupZombieConjure> PopupZombieConjure::createWithType(int32_t type, const std::vector<StoredZombiePtr>& shown)
{
    // Type and zombies are set before initWithType, which reads both while it builds the cards and
    // the offer.
    return qv_engine_allocator<PopupZombieConjure>::allocWith([&](PopupZombieConjure& popup) {
        popup.conjureType = type;
        popup.zombies = shown;
        return popup.initWithType();
    });
}

// Builds the cards first, then the repeat offer, the confirm button and the tutorial layer. The
// offer is created even when it must not be shown, and is then hidden and disabled in one place.
bool PopupZombieConjure::initWithType()
{
    popupType = shoppopup::kSummonResult;
    const engine::Size window = HardwareDetection::realWinSize();
    popupSize = engine::Size(window.width * 2, window.height * 2);
    openOffset = engine::Vec2(0, -20);
    // Scales with the window height, 1 at 768 and 2 at 1536; phones take the platform's content
    // scale and no offset instead.
    popupScale = window.height / 768.0f;
    if (HardwareDetection::platformType() == HardwareDetection::kPlatformPhone) {
        popupScale = HardwareDetection::contentScale();
        openOffset = engine::Vec2(0, 0);
    }
    if (!PopupController::init())
        return false;
    contentRoot->setPosition(0, 0);
    createZombieIcons(true);

    // Returns a new action on each call: an endless swing between full size and 0.95, 0.6 seconds
    // per round.
    const auto pulse = [] {
        return engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
                                     engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 0.95f))));
    };
    const auto addText = [this](const std::string& text, const engine::Vec2& at, int style, float scale, float width,
                                int alignment) {
        auto label = TextContainer::create(text, style, scale, true, width, alignment, TextContainer::kAlignMiddle);
        if (label) {
            label->setPosition(at);
            contentRoot->addChild(label.get());
        }
        return label;
    };
    // Read here and cleared further down, so the flag affects this one popup and the next shows
    // its offer again.
    grantedMode = GameDataNew::sharedData()->showGrantedZombies();
    const TextManager* texts = TextManager::sharedManager();
    std::vector<std::shared_ptr<engine::Node>> offerNodes;
    if (conjureType == ZOMBIE_CONJURE_ONCE || conjureType == ZOMBIE_CONJURE_TEN) {
        const bool once = conjureType == ZOMBIE_CONJURE_ONCE;
        if (auto title = QVUtils::createSprite(once ? "popup_title_zombie_conjure_once.png" : "popup_title_zombie_conjure_ten_times.png",
                                               engine::Vec2(0, 282))) {
            contentRoot->addChild(title.get());
            offerNodes.push_back(title);
        }
        const int32_t id = once ? kBuyOnce : kBuyTen;
        // Ten at once cost 580, where ten single summons at 60 would cost 600.
        if (auto buy = createBuybuttonWithType(70, id, once ? 60 : 580)) {
            buy->setPosition(-120, -190);
            buy->runAction(pulse());
            if (once)
                buy->setTag(kPulseTag);
            buttonWithId(id)->serverProductId = once ? "product0061" : "product0062";
            offerNodes.push_back(buy);
        }
        if (once) {
            // Kept in a member because itemBought rewrites it after each repeat. The ten-summon
            // has no counter, so it stays null there.
            counterText = addText(summonCounterString(GameData::sharedData()->tenRemainingtimes()), engine::Vec2(-120, -120),
                                  3, 0.38f, 200, TextContainer::kAlignRight);
            offerNodes.push_back(counterText);
            auto hint = addText(texts->localizedStringForKey("TEXT_SUMMON_ZOMBIE_TEN_HINT_2"), engine::Vec2(-120, -120), 3,
                                0.38f, 150, TextContainer::kAlignLeft);
            if (hint)
                hint->updateColor({228, 191, 19});
            offerNodes.push_back(hint);
        }
        offerNodes.push_back(addText(texts->localizedStringForKey(once ? "TEXT_SUMMON_ZOMBIE_ONE_AGAIN" : "TEXT_SUMMON_ZOMBIE_TEN_AGAIN"),
                                     engine::Vec2(-120, -260), 0, 0.4f, 200, TextContainer::kAlignCenter));
    }
    // Zombies that were granted rather than bought come without the offer to buy again.
    const bool offers = (conjureType == ZOMBIE_CONJURE_ONCE || conjureType == ZOMBIE_CONJURE_TEN) && !grantedMode;
    if (!offers) {
        // Nodes may be null, as labels and sprites that failed to be created were added to the
        // list as well.
        for (const auto& node : offerNodes)
            if (node)
                node->setVisible(false);
        // Disabled by id as well, so a hidden button cannot start a purchase. Usually at most one
        // of the two exists.
        for (int32_t id : {kBuyOnce, kBuyTen})
            if (auto button = buttonWithId(id))
                button->disableButton();
    }
    // Beside the buy button when there is one, otherwise in the middle.
    const engine::Vec2 confirmAt = offers ? engine::Vec2(120, -190) : engine::Vec2(0, -190);
    if (auto confirm = createButtonWithType(172, kConfirm))
        confirm->setPosition(confirmAt);
    if (grantedMode)
        GameDataNew::sharedData()->setShowGrantedZombies(false);
    addText(texts->localizedStringForKey("TEXT_BUTTON_ZOMBIE_STRENGTHEN_CONFIRM"), confirmAt, 0, 0.4f, 200,
            TextContainer::kAlignCenter);

    // On the popup itself, so its arrow shows and moves with the popup.
    tutorialLayer = TutorialLayer::create();
    if (tutorialLayer)
        addChild(tutorialLayer.get(), 2000);
    // During tutorial step 'o' the player should go on, not buy again: the buy button is disabled
    // and stops pulsing, and the arrow points at the confirm button.
    if (tutorialLayer && TutorialLayer::isCurrentTutorial('o') && conjureType == ZOMBIE_CONJURE_ONCE) {
        if (auto button = buttonWithId(kBuyOnce))
            button->disableButton();
        if (auto pulsing = contentRoot->getChildByTag(kPulseTag))
            pulsing->stopAllActions();
        if (auto confirm = buttonWithId(kConfirm))
            tutorialLayer->showUiArrowAtPosition(confirm->getContainerNode()->convertToWorldSpace(engine::Vec2(0, 0)), UIArrowRotation180, 50);
    }
    return true;
}

// Replaces every card with those for the current zombies. Old icons are stopped and detached
// before the list is cleared, so no running action is left on them.
void PopupZombieConjure::createZombieIcons(bool animate)
{
    for (const auto& icon : icons) {
        icon->stopAllActions();
        icon->removeFromParent();
    }
    icons.clear();
    if (cardBackdrop)
        cardBackdrop->removeFromParent();
    cardBackdrop = QVUtils::createSprite("empty_popup.png");
    contentRoot->addChild(cardBackdrop.get());
    iconWidth = 168;
    iconHeight = 165;
    iconSpacing = 10;
    // There is a layout for one card and one for ten; with any other number the popup shows no
    // cards.
    if (zombies.size() != 1 && zombies.size() != 10)
        return;
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        auto icon = ConjureZombieIcon::createWithData(zombies[i]);
        if (!icon)
            continue;
        const int n = static_cast<int>(i);
        // Ten cards form two rows of five around the middle column, 178 apart across and 175 down.
        // Index 0 lies at (-356, 131), and index 7 at (0, -44), since 7 % 5 - 2 is 0 and 7 / 5 is
        // 1. A card that could not be made leaves its place empty.
        const engine::Vec2 at = zombies.size() == 1
                                    ? engine::Vec2(0, 43)
                                    : engine::Vec2(static_cast<float>((iconWidth + iconSpacing) * (n % 5 - 2)),
                                                   static_cast<float>(131 - (iconHeight + iconSpacing) * (n / 5)));
        icon->setPosition(at);
        cardBackdrop->addChild(icon.get());
        if (animate) {
            icon->setScale(0);
            // Cards pop up one after another, 0.2 seconds apart; the tenth starts after 1.9
            // seconds.
            const float delay = zombies.size() == 1 ? 0.1f : 0.1f + 0.2f * n;
            icon->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                     engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
        }
        icons.push_back(icon);
    }
}

// Returning null instead of an order refuses the purchase when storage is over its limit. The
// comparison is strict: 200 zombies of 200 still pass, 201 do not.
std::shared_ptr<ProductOrderData> PopupZombieConjure::getProductOrderData(int32_t buttonId)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (static_cast<int32_t>(data->getStoredZombies().size()) > data->currentzombieMaxLimit()) {
        // 9 is the currency type that the shortage popup's initWithPrice turns into its capacity
        // layouts.
        playerHasNotEnoughCurrency(9, 0, nullptr);
        return nullptr;
    }
    return GameDOrder::getProductOrderData(buttonId, shoporder::kSummonResult);
}

// Performs the repeat summon inside the open popup. The counter is updated after summonOf, so it
// shows the count left after this draw, and the new list must be in zombies before the cards are
// rebuilt.
void PopupZombieConjure::itemBought(int32_t buttonId)
{
    if (buttonId != kBuyOnce && buttonId != kBuyTen)
        return;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_score_full.aifc", 1.0f);
    const auto buyButton = buyButtonWithButtonId(buttonId);
    zombies = summonOf(buttonId);
    AnalyticsHelper::trackUsedPlutoniumForZombieConjure(buyButton ? buyButton->price : 0);
    if (counterText)
        counterText->updateText(summonCounterString(GameData::sharedData()->tenRemainingtimes()));
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    createZombieIcons(true);
}

// A recovered purchase runs the same summon as a live one, but without a popup, so the returned
// zombies are not shown here.
void PopupZombieConjure::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    if (order && (order->buttonId == kBuyOnce || order->buttonId == kBuyTen))
        summonOf(order->buttonId);
}

// Moves the tutorial on from 'o' to the first step of 'p' before closing, but just when 'o' has
// been recorded as completed.
void PopupZombieConjure::buttonClicked(int32_t buttonId)
{
    if (buttonId != kConfirm)
        return;
    if (TutorialLayer::isCurrentTutorial('o') && GameData::sharedData()->isTutorialCompleted('o')) {
        TutorialLayer::setCurrentTutorial('p');
        TutorialLayer::tuStep = 1;
    }
    animateOut();
}

std::shared_ptr<ConjureZombieIcon> PopupZombieConjure::zombieIconAtTouchPoint(const engine::Vec2& point) const
{
    if (!cardBackdrop)
        return nullptr;
    // The point is converted to the backdrop's space because the icons are its children. The area
    // of 174 by 171 is slightly larger than a card but smaller than the 178 by 175 grid step.
    return firstNodeAt(icons, cardBackdrop->convertToNodeSpace(point), static_cast<float>(iconWidth + 6), static_cast<float>(iconHeight + 6));
}

// A finger that moved 30 or more counts as a drag, not a tap. Cards without a zombie do nothing.
void PopupZombieConjure::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (inputDisabled || !touchPoint || touchPoint->startPoint.distance(touchPoint->currentPoint) >= 30)
        return;
    const auto icon = zombieIconAtTouchPoint(touchPoint->currentPoint);
    if (icon && icon->zombieData)
        openPopupWithPopupController(PopupZombieUpgrade::createWithZombieData(icon->zombieData, icon->zombieData));
}

// A null popup returns before the lock is set; otherwise inputDisabled would stay true with no
// callback to clear it, and the cards would stop reacting.
void PopupZombieConjure::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup)
{
    if (!popup)
        return;
    inputDisabled = true;
    openChildPopup(*this, popup, [this] { inputDisabled = false; });
}
