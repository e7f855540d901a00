#pragma once
// The lit windows and neon signs on the fronts of the city's buildings. A few windows switch their light now
// and then; some signs flicker in bursts with an electric rattle, the dragon sign blinks steadily.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>

/// A window that may switch its light now and then: the city's house windows and the lagoon's shore windows.
class SwitchingWindow : public QVBase<engine::Sprite> {
public:
    /// One 0.1 s step of the switch countdown, which runs down by the frame-rate ratio; at its end it restarts
    /// at 100 to 600 and the light flips.
    void tryToChangeWindowGraphics();

    std::string offFrameName;
    std::string onFrameName;
    bool canSwitch = false;
    int windowType = 0;
    bool isOn = false;
    std::shared_ptr<engine::Sprite> windowSprite;
    /// Frames at 60 a second, counted per 0.1 s call.
    float switchCountdown = 0.0f;

protected:
    SwitchingWindow() = default;
    /// The countdown at 30 to 400 and the step every 0.1 s under a schedule key of its own.
    void startSwitching();
    /// After the light flipped and the picture shows it.
    virtual void lightChanged() {}
};

enum WindowTypes : int { WindowTypeSmall = 0, WindowTypeTall = 1, WindowTypeWide = 2 };
enum NeonSignTypes : int { NeonSignTypeFood = 0, NeonSignTypeDragon = 1, NeonSignTypeOpen = 2 };

class BuildingWindow : public SwitchingWindow {
public:
    static std::shared_ptr<BuildingWindow> createWithWindowType(int windowType);
    bool initWithWindowType(int windowType);
    static float windowHeightWithType(int windowType);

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
