// The water plant: a fixed pipework with a purifier, three tanks that open one after the other and gain a
// top, a mixing animation and a bottom as the level rises, a storage tank and gauges.

#include "module/scenes/home/HomelandPlantViews.h"

#include <string>

#include "engine/render/ParticleSystem.h"

namespace {

// These rows have no level of their own: the build passes them all to ensurePiece from level 1 up.
// Rows anchored at {1, 0.5f} are placed by their right edge, so a stretch moves the far end and
// leaves the joint where it is.
const PlantPiece kPipework[] = {
    {"Image_72_0_0", "waterplant_licence.png", {309, 113}, 0},
    {"Image_3", "waterplant_pipe_wall_connection.png", {-400, -66}, 0},
    {"Image_22_1", "waterplant_pipe_1.png", {-389, -68}, 0, 0.5f},
    {"Image_14_1_2", "waterplant_pipe_double_connection.png", {-368, -61}, 3, 1, 1, 180},
    {"Image_22", "waterplant_pipe_1.png", {63, 101}, 0, 1, 1, 89.722f},
    {"Image_14", "waterplant_pipe_triple_connection.png", {-355, 57}, 11},
    {"Image_29", "waterplant_pipe_2_bottom.png", {-361, -44}, 0, 3.7f, 1, 90, {1, 0.5f}},
    {"Image_29_0", "waterplant_pipe_2_right_1.png", {149, 102}, 4},
    {"Image_29_0_1", "waterplant_purifier.png", {253, -45}, 6},
    {"Image_14_0", "waterplant_pipe_2_highlight.png", {240, -11}, 4, 2.1f, 1, 90, {1, 0.5f}},
    {"Image_14_1", "waterplant_pipe_double_connection.png", {236, 95}, 26, 1, 1, 91.296f},
    {"Image_29_0_1_2", "waterplant_pipe_2_middle_fluid_1.png", {218, 101}, 1, 2.1f, 1, 0, {1, 0.5f}},
    {"Image_29_0_1_2_0", "waterplant_pipe_2_middle_fluid_2.png", {131, 101}, 1, 1, 1, 0, {1, 0.5f}},
    {"Image_14_0_1", "waterplant_pipe_2_right_2.png", {243, 36}, 7, 1, 1, 180},
    {"Image_22_0", "waterplant_pipe_1.png", {-345, 58}, 0, 8.5f, 0.93f, 0, {0, 0.5f}},
    {"Image_22_0_1", "waterplant_pipe_1.png", {-338, 146}, 0, 8.2f, 1.067f, 0, {0, 0.5f}},
    {"Image_14_1_3", "waterplant_pipe_double_connection.png", {56, 64}, 18, -1, 1, 90},
    {"Image_14_1_3_4", "waterplant_pipe_double_connection.png", {-354, 139}, 4},
    {"Image_29_1", "waterplant_pipe_2_bottom.png", {219, 101}, 0, 3.2f, 1, 0, {1, 0.5f}},
    {"Image_29_0_1_2_3", "waterplant_pipe_2_middle_fluid_1.png", {-361, -43}, 0, 1.4f, 1, 90, {1, 0.5f}},
    {"Image_291", "waterplant_pipe_2_middle_fluid_2.png", {-361, 15}, 0, 1, 1, 90, {1, 0.5f}},
    {"Image_14_1_4", "waterplant_pipe_double_connection.png", {56, 139}, 6, -1},
    {"Image_14_0_1_2_3", "waterplant_pipe_2_left.png", {-362, 34}, 3},
    {"Image_29_1_2", "waterplant_pipe_2_bottom.png", {242, -10}, 0, 2.1f, 1, 90, {1, 0.5f}},
    {"Image_29_0_1_2_4", "waterplant_pipe_2_middle_fluid_1.png", {243, -20}, 1, 1.3f, 1, 90, {1, 0.5f}},
    {"Image_14_0_3", "waterplant_pipe_2_highlight.png", {218, 106}, 1, 3.1f, 1, 0, {1, 0.5625f}},
    {"Image_14_0_2_3", "waterplant_pipe_2_highlight.png", {-364, -43}, 1, 3.6f, 1, 90, {1, 0.5f}},
    {"Image_10_0_2", "waterplant_purifier_shadow.png", {248, -115}, 0},
    {"Image_291_0", "waterplant_pipe_2_middle_fluid_2.png", {243, 30}, 0, 1, 1, 90, {1, 0.5f}},
};

/// When a tank part shows, counted from the tank's opening level.
enum class TankStage { Opening, Top, Bottom, UntilTop };

// One part described once for all three tanks; `positions` is indexed by tank, while frame, depth
// and stage are shared.
struct TankPart {
    // Goes into the node name and is tested by value in the build, where 1, 4 and 11 get special
    // treatment. Renumbering a row therefore changes behaviour, and a repeated number would make
    // two parts share a name.
    int part;
    const char* frame;
    engine::Vec2 positions[3];
    int z;
    TankStage stage;
    float rotation = 0.0f;
    engine::Vec2 anchor{0.5f, 0.5f};
};

const TankPart kTankParts[] = {
    {0, "waterplant_pot_shadow.png", {{-281, -126}, {-181, -125}, {-75, -131}}, 3, TankStage::Opening},
    {1, "waterplant_pot_body_fluid_mix_1.png", {{-280, -51}, {-180, -47}, {-80, -48}}, 5, TankStage::Top},
    {2, "waterplant_pot_body_highlight.png", {{-310, -30}, {-210, -29}, {-108, -30}}, 6, TankStage::Opening, 180},
    {3, "waterplant_pot_body.png", {{-327, -20}, {-227, -20}, {-127, -20}}, 4, TankStage::Opening, 0, {0, 0.5f}},
    {4, "waterplant_pot_body_connection.png", {{-286, 119}, {-186, 119}, {-86, 119}}, 7, TankStage::Opening},
    {5, "waterplant_pot_body_top.png", {{-281, 63}, {-181, 63}, {-81, 63}}, 6, TankStage::Top},
    {6, "waterplant_pot_body_bottom.png", {{-279, -116}, {-179, -116}, {-79, -116}}, 6, TankStage::Bottom},
    {7, "waterplant_pot_body_new_circle_bottom_back.png", {{-281, -80}, {-180, -80}, {-81, -79}}, 0, TankStage::Opening},
    {8, "waterplant_pot_body_new_circle_bottom_front.png", {{-281, -94}, {-180, -94}, {-81, -93}}, 7, TankStage::Opening},
    {9, "waterplant_pot_body_new_circle_top_back.png", {{-281, 53}, {-181, 53}, {-81, 53}}, 0, TankStage::Opening},
    {10, "waterplant_pot_body_new_circle_top_front.png", {{-281, 39}, {-181, 39}, {-81, 39}}, 7, TankStage::Opening},
    {11, "waterplant_pot_body_fluid.png", {{-279, -63}, {-180, -63}, {-80, -63}}, 5, TankStage::UntilTop},
};
const engine::Vec2 kBubblePositions[3] = {{-280, -116}, {-180, -116}, {-80, -116}};
const char* const kBubbleNames[3] = {"wgParticle", "wgParticle2", "wgParticle3"};
// Runs one behind the tank index: tank 0 has no suffix and tank 1 has \"_0\", so part 5 of tank 1
// is named Image_g_5_0.
const char* const kTankSuffix[3] = {"", "_0", "_1"};

// Has a first level but no last one: once added, an extra is not hidden again by the build.
struct Extra {
    PlantPiece piece;
    int firstLevel;
};
const Extra kExtras[] = {
    {{"Image_c", "waterplant_tank_shadow.png", {63, -104}, 0}, 7},
    {{"Image_c_1", "waterplant_tank.png", {28, -78}, 6}, 7},
    {{"Image_c_1_2", "waterplant_tank_highlight.png", {34, -55}, 6}, 7},
    {{"Image_59_0", "waterplant_purifier_connection_2.png", {70, 8}, 0}, 4},
    {{"Image_51_0", "waterplant_purifier_gage.png", {282, -8}, 0}, 6},
    {{"Image_51_0_1_2", "waterplant_purifier_gage_pointer.png", {283, 1}, 0}, 6},
    {{"Image_61", "waterplant_tank_gage.png", {80, -10}, 14}, 9},
    {{"Image_61_0", "waterplant_tank_gage_pointer.png", {83, 4}, 14}, 9},
    {{"Image_61_0_1", "waterplant_pot_body_connection_lower.png", {-129, -119}, 14}, 9},
    {{"Image_61_0_1_2", "waterplant_pot_body_connection_lower.png", {-233, -119}, 14}, 9},
};

} // namespace

