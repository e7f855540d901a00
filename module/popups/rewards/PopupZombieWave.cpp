/*
 * Shows the progress of the home-defence waves, sells a refill and a reset, and lists the rules in
 * a second popup. init builds the panels and empty labels once; refresh then fills them from the
 * wave record held by GameData and ends in updateButtonStates. A purchase changes that record,
 * saves it and calls refresh again, so the labels never hold state of their own. The go and rules
 * buttons dispatch an event and minimize the popup. GameState's zombieWaveHunt flag is set when
 * the popup has come in and cleared when it has gone out.
 */
#include "module/popups/rewards/PopupZombieWave.h"

#include <algorithm>
#include <cstdlib>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameState.h"
#include "module/data/ProductOrderData.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/rewards/RewardTables.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr engine::Color3B kValueColour{254, 213, 27};

std::string localized(const std::string& key) { return TextManager::sharedManager()->localizedStringForKey(key); }

// Can return null, so callers that keep the label check it before use. Depth 3 puts text above the
// silhouettes at 1 and the question marks at 2.
std::shared_ptr<TextContainer> addText(const std::shared_ptr<engine::Node>& parent, const std::string& value, int style, float scale,
                                       float width, const engine::Vec2& at)
{
    std::shared_ptr<TextContainer> text = TextContainer::create(value, style, scale, false, width);
    if (text) {
        text->setPosition(at);
        parent->addChild(text.get(), 3);
    }
    return text;
}

std::string pair(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }

} // namespace

std::shared_ptr<PopupZombieWave> PopupZombieWave::create()
{
    return qv_engine_allocator<PopupZombieWave>::allocWith([](PopupZombieWave& popup) { return popup.init(); });
}

int32_t PopupZombieWave::wavesAllowed() const { return GameData::sharedData()->getMaxWaveForZombieWaves(); }

// Sums the homeland HP stat, the extra lives of the worn accessory and a base of 2: a stat of 1
// and an accessory worth 1 give 4. Without misc data, accessory id 0 is used.
int32_t PopupZombieWave::livesMaximum() const
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t worn = data->getMiscData() ? data->getMiscData()->selectedAccessoryId : 0;
    return data->statIncreaseHomelandPlayerHP() + GameData::getAccessoryExtraLifeById(worn) + 2;
}

// The record's maxHealth field holds the current durability, not a limit; the limit comes from
// GameData. A stored 500 with a limit of 300 shows as 300, and a missing record as 0.
int32_t PopupZombieWave::shownDurability() const
{
    return std::min(GameData::sharedData()->getHomelandDurabilityMax(), wave ? wave->maxHealth : 0);
}

// The record's health field holds the lives left, capped in the same way by livesMaximum.
int32_t PopupZombieWave::shownLives() const { return std::min(livesMaximum(), wave ? wave->health : 0); }

