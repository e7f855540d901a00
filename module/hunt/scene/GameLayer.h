#pragma once
// The node that holds the playfield; the camera moves it.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <memory>

class GameLayer : public QVBase<engine::Node> {
public:
    /// A layer of the size; the flag is false in the hunt.
    static std::shared_ptr<GameLayer> createWithSize(const engine::Size& size, bool boundsFlag);
    /// A layer with the plain node initialisation.
    static std::shared_ptr<GameLayer> create();
    ~GameLayer() override;

    void updateBounds(const engine::Size& size) { bounds = size; }

    engine::Size bounds;
    bool boundsFlag = false;
    engine::Vec2 layerOffset;

protected:
    GameLayer() = default;
};
