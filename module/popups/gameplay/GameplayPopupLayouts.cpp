// The screens of the level-end popup: pause, defeat, time-out and lost wave; the level results with the
// caught zombies, the plutonium bar and the rank-up screen; the won wave and the long-range endings.
#include "module/popups/gameplay/GameplayPopup.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventCustom.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataForRankInfo.h"
#include "module/data/GameDataForReward.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/QVStoreData.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/gameplay/GameplayPopupPieces.h"
#include "module/popups/gameplay/PlutoniumProgressBar.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/GlobalRankMeter.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <cmath>

namespace {

// resultFacts treats a hunt on this level number as a tutorial hunt even when the player's
// tutorial state says it is complete.
constexpr int kTutorialLevel = 206;
constexpr int kLongeRevivalProp = 10;
constexpr int kPhone = 2;
const engine::Color3B kYellow(255, 228, 31);

std::string text(const std::string& key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

// Reply handler shared by the accountTenAward and accountPerfect requests. Kind 0 shows nothing;
// any other kind puts the reply's message on screen as a tip.
void showErrorTip(const ErrorNetMsg& outcome)
{
    if (outcome.kind != 0)
        displayTipsMsg(outcome.message);
}

bool onPhone()
{
    return HardwareDetection::platformType() == kPhone;
}

using gameplay_pieces::sprite;

// Can return null when the label could not be created, so callers test the result before placing
// it.
std::shared_ptr<TextContainer> amountText(int amount, float width)
{
    auto label = TextContainer::create(QVUtils::sprintf("X%d", amount), 3, 0.35f, false, width);
    if (label)
        label->updateColor(kYellow);
    return label;
}

/// Quality marks of a reward or a zombie, each a glow in a node of its own.
void addQualityMarks(engine::Node& parent, int quality, const std::function<engine::Vec2(int)>& at, int zOrder)
{
    // Positions come from the caller through `at`, called with 0 up to quality - 1. A quality of
    // zero or below adds nothing.
    for (int k = 0; k < quality; ++k) {
        auto holder = qv_adopt(engine::Node::create());
        auto mark = sprite("getnewzime_glow.png");
        mark->setScale(0.7f);
        holder->addChild(mark.get());
        holder->setPosition(at(k));
        parent.addChild(holder.get(), zOrder);
    }
}

/// The amount a zombie-wave reward shows, by its kind.
int waveRewardAmount(const GameDataForReward& reward)
{
    // Kinds 3 and 7 read the same field. An unlisted kind gives 0, and the holder is still drawn
    // with "X0" under its icon.
    switch (reward.rewardKind) {
    case 1:
        return reward.itemCount;
    case 2:
        return 1;
    case 3:
    case 7:
        return reward.powerAmount;
    case 4:
        return reward.smeltingAmount;
    case 5:
        return reward.waterAmount;
    case 6:
        return reward.laboratoryAmount;
    case 8:
        return reward.partCount;
    case 9:
        return reward.coins;
    case 10:
        return reward.premiumAmount;
    default:
        return 0;
    }
}

} // namespace

// --- shared pieces ---

std::shared_ptr<engine::Sprite> GameplayPopup::addPicture(const std::string& frame, const engine::Vec2& at, float rotation)
{
    // Pictures hang on innerNode, while headings, the zombie row and the reward row hang on
    // contentNode. innerNode must therefore exist before a layout adds its first picture.
    auto picture = sprite(frame);
    picture->setPosition(at);
    picture->setRotation(rotation);
    innerNode->addChild(picture.get());
    return picture;
}

std::shared_ptr<engine::Action> GameplayPopup::slideIn(const std::shared_ptr<engine::Node>& node, bool fromLeft, float delay,
                                                       float scale, std::function<void()> call, bool keep)
{
    if (!node)
        return nullptr;
    const float width = winSize.width;
    const float side = fromLeft ? 1.0f : -1.0f;
    // The node is moved off screen at once, even when the action is kept. It stays out of sight
    // until somebody runs the returned action.
    node->setPosition(node->getPosition() - engine::Vec2(side * width, 0));
    node->setScaleX(0.7f);
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay)};
    // The call runs after the delay, at the moment the node starts to move, so a sound passed here
    // matches the slide and not the building of the screen.
    if (call)
        steps.push_back(engine::CallFunc::create(std::move(call)));
    // Move and scale run side by side. The scale waits 0.15 s and takes 0.15 s, so the node
    // reaches its full shape just as the 0.3 s outward move ends and the settling move begins.
    steps.push_back(engine::Spawn::create(
        engine::Sequence::create(engine::EaseSineOut::create(engine::MoveBy::create(0.3f, engine::Vec2(side * (width + 40.0f), 0))),
                                 engine::EaseSineInOut::create(engine::MoveBy::create(0.15f, engine::Vec2(-side * 40.0f, 0)))),
        engine::Sequence::create(engine::DelayTime::create(0.15f), engine::ScaleTo::create(0.15f, scale, scale))));
    auto* action = engine::Sequence::create(steps);
    // The action is adopted so that it outlives this call while it waits in a member. The null
    // returned further down means the slide is already running, not that it failed.
    if (keep)
        return qv_adopt(static_cast<engine::Action*>(action));
    node->runAction(action);
    return nullptr;
}

// The node is invisible until the delay is over, then grows past its size to 1.15 and settles at
// 1.0, taking 0.35 s. Any scale set before the call is lost.
void GameplayPopup::stampIn(const std::shared_ptr<engine::Node>& node, float delay)
{
    if (!node)
        return;
    node->setScale(0.0f);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([] {}),
                                             engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.15f)),
                                             engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 1.0f))));
}

// The text is laid out within panelWidth - 60, which is 572 for the default panel of 632. The
// label joins contentNode, and a failed creation returns null, so callers test before animating
// it.
std::shared_ptr<TextContainer> GameplayPopup::makeHeading(const std::string& key, const engine::Vec2& at, float sizeScale)
{
    auto label = TextContainer::create(text(key), 0, sizeScale, true, panelWidth - 60.0f, TextContainer::kAlignCenter,
                                       TextContainer::kAlignMiddle);
    if (label) {
        label->setPosition(at);
        contentNode->addChild(label.get());
    }
    return label;
}

