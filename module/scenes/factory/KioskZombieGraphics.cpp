/*
 * Pairs a kind with its picture and size, and squeezes that picture vertically under a moving
 * presser. The presser height sets a target scale and a hard ceiling; the update step then moves
 * the node's scale towards the target with a damped spring. Counting rests on a flag that update
 * sets when the figure stands nearly upright and tryExtractJuice clears when it is pressed flat
 * enough. Until scaleToSqueezerPosition has been called for a kind with a height, no update is
 * scheduled and nothing can be counted.
 */
#include "module/scenes/factory/KioskZombieGraphics.h"

#include <algorithm>
#include <cstdio>

#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {

// Both ends of the kind range are inclusive. Ranges must not overlap, because the first matching
// row wins.
struct FigureRow {
    int32_t first;
    int32_t last;
    float height;
    float threshold;
};

// Figure heights and squeeze thresholds by kind; the frame follows from the kind (figureWithZombieId).
constexpr FigureRow kFigures[] = {
    {1, 3, 80, 0.7f},     {4, 4, 68, 0.75f},    {5, 5, 100, 0.65f},   {6, 6, 82, 0.7f},     {7, 7, 88, 0.7f},
    {8, 8, 90, 0.7f},     {9, 9, 68, 0.75f},    {10, 10, 96, 0.7f},   {11, 11, 82, 0.7f},   {12, 12, 88, 0.7f},
    {13, 13, 90, 0.7f},   {14, 14, 68, 0.75f},  {15, 15, 96, 0.7f},   {16, 16, 90, 0.7f},   {17, 17, 75, 0.7f},
    {18, 18, 88, 0.7f},   {19, 19, 68, 0.75f},  {20, 20, 106, 0.7f},  {21, 21, 105, 0.7f},  {22, 22, 85, 0.7f},
    {23, 23, 96, 0.7f},   {24, 24, 75, 0.75f},  {25, 25, 105, 0.7f},  {26, 29, 80, 0.7f},   {31, 31, 72, 0.7f},
    {32, 32, 115, 0.75f}, {33, 35, 115, 0.7f},  {3000, 3004, 105, 0.7f},
};

// The table is indexed by kind - 1, so kind 27 reads entry 26, "machine_zombie_102_2.png". The
// null entry stands for kind 30 and keeps kinds 31 to 35 aligned.
const char* frameOf(int32_t kind)
{
    static const char* const kNumbered[] = {
        "machine_zombie_1_2.png",  "machine_zombie_2_2.png",  "machine_zombie_3_2.png",  "machine_zombie_4.png",
        "machine_zombie_5.png",    "machine_zombie_6.png",    "machine_zombie_7.png",    "machine_zombie_8.png",
        "machine_zombie_9.png",    "machine_zombie_10.png",   "machine_zombie_11.png",   "machine_zombie_12.png",
        "machine_zombie_13.png",   "machine_zombie_14.png",   "machine_zombie_15.png",   "machine_zombie_16.png",
        "machine_zombie_17.png",   "machine_zombie_18.png",   "machine_zombie_19.png",   "machine_zombie_20.png",
        "machine_zombie_21.png",   "machine_zombie_22.png",   "machine_zombie_23.png",   "machine_zombie_24.png",
        "machine_zombie_25.png",   "machine_zombie_101_2.png", "machine_zombie_102_2.png", "machine_zombie_103_2.png",
        "machine_zombie_104_2.png", nullptr,                  "machine_zombie_Mysterious_1.png",
        "machine_zombie_Mysterious_2.png", "machine_zombie_Mysterious_3.png", "machine_zombie_Mysterious_4.png",
        "machine_zombie_Mysterious_5.png",
    };
    if (kind >= 1 && kind <= 35)
        return kNumbered[kind - 1];
    if (kind >= 3000 && kind <= 3004)
        return "machine_zombie_25.png";
    return nullptr;
}

} // namespace

KioskZombieGraphics::Figure KioskZombieGraphics::figureWithZombieId(int32_t kind)
{
    for (const FigureRow& row : kFigures)
        if (kind >= row.first && kind <= row.last)
            return {frameOf(kind), row.height, row.threshold};
    // A kind without a figure: nothing to squeeze, so it never reports a squeeze.
    return {nullptr, 0.0f, 0.8f};
}

std::shared_ptr<KioskZombieGraphics> KioskZombieGraphics::createWithZombieId(int32_t kind, bool hudBase)
{
    return qv_engine_allocator<KioskZombieGraphics>::allocWith(
        [&](KioskZombieGraphics& figure) { return figure.initWithZombieId(kind, hudBase); });
}

bool KioskZombieGraphics::initWithZombieId(int32_t kind, bool hudBase)
{
    if (!initWithSpriteFrameName(hudBase ? "empty_general_hud.png" : "empty_kiosk.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    zombieId = kind;
    targetScale = 1.0f;
    const Figure figure = figureWithZombieId(kind);
    figureHeight = figure.height;
    squeezeThreshold = figure.threshold;
    // A kind without a frame still initialises: body stays empty, and tinting and squeezing skip
    // it.
    if (figure.frame) {
        body = QVUtils::createSprite(figure.frame, {0.0f, 0.0f}, 1.0f, {0.5f, 0.13333334f});
        if (body)
            addChild(body);
    }
    return true;
}

void KioskZombieGraphics::tintAsFrontZombie() { tint({255, 255, 255}); }
void KioskZombieGraphics::tintAsBackZombie() { tint({190, 190, 190}); }
void KioskZombieGraphics::tintAsSilhouetteZombie() { tint({0, 0, 0}); }

void KioskZombieGraphics::tint(const engine::Color3B& colour)
{
    if (body)
        body->setColor(colour);
}

void KioskZombieGraphics::scaleToSqueezerPosition(float presserHeight)
{
    // Height 0 marks a kind without a figure and would otherwise be a divisor below.
    if (figureHeight <= 0.0f)
        return;
    // With height 80, a presser at 56 gives 0.7 for both values. At 100 the ceiling is 1.25 but
    // the target stays 1, so the spring may overshoot a little.
    maximumScale = presserHeight / figureHeight;
    targetScale = std::clamp(maximumScale, 0.0f, 1.0f);
    if (!squeezing) {
        squeezing = true;
        scheduleUpdate();
    }
}

bool KioskZombieGraphics::tryExtractJuice()
{
    // The flag starts false, so the figure must rise above 0.9 once before the first squeeze
    // counts. A presser held down counts once.
    if (!armed || getScaleY() > squeezeThreshold)
        return false;
    armed = false;
    return true;
}

void KioskZombieGraphics::update(float)
{
    // Rising from 0.7 at rest towards 1, the velocity becomes 0.06 and the scale 0.76 at a frame
    // ratio of 1.
    velocity = 0.2f * (targetScale - getScaleY()) + 0.8f * velocity;
    float scaleY = getScaleY() + velocity * FPSManager::sharedManager()->FPSRatio();
    // The cap acts at once, so a descending presser pushes the figure down without spring lag.
    scaleY = std::min(scaleY, maximumScale);
    setScaleY(scaleY);
    // The gap between the threshold and 0.9 keeps small wobbles near the threshold from counting
    // again.
    if (!armed && scaleY > 0.9f)
        armed = true;
}
