// Pickups fly to the HUD: coins to the cash counter, plutonium and resources to the top right, special parts
// to the upper middle. The player data is credited by whoever grants; the counters only hold the number back.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/tables/MachineIds.h"
#include "module/hunt/controls/CoinCollectIndicator.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/util/DebugVariables.h"
#include "module/util/SoundPlayer.h"

using namespace engine;

namespace {

const char* partIconFrame(int partId)
{
    // A part without a picture gets a placeholder frame, so the sprite is not created from a null
    // name.
    const char* frame = machinePartPictureFrame(partId);
    return frame ? frame : "empty_hud.png";
}

/// The "+N" label's fade: in after 0.1 s (or the delay), held, out.
FiniteTimeAction* plusLabelFade(float delay)
{
    // Takes the delay plus 1.37 s. Callers that remove the label themselves must wait at least
    // that long, or it disappears before it has faded.
    return Sequence::create(DelayTime::create(delay), EaseSineOut::create(FadeTo::create(0.17f, 255)), DelayTime::create(0.7f),
                            EaseSineIn::create(FadeTo::create(0.5f, 0)));
}

} // namespace

// Moves a node under the HUD without a visible jump: its world position is read first, then the
// parent changes, then the position is converted back. The flight targets are in HUD coordinates,
// so this has to come before flyToCorner.
void Controls::takeIntoControls(const std::shared_ptr<Node>& node)
{
    if (!node)
        return;
    const Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    if (node->getParent() != this) {
        // Holds the node while it has no parent. Cleanup is off to keep its running actions.
        auto keep = node;
        node->removeFromParentAndCleanup(false);
        addChild(keep.get());
    }
    node->setPosition(convertToNodeSpace(world));
    // Hidden, not dropped: the flight still runs and its arrival still credits the pickup.
    if (DebugVariables::sharedVariables()->hideHuntControls)
        node->setVisible(false);
}

// The node must already be a child of the HUD, as start and target are read in the same space. The
// flight takes 0.5 s; arrival may be null when the caller deals with the end itself.
void Controls::flyToCorner(const std::shared_ptr<Node>& node, const Vec2& target, std::function<void()> arrival)
{
    const Vec2 start = node->getPosition();
    BezierConfig curve;
    curve.endPosition = target;
    curve.controlPoint_1 = curve.controlPoint_2 = Vec2(start.x + (target.x - start.x) / 2, start.y);
    // The arrival follows the flight on the node itself: as a delay on the HUD it could run before the flight's
    // last step when the node's actions come later in the frame, and remove the node short of the corner.
    auto* flight = EaseSineIn::create(BezierTo::create(0.5f, curve));
    if (arrival)
        node->runAction(Sequence::create(flight, CallFunc::create(std::move(arrival))));
    else
        node->runAction(flight);
}

void Controls::coinsCollected(const std::shared_ptr<CoinCollectIndicator>& indicator)
{
    if (!indicator)
        return;
    // The coins are credited on landing, by addCashWithIndicator, not here.
    takeIntoControls(indicator);
    flyToCorner(indicator, Vec2(screenSize.width - 80, screenSize.height - 60), [this, indicator] { addCashWithIndicator(indicator); });
}

void Controls::addCashWithIndicator(const std::shared_ptr<CoinCollectIndicator>& indicator)
{
    if (!indicator)
        return;
    const int n = indicator->coinTotal;
    const auto data = GameData::sharedData();
    data->increaseChallengeScoreBy(n, 11, 0);
    // The counter rolls up from the old balance while the data holds the new one.
    if (currencyIndicator)
        currencyIndicator->addCash(n, 0.4f);
    // Has to follow addCash above, which rolls up from the old balance. The labels are refreshed
    // last, when the data holds the new one.
    data->addCashWithAmount(n, true);
    if (currencyIndicator)
        currencyIndicator->updateCurrencyLabels();
    indicator->removeFromParent();
}

void Controls::plutoniumCollected(const std::shared_ptr<Node>& node)
{
    if (!node)
        return;
    // Spaces out pickups that come together. Three in one frame wait 0.1, 0.2 and 0.3 s; update
    // drains the delay by the time passed, so a later single pickup is back to 0.1 s.
    plutoniumCollectDelay += 0.1f;
    // The wait runs on the HUD, and the captured pointer keeps the node alive until its turn.
    // Until then the node stays under its old parent.
    runAction(Sequence::create(DelayTime::create(plutoniumCollectDelay),
                               CallFunc::create([this, node] { collectPlutoniumAfterDelay(node); })));
}

void Controls::collectPlutoniumAfterDelay(const std::shared_ptr<Node>& node)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("results_plutonium_gain.aifc", 0.8f);
    takeIntoControls(node);
    // Aims 40 units below the corner where the coins land.
    flyToCorner(node, Vec2(screenSize.width - 80, screenSize.height - 100), [this, node] { addPlutoniumWithItem(node); });
}

void Controls::addPlutoniumWithItem(const std::shared_ptr<Node>& node)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("results_plutonium_stack.aifc", 0.8f);
    // Each landing releases one unit of the currency held back through addDelayedPremiumCurrency,
    // so an amount of 5 needs five landings to show in full.
    if (currencyIndicator)
        currencyIndicator->applyDelayedPremiumCurrency(1);
    if (node)
        node->removeFromParent();
}

void Controls::resourceCollected(const Vec2& point, const std::shared_ptr<PickableItemsInfo>& info,
                                 const std::shared_ptr<Node>& node)
{
    // Same spacing as for plutonium, but with a delay of its own, so the two kinds do not hold
    // each other up.
    resourceCollectDelay += 0.1f;
    runAction(Sequence::create(DelayTime::create(resourceCollectDelay),
                               CallFunc::create([this, point, info, node] { collectResourceAfterDelay(point, info, node); })));
}

