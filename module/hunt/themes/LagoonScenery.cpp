// The lagoon's background: sky and moon, the far shore of stilt houses whose windows switch and mirror in the
// water, mist over the surface and the underwater backdrop; its parallax and the ambience that cross-fades
// between the surface and the deep.
#include "module/hunt/themes/Catch_lagoon.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/themes/SlopeGround.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundEmitter.h"

#include <cmath>

namespace {

// The place is measured from the lower left corner of the house picture; type is an index into
// kWindowFrames.
struct WindowPlace {
    int type;
    float x;
    float y;
    bool mirrored;
};

// width spaces the houses along the shore and centres the reflections. anchorY sets the house's
// foot and also enters the height of its reflections.
struct HouseRow {
    int type;
    const char* frame;
    float width;
    float anchorY;
    std::vector<WindowPlace> windows;
};

// House 4 is symmetrical about x 100: its windows at 50 and 79 are mirrored and pair with those at
// 150 and 121.
const std::vector<HouseRow>& houseRows()
{
    static const std::vector<HouseRow> rows = {
        {1, "lagoon_bg_house_1.png", 80.0f, 0.19333333f, {{0, 40.0f, 67.0f, false}}},
        {2, "lagoon_bg_house_2.png", 170.0f, 0.13043478f,
         {{1, 59.0f, 40.0f, false}, {1, 100.0f, 40.0f, false}, {1, 144.0f, 40.0f, false}}},
        {3, "lagoon_bg_house_3.png", 125.0f, 0.105f, {{2, 72.0f, 113.0f, false}, {3, 72.0f, 60.0f, false}}},
        {4, "lagoon_bg_house_4.png", 175.0f, 0.12666667f,
         {{4, 50.0f, 47.0f, true}, {4, 79.0f, 44.0f, true}, {4, 121.0f, 44.0f, false}, {4, 150.0f, 47.0f, false}}},
        {5, "lagoon_bg_house_5.png", 32.0f, 0.14102565f, {{5, 25.0f, 44.0f, false}}},
    };
    return rows;
}

// Also the answer for any type without a row. Its half width, 115, is written out again in
// createLevelBackground, so the two have to change together.
const HouseRow kSign{BgItemTypeSign, "lagoon_bg_sign.png", 230.0f, 0.12f, {}};

const HouseRow& houseRow(int type)
{
    for (const HouseRow& row : houseRows())
        if (row.type == type)
            return row;
    return kSign;
}

struct WindowFrames {
    const char* stem;
    float reflectionScale;
};

// The order matters, as a window type is used as the index. initWithWindowType limits it to 0 to
// 5, and that limit must grow along with the table.
const WindowFrames kWindowFrames[] = {
    {"lagoon_bg_house_1_window", 1.2f},   {"lagoon_bg_house_2_window", 1.2f}, {"lagoon_bg_house_3_window_1", 1.1f},
    {"lagoon_bg_house_3_window_2", 1.1f}, {"lagoon_bg_house_4_window", 1.2f}, {"lagoon_bg_house_5_window", 1.2f},
};

engine::ActionInterval* eased(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

/// n tiles of the frame from x0, `step` apart, as children of the holder.
void tileRow(engine::Node* holder, const char* frame, float x0, float y, float step, float width, float scale = 1.0f)
{
    // Places one tile more than the width needs: 7040 at a step of 626 gives 12 rounded up, plus
    // one, so 13 tiles. The spare one covers the end when the layer shifts. step must not be 0 and
    // is not multiplied by the scale.
    for (int i = 0; i <= static_cast<int>(std::ceil(width / step)); ++i)
        if (auto tile = theme::sprite(frame, {x0 + step * i, y}, {0.0f, 0.0f}, holder))
            tile->setScale(scale);
}

} // namespace

float BgItem::itemWidthWithType(int type) { return houseRow(type).width; }

std::shared_ptr<BgItem> BgItem::createWithItemType(int type, engine::Node* reflectionHolder, const engine::Vec2& position)
{
    return qv_engine_allocator<BgItem>::allocWith(
        [&](BgItem& made) { return made.initWithItemType(type, reflectionHolder, position); });
}

// position is used only to place the reflections, which live in another node; the caller still has
// to set the item's own position to the same point. The windows themselves become children of the
// house picture and move with it.
bool BgItem::initWithItemType(int type, engine::Node* reflectionHolder, const engine::Vec2& position)
{
    if (!init())
        return false;
    setAnchorPoint({0.0f, 0.0f});
    itemType = type;
    const HouseRow& row = houseRow(type);
    const float half = row.width * 0.5f;
    auto house = theme::sprite(row.frame, {0.0f, 0.0f}, {0.5f, row.anchorY}, this);
    for (const WindowPlace& place : row.windows) {
        // The house is centred on the item, so its left edge lies at position.x - half. For house
        // 1 at (500, 20) the window at (40, 67) is reflected at x 40 + 500 - 40 - 10 = 490 and y
        // 2.7 - 67, about -64.3, below the shore.
        const engine::Vec2 reflectionAt{place.x + position.x - half - 10.0f, position.y * 0.7f * row.anchorY - place.y};
        auto window = BgBuildingWindow::createWithWindowType(place.type, reflectionHolder, reflectionAt, place.mirrored);
        if (!window)
            continue;
        window->setPosition(place.x, place.y);
        if (place.mirrored)
            window->setScaleX(-1.0f);
        if (house)
            house->addChild(window.get());
        windows.push_back(window);
    }
    return true;
}

std::shared_ptr<BgBuildingWindow> BgBuildingWindow::createWithWindowType(int type, engine::Node* reflectionHolder,
                                                                         const engine::Vec2& reflectionPosition,
                                                                         bool mirrored)
{
    return qv_engine_allocator<BgBuildingWindow>::allocWith([&](BgBuildingWindow& made) {
        return made.initWithWindowType(type, reflectionHolder, reflectionPosition, mirrored);
    });
}

// Decides by chance whether the window is lit and whether it may ever change, then builds the
// rippling reflection if one can be needed. The reflection goes to the holder and not to the
// window, so it can be drawn and shifted with the water.
bool BgBuildingWindow::initWithWindowType(int type, engine::Node* reflectionHolder,
                                          const engine::Vec2& reflectionPosition, bool mirrored)
{
    if (!init())
        return false;
    setAnchorPoint({0.0f, 0.0f});
    windowType = type;
    canSwitch = true;
    const WindowFrames& frames = kWindowFrames[type >= 0 && type <= 5 ? type : 0];
    blurFrameName = std::string(frames.stem) + "_blur.png";
    offFrameName = std::string(frames.stem) + "_off.png";
    onFrameName = std::string(frames.stem) + "_on.png";
    // Two separate draws: about one window in five may switch, and about two in five start lit,
    // whether they switch or not.
    if (theme::uniform() < 0.8f)
        canSwitch = false;
    isOn = theme::uniform() < 0.4f;
    windowSprite = QVUtils::createSprite(isOn ? onFrameName : offFrameName);
    if (windowSprite)
        addChild(windowSprite.get());
    // A window that is dark for good never shows a reflection, so it stops here with
    // reflectionSprite empty. That is 0.8 times 0.6, about 48 of 100 windows.
    if (!canSwitch && !isOn)
        return true;
    reflectionSprite = QVUtils::createSprite(blurFrameName);
    if (reflectionSprite) {
        if (reflectionHolder)
            reflectionHolder->addChild(reflectionSprite.get());
        reflectionSprite->setOpacity(100);
        reflectionSprite->setScale(frames.reflectionScale);
        // Turns the picture upside down. This has to follow setScale, which sets both axes and
        // would undo the sign.
        reflectionSprite->setScaleY(-reflectionSprite->getScaleY());
        if (mirrored)
            reflectionSprite->setScaleX(-reflectionSprite->getScaleX());
        reflectionSprite->setPosition(reflectionPosition);
    }
    float r[14];
    for (int i = 0; i < 12; ++i)
        r[i] = theme::uniform();
    const int flicker = theme::randomFrom(0, 30);
    r[12] = theme::uniform();
    r[13] = theme::uniform();
    if (reflectionSprite) {
        auto& s = *reflectionSprite;
        const float a = 5.0f + r[0];
        // Starts at a random point between -a and a, so that neighbouring reflections do not sway
        // in step.
        s.setSkewX(a * (2.0f * theme::uniform() - 1.0f));
        const float b = 5.0f + r[3];
        s.setSkewY(b * (2.0f * theme::uniform() - 1.0f));
        // Each leg lasts 1.5 to 3.5 seconds, drawn separately, which gives every window its own
        // rhythm.
        s.runAction(engine::RepeatForever::create(
            engine::Sequence::create(eased(engine::SkewTo::create(1.5f + 2.0f * r[1], 0.0f, a)),
                                     eased(engine::SkewTo::create(1.5f + 2.0f * r[2], 0.0f, -a)))));
        s.runAction(engine::RepeatForever::create(
            engine::Sequence::create(eased(engine::SkewTo::create(1.5f + 2.0f * r[4], b, 0.0f)),
                                     eased(engine::SkewTo::create(1.5f + 2.0f * r[5], -b, 0.0f)))));
        const float p = 0.05f + 0.1f * r[6];
        const float q = 0.05f + 0.1f * r[9];
        // The scales are read with their signs, so the pulsing keeps the reflection upside down:
        // with sy -1.2 and p 0.1 the legs run to -1.1 and -1.3.
        const float sx = s.getScaleX();
        const float sy = s.getScaleY();
        s.runAction(engine::RepeatForever::create(
            engine::Sequence::create(eased(engine::ScaleTo::create(2.0f + 2.0f * r[7], sx + q, sy + p)),
                                     eased(engine::ScaleTo::create(2.0f + 2.0f * r[8], sx - q, sy - p)))));
        // Opacity swings around the 100 set above: a flicker of 10 gives k 30 and a swing between
        // 130 and 70. The remainders keep both ends within a byte; 256 is added in the second
        // because a C++ remainder can be negative.
        const int k = flicker + 20;
        const int o = s.getOpacity();
        s.runAction(engine::RepeatForever::create(engine::Sequence::create(
            eased(engine::FadeTo::create(2.0f + 2.0f * r[12], static_cast<uint8_t>((o + k) % 256))),
            eased(engine::FadeTo::create(2.0f + 2.0f * r[13], static_cast<uint8_t>(((o - k) % 256 + 256) % 256))))));
        // A dark window that may switch keeps its reflection ready but hidden, until lightChanged
        // shows it.
        if (!isOn)
            s.setVisible(false);
    }
    if (canSwitch)
        startSwitching();
    return true;
}

// Reads isOn, so the new state must be set before the call. Windows that are dark for good have no
// reflection, hence the test.
void BgBuildingWindow::lightChanged()
{
    if (reflectionSprite)
        reflectionSprite->setVisible(isOn);
}

// Layers are added from back to front: water and sky, moon, horizon, houses, reflections, mist,
// then the underwater backdrop. Moving a block changes what covers what. levelInfo, the borders
// and waterLevel must be set before the call.
void Catch_lagoon::createLevelBackground()
{
    const float left = leftBorder;
    const float right = rightBorder;
    const float width = right - left;
    if (!theme::addBackgroundAndGround(*this, backgroundNode, groundNode))
        return;
    // The wall area is 140 wide where that end of the level reaches the water level or stands
    // above it, and 100 where it lies lower.
    leftWallAreaWidth = levelInfo->leftEndHeight >= waterLevel ? 140.0f : 100.0f;
    rightWallAreaWidth = levelInfo->rightEndHeight >= waterLevel ? 140.0f : 100.0f;

    skyLayer = theme::holder("lagoon_bg_empty.png", backgroundNode.get());
    screenSize = HardwareDetection::scaledWinSizeInverted();
    auto stretched = [&](const char* frame, const engine::Vec2& at, const engine::Vec2& anchor, engine::Node* parent,
                         float scaleX, float scaleY) {
        auto made = theme::sprite(frame, at, anchor, parent);
        if (made) {
            made->setScaleX(scaleX);
            made->setScaleY(scaleY);
            theme::drawWithoutBlending(made);
        }
        return made;
    };
    // Hangs down from the water level by its top edge. The scale makes a picture 10 wide cover the
    // level and 2 units more.
    stretched("lagoon_water_gradient.png", {left, waterLevel}, {0.0f, 1.0f}, backgroundNode.get(), (width + 2.0f) / 10.0f,
              2.0f);
    // Needs only the width of the screen, since updateLayerPositionsWithRatio keeps skyLayer at
    // the screen's left edge.
    stretched("lagoon_sky_gradient.png", {0.0f, 700.0f}, {0.0f, 0.0f}, skyLayer.get(), (screenSize.width + 2.0f) / 10.0f,
              2.0f);
    moonLayer = theme::holder("lagoon_bg_empty.png", backgroundNode.get());
    // Keeps the moon in the left half of the screen: at a width of 1000 it stands between 100 and
    // 400.
    theme::sprite("lagoon_moon.png", {std::round(theme::uniform() * (screenSize.width * 0.5f - 200.0f)) + 100.0f, 0.0f},
                  {0.5f, 0.5f}, moonLayer.get());
    surfaceGradient = stretched("lagoon_water_surface_gradient.png", {left, waterLevel}, {0.0f, 0.0f},
                                backgroundNode.get(), (width + 2.0f) / 10.0f, 1.0f);

    horizonBackLayer = theme::holder("lagoon_bg_empty.png", backgroundNode.get());
    tileRow(horizonBackLayer.get(), "lagoon_horizon_pattern_2.png", left, 0.0f, 626.0f, width);
    horizonFrontLayer = theme::holder("lagoon_bg_empty.png", backgroundNode.get());
    tileRow(horizonFrontLayer.get(), "lagoon_horizon_pattern_3.png", left, -15.0f, 710.0f, width);
    tileRow(horizonFrontLayer.get(), "lagoon_horizon_pattern_1.png", left, 0.0f, 1046.0f, width);

    // Created without a parent because the houses below need it for their reflections, yet it has
    // to be drawn in front of them. It joins the background after the loop.
    reflectionLayer = theme::holder("lagoon_bg_empty.png", nullptr);
    float x = left + (2.0f * theme::uniform() - 1.0f) * 100.0f;
    // Drawn once per level: in about 70 of 100 levels a sign is possible, and then each place has
    // a chance of one in four until the sign stands.
    const float signChance = theme::uniform();
    int previous = -1;
    float previousHalf = 0.0f;
    bool signPlaced = false;
    const float limit = (right + 200.0f) * 0.2f;
    while (x < limit) {
        int type = theme::randomFrom(1, 5);
        // Draws again while the house equals its neighbour; the limit of 64 tries keeps this from
        // running on without end.
        for (int tries = 0; type == previous && tries < 64; ++tries)
            type = theme::randomFrom(1, 5);
        int kind = type;
        float half = BgItem::itemWidthWithType(type) * 0.5f;
        if (signChance < 0.7f && !signPlaced && theme::uniform() < 0.25f) {
            kind = BgItemTypeSign;
            half = 115.0f;
            signPlaced = true;
        }
        // Leaves 50 to 100 between the edges of neighbours. After house 1 (half 40) at x 0, house
        // 2 (half 85) stands at 175 at the nearest: its left edge is at 90, the other's right edge
        // at 40.
        const float at = previousHalf + x + half + 50.0f + 50.0f * theme::uniform();
        const float y = 15.0f + 7.0f * theme::uniform();
        auto item = BgItem::createWithItemType(kind, reflectionLayer.get(), {at, y});
        // Moves on even when no item was made, so the loop still reaches its limit.
        x = at;
        if (item) {
            if (horizonFrontLayer)
                horizonFrontLayer->addChild(item.get());
            item->setPosition(at, y);
            x = item->getPositionX();
        }
        previousHalf = half;
        // Remembers the house drawn, even where the sign took its place.
        previous = type;
    }
    if (reflectionLayer)
        backgroundNode->addChild(reflectionLayer.get());

    mistLayer = theme::holder("lagoon_bg_empty.png", backgroundNode.get());
    mistOffset = 0.0f;
    tileRow(mistLayer.get(), "lagoon_mist.png", left, 0.0f, 512.0f, width, 2.0f);

    underwaterLayer = theme::holder("lagoon_bg_empty.png", backgroundNode.get());
    // One tile in four, on average, also gets a skeleton, at a fixed spot 875 into the tile.
    for (int i = 0; i <= static_cast<int>(std::ceil(width / 1180.0f)); ++i) {
        const float tileX = left + 1180.0f * i;
        theme::sprite("lagoon_underwater_bg_pattern.png", {tileX, 0.0f}, {0.0f, 0.0f}, underwaterLayer.get());
        if (theme::uniform() >= 0.25f)
            continue;
        if (auto skeleton = theme::sprite("lagoon_skeleton.png", {tileX + 875.0f, 230.0f}, {0.5f, 0.2f},
                                          underwaterLayer.get())) {
            skeleton->setColor({200, 200, 200});
            theme::sway(skeleton, 2.0f, 3.0f);
        }
    }

    // The two emitters stand equally far above and below height 0 with the same distances, so
    // moving up nears one while leaving the other.
    surfaceAmbience = createSoundEmitterToPosition({0.0f, ambienceOffset}, "amb_lagoon_surface.aifc", 0.4f,
                                                   2.0f * ambienceOffset, ambienceOffset, false);
    underwaterAmbience = createSoundEmitterToPosition({0.0f, -ambienceOffset}, "amb_lagoon_underwater.aifc", 1.0f,
                                                      2.0f * ambienceOffset, ambienceOffset, false);
}

// Each layer shifts by its own share of the ratio, which gives the depth. Layers that were not
// created are skipped.
void Catch_lagoon::updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2&)
{
    const engine::Node* parent = getParent();
    const float scale = parent && parent->getScaleX() != 0.0f ? parent->getScaleX() : 1.0f;
    // The screen's left edge in level units: a parent at -800 with scale 0.5 gives 1600. Sky and
    // moon are tied to it so that they stay in view.
    const float screenLeft = parent ? -parent->getPositionX() / scale : 0.0f;
    if (skyLayer)
        skyLayer->setPosition(screenLeft, 120.0f * ratio.y);
    if (horizonFrontLayer)
        horizonFrontLayer->setPosition(420.0f * ratio.x, 700.0f + 50.0f * ratio.y);
    if (horizonBackLayer)
        horizonBackLayer->setPosition(450.0f * ratio.x, 760.0f + 40.0f * ratio.y);
    if (moonLayer)
        moonLayer->setPosition(-40.0f * ratio.x + screenLeft, 1000.0f + 35.0f * ratio.y);
    if (underwaterLayer)
        underwaterLayer->setPosition(280.0f * ratio.x, -100.0f + 70.0f * ratio.y);
    // Stretches the gradient from the water level up to the horizon, so it must come after
    // horizonFrontLayer has been moved. With the layer at 700 and the water at 600 the scale is
    // 105 / 120 = 0.875.
    if (surfaceGradient && horizonFrontLayer)
        surfaceGradient->setScaleY((horizonFrontLayer->getPositionY() - waterLevel + 5.0f) / 120.0f);
    // The factor 420 must equal that of horizonFrontLayer, which carries the houses; otherwise the
    // reflections slide away from their windows.
    if (reflectionLayer)
        reflectionLayer->setPosition(420.0f * ratio.x, 680.0f + 60.0f * ratio.y);
    if (mistLayer)
        mistLayer->setPosition(mistOffset + 300.0f * ratio.x, 614.0f + 60.0f * ratio.y);
    if (!DebugVariables::sharedVariables()->fogFrozen) {
        // Drifts by half a unit per call, whatever time has passed. The wrap equals the mist's
        // tile step of 512, so -512.5 becomes -0.5 and the pattern looks the same; changing one
        // means changing the other.
        mistOffset -= 0.5f;
        if (mistOffset < -512.0f)
            mistOffset += 512.0f;
    }
}
