#pragma once
// The dots of an actor's health. Until the HUD widgets are built this is the least form: an empty node.

#include "module/util/QVBase.h"

#include <memory>

class HealthBar : public QVBase<engine::Node> {
public:
    static std::shared_ptr<HealthBar> create();

protected:
    HealthBar() = default;
};
