#pragma once
// The rows of dots over the player or a zombie with hit points: one per point, twelve places at most, later
// points drawn over the first ones.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

class HealthBar : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<HealthBar> create();
    bool init() override;

    /// Builds the dots once; nothing after removal.
    void createHealhBarWithMaxHealth(int maxHealth, bool red);
    void updateCurrentHealthWithHealth(int health);
    void Resurrection();
    void removeHealthBar();

    bool isRed = false;
    bool isSetUp = false;
    int maxHealth = 0;
    int currentHealth = 0;
    std::vector<std::shared_ptr<engine::Sprite>> healthDots;
    bool isRemoved = false;

protected:
    HealthBar() = default;
};
