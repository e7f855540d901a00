/*
 * Shows one theme's mysterious zombie in one of three states: caught, available after enough
 * perfect hunts, or locked with a paid lure. Init builds the nodes of all three states at once,
 * and updateAppearance then shows and enables only those of the current one. The state is not
 * stored but worked out from the saved zombies and the perfect-hunt counter, so a click handler
 * checks it afresh. A bought lure fills the counter, either through the open popup or from the
 * order alone, and the map is told by an event.
 */
#include "module/popups/challenge/PopupMysteriousZombiesOnMap.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/ProductOrderData.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/data/tables/ZombieInfoForCards.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

#include <array>

using challenge_pieces::localized;
using popup_pieces::spriteOrEmpty;

namespace {

// Indexed by theme, 0 to 4; the order must match the theme numbers.
constexpr std::array<const char*, 5> kCaughtTexts{
    "TEXT_UI_POPUP_TEXT_MYSTERIOUS_CAUGHT_SWAMP", "TEXT_UI_POPUP_TEXT_MYSTERIOUS_CAUGHT_BEACH", "TEXT_UI_POPUP_TEXT_MYSTERIOUS_CAUGHT_SNOW",
    "TEXT_UI_POPUP_TEXT_MYSTERIOUS_CAUGHT_CHINATOWN", "TEXT_UI_POPUP_TEXT_MYSTERIOUS_CAUGHT_LAGOON"};

// Offsets from the middle of the ribbon for its five heads, highest in the centre and falling to
// both sides.
constexpr std::array<engine::Vec2, 5> kHeadOffsets{engine::Vec2(-87, -11), engine::Vec2(-44, 1), engine::Vec2(1, 4.5f), engine::Vec2(45, 1),
                                                   engine::Vec2(91.5f, -11)};

/// A text of the box: style 0, wrapping within the box, anchored as asked.
std::shared_ptr<TextContainer> boxText(const char* key, float scale, float width, float height, const engine::Vec2& anchor,
                                       const engine::Vec2& at, engine::Node* box)
{
    auto text = TextContainer::create(localized(key), 0, scale, false, width, height, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (!text)
        return nullptr;
    text->setAnchorPoint(anchor);
    text->setPosition(at);
    box->addChild(text.get(), 2);
    return text;
}

// A debug setting that silences the tutorial conversations of this popup.
bool conversationsSuppressed() { return DebugVariables::sharedVariables()->mysteriousHintsOff; }

} // namespace

// Themes 1 to 4 give 32 to 35. Theme 0 gives 31, and so does a value outside the range, so the
// result is a usable id for any input.
int32_t PopupMysteriousZombiesOnMap::mysteriousKindOfTheme(WorldThemes theme)
{
    return theme >= 1 && theme <= 4 ? 31 + static_cast<int32_t>(theme) : 31;
}

// Looks for the theme's zombie among the stored ones, skipping empty entries. The answer follows
// the collection at the moment of the call.
bool PopupMysteriousZombiesOnMap::isCaught(WorldThemes theme)
{
    const int32_t kind = mysteriousKindOfTheme(theme);
    for (const auto& zombie : GameData::sharedData()->getStoredZombies())
        if (zombie && zombie->zombieId == kind)
            return true;
    return false;
}

std::shared_ptr<PopupMysteriousZombiesOnMap> PopupMysteriousZombiesOnMap::createWithTheme(WorldThemes theme,
                                                                                         const std::shared_ptr<TutorialLayer>& tutorialLayer)
{
    return qv_engine_allocator<PopupMysteriousZombiesOnMap>::allocWith([&](PopupMysteriousZombiesOnMap& popup) {
        popup.theme = theme;
        popup.tutorialLayer = tutorialLayer;
        return popup.init();
    });
}

// The numbers below split the popup in two: p = 700 - 280 = 420 is the right-hand part with the
// texts and buttons, and the rest holds the picture. The height m is 500 - 94 = 406, and o is half
// of it.
bool PopupMysteriousZombiesOnMap::init()
{
    popupType = kPopupType;
    titleImageType = 32;
    popupSize = engine::Size(700, 500);
    if (!PopupController::init())
        return false;
    const float w = popupSize.width, h = popupSize.height;
    const float p = w - 0.4f * w;
    const float m = h - 94;
    const float o = m / 2;
    const int32_t n = GameData::sharedData()->perfectHuntsForTheme(theme);
    const bool caught = isCaught(theme);

    auto redHead = spriteOrEmpty("Mysterious_zombie_ui_popup_icon_redhead.png", engine::Vec2(0, 0));
    redHead->setPosition(70 - w / 2 + redHead->getContentSize().width / 2, h / 2 - 47);
    backgroundNode->addChild(redHead.get(), 5);

    const engine::Vec2 boxAt(w / 2 - p / 2, o - h / 2);
    std::shared_ptr<engine::Node> box;
    // Three styles are stacked on the same place at (140, -47), 340 by 326. The first one that is
    // made becomes the parent of the texts and icons, which are therefore placed relative to the
    // box centre.
    for (int style : {1, 3, 2}) {
        auto made = createBoxedAreaWithType(style, boxAt, p - 80, m - 80, -1);
        if (!box && made)
            box = made;
    }
    // Without any box a bare node takes its place, since the code below adds children to it
    // unconditionally.
    if (!box) {
        box = qv_adopt(engine::Node::create());
        box->setPosition(boxAt);
        backgroundNode->addChild(box.get());
    }

    factoryButton = createButtonWithType(197, kFactoryButtonId);
    // The fallback height keeps the shared position below usable when the factory button could not
    // be made.
    const float buttonHeight = factoryButton ? factoryButton->lookRect.size.height : 150.0f;
    const engine::Vec2 goAt(w / 2 - p / 2, o - h + buttonHeight + 30);
    if (factoryButton)
        factoryButton->setPosition(goAt);
    const float textWidth = p - 80, textHeight = 0.33f * m;
    // A theme outside 0 to 4 uses the first text, so the array is never read out of bounds.
    const int area = theme >= 0 && theme <= 4 ? static_cast<int>(theme) : 0;
    caughtText = boxText(kCaughtTexts[static_cast<std::size_t>(area)], 0.65f, textWidth, textHeight, engine::Vec2(0.5f, 0), engine::Vec2(0, 0.25f * m - 15),
                         box.get());

    availableGlow = spriteOrEmpty("big_icon_glow.png", engine::Vec2(0, 0));
    availableIcon = spriteOrEmpty("Mysterious_zombie_ui_popup_icon_redhead_small.png", engine::Vec2(0, 0));
    const engine::Vec2 iconAt(0, o - availableIcon->getContentSize().height / 2 - 40);
    availableGlow->setPosition(iconAt);
    availableGlow->setOpacity(150);
    // One full turn every six seconds, endlessly.
    availableGlow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
    availableIcon->setPosition(iconAt);
    box->addChild(availableGlow.get(), 1);
    box->addChild(availableIcon.get(), 2);

    levelButton = createButtonWithType(198, kLevelButtonId);
    // Shares its place with the factory button. That works because the caught and available states
    // exclude each other.
    if (levelButton)
        levelButton->setPosition(goAt);
    availableText = boxText("TEXT_UI_POPUP_TEXT_HAS_MYSTERIOUS", 0.4f, textWidth, textHeight, engine::Vec2(0.5f, 0), engine::Vec2(0, 40), box.get());

    // The lure's text depends on the button's height and is made only along with it, so both may
    // be null; updateAppearance allows for that.
    lureButton = createBuybuttonWithType(64, kLureButtonId, kLurePrice);
    if (lureButton) {
        const float lureHeight = lureButton->lookRect.size.height;
        // The button's lower edge lies 50 above the popup's bottom, at -200. The text below is
        // given in box coordinates and ends up 20 above the button's top edge.
        lureButton->setPosition(w / 2 - p / 2, -h / 2 + 50 + lureHeight / 2);
        if (auto button = buttonWithId(kLureButtonId))
            button->serverProductId = "product0240";
        lureText = boxText("TEXT_UI_LURE_OUT_MYSTERIOUS_BUTTON", 0.3f, textWidth, textHeight, engine::Vec2(0.5f, 0.5f),
                           engine::Vec2(0, -m / 2 + 70 + lureHeight), box.get());
    }
    lockedText = boxText("TEXT_UI_POPUP_TEXT_NO_MYSTERIOUS", 0.33f, textWidth, textHeight, engine::Vec2(0.5f, 0), engine::Vec2(0, o - 80), box.get());

    ribbon = spriteOrEmpty("Mysterious_zombie_ui_popup_ribbon.png", engine::Vec2(0, 20));
    box->addChild(ribbon.get(), 2);
    const engine::Size ribbonSize = ribbon->getContentSize();
    // The first n heads are lit: with 3 perfect hunts heads 0 to 2 are active and two stay dark. A
    // count above five simply lights them all.
    for (int i = 0; i < 5; ++i) {
        // Children of a sprite are placed from its lower left corner, so half the ribbon's size is
        // added to reach its middle.
        auto head = spriteOrEmpty(i < n ? "Mysterious_zombie_ui_popup_ribbon_head_active.png" : "Mysterious_zombie_ui_popup_ribbon_head_deactive.png",
                                  engine::Vec2(ribbonSize.width / 2 + kHeadOffsets[static_cast<std::size_t>(i)].x,
                                               ribbonSize.height / 2 + 25 + kHeadOffsets[static_cast<std::size_t>(i)].y));
        // Tilts the heads by -20, -10, 0, 10 and 20 degrees to follow the curve.
        head->setRotation(static_cast<float>((i - 2) * 10));
        ribbon->addChild(head.get());
        heads.push_back(head);
    }

    // The centre of the space left of the box: the box begins at -30 and the popup at -350, which
    // gives -190.
    const engine::Vec2 pictureAt(-w / 2 + (w - p + 40) / 2, -30);
    auto glow = spriteOrEmpty("big_icon_glow.png", pictureAt);
    glow->setOpacity(150);
    backgroundNode->addChild(glow.get(), 5);
    const auto card = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(mysteriousKindOfTheme(theme)));
    cardPicture = spriteOrEmpty(card ? card->graphicsPicture : std::string(), pictureAt);
    cardPicture->setScale(1.5f);
    backgroundNode->addChild(cardPicture.get(), 6);

