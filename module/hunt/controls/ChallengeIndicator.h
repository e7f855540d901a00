#pragma once
// A challenge icon on its way to the HUD. Until the HUD widgets are built this is the least form: an empty node.

#include "module/util/QVBase.h"

#include <memory>

class ChallengeIndicator : public QVBase<engine::Node> {
public:
    static std::shared_ptr<ChallengeIndicator> createWithType(bool type);
    void activateIcon(bool instant) { active = true; }
    void hideAndRemoveIcon() { removeFromParent(); }

    bool active = false;

protected:
    ChallengeIndicator() = default;
};
