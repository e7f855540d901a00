// The laboratory: three test-pot stations that fill in tier by tier as the plant rises from level 1 to 9,
// each with a bobbing pot body and a particle effect, a test tube from level 4 and pipes from level 7.

#include "module/scenes/home/HomelandPlantViews.h"

#include <string>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ParticleSystem.h"

namespace {

/// 0: present from level 1 in every station; 1 to 3: the station's base tier, tier 2 and tier 3.
struct StationPart {
    // Becomes part of the node name, "Image_g_" plus this number plus the station suffix, so it
    // must be unique in the table: a second row with the same number would find the first row's
    // node and add nothing.
    int part;
    const char* frame;
    int tier;
    // Relative to the station in x only; y is used as it stands. Part 15 of the third station
    // lands at 265 - 6 = 259, -48.
    engine::Vec2 position;
    // One z for each station, from left to right.
    int z[3];
    engine::Vec2 anchor{0.5f, 0.5f};
};

const StationPart kStationParts[] = {
    {4, "Laboratory_pot_sd.png", 0, {-7, -130}, {0, 0, 4}},
    {6, "Laboratory_pot.png", 0, {-3, -120}, {0, 0, 5}},
    {11, "Laboratory_pot_body_d.png", 1, {-12, 8}, {0, 0, 5}},
    {19, "Laboratory_pot_body_c.png", 1, {-3, -32}, {0, 0, 5}},
    {9, "Laboratory_pot_body_a.png", 1, {-2, -88}, {0, 0, 5}},
    {15, "Laboratory_pot_body_h.png", 1, {-6, -48}, {1, 1, 6}},
    {17, "Laboratory_pot_body_f.png", 1, {-3, -62}, {0, 0, 5}},
    {21, "Laboratory_pot_body_b.png", 1, {-3, -108}, {0, 0, 6}},
    {23, "Laboratory_pot_body_j.png", 1, {-3, -33}, {2, 2, 7}},
    {28, "Laboratory_pot_body_g.png", 1, {-3, -33}, {1, 1, 6}},
    {30, "Laboratory_pot_body_e.png", 1, {-3, 26}, {1, 1, 6}},
    {32, "Laboratorycap_rod_z.png", 1, {91, 203}, {0, 0, 5}},
    {34, "Laboratorycap_rod5cnt.png", 1, {88, 192}, {0, 0, 5}, {0.5f, 1.0f}},
    {36, "Laboratorycap_rod6cnt.png", 1, {79, 136}, {1, 1, 6}},
    {38, "Laboratorycap_rod2cnt.png", 1, {27, 164}, {5, 4, 32}},
    {40, "Laboratorycap_rod1cnt.png", 1, {72, 140}, {0, 0, 5}, {0.9166667f, 0.2083333f}},
    {42, "Laboratorycaplitecap1.png", 1, {24, 92}, {1, 1, 6}},
    {421, "Laboratorycaplitecap2.png", 2, {24, 92}, {1, 1, 6}},
    {422, "Laboratorycaplitecap3.png", 3, {24, 92}, {1, 1, 6}},
    {44, "Laboratorycap_rod3cnt.png", 1, {28, 162}, {3, 3, 7}, {0.5f, 1.0f}},
    {47, "Laboratorycaplitecap_0.png", 1, {26, 65}, {2, 2, 8}},
    {48, "Laboratorycaplitecap_4.png", 1, {26, 90}, {0, 0, 5}},
    {50, "Laboratory_pot_body_i.png", 2, {-56, -4}, {2, 2, 7}},
    {51, "Laboratory_pot_body_l.png", 2, {53, -63}, {3, 3, 9}},
    {52, "Laboratory_potRpipe_o.png", 2, {54, -10}, {3, 3, 8}},
    {53, "Laboratory_potRpipe_n1.png", 2, {84, -63}, {4, 4, 9}},
    {54, "Laboratory_potRpipe_m.png", 2, {89, -127}, {0, 0, 5}},
    {55, "Laboratory_pot up1.png", 2, {-1, -133}, {0, 0, 5}},
    {66, "Laboratorycap_rod4cnt.png", 2, {24, 146}, {4, 4, 8}},
    {56, "Laboratory_pot up2.png", 3, {-1, -132}, {0, 0, 6}},
    {60, "Laboratory_pot_p.png", 3, {-77, -84}, {2, 2, 7}},
    {61, "Laboratory_potRpipe_n2.png", 3, {84, -63}, {5, 5, 10}},
    {62, "Laboratorycap_rod_top1.png", 3, {90, 202}, {2, 1, 6}},
};

constexpr float kStationX[3] = {-270.0f, 0.0f, 265.0f};
// Keeps the three copies of a part apart by name, since they all hang in the same plant node: part
// 42 is "Image_g_42", "Image_g_42_0" and "Image_g_42_1".
const char* const kStationSuffix[3] = {"", "_0", "_1"};
// Three above the z of part 15 in the same station (1, 1 and 6), so the particles stay in front of
// the body they bob with.
constexpr int kEmitterZ[3] = {4, 4, 9};

struct LevelPiece {
    PlantPiece piece;
    int level;
};
const LevelPiece kBackdrop{{"Image_88", "Laboratoryblac.png", {-154, 80}, 0}, 1};
const LevelPiece kTestTube{{"Image_124", "Laboratory_testtube.png", {-130, -90}, 0}, 4};
// The name, not the frame, identifies a pipe, so pipes that share a frame still need different
// names. A flipped pipe has to spell out the default scale, rotation and anchor because the flag
// is the last member.
const PlantPiece kPipes[] = {
    {"Image_167", "Laboratorycap_pipe_y.png", {150, 150}, 0},
    {"Image_177", "Laboratorycap_pipe_x.png", {200, 170}, 0},
    {"Image_180", "Laboratorycap_pipe_v.png", {250, 170}, 1},
    {"Image_183", "Laboratorycap_pipe_w.png", {300, 170}, 0, 1, 1, 0, {0.5f, 0.5f}, true},
    {"Image_183_0", "Laboratorycap_pipe_w.png", {340, 170}, 0},
    {"Image_183_1", "Laboratorycap_pipe_w.png", {380, 130}, 0, 1, 1, 0, {0.5f, 0.5f}, true},
    {"Image_202", "Laboratorycap_pipe_w.png", {380, 60}, 0, 1, 1, 0, {0.5f, 0.5f}, true},
    {"Image_183_1_2", "Laboratorycap_pipe_w.png", {380, 0}, 0},
    {"Image_167_0", "Laboratorycap_pipe_y.png", {150, 100}, 0, 1, 1, 90},
    {"Image_180_0", "Laboratorycap_pipe_u.png", {250, -60}, 1, 1, 1, 0, {0.5f, 0.5f}, true},
    {"Image_180_1", "Laboratorycap_pipe_u.png", {340, -60}, 2},
    {"Image_177_0", "Laboratorycap_pipe_x.png", {290, -100}, 0, 2.3f, 1, 90},
    {"Image_216", "Laboratorycap_pipewater_q.png", {170, -130}, 0},
    {"Image_220", "Laboratorycap_pipewater_r.png", {220, -130}, 0},
    {"Image_218", "Laboratorycap_pipewater_t.png", {270, -130}, 1},
    {"Image_200", "Laboratorycap_pipe_w.png", {320, -130}, 0},
    {"Image_2011", "Laboratorycap_pipe_x.png", {360, -130}, 2, 0.6f, 1, 90},
};

/// The pot body's endless bob of ten points.
engine::Action* bob()
{
    using namespace engine;
    // The two moves are relative and cancel out, so the node is back at its start after each 1.8 s
    // pass and doesn't drift, wherever it stands.
    return RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(0.9f, {0.0f, 10.0f})),
                                                  EaseSineInOut::create(MoveBy::create(0.9f, {0.0f, -10.0f}))));
}

} // namespace

