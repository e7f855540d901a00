/*
 * Draws the factory's kiosk, whose pictures depend on the player's level, together with its
 * mascot, cash register, products and level-up signs, and the small coin and cash bubbles.
 * initCounter builds the fixed nodes once and calls updateGraphics, which chooses a tier and lets
 * applySlot replace just the pictures that differ. Most parts hang on kioskNode, so the level-up
 * pulse scales them together, while the glow, the stars and the tap sign sit beside it on the
 * outer node. Two flags steer the rest: isBuilding suppresses animation during the first pass, and
 * levelUpHidden gates the pulse and the stars.
 */
#include "module/scenes/factory/KioskGraphics.h"

#include <array>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DataNode.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/GameSettings.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Shared by the endless pulse and the scale back to 1, so that starting either one first stops the
// other. Without it, two actions would fight over kioskNode's scale.
constexpr int kPulseTag = 2201;

float unit() { return static_cast<float>(VorbelMathUtil::lrand48Unit()); }

} // namespace

// One exchangeable picture: the member that holds its sprite, and where and how it is placed. The
// pointer to member lets applySlot serve all the slots with the same code. `animated` selects
// shrinking out and growing in; `mirrored` flips the picture horizontally.
struct KioskGraphics::Slot {
    std::shared_ptr<engine::Sprite> KioskGraphics::*sprite;
    engine::Vec2 position;
    int z;
    engine::Vec2 anchor;
    bool animated;
    bool mirrored;
};

// The debug switch reports 14, the lowest level that reaches the last tier, whatever the player's
// real level is.
int KioskGraphics::tierLevel()
{
    return DebugVariables::sharedVariables()->showRichestKiosk ? 14 : GameData::sharedData()->playerLevel();
}

std::shared_ptr<KioskGraphics> KioskGraphics::create()
{
    return qv_engine_allocator<KioskGraphics>::allocWith([](KioskGraphics& counter) { return counter.initCounter(); });
}

