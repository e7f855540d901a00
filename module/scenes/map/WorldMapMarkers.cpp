/*
 * Builds three kinds of small world-map node from sprites, labels and panels, with looks and
 * numbers taken from the game data. The static create methods run the matching init method inside
 * the allocator's callback, and init adds the children. The zombie marker turns the player's
 * progress into flags during init, so later progress shows only after refreshContent runs init
 * again. The drone shop element creates its children once and leaves numbers, visibility and
 * positions to updateState, which can be repeated whenever counts or level change. The lock badge
 * is built once for its level and has no update step.
 */
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/DroidInfo.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include "engine/base/Log.h"

#include <cmath>

namespace {

using mapnodes::pulseForever;
using mapnodes::sprite;

// Maps an area to the id of its mysterious zombie: areas 1 to 4 give 32 to 35, and any other
// value, 0 included, falls back to 31.
int32_t mysteriousKindOf(int32_t theme) { return theme >= 1 && theme <= 4 ? 31 + theme : 31; }

} // namespace

// --- Mysterious-zombie marker ---

std::shared_ptr<MysteriousZombiesOnMap> MysteriousZombiesOnMap::createWithPosition(const engine::Vec2& position, int32_t area)
{
    return qv_engine_allocator<MysteriousZombiesOnMap>::allocWith([&](MysteriousZombiesOnMap& marker) {
        if (!marker.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        marker.setAnchorPoint({0, 0});
        // Without this the engine would not call update, and the marker would keep the draw order
        // it was added with.
        marker.scheduleUpdate();
        return marker.initWithPosition(position, area);
    });
}

MysteriousZombiesOnMap::~MysteriousZombiesOnMap() = default;

bool MysteriousZombiesOnMap::initWithPosition(const engine::Vec2& position, int32_t area)
{
    // Init also serves as the refresh, so children of an earlier run go first or they would pile
    // up. The title is cleared by hand because only the locked and counting states create a new
    // one; otherwise the field would keep a label that is no longer on the map.
    removeAllChildren();
    markerTitle.reset();
    const auto data = GameData::sharedData();
    const auto worldTheme = static_cast<WorldThemes>(area);
    const int32_t perfect = data->perfectHuntsForTheme(worldTheme);
    const int32_t unlockLevel = GameData::levelWhenMysteriousLevelForThemeUnlocks(worldTheme);
    // Caught means that a stored zombie carries this area's id. Empty entries in the stored list
    // are skipped.
    caught = false;
    for (const auto& zombie : data->getStoredZombies())
        caught = caught || (zombie && zombie->zombieId == mysteriousKindOf(area));
    // Area and position are remembered so that refreshContent can repeat the same init without
    // arguments.
    theme = area;
    markerPosition = position;
    setPosition(position);
    locked = data->playerLevel() < unlockLevel;
    // Counting does not look at the level, so a marker can be locked and counting at once; the
    // title below then shows the lock. A caught zombie ends the counting even with fewer than 5
    // perfect hunts.
    counting = perfect < kPerfectHuntsNeeded && !caught;
    // Active needs three things together: 5 perfect hunts, the unlock level reached and the zombie
    // not yet caught. With 5 hunts at too low a level the marker stays locked.
    const bool inactive = perfect < kPerfectHuntsNeeded || locked || caught;
    active = !inactive;

    glowNode = sprite("world_map_empty.png");
    if (!glowNode)
        return false;
    glowNode->setAnchorPoint({0, 0});
    glowNode->setPosition(0, 4);
    if (active) {
        // The squash sits on the parent while the rotation runs on the child, so the glow turns
        // inside a fixed flat ellipse. Scaling the rotating sprite itself would make the ellipse
        // tumble.
        glowNode->setScaleY(glowScaleY);
        if (auto glow = sprite("Mysterious_zombie_ui_icon_effect_active.png")) {
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360)));
            glowNode->addChild(glow.get());
        }
    } else if (auto shadow = sprite("Mysterious_zombie_ui_icon_shadow.png")) {
        glowNode->addChild(shadow.get());
    }
    addChild(glowNode);

    // The icon holder is added after the glow node, which keeps the base, lock, ribbon and check
    // mark in front of the glow or shadow.
    markerIcon = sprite("world_map_empty.png");
    if (!markerIcon)
        return false;
    markerIcon->setAnchorPoint({0, 0});
    addChild(markerIcon);
    // A caught marker gets the bright base too, but only an active one pulses; a locked one is
    // half transparent as well as dim.
    const bool dim = locked || counting;
    if (auto base = sprite(dim ? "Mysterious_zombie_ui_icon_base_deactive.png" : "Mysterious_zombie_ui_icon_base_active.png")) {
        base->setPosition(0, 3);
        base->setAnchorPoint({0.5f, 0.035f});
        if (locked)
            base->setOpacity(127);
        if (active)
            base->runAction(pulseForever());
        markerIcon->addChild(base.get());
    }
    const TextManager* texts = TextManager::sharedManager();
    if (locked) {
        if (auto lock = sprite("general_hud_lock.png")) {
            lock->setPosition(67, 116);
            lock->setScale(0.5f);
            lock->setAnchorPoint({1, 0.5f});
            markerIcon->addChild(lock.get());
        }
        markerTitle = TextContainer::create(texts->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP", unlockLevel), 0, 0.4f, true, 140);
        if (markerTitle) {
            markerTitle->setPosition(-18, 116);
            markerIcon->addChild(markerTitle.get());
        }
    } else if (counting) {
        if (auto ribbon = sprite("Mysterious_zombie_ui_icon_header_ribbon.png")) {
            ribbon->setPosition(0, 110);
            ribbon->setAnchorPoint({0.5f, 0.5f});
            markerIcon->addChild(ribbon.get());
        }
        // With 3 perfect hunts the ribbon reads "3/5". The count cannot reach "5/5" here, because
        // counting ends at 5.
        markerTitle = TextContainer::create(engine::formatString("%d/%d", perfect, kPerfectHuntsNeeded), 0, 0.4f, true, 140);
        if (markerTitle) {
            markerTitle->setPosition(12, 126);
            markerIcon->addChild(markerTitle.get());
        }
    }
    if (caught) {
        if (auto check = sprite("check_mark.png")) {
            check->setPosition(20, 84);
            check->setAnchorPoint({0.5f, 0.5f});
            check->runAction(pulseForever());
            markerIcon->addChild(check.get());
        }
    }
    return true;
}