bool PopupZombieWave::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(880, 636);
    rewards::applyPopupFit(*this, -20);
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(30);
    // May be null. The labels then stay empty because refresh returns early, and of the buttons
    // handled in buttonClicked only the rules button still does more than play a sound.
    wave = GameData::sharedData()->getZombieWaveData();

    auto panel = popup_pieces::holderSprite(engine::Vec2(128, -43));
    contentRoot->addChild(panel.get(), 1);
    for (int style : {4, 5})
        if (auto box = createBoxedAreaWithType(style, engine::Vec2(128, -43), 580, 490, -1))
            box->setLocalZOrder(0);
    auto inner = popup_pieces::holderSprite(engine::Vec2(0, 55));
    panel->addChild(inner.get());
    if (auto fill = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "popup_box_color", 565, 365, 16, 0)) {
        fill->tintToColor(engine::Color3B(55, 55, 55));
        inner->addChild(fill.get());
    }
    if (auto gradient = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "popup_box_color", 565, 365, 16,
                                                                    "popup_box_gradient.png", 0)) {
        gradient->updateOpacity(0.1f);
        inner->addChild(gradient.get());
    }
    if (auto border = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "popup_box_border", 565, 365, 16, 0))
        inner->addChild(border.get());
    addText(inner, localized("TEXT_HOME_DEFENSE_ZOMBIE"), 3, 0.6f, 200, engine::Vec2(0, 130));
    struct Silhouette {
        float x, scale, markY, markScale;
    };
    for (const Silhouette& s : {Silhouette{-180, 2.5f, 37.5f, 1.0f}, Silhouette{0, 1.8f, -4.8f, 0.75f}, Silhouette{180, 1.0f, -55, 0.5f}}) {
        if (auto shape = QVUtils::createSprite("zombie_end_screen_1_2_white.png", engine::Vec2(s.x, -110), s.scale, engine::Vec2(0.5f, 0.1267f))) {
            shape->setColor(engine::Color3B(30, 30, 30));
            inner->addChild(shape.get(), 1);
        }
        if (auto mark = QVUtils::createSprite("popup_zombie_wave_question_mark.png", engine::Vec2(s.x, s.markY), s.markScale))
            inner->addChild(mark.get(), 2);
    }
    // Captions run left to right, counts right to left. Each count stands 70 to the right of its
    // caption, so caption 3 at 150 pairs with countLabels[0] at 220, and caption 1 at -210 with
    // countLabels[2] at -140.
    const float captionX[] = {-210, -30, 150};
    for (int i = 0; i < 3; ++i)
        addText(inner, localized("TEXT_HOME_DEFENSE_ZOMBIE_" + std::to_string(i + 1)), 3, 0.4f, 200, engine::Vec2(captionX[i], -140));
    // [0] regular, [1] special, [2] bosses: the bosses stand left.
    const float countX[] = {220, 40, -140};
    for (int i = 0; i < 3; ++i) {
        countLabels[i] = addText(inner, "", 3, 0.4f, 200, engine::Vec2(countX[i], -140));
        if (countLabels[i])
            countLabels[i]->updateColor(kValueColour);
    }
    goButton = createButtonWithType(195, kGoButtonId);
    if (goButton)
        goButton->setPosition(128, -224);

    auto state = popup_pieces::holderSprite(engine::Vec2(-301, -43));
    contentRoot->addChild(state.get(), 1);
    addText(state, localized("TEXT_HOME_DEFENSE_STSTE"), 3, 0.5f, 200, engine::Vec2(0, 220));
    // Rows from top to bottom are wave, durability and lives, the order in which refresh fills
    // stateLabels 0 to 2. Index 3 is the reset count further down.
    const float heights[] = {170, 115, 60};
    for (int i = 0; i < 3; ++i) {
        if (auto box = createBoxedAreaWithType(4, engine::Vec2(0, 0), 224, 40, -1)) {
            // The box comes already attached to another parent. The extra retain keeps it alive
            // between removal and re-adding, and the release below balances it. The position is
            // set last, since it is relative to the new parent.
            box->retain();
            box->removeFromParentAndCleanup(false);
            state->addChild(box.get());
            box->release();
            box->setPosition(0, heights[i]);
        }
        addText(state, localized("TEXT_HOME_DEFENSE_STSTE_" + std::to_string(i + 1)), 3, 0.35f, 80, engine::Vec2(-40, heights[i]));
        stateLabels[i] = addText(state, "", 1, 0.35f, 80, engine::Vec2(50, heights[i]));
        if (stateLabels[i])
            stateLabels[i]->updateColor(kValueColour);
    }
    addText(state, localized("TEXT_HOME_DEFENSE_RESET"), 3, 0.32f, 200, engine::Vec2(-10, -200));
    stateLabels[3] = addText(state, "", 3, 0.32f, 0, engine::Vec2(70, -200));
    if (stateLabels[3])
        stateLabels[3]->updateColor(kValueColour);

    fullHealthButton = createBuybuttonWithType(194, kFullHealthButtonId, 50);
    if (fullHealthButton) {
        fullHealthButton->setPosition(-301, -88);
        fullHealthButton->updateText("满血");
    }
    // The price depends on the resets left in the record, so updateButtonStates writes it again
    // after each change.
    resetButton = createBuybuttonWithType(194, kResetButtonId, resetPrice(wave ? wave->resetCount : 0));
    if (resetButton)
        resetButton->setPosition(-301, -193);
    // Half of the 880 x 636 popup is 440 and 318, so this is the top left corner moved in by 50
    // and 40, at (-390, 278).
    if (auto rules = createButtonWithType(40, kRulesButtonId))
        rules->setPosition(-440 + 50, 318 - 40);
    refresh();
    // Must come after refresh, which sets the reset button's state. It points the player to the
    // reset when the run is no longer active and at least one reset is left.
    if (wave && !wave->active && wave->resetCount >= 1)
        if (auto button = buttonWithId(kResetButtonId))
            button->highlightButton();
    return true;
}