bool KioskGraphics::initCounter()
{
    if (!initWithSpriteFrameName("empty_kiosk.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    scheduleUpdate();
    // Must be set before updateGraphics runs below. The first set of pictures then appears at
    // once, with no pop and no upgrade events; updateGraphics clears the flag when it ends.
    isBuilding = true;
    levelUpGlow = QVUtils::createSprite("kiosk_level_up_glow.png", {0.0f, 120.0f}, 2.0f);
    if (levelUpGlow) {
        addChild(levelUpGlow, -1);
        levelUpGlow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
    }
    kioskNode = QVUtils::createSprite("empty_kiosk.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    // kioskNode is the one child the kiosk cannot do without: later methods use it with no null
    // check, so its absence fails the creation. The glow, mascot, register and sign may be missing
    // and are tested wherever they are used.
    if (!kioskNode)
        return false;
    addChild(kioskNode);
    mascotNode = QVUtils::createSprite("empty_kiosk.png", {5.0f, 53.0f}, 1.0f, {0.0f, 0.0f});
    if (mascotNode) {
        kioskNode->addChild(mascotNode.get(), 1);
        mascotNormal = QVUtils::createSprite("agby_kiosk_normal.png", {0.0f, 0.0f}, 1.0f, {0.5f, 0.35f});
        mascotHappy = QVUtils::createSprite("agby_kiosk_happy.png", {0.0f, 0.0f}, 1.0f, {0.5f, 0.35f});
        if (mascotNormal)
            mascotNode->addChild(mascotNormal.get());
        if (mascotHappy) {
            mascotHappy->setVisible(false);
            mascotNode->addChild(mascotHappy.get());
        }
        swayMascot();
    }
    cashRegister = QVUtils::createSprite("kiosk_cash_register_animation_1.png", {5.0f, 53.0f}, 1.0f, {0.5f, 0.35f});
    if (cashRegister)
        kioskNode->addChild(cashRegister.get(), 1);
    updateGraphics();

    if (auto pumpkins = QVUtils::createSprite("kiosk_pumpkins_right.png", {120.0f, 30.0f}))
        kioskNode->addChild(pumpkins.get(), 10);
    const float signY = HardwareDetection::platformType() == 2 ? 270.0f : 300.0f;
    // English uses a single picture. Other languages get a holder with the empty arrow and the
    // localized text on top, in a smaller size for Korean. Either way tapToLevelUpNode is the one
    // node to show or hide.
    if (TextManager::isEnglish()) {
        tapToLevelUpNode = QVUtils::createSprite("kiosk_tap_to_level_up_arrow.png", {0.0f, signY}, 1.0f, {0.5f, 0.0f});
    } else if (auto holder = QVUtils::createSprite("empty_kiosk.png", {0.0f, signY}, 1.0f, {0.0f, 0.0f})) {
        if (auto arrow = QVUtils::createSprite("kiosk_tap_to_level_up_arrow_empty.png", {0.0f, 0.0f}, 1.0f, {0.5f, 0.0f}))
            holder->addChild(arrow.get());
        const float size = GameSettings::sharedSettings().savedLanguage() == "ko" ? 0.3f : 0.35f;
        if (auto text = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_KIOSK_TAP_TO_LEVEL_UP"), TextStyles(0), size,
                                              false, 102.0f, 80.0f, 1, 1)) {
            text->setPosition(0.0f, 106.0f);
            holder->addChild(text.get());
        }
        tapToLevelUpNode = holder;
    }
    if (tapToLevelUpNode)
        addChild(tapToLevelUpNode.get());
    // hideLevelUpGraphics returns early when the flag already says hidden, so it is set to false
    // first to make the call take effect. The glow and the sign must exist by now, or they would
    // stay visible.
    levelUpHidden = false;
    hideLevelUpGraphics();
    return true;
}

// Can be called again after a level change: slots whose picture stays the same are left running,
// and the others are swapped with an animation.
void KioskGraphics::updateGraphics()
{
    const int level = tierLevel();
    struct Tier {
        const char* front;
        const char* sign;
        const char* middle;
        const char* webLeft;
        const char* webRight;
    };
    static constexpr Tier kTiers[] = {
        {"kiosk_front_1.png", "kiosk_sign_1.png", "", "", ""},
        {"kiosk_front_2.png", "kiosk_sign_2.png", "", "", ""},
        {"kiosk_front_3.png", "kiosk_sign_2.png", "", "", ""},
        {"kiosk_front_4.png", "kiosk_sign_3.png", "kiosk_middle_left_1.png", "", ""},
        {"kiosk_front_5.png", "kiosk_sign_4.png", "kiosk_middle_left_1.png", "kiosk_web_2.png", "kiosk_web_3.png"},
    };
    // The upper bounds are inclusive: level 3 is still the first tier, 4 to 6 the second, 7 to 9
    // the third, 10 to 13 the fourth, and 14 upwards the last. Going from 6 to 7 changes the front
    // only, as both tiers name kiosk_sign_2.png.
    const Tier& tier = kTiers[level <= 3 ? 0 : level <= 6 ? 1 : level <= 9 ? 2 : level <= 13 ? 3 : 4];
    const Slot slots[] = {
        {&KioskGraphics::dragonSprite, {0, 350}, 0, {0.5f, 0.5f}, false, false},
        {&KioskGraphics::backSprite, {0, 60}, 0, {0.5f, 0.5f}, false, false},
        {&KioskGraphics::frontSprite, {0, 76}, 2, {0.5f, 0.5f}, false, false},
        {&KioskGraphics::signSprite, {0, 146}, 5, {0.5f, 0.26f}, true, false},
        {&KioskGraphics::middleLeftSprite, {-132, 200}, 6, {0.5f, 0.5f}, true, false},
        {&KioskGraphics::middleRightSprite, {132, 200}, 7, {0.5f, 0.5f}, true, true},
        {&KioskGraphics::webLeftSprite, {-170, 140}, 9, {0.5f, 0.5f}, true, false},
        {&KioskGraphics::webRightSprite, {170, 140}, 9, {0.5f, 0.5f}, true, false},
    };
    // Matched to `slots` by index, so both lists must keep the same order and length. tier.middle
    // appears twice because the right piece is the left one's picture, mirrored.
    const std::string frames[] = {"dragon.png", "kiosk_back.png", tier.front, tier.sign, tier.middle, tier.middle,
                                  tier.webLeft, tier.webRight};
    for (std::size_t i = 0; i < std::size(slots); ++i)
        applySlot(slots[i], frames[i]);
    isBuilding = false;
}

// Brings one slot to the wanted frame. An empty name clears the slot; a frame equal to the one
// shown leaves the sprite and its running actions alone.
void KioskGraphics::applySlot(const Slot& slot, const std::string& frame)
{
    std::shared_ptr<engine::Sprite>& sprite = this->*slot.sprite;
    engine::SpriteFrame* wanted = frame.empty() ? nullptr : engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    // Compares texture and rectangle, not names, so two names for the same region of a texture
    // count as the same picture.
    const bool same = sprite && wanted && sprite->getSpriteFrame()
                      && sprite->getSpriteFrame()->getRect() == wanted->getRect()
                      && sprite->getSpriteFrame()->getTexture() == wanted->getTexture();
    if (!same) {
        if (sprite) {
            // The old sprite shrinks and then removes itself. Resetting the member only drops this
            // reference: kioskNode still holds the child until RemoveSelf runs, so old and new
            // pictures overlap for 0.2 seconds.
            if (slot.animated && !isBuilding) {
                sprite->stopAllActions();
                sprite->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 0.0f)),
                                                           engine::RemoveSelf::create(), nullptr));
            } else {
                sprite->removeFromParent();
            }
            sprite.reset();
        }
        if (!frame.empty() && (sprite = QVUtils::createSprite(frame))) {
            kioskNode->addChild(sprite.get(), slot.z);
            const float mirror = slot.mirrored ? -1.0f : 1.0f;
            sprite->setScaleX(mirror);
            if (!isBuilding) {
                // Every picture a level brings pops and is announced; a swapped one just does not grow from nothing.
                if (slot.animated)
                    sprite->setScale(0.0f);
                // Set before the conversion below, because the event carries the sprite's place in
                // world space; at the default position it would report the wrong spot.
                sprite->setPosition(slot.position);
                auto point = DataNode::dataWithPoint(sprite->convertToWorldSpace({0.0f, 0.0f}));
                QVUtils::dispatchCustomEvent(kUpgradeAnimationEvent, point.get());
                // The mirror factor goes into both steps so that a flipped picture stays flipped:
                // the right middle piece goes from 0 to -1.1 and settles at -1 in x, while y goes
                // to 1.1 and then 1.
                sprite->runAction(engine::Sequence::create(
                    engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.1f * mirror, 1.1f)),
                    engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, mirror, 1.0f)), nullptr));
            }
        }
    }
    if (sprite) {
        sprite->setPosition(slot.position);
        // The sign is the one slot whose anchor is applied; changing `anchor` in another row has
        // no effect.
        if (slot.sprite == &KioskGraphics::signSprite)
            sprite->setAnchorPoint(slot.anchor);
    }
}

