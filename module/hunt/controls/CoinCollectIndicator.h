#pragma once
// The floating coin counter: sums the coins of a run of pickups over the player until it flies to the cash
// counter.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

namespace engine {
class Label;
}

class ChallengeIndicator;

class CoinCollectIndicator : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<CoinCollectIndicator> create();
    bool init() override;
    void update(float dt) override;

    /// One picked-up amount: its number rises into the total.
    void addCoinWithNumber(int amount);
    /// Merges an arrived number into the total.
    void labelTweened(engine::Label* label);
    /// Hands the challenge pointer to the HUD's queue.
    void tweenToCurrencyLabelStarted();

    int32_t coinTotal = 0;
    std::shared_ptr<engine::Label> totalLabel;
    std::shared_ptr<engine::Sprite> coinHolder;
    std::shared_ptr<ChallengeIndicator> challengeIndicator;

protected:
    CoinCollectIndicator() = default;

private:
    void placeCoinHolder();
};