// --- pause, defeat, time-out and lost wave ---

void GameplayPopup::buildPauseScreen()
{
    // The heading starts at scale 0 and grows for openingDuration, the same time the buttons below
    // take to move up, so both finish together.
    heading = makeHeading("TEXT_UI_GAME_PAUSED", engine::Vec2(0, 0.2f * winSize.height), 1.0f);
    if (heading) {
        heading->setScale(0.0f);
        heading->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(openingDuration, 1.0f)));
    }
    firstButton = createButtonWithType(41, kExitButton);
    secondButton = createButtonWithType(42, kResumeButton);
    placeAtLeft(firstButton);
    placeAtRight(secondButton);
    // MoveBy is relative to where the button stands, so the two placement calls above have to come
    // first. A button that failed to build is skipped.
    for (const auto& button : {firstButton, secondButton})
        if (button)
            button->runAction(
                engine::EaseSineOut::create(engine::MoveBy::create(openingDuration, engine::Vec2(0, buttonSlideDistance))));
    // They came in with the opening: nothing slides them again.
    buttonsShown = true;
    highlight(kResumeButton);
}

// Every type other than kLost and kBossOutOfTime takes the zombie-wave pictures. The wave version
// has two text lines set lower and no third, so endingThirdLine stays null and slideIn ignores it.
void GameplayPopup::buildFailureTitles(int type)
{
    const float top = 0.2f * winSize.height;
    const bool wave = type == kZombieWaveLost;
    const std::string stem = type == kLost ? "gameplay_end_lose_text_" : type == kBossOutOfTime ? "gameplay_end_boss_time_out_text_"
                                                                                               : "gameplay_end_zombie_wave_failed_text_";
    endingIcon = addPicture("gameplay_end_no_zombies_icon.png", engine::Vec2(wave ? 136.0f : 36.0f, top + 88.0f), 17.0f);
    endingSubtitle = addPicture(stem + "2.png", engine::Vec2(-14.0f, top + (wave ? -64.0f : 16.0f)), 2.0f);
    endingTitle = addPicture(stem + "1.png", engine::Vec2(-55.0f, top + (wave ? 53.0f : 100.0f)), -3.0f);
    if (!wave)
        endingThirdLine = addPicture(stem + "3.png", engine::Vec2(2.0f, top - 68.0f), -2.0f);
    // The delays form a chain: title at 0.2 s, subtitle at 0.3 s, third line at 0.4 s. A slide
    // lasts 0.45 s, so the third line rests at 0.85 s, exactly when the icon is stamped in.
    stampIn(endingIcon, 0.85f);
    slideIn(endingSubtitle, false, 0.3f, 1.0f, nullptr, false);
    slideIn(endingTitle, true, 0.2f, 1.0f, nullptr, false);
    slideIn(endingThirdLine, true, 0.4f, 1.0f, nullptr, false);
}

// The failure and no-catch screens pass 1.0 s, a little after their last text line comes to rest
// at 0.85 s. Change this delay together with the slide delays.
void GameplayPopup::scheduleShowButtons(float delay)
{
    scheduleOnce([this](float) { showButtons(); }, delay, "showButtons");
}

// Offers a paid revival on the left and the exit on the right. The revival button is built even
// when it cannot be used, and then shows the reason in place of its usual text.
void GameplayPopup::buildLostScreen()
{
    auto data = GameData::sharedData();
    if (GameState::sharedState()->zombieWaveHunt)
        if (const auto& wave = data->getZombieWaveData()) {
            // The wave is marked inactive and saved while the screen is being built, before the
            // player has pressed anything. Later code cannot take the active flag as a sign that
            // the player chose to leave.
            wave->active = false;
            data->saveZombieWaveData();
        }
    // The index counts revivals already bought: 0 asks the first price, 2 the third, and 3 or more
    // means none is left. The default of -1 also falls outside the range and gives an unusable
    // button.
    const bool priced = resurrectionIndex >= 0 && resurrectionIndex <= 2;
    const int32_t price = priced ? resurrectionPrice(resurrectionIndex) : 0;
    auto revive = createBuybuttonWithType(171, kResurrectionButton, price);
    // An empty refusal means the button can be used. The count has to be tested before the money:
    // without a price left the amount is 0, and a balance of zero or more would pass the second
    // test.
    std::string refusal;
    if (!priced)
        refusal = "已耗完复活次数";
    else if (GameDataNew::sharedData()->currentPremiumCurrencyAmount() < price)
        refusal = "钻石不足";
    // The graphic and the ButtonData are separate objects. One call changes the look and the other
    // the data that touch lookup returns, so both are needed to keep look and behaviour in step.
    if (revive && !refusal.empty()) {
        revive->updateText(refusal);
        revive->showDisabledState();
        if (auto button = buttonWithId(kResurrectionButton))
            button->disableButton();
    }
    firstButton = revive;
    secondButton = createButtonWithType(41, kExitButton);
    placeAtLeft(firstButton);
    placeAtRight(secondButton);
    buildFailureTitles(kLost);
    scheduleShowButtons(1.0f);
}

void GameplayPopup::buildTimeOutScreen()
{
    buildSingleExitScreen(41, kBossOutOfTime);
}

void GameplayPopup::buildZombieWaveLostScreen()
{
    buildSingleExitScreen(53, kZombieWaveLost);
}

// Builds two buttons with the same look and id, then centres the second and hides the first. Both
// members are filled as on the two-button screens, so code that expects a pair still finds one.
void GameplayPopup::buildSingleExitScreen(int look, int type)
{
    firstButton = createButtonWithType(look, kExitButton);
    secondButton = createButtonWithType(look, kExitButton);
    placeAtLeft(firstButton);
    placeAtRight(secondButton);
    buildFailureTitles(type);
    keepOneButton(secondButton, firstButton);
    // With a single exit there is nothing to point out, so both highlight flags are cleared.
    highlightMapButton = highlightFactoryButton = false;
    scheduleShowButtons(1.0f);
}

// --- level results ---