// Turns the mascot to a random angle and calls itself again when the turn ends, so one call keeps
// it swaying. The sides alternate: a unit() of 0.5 in both draws gives 3 degrees over 4 seconds,
// and the next turn goes to the negative side.
void KioskGraphics::swayMascot()
{
    if (!mascotNode)
        return;
    const float angle = (1.0f + 4.0f * unit()) * (swayNegative ? -1.0f : 1.0f);
    const float duration = 3.0f + 2.0f * unit();
    swayNegative = !swayNegative;
    mascotNode->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(duration, angle)),
                                                   engine::CallFunc::create([this] { swayMascot(); }), nullptr));
}

// Plays the sale reaction: happy face, a stretch of the mascot and the register's animation. Calls
// made while one is running are dropped, not queued.
void KioskGraphics::pullCashRegisterHandle()
{
    if (registerBusy)
        return;
    registerBusy = true;
    if (mascotHappy)
        mascotHappy->setVisible(true);
    if (mascotNormal)
        mascotNormal->setVisible(false);
    // The mascot's other actions are deliberately left running here. Sway is restarted only by its
    // own callback, so stopping all actions on this node would end it for good.
    if (mascotNode)
        mascotNode->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, 1.0f, 1.15f)),
                                                       engine::EaseSineInOut::create(engine::ScaleTo::create(0.35f, 1.0f, 1.0f)),
                                                       nullptr));
    if (cashRegister) {
        cashRegister->stopAllActions();
        // The repeated 3 holds the handle down: nine frames of 0.05 seconds take 0.45 seconds, of
        // which 0.25 are spent on frame 3.
        static const int kFrames[] = {1, 2, 3, 3, 3, 3, 3, 2, 1};
        std::vector<engine::SpriteFrame*> frames;
        for (int number : kFrames)
            if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
                    QVUtils::sprintf("kiosk_cash_register_animation_%d.png", number)))
                frames.push_back(frame);
        if (!frames.empty())
            if (auto* animation = engine::Animation::createWithSpriteFrames(frames, 0.05f))
                cashRegister->runAction(engine::Animate::create(animation));
    }
    // Runs on the kiosk itself and outlasts the 0.6-second stretch and the register's frames. It
    // is what clears registerBusy, so stopping all of the kiosk's actions before it ends would
    // leave the handle blocked and the happy face showing.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                           if (mascotHappy)
                                               mascotHappy->setVisible(false);
                                           if (mascotNormal)
                                               mascotNormal->setVisible(true);
                                           registerBusy = false;
                                       }),
                                       nullptr));
}

