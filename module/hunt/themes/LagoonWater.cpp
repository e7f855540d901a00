// The lagoon's docks, the water surfaces between its water borders, splashes of everything that crosses the
// surface, and the bubbles geysers breathe.
#include "module/hunt/themes/Catch_lagoon.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/scene/CameraHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/DataNode.h"
#include "module/util/FPSManager.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include "module/hunt/level/WaterArea.h"

#include <algorithm>
#include <cmath>

namespace {

// How strongly one kind of object disturbs the water. factor scales its vertical speed into a push
// on the surface, maximum caps that push in both directions, and ringScale sizes the ring as well
// as the margin it keeps from the ends of the water.
struct SplashLook {
    float factor;
    float maximum;
    float ringScale;
    /// Sounds for a fast fall and otherwise; none when empty.
    const char* fastSound;
    const char* sound;
};

SplashLook splashLook(WaterSplashTypes kind)
{
    switch (kind) {
    case WaterSplashTypeActor: return {1.0f, 25.0f, 1.0f, "water_splash_03.aifc", "water_splash_02.aifc"};
    case WaterSplashTypeBait: return {0.5f, 25.0f, 1.0f, "water_splash_04.aifc", "water_splash_02.aifc"};
    case WaterSplashTypeItem: return {0.2f, 12.0f, 0.75f, "water_splash_01.aifc", "water_splash_01.aifc"};
    case WaterSplashTypeTrap: return {1.0f, 25.0f, 1.0f, "water_splash_04.aifc", "water_splash_02.aifc"};
    case WaterSplashTypeHarpoon: return {0.4f, 15.0f, 1.0f, "water_splash_04.aifc", "water_splash_02.aifc"};
    case WaterSplashTypeBullet: return {0.2f, 12.0f, 0.75f, "water_splash_01.aifc", "water_splash_01.aifc"};
    default: return {1.0f, 25.0f, 1.0f, "", ""};
    }
}

} // namespace

std::shared_ptr<DockInfo> DockInfo::createWithStartPosition(const engine::Vec2& a, const engine::Vec2& b)
{
    auto dock = std::shared_ptr<DockInfo>(new DockInfo());
    dock->initWithStartPosition(a, b);
    return dock;
}

bool DockInfo::initWithStartPosition(const engine::Vec2& a, const engine::Vec2& b)
{
    // Sorts the ends by x, because hasDockInPositionX and addDocksToLevel both rely on dockStart.x
    // <= dockEnd.x. Ends with equal x keep the order they were given in.
    dockStart = b.x < a.x ? b : a;
    dockEnd = b.x < a.x ? a : b;
    return true;
}

void Catch_lagoon::addDockArea(const engine::Rect& rect)
{
    // A draw below 0.25 leaves the dock out altogether, so hasDockInPositionX reports no dock
    // there either.
    if (theme::uniform() < 0.25f)
        return;
    docks.push_back(DockInfo::createWithStartPosition(rect.origin, {rect.origin.x + rect.size.width, rect.origin.y}));
}

bool Catch_lagoon::hasDockInPositionX(float x) const
{
    for (const auto& dock : docks)
        if (dock->dockStart.x <= x && x <= dock->dockEnd.x)
            return true;
    return false;
}