GameplayPopup::ResultFacts GameplayPopup::resultFacts() const
{
    // Everything is read into one value before any layout starts, so the buttons, titles and
    // analytics of a screen all decide from the same numbers.
    ResultFacts facts;
    auto data = GameData::sharedData();
    auto state = GameState::sharedState();
    facts.mysterious = levelInfo && levelInfo->mysteriousLevel == 1;
    // Either condition is enough: the fixed level number, or the player's 'H' tutorial step still
    // open. A missing levelInfo rules out the first test and makes the level count as not
    // mysterious.
    facts.inTutorial = (levelInfo && static_cast<int>(levelInfo->levelNumber) == kTutorialLevel) || !data->isTutorialCompleted('H');
    facts.dronesFound = data->droidsHaveFoundZombies();
    facts.caught = static_cast<int>(state->caughtZombies.size());
    for (const auto& zombie : state->spawnedZombies) {
        // Ids 3000 to 3004 do not count as spawned, so missing one spoils neither a perfect hunt
        // nor a mysterious level. With five spawned and one of them 3002, four catches are enough.
        const int id = zombie ? static_cast<int>(zombie->zombieId) : 0;
        if (zombie && (id < 3000 || id > 3004))
            ++facts.spawned;
    }
    // Failure exists only for mysterious levels; an ordinary hunt with missed zombies is not
    // failed. canAffordRetry builds on this flag, so when it is true the hunt is also failed.
    facts.failed = facts.mysterious && facts.caught < facts.spawned;
    facts.canAffordRetry = facts.failed && GameDataNew::sharedData()->currentPremiumCurrencyAmount() >= kRetryPrice;
    // Starts from all catches and takes away those that unlock above the player's level: five
    // caught with two still locked gives three. An empty entry is not taken away.
    if (facts.caught >= 1) {
        facts.unlockedCaught = facts.caught;
        const int level = data->playerLevel();
        for (const auto& zombie : state->caughtZombies)
            if (zombie && ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(zombie->zombieId) > level)
                --facts.unlockedCaught;
    }
    facts.stored = totalZombiesCount();
    // A completed mysterious level borrows the tutorial flag to get the same layout, with the
    // kiosk button alone. From here on the flag means that layout and not strictly that a tutorial
    // is running.
    if (facts.mysterious && !facts.failed)
        facts.inTutorial = true;
    return facts;
}

// Picks one of two pairs: paid retry on the right with the map on the left, or the map on the
// right with the kiosk on the left. The rules after that may drop one button, and the count badge
// goes on the second button in the end.
void GameplayPopup::buildResultsButtons(const ResultFacts& facts)
{
    // Failure outranks the drones' finds in the choice of look. This look is used only when no
    // retry is offered, since the map button of the retry pair has its own.
    const int mapLook = facts.failed ? 43 : facts.dronesFound ? 47 : 46;
    if (facts.canAffordRetry) {
        firstButton = createBuybuttonWithType(200, kRetryButton, kRetryPrice);
        // The product id is kept on the ButtonData, which createBuybuttonWithType registers under
        // the button's id, so it can be set only after the button has been created.
        if (auto button = buttonWithId(kRetryButton))
            button->serverProductId = kRetryProductId;
        secondButton = createButtonWithType(199, kToMapButton);
    } else {
        firstButton = createButtonWithType(mapLook, kToMapButton);
        secondButton = createButtonWithType(facts.inTutorial ? 45 : 44, kToKioskButton);
    }
    placeAtRight(firstButton);
    placeAtLeft(secondButton);
    if (!facts.mysterious && facts.dronesFound && firstButton)
        firstButton->changeIconToSecondary();
    // The two highlights exclude each other through dronesFound. Without a drone find, stored
    // zombies point to the factory. With one, the map is pointed out when storage is empty, or
    // when an ordinary hunt caught nothing the player has unlocked. Otherwise neither flag is set.
    if (!facts.dronesFound && facts.stored > 0)
        highlightFactoryButton = true;
    if (facts.dronesFound && (facts.stored == 0 || (facts.unlockedCaught == 0 && !facts.mysterious))) {
        highlight(kToMapButton);
        highlightMapButton = true;
    }
    // These branches overwrite the highlights chosen above, so they must stay after them. The
    // tutorial layout wins over the failed one. A failed level without the money for a retry keeps
    // just the map button.
    if (facts.inTutorial) {
        keepOneButton(secondButton, firstButton);
        highlightMapButton = false;
        highlightFactoryButton = true;
    } else if (facts.failed && !facts.canAffordRetry) {
        keepOneButton(firstButton, secondButton);
        highlightMapButton = true;
        highlightFactoryButton = false;
        highlight(kToMapButton);
    }

    if (!secondButton)
        return;
    const engine::Rect look = secondButton->lookRect;
    zombieCountBadge = sprite("zombie_list_zombie_count_bg.png");
    // Puts the badge 12 units inside the button's top left corner: a look of 200 by 120 gives
    // (-88, 48). As a child of the button's innerNode it moves along with the button.
    zombieCountBadge->setPosition(-(look.size.width / 2) + 12.0f, look.size.height / 2 - 12.0f);
    secondButton->innerNode->addChild(zombieCountBadge.get());
    if (auto* label = engine::Label::createWithBMFont("double_font.fnt", "")) {
        zombieCountLabel = qv_adopt(label);
        const engine::Size badge = zombieCountBadge->getContentSize();
        zombieCountLabel->setPosition(badge.width / 2, badge.height / 2);
        zombieCountLabel->setScale(0.4f);
        zombieCountLabel->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
        zombieCountBadge->addChild(zombieCountLabel.get());
    }
    // In the retry pair the second button leads to the map, so a zombie count does not belong on
    // it. The badge is hidden rather than left out, so its members stay set for code that updates
    // the count.
    if ((facts.stored == 0 && facts.unlockedCaught == 0) || facts.canAffordRetry)
        zombieCountBadge->setVisible(false);
    zombieCount = facts.stored;
    if (zombieCountLabel)
        zombieCountLabel->setString(QVUtils::sprintf("%d", zombieCount));
}

