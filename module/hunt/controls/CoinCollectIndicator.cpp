/*
 * Counts the coins of a run of pickups in a label that floats with this sprite. Each pickup raises
 * coinTotal at once and sends a small number upwards, and only when that number arrives does
 * labelTweened add it to the visible total, so the label trails coinTotal for a moment. An
 * optional challenge pointer follows along until tweenToCurrencyLabelStarted gives it away.
 */
#include "module/hunt/controls/CoinCollectIndicator.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/data/SaturatedCounts.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr engine::Color3B kCoinColour{255, 210, 0};

} // namespace

std::shared_ptr<CoinCollectIndicator> CoinCollectIndicator::create()
{
    return qv_engine_allocator<CoinCollectIndicator>::allocWith([](CoinCollectIndicator& made) { return made.init(); });
}

bool CoinCollectIndicator::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    coinTotal = 0;
    totalLabel = qv_adopt(engine::Label::createWithBMFont("number_font.fnt", ""));
    if (totalLabel) {
        totalLabel->setAnchorPoint(engine::Vec2(0.5f, 0.55f));
        totalLabel->setColor(kCoinColour);
        addChild(totalLabel.get(), 1);
    }
    if (GameData::sharedData()->shouldAddChallengeIconForCollectCoins()) {
        challengeIndicator = ChallengeIndicator::createWithType(true);
        if (challengeIndicator) {
            challengeIndicator->animateIn();
            challengeIndicator->activateIcon(true);
            // The pointer goes to the front holder and is not a child of this sprite, so update
            // has to carry it along.
            if (FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->addFrontUIItem(challengeIndicator);
        }
    }
    scheduleUpdate();
    return true;
}

void CoinCollectIndicator::update(float)
{
    if (challengeIndicator)
        challengeIndicator->setPosition(getPosition() + engine::Vec2(0, 40));
}

void CoinCollectIndicator::placeCoinHolder()
{
    if (!coinHolder || !totalLabel)
        return;
    // Half the label's unscaled width keeps the coin left of the centred number, whatever the pop
    // animation does to its scale. A width of 50 gives w = 25 and x = -41.
    const float w = std::round(totalLabel->getContentSize().width / 2);
    coinHolder->setPosition(engine::Vec2(-16 - w, 0));
}

void CoinCollectIndicator::addCoinWithNumber(int amount)
{
    auto label = qv_adopt(engine::Label::createWithBMFont("number_font.fnt", QVUtils::sprintf("%d", amount)));
    if (label) {
        label->setOpacity(153);
        label->setColor(kCoinColour);
        label->setPosition(engine::Vec2(0, -50));
        addChild(label.get());
        // The callback belongs to an action on the label itself, so it captures a plain pointer; a
        // shared one would make the label own itself.
        engine::Label* raw = label.get();
        label->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(0.1f, engine::Vec2(0, 0))),
                                                  engine::CallFunc::create([this, raw] { labelTweened(raw); })));
    }
    // The coin is made once, on the first pickup. The holder test matters when that pickup is 0,
    // since coinTotal then stays 0.
    if (coinTotal == 0 && !coinHolder) {
        coinHolder = hud_pieces::sprite("empty.png");
        coinHolder->setScale(0.0f);
        addChild(coinHolder.get(), 1);
        coinHolder->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.15f, 1.0f)));
        auto coin = hud_pieces::sprite("empty.png", coinHolder.get());
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 0; i <= 20; ++i)
            if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
                    QVUtils::sprintf("gameplay_coin_0%d.png", i)))
                frames.push_back(frame);
        if (!frames.empty())
            if (auto* animation = engine::Animation::createWithSpriteFrames(frames, 0.02f))
                coin->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        placeCoinHolder();
    }
    // Raised only after the test above, which needs the total from before this pickup.
    coinTotal = saturatedSum(coinTotal, amount);
    if (challengeIndicator)
        challengeIndicator->pointCount = coinTotal;
}

void CoinCollectIndicator::labelTweened(engine::Label* label)
{
    if (!label)
        return;
    if (totalLabel) {
        // The visible sum lives in the label's own text: 20 shown and 5 arriving gives 25.
        const int shown = std::atoi(totalLabel->getString().c_str());
        const int arrived = std::atoi(label->getString().c_str());
        totalLabel->setString(QVUtils::sprintf("%d", shown + arrived));
        // Pickups can arrive faster than the pop plays, so the old one is stopped; the new one
        // still ends at scale 1.
        totalLabel->stopAllActions();
        totalLabel->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.05f, 1.2f)),
                                                       engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 1.0f))));
    }
    placeCoinHolder();
    label->removeFromParent();
}

void CoinCollectIndicator::tweenToCurrencyLabelStarted()
{
    if (!challengeIndicator)
        return;
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addChallengeIndicatorForHud(challengeIndicator);
    // Letting go ends the following in update and the pointCount changes, and makes a second call
    // do nothing.
    challengeIndicator.reset();
}
