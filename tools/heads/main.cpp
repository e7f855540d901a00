// The zombie heads' placeholder frames and their contact sheet, both made from the head rows.
//     zh_heads frames [--check] MANIFEST   writes (or checks) the heads' section of the frame-size manifest
//     zh_heads sheet SOURCE OUT.png        paints one head of each family from its draw list
// Both print `heads: K kinds, E empty face slots, N null sprites` after building every kind's head.

#include "tools/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/heads/HeadKinds.h"
#include "module/hunt/heads/ZombieHead.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zombie_heads::FaceSlot;
using zombie_heads::HeadKind;
using zombie_heads::HeadPart;

// withSection() finds the old section by this exact text. Reword it and a manifest written before
// keeps its old section and gains a second one.
constexpr const char* kSectionStart = "# zombie heads: written by tools/heads (zh_heads frames) from the head rows";
// Closes the part that withSection() replaces. If a manifest has the start line but not this one,
// everything after the start is replaced.
constexpr const char* kSectionEnd = "# end of zombie heads";

// Must begin with "usage: ", because main() skips exactly that many characters before handing the
// text to the parser.
constexpr const char* kUsage =
    "usage: zh_heads frames [--check] MANIFEST   write or check the heads' rows of the frame-size manifest\n"
    "       zh_heads sheet SOURCE OUT.png        paint one head of each family\n";

struct FrameSize {
    int width;
    int height;
};

// Searching backwards from position 0 can match only at the very start, so "boss_" further inside
// a name does not count. Takes face prefixes as well as whole frame names.
bool isBoss(const std::string& frame)
{
    return frame.rfind("boss_", 0) == 0;
}

/// A face is as wide as a head and reaches a fixed height above the anchor the kind gives it, so hats and
/// helmets placed 20 to 30 points up (60 on bosses) sit on its top half.
FrameSize faceSize(const HeadKind& kind)
{
    const bool boss = isBoss(kind.prefix);
    const float above = boss ? 64.0f : 40.0f;
    // The part above the anchor is 1 - anchor.y of the height, so the height is that reach divided
    // by this share. With an anchor at 0.2 a normal face is 40 / 0.8 = 50 high and a boss face 80.
    // The anchor must stay below 1, or the division has no usable result.
    return {boss ? 80 : 52, static_cast<int>(std::lround(above / (1.0f - kind.anchor.y)))};
}

/// Sizes of the extras by what they are, half as large again on bosses.
FrameSize partSize(const std::string& frame, const FrameSize& face)
{
    // The extra's own name decides, not the kind that wears it: a frame without the boss prefix
    // keeps its normal size even on a boss. A boss's 56 x 32 helmet becomes 84 x 48.
    auto scaled = [&](int width, int height) {
        return isBoss(frame) ? FrameSize{width * 3 / 2, height * 3 / 2} : FrameSize{width, height};
    };
    auto has = [&](const char* word) { return frame.find(word) != std::string::npos; };
    // The first matching word wins, so the order of these tests matters: a backdrop whose name
    // also holds "hair" is still sized as a backdrop. Its size follows the face, 52 wide giving
    // 64. The sizes returned without scaled() are the same for bosses.
    if (has("_bg"))
        return {face.width + 12, face.height + 12};
    if (has("suit_torso"))
        return {60, 116};
    if (has("straw"))
        return {8, 36};
    if (has("peaking_head"))
        return {48, 40};
    if (has("christmas_helmet"))
        return {56, 36};
    if (has("armor"))
        return scaled(56, 32);
    if (has("headgear"))
        return scaled(56, 36);
    if (has("hair"))
        return scaled(44, 24);
    return scaled(48, 28); // hats
}

