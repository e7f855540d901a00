#pragma once
// The zombie wheel of a world area (popup type 33): ten segments of the area's regular zombies; each watched
// video of the area's placement spins it, and the segment that stops under the pointer goes into storage.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"

class ButtonGraphics;
class TextContainer;

struct ZombieWheelReward {
    ZombieWheelReward(int32_t zombie, float chance, int32_t amount) : zombieId(zombie), weight(chance), count(amount) {}
    int32_t zombieId;
    float weight;
    int32_t count;
};

/// The wheels of the areas 0 to 4, built once.
const std::array<std::vector<ZombieWheelReward>, 5>& rewardZombies();
/// "%d/%d": the videos left today and the day's limit of a wheel placement (20 to 24); "0/0" for others.
std::string getADtimes(int32_t placement);

class PopupZombieWheel : public PopupController {
public:
    static constexpr int32_t kPopupType = 33;
    static constexpr int32_t kSpinButtonId = 1;

    static std::shared_ptr<PopupZombieWheel> createWithWorldThemes(int32_t area);
    bool initWithWroldThemes(int32_t area);
    static std::string getZombieHeadFrameName(int32_t zombieId);
    /// The prize of a draw u in [0, 1): the first segment after whose weight u is at or below 0; 0 past them all.
    static int prizeOfDraw(const std::vector<ZombieWheelReward>& rewards, double u);
    /// The turn from the current segment to the prize: eight full turns and the steps between.
    static int turnTo(int current, int prize);

    void StartSpinWheel();
    void SpinFinished(int segment, float angle);
    void tweenCoinsToPlayer(const std::string& frame, const engine::Vec2& start);
    void buttonClicked(int32_t buttonId) override;
    void update(float dt) override;
    /// A spin still running when the wheel closes grants its segment once.
    void animateOut() override;

    std::vector<ZombieWheelReward> rewards;
    int currentSegment = 0;
    bool spinning = false;
    int pendingPrize = -1;
    int32_t placement = 20;
    std::shared_ptr<engine::Sprite> wheel;
    std::shared_ptr<engine::Sprite> pointer;
    std::shared_ptr<ButtonGraphics> spinButton;
    std::shared_ptr<TextContainer> viewsLabel;

protected:
    PopupZombieWheel() = default;

private:
    void grantSegment(int segment);
};
