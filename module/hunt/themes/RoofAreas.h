#pragma once
// The roof areas the city layouts place and zombies use to cross street gaps: jump areas at roof ends,
// landing areas ahead of them and escape places in the gaps. The lagoon's water borders and its layout
// documents place them too.

#include "module/hunt/level/CatchLevel.h"

#include <memory>

class ActionAreaRoofArea;

namespace theme {

/// A jump area over (x, y, width, 100); a zombie in it leaps toward its facing from (x + width, y) when it faces
/// right, else from (x, y). With `roofJumpersOnly` only zombies that may take restricted jumps use it.
std::shared_ptr<ActionAreaRoofArea> addRoofJumpArea(CatchLevel& level, const engine::Vec2& position, float width,
                                                    bool facingRight, bool roofJumpersOnly);
/// A landing area over (x, y, width, 100), also kept in the level's landing list in call order.
std::shared_ptr<ActionAreaRoofArea> addRoofLandingArea(CatchLevel& level, const engine::Vec2& position, float width,
                                                       bool nearLandingAllowed);
/// A roof escape place; a precise one is aimed at without spread.
void addRoofEscapePoint(CatchLevel& level, const engine::Vec2& position, bool precise);

} // namespace theme