// The first plutonium costs `needed` catches and each further one costs `next`. With current 8,
// caught 11, needed 10 and next 4 the rest is 9, which gives 9 / 4 + 1 = 3 earned and 1 left as
// progress. Below `needed`, the catches are simply added to the progress.
GameplayPopup::PlutoniumOutcome GameplayPopup::plutoniumForCatches(int32_t current, int32_t caught, int32_t needed, int32_t next)
{
    PlutoniumOutcome outcome;
    if (current + caught < needed) {
        outcome.progress = current + caught;
        return outcome;
    }
    const int32_t rest = current + caught - needed;
    // A `next` below 1 would divide by zero or count backwards further down. In that case one
    // plutonium is earned and any catches beyond it are dropped.
    if (rest == 0 || next < 1) {
        outcome.earned = 1;
        outcome.progress = 0;
        return outcome;
    }
    outcome.earned = rest / next + 1;
    outcome.progress = rest % next;
    return outcome;
}

void GameplayPopup::buildPlutoniumBar()
{
    auto data = GameData::sharedData();
    // These three values must be read before the progress is updated below. The bar is created
    // with the old ones so that it can start from where the player stood before the hunt.
    const int32_t current = data->currentZombieCountForPremiumCurrency();
    const int32_t needed = data->neededZombieCountForPremiumCurrency(false);
    const int32_t next = data->neededZombieCountForPremiumCurrency(true);
    const int32_t caught = static_cast<int32_t>(GameState::sharedState()->caughtZombies.size());
    const PlutoniumOutcome outcome = plutoniumForCatches(current, caught, needed, next);
    // Progress and awards are settled here, before the bar exists, so they do not depend on the
    // bar being created or on its animation running to the end.
    data->updateCurrentZombieCountForPremiumCurrency(outcome.progress);
    plutoniumEarned = outcome.earned;
    // One request goes out for each plutonium earned, so three earned means three calls, each with
    // its own error tip.
    for (int32_t i = 0; i < outcome.earned; ++i)
        NetDataMgr::getInstance()->accountTenAward(showErrorTip);

    plutoniumBar = PlutoniumProgressBar::createWithCurrentAmount(current, needed, next);
    if (!plutoniumBar)
        return;
    // The bar sits above the buttons, so firstButton should be built by now; without it the
    // standard button size is used. On a phone with a height of 640 and a button of 100 this gives
    // -320 + 100 + 24 + 58 = -138.
    const float buttonHeight = firstButton ? firstButton->lookRect.size.height : ButtonGraphics::gameplayButtonSize().size.height;
    plutoniumBar->setPosition(0, -winSize.height / 2 + buttonHeight + 24.0f + (onPhone() ? 58.0f : 70.0f));
    plutoniumBar->setScale(0.0f);
    innerNode->addChild(plutoniumBar.get());
    // Kept and not run, because a rank-up screen may have to come first. Until the action runs the
    // bar stays at scale 0.
    plutoniumBarAction = qv_adopt(static_cast<engine::Action*>(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)))));
    // A plain pointer used only to compare with the event's user data. It is not dereferenced, and
    // capturing it does not keep the bar alive.
    engine::Node* bar = plutoniumBar.get();
    customListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        "START_PLUTONIUM_TWEEN", [this, bar](engine::EventCustom* event) {
            // Only this popup's bar flies plutonium from here.
            if (event->getUserData() == bar)
                addOnePlutoniumToPlayer();
        }));
}

void GameplayPopup::buildZombieRow(bool mysterious)
{
    zombieRow = sprite("empty_general_hud.png", engine::Vec2(0, 0));
    zombieRow->setPosition(0, onPhone() ? -30.0f : -40.0f);
    contentNode->addChild(zombieRow.get());
    const auto& caught = GameState::sharedState()->caughtZombies;
    const int n = static_cast<int>(caught.size());
    // Up to seven zombies stand 60 apart and larger catches 50 apart.
    const float spacing = n <= 7 ? 60.0f : 50.0f;
    const int playerLevel = GameData::sharedData()->playerLevel();
    for (int i = 0; i < n; ++i) {
        const auto& zombie = caught[i];
        // Centres the row on x = 0 and rounds to whole units: three zombies stand at -60, 0 and
        // 60, eight run from -175 to 175.
        const engine::Vec2 at(std::round(spacing * static_cast<float>(i) - spacing * static_cast<float>(n - 1) / 2.0f),
                              mysterious ? -100.0f : 0.0f);
        auto silhouette = sprite(zombie ? zombie->endScreenWhitePicture : "", engine::Vec2(0.5f, 0.1f));
        silhouette->setColor(engine::Color3B(20, 20, 20));
        auto shadow = sprite("gameplay_end_zombie_shadow.png");
        // An empty entry or a missing picture still gets a figure. The silhouettes, shadows and
        // figures must keep the same length, since index i means the same zombie in all three
        // vectors.
        auto figure = zombie ? ZombieSprite::create(zombie->endScreenPicture) : nullptr;
        if (!figure)
            figure = ZombieSprite::createEmpty();
        figure->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
        figure->isUnlocked =
            zombie && playerLevel >= ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(zombie->zombieId);
        // All three start at scale 0 and stay unseen until something scales them up. They are
        // added in the order silhouette, shadow, figure, so the figure is drawn on top.
        for (const auto& node : {silhouette, shadow, std::static_pointer_cast<engine::Sprite>(figure)}) {
            node->setPosition(at);
            node->setScale(0.0f);
            zombieRow->addChild(node.get());
        }
        caughtZombieSilhouettes.push_back(silhouette);
        caughtZombieShadows.push_back(shadow);
        caughtZombieSprites.push_back(figure);
        if (mysterious || !zombie)
            continue;
        // The level text and the marks are attached to both the silhouette and the figure, so they
        // follow whichever of the two is on view.
        for (const auto& node : {silhouette, std::static_pointer_cast<engine::Sprite>(figure)}) {
            if (auto level = TextContainer::create(
                    TextManager::sharedManager()->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP", zombie->level), 3, 0.35f,
                    false, 50.0f)) {
                level->updateColor(kYellow);
                level->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                level->setPosition(60.0f, 130.0f);
                node->addChild(level.get());
            }
            const int q = zombie->quality;
            // Quality 1 shows no marks. Higher ones stand 18 apart around x = 60, so quality 3
            // puts them at 42, 60 and 78.
            if (q > 1)
                addQualityMarks(*node, q, [q](int k) { return engine::Vec2(60.0f + 18.0f * k - 9.0f * (q - 1), 150.0f); }, -1);
        }
    }
    // Shrinks the row to fit 450 units, counting one extra space as margin. Seven zombies need 60
    // * 8 = 480 and scale to 0.9375; eight need 50 * 9 = 450 and keep their size; nine scale to
    // 0.9.
    if (spacing * static_cast<float>(n + 1) > 450.0f)
        zombieRow->setScale(450.0f / (spacing * static_cast<float>(n + 1)));
}

