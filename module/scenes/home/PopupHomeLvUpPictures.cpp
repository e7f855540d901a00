// The small still picture of each plant beside the level-up popup's view; only the power plant's moves.

#include "module/scenes/home/PopupHomeLvUp.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInterval.h"
#include "module/scenes/home/HomelandPlantViews.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {

// One sprite of a still picture. The optional fields come last, so a row may leave out anchor and
// rotation; a row that needs a rotation has to spell out the anchor too, as the highlight in
// kWater does.
struct Piece {
    const char* frame;
    engine::Vec2 position;
    // Draw order inside the picture; pieces with equal z are drawn in the order of their rows.
    int z;
    const char* name;
    // The point of the sprite that lands on position, as a fraction of its size; the default is
    // the middle.
    engine::Vec2 anchor{0.5f, 0.5f};
    float rotation = 0.0f;
};

const Piece kSmelting[] = {
    {"smelting_pot_3.png", {2, 4}, 0, "Image_g_02_0"},
    {"smelting_pot_railing_2.png", {2, -87}, 1, "Image_g_1_0"},
    {"smelting_pot_magma_1.png", {2, 90}, 6, "Image_g_2_0"},
};

// Many rows share z 0, so moving a row can change what covers what. The two rods with an anchor y
// of 1 are placed by their upper end.
const Piece kLaboratory[] = {
    {"Laboratory_pot_sd.png", {-7, -130}, 0, "Image_g_4_0"},
    {"Laboratory_pot.png", {-3, -120}, 0, "Image_g_6_0"},
    {"Laboratory_pot_body_d.png", {-12, 8}, 0, "Image_g_11_0"},
    {"Laboratory_pot_body_c.png", {-3, -32}, 0, "Image_g_19_0"},
    {"Laboratory_pot_body_a.png", {-2, -88}, 0, "Image_g_9_0"},
    {"Laboratory_pot_body_h.png", {-6, -48}, 1, "Image_g_15_0"},
    {"Laboratory_pot_body_f.png", {-3, -62}, 0, "Image_g_17_0"},
    {"Laboratory_pot_body_b.png", {-3, -108}, 0, "Image_g_21_0"},
    {"Laboratory_pot_body_j.png", {-3, -33}, 2, "Image_g_23_0"},
    {"Laboratory_pot_body_g.png", {-3, -33}, 1, "Image_g_28_0"},
    {"Laboratory_pot_body_e.png", {-3, 26}, 1, "Image_g_30_0"},
    {"Laboratorycap_rod_z.png", {91, 203}, 0, "Image_g_32_0"},
    {"Laboratorycap_rod5cnt.png", {88, 192}, 0, "Image_g_34_0", {0.5f, 1.0f}},
    {"Laboratorycap_rod6cnt.png", {79, 136}, 1, "Image_g_36_0"},
    {"Laboratorycap_rod2cnt.png", {27, 164}, 4, "Image_g_38_0"},
    {"Laboratorycap_rod1cnt.png", {72, 140}, 0, "Image_g_40_0", {0.9166667f, 0.2083333f}},
    {"Laboratorycaplitecap3.png", {24, 92}, 1, "Image_g_422_0"},
    {"Laboratorycap_rod3cnt.png", {28, 162}, 3, "Image_g_44_0", {0.5f, 1.0f}},
    {"Laboratorycaplitecap_0.png", {26, 65}, 2, "Image_g_47_0"},
    {"Laboratorycaplitecap_4.png", {26, 90}, 0, "Image_g_48_0"},
    {"Laboratory_pot_body_i.png", {-56, -4}, 2, "Image_g_50_0"},
    {"Laboratory_pot_body_l.png", {53, -63}, 3, "Image_g_51_0"},
    {"Laboratory_potRpipe_o.png", {54, -10}, 3, "Image_g_52_0"},
    {"Laboratory_potRpipe_m.png", {89, -127}, 0, "Image_g_54_0"},
    {"Laboratory_pot up1.png", {-1, -133}, 0, "Image_g_55_0"},
    {"Laboratory_pot up2.png", {-1, -132}, 0, "Image_g_56_0"},
    {"Laboratory_pot_p.png", {-77, -84}, 2, "Image_g_60_0"},
    {"Laboratory_potRpipe_n2.png", {84, -63}, 5, "Image_g_61_0"},
    {"Laboratorycap_rod_top1.png", {90, 202}, 1, "Image_g_62_0"},
    {"Laboratorycap_rod4cnt.png", {24, 146}, 4, "Image_g_66_0"},
};

// The back parts of the two rings have z 0 and the front parts z 7, with the body at z 4 between
// them, so the rings seem to run round it. The body is anchored at its left edge, so its x of -127
// cannot be compared with the others near -81.
const Piece kWater[] = {
    {"waterplant_pot_body_fluid_mix_1.png", {-80, -48}, 5, "Image_g_1_1"},
    {"waterplant_pot_body_highlight.png", {-108, -30}, 6, "Image_g_2_1", {0.5f, 0.5f}, 180},
    {"waterplant_pot_body.png", {-127, -20}, 4, "Image_g_3_1", {0.0f, 0.5f}},
    {"waterplant_pot_body_connection.png", {-86, 119}, 7, "Image_g_4_1"},
    {"waterplant_pot_body_top.png", {-81, 63}, 6, "Image_g_5_1"},
    {"waterplant_pot_body_bottom.png", {-79, -116}, 6, "Image_g_6_1"},
    {"waterplant_pot_body_new_circle_bottom_back.png", {-81, -79}, 0, "Image_g_7_1"},
    {"waterplant_pot_body_new_circle_bottom_front.png", {-81, -93}, 7, "Image_g_8_1"},
    {"waterplant_pot_body_new_circle_top_back.png", {-81, 53}, 0, "Image_g_9_1"},
    {"waterplant_pot_body_new_circle_top_front.png", {-81, 39}, 7, "Image_g_10_1"},
};