void Catch_lagoon::addDocksToLevel()
{
    // A layout document's dock can be as long as it likes; no level is wider than this many pieces.
    constexpr long kMostPieces = 500;
    for (const auto& dock : docks) {
        // Rounds to the nearest whole number of 200-point pieces: a dock 530 long gives 2.65, so 3
        // pieces at offsets 0, 200 and 400. A dock shorter than 100 gets no middle pieces, but its
        // two end elements are still placed.
        const long pieces = std::clamp(std::lround((dock->dockEnd.x - dock->dockStart.x) / 200.0f), 0L, kMostPieces);
        for (long i = 0; i < pieces; ++i)
            addGameElementWithId(43, {dock->dockStart.x + 200.0f * static_cast<float>(i), dock->dockStart.y}, false);
        // Each end is element 45 unless a roof landing area lies less than 210 points from it,
        // which turns it into 44. With a landing at 1000, a dock end at 1150 gets 44 and one at
        // 1210 stays 45.
        int startKind = 45;
        int endKind = 45;
        for (const auto& landing : roofLandingAreas) {
            const float p = landing->areaPosition().x;
            if (p - 210.0f < dock->dockEnd.x && dock->dockEnd.x < p + 210.0f)
                endKind = 44;
            if (p - 210.0f < dock->dockStart.x && dock->dockStart.x < p + 210.0f)
                startKind = 44;
        }
        addGameElementWithId(startKind, dock->dockStart, false);
        addGameElementWithId(endKind, dock->dockEnd, true);
    }
}

void Catch_lagoon::addWaterAreasToLevel()
{
    if (waterBorders.empty()) {
        addWaterToPositionX(leftBorder, rightBorder - leftBorder);
        return;
    }
    // Takes the borders in list order, so they must run from left to right or a width comes out
    // negative. A first border without its flag closes water that began beyond the left border;
    // the others pair up as start and end, and a last one without a partner runs past the right
    // border. Borders at 100 (unflagged), 500 and 900 give water up to 100 and from 500 to 900.
    std::size_t i = 0;
    while (i < waterBorders.size()) {
        const auto& m = waterBorders[i];
        const float mx = m->point(0).x;
        float from = mx;
        float to = mx;
        if (i == 0 && !m->flag()) {
            from = leftBorder - 50.0f;
        } else if (i + 1 < waterBorders.size()) {
            to = waterBorders[i + 1]->point(0).x;
            ++i;
        } else {
            to = rightBorder + 50.0f;
        }
        addWaterToPositionX(from, to - from);
        ++i;
    }
}

void Catch_lagoon::addWaterToPositionX(float x, float width)
{
    // The surface is only created here. It gets its size in registerCamera, which needs the
    // camera's view width, so water has to be added before the camera is registered.
    auto water = std::make_shared<LagoonWater>();
    water->x = x;
    water->width = width;
    water->surface = WaterArea::create();
    theme::addToFront(water->surface, 2);
    waterAreas.push_back(water);
}

void Catch_lagoon::registerCamera(const std::shared_ptr<CameraHelper>& cameraHelper)
{
    Level::registerCamera(cameraHelper);
    const engine::Rect view = cameraHelper ? cameraHelper->getCameraRect() : engine::Rect{};
    for (const auto& water : waterAreas) {
        // From here on splashes also reach the surface itself; before this,
        // makeWaterSplashToPosition only records them in pushes.
        water->live = true;
        if (water->surface)
            water->surface->init({water->x, waterLevel - 20.0f}, {water->width, 20.0f}, 10.0f, 100.0f,
                                 view.size.width, 4.0f);
    }
}

