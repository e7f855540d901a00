#pragma once
// The floating coin label. Until the HUD widgets are built this is the least form: an empty node.

#include "module/util/QVBase.h"

#include <memory>

class CoinCollectIndicator : public QVBase<engine::Node> {
public:
    static std::shared_ptr<CoinCollectIndicator> create();
    void addCoinWithNumber(int amount) { coins += amount; }

    int coins = 0;

protected:
    CoinCollectIndicator() = default;
};
