// The pipes that join every bought machine to the counter, and the path its products follow: up the
// machine's pipe, along its row to the main pipe, up to row 1, along row 1 to the exit and up to the counter.

#include "module/scenes/factory/KioskScene.h"

#include <cmath>

#include "module/scenes/factory/ZombieMachine.h"
#include "module/util/QVUtils.h"

namespace {

// The frames of a straight pipe are 30 points long.
constexpr float kPipePieceLength = 30.0f;

float pipeRotation(const engine::Vec2& from, const engine::Vec2& to)
{
    return std::atan2(from.y - to.y, from.x - to.x) * -57.29578f - 90.0f;
}

MachineIds leftMachineOfRow(int row)
{
    if (row == 6)
        return static_cast<MachineIds>(17);
    return static_cast<MachineIds>(3 * (row - 1) + 1);
}

} // namespace

void KioskScene::createPipeHoleToPosition(const engine::Vec2& position)
{
    if (auto hole = QVUtils::createSprite("pipe_hole.png", position))
        pipeParent(0)->addChild(hole.get(), 0);
}

void KioskScene::createPipeTurnToPosition(const engine::Vec2& position, float rotation)
{
    if (auto turn = QVUtils::createSprite("pipe_turn.png", position)) {
        turn->setRotation(rotation);
        pipeParent(3)->addChild(turn.get(), 3);
    }
}

void KioskScene::createPipeTCrossToPosition(const engine::Vec2& position, float rotation)
{
    if (auto cross = QVUtils::createSprite("pipe_t_turn.png", position)) {
        cross->setRotation(rotation);
        pipeParent(3)->addChild(cross.get(), 3);
    }
}

void KioskScene::createPipeFromPosition(const engine::Vec2& from, const engine::Vec2& to)
{
    const float length = from.distance(to) / kPipePieceLength;
    const float rotation = pipeRotation(from, to);
    for (const auto& [frame, z] : {std::pair<const char*, int>{"pipe_bg.png", 0}, {"pipe_front.png", 2}})
        if (auto piece = QVUtils::createSprite(frame, from, 1.0f, {0.5f, 0.0f})) {
            piece->setScaleY(length);
            piece->setRotation(rotation);
            pipeParent(z)->addChild(piece.get(), z);
        }
}

engine::Node* KioskScene::pipeParent(int z)
{
    if (pipeRowBeingLaid < 1 || pipeRowBeingLaid > kRowCount)
        return pipeLayer.get();
    // Backs and holes under the products, fronts over them, junctions over everything: one holder each.
    const int layer = z >= 3 ? 2 : z >= 2 ? 1 : 0;
    auto& holder = rowPipeHolders[pipeRowBeingLaid - 1][layer];
    if (!holder) {
        const float base = machineRowY + static_cast<float>(pipeRowBeingLaid - 1) * machineRowSpacing;
        // Row 1 also holds the exit pipe that rises to the counter.
        const float top = pipeRowBeingLaid == 1 ? 0.0f : base + rowPipeOffsetY + 40.0f;
        holder = addViewBand(pipeLayer.get(), z, top, base + 100.0f);
    }
    return holder ? holder.get() : pipeLayer.get();
}

void KioskScene::createPipesForMachine(MachineIds id)
{
    const auto machine = machineWithId(id);
    if (!machine || !pipeLayer)
        return;
    const int row = rowNumberWithMachineId(id);
    pipeRowBeingLaid = row;
    const std::shared_ptr<void> laid(nullptr, [this](void*) { pipeRowBeingLaid = 0; });
    const float k = static_cast<float>(row - 1);
    const engine::Vec2 at = machine->getPosition();
    const float px = at.x + pipeOffsetX;
    const float base = machineRowY + k * machineRowSpacing;
    const float line = base + rowPipeOffsetY;
    createPipeHoleToPosition({px, base + pipeHoleOffsetY});
    createPipeFromPosition({px, at.y + pipeStartOffsetY}, {px, line - pipeJointSize});
    if (id == leftMachineOfRow(row))
        createPipeTurnToPosition({px, line}, 0.0f);
    else
        createPipeTCrossToPosition({px, line}, 0.0f);
    if (rowPipesBuilt[row - 1])
        return;
    rowPipesBuilt[row - 1] = true;
    // The row's shared pipes start at its left machine, bought or not.
    const auto left = machineWithId(leftMachineOfRow(row));
    const float lx = (left ? left->getPositionX() : at.x) + pipeOffsetX;
    createPipeFromPosition({lx + pipeJointSize, line}, {mainPipeX - pipeJointSize, line});
    if (row > 1) {
        createPipeTCrossToPosition({mainPipeX, line}, 90.0f);
        return;
    }
    createPipeFromPosition({exitPipeX, line}, {exitPipeX, -40.0f});
    createPipeTCrossToPosition({exitPipeX, line}, 180.0f);
    createPipeTurnToPosition({mainPipeX, line}, 90.0f);
    // The main pipe runs past every row, so it stays in view wherever the world is.
    pipeRowBeingLaid = 0;
    createPipeFromPosition({mainPipeX, line - pipeJointSize}, {mainPipeX, -96000.0f});
}

std::vector<engine::Vec2> KioskScene::movePointArrayWithMachineId(MachineIds id) const
{
    const auto machine = machineWithId(id);
    if (!machine)
        return {};
    const int row = rowNumberWithMachineId(id);
    const float J = pipeJointSize;
    const float px = machine->getPositionX() + pipeOffsetX;
    const float line = machineRowY + static_cast<float>(row - 1) * machineRowSpacing + rowPipeOffsetY;
    const float line1 = machineRowY + rowPipeOffsetY;
    std::vector<engine::Vec2> path{{px, machine->getPositionY() + pipeStartOffsetY}};
    if (row == 1 && id == 3) {
        path.push_back({px, line1});
        path.push_back({px - J, line1});
    } else if (row == 1) {
        path.push_back({px, line1 - J});
        path.push_back({px + J, line1});
    } else {
        path.insert(path.end(), {{px, line - J}, {px + J, line}, {mainPipeX - J, line}, {mainPipeX, line + J}, {mainPipeX, line1 - J},
                                 {mainPipeX - J, line1}});
    }
    path.push_back({exitPipeX, line1});
    path.push_back({exitPipeX, -15.0f});
    return path;
}