/// Every frame the heads name, in the order the rows name them, each with its size (the first naming wins).
std::vector<std::pair<std::string, FrameSize>> headFrames()
{
    // The vector keeps the order of the rows and the map only answers whether a name is already
    // listed. A steady order matters because --check compares the section as text.
    std::vector<std::pair<std::string, FrameSize>> rows;
    std::map<std::string, bool> seen;
    auto add = [&](const std::string& name, FrameSize size) {
        // Asking for an unknown name inserts it as false, so the first call adds the row. A later
        // call with another size for the same name changes nothing.
        if (!seen[name]) {
            seen[name] = true;
            rows.emplace_back(name, size);
        }
    };
    for (const HeadKind& kind : zombie_heads::allHeadKinds()) {
        const FrameSize face = faceSize(kind);
        auto addFaces = [&](const char* prefix) {
            for (const zombie_heads::FaceStep& step : zombie_heads::faceSteps(kind.faceSet)) {
                // A DrawD step stands for two pictures, so both are listed. ExchangeD adds no
                // frame of its own, and the other slots name theirs through the step's pair.
                if (step.slot == FaceSlot::DrawD) {
                    add(zombie_heads::facePicture(prefix, "d1"), face);
                    add(zombie_heads::facePicture(prefix, "d2"), face);
                } else if (step.slot != FaceSlot::ExchangeD) {
                    add(zombie_heads::facePicture(prefix, step.pair), face);
                }
            }
        };
        addFaces(kind.prefix);
        // This template has faces under two further prefixes. They follow the same steps and get
        // the same size as its own.
        if (kind.actorTemplate == 110) {
            addFaces("zombie_101O_head_");
            addFaces("zombie_101R_head_");
        }
        for (const HeadPart& part : kind.parts) {
            // A part with armour bits is listed once for each type its mask allows: a mask of
            // types 1 and 3 gives two frames. A mask of 0 means the part does not depend on
            // armour, so it is listed once with armour 0 and the loop ends.
            for (int armor = 0; armor < 16; ++armor) {
                if (part.armorTypes != 0 && !(part.armorTypes & zombie_heads::armorBit(armor)))
                    continue;
                const std::string name = zombie_heads::partFrame(part.frame, armor);
                add(name, partSize(name, face));
                // The damaged picture's name carries no armour number, so it comes up again for
                // each allowed type; add() keeps one row.
                if (part.damagedFrame)
                    add(part.damagedFrame, partSize(part.damagedFrame, face));
                if (part.armorTypes == 0)
                    break;
            }
        }
        // Hats reuse the armour numbering of partFrame() for their variants, here 0 to 3.
        if (kind.hatFrames)
            for (int k = 0; k <= 3; ++k) {
                const std::string name = zombie_heads::partFrame(kind.hatFrames, k);
                add(name, partSize(name, face));
            }
    }
    return rows;
}

std::string section()
{
    std::ostringstream text;
    // These remark lines repeat by hand the numbers in faceSize() and partSize(). Change a size
    // there and the text here must change with it.
    text << kSectionStart << "\n"
         << "# faces 52 wide (bosses 80) and 40 points above their anchor (64), helmets 56 x 32, hats 48 x 28,\n"
         << "# hair 44 x 24, headgear 56 x 36, bosses' extras half as large again, backdrops 12 over the face\n";
    for (const auto& [name, size] : headFrames())
        text << name << " " << size.width << " " << size.height << "\n";
    text << kSectionEnd << "\n";
    return text.str();
}

// Reads in binary so that the text can be compared byte for byte with what would be written. False
// means the file could not be opened, and text is then untouched; an empty file succeeds with
// empty text.
bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

/// The manifest with the heads' section put in place of the old one, or appended.
std::string withSection(const std::string& manifest)
{
    // Applying this to its own result gives the same text again, which is what lets frames() use a
    // plain comparison to tell whether a manifest is up to date.
    const std::size_t start = manifest.find(kSectionStart);
    // When appending, one empty line is left before the section: one newline if the manifest
    // already ends in one or is empty, two otherwise.
    if (start == std::string::npos)
        return manifest + (manifest.empty() || manifest.back() == '\n' ? "\n" : "\n\n") + section();
    // The end marker is looked for only after the start. A missing marker, or one on a last line
    // without a newline, makes the section run to the end of the file.
    std::size_t end = manifest.find(kSectionEnd, start);
    end = end == std::string::npos ? manifest.size() : manifest.find('\n', end);
    // Steps past the newline as well, since section() brings its own. Otherwise each run would add
    // an empty line.
    end = end == std::string::npos ? manifest.size() : end + 1;
    return manifest.substr(0, start) + section() + manifest.substr(end);
}