void Catch_lagoon::makeWaterSplashToPosition(WaterSplashTypes kind, const engine::Vec2& position, const b2Vec2& velocity,
                                             bool silent)
{
    // Both speeds must be low for the splash to be dropped: (3, 1) makes none, while (5, 0) still
    // makes rings although its push is zero.
    if (std::fabs(velocity.y) < 1.5f && std::fabs(velocity.x) < 4.0f)
        return;
    const SplashLook look = splashLook(kind);
    // Upward movement pushes 1.5 times as hard as a fall of the same speed.
    const float strength = (velocity.y > 0.0f ? 2.25f : 1.5f) * look.factor;
    const LagoonWater* nearest = nullptr;
    float best = 100000.0f;
    for (const auto& water : waterAreas) {
        // Measuring to the ends is enough as long as the areas don't overlap, since a point inside
        // one area is then never closer to another area's end than to its own.
        const float d = std::min(std::fabs(position.x - water->x), std::fabs(position.x - (water->x + water->width)));
        if (d < best) {
            best = d;
            nearest = water.get();
        }
    }
    if (!nearest || position.x < nearest->x - 50.0f || position.x > nearest->x + nearest->width + 50.0f)
        return;
    const float s = look.ringScale;
    const float minX = nearest->x + 50.0f * s;
    const float maxX = nearest->x + nearest->width - 50.0f * s;
    // Nested min and max instead of std::clamp, because water narrower than 100 * s makes minX
    // greater than maxX, which std::clamp does not allow. Here minX wins.
    const float x = std::max(minX, std::min(position.x, maxX));
    const char* sound = velocity.y < -15.0f ? look.fastSound : look.sound;
    if (sound[0] != '\0' && !silent)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(sound, 0.7f, {x, position.y});
    // Builds one half of the ring. The halves have opposite vertical anchors, so they meet at
    // waterLevel, and they go to different parents.
    auto ring = [&](const char* frame, const engine::Vec2& anchor) {
        auto made = QVUtils::createSprite(frame, {x, waterLevel}, 0.5f * s, anchor);
        if (made) {
            made->setOpacity(200);
            made->setColor({150, 180, 230});
        }
        return made;
    };
    if (auto bottom = ring("water_circle_bottom.png", {0.5f, 1.0f})) {
        theme::addToFront(bottom, 2);
        waterCircleAnimation(bottom, velocity, s, minX, maxX);
    }
    if (auto top = ring("water_circle_top.png", {0.5f, 0.0f})) {
        if (groundNode)
            groundNode->addChild(top.get(), 1);
        waterCircleAnimation(top, velocity, s, minX, maxX);
    }
    // An actor falling at -20 gives 1.5 * -20 = -30, capped to -25; an item at the same speed
    // gives -6.
    const float push = std::clamp(strength * velocity.y, -look.maximum, look.maximum);
    for (const auto& water : waterAreas) {
        // Spreads the push over three points 20 apart and tests each against every area, so a
        // point beyond the end of the water is dropped. A push of 25 becomes 8.25, 10 and 8.25.
        const float pushes[3][2] = {{x - 20.0f, 0.33f * push}, {x, 0.4f * push}, {x + 20.0f, 0.33f * push}};
        for (const auto& p : pushes)
            if (water->x < p[0] && p[0] < water->x + water->width) {
                water->pushes.push_back({p[0], p[1]});
                if (water->surface && water->live)
                    water->surface->Splash(p[0], p[1]);
            }
    }
    if (!silent && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addWaterSplashParticles({x, waterLevel}, std::min(std::fabs(push / 5.0f), 1.0f));
}

void Catch_lagoon::waterCircleAnimation(const std::shared_ptr<engine::Sprite>& ring, const b2Vec2& velocity, float scale,
                                        float minX, float maxX)
{
    if (!ring)
        return;
    // The ring drifts with the object's horizontal speed, 16 points for a speed of 10, but stays
    // within the limits of its water.
    const float to = std::max(minX, std::min(ring->getPositionX() + 1.6f * velocity.x, maxX));
    // Growing, fading and drifting share the same 0.4 seconds; the removal comes after them in the
    // sequence, so the ring goes once it is invisible.
    ring->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.4f, 1.3f * scale)),
                              engine::EaseSineOut::create(engine::FadeTo::create(0.4f, 0)),
                              engine::MoveTo::create(0.4f, {to, ring->getPositionY()})),
        engine::RemoveSelf::create()));
}

void Catch_lagoon::addBubbleEmitterToPosition(const engine::Vec2& position)
{
    if (auto emitter = DataNode::create()) {
        emitter->setPoint(0, position);
        // Varies from emitter to emitter: a draw of 0.25 gives 1.5.
        emitter->setFloatValue(1.0f + 2.0f * theme::uniform());
        bubbleEmitters.push_back(emitter);
    }
}
