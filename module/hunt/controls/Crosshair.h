#pragma once
// The aiming crosshair. Until the HUD widgets are built this is the least form: an empty node.

#include "module/util/QVBase.h"

#include <memory>

class Crosshair : public QVBase<engine::Node> {
public:
    static std::shared_ptr<Crosshair> create();
    void updateExperimentalControls(bool on) { experimental = on; }
    void hideCrosshair(bool reset) { setVisible(false); }

    bool experimental = false;

protected:
    Crosshair() = default;
};
