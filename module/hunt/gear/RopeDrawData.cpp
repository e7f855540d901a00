/*
 * Builds a rope segment as an empty sprite that carries a row of small rope sprites as children.
 * Only the pieces are made here; body and joints stay unset for the caller to fill.
 */
#include "module/hunt/gear/RopeDrawData.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<RopeDrawData> RopeDrawData::createWithRopePosition(const engine::Vec2& position, float length,
                                                                   int subPieceCount)
{
    return qv_engine_allocator<RopeDrawData>::allocWith([&](RopeDrawData& made) {
        return hunt_sprites::initWithFrameOrEmpty(made, "empty.png") &&
            made.initWithRopePosition(position, length, subPieceCount);
    });
}

bool RopeDrawData::initWithRopePosition(const engine::Vec2& position, float length, int subPieceCount)
{
    setAnchorPoint({0.0f, 0.0f});
    ropePosition = position;
    pieceLength = length;
    // Detaches the old pieces first, so a repeated init does not leave them drawn.
    for (const auto& piece : ropePieces)
        piece->removeFromParent();
    ropePieces.clear();
    for (int i = 0; i < subPieceCount; ++i) {
        auto piece = hunt_sprites::spriteOrEmpty("rope_piece_1x1.png");
        // A blank sprite stands in for a missing picture, keeping ropePieces at exactly
        // subPieceCount entries.
        if (!piece)
            piece = qv_adopt(engine::Sprite::create());
        piece->setOpacity(255);
        piece->setAnchorPoint({0.0f, 0.5f});
        addChild(piece);
        ropePieces.push_back(piece);
    }
    return true;
}
