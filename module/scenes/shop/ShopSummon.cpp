// The summon sub-view of the shop and the summon road.

#include "module/scenes/shop/ShopSummon.h"

#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr int32_t kSingleCoins = 1000;
constexpr int32_t kTenCoins = 10000;
// Ten single summons come to 600 against 580 for the ten-fold one, while the coin bonus is the
// same 1000 for each summon on both roads.
constexpr int32_t kSinglePrice = 60;
constexpr int32_t kTenPrice = 580;

} // namespace

// Adds the coin bonus and conjures the zombies, but neither charges anything by a call of its own
// nor touches the screen; summonBought() adds the popup and the label refresh. The counter calls
// sit in the single branch alone.
std::vector<StoredZombiePtr> performSummon(int32_t buttonId)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (buttonId == shopbutton::kSummonTen) {
        data->addCashWithAmount(kTenCoins, false);
        return data->zombieConjureWithTimes(10, false);
    }
    // An unknown id leaves before any coin or counter call, so the empty result then means that
    // nothing was changed.
    if (buttonId != shopbutton::kSummonOnce)
        return {};
    // The counter is taken down before it is read, so the test for -1 sees this summon already
    // counted. Swapping the two lines would shift the forced summon by one.
    data->removeOneRemainingtimes();
    const bool forced = data->tenRemainingtimes() == -1;
    data->addCashWithAmount(kSingleCoins, false);
    std::vector<StoredZombiePtr> zombies = data->zombieConjureWithTimes(1, forced);
    // A forced summon resets the counter whatever came out, and a lucky quality 4 resets it early.
    // The empty() test must stay in front of front(), which is undefined on an empty vector.
    if (forced || (!zombies.empty() && zombies.front()->quality == 4))
        data->resetOneRemainingtimes();
    return zombies;
}

std::string summonCounterString(int32_t counter)
{
    // Zero has a wording of its own; other values, negative ones included, use the first key. The
    // number is passed along in both cases.
    const char* key = counter != 0 ? "TEXT_SUMMON_ZOMBIE_TEN_HINT_3" : "TEXT_SUMMON_ZOMBIE_TEN_HINT_4";
    return TextManager::sharedManager()->localizedStringWithNumber(key, counter);
}