void GameplayPopup::buildNoCatchTitles(bool mysterious)
{
    const float top = 0.1f * winSize.height;
    if (mysterious) {
        endingIcon = addPicture("gameplay_end_no_Mysterious_icon.png", engine::Vec2(-38, top + 20), 17.0f);
        endingSubtitle = addPicture("gameplay_end_no_Mysterious_text_2.png", engine::Vec2(124, top + 36), -3.0f);
        endingTitle = addPicture("gameplay_end_no_Mysterious_text_1.png", engine::Vec2(-138, top + 24), -3.0f);
        endingThirdLine = addPicture("gameplay_end_no_Mysterious_text_3.png", engine::Vec2(2, top - 68), -2.0f);
        stampIn(endingIcon, 0.85f);
        slideIn(endingSubtitle, false, 0.3f, 1.0f,
                [] { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("Mysterious_end_fail.ogg", 1.0f); }, false);
        slideIn(endingTitle, true, 0.2f, 1.1f, nullptr, false);
        slideIn(endingThirdLine, true, 0.4f, 0.97f, nullptr, false);
    } else {
        endingIcon = addPicture("gameplay_end_no_zombies_icon.png", engine::Vec2(36, top + 88), 17.0f);
        endingSubtitle = addPicture("gameplay_end_no_zombies_text_2.png", engine::Vec2(-14, top + 16), 2.0f);
        endingTitle = addPicture("gameplay_end_no_zombies_text_1.png", engine::Vec2(-55, top + 100), -3.0f);
        endingThirdLine = addPicture("gameplay_end_no_zombies_text_3.png", engine::Vec2(2, top - 68), -2.0f);
        stampIn(endingIcon, 0.85f);
        slideIn(endingSubtitle, false, 0.3f, 1.0f, nullptr, false);
        slideIn(endingTitle, true, 0.2f, 1.0f, nullptr, false);
        slideIn(endingThirdLine, true, 0.4f, 1.0f, nullptr, false);
    }
    // buildResultsScreen returns right after this layout without starting the results sequence, so
    // the buttons have to be scheduled here.
    scheduleShowButtons(1.0f);
}

// The common height for the catch, rank-up and reward titles, so they line up when one replaces
// another. At a height of 640 an ordinary hunt on a phone gets 20 + 179.2 = 199.2.
float GameplayPopup::titleBase(bool mysterious) const
{
    return (onPhone() ? 20.0f : 0.0f) + (mysterious ? 0.2f : 0.28f) * winSize.height;
}

// Places the titles and prepares their slides without running them, since the caller may show the
// rank-up screen first. On phones p shrinks both the pictures and their distances from the base
// height.
void GameplayPopup::buildCatchTitles(bool mysterious)
{
    const float p = onPhone() ? 0.75f : 1.0f;
    const float b = titleBase(mysterious);
    if (mysterious) {
        auto holder = sprite("empty_general_hud.png", engine::Vec2(0, 0));
        holder->setPosition(0, b);
        innerNode->addChild(holder.get());
        auto glow = sprite("gameplay_big_icon_glow.png");
        glow->setColor(kYellow);
        glow->setOpacity(127);
        glow->setScale(0.0f);
        // Two independent actions run on the glow: an endless turn of 72 degrees a second, and one
        // delayed growth. A single sequence could not hold both, as the endless one would not
        // finish.
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f)));
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(0.45f), engine::ScaleTo::create(0.15f, 1.5f)));
        holder->addChild(glow.get());
        endingTitle = addPicture("gameplay_end_Mysterious_text_1.png", engine::Vec2(-108.24039f * p, b + 43.31759f * p), -10.0f);
        endingTitleAction = slideIn(endingTitle, true, 0.2f, p,
                                    [] { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("Mysterious_end_success.ogg", 1.0f); },
                                    true);
        // In this set the third line slides in before the subtitle, at 0.3 s and 0.4 s. Ordinary
        // hunts have no third line, so its kept action stays null there.
        endingThirdLine = addPicture("gameplay_end_Mysterious_text_2.png", engine::Vec2(167.50578f * p, b + 91.93908f * p), -10.0f);
        endingThirdLineAction = slideIn(endingThirdLine, true, 0.3f, p, nullptr, true);
        endingSubtitle = addPicture("gameplay_end_Mysterious_text_3.png", engine::Vec2(38.0f - 29.0f * p, b - 46.0f * p), -10.0f);
        endingSubtitleAction = slideIn(endingSubtitle, true, 0.4f, p, nullptr, true);
        return;
    }
    endingTitle = addPicture("gameplay_ending_title_1.png", engine::Vec2(-30.0f * p, b + 52.0f * p), -10.0f);
    endingTitleAction = slideIn(endingTitle, true, 0.2f, p, nullptr, true);
    endingSubtitle = addPicture("gameplay_ending_title_2.png", engine::Vec2(38.0f * p, b - 46.0f * p), -10.0f);
    endingSubtitleAction = slideIn(endingSubtitle, true, 0.3f, p, nullptr, true);
}