// Puts the product at a random spot on the counter and pops it in. With unit() between 0 and 1, x
// lies within 42 of the centre and y between 44 and 46; a draw of 0.75 for x gives 21.
void KioskGraphics::addProductToCounter(const std::shared_ptr<engine::Sprite>& product)
{
    if (!product)
        return;
    kioskNode->addChild(product.get(), 20);
    const float x = 42.0f * (2.0f * unit() - 1.0f);
    const float y = 44.0f + 2.0f * unit();
    product->setPosition(x, y);
    // Read before the scale is set to 0, so that the pop ends at the product's own size: one
    // scaled to 0.5 overshoots to 0.55 and returns to 0.5.
    const float scale = product->getScale();
    product->setScale(0.0f);
    product->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.1f * scale)),
                                                engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, scale)), nullptr));
}

void KioskGraphics::removeProductFromCounter(const std::shared_ptr<engine::Sprite>& product)
{
    if (!product)
        return;
    // Ends a pop-in that may still be running, which would otherwise keep changing the scale while
    // the product shrinks. The target point is in the coordinates of the product's parent, which
    // is kioskNode for one added above.
    product->stopAllActions();
    product->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineIn::create(engine::MoveTo::create(0.2f, {30.0f, 40.0f})),
                              engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 0.0f)), nullptr),
        engine::RemoveSelf::create(), nullptr));
}

// Starts the level-up signs once; repeated calls return early, so the pulse does not restart from
// the beginning on each of them.
void KioskGraphics::showLevelUpGraphics()
{
    if (!levelUpHidden)
        return;
    levelUpHidden = false;
    if (levelUpGlow)
        levelUpGlow->setVisible(true);
    if (tapToLevelUpNode)
        tapToLevelUpNode->setVisible(true);
    kioskNode->stopActionByTag(kPulseTag);
    auto* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 0.95f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.0f)), nullptr));
    pulse->setTag(kPulseTag);
    kioskNode->runAction(pulse);
}

void KioskGraphics::hideLevelUpGraphics()
{
    if (levelUpHidden)
        return;
    levelUpHidden = true;
    if (levelUpGlow)
        levelUpGlow->setVisible(false);
    if (tapToLevelUpNode)
        tapToLevelUpNode->setVisible(false);
    kioskNode->stopActionByTag(kPulseTag);
    // The pulse may have been stopped anywhere between 0.95 and 1, so the kiosk is eased back to
    // full size and not left slightly small.
    auto* back = engine::ScaleTo::create(0.3f, 1.0f);
    back->setTag(kPulseTag);
    kioskNode->runAction(back);
}

void KioskGraphics::update(float)
{
    if (levelUpHidden)
        return;
    // Counts down by the frame ratio, not by calls, so the pace of the stars follows the
    // frame-rate manager. The count stands still while the level-up signs are hidden and resumes
    // from there.
    starCountdown -= FPSManager::sharedManager()->FPSRatio();
    if (starCountdown <= 0.0f) {
        emitStar();
        starCountdown = VorbelMathUtil::randomNumberFrom(12, 40);
    }
}

void KioskGraphics::emitStar()
{
    auto star = QVUtils::createSprite("kiosk_level_up_star_particle.png");
    if (!star)
        return;
    // Stars rise from the counter's middle in a random direction.
    const float angle = 6.2831853f * unit();
    // Places the star on a circle of radius 120 around (0, 150), where it stays: angle 0 gives
    // (120, 150), a quarter turn (0, 270).
    star->setPosition(std::cos(angle) * 120.0f, 150.0f + std::sin(angle) * 120.0f);
    star->setRotation(20.0f * (2.0f * unit() - 1.0f));
    star->setScale(0.0f);
    addChild(star, -1);
    star->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.3f, 0.5f + 0.5f * unit())),
                                             engine::EaseSineIn::create(engine::ScaleTo::create(0.4f, 0.0f)), nullptr));
    // Runs beside the scaling above. The delay matches the 0.3 seconds of growth, so fading and
    // shrinking share the last 0.4 seconds and the star is removed when both are done.
    star->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::EaseSineIn::create(engine::FadeTo::create(0.4f, 0)),
                                             engine::RemoveSelf::create(), nullptr));
}