    if (auto plate = NumberBackground::createWithType(9, 1, 0.15f * w)) {
        plate->setPosition(pictureAt.x, -h / 2 + 80);
        backgroundNode->addChild(plate.get(), 6);
        countText = TextContainer::create(QVUtils::sprintf("%d/%d", caught ? 1 : 0, 1), 0, 0.33f, false);
        if (countText) {
            countText->setPosition(0, 2);
            plate->addChild(countText.get(), 1);
        }
    }
    helpButton = createButtonWithType(40, kHelpButtonId);
    if (helpButton)
        helpButton->setPosition(-w / 2 + 46, h / 2 - 130);
    // Comes last, because up to here the nodes of all three states are visible on top of each
    // other.
    updateAppearance();
    return true;
}

// Exactly one of caught, available and locked is true. Being caught wins whatever the counter
// says; otherwise 4 perfect hunts mean locked and 5 mean available. It reads the data again on
// each call, so it can simply be repeated after a purchase.
void PopupMysteriousZombiesOnMap::updateAppearance()
{
    const int32_t n = GameData::sharedData()->perfectHuntsForTheme(theme);
    const bool caught = isCaught(theme);
    const bool available = !caught && n >= kPerfectHuntsNeeded;
    const bool locked = !caught && n < kPerfectHuntsNeeded;
    const auto show = [](const std::shared_ptr<engine::Node>& node, bool visible) {
        if (node)
            node->setVisible(visible);
    };
    for (const auto& node : std::initializer_list<std::shared_ptr<engine::Node>>{factoryButton, caughtText})
        show(node, caught);
    for (const auto& node : std::initializer_list<std::shared_ptr<engine::Node>>{levelButton, availableText, availableIcon, availableGlow})
        show(node, available);
    for (const auto& node : std::initializer_list<std::shared_ptr<engine::Node>>{lockedText, lureText, ribbon, lureButton})
        show(node, locked);
    // Enabling follows the same state as visibility, so of the factory and level buttons in their
    // shared place only the right one is active.
    const auto enable = [this](int32_t id, bool on) {
        if (auto button = buttonWithId(id))
            on ? button->enableButton() : button->disableButton();
    };
    enable(kFactoryButtonId, caught);
    enable(kLevelButtonId, available);
    enable(kLureButtonId, locked);
    // Until it is caught, the zombie is shown as a black silhouette.
    if (cardPicture)
        cardPicture->setColor(caught ? engine::Color3B(255, 255, 255) : engine::Color3B(0, 0, 0));
}