/// A body's head for the template, armour type and mask flag.
std::shared_ptr<ZombieHead> headFor(int actorTemplate, int armorType, bool mask)
{
    // The template is written into the record explicitly, and armour and mask are applied before
    // the head is built, so the head is made from a finished record.
    auto record = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(actorTemplate));
    record->actorTemplate = static_cast<ActorTemplates>(actorTemplate);
    record->updateArmor(static_cast<ArmorTypes>(armorType));
    record->updateHalloweenMask(mask);
    return ZombieHead::createWithZombieInfo(record, false);
}

/// Builds every kind's head with every armour type and both mask flags; prints the summary line.
bool summarise()
{
    int emptySlots = 0;
    int nullSprites = 0;
    for (const HeadKind& kind : zombie_heads::allHeadKinds()) {
        // Thirteen armour types times two mask flags make 26 heads for each kind. A head that
        // cannot be built ends the run before the summary line is printed.
        for (int armor = 0; armor <= 12; ++armor) {
            for (const bool mask : {false, true}) {
                std::shared_ptr<ZombieHead> head = headFor(kind.actorTemplate, armor, mask);
                if (!head)
                    return false;
                // Big and dummy heads are not expected to have the two B faces, so those slots are
                // counted only for the other face sets.
                const bool laugh = kind.faceSet != zombie_heads::FaceSet::BigHead &&
                                   kind.faceSet != zombie_heads::FaceSet::DummyHead;
                // These thirteen slots must be filled for every kind; each null pointer adds one
                // to the total.
                for (const auto* slot : {&head->faceA1, &head->faceA2, &head->faceD1, &head->faceD2, &head->faceE1,
                                         &head->faceC1, &head->faceC2, &head->faceC3, &head->faceLoop1,
                                         &head->faceLoop2, &head->faceLoop3, &head->faceF1, &head->faceF2})
                    emptySlots += *slot ? 0 : 1;
                if (laugh)
                    emptySlots += (head->faceB1 ? 0 : 1) + (head->faceB2 ? 0 : 1);
                // A child that is not a sprite at all counts as well, not just a sprite without a
                // frame. Adding another sort of node to the heads would therefore make this check
                // fail.
                for (engine::Node* child : head->getChildren()) {
                    auto* sprite = dynamic_cast<engine::Sprite*>(child);
                    nullSprites += sprite && sprite->getSpriteFrame() ? 0 : 1;
                }
                head->clearAllFace();
            }
        }
        // Stepping once per kind keeps what waits in the pool down to the leavings of 26 heads.
        engine::Director::instance().stepFrames(1); // the frame's release pool
    }
    std::printf("heads: %zu kinds, %d empty face slots, %d null sprites\n", zombie_heads::allHeadKinds().size(),
                emptySlots, nullSprites);
    // Either count above zero makes the run fail, though the summary line has been printed by
    // then.
    return emptySlots == 0 && nullSprites == 0;
}

