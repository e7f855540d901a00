/*
 * Draws windows and neon signs as an "on" and an "off" frame of one sprite and swaps the two by
 * countdowns scaled with the frame rate. A window rolls its state and whether it may switch when
 * it is made, and only a switching one starts a timer. Signs take an update on each frame and
 * return early from it unless they flicker. In both, isOn is flipped first and the frame is then
 * chosen from it, so the picture follows the state.
 */
#include "module/hunt/themes/BuildingWindow.h"

#include "module/hunt/themes/ThemeShared.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

namespace {

void showFrame(const std::shared_ptr<engine::Sprite>& sprite, const std::string& frame)
{
    if (sprite)
        VorbelUtil::changeFrameForSprite(sprite.get(), frame);
}

} // namespace

void SwitchingWindow::startSwitching()
{
    switchCountdown = static_cast<float>(theme::randomFrom(30, 400));
    // The key joins the time and this object's address, so windows made at the same moment still
    // get separate timers.
    schedule([this](float) { tryToChangeWindowGraphics(); }, 0.1f,
             QVUtils::sprintf("tryToChandeWindowGraphics%F", TimerController::currentTimeStamp()) +
                 QVUtils::sprintf("_%p", static_cast<void*>(this)));
}

void SwitchingWindow::tryToChangeWindowGraphics()
{
    switchCountdown -= FPSManager::sharedManager()->FPSRatio();
    if (switchCountdown > 0.0f)
        return;
    // With a frame-rate ratio of 1, a countdown of 100 to 600 at one step per 0.1 s means 10 to 60
    // seconds between flips.
    switchCountdown = static_cast<float>(theme::randomFrom(100, 600));
    isOn = !isOn;
    showFrame(windowSprite, isOn ? onFrameName : offFrameName);
    lightChanged();
}

std::shared_ptr<BuildingWindow> BuildingWindow::createWithWindowType(int type)
{
    return qv_engine_allocator<BuildingWindow>::allocWith([&](BuildingWindow& made) { return made.initWithWindowType(type); });
}

float BuildingWindow::windowHeightWithType(int type)
{
    switch (type) {
    case WindowTypeSmall: return 84.0f;
    case WindowTypeTall: return 136.0f;
    // The wide type and any unknown one share this height, just as they share style 3 below.
    default: return 124.0f;
    }
}

bool BuildingWindow::initWithWindowType(int type)
{
    if (!init())
        return false;
    setAnchorPoint({0.0f, 0.0f});
    windowType = type;
    canSwitch = true;
    const int style = type == WindowTypeSmall ? 1 : type == WindowTypeTall ? 2 : 3;
    offFrameName = QVUtils::sprintf("city_building_window_%d_1.png", style);
    onFrameName = QVUtils::sprintf("city_building_window_%d_2.png", style);
    if (style == 3)
        canSwitch = false;
    // Style 3 never switches; of the other two styles about one window in five keeps canSwitch.
    if (theme::uniform() < 0.8f)
        canSwitch = false;
    isOn = theme::uniform() < 0.25f;
    windowSprite = QVUtils::createSprite(isOn ? onFrameName : offFrameName);
    if (windowSprite)
        addChild(windowSprite.get());
    if (canSwitch)
        startSwitching();
    return true;
}

std::shared_ptr<BuildingNeonSign> BuildingNeonSign::createWithSignType(int type)
{
    return qv_engine_allocator<BuildingNeonSign>::allocWith([&](BuildingNeonSign& made) { return made.initWithSignType(type); });
}

int BuildingNeonSign::signWidthWithType(int type)
{
    return type == NeonSignTypeFood || type == NeonSignTypeOpen ? 2 : 3;
}

bool BuildingNeonSign::initWithSignType(int type)
{
    if (!init())
        return false;
    setAnchorPoint({0.0f, 0.0f});
    signType = type;
    const char* name = type == NeonSignTypeFood ? "food" : type == NeonSignTypeOpen ? "open" : "dragon";
    offFrameName = QVUtils::sprintf("city_neonsign_%s_1.png", name);
    onFrameName = QVUtils::sprintf("city_neonsign_%s_2.png", name);
    if (auto board = QVUtils::createSprite(QVUtils::sprintf("city_neonsign_%s.png", name)))
        addChild(board.get());
    isOn = false;
    float litChance = 0.8f;
    // Half of the signs flicker, and those start lit a third of the time; steady ones are lit four
    // times in five and keep that state for good.
    if (theme::uniform() < 0.5f) {
        flickering = true;
        litChance = 0.33f;
    }
    if (theme::uniform() < litChance)
        isOn = true;
    // The dragon sign blinks whatever the roll above said, but keeps the lit chance that came with
    // the roll.
    if (type != NeonSignTypeFood && type != NeonSignTypeOpen)
        flickering = true;
    lightSprite = QVUtils::createSprite(isOn ? onFrameName : offFrameName);
    if (lightSprite)
        addChild(lightSprite.get());
    flickerCountdown = static_cast<float>(theme::randomFrom(30, 60));
    flickersLeft = 1;
    scheduleUpdate();
    return true;
}

void BuildingNeonSign::update(float)
{
    if (!flickering)
        return;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (rattleCooldown >= 0.0f)
        rattleCooldown -= ratio;
    flickerCountdown -= ratio;
    if (flickerCountdown > 0.0f)
        return;
    const bool dragon = signType != NeonSignTypeFood && signType != NeonSignTypeOpen;
    if (dragon) {
        flickerCountdown = 120.0f;
    } else {
        // Flickers may come 2 to 7 frames apart, so the cooldown of 12 keeps the rattles from
        // piling up.
        if (rattleCooldown <= 0.0f) {
            const char* file = theme::uniform() < 0.6f ? "neon_rattle_1.aifc" : "neon_rattle_2.aifc";
            const float volume = VorbelMathUtil::randomFloatFrom(0.2f, 0.7f);
            const float pitch = VorbelMathUtil::randomFloatFrom(0.7f, 1.3f);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, volume, getPosition(), pitch);
            rattleCooldown = 12.0f;
        }
        if (flickersLeft < 1) {
            const int c = theme::randomFrom(2, 12);
            // Rounded up to an odd count, 3 to 13. With the flip that starts the long wait this
            // makes an even number of flips per round, so the sign rests in the same state each
            // time. The initial count of 1 fits this too: two flips come before the first long
            // wait, so a sign that began lit rests lit.
            flickersLeft = c % 2 == 1 ? c : c + 1;
            flickerCountdown = static_cast<float>(theme::randomFrom(60, 360));
        } else {
            --flickersLeft;
            flickerCountdown = static_cast<float>(theme::randomFrom(2, 7));
            if (theme::uniform() < 0.2f)
                flickerCountdown = static_cast<float>(theme::randomFrom(20, 30));
        }
    }
    isOn = !isOn;
    showFrame(lightSprite, isOn ? onFrameName : offFrameName);
}
