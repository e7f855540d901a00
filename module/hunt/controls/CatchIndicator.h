#pragma once
// The catch or multi-catch badge. Until the HUD widgets are built this is the least form: an empty node.

#include "module/util/QVBase.h"

#include <memory>

class CatchIndicator : public QVBase<engine::Node> {
public:
    static std::shared_ptr<CatchIndicator> createWithCount(int count);

    int count = 0;

protected:
    CatchIndicator() = default;
};
