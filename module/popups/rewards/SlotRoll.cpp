/*
 * Shows one roll of the slot machine: a strip of symbols moving down through a centre position,
 * with a light that comes on when it locks. `SlotRoll` places its `SlotItem` symbols once in a
 * container and afterwards moves only that container, looping over a blurred stretch until a stop
 * is requested. It then slows down to the result symbol, bounces, and ends in `rollEnded`. Each
 * frame the roll passes its speed and distances to the symbols, which stretch and fade
 * accordingly; this stops at the end, leaving the result symbol free for highlight and tween
 * actions.
 */
#include "module/popups/rewards/SlotRoll.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/NumberBackground.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

// --- Light ---

std::shared_ptr<SlotMachineLight> SlotMachineLight::create() { return createWithType(false); }

std::shared_ptr<SlotMachineLight> SlotMachineLight::createWithType(bool sign)
{
    return qv_engine_allocator<SlotMachineLight>::allocWith([sign](SlotMachineLight& light) { return light.initWithType(sign); });
}

// The kind must be set before `init`, which chooses the pictures by it.
bool SlotMachineLight::initWithType(bool sign)
{
    signLight = sign;
    return init();
}

bool SlotMachineLight::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    offPicture = popup_pieces::spriteOrEmpty(signLight ? "slot_sign_light_off.png" : "slot_lock_light_off.png", engine::Vec2(0, 0));
    onPicture = popup_pieces::spriteOrEmpty(signLight ? "slot_sign_light_on.png" : "slot_lock_light_on.png", engine::Vec2(0, 0));
    onPicture->setVisible(false);
    addChild(offPicture.get(), 0);
    addChild(onPicture.get(), 1);
    scheduleUpdate();
    return true;
}

// Works in frames, not seconds. While `on` is set the counter is held at 2; after it is cleared
// the next frame shows the lit picture at opacity 127, the one after at 0, and the third hides it.
// The unlit picture is back from the first of these frames.
void SlotMachineLight::update(float)
{
    if (on) {
        onPicture->setVisible(true);
        fadeCounter = 2;
        offPicture->setVisible(false);
        onPicture->setOpacity(255);
        return;
    }
    offPicture->setVisible(true);
    fadeCounter -= 1;
    if (fadeCounter < 0) {
        // Holding the counter at 0 keeps the opacity below from going negative: -1 would give
        // -127, which wraps to 129 as an 8-bit value.
        fadeCounter = 0;
        onPicture->setVisible(false);
    }
    onPicture->setOpacity(static_cast<uint8_t>(static_cast<int>(static_cast<float>(fadeCounter) * 0.5f * 255)));
}

// --- Symbol ---

std::shared_ptr<SlotItem> SlotItem::createWithPrizeInfo(const SlotPrizePtr& prize)
{
    return qv_engine_allocator<SlotItem>::allocWith([&prize](SlotItem& item) { return item.initWithPrizeInfo(prize); });
}

// A null prize becomes an empty symbol, so the other methods can read `prize` without a check. The
// prize is shared with the caller, not copied.
bool SlotItem::initWithPrizeInfo(const SlotPrizePtr& info)
{
    prize = info ? info : slot_prizes::symbol(SlotPrizeEmpty);
    return init();
}

bool SlotItem::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    createItem();
    return true;
}