// Passes the marker's own fields back in; init assigns them to themselves, which changes nothing,
// and rereads the progress.
void MysteriousZombiesOnMap::refreshContent() { initWithPosition(markerPosition, theme); }

void MysteriousZombiesOnMap::update(float)
{
    // The frame check limits the reordering to some frames, since the order only matters when
    // markers or their neighbours move.
    if (!GameState::sharedState()->matchesFrameNumber(5))
        return;
    // Turns height into draw order: y 1000 gives 2000 and y 1200 gives 1800, so the marker lower
    // on the map is drawn in front. This holds up to y 3000, where the absolute value makes the
    // order rise again.
    if (engine::Node* parent = getParent())
        parent->reorderChild(this, static_cast<int>(std::lround(std::fabs(3000.0f - getPositionY()))));
}

// --- Drone shop element ---

std::shared_ptr<DroidShopElement> DroidShopElement::createWithBuyButtonGraphics(const std::shared_ptr<ButtonGraphics>& button)
{
    return qv_engine_allocator<DroidShopElement>::allocWith([&](DroidShopElement& element) {
        if (!element.initWithSpriteFrameName("world_map_empty.png"))
            return false;
        return element.initWithBuyButtonGraphics(button);
    });
}

DroidShopElement::~DroidShopElement() = default;

// The button may be null; the two count rows are still built, and updateState then leaves out
// everything that depends on the button.
bool DroidShopElement::initWithBuyButtonGraphics(const std::shared_ptr<ButtonGraphics>& button)
{
    setAnchorPoint({0, 0});
    buyButtonGraphics = button;
    normalDroidType = GameData::sharedData()->droidTypeForWorldTheme(WorldThemeSwamp);
    const float bw = button ? button->lookRect.size.width : 100.0f;
    // Fills one row's three fields through references. Plate, icon and label are added in that
    // order so that the later ones draw over the plate. Positions and the label's text are left to
    // updateState.
    const auto makeRow = [&](int32_t type, std::shared_ptr<NumberBackground>& plate, std::shared_ptr<engine::Sprite>& icon,
                             std::shared_ptr<engine::Label>& label) {
        plate = NumberBackground::createWithType(9, 1, bw - 4);
        if (plate)
            addChild(plate);
        icon = sprite(DroidInfo::droidIconFrameWithDroidType(static_cast<DroidTypes>(type)));
        if (icon) {
            icon->setScale(0.6f);
            addChild(icon);
        }
        label = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", ""));
        if (label) {
            label->setAnchorPoint({0.5f, 0.4f});
            label->setScale(0.4f);
            addChild(label);
        }
    };
    makeRow(normalDroidType, normalDroidCountBackground, normalDroidIcon, normalDroidCountLabel);
    if (buyButtonGraphics) {
        // A node can have only one parent, so the button leaves its old one first. Passing false
        // keeps its running actions and callbacks alive through the move, and the shared pointer
        // keeps the button itself alive.
        buyButtonGraphics->removeFromParentAndCleanup(false);
        addChild(buyButtonGraphics);
    }
    makeRow(bossDroidType, bossDroidCountBackground, bossDroidIcon, bossDroidCountLabel);
    updateState();
    return true;
}