Homeland_LaboratoryPlant* Homeland_LaboratoryPlant::Instance()
{
    static Homeland_LaboratoryPlant* view = new Homeland_LaboratoryPlant();
    return view;
}

// Safe to repeat on the same node: each pass walks the whole table, and ensurePiece adds just what
// the node still lacks. A first build at level 9 and a climb from 1 to 9 therefore end with the
// same visible pieces. Without a node, or below level 1, nothing is built, not even the backdrop.
void Homeland_LaboratoryPlant::buildLevelPictures(int level)
{
    engine::Node* node = plantNode.get();
    if (!node || level < 1)
        return;
    // Higher levels keep the picture of level 9, where the last tier of the third station opens.
    const int shown = std::min(level, 9);
    ensurePiece(node, kBackdrop.piece);
    for (int station = 0; station < 3; ++station) {
        const int opens = station + 1;
        for (const StationPart& part : kStationParts) {
            // Stations open one level apart and gain a tier every three levels. For the third
            // station (opens = 3) the tiers start at levels 3, 6 and 9; tier 0 parts start at 1 in
            // all three.
            const int from = part.tier == 0 ? 1 : opens + 3 * (part.tier - 1);
            if (shown < from)
                continue;
            const std::string name = "Image_g_" + std::to_string(part.part) + kStationSuffix[station];
            // Has to be asked before ensurePiece, which creates the node. It keeps a later
            // level-up from stacking a second bob and a second emitter on a body that already has
            // them.
            const bool isNew = node->getChildByName(name) == nullptr;
            const engine::Vec2 position{kStationX[station] + part.position.x, part.position.y};
            engine::Node* sprite = ensurePiece(node, {name.c_str(), part.frame, position, part.z[station], 1, 1, 0, part.anchor});
            if (!sprite || !isNew || part.part != 15)
                continue;
            sprite->runAction(bob());
            if (auto emitter = createEmitter("labparticle.plist")) {
                emitter->setPosition(position);
                node->addChild(emitter.get(), kEmitterZ[station]);
                // The emitter is a sibling of the body, not its child, so it needs a bob of its
                // own, started in the same pass, to move along with it.
                emitter->runAction(bob());
            }
        }
        const std::string suffix = kStationSuffix[station];
        // Part 421 takes over from part 42 at the same position. In a fresh build at a high level
        // both were created just above, so the hiding must follow the loop over the parts.
        if (shown >= opens + 3)
            hidePiece(node, ("Image_g_42" + suffix).c_str());
        // Tier 3 brings 422 in place of 421 and 61 in place of 53. For the first station this
        // happens at level 7, for the third at level 9.
        if (shown >= opens + 6) {
            hidePiece(node, ("Image_g_421" + suffix).c_str());
            hidePiece(node, ("Image_g_53" + suffix).c_str());
        }
    }
    if (shown >= kTestTube.level)
        ensurePiece(node, kTestTube.piece);
    if (shown >= 7) {
        for (const PlantPiece& piece : kPipes)
            ensurePiece(node, piece);
    }
}