void PopupMysteriousZombiesOnMap::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                                                const std::shared_ptr<ButtonData>&)
{
    switch (buttonId) {
    case kHelpButtonId:
        // A tap that has just closed a hint bubble must not open the next one at once.
        if ((touchPoint && touchPoint->closedHintBubbles) || !helpButton)
            return;
        // The bubble points 50 units to the right of the button's anchor, converted to world
        // coordinates from the button's own.
        addChallengeHelpText(localized("TEXT_UI_MYSTERIOUS_HINT_TEXT"),
                             helpButton->convertToWorldSpace(engine::Vec2(helpButton->getAnchorPoint().x * helpButton->getContentSize().width + 50,
                                                                          helpButton->getAnchorPoint().y * helpButton->getContentSize().height)));
        return;
    case kFactoryButtonId:
        if (!isCaught(theme) || closing)
            return;
        // The kiosk is told which zombie to present before the event goes out, so a listener that
        // opens it finds the value already set.
        if (theme >= 0 && theme <= 4)
            if (const auto& kiosk = GameData::sharedData()->getKioskInfo())
                kiosk->pendingMysteriousKind = mysteriousKindOfTheme(theme);
        QVUtils::dispatchCustomEvent(eventName("PLAYER_WANTS_TO_KIOSK"), nullptr);
        animateOut();
        return;
    case kLevelButtonId: {
        // Repeats the conditions for the available state instead of relying on the button being
        // disabled.
        if (closing || isCaught(theme) || GameData::sharedData()->perfectHuntsForTheme(theme) < kPerfectHuntsNeeded)
            return;
        // Lives on the stack and is passed by address, so a listener must copy it and not keep the
        // pointer.
        QVUtils::DoubleIntIdInfo level{static_cast<int32_t>(theme), 0};
        QVUtils::dispatchCustomEvent(eventName("PLAYER_WENT_TO_Mysterious_LEVEL"), &level);
        QVUtils::dispatchCustomEvent("UPDATE_Mysterious_ZOMBIES_ON_MAP", nullptr);
        animateOut();
        return;
    }
    default: return;
    }
}