// Rereads counts and level, then lays out both rows. It creates no nodes, so it can be called
// again at any time after init.
void DroidShopElement::updateState()
{
    const auto data = GameData::sharedData();
    const int32_t normal = data->currentDroidCountForDroidType(static_cast<DroidTypes>(normalDroidType));
    const int32_t normalMost = DroidInfo::maxDroidCountWithDroidType(static_cast<DroidTypes>(normalDroidType));
    const int32_t boss = data->currentDroidCountForDroidType(static_cast<DroidTypes>(bossDroidType));
    const int32_t bossMost = DroidInfo::maxDroidCountWithDroidType(static_cast<DroidTypes>(bossDroidType));
    if (normalDroidCountLabel)
        normalDroidCountLabel->setString(engine::formatString("%d/%d", normal, normalMost));
    if (bossDroidCountLabel)
        bossDroidCountLabel->setString(engine::formatString("%d/%d", boss, bossMost));
    float bw = 0;
    float bh = 0;
    float d = 0;
    float c = 0;
    if (buyButtonGraphics) {
        bw = buyButtonGraphics->lookRect.size.width;
        bh = buyButtonGraphics->lookRect.size.height;
        buyButtonGraphics->setVisible(true);
        buyButtonGraphics->setPosition(-bw / 2, -bh / 2);
        d = buyButtonGraphics->getPositionY();
        // The button shows while at least one of the two kinds is below its maximum and the player
        // is at level 7 or higher. With 3/3 normal and 0/1 boss drones it still shows.
        const bool canBuy = (normal < normalMost || boss < bossMost) && data->playerLevel() >= 7;
        buyButtonGraphics->setVisible(canBuy);
        // A visible button pushes the rows left by its own width: at width 100 the icons sit at x
        // -160, and with the button hidden at x -60.
        c = canBuy ? -bw : 0;
    }
    const auto placeRow = [&](float y, const std::shared_ptr<engine::Sprite>& icon, const std::shared_ptr<NumberBackground>& plate,
                              const std::shared_ptr<engine::Label>& label) {
        const float iconX = c - 60;
        if (icon)
            icon->setPosition(iconX, y);
        // The label is scaled, so its raw width must be scaled too: 120 wide at 0.4 gives 48, plus
        // 50 of margin makes a plate 98 wide. The text must therefore be set before this runs.
        const float w = label ? label->getContentSize().width * label->getScale() + 50 : 50;
        if (plate) {
            plate->updateWidth(w);
            plate->setPosition(iconX - w / 2, y);
        }
        // The label is placed relative to the plate, so the plate has to be positioned first.
        if (label && plate)
            label->setPosition(plate->getPositionX() - 15, y);
    };
    // The rows lie a quarter of the button's height above and below the button's y. At height 80
    // that y is -40, giving rows at -20 and -60.
    placeRow(d + bh / 4, normalDroidIcon, normalDroidCountBackground, normalDroidCountLabel);
    placeRow(d - bh / 4, bossDroidIcon, bossDroidCountBackground, bossDroidCountLabel);
}

// --- Lock badge ---

std::shared_ptr<LockedWorldItem> LockedWorldItem::createWithLevel(int32_t level)
{
    return qv_engine_allocator<LockedWorldItem>::allocWith([&](LockedWorldItem& item) { return item.initWithLevel(level); });
}

LockedWorldItem::~LockedWorldItem() = default;

bool LockedWorldItem::initWithLevel(int32_t level)
{
    setAnchorPoint({0, 0});
    // Panel, padlock and text are each optional: a part that cannot be created is left out and
    // init still succeeds.
    if (auto panel = ScalableBgSprite::createWithEmptySpriteName("empty_general_hud.png", "generic_button_bg", 260, 140, 24, 0)) {
        panel->setColor({0, 0, 0});
        panel->updateOpacity(0.3f);
        addChild(panel);
    }
    if (auto lock = sprite("general_hud_lock.png")) {
        lock->setPosition(0, 84);
        addChild(lock);
    }
    text = TextContainer::create(TextManager::sharedManager()->localizedStringWithNumber("TEXT_WORLD_MAP_THEME_LOCKED_TILL_LEVEL", level),
                                 0, 0.5f, true, 228);
    if (text)
        addChild(text);
    return true;
}
