/*
 * Runs a prize wheel that a watched video turns. A click plays the video of the area's placement,
 * its end callback draws a weighted segment and starts the turn, and the end of the turn puts the
 * zombies into storage, saves them and sends the grant. The prize is fixed before the wheel moves:
 * pendingPrize holds it until grantSegment clears it, so a spin pays once even when the popup
 * closes under it. currentSegment carries the resting place from one spin to the next, because
 * each turn is counted from where the last one stopped.
 */
#include "module/popups/rewards/PopupZombieWheel.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Director.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/net/FyberHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/TextContainer.h"

namespace {

constexpr int kSegments = 10;
constexpr const char* kGreeting = "僵尸又逃跑了？\n别担心，给你一个重\n新获得它们的机会！";

// An area has five consecutive zombie ids: area 2 gives b = 10 and the ids 11 to 15. The ten
// weights add up to 1 (six of 0.15, two of 0.015, one of 0.03, one of 0.04). prizeOfDraw relies on
// that sum, since it uses u without scaling it by a total. The order matters too: index i here is
// the place on the wheel that turnTo counts to.
std::vector<ZombieWheelReward> wheelOf(int32_t area)
{
    const int32_t b = 5 * area;
    return {{b + 4, 0.15f, 3}, {b + 5, 0.15f, 3}, {b + 1, 0.015f, 8}, {b + 4, 0.15f, 2}, {b + 5, 0.15f, 2},
            {b + 2, 0.03f, 8}, {b + 4, 0.15f, 1}, {b + 5, 0.15f, 1}, {b + 3, 0.04f, 6}, {b + 1, 0.015f, 8}};
}

} // namespace

const std::array<std::vector<ZombieWheelReward>, 5>& rewardZombies()
{
    static const std::array<std::vector<ZombieWheelReward>, 5> wheels{wheelOf(0), wheelOf(1), wheelOf(2), wheelOf(3), wheelOf(4)};
    return wheels;
}

std::string getADtimes(int32_t placement)
{
    if (placement < VideoPlacementSwampZombie || placement > VideoPlacementLagoonZombie)
        return "0/0";
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    const int32_t limit = videos->dailyLimit(placement);
    return std::to_string(limit - videos->viewsToday(placement)) + "/" + std::to_string(limit);
}

std::shared_ptr<PopupZombieWheel> PopupZombieWheel::createWithWorldThemes(int32_t area)
{
    return qv_engine_allocator<PopupZombieWheel>::allocWith([area](PopupZombieWheel& popup) { return popup.initWithWroldThemes(area); });
}

std::string PopupZombieWheel::getZombieHeadFrameName(int32_t zombieId)
{
    const auto info = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(zombieId));
    return info ? info->headPicture : "";
}

// With u = 0.40 on a wheel from wheelOf the remainder goes 0.25, 0.10, 0.085, -0.065, so segment 3
// wins. The weights are floats and may sum to slightly less than 1, so a draw very close to 1 can
// pass them all; the final return gives it segment 0 instead of an invalid index.
int PopupZombieWheel::prizeOfDraw(const std::vector<ZombieWheelReward>& segments, double u)
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        u -= segments[i].weight;
        if (u <= 0)
            return static_cast<int>(i);
    }
    return 0;
}

// The double modulo keeps the step count in 0 to 9 when the prize lies behind the current segment:
// from 8 to 2 it is (-6 + 10) % 10 = 4, a turn of 4 * 36 + 2880 = 3024 degrees. Drawing the
// current segment again gives exactly 2880.
int PopupZombieWheel::turnTo(int current, int prize)
{
    const int steps = ((prize - current) % kSegments + kSegments) % kSegments;
    return steps * 36 + 2880;
}