// Works out the whole wanted manifest first, then either compares or writes it. The exit code is 1
// when the file cannot be read or written, when a check finds it out of date, or when summarise()
// finds a gap.
int frames(bool check, const std::string& path)
{
    std::string manifest;
    if (!readFile(path, manifest)) {
        std::fprintf(stderr, "zh_heads: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::string wanted = withSection(manifest);
    if (check) {
        if (wanted != manifest) {
            std::fprintf(stderr, "zh_heads: the heads' rows of %s are out of date; run zh_heads frames %s\n",
                         path.c_str(), path.c_str());
            return 1;
        }
    } else if (wanted != manifest) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << wanted;
        if (!out) {
            std::fprintf(stderr, "zh_heads: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu head frames in %s\n", headFrames().size(), path.c_str());
    // The heads are built even when the rows are right, so a correct manifest can still end in
    // exit code 1.
    return summarise() ? 0 : 1;
}

// One cell of the sheet. The template must be one that headKindFor() knows, because its result is
// used without a test for null. The skin colours every face picture of the entry, while family is
// only the caption.
struct SheetHead {
    const char* family;
    int actorTemplate;
    int armorType;
    bool mask;
    engine::Color4B skin;
};

/// One head of each family, each dressed to show what its family wears.
const SheetHead kSheet[] = {
    {"regular 7, wood helmet", 23, 1, false, {118, 168, 96, 255}},
    {"boss 20, hat", 61, 0, false, {150, 112, 170, 255}},
    {"elite 16, city helmet", 95, 8, false, {92, 150, 170, 255}},
    {"plutonium 1, straw", 72, 0, false, {160, 196, 64, 255}},
    {"mysterious, beach", 106, 0, false, {176, 146, 96, 255}},
    {"christmas 2, helmet", 115, 7, false, {126, 176, 128, 255}},
    {"regular 3, christmas helmet", 17, 0, true, {110, 160, 110, 255}},
    {"zombie 101", 110, 0, false, {222, 202, 72, 255}},
    {"zombie 102, helmet", 111, 11, false, {126, 162, 112, 255}},
    {"zombie 103", 112, 0, false, {104, 142, 152, 255}},
    {"zombie 104", 113, 0, false, {146, 152, 102, 255}},
    {"christmas boss", 118, 0, false, {164, 110, 150, 255}},
};

/// Paints a frame of the manifest's size from a colour at (u, v), both 0 to 1 with v upwards, and puts it in
/// the frame cache under its name, so the sheet shows shapes rather than placeholder boxes.
template <typename Paint>
void paintFrame(const std::string& name, Paint paint)
{
    // The manifest's size is kept so the painted picture takes up the same room as the
    // placeholder. At least one pixel each way avoids an empty image and a division by zero below.
    const engine::Size size = engine::PlaceholderAssets::instance().sizeFor(name);
    const int width = std::max(1, static_cast<int>(size.width));
    const int height = std::max(1, static_cast<int>(size.height));
    auto* image = new engine::Image();
    image->initWithColor(width, height, engine::Color4B(0, 0, 0, 0));
    // Samples the middle of each pixel and turns v over, as row 0 is the top. In a picture 4 high,
    // row 0 gets v = 0.875 and row 3 gets 0.125.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(x, y, paint((x + 0.5f) / width, 1.0f - (y + 0.5f) / height));
    engine::TextureCache::instance().addImage(image, "heads_sheet_" + name);
    // Drops the reference that came with new, after the texture cache has been given the image.
    image->release();
    // The texture goes by a prefixed key and the frame by its plain name, the one the heads ask
    // for. The texture is added first because the frame refers to it by that key.
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create("heads_sheet_" + name, engine::Rect(0, 0, float(width), float(height))), name);
}

engine::Color4B shade(const engine::Color4B& colour, float factor)
{
    auto channel = [&](uint8_t value) { return static_cast<uint8_t>(std::clamp(value * factor, 0.0f, 255.0f)); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// Centre (cu, cv) and radii ru and rv are in the same 0 to 1 units as u and v, so a round-looking
// shape depends on the frame's proportions. Points on the edge count as inside; the radii must not
// be 0.
bool inEllipse(float u, float v, float cu, float cv, float ru, float rv)
{
    const float du = (u - cu) / ru;
    const float dv = (v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

constexpr engine::Color4B kNone{0, 0, 0, 0};

void paintFace(const std::string& name, const engine::Color4B& skin)
{
    paintFrame(name, [&](float u, float v) {
        // The tests run from the outline inwards to the features: outside the oval is clear, then
        // come the two eyes, then the mouth. What is left is skin, so the features must be tested
        // before it.
        if (!inEllipse(u, v, 0.5f, 0.5f, 0.5f, 0.5f))
            return kNone;
        if (inEllipse(u, v, 0.34f, 0.58f, 0.08f, 0.07f) || inEllipse(u, v, 0.66f, 0.58f, 0.08f, 0.07f))
            return engine::Color4B(250, 245, 230, 255);
        if (inEllipse(u, v, 0.5f, 0.28f, 0.18f, 0.05f))
            return shade(skin, 0.45f);
        // Between radius 0.46 and 0.5 the skin is darker, which draws a thin rim around the face.
        return inEllipse(u, v, 0.5f, 0.5f, 0.46f, 0.46f) ? skin : shade(skin, 0.7f);
    });
}

void paintExtra(const std::string& name)
{
    // As in partSize(), the first matching word decides the shape, so a name with several of them
    // takes the earliest branch.
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (has("christmas_helmet")) {
        paintFrame(name, [](float u, float v) {
            // An ellipse centred on the bottom edge and as tall as the frame leaves a dome. Its
            // lowest quarter is the white trim.
            if (!inEllipse(u, v, 0.5f, 0.0f, 0.5f, 1.0f))
                return kNone;
            return v < 0.25f ? engine::Color4B(245, 245, 245, 255) : engine::Color4B(200, 44, 44, 255);
        });
    } else if (has("armor")) {
        // Wood helmets have odd armour numbers.
        const bool wood = name.find("armor_1_") != std::string::npos || name.find("armor_3_") != std::string::npos ||
                          name.find("armor_5_") != std::string::npos || name.find("armor_7_") != std::string::npos ||
                          name.find("armor_9_") != std::string::npos;
        // The underscore after the number keeps a name with "armor_11_" from matching "armor_1_",
        // so type 11 is painted in the grey colour.
        const engine::Color4B colour = wood ? engine::Color4B(156, 106, 62, 255) : engine::Color4B(150, 156, 168, 255);
        paintFrame(name, [&](float u, float v) {
            if (!inEllipse(u, v, 0.5f, 0.0f, 0.5f, 1.0f))
                return kNone;
            return v < 0.2f ? shade(colour, 0.7f) : colour;
        });
    } else if (has("hair")) {
        paintFrame(name, [](float u, float v) {
            // 15.7 is close to five times pi, so the absolute sine makes five tufts across the
            // width, reaching from 0.45 of the height up to the top.
            const float spikes = 0.45f + 0.55f * std::fabs(std::sin(u * 15.7f));
            return v < spikes ? engine::Color4B(70, 46, 34, 255) : kNone;
        });
    } else if (has("straw")) {
        paintFrame(name, [](float, float v) {
            // Cuts the height into eight bands: band 0 at the bottom is red, band 1 yellow, and so
            // on upwards.
            return static_cast<int>(v * 8) % 2 ? engine::Color4B(236, 226, 120, 255) : engine::Color4B(210, 70, 60, 255);
        });
    } else {
        // Hats and headgear: a brim and a crown.
        const engine::Color4B colour = has("headgear") ? engine::Color4B(88, 92, 146, 255) : engine::Color4B(64, 56, 76, 255);
        paintFrame(name, [&](float u, float v) {
            // The brim takes the full width of the lowest quarter; above it only the middle three
            // fifths are filled.
            if (v < 0.25f)
                return shade(colour, 0.8f);
            return u > 0.2f && u < 0.8f ? colour : kNone;
        });
    }
}

/// Our own pictures for every frame the sheet's heads show.
void paintSheetFrames()
{
    // Must run before the sheet's heads are built, so that their names lead to these pictures.
    for (const SheetHead& entry : kSheet) {
        const HeadKind* kind = zombie_heads::headKindFor(entry.actorTemplate);
        // Steps without a pair name no picture of their own and are passed over.
        for (const zombie_heads::FaceStep& step : zombie_heads::faceSteps(kind->faceSet))
            if (step.pair)
                paintFace(zombie_heads::facePicture(kind->prefix, step.pair), entry.skin);
        // Uses the entry's own armour type, the same one sheet() builds the head with, so the
        // painted names fit that head.
        for (const HeadPart& part : kind->parts)
            paintExtra(zombie_heads::partFrame(part.frame, entry.armorType));
    }
    // The head node's own frame draws nothing in the game.
    paintFrame("empty.png", [](float, float) { return kNone; });
}

int sheet(const std::string& source, const std::string& out)
{
    // The search paths come first, since summarise() already builds heads. The sheet is painted
    // only if that check finds no gaps.
    engine::FileUtils::instance().setSearchPaths({source + "/assets/placeholder", source + "/assets/values"});
    if (!summarise())
        return 1;
    constexpr int kColumns = 6;
    constexpr float kCellWidth = 200.0f;
    constexpr float kCellHeight = 240.0f;
    // Rounds up to whole rows: 12 heads in 6 columns give (12 + 5) / 6 = 2 rows, and a sheet of
    // 1200 x 480.
    const int rows = static_cast<int>((std::size(kSheet) + kColumns - 1) / kColumns);
    const float width = kColumns * kCellWidth;
    const float height = rows * kCellHeight;
    engine::Director& director = engine::Director::instance();
    // Frame and design resolution are equal, so one point in the layout below is one pixel of the
    // picture.
    director.getOpenGLView()->setFrameSize(width, height);
    director.getOpenGLView()->setDesignResolutionSize(width, height, engine::ResolutionPolicy::FIXED_HEIGHT);
    paintSheetFrames();

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(236, 232, 220, 255), width, height), -1);
    // Holds a reference to each head until the function returns, so they are all alive while the
    // frame is drawn.
    std::vector<std::shared_ptr<ZombieHead>> heads;
    for (std::size_t i = 0; i < std::size(kSheet); ++i) {
        const SheetHead& entry = kSheet[i];
        // Cells fill from the top left while y counts upwards. Entry 7 is column 1 of the second
        // row: x = 1.5 * 200 = 300 and bottom = 480 - 2 * 240 = 0.
        const float x = (static_cast<float>(i % kColumns) + 0.5f) * kCellWidth;
        const float bottom = height - static_cast<float>(i / kColumns + 1) * kCellHeight;
        std::shared_ptr<ZombieHead> head = headFor(entry.actorTemplate, entry.armorType, entry.mask);
        if (!head)
            return 1;
        head->changeDefaultFace(FaceTypeNormal);
        const bool boss = isBoss(zombie_heads::headKindFor(entry.actorTemplate)->prefix);
        // The smaller factor evens out the widths: a boss face of 80 becomes 100 and a normal face
        // of 52 becomes 104.
        const float scale = boss ? 1.25f : 2.0f;
        head->setScale(scale);
        // The lift grows with the scale, keeping the enlarged head clear of the caption at 18: 100
        // above the cell's bottom for normal heads, 77.5 for bosses.
        head->setPosition({x, bottom + 40.0f + 30.0f * scale});
        scene->addChild(head.get());
        heads.push_back(head);
        engine::Label* label = engine::Label::createWithSystemFont(entry.family, "DejaVu Sans", 15);
        label->setTextColor(engine::Color4B(40, 40, 40, 255));
        label->setPosition({x, bottom + 18.0f});
        scene->addChild(label);
    }
    director.runWithScene(scene);
    director.stepFrames(1);
    if (!engine::writeLastFramePng(out)) {
        std::fprintf(stderr, "zh_heads: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const command_line::Parser arguments("zh_heads", kUsage + std::strlen("usage: "));
    // Looked for among all arguments and before the mode is checked, so --help works beside an
    // otherwise wrong command line.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::fputs(kUsage, stdout);
        return command_line::kDone;
    }
    if (args.empty())
        return arguments.refuse("missing the mode, frames or sheet");
    if (args[0] != "frames" && args[0] != "sheet")
        return arguments.refuse("unknown mode \"" + args[0] + "\"");
    // The placeholder frames announce themselves in the log; the tool's output is its own lines.
    engine::setLogSink([](const std::string&, const std::string&) {});
    int result = 2;
    // The last test keeps "frames --check" without a manifest from treating the option as a file
    // name; it ends in the refusal below.
    if (args[0] == "frames" && args.size() == 2 && args[1] != "--check")
        result = frames(false, command_line::absolutePath(args[1]));
    else if (args[0] == "frames" && args.size() == 3 && args[1] == "--check")
        result = frames(true, command_line::absolutePath(args[2]));
    else if (args[0] == "sheet" && args.size() == 3)
        result = sheet(command_line::absolutePath(args[1]), command_line::absolutePath(args[2]));
    else
        result = arguments.refuse(args[0] == "frames" ? "frames takes [--check] MANIFEST" : "sheet takes SOURCE OUT.png");
    // The frame cache outlives main; dropping it keeps the leak check to what the heads left behind.
    engine::Director::instance().reset();
    // Runs after the result is settled and on every path through the modes, so the cleanup does
    // not affect the exit code.
    engine::Director::instance().purgeCachedData();
    return result;
}
