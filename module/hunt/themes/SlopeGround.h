#pragma once
// The ground pieces the beach and the snow share: flat runs hanging from their upper-left corner, blocks of
// one or two steps standing on their lower-left corner, cliff edges with the pit's bushes, and the castaway
// ship on the horizon. Each theme gives its frames and measures (`SlopeLook`).

#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/themes/ThemeShared.h"

#include <functional>
#include <memory>
#include <vector>

namespace theme {

struct GroundBlock {
    int id;
    const char* frame;
    float width;
    float height;
    /// The sprite's anchor height: a third for blocks 100 high, a quarter for blocks 200 high.
    float anchorY;
    std::vector<Polygon> polygons;
};

struct SlopeLook {
    /// "beach" or "snow": frames are "<prefix>_ground_1x0_1.png" and the like.
    const char* prefix;
    /// The block polygons are in metres (else points).
    bool blocksInMetres;
    /// Added to the y of strip, block and cliff sprites.
    float spriteOffsetY;
    /// The colour strip under a run reaches this far below the base line, and further on deep ground.
    float colourDepth;
    float colourDepthDeep;
    /// A ground detail every so many points of a raised run, or of any run on deep ground.
    float detailStep;
    float detailStepDeep;
};

/// The nodes a slope theme builds into and its ground detail maker.
struct SlopeLayers {
    engine::Node* groundNode;
    engine::Node* backgroundNode;
    std::function<std::shared_ptr<engine::Sprite>()> makeDetail;
};

void addFlatGround(CatchLevel& level, const SlopeLook& look, const SlopeLayers& layers, const engine::Vec2& position,
                   float width);
/// An id without a row builds no shape: an empty sprite, a colour strip and a stretch of no width.
void addGroundBlock(CatchLevel& level, const SlopeLook& look, const SlopeLayers& layers,
                    const std::vector<GroundBlock>& rows, int blockId, const engine::Vec2& position, bool flipped);
void addCliff(CatchLevel& level, const SlopeLook& look, const SlopeLayers& layers, const engine::Vec2& position,
              bool groundOnLeft);
/// The ship crosses the horizon at 30 points a second, rocking, from 0.7 of one border to 0.7 of the other.
void createCastAway(const LevelInfo& info, engine::Node* parent, const char* holderFrame, const char* waterFrame,
                    const char* shipFrame);
/// Sways forever between the two skews, the seconds each way, eased.
void sway(const std::shared_ptr<engine::Node>& node, float skew, float seconds);
/// Scales forever between the two sizes, 2 s each way, eased.
void breathe(const std::shared_ptr<engine::Node>& node, float x1, float y1, float x2, float y2);
/// Area 7666 lets the zombie that touches it throw again.
void letZombieThrowAgain(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor);

} // namespace theme