bool PopupZombieWheel::initWithWroldThemes(int32_t area)
{
    // Checked first because the area picks one of the five wheels and is added to the first
    // placement further down.
    if (area < 0 || area > 4)
        return false;
    popupType = kPopupType;
    titleImageType = 37;
    placement = VideoPlacementSwampZombie + area;
    popupSize = engine::Size(906, 642);
    openOffset.y = HardwareDetection::platformType() == popup_pieces::kPhone ? -26 : -20;
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(37);
    if (auto stand = QVUtils::createSprite("D-01.png", engine::Vec2(-189, -23)))
        backgroundNode->addChild(stand.get(), 1);
    // The face, heads and counts are children of this node, so rotating it moves them together,
    // while the stand and the pointer hang on backgroundNode and stay still.
    wheel = popup_pieces::spriteOrEmpty(popup_pieces::kEmptyFrame, engine::Vec2(-189, -23));
    backgroundNode->addChild(wheel.get(), 2);
    if (auto face = QVUtils::createSprite("D-02.png"))
        wheel->addChild(face.get());
    rewards = rewardZombies()[static_cast<std::size_t>(area)];
    for (int i = 0; i < kSegments; ++i) {
        // Places run backwards from the top: segment 1 sits at 324 degrees, about (-97, 133), one
        // step left of the pointer. A turn of 36 * i therefore brings segment i to the top, which
        // is the count turnTo makes. The same angle tilts the head and its label to stand along
        // the radius.
        const float a = 360.0f - 36.0f * static_cast<float>(i);
        const float radians = a * static_cast<float>(M_PI) / 180.0f;
        const ZombieWheelReward& segment = rewards[static_cast<std::size_t>(i)];
        if (auto head = QVUtils::createSprite(getZombieHeadFrameName(segment.zombieId),
                                              engine::Vec2(165 * std::sin(radians), 165 * std::cos(radians)), 0.6f)) {
            head->setRotation(a);
            wheel->addChild(head.get(), 1);
        }
        if (auto count = TextContainer::create("x " + std::to_string(segment.count), 1, 0.3f, false, 300)) {
            count->setPosition(140 * std::sin(radians), 140 * std::cos(radians));
            count->setRotation(a);
            wheel->addChild(count.get(), 2);
        }
    }
    pointer = popup_pieces::spriteOrEmpty("Z-01.png", engine::Vec2(-189 - 10, -23 + 15));
    backgroundNode->addChild(pointer.get(), 3);
    for (int style : {4, 5})
        createBoxedAreaWithType(style, engine::Vec2(234, 106), 343, 165, -1);
    if (auto greeting = TextContainer::create(kGreeting, 3, 0.55f, false, 300, 150, TextContainer::kAlignCenter, TextContainer::kAlignMiddle)) {
        greeting->setPosition(234, 106);
        contentRoot->addChild(greeting.get(), 3);
    }
    spinButton = createButtonWithType(212, kSpinButtonId);
    if (spinButton) {
        spinButton->setPosition(222, -100);
        if (auto button = buttonWithId(kSpinButtonId))
            button->highlightButton();
        viewsLabel = TextContainer::create(getADtimes(placement), 11, 0.35f, false, 200);
        if (viewsLabel) {
            viewsLabel->updateColor(engine::Color3B(255, 228, 0));
            viewsLabel->setPosition(0, -70);
            (spinButton->innerNode ? spinButton->innerNode : std::static_pointer_cast<engine::Node>(spinButton))->addChild(viewsLabel.get(), 5);
        }
    }
    if (auto salesman = QVUtils::createSprite("salesman.png", engine::Vec2(410, -220)))
        backgroundNode->addChild(salesman.get(), 1);
    return true;
}

void PopupZombieWheel::buttonClicked(int32_t buttonId)
{
    if (buttonId != kSpinButtonId || spinning)
        return;
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    if (!videos->canPlayAdWithPlacementId(placement))
        return;
    // The callback holds the popup weakly, since the popup may be gone by the time the video ends.
    qv_weak<PopupZombieWheel> self = weakSelf<PopupZombieWheel>();
    videos->playAdWithPlacementId(placement, [self](qv::FyberEndType endType) {
        auto popup = self.lock();
        if (!popup)
            return;
        // Only end type 1 earns a spin, and a popup already closing starts none. The views label
        // below is refreshed for other end types as well.
        if (endType == 1 && !popup->closing) {
            popup->StartSpinWheel();
            popup->spinning = true;
            if (auto button = popup->buttonWithId(kSpinButtonId))
                button->stopHighlightingButton();
            if (popup->spinButton)
                popup->spinButton->showDisabledState();
        }
        if (popup->viewsLabel)
            popup->viewsLabel->updateText(getADtimes(popup->placement));
    });
}