void PopupZombieWave::refresh()
{
    if (!wave)
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // With every allowed wave won there is no next wave to describe, so the counts read "X?". At
    // 10 of 10 waves the progress label still shows "10/10".
    const bool allWon = wave->waveNumber >= wavesAllowed();
    // The list may be shorter than three entries; the loop below shows "X0" for a missing one.
    const std::vector<int32_t> counts = data->getZombieNumbersByCurrentWaveNumber(wave->waveNumber);
    // A char, not a one-letter string: GCC 12 at -O3 takes "x" + string for an overlapping copy.
    for (std::size_t i = 0; i < 3; ++i)
        if (countLabels[i])
            countLabels[i]->updateText(allWon ? "X?" : 'X' + std::to_string(i < counts.size() ? counts[i] : 0));
    if (stateLabels[0])
        stateLabels[0]->updateText(pair(wave->waveNumber, wavesAllowed()));
    if (stateLabels[1])
        stateLabels[1]->updateText(pair(shownDurability(), data->getHomelandDurabilityMax()));
    if (stateLabels[2])
        stateLabels[2]->updateText(pair(shownLives(), livesMaximum()));
    if (stateLabels[3])
        stateLabels[3]->updateText(std::to_string(wave->resetCount));
    updateButtonStates();
}

// Needs a non-null wave; refresh checks that before calling. Looks and press data are separate
// objects, so each button is updated in both.
void PopupZombieWave::updateButtonStates()
{
    const bool open = wave->active && wave->waveNumber < wavesAllowed();
    const std::shared_ptr<ButtonData> go = buttonWithId(kGoButtonId);
    const std::shared_ptr<ButtonData> full = buttonWithId(kFullHealthButtonId);
    const std::shared_ptr<ButtonData> reset = buttonWithId(kResetButtonId);
    if (goButton)
        open ? goButton->showEnabledState() : goButton->showDisabledState();
    // The go button only loses its highlight and is not disabled, because buttonClicked still
    // answers a press after the last allowed wave with a message.
    if (go) {
        if (open && !go->isHighlighted())
            go->highlightButton();
        else if (!open)
            go->stopHighlightingButton();
    }
    // A refill is offered only in an open run with something missing. The comparison uses the
    // capped values, so a record above the limit counts as full.
    const bool refill = open && (shownDurability() < GameData::sharedData()->getHomelandDurabilityMax() || shownLives() < livesMaximum());
    if (full) {
        if (refill) {
            full->enableButton();
            if (!full->isHighlighted())
                full->highlightButton();
        } else {
            full->stopHighlightingButton();
            full->disableButton();
        }
    }
    if (fullHealthButton)
        refill ? fullHealthButton->showEnabledState() : fullHealthButton->showDisabledState();
    if (resetButton)
        resetButton->updatePrice(resetPrice(wave->resetCount));
    // Locked without resets, or while an active run has not won a wave and so has nothing to
    // reset. With one reset left, an active run at wave 3 can be reset, and so can an inactive one
    // at wave 0.
    const bool resetLocked = wave->resetCount < 1 || (wave->active && wave->waveNumber < 1);
    if (reset)
        resetLocked ? (reset->stopHighlightingButton(), reset->disableButton()) : reset->enableButton();
    if (resetButton)
        resetLocked ? resetButton->showDisabledState() : resetButton->showEnabledState();
}