// Builds the picture and amount plate from `prize`, replacing earlier ones, so it can run again on
// a living symbol. Only the blurred type varies between runs, as its look, tint and mirroring are
// drawn anew.
void SlotItem::createItem()
{
    if (picture)
        picture->removeFromParent();
    if (plate) {
        plate->removeFromParent();
        plate.reset();
    }
    std::string frame;
    float scale = 1.0f;
    const int32_t type = prize->prizeType;
    bool mirrorable = false;
    engine::Color3B tint{255, 255, 255};
    switch (type) {
    case SlotPrizeBlurred: {
        const double d = slot_prizes::draw();
        const int look = d < 0.2 ? 1 : d < 0.4 ? 2 : d < 0.6 ? 3 : d < 0.8 ? 4 : 5;
        frame = "slot_blurred_object_" + std::to_string(look) + ".png";
        if (look == 4)
            tint = {255, 200, 0};
        else if (look == 5)
            tint = {100, 255, 70};
        else {
            // Each channel falls between 155 and 255, which keeps the tint light: a draw of 0.5
            // gives 205.
            const auto channel = [] { return static_cast<uint8_t>(std::lround(255 - slot_prizes::draw() * 100)); };
            const uint8_t r = channel();
            const uint8_t g = channel();
            const uint8_t b = channel();
            tint = {r, g, b};
            mirrorable = true;
        }
        break;
    }
    case SlotPrizeEmpty:
        frame = "empty_general_hud.png";
        break;
    case SlotPrizeStart:
        frame = prize->useNewStartSymbol ? "slot_first_new.png" : "slot_first_object.png";
        break;
    case SlotPrizeNoWin:
        frame = "slot_no_win.png";
        break;
    case SlotPrizeZombies: {
        const auto info = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(prize->zombieId));
        // The machine icon comes first; the head picture stands in when a known kind has none.
        frame = info ? info->machineIcon : "";
        if (info && frame.empty())
            frame = info->headPicture;
        break;
    }
    case SlotPrizeCoins:
        frame = "cash_amount_icon_currency.png";
        break;
    case SlotPrizePremium:
        frame = "premium_amount_icon_currency.png";
        break;
    case SlotPrizeMachinePart:
        frame = prize->machinePartId == 0 ? "resPowerIcon.png" : prize->machinePartId == 2 ? "reslaboratoryIcon.png" : "resWaterIcon.png";
        scale = 0.75f;
        break;
    case SlotPrizeAccessory: {
        const auto accessory = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(prize->accessoryId));
        frame = accessory ? accessory->tabIcon : "";
        scale = 0.5f;
        break;
    }
    default:
        break;
    }
    picture = popup_pieces::spriteOrEmpty(frame, engine::Vec2(0, 0));
    picture->setColor(tint);
    if (type == SlotPrizeBlurred) {
        picture->setScale(1.75f);
        picture->setScaleY(1.0f);
        if (mirrorable) {
            if (slot_prizes::draw() < 0.5)
                picture->setScaleX(-picture->getScaleX());
            if (slot_prizes::draw() < 0.5)
                picture->setScaleY(-1.0f);
        }
    } else {
        picture->setScale(scale);
    }
    addChild(picture.get(), 0);
    // Read after the mirroring, so a flipped symbol has a negative base and stays flipped when the
    // later scalings multiply it.
    baseScale = picture->getScaleY();
    // The range test relies on the enum order: all types from zombies to accessory carry an
    // amount. A new type placed between them would get a plate too.
    if (type >= SlotPrizeZombies && type <= SlotPrizeAccessory) {
        auto holder = popup_pieces::holderSprite(engine::Vec2(0, -30));
        if (auto* label = engine::Label::createWithBMFont("number_font.fnt", std::to_string(prize->amount), engine::TextHAlignment::CENTER)) {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.46f));
            label->setScale(0.7f);
            // The background is itself scaled by 0.6, so the label's shown width is divided by 0.6
            // (x 1.6666666) before the margin is added. A label 60 wide shows at 42, asks for a
            // back of about 92 and gets about 55 on screen.
            const float width = label->getContentSize().width * 0.7f * 1.6666666f + 22;
            if (auto back = NumberBackground::createWithType(5, 1, width)) {
                back->updateOpacity(0.6f);
                back->setScale(0.6f);
                holder->addChild(back.get(), 0);
            }
            holder->addChild(label, 1);
        }
        addChild(holder.get(), 1);
        plate = holder;
    }
    // The fading by position sets the opacity of the symbol node only; cascading carries it to the
    // picture and plate. Each rebuild makes new children, so it is set again here.
    QVUtils::setCascadeOpacityEnabledForAllChildren(this, true);
}

// Called at each wrap of the roll. Only blurred symbols change, so the looped stretch doesn't
// repeat itself while the result and fillers keep their pictures.
void SlotItem::newRandomAppearance()
{
    if (prize->prizeType == SlotPrizeBlurred)
        createItem();
}

// Stretches the picture vertically at high speed only: unchanged below 0.6, 1.15 times the base at
// 0.8 and 1.3 times at full speed.
void SlotItem::updateAppearanceWithSpeedRatio(float ratio)
{
    if (!picture)
        return;
    picture->setScaleY(ratio < 0.6f ? baseScale : baseScale + (ratio - 0.6f) * 2.5f * baseScale * 0.3f);
}

// The ratio is 1 at the centre and 0 one spacing or more away. Opacity runs from 127 at 0 to full
// at 0.8, where both branches meet; 0.4 gives 191. Blurred symbols stay as they are.
void SlotItem::updateAppearanceWithPositionRatio(float ratio)
{
    if (prize->prizeType == SlotPrizeBlurred)
        return;
    setOpacity(ratio > 0.8f ? 255 : static_cast<uint8_t>(static_cast<int>((0.5f + 0.625f * ratio) * 255)));
}