// The order matters: facts first, then the buttons, which the bar measures itself against, then
// the rows and titles whose kept slides the closing animation needs.
void GameplayPopup::buildResultsScreen()
{
    const ResultFacts facts = resultFacts();
    buildResultsButtons(facts);

    auto state = GameState::sharedState();
    const WorldThemes theme = levelInfo ? levelInfo->theme : static_cast<WorldThemes>(state->levelTheme);
    if (facts.mysterious) {
        // The counter is static, so it goes on from one popup to the next. It is raised before the
        // report, which makes the first try number 1. A single catch already reports success, a
        // looser test than facts.failed.
        ++mysteriousTries;
        if (facts.caught == 0)
            AnalyticsHelper::trackMysteriousLevelFail(theme, mysteriousTries);
        else
            AnalyticsHelper::trackMysteriousLevelSuccess(theme, mysteriousTries);
    }
    // Without a catch there is no plutonium bar, zombie row or perfect hunt, and no rank-up screen
    // even if the popup was opened as kLevelEndedRankUp.
    if (facts.caught == 0) {
        buildNoCatchTitles(facts.mysterious);
        return;
    }
    // Read before accountPerfect is sent, so that this hunt's own perfect result is not yet
    // requested when the score is taken.
    perfectHuntScore = GameDataNew::sharedData()->perfectCurrentScore();
    if (!facts.mysterious && facts.caught >= facts.spawned) {
        NetDataMgr::getInstance()->accountPerfect(showErrorTip);
        GameData::sharedData()->addPerfectHuntsForTheme(static_cast<WorldThemes>(state->levelTheme), 1);
    }
    animateZombies = true;
    if (!facts.mysterious)
        buildPlutoniumBar();
    // The bar's kept action takes 1.0 s of waiting and 0.3 s of growth. A delay of 1.4 s lets the
    // bar stand complete before the zombies begin, if both are started together.
    zombieAnimationDelay = 1.4f;
    buildZombieRow(facts.mysterious);
    buildCatchTitles(facts.mysterious);
    if (popupType == kLevelEndedRankUp) {
        buildRankUpScreens(facts.mysterious);
        animateRankUpScreenIn();
    } else {
        animateResultsScreenIn();
    }
}

namespace {

/// A badge of a rank: its wood, metal or gold background with the numbered badge above it, fading as one.
std::shared_ptr<engine::Node> rankBadge(const GameDataForRankInfo& rank)
{
    auto badge = qv_adopt(engine::Node::create());
    badge->addChild(sprite(rank.badgeFrameFile).get());
    badge->addChild(sprite(rank.badgeFile).get());
    QVUtils::setCascadeOpacityEnabledForAllChildren(badge, true);
    return badge;
}

std::shared_ptr<TextContainer> rankName(const GameDataForRankInfo& rank, int style)
{
    return TextContainer::create(rank.title, style, 0.6f, true, 302.0f, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
}

} // namespace

// Prepares two screens under contentNode, the rank-up itself and the leaderboard, and leaves both
// hidden. If either rank is missing there are no badges or names, the shown reward keeps its
// default of 0 and the designation id stays -1.
void GameplayPopup::buildRankUpScreens(bool mysterious)
{
    const auto currentRank = GameDataForRankInfo::createWithStatus(false);
    const auto nextRank = GameDataForRankInfo::createWithStatus(true);
    const float p = onPhone() ? 0.75f : 1.0f;
    const float b = titleBase(mysterious);

    rankUpScreen = qv_adopt(engine::Node::create());
    contentNode->addChild(rankUpScreen.get());
    rankUpTitle = sprite("gameplay_end_rank_up_text.png");
    rankUpTitle->setPosition(0, b + 52.0f * p);
    rankUpTitle->setRotation(-4.0f);
    rankUpScreen->addChild(rankUpTitle.get());
    rankUpTitleAction = slideIn(rankUpTitle, true, 0.2f, p, nullptr, true);

    rankPanel = qv_adopt(engine::Node::create());
    rankPanel->setPosition(0, 100);
    rankUpScreen->addChild(rankPanel.get());
    rankPanelBackground =
        ScalableBgSprite::createWithEmptySpriteName("empty_general_hud.png", "generic_button_bg", panelWidth - 150.0f, 100.0f, 24.0f, 0.0f);
    // The default panel of 632 less 150 is 482 wide, so its left edge lies at -241, and the badge
    // centre goes 40 inside it. The number is fixed, so another panelWidth would need it changed
    // too.
    engine::Vec2 badgeAt(-241.0f + 40.0f, 0.0f);
    if (rankPanelBackground) {
        rankPanelBackground->tintToColor(engine::Color3B(60, 60, 60));
        rankPanelBackground->updateOpacity(0.85f);
        rankPanel->addChild(rankPanelBackground.get());
        badgeAt = rankPanelBackground->getPosition() + badgeAt;
    }
    rankBadgeScale = 1.1f;
    if (currentRank && nextRank) {
        // Old badge, shine and new badge share one spot and are added in that order, so the shine
        // covers the old badge and the new one is drawn above both.
        oldRankBadge = rankBadge(*currentRank);
        oldRankBadge->setPosition(badgeAt);
        oldRankBadge->setScale(rankBadgeScale);
        rankPanel->addChild(oldRankBadge.get());
        rankBadgeShine = sprite("gameplay_end_plutonium_shine.png");
        rankBadgeShine->setPosition(badgeAt);
        rankBadgeShine->setScale(0.0f);
        rankBadgeShine->setVisible(false);
        rankPanel->addChild(rankBadgeShine.get());
        newRankBadge = rankBadge(*nextRank);
        newRankBadge->setPosition(badgeAt);
        newRankBadge->setScale(rankBadgeScale);
        rankPanel->addChild(newRankBadge.get());
        isTopRank = nextRank->topRankComplete;
        const engine::Vec2 nameAt(badgeAt.x + 80.0f, badgeAt.y + 2.0f);
        oldRankName = rankName(*currentRank, 3);
        newRankName = rankName(*nextRank, 0);
        for (const auto& name : {oldRankName, newRankName})
            if (name) {
                name->setPosition(nameAt);
                rankPanel->addChild(name.get());
            }
        // Both names occupy the same place, so the new one stays hidden until it takes over from
        // the old.
        if (newRankName)
            newRankName->setVisible(false);
        // The reward and the id come from the rank being left, not from the one being reached. The
        // reward label further down prints this amount, so it must be set before that label is
        // built.
        rankRewardAmount = currentRank->rewardAmount;
        rankDesignationId = currentRank->rankId;
    }

    rankRewardText = TextContainer::create(text("TEXT_ZOMBIE_CARD_SHARE_REWARD"), 3, 0.4f, true, 552.0f);
    engine::Vec2 rewardAt(0, 10.0f - 70.0f);
    if (rankRewardText) {
        rankRewardText->setPosition(0, 10);
        // Hidden and fully transparent, ready to be faded in. Cascading opacity is needed for the
        // fade to reach the text inside the container.
        rankRewardText->setVisible(false);
        rankRewardText->setOpacity(0);
        rankRewardText->setCascadeOpacityEnabled(true);
        rankUpScreen->addChild(rankRewardText.get());
    }
    rankRewardNode = qv_adopt(engine::Node::create());
    rankRewardNode->setPosition(rewardAt);
    rankRewardNode->setVisible(false);
    rankUpScreen->addChild(rankRewardNode.get());
    rankRewardShine = sprite("gameplay_end_plutonium_shine.png");
    rankRewardShine->setScale(1.7f);
    rankRewardShine->setOpacity(76);
    rankRewardNode->addChild(rankRewardShine.get());
    if (auto amount = TextContainer::create(QVUtils::sprintf("%d", rankRewardAmount), 0, 0.75f, true, 40.0f,
                                            TextContainer::kAlignRight, TextContainer::kAlignMiddle)) {
        amount->setPosition(-10, 0);
        rankRewardNode->addChild(amount.get());
    }
    rankRewardCurrencyIcon = sprite("premium_amount_icon_currency.png");
    rankRewardCurrencyIcon->setPosition(20, 2);
    rankRewardCurrencyIcon->setScale(1.1f);
    rankRewardNode->addChild(rankRewardCurrencyIcon.get());

    rankUpCloseButton = createButtonWithType(48, kRankUpCloseButton);
    placeCentred(rankUpCloseButton);
    if (rankUpCloseButton)
        rankUpCloseButton->setVisible(false);
    // The video offer needs ads to be enabled, a video ready for the placement, a player level of
    // at least 5, and a close button to stand beside.
    if (IAPHelper::isShowAd() && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kRankUpVideoPlacement) &&
        GameData::sharedData()->playerLevel() > 4 && rankUpCloseButton) {
        rankUpVideoButton = createButtonWithType(49, kRankUpVideoButton);
        const float w = rankUpCloseButton->lookRect.size.width;
        if (rankUpVideoButton) {
            // Each button is moved 24 past half the close button's width. For a width of 200 the
            // centres are at -124 and 124, which leaves a gap of 48 when both are equally wide.
            rankUpVideoButton->setPosition(-(w / 2) - 24.0f, rankUpCloseButton->getPositionY());
            rankUpVideoButton->setVisible(false);
        }
        rankUpCloseButton->setPositionX(w / 2 + 24.0f);
    }
    rankUpScreen->setVisible(false);

