/*
 * A node that carries one rectangle, which create leaves for the caller to fill.
 */
#pragma once
// A stretch of swamp ground.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <memory>

class LevelMaterialInfo : public QVBase<engine::Node> {
public:
    static std::shared_ptr<LevelMaterialInfo> create();

    engine::Rect rect;

protected:
    LevelMaterialInfo() = default;
};