void ShopScreen::createSummonSubView()
{
    const bool summonTutorial = TutorialLayer::isCurrentTutorial('o');
    // The box is detached from the parent it may have been given on creation before overlayNode
    // takes it. The local pointer holds the box during the move.
    const auto boxed = [this](BoxedAreaTypes style, const engine::Vec2& at, float width, float height) {
        if (auto box = createBoxedAreaWithType(style, at, width, height, -1)) {
            box->removeFromParent();
            overlayNode->addChild(box.get());
        }
    };
    // Returns the label so that callers can recolour or keep it. It may be null, which is why they
    // test it first.
    const auto text = [this](const std::string& key, const engine::Vec2& at, float width, int alignment) {
        auto label = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(key), 3, 0.38f, true,
                                           width, alignment, TextContainer::kAlignMiddle);
        if (label) {
            label->setPosition(at);
            subViewContainer->addChild(label.get());
        }
        return label;
    };
    struct Column {
        engine::Vec2 centre;
        int32_t buttonId;
        const char* title;
        const char* picture;
    };
    // The order matters: columns[0] and columns[1] are read further down as the left and right
    // column. With centres at -190 and 190 and a width of 330, the boxes reach from -355 to -25
    // and from 25 to 355, leaving a gap of 50.
    const Column columns[] = {{engine::Vec2(-190, 0), shopbutton::kSummonOnce, "TEXT_SUMMON_ZOMBIE_ONE", "zombie_conjure_icon_once.png"},
                              {engine::Vec2(190, 0), shopbutton::kSummonTen, "TEXT_SUMMON_ZOMBIE_TEN", "zombie_conjure_icon_ten_times.png"}};
    for (const Column& column : columns) {
        boxed(1, column.centre, 330, 395);
        boxed(2, column.centre, 330, 395);
        const engine::Vec2 strip = column.centre + engine::Vec2(0, 162);
        boxed(6, strip, 272, 36);
        auto title = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(column.title), 3, 0.4f,
                                           true, 200, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
        if (title) {
            title->setPosition(strip + engine::Vec2(column.buttonId == shopbutton::kSummonOnce ? -35 : -40, 0));
            subViewContainer->addChild(title.get());
        }
        if (auto coin = QVUtils::createSprite("cash_amount_icon_currency.png", strip + engine::Vec2(40, 0), 0.7f))
            subViewContainer->addChild(coin.get());
        if (auto picture = QVUtils::createSprite(column.picture, column.centre + engine::Vec2(0, 10)))
            subViewContainer->addChild(picture.get());
        const bool single = column.buttonId == shopbutton::kSummonOnce;
        // During tutorial 'o' the single summon is offered at 0 and gets no server product id
        // below. The ten-fold price does not depend on the tutorial.
        const int32_t price = single ? (summonTutorial ? 0 : kSinglePrice) : kTenPrice;
        if (auto buy = createBuybuttonWithType(70, column.buttonId, price)) {
            buy->setPosition(column.centre + engine::Vec2(0, -250));
            if (!(single && summonTutorial))
                buttonWithId(column.buttonId)->serverProductId = single ? "product0061" : "product0062";
        }
        // The position is stored even when no button could be made, and it must match the offset
        // given to the button above.
        if (single)
            summonButtonOncePosition = column.centre + engine::Vec2(0, -250);
    }
    const engine::Vec2 left = columns[0].centre;
    const engine::Vec2 right = columns[1].centre;
    text("TEXT_SUMMON_ZOMBIE_ONE_HINT_1", left + engine::Vec2(-20, -120), 200, TextContainer::kAlignCenter);
    // This label and the hint after it share one position and differ in alignment and width, so
    // they have to be moved together. The label is created without its text, and the next call
    // fills it from the current counter.
    summonCounterText = text("", left + engine::Vec2(30, 119), 200, TextContainer::kAlignRight);
    updateSummonCounterText();
    if (auto hint = text("TEXT_SUMMON_ZOMBIE_TEN_HINT_2", left + engine::Vec2(30, 119), 150, TextContainer::kAlignLeft))
        hint->updateColor({228, 191, 19});
    text("TEXT_SUMMON_ZOMBIE_TEN_HINT_1", right + engine::Vec2(-20, 119), 200, TextContainer::kAlignCenter);
    if (auto hint = text("TEXT_SUMMON_ZOMBIE_TEN_HINT_2", right + engine::Vec2(95, 119), 150, TextContainer::kAlignCenter))
        hint->updateColor({228, 191, 19});
    text("TEXT_SUMMON_ZOMBIE_TEN_HINT_NEW_1", right + engine::Vec2(-20, -140), 200, TextContainer::kAlignCenter);
    for (const engine::Vec2& at : {left + engine::Vec2(-105, 119), right + engine::Vec2(-115, 119)})
        if (auto pointer = QVUtils::createSprite("challenge_pointer_icon.png", at))
            subViewContainer->addChild(pointer.get());

    // Tutorial 'o' leaves the free single summon as the one usable button here, while tutorial 'p'
    // blocks both.
    if (summonTutorial) {
        if (auto ten = buttonWithId(shopbutton::kSummonTen))
            ten->disableButton();
    } else if (TutorialLayer::isCurrentTutorial('p')) {
        for (int32_t id : {shopbutton::kSummonOnce, shopbutton::kSummonTen})
            if (auto button = buttonWithId(id))
                button->disableButton();
    }
}

// Does nothing as long as the sub-view has not created the label, so it can be called without
// checking for it.
void ShopScreen::updateSummonCounterText()
{
    if (summonCounterText)
        summonCounterText->updateText(summonCounterString(GameData::sharedData()->tenRemainingtimes()));
}

void ShopScreen::summonBought(int32_t buttonId)
{
    if (buttonId != shopbutton::kSummonOnce && buttonId != shopbutton::kSummonTen)
        return;
    // The price shown on the button is kept for the analytics call at the end, and is 0 when the
    // button no longer exists or the tutorial made it free.
    const auto buyButton = buyButtonWithButtonId(buttonId);
    const int32_t price = buyButton ? buyButton->price : 0;
    // The step is marked as completed even without a tutorial layer; just the conversation depends
    // on the layer.
    if (buttonId == shopbutton::kSummonOnce && TutorialLayer::isCurrentTutorial('o')) {
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(92, 1);
        GameData::sharedData()->updateTutorialAsCompleted('o');
    }
    const std::vector<StoredZombiePtr> zombies = performSummon(buttonId);
    // The ten-fold branch of performSummon() makes no counter call, so its label needs no refresh.
    if (buttonId == shopbutton::kSummonOnce)
        updateSummonCounterText();
    openPopupWithPopupController(PopupZombieConjure::createWithType(
        buttonId == shopbutton::kSummonOnce ? ZOMBIE_CONJURE_ONCE : ZOMBIE_CONJURE_TEN, zombies));
    // Runs after performSummon(), so the refresh comes when the coin bonus has already been added.
    cashAmountUpdate();
    AnalyticsHelper::trackUsedPlutoniumForZombieConjure(price);
}