    leaderboardScreen = qv_adopt(engine::Node::create());
    leaderboardScreen->setVisible(false);
    contentNode->addChild(leaderboardScreen.get());
    leaderboardTitle = TextContainer::create(text("TEXT_PLAYER_GLOBAL_RANK_TITLE"), 0, 1.0f, true, 552.0f,
                                             TextContainer::kAlignCenter, TextContainer::kAlignTop);
    if (leaderboardTitle) {
        leaderboardTitle->setPosition(0, winSize.height / 2 - 30.0f);
        leaderboardScreen->addChild(leaderboardTitle.get());
    }
    globalRankMeter = GlobalRankMeter::createWithType(true);
    if (globalRankMeter) {
        globalRankMeter->setPosition(0, 30);
        leaderboardScreen->addChild(globalRankMeter.get());
    }
    leaderboardContinueButton = createButtonWithType(42, kLeaderboardContinueButton);
    placeCentred(leaderboardContinueButton);
    if (leaderboardContinueButton)
        leaderboardContinueButton->setVisible(false);
}

// --- reward endings ---

void GameplayPopup::buildRewardTitles(const std::string& first, const std::string& second)
{
    const float p = onPhone() ? 0.75f : 1.0f;
    const float b = titleBase(false);
    endingTitle = addPicture(first, engine::Vec2(-50.0f * p, b + 52.0f * p), -10.0f);
    endingTitleAction = slideIn(endingTitle, true, 0.2f, p, nullptr, true);
    endingSubtitle = addPicture(second, engine::Vec2(50.0f * p, b - 46.0f * p), -10.0f);
    endingSubtitleAction = slideIn(endingSubtitle, true, 0.3f, p, nullptr, true);
}

// Must run before addRewardHolder, which attaches its holders to rewardRow without a test.
void GameplayPopup::buildRewardRow()
{
    rewardRow = sprite("empty_general_hud.png", engine::Vec2(0, 0));
    rewardRow->setPosition(0, onPhone() ? -30.0f : -40.0f);
    contentNode->addChild(rewardRow.get());
}

void GameplayPopup::addRewardHolder(const RewardShown& reward, int index, int count, float spacing, bool grows)
{
    auto holder = sprite("empty_general_hud.png", engine::Vec2(0.5f, 0.1f));
    // Centres the holders on x = 0: two at a spacing of 160 stand at -80 and 80.
    holder->setPosition(std::round(spacing * index - spacing * static_cast<float>(count - 1) / 2.0f), 0);
    rewardRow->addChild(holder.get());
    // Growing holders start at scale 0 and are listed in rewardItems for the reward animation. The
    // others stand at full size at once, without a glow, and are not listed.
    if (grows) {
        holder->setScale(0.0f);
        rewardItems.push_back(holder);
        auto glow = sprite("reward_glow.png");
        glow->setScale(0.7f);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 30.0f)));
        holder->addChild(glow.get());
    }
    auto icon = sprite(reward.icon);
    icon->setScale(reward.iconScale);
    holder->addChild(icon.get());
    if (reward.marks > 0) {
        const int q = reward.marks;
        // Marks stand 25 apart below the icon; three of them land at -22.5, 2.5 and 27.5.
        addQualityMarks(*holder, q, [q](int k) { return engine::Vec2((k - q / 2.0f) * 25.0f + 15.0f, -40.0f); }, 0);
    }
    if (auto amount = amountText(reward.amount, 50.0f)) {
        amount->setPosition(0, reward.amountY);
        holder->addChild(amount.get());
    }
}