// The pulse never ends by itself; its tag lets `prepareForTween` stop it. It should start after
// the roll has ended, since until then the roll's update overwrites the vertical scale each frame.
void SlotItem::startHighlight()
{
    if (!picture)
        return;
    auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::ScaleTo::create(0.3f, picture->getScaleX() * 1.1f, baseScale * 1.1f), 2.0f),
        engine::EaseInOut::create(engine::ScaleTo::create(0.3f, picture->getScaleX(), baseScale), 2.0f)));
    pulse->setTag(kHighlightTag);
    picture->runAction(pulse);
}

// Stops the pulse first, as both actions would otherwise set the same scale. The glow's growing is
// stopped for the same reason before it shrinks away.
void SlotItem::prepareForTween()
{
    if (picture) {
        picture->stopActionByTag(kHighlightTag);
        picture->runAction(engine::EaseInOut::create(engine::ScaleTo::create(0.5f, baseScale * 1.1f), 2.0f));
    }
    if (glowHolder) {
        glowHolder->stopAllActions();
        glowHolder->runAction(engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 0.0f), 2.0f));
    }
}

// Only symbols with an amount glow, and an existing `glowHolder` makes a second call do nothing.
// The holder grows from 0 past its size to 1.25 and settles at 1, while the shine inside turns on
// its own, so size and rotation don't interfere.
void SlotItem::showBgGlow()
{
    if (prize->prizeType < SlotPrizeZombies || prize->prizeType > SlotPrizeAccessory || glowHolder)
        return;
    glowHolder = popup_pieces::spriteOrEmpty("empty_general_hud.png", engine::Vec2(0, 0), engine::Vec2(0, 0));
    glowHolder->setScale(0);
    addChild(glowHolder.get(), -1);
    glowHolder->runAction(engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.7f, 1.25f), 2.0f),
                                                   engine::EaseInOut::create(engine::ScaleTo::create(0.7f, 1.0f), 2.0f)));
    if (auto shine = QVUtils::createSprite("gameplay_end_plutonium_shine.png", engine::Vec2(0, 0), 1.25f)) {
        shine->setOpacity(63);
        shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f)));
        glowHolder->addChild(shine.get());
    }
}

// --- Roll ---

std::shared_ptr<SlotRoll> SlotRoll::createWithPrize(const SlotPrizePtr& result, const std::shared_ptr<SlotMachineLight>& light,
                                                    bool newStartSymbol)
{
    return qv_engine_allocator<SlotRoll>::allocWith(
        [&](SlotRoll& roll) { return roll.initWithPrize(result, light, newStartSymbol); });
}

bool SlotRoll::initWithPrize(const SlotPrizePtr& result, const std::shared_ptr<SlotMachineLight>& light, bool newStartSymbol)
{
    if (!QVBase<engine::Node>::init())
        return false;
    lockLight = light;
    container = popup_pieces::holderSprite();
    addChild(container.get());
    // Both bounds are 8, so the strip has 20 symbols. The start symbol (1) lies between two empty
    // ones, 4 to 11 are blurred, 18 is the result, and the others are fillers, including 19 beyond
    // the result.
    const int n = static_cast<int>(VorbelMathUtil::randomNumberFrom(8, 8));
    for (int i = 0; i < n + 12; ++i) {
        SlotPrizePtr prize;
        if (i == 0 || i == 2) {
            prize = slot_prizes::symbol(SlotPrizeEmpty);
        } else if (i == 1) {
            prize = slot_prizes::symbol(SlotPrizeStart);
            prize->useNewStartSymbol = newStartSymbol;
        } else if (i >= 4 && i <= 11) {
            prize = slot_prizes::symbol(SlotPrizeBlurred);
        } else if (i == n + 10) {
            prize = result;
        } else {
            prize = slot_prizes::randomPrize(true);
        }
        std::shared_ptr<SlotItem> item = SlotItem::createWithPrizeInfo(prize);
        if (!item)
            return false;
        // Symbol 1 sits at height 0, so the start symbol is centred before the first spin.
        item->setPosition(0, static_cast<float>(i - 1) * spacing);
        container->addChild(item.get());
        items.push_back(item);
        if (i == n + 10)
            resultItem = item;
    }
    // Seconds that symbols beyond 8 would add at the lowest speed, counting 60 frames a second; 0
    // with n = 8.
    spinTimeAdded = static_cast<float>(n - 8) * spacing / lowestSpeed / 60;
    // A wrap moves the strip by five spacings, from symbol 10 at the centre to symbol 5. The
    // neighbours are blurred in both places (9 and 11, 4 and 6), so the jump isn't noticeable.
    // Changing the blurred range or these offsets separately would break that.
    wrapOffset = -4 * spacing;
    wrapThreshold = -9 * spacing;
    // Symbol n + 10 stands at (n + 9) spacings, so this position centres the result: -17 spacings
    // with n = 8.
    restPosition = -static_cast<float>(n + 9) * spacing;
    scheduleUpdate();
    return true;
}