Homeland_waterPlant* Homeland_waterPlant::Instance()
{
    static Homeland_waterPlant* view = new Homeland_waterPlant();
    return view;
}

// Needs no upper cap on the level, because the tests are all lower bounds and the highest of them
// is 9; level 12 builds the same picture as level 9. It can run again on the same node, since
// one-time work is guarded by name lookups.
void Homeland_waterPlant::buildLevelPictures(int level)
{
    engine::Node* node = plantNode.get();
    if (!node || level < 1)
        return;
    for (const PlantPiece& piece : kPipework)
        ensurePiece(node, piece);
    for (int tank = 0; tank < 3; ++tank) {
        // Tank 0 opens at level 1, tank 1 at level 2 and tank 2 at level 3.
        if (level < tank + 1)
            continue;
        // Three levels after opening, the tank gets its top and mixing animation: level 4 for tank
        // 0, level 6 for tank 2. The bottom follows another three levels later, at 7 to 9.
        const bool mixing = level >= tank + 4;
        for (const TankPart& part : kTankParts) {
            // UntilTop parts pass this test even when the tank is already mixing. They are created
            // like the others and hidden further down, so a first build at a high level ends in
            // the same state as a gradual one.
            const bool shown = part.stage == TankStage::Opening || part.stage == TankStage::UntilTop
                               || (part.stage == TankStage::Top && mixing) || (part.stage == TankStage::Bottom && level >= tank + 7);
            if (!shown)
                continue;
            const std::string name = "Image_g_" + std::to_string(part.part) + kTankSuffix[tank];
            // The middle tank's connection is lifted to 36, above every other depth used for this
            // plant's pieces here; the highest in the pipework is 26.
            const int z = part.part == 4 && tank == 1 ? 36 : part.z;
            const bool isNew = node->getChildByName(name) == nullptr;
            // The piece borrows the characters of `name`, so that string has to stay alive through
            // the call.
            engine::Node* sprite = ensurePiece(node, {name.c_str(), part.frame, part.positions[tank], z, 1, 1, part.rotation, part.anchor});
            // Opacity and animation are set up only on creation. Without this exit each rebuild
            // would start another frame loop on the same sprite.
            if (!sprite || !isNew)
                continue;
            if (part.part == 11)
                sprite->setOpacity(210);
            // The cast is unchecked and relies on ensurePiece having made a sprite for this part.
            if (part.part == 1)
                runFrameLoop(static_cast<engine::Sprite*>(sprite), "waterplant_pot_body_fluid_mix_%d.png", 1, 3, 0.05f);
        }
        // The emitter's name is its duplicate guard, so it must be set before a later build looks
        // for it. A hidden emitter is still found and not made again.
        if (!node->getChildByName(kBubbleNames[tank])) {
            if (auto emitter = createEmitter("weaterbubble.plist")) {
                emitter->setPosition(kBubblePositions[tank]);
                emitter->setName(kBubbleNames[tank]);
                node->addChild(emitter.get(), 4);
            }
        }
        // Has to come after the parts and the emitter are in place, since it hides what the steps
        // above may have just created. The plain fluid and the bubbles give way to the mixing
        // animation.
        if (mixing) {
            hidePiece(node, ("Image_g_11" + std::string(kTankSuffix[tank])).c_str());
            hidePiece(node, kBubbleNames[tank]);
        }
    }
    for (const Extra& extra : kExtras) {
        if (level >= extra.firstLevel)
            ensurePiece(node, extra.piece);
    }
}