// Separate from the integer kArsenal in PopupHomeLvUp.cpp: both are in unnamed namespaces, so the
// names do not clash. Frames used twice stand left and right of about x -76, under different
// names.
const Piece kArsenal[] = {
    {"Weapons_base__yy.png", {-70, -157}, 0, "Image_10"},
    {"Weapons_base.png", {-75, -134}, 3, "Image_16"},
    {"Weapons_arrow_bottom.png", {-75, -70}, 4, "Image_20"},
    {"Weapons_arrow_bottom_z4.png", {-88, -26}, 8, "Image_84"},
    {"Weapons_arrow_bottom_z4.png", {-63, -26}, 8, "Image_84_0"},
    {"Weapons_arrow_mid.png", {-76, 15}, 7, "Image_139"},
    {"Weapons_base_h1.png", {-114, -149}, 6, "Image_133"},
    {"Weapons_base_h1.png", {-37, -149}, 5, "Image_133_0"},
    {"Weapons_base_h2.png", {-47, -116}, 0, "Image_64_0"},
    {"Weapons_base_h2.png", {-108, -117}, 0, "Image_64"},
    {"Weapons_arrow_top.png", {-76, 78}, 5, "Image_87"},
    {"Weapons_arrow_top_z.png", {-75, 82}, 7, "Image_87_1"},
};

// N is deduced from the array, so rows can be added without a count to keep in step. A sprite that
// cannot be created is left out and the rest of the picture still appears.
template <std::size_t N>
void addPieces(engine::Sprite* picture, const Piece (&pieces)[N])
{
    for (const Piece& piece : pieces) {
        if (auto sprite = QVUtils::createSprite(piece.frame, piece.position)) {
            sprite->setAnchorPoint(piece.anchor);
            sprite->setRotation(piece.rotation);
            sprite->setName(piece.name);
            picture->addChild(sprite.get(), piece.z);
        }
    }
}

// The sprites placed by add share one z, so the order of the calls is the order of drawing: the
// back of the large pot must come before its front, and the small pot's battery before its lid.
std::shared_ptr<engine::Node> powerPlantPieces()
{
    using namespace engine;
    auto node = qv_adopt(Node::create());
    const auto add = [&](const std::string& frame, const Vec2& position) {
        auto sprite = QVUtils::createSprite(frame, position);
        if (sprite)
            node->addChild(sprite.get());
        return sprite;
    };
    add("powerplant_base.png", {15, 26});
    add("powerplant_base_console.png", {-88, 112});
    if (auto temp = add("powerplant_base_console_temp.png", {-100, 120})) {
        // The anchor in the middle of the right edge holds that edge still while the width shrinks
        // to 0 over 2 seconds; the step of zero length then restores the full width for the next
        // round.
        if (auto mask = QVUtils::createSprite("powerplant_base_console_mask.png", {29, 14}, 1.0f, {1.0f, 0.5f})) {
            temp->addChild(mask.get());
            mask->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(2.0f, 0.0f, 1.0f), ScaleTo::create(0.0f, 1.0f, 1.0f))));
        }
    }
    add("powerplant_largepot_body_back.png", {-18, 102});
    add("powerplant_largepot_body_front_3.png", {-4, 99});
    add("powerplant_largepot_lid_3.png", {-4, 191});
    add("powerplant_largepot_top_3.png", {-3, 243});
    add("powerplant_smallpot_body_3.png", {67, 49});
    if (auto battery = add("powerplant_smallpot_body_battery_buttom.png", {67, 50}))
        HomelandPlantViewBase::runFrameLoop(battery.get(), "powerplant_smallpot_body_battery_%d.png", 0, 5, 1.0f);
    add("powerplant_smallpot_lid_3.png", {67, 84});
    add("powerplant_smallpot_connection.png", {55, 113});
    add("powerplant_smallpot_connection_wire_3.png", {58, 111});
    return node;
}

} // namespace

std::shared_ptr<engine::Sprite> PopupHomeLvUp::createMachineImageWithMachineInfo(int32_t plant)
{
    // An empty sprite carries the pieces. Its scale of 0.65 applies to their offsets too, and its
    // corner anchor makes its position their origin: the magma at (2, 90), with the picture at
    // (-330, -10), ends up at (-328.7, 48.5).
    auto picture = QVUtils::createSprite("empty_popup.png", {0.0f, 0.0f}, 0.65f, {0.0f, 0.0f});
    if (!picture)
        return nullptr;
    // One place per plant, in the order of the plant numbers. The default case returns before this
    // is indexed, so an unknown plant gives an empty picture at the origin.
    static const engine::Vec2 kPlaces[] = {{-330, -90}, {-330, -10}, {-330, -5}, {-280, -5}, {-280, 0}};
    switch (plant) {
    case 0: {
        auto pieces = powerPlantPieces();
        picture->addChild(pieces.get());
        break;
    }
    case 1: addPieces(picture.get(), kSmelting); break;
    case 2: addPieces(picture.get(), kLaboratory); break;
    case 3: addPieces(picture.get(), kWater); break;
    case 4: addPieces(picture.get(), kArsenal); break;
    default: return picture;
    }
    picture->setPosition(kPlaces[plant]);
    return picture;
}