// Hands out the result symbol once: clearing `resultItem` makes later calls return null and leaves
// `highlightPrize` without effect. The symbol remains a child of the container, so the caller has
// to move it if it should leave the roll. A no-win is never handed out.
std::shared_ptr<SlotItem> SlotRoll::getAndPreparePrizeItemForTween()
{
    if (!resultItem || resultItem->prize->prizeType == SlotPrizeNoWin)
        return nullptr;
    resultItem->prepareForTween();
    std::shared_ptr<SlotItem> item = resultItem;
    resultItem.reset();
    return item;
}

void SlotRoll::highlightPrize()
{
    if (resultItem && resultItem->prize->prizeType != SlotPrizeNoWin)
        resultItem->startHighlight();
}

void SlotRoll::playStopSound() { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_slotmachine_slot_lock.aifc", 1.0f); }

// Runs as the last step of the landing bounce. Setting `ended` stops the per-frame scaling and
// fading, so later actions on the symbols keep their effect.
void SlotRoll::rollEnded()
{
    ended = true;
    if (resultItem)
        resultItem->showBgGlow();
    if (lockLight)
        lockLight->turnOnLight();
}

// Speeds are distances per frame; the elapsed time isn't used. The roll goes through `rolling`,
// `stopping` and the bounce, and in the last phase the container's actions alone move it.
void SlotRoll::update(float)
{
    float y = container->getPositionY();
    if (rolling) {
        if (speed < topSpeed)
            speed = std::min(speed + acceleration, topSpeed);
        y -= speed;
        if (y < wrapThreshold) {
            // A stop request takes effect only at this crossing, so braking starts from nearly the
            // same height each time, with about eight spacings left to the result.
            if (stopRequested) {
                rolling = false;
                stopping = true;
            } else {
                // Keeps the distance already travelled past the threshold, so the motion stays
                // even: 6 below the threshold becomes 6 below the wrap offset.
                y = y - wrapThreshold + wrapOffset;
                for (const auto& item : items)
                    item->newRandomAppearance();
            }
        }
        container->setPositionY(y);
    } else if (stopping) {
        // The speed never drops under `lowestSpeed`, so the strip still reaches the rest position
        // after braking.
        if (speed > lowestSpeed)
            speed = std::max(speed - deceleration, lowestSpeed);
        y -= speed;
        container->setPositionY(y);
        if (y <= restPosition) {
            stopping = false;
            // The container is the roll's child: its actions end with the roll, so the roll outlives them.
            SlotRoll* self = this;
            // Time for the 20 units of overshoot at the current speed, made half as long again: a
            // speed of 10 gives 0.05 seconds. It must be worked out before `speed` is set to 0
            // below, or it would divide by zero.
            const float overshoot = 20 / (speed * 60) * 1.5f;
            container->runAction(engine::Sequence::create(
                engine::EaseOut::create(engine::MoveTo::create(overshoot, engine::Vec2(0, y - 20)), 2.0f),
                engine::EaseInOut::create(engine::MoveTo::create(0.2f, engine::Vec2(0, restPosition + 10)), 2.0f),
                engine::CallFunc::create([self] { self->playStopSound(); }),
                engine::EaseInOut::create(engine::MoveTo::create(0.15f, engine::Vec2(0, restPosition - 5)), 2.0f),
                engine::EaseInOut::create(engine::MoveTo::create(0.1f, engine::Vec2(0, restPosition)), 2.0f),
                engine::CallFunc::create([self] { self->rollEnded(); })));
            speed = 0;
        }
    }
    if (ended)
        return;
    const float ratio = speed / topSpeed;
    for (const auto& item : items) {
        item->updateAppearanceWithSpeedRatio(ratio);
        // The sum is the symbol's distance from the centre. At half a spacing the ratio is 0.5 and
        // the opacity 207. As `y` is read back from the container, the fading follows the bounce
        // as well.
        item->updateAppearanceWithPositionRatio(1 - std::clamp(std::fabs(item->getPositionY() + y) / spacing, 0.0f, 1.0f));
    }
}