std::shared_ptr<KioskAnimatedCoin> KioskAnimatedCoin::create()
{
    return qv_engine_allocator<KioskAnimatedCoin>::allocWith([](KioskAnimatedCoin& coin) { return coin.initCoin(); });
}

bool KioskAnimatedCoin::initCoin()
{
    if (!initWithSpriteFrameName("empty_general_hud.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    coin = QVUtils::createSprite("animated_coin_00.png");
    // A missing picture is not a failure: the node is still created, just without a coin on it.
    if (!coin)
        return true;
    addChild(coin);
    // A random first frame keeps coins created together from turning in step. A start of 5 plays 5
    // to 20 and then 1 to 5, which makes 21 entries and a loop of 0.42 seconds when all the frames
    // are found.
    const int start = static_cast<int>(VorbelMathUtil::randomNumberFrom(0, 20));
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i <= 20; ++i) {
        int number = start + i;
        if (number > 20)
            number -= 20;
        if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(QVUtils::sprintf("animated_coin_0%d.png", number)))
            frames.push_back(frame);
    }
    if (!frames.empty())
        if (auto* animation = engine::Animation::createWithSpriteFrames(frames, 0.02f))
            coin->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return true;
}

void KioskAnimatedCoin::animateIn()
{
    setScale(0.0f);
    runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}

const char* KioskCashAnimation::resourceIconFrame(int kind)
{
    static const char* const kFrames[] = {"resPowerIcon.png", "resSmeltingIcon.png", "reslaboratoryIcon.png",
                                          "resWaterIcon.png", "resWeaponsIcon.png"};
    // A kind outside 0 to 4 gets the first icon, so the lookup stays within the table. The coin's
    // kind, -1, is handled by the caller and does not get here from initWithCashAmount.
    return kind >= 0 && kind < 5 ? kFrames[kind] : kFrames[0];
}

std::shared_ptr<KioskCashAnimation> KioskCashAnimation::createWithCashAmount(int cash, int kind)
{
    return qv_engine_allocator<KioskCashAnimation>::allocWith(
        [&](KioskCashAnimation& bubble) { return bubble.initWithCashAmount(cash, kind); });
}

// Builds the amount with an icon to its right: the turning coin for kind -1, a resource icon
// otherwise. `icon` remembers whichever was made, so that the centring below can move it; it stays
// null if neither could be created.
bool KioskCashAnimation::initWithCashAmount(int cash, int kind)
{
    if (!initWithSpriteFrameName("empty_general_hud.png"))
        return false;
    amountInt = cash;
    setAnchorPoint({0.0f, 0.0f});
    engine::Node* icon = nullptr;
    if (kind == -1) {
        if ((coinSprite = KioskAnimatedCoin::create())) {
            coinSprite->setPosition(-15.0f, 0.0f);
            coinSprite->setScale(0.0f);
            addChild(coinSprite);
            coinSprite->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.0f)));
            icon = coinSprite.get();
        }
    } else if ((resourceIcon = QVUtils::createSprite(resourceIconFrame(kind), {-15.0f, 0.0f}))) {
        resourceIcon->setScale(0.0f);
        addChild(resourceIcon);
        resourceIcon->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 0.4f)));
        icon = resourceIcon.get();
    }
    auto* label = engine::Label::createWithBMFont("number_font.fnt", QVUtils::sprintf("%d", cash));
    if (label) {
        amountLabel = qv_adopt(label);
        amountLabel->setAnchorPoint({1.0f, 0.55f});
        amountLabel->setPosition(-38.0f, 0.0f);
        addChild(amountLabel);
        // The pair is centred on the origin whatever the amount's width.
        const float centre = (amountLabel->getContentSize().width * amountLabel->getScaleX() + 38.0f) / 2.0f;
        amountLabel->setPositionX(amountLabel->getPositionX() + centre);
        if (icon)
            icon->setPositionX(icon->getPositionX() + centre);
        // Comes after the measurement, which multiplies by the label's scale; with the scale
        // already 0 the width would drop out and the pair would sit off centre.
        amountLabel->setScale(0.0f);
        amountLabel->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.0f)));
    }
    return true;
}
