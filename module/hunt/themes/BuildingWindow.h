#pragma once
// The lit windows and neon signs on the fronts of the city's buildings. A few windows switch their light now
// and then; some signs flicker in bursts with an electric rattle, the dragon sign blinks steadily.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <functional>
#include <memory>
#include <string>

namespace theme {

/// Starts a switching window: its countdown at 30 to 400 frames and `step` on the window every 0.1 s, under a
/// schedule key of its own.
void startWindowSwitch(engine::Node& window, float& countdown, std::function<void()> step);
/// One 0.1 s step of a switching window's countdown, which runs down by the frame-rate ratio; at its end it
/// restarts at 100 to 600 and the answer is true: the light flips.
bool windowSwitchDue(float& countdown);

} // namespace theme

enum WindowTypes : int { WindowTypeSmall = 0, WindowTypeTall = 1, WindowTypeWide = 2 };
enum NeonSignTypes : int { NeonSignTypeFood = 0, NeonSignTypeDragon = 1, NeonSignTypeOpen = 2 };

class BuildingWindow : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<BuildingWindow> createWithWindowType(int windowType);
    bool initWithWindowType(int windowType);
    /// One 0.1 s step of the switch countdown; at its end the light flips.
    void tryToChangeWindowGraphics();
    static float windowHeightWithType(int windowType);

    std::string offFrameName;
    std::string onFrameName;
    bool canSwitch = false;
    int windowType = 0;
    bool isOn = false;
    std::shared_ptr<engine::Sprite> windowSprite;
    /// Frames at 60 a second, counted per 0.1 s call.
    float switchCountdown = 0.0f;

protected:
    BuildingWindow() = default;
};

class BuildingNeonSign : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<BuildingNeonSign> createWithSignType(int signType);
    bool initWithSignType(int signType);
    void update(float dt) override;
    /// How many windows of a row the sign covers.
    static int signWidthWithType(int signType);

    std::string offFrameName;
    std::string onFrameName;
    int signType = 0;
    bool isOn = false;
    std::shared_ptr<engine::Sprite> lightSprite;
    float flickerCountdown = 0.0f;
    int flickersLeft = 0;
    bool flickering = false;
    float rattleCooldown = 0.0f;

protected:
    BuildingNeonSign() = default;
};