void Controls::collectResourceAfterDelay(const Vec2& point, const std::shared_ptr<PickableItemsInfo>& info,
                                         const std::shared_ptr<Node>& node)
{
    // Without a node the flight is skipped, but the label and the sound still come.
    if (node) {
        auto keep = node;
        if (node->getParent())
            node->removeFromParentAndCleanup(false);
        addChild(keep.get());
        // The point is already in HUD coordinates, so it is set as it is, without the conversion
        // takeIntoControls does.
        node->setPosition(point);
        node->setScale(0.6f);
        if (DebugVariables::sharedVariables()->hideHuntControls)
            node->setVisible(false);
        // Its removal is the node's own next action: it steps after the flight in the frame both end.
        flyToCorner(node, Vec2(screenSize.width - 80, screenSize.height - 100), nullptr);
        node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
    }
    auto label = hud_pieces::numberLabel("double_font.fnt", QVUtils::sprintf("+%d", info ? info->partAmount : 0), this, point,
                                         Vec2(0.5f, 0.5f));
    if (label) {
        label->setScale(0.35f);
        label->setOpacity(0);
        // Fades out by 1.47 s, and the scaling sequence removes the label at 1.57 s. The rise
        // below is written for 2.1 s, so the removal cuts it short at about three quarters.
        label->runAction(plusLabelFade(0.1f));
        label->runAction(Sequence::create(DelayTime::create(1.02f), EaseSineOut::create(ScaleTo::create(0.2f, 0.37f)),
                                          EaseSineInOut::create(ScaleTo::create(0.35f, 0.32f)), RemoveSelf::create()));
        label->runAction(EaseSineIn::create(MoveBy::create(2.1f, Vec2(0, 150))));
    }
    // Under one key, so several pickups within 1.02 s give a single sound.
    // machinePartCollectedAtPosition uses the same key.
    scheduleOnceKeyed("delayed_play_squeezer_part_sound", 1.02f, [this] { playSqueezerPartSound(); });
}

void Controls::machinePartCollectedAtPosition(const Vec2& point, int partId, int amount)
{
    auto group = hud_pieces::node(this, point);
    group->setOpacity(0);
    // The group's fade has to reach the shine, the icon and the label, which hang under it.
    group->setCascadeOpacityEnabled(true);
    auto shine = hud_pieces::sprite("gameplay_end_plutonium_shine.png", group.get());
    shine->setScale(3.0f);
    shine->setOpacity(153);
    // Has no end of its own; it stops when the group is removed after 2.7 s, a little short of one
    // full turn.
    shine->runAction(RepeatForever::create(RotateBy::create(3.0f, 360.0f)));
    hud_pieces::sprite(partIconFrame(partId), group.get());
    group->setScale(0.5f);
    group->runAction(EaseSineInOut::create(MoveTo::create(1.275f, Vec2(screenSize.width * 0.5f, screenSize.height * 0.7f))));
    // Scaling (2.2 + 0.5) and fading (0.425 + 1.775 + 0.5) both add up to 2.7 s, so the group is
    // removed just as it becomes invisible. Change one and the other must follow.
    group->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(2.2f, 1.0f)), EaseSineIn::create(ScaleTo::create(0.5f, 0.2f)),
                                      RemoveSelf::create()));
    group->runAction(Sequence::create(EaseSineOut::create(FadeTo::create(0.425f, 255)), DelayTime::create(1.775f),
                                      EaseSineIn::create(FadeTo::create(0.5f, 0))));
    auto label = hud_pieces::numberLabel("double_font.fnt", QVUtils::sprintf("+%d", amount), group.get(), Vec2(-110, 6),
                                         Vec2(0.5f, 0.5f));
    if (label) {
        label->setScale(0.5f);
        label->setOpacity(0);
        // The label appears at 1.02 s, together with the sound, and is gone by 2.39 s. It needs no
        // removal of its own, as it goes with the group.
        label->runAction(plusLabelFade(1.02f));
        label->runAction(Sequence::create(DelayTime::create(1.02f), EaseSineOut::create(ScaleTo::create(0.2f, 1.6f)),
                                          EaseSineInOut::create(ScaleTo::create(0.35f, 1.2f))));
    }
    scheduleOnceKeyed("delayed_play_squeezer_part_sound", 1.02f, [this] { playSqueezerPartSound(); });
}

void Controls::playSqueezerPartSound()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_squeezer_part_collect_2.aifc", 1.0f);
}

// Gives (0, 0) when there is no indicator, which the caller cannot tell from a real position.
Vec2 Controls::plutoniumPosition() const
{
    return currencyIndicator ? currencyIndicator->plutoniumPosition() : Vec2(0, 0);
}

// Amounts of zero or less are ignored here and in applyDelayedPremiumCurrency, so neither can undo
// the other through a negative number.
void Controls::addDelayedPremiumCurrency(int amount)
{
    if (amount > 0 && currencyIndicator)
        currencyIndicator->addDelayedPremiumCurrency(amount);
}

void Controls::applyDelayedPremiumCurrency(int amount)
{
    if (amount <= 0 || !currencyIndicator)
        return;
    currencyIndicator->applyDelayedPremiumCurrency(amount);
    currencyIndicator->updateCurrencyLabels();
}

// The first call under a key wins: while it is pending, a later call's delay and work are both
// dropped. Use separate keys for work that must not be lost.
void Controls::scheduleOnceKeyed(const std::string& key, float delay, std::function<void()> work)
{
    // A call already pending under the key is not doubled.
    if (isScheduled(key))
        return;
    scheduleOnce([work = std::move(work)](float) { work(); }, delay, key);
}
