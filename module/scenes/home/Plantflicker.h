#pragma once
// The soft pulsing glow behind a plant whose output is ready: four glow sprites started 0.4 s apart so
// that their pulses overlap. Stopping lets each sprite finish its pulse before it goes dark.

#include <memory>
#include <vector>

#include "engine/render/Scale9Sprite.h"
#include "module/util/QVBase.h"

class Plantflicker : public QVBase<engine::Node> {
public:
    static constexpr int kGlowCount = 4;
    static constexpr float kLaunchInterval = 0.4f;

    static std::shared_ptr<Plantflicker> create();
    ~Plantflicker() override;
    bool init() override;

    /// Starts the glow; does nothing while a sprite is still pulsing or winding down.
    void fstarAction();
    /// Asks the glow to stop: each sprite goes dark at the end of its current pulse.
    void fstopAction() { stopRequested = true; }
    /// The launch timer's tick: the next idle sprite starts pulsing.
    void TimerCallback(float dt);
    /// The end of one pulse of a glow sprite.
    void MoveFinished(engine::Node* sprite);

    /// The idle sprites, in launch order.
    std::vector<engine::Scale9Sprite*> pool;
    /// Every glow sprite, idle or not.
    std::vector<engine::Scale9Sprite*> glows;
    bool stopRequested = false;

protected:
    Plantflicker() = default;
};