void PopupZombieWave::buttonClicked(int32_t buttonId)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
    if (buttonId == kRulesButtonId) {
        dispatchPopupEvent("OPEN_ZOMBIE_WAVE_RULE");
        minimizePopup();
        return;
    }
    // The two buy buttons stop here; their effect is in itemBought.
    if (buttonId != kGoButtonId || !wave)
        return;
    // The same condition as open in updateButtonStates; keep the two in step. An inactive run with
    // waves left matches neither branch, so the press only plays the sound.
    if (wave->active && wave->waveNumber < wavesAllowed()) {
        dispatchPopupEvent("OPEN_DROID_FOR_ZOMBIE_WAVE");
        minimizePopup();
    } else if (wave->waveNumber >= wavesAllowed()) {
        const int32_t level = GameData::sharedData()->getLevelForNextWave(wave->waveNumber);
        // Levels from 999 up mean that no further level is announced. Level 998 is still shown as
        // a number.
        if (level > 998)
            addFloatTextWithTextId("TEXT_HOME_DEFENSE_TO_BE_CONTINUE");
        else
            addFloatTextWithText(rewards::localizedFormat("TEXT_HOME_DEFENSE_NEXT_LEVEL", "d", {level}));
    }
}

void PopupZombieWave::itemBought(int32_t buttonId)
{
    if (!wave || (buttonId != kFullHealthButtonId && buttonId != kResetButtonId))
        return;
    // The record is changed first, then saved, then shown. Saving earlier would store the state
    // from before the purchase.
    buttonId == kFullHealthButtonId ? wave->fullHealth() : wave->restore();
    GameData::sharedData()->saveZombieWaveData();
    refresh();
}

std::shared_ptr<ProductOrderData> PopupZombieWave::getProductOrderData(int32_t buttonId)
{
    return GameDOrder::getProductOrderData(buttonId, kScreenCode);
}

void PopupZombieWave::animateInComplete()
{
    // Set before the base method runs and cleared the same way in animateOutComplete; the two
    // overrides belong together.
    GameState::sharedState()->zombieWaveHunt = true;
    PopupController::animateInComplete();
}

void PopupZombieWave::animateOutComplete()
{
    GameState::sharedState()->zombieWaveHunt = false;
    PopupController::animateOutComplete();
}

std::shared_ptr<PopupZombieWaveRule> PopupZombieWaveRule::create()
{
    return qv_engine_allocator<PopupZombieWaveRule>::allocWith([](PopupZombieWaveRule& popup) { return popup.init(); });
}

// The number of rules is itself a localized text. A text that is empty or does not start with a
// digit, such as "-3", gives 0; strtol stops at the first non-digit, so "8 rules" gives 8.
int32_t PopupZombieWaveRule::ruleCount()
{
    const std::string text = localized("TEXT_HOME_DEFENSE_RULE_MAX");
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return 0;
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

bool PopupZombieWaveRule::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(880, 636);
    rewards::applyPopupFit(*this, -20);
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(31);
    const int32_t count = ruleCount();
    // Rule keys count from 1 without gaps up to the count. A count of 0 leaves the popup with just
    // its title.
    for (int32_t i = 1; i <= count; ++i)
        if (auto line = TextContainer::create(localized("TEXT_HOME_DEFENSE_RULE_" + std::to_string(i)), 3, 0.4f, false, 820, 50,
                                              TextContainer::kAlignLeft, TextContainer::kAlignTop)) {
            // Anchored at the top left, so a rule that wraps grows downwards from its position.
            // Rules are 45 apart: the first starts at 210, the fifth at 30.
            line->setAnchorPoint(engine::Vec2(0, 1));
            line->setPosition(-400, 210 - 45.0f * static_cast<float>(i - 1));
            contentRoot->addChild(line.get());
        }
    return true;
}