// Adds the theme to the order. orderBoughtSucceed reads it back from there to know which counter
// to fill.
std::shared_ptr<ProductOrderData> PopupMysteriousZombiesOnMap::getProductOrderData(int32_t buttonId)
{
    auto order = GameDOrder::getProductOrderData(buttonId, kOrderScreenCode);
    if (order)
        order->viewId = static_cast<int32_t>(theme);
    return order;
}

// Raises the counter just to the needed number: from 3 it adds 2. A second call for the same
// purchase adds nothing, though the map event is sent each time.
void PopupMysteriousZombiesOnMap::fillPerfectHunts(WorldThemes theme)
{
    const auto data = GameData::sharedData();
    const int32_t k = data->perfectHuntsForTheme(theme);
    // A counter already at five or above keeps its count: the lure never lowers it.
    if (k < kPerfectHuntsNeeded)
        data->addPerfectHuntsForTheme(theme, kPerfectHuntsNeeded - k);
    QVUtils::dispatchCustomEvent("UPDATE_Mysterious_ZOMBIES_ON_MAP", nullptr);
}

// The purchase completed with the popup at hand. The counter is filled first, so that the new
// layout already shows the available state.
void PopupMysteriousZombiesOnMap::itemBought(int32_t buttonId)
{
    if (buttonId != kLureButtonId)
        return;
    fillPerfectHunts(theme);
    updateAppearance();
    const auto data = GameData::sharedData();
    if (!data->isTutorialCompleted('k')) {
        // Both tutorials are marked, 'j' included: its conversation belongs to the locked state,
        // which the purchase has just ended. They are marked even when the conversation itself is
        // suppressed.
        data->updateTutorialAsCompleted('k');
        data->updateTutorialAsCompleted('j');
        if (!conversationsSuppressed() && tutorialLayer)
            tutorialLayer->showConversationWithId(117, 1);
    }
}

// Credits a purchase from the order alone, taking the theme from viewId and not from the popup. It
// touches no nodes and starts no conversation.
void PopupMysteriousZombiesOnMap::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    if (!order)
        return;
    // The id comes from the order's data, so it is checked before it is cast to a theme.
    const int32_t area = order->viewId;
    if (area < 0 || area > 4)
        return;
    fillPerfectHunts(static_cast<WorldThemes>(area));
    const auto data = GameData::sharedData();
    if (!data->isTutorialCompleted('k')) {
        data->updateTutorialAsCompleted('k');
        data->updateTutorialAsCompleted('j');
    }
}

void PopupMysteriousZombiesOnMap::animateInComplete()
{
    PopupController::animateInComplete();
    // Returns before anything is marked, so the tutorials stay open for a later visit with the
    // hints on.
    if (conversationsSuppressed())
        return;
    const auto data = GameData::sharedData();
    if (data->perfectHuntsForTheme(theme) < kPerfectHuntsNeeded) {
        // A true result ends the method, so conversation 117 doesn't follow 116 in the same
        // opening.
        if (challenge_pieces::showTutorialOnce(tutorialLayer, 'j', 116))
            return;
    }
    if (!data->isTutorialCompleted('k')) {
        // Marks 'j' as well, so the conversation for too few perfect hunts won't come up after
        // this one.
        data->updateTutorialAsCompleted('k');
        data->updateTutorialAsCompleted('j');
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(117, 1);
    }
}