void PopupZombieWheel::StartSpinWheel()
{
    // lrand48 gives 0 to 2^31 - 1, so the division by 2^31 keeps u below 1.
    const double u = static_cast<double>(lrand48()) / 2147483648.0;
    const int prize = prizeOfDraw(rewards, u);
    const int turn = turnTo(currentSegment, prize);
    qv::log("targetRotation : %d", turn);
    // Stored before the animation starts, so that animateOut can still pay the prize if the popup
    // closes during the 4.5 seconds.
    pendingPrize = prize;
    const float target = wheel->getRotation() + static_cast<float>(turn);
    qv_weak<PopupZombieWheel> self = weakSelf<PopupZombieWheel>();
    // Turned by the whole amount: a turn to an angle would take the shorter way and skip the eight turns.
    wheel->runAction(engine::Sequence::create(
        engine::EaseExponentialInOut::create(engine::RotateBy::create(4.5f, static_cast<float>(turn))),
        engine::CallFunc::create([self, prize, target] {
            if (auto popup = self.lock())
                popup->SpinFinished(prize, target);
        })));
}

void PopupZombieWheel::SpinFinished(int segment, float angle)
{
    // Drops the full turns so the angle doesn't grow from spin to spin: 3024 becomes 144. Setting
    // it outright also removes any drift left by the animation.
    wheel->setRotation(static_cast<float>(static_cast<int>(std::trunc(angle)) % 360));
    currentSegment = segment;
    spinning = false;
    if (spinButton)
        spinButton->showEnabledState();
    if (auto button = buttonWithId(kSpinButtonId))
        button->highlightButton();
    grantSegment(segment);
    tweenCoinsToPlayer(getZombieHeadFrameName(rewards[static_cast<std::size_t>(segment)].zombieId), engine::Vec2(-189, 142));
}

// Both the end of the turn and animateOut come here. Whichever is second finds pendingPrize at -1,
// which no longer matches its segment, and leaves without granting.
void PopupZombieWheel::grantSegment(int segment)
{
    if (pendingPrize != segment || segment < 0 || segment >= static_cast<int>(rewards.size()))
        return;
    pendingPrize = -1;
    const ZombieWheelReward& reward = rewards[static_cast<std::size_t>(segment)];
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->addZombieToStorageWithZombieID(reward.zombieId, 1, reward.count);
    data->saveZombieData();
    PlayerDataServer::sendGrantNow();
}

void PopupZombieWheel::animateOut()
{
    // The video was watched: the drawn segment is the player's even when the wheel closes mid-spin.
    if (!closing && spinning && pendingPrize >= 0) {
        // With spinning cleared, a repeated call skips this block. The segment is passed by value,
        // so grantSegment can reset pendingPrize and still know its index.
        spinning = false;
        grantSegment(pendingPrize);
    }
    PopupController::animateOut();
}

// Purely visual, as the grant is made before the head flies. The end point is a share of the
// visible screen converted into contentRoot's space, so it follows the screen and not the popup's
// scale.
void PopupZombieWheel::tweenCoinsToPlayer(const std::string& frame, const engine::Vec2& start)
{
    std::shared_ptr<engine::Sprite> head = QVUtils::createSprite(frame, start);
    if (!head)
        return;
    contentRoot->addChild(head.get(), 100);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const engine::Vec2 end = contentRoot->convertToNodeSpace(engine::Vec2(0.885f * visible.width, 0.92f * visible.height));
    engine::BezierConfig curve{end, engine::Vec2(end.x - 50, start.y), engine::Vec2(end.x, start.y + 20)};
    head->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::EaseSineIn::create(engine::BezierTo::create(1.0f, curve)),
                                             engine::RemoveSelf::create()));
}

// Keeps the button in step with whether a video can be played. It leaves the button alone during a
// spin, which would otherwise undo the disabled state set in the click callback.
void PopupZombieWheel::update(float)
{
    // The wheel's own step stands in for the framework's.
    if (spinning || !spinButton)
        return;
    const std::shared_ptr<ButtonData> button = buttonWithId(kSpinButtonId);
    if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(placement)) {
        spinButton->showEnabledState();
        // Tested first so that a highlight already running isn't started again on every update.
        if (button && !button->isHighlighted())
            button->highlightButton();
    } else {
        spinButton->showDisabledState();
        if (button)
            button->stopHighlightingButton();
    }
}