void GameplayPopup::buildZombieWaveWonScreen()
{
    auto data = GameData::sharedData();
    const auto& wave = data->getZombieWaveData();
    // Missing wave data counts as wave 0, which normally leads to the layout that offers a next
    // wave.
    const int number = wave ? wave->waveNumber : 0;
    const int most = data->getMaxWaveForZombieWaves();
    firstButton = createButtonWithType(number < most ? 51 : 50, kNextWaveButton);
    secondButton = createButtonWithType(number >= most ? 53 : 52, kToMapButton);
    placeAtRight(firstButton);
    placeAtLeft(secondButton);
    // After the last wave there is no next one to start, so the map button is centred and the
    // other hidden.
    if (number >= most) {
        keepOneButton(secondButton, firstButton);
        highlightMapButton = false;
        highlightFactoryButton = true;
    }
    animateRewards = true;
    buildRewardRow();
    const auto& rewards = GameState::sharedState()->zombieWaveRewards;
    const int n = static_cast<int>(rewards.size());
    // An empty reward is skipped but keeps its slot, because positions use j and the full count,
    // so the row shows a gap there.
    for (int j = 0; j < n; ++j)
        if (rewards[j])
            addRewardHolder({rewards[j]->iconFile, rewards[j]->iconScale, waveRewardAmount(*rewards[j]), 0, -50.0f}, j, n,
                            160.0f, true);
    // Same fitting as the zombie row: one reward needs 320 and is left alone, two need 480 and
    // scale to 0.9375.
    if (160.0f * static_cast<float>(n + 1) > 450.0f)
        rewardRow->setScale(450.0f / (160.0f * static_cast<float>(n + 1)));
    buildRewardTitles("gameplay_end_zombie_wave_success_text_1.png", "gameplay_end_zombie_wave_success_text_2.png");
    animateResultsScreenIn();
}

// Builds the award row and, when `grant` is set, also asks for the awards to be handed over and
// sent. Without long-range data the list is empty. Create the heading before this call, since an
// empty list hides it.
void GameplayPopup::addLongeAwards(bool grant, int extraStages, bool grows)
{
    buildRewardRow();
    const auto& longe = GameData::sharedData()->longData();
    // The award table has a row set per stage, each paying by the levels cleared in it: the stage picks the
    // rows and the levels are the count they pay for.
    const std::vector<QVStoreData> awards =
        longe ? GameConfig::sharedData()->LongeGetAward(longe->recordedStage, longe->recordedLevel, grant, extraStages)
              : std::vector<QVStoreData>{};
    // The long-range record went to the server already, ended with the awards handed over: the awards go now
    // as well, so a game ended before the periodic send neither loses them nor gets them again.
    if (grant && !awards.empty())
        PlayerDataServer::sendGrantNow();
    if (awards.empty() && heading)
        heading->setVisible(false);
    const int n = static_cast<int>(awards.size());
    for (int j = 0; j < n; ++j) {
        const QVStoreData& award = awards[j];
        // Only awards of type 2 show quality marks; the rest pass 0. Icons are drawn at 0.6 of
        // their table scale to suit the tighter spacing of 100.
        addRewardHolder({award.icon, 0.6f * award.iconScale, award.num, award.type == 2 ? award.quality : 0, -60.0f}, j, n,
                        100.0f, grows);
    }
}

// The first button goes left and the second right, the reverse of the level results. `highlighted`
// must be one of the two ids created here.
void GameplayPopup::buildLongeButtons(int firstLook, int firstId, int secondLook, int secondId, int highlighted)
{
    firstButton = createButtonWithType(firstLook, firstId);
    secondButton = createButtonWithType(secondLook, secondId);
    placeAtLeft(firstButton);
    placeAtRight(secondButton);
    highlight(highlighted);
    highlightFactoryButton = true;
}

// Shows the awards one stage ahead without granting them. They do not grow, so animateRewards
// stays false, and the buttons are scheduled directly after 0.7 s.
void GameplayPopup::buildLongeLevelWonScreen()
{
    buildRewardTitles("gameplay_end_long_1.png", "gameplay_end_long_2.png");
    heading = makeHeading("TEXT_LONGE_NEXT", engine::Vec2(0, 38), 0.5f);
    addLongeAwards(false, 1, false);
    buildLongeButtons(44, kToKioskButton, 225, kToLongeButton, kToLongeButton);
    animateResultsScreenIn();
    scheduleShowButtons(0.7f);
}

// Runs before anything is built: when it returns false the popup is untouched and the plain
// run-over screen can still be laid out. This path offers a revival and grants no awards; those
// come from buildLongeScreen.
bool GameplayPopup::buildLongeRunOverWithProp()
{
    // The prop's value is a float, so anything up to 0.001 counts as not having the prop.
    if (GameConfig::sharedData()->longePropValues(kLongeRevivalProp) <= 0.001f)
        return false;
    buildRewardTitles("gameplay_end_long_3.png", "gameplay_end_long_4.png");
    heading = makeHeading("TEXT_LONGE_OVERRET", engine::Vec2(0, 38), 0.5f);
    firstButton = createButtonWithType(225, kToLongeButton);
    secondButton = createButtonWithType(235, kLongeRevivalButton);
    placeAtLeft(firstButton);
    placeAtRight(secondButton);
    highlight(kLongeRevivalButton);
    highlightFactoryButton = true;
    openingDuration = 0.5f;
    scheduleOpeningEnd();
    animateResultsScreenIn();
    showButtons();
    NetDataMgr::getInstance()->longeUpload();
    return true;
}

// Serves both the completed stage and the finished run, which differ in their titles and in the
// extra stage passed to the award lookup. Building it grants the awards, so it must be built once
// for each ending.
void GameplayPopup::buildLongeScreen()
{
    const bool stage = popupType == kLongeStageComplete;
    buildRewardTitles(stage ? "gameplay_end_long_5.png" : "gameplay_end_long_3.png",
                      stage ? "gameplay_end_long_6.png" : "gameplay_end_long_4.png");
    heading = makeHeading("TEXT_LONGE_OVER", engine::Vec2(0, 38), 0.5f);
    if (heading) {
        heading->setScale(0.0f);
        heading->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(openingDuration, 1.0f)));
    }
    addLongeAwards(true, stage ? 1 : 0, true);
    // Set before animateResultsScreenIn, because the holders just added are at scale 0 and depend
    // on the reward animation to become visible.
    animateRewards = true;
    buildLongeButtons(44, kToKioskButton, 225, kToLongeButton, kToLongeButton);
    animateResultsScreenIn();
}
