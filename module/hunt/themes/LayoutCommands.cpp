/*
 * Checks placement commands and moves them sideways before a theme level receives them. The runner
 * asks for a refusal reason ahead of each placement and skips the command if there is one, while
 * long levels shift whole segments first. Both depend on what a and b mean for the operation.
 */
#include "module/hunt/themes/LayoutCommands.h"

namespace layout {

namespace {

/// Farther than any layout reaches: the widest levels span about -9000 to 12000, and the showcase row of level
/// 211 runs on to about 446000.
constexpr float kFarthest = 500000.0f;

bool usable(float value) { return std::isfinite(value) && std::fabs(value) <= kFarthest; }

bool hasSecondPoint(LayoutOp op) { return op == LayoutOp::DebugLine || op == LayoutOp::ShipAvoid; }

// Operations whose a and b are sizes. Lines and ship-avoid stretches are absent because theirs are
// coordinates, which may be negative.
bool hasWidth(LayoutOp op)
{
    switch (op) {
    case LayoutOp::Flat:
    case LayoutOp::Deco:
    case LayoutOp::Fly:
    case LayoutOp::Crawl:
    case LayoutOp::CustomArea:
    case LayoutOp::CirclingHazard:
    case LayoutOp::ElementType:
    case LayoutOp::Building:
    case LayoutOp::Roof:
    case LayoutOp::RoofJump:
    case LayoutOp::RoofLanding:
    case LayoutOp::Dock:
    case LayoutOp::WaterHazard:
    case LayoutOp::JellyFishArea:
    case LayoutOp::SharkArea:
    case LayoutOp::BottomFishArea: return true;
    default: return false;
    }
}

} // namespace

Layout shifted(const Layout& commands, float dx)
{
    Layout moved = commands;
    for (LayoutCommand& command : moved) {
        command.x += dx;
        // Here a is the second point's x; elsewhere it may be a width, which must not move. A line
        // from 0 to 300 shifted by 500 runs from 500 to 800.
        if (hasSecondPoint(command.op))
            command.a += dx;
    }
    return moved;
}

const char* refusal(const LayoutCommand& command)
{
    if (!usable(command.x) || !usable(command.y) || !usable(command.a) || !usable(command.b))
        return "a value is not a number or lies beyond every level";
    if (hasWidth(command.op) && (command.a < 0.0f || command.b < 0.0f))
        return "a negative width or height";
    if (command.op == LayoutOp::DecorationItem && !command.frame)
        return "a decoration without a frame";
    return nullptr;
}

} // namespace layout
