// The shop's main menu: six section tiles, the locks of the sections the player may not use yet, the
// mission pointers and the guidance of two tutorials.

#include "module/scenes/shop/ShopSelectButton.h"

#include "module/data/GameData.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Look of one section tile. shadowAt and shadowScaleX are read only when shadow is true, so rows
// without a shadow leave them empty.
struct SectionLook {
    ShopViews view;
    const char* icon;
    engine::Vec2 iconAt;
    float iconScale;
    engine::Vec2 iconAnchor;
    bool shadow;
    engine::Vec2 shadowAt;
    float shadowScaleX;
    const char* titleKey;
};

constexpr SectionLook kSectionLooks[] = {
    {SHOP_VIEW_EXTRAS, "accessories_cowboyhat.png", {0, 20}, 0.8f, {0.548f, 0.64f}, true, {0, -36}, 0.5f,
     "TEXT_ACCESSORIES_CATEGORY_RENAMED_TO_EXTRAS"},
    {SHOP_VIEW_CONSUMABLES, "equipment_icon_trap.png", {0, 28}, 0.65f, {0.5f, 0.5f}, false, {}, 0, "TEXT_SHOP_BUTTON_TITLE_CONSUMABLE"},
    {SHOP_VIEW_SQUEEZERS, "select_button_icon_squeezer.png", {0, 20}, 1.0f, {0.5f, 0.5f}, false, {}, 0,
     "TEXT_SHOP_BUTTON_TITLE_SQUEEZERS"},
    {SHOP_VIEW_STRENGTHEN, "select_button_icon_zombie_strength.png", {0, 14}, 1.0f, {0.5f, 0.5f}, false, {}, 0,
     "TEXT_SHOP_BUTTON_TITLE_ZOMBIE_STRENGTHEN"},
    {SHOP_VIEW_SUMMON, "select_button_icon_zombie_conjure.png", {0, 0}, 1.0f, {0.5f, 0.5f}, false, {}, 0,
     "TEXT_SHOP_BUTTON_TITLE_SUMMON_ZOMBIE"},
};
// Kept out of the table because it doubles as the fallback of lookOfSection.
constexpr SectionLook kEquipmentLook{SHOP_VIEW_EQUIPMENT, "equipment_icon_harpoon2.png", {0, 20}, 0.7f, {0.5f, 0.5f}, true,
                                     {0, -36}, 0.6f, "TEXT_SHOP_BUTTON_TITLE_EQUIPMENT"};

// Equipment has no row in the table and reaches the fallback, as would any view without a row. The
// result is therefore always a valid reference to static data.
const SectionLook& lookOfSection(ShopViews view)
{
    for (const SectionLook& look : kSectionLooks)
        if (look.view == view)
            return look;
    return kEquipmentLook;
}

struct Tile {
    ShopViews view;
    engine::Vec2 at;
    int32_t buttonId;
};

// The tiles in creation order: two rows of three.
constexpr Tile kTiles[] = {
    {SHOP_VIEW_EQUIPMENT, {-270, 75}, shopbutton::kSectionEquipment},
    {SHOP_VIEW_EXTRAS, {0, 75}, shopbutton::kSectionExtras},
    {SHOP_VIEW_CONSUMABLES, {270, 75}, shopbutton::kSectionConsumables},
    {SHOP_VIEW_SQUEEZERS, {-270, -163}, shopbutton::kSectionSqueezers},
    {SHOP_VIEW_STRENGTHEN, {0, -163}, shopbutton::kSectionStrengthen},
    {SHOP_VIEW_SUMMON, {270, -163}, shopbutton::kSectionSummon},
};

std::shared_ptr<ScalableBgSprite> tileBox(const char* prefix, float width, float height, float corner)
{
    return ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", prefix, width, height, corner, 0.0f);
}

} // namespace

std::shared_ptr<ShopSelectButton> ShopSelectButton::createWithItemId(ShopViews view)
{
    return qv_engine_allocator<ShopSelectButton>::allocWith([view](ShopSelectButton& tile) { return tile.initWithItemId(view); });
}

// The view has to be stored before init() runs, because init() takes no argument and picks the
// tile's look from sectionView.
bool ShopSelectButton::initWithItemId(ShopViews view)
{
    sectionView = view;
    return init();
}

bool ShopSelectButton::init()
{
    // Reached when the sprite set-up inside initOnFrame calls init() again. Without this branch
    // that inner call would start building the tile anew and recurse without end.
    if (settingUpSprite)
        return engine::Sprite::init();
    if (!initOnFrame(*this, settingUpSprite, "empty_popup.png"))
        return false;
    const SectionLook& look = lookOfSection(sectionView);
    tileBackground = tileBox("tab_button_color", 276, 244, 50);
    if (tileBackground) {
        tileBackground->tintToColor({141, 138, 127});
        addChild(tileBackground.get());
    }
    tileBorder = tileBox("tab_button_border", 276, 244, 50);
    if (tileBorder)
        addChild(tileBorder.get());
    // The glow is not kept in a member, so disableButton leaves it as it is. Opacity 76 of 255 is
    // about 30 percent.
    if (auto glow = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(0, 10))) {
        glow->setOpacity(76);
        addChild(glow.get());
    }
    iconSprite = QVUtils::createSprite(look.icon, look.iconAt, look.iconScale, look.iconAnchor);
    if (iconSprite)
        addChild(iconSprite.get());
    if (look.shadow) {
        shadowSprite = QVUtils::createSprite("shop_item_shadow.png", look.shadowAt);
        if (shadowSprite) {
            shadowSprite->setScaleX(look.shadowScaleX);
            shadowSprite->setScaleY(0.3f);
            addChild(shadowSprite.get());
        }
    }
    tileShine = tileBox("tab_button_shine", 240, 208, 24);
    if (tileShine) {
        // The box is made at one size and then reshaped into a flat strip, 80 high and centred
        // near y 70, so that the shine lies on the upper part of the tile only.
        tileShine->updateDimensionsWithWidth(252, 80);
        tileShine->setPosition(0, 70);
        tileShine->updateOpacity(0.15f);
        addChild(tileShine.get());
    }
    titleText = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(look.titleKey), 3, 0.45f, true, 200,
                                      TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (titleText) {
        titleText->setPosition(0, -70);
        addChild(titleText.get());
    }
    return true;
}

// Changes only the look and the tile's own flag. The ButtonData of the tile is a separate object,
// so the caller has to disable both.
void ShopSelectButton::disableButton()
{
    disabled = true;
    if (titleText)
        titleText->updateOpacity(0.3f);
    if (tileBackground)
        tileBackground->tintToColor({40, 40, 40});
    // Scales the present opacity, so the effect adds up over calls: 255 becomes 153, then 91.
    // Title and background get fixed values and look the same after a second call. Sections
    // without a shadow have a null entry here.
    for (const auto& sprite : {iconSprite, shadowSprite})
        if (sprite)
            sprite->setOpacity(static_cast<uint8_t>(0.6f * sprite->getOpacity()));
}

// Builds the tiles, then applies the general locks, the mission pointers and last the tutorial
// guidance. The mission loop has to come before the guidance, because it may raise
// jetpackMissionOpen, which the last branch reads.
void ShopScreen::createMainViewContent()
{
    // The three arrays share the index of kTiles. A tile that could not be built leaves null
    // entries, which the disable lambda and the highlight below test for.
    std::shared_ptr<ButtonData> tileButtons[6];
    std::shared_ptr<ShopSelectButton> tiles[6];
    engine::Vec2 holderPositions[6];
    for (int i = 0; i < 6; ++i) {
        const Tile& tile = kTiles[i];
        auto holder = QVUtils::createSprite("empty_popup.png", tile.at, 1.0f, engine::Vec2(0, 0));
        tiles[i] = ShopSelectButton::createWithItemId(tile.view);
        if (!holder || !tiles[i])
            continue;
        subViewContainer->addChild(holder.get());
        holder->addChild(tiles[i].get());
        holderPositions[i] = tile.at;
        tileButtons[i] = ButtonData::create();
        // The touch area of 248 x 216 is 14 units smaller than the 276 x 244 tile on each side.
        tileButtons[i]->updateButtonWithSize(VorbelMathUtil::centeredRectFromWidth(248, 216), holder, tiles[i], tile.buttonId);
        addButtonData(tileButtons[i]);
    }
    const auto disable = [&](int i) {
        if (tileButtons[i])
            tileButtons[i]->disableButton();
        // Every lock dims the icon once more: a tile locked twice looks darker.
        if (tiles[i])
            tiles[i]->disableButton();
    };
    // Must list the sections in the order of kTiles, since these values index the arrays filled
    // from it.
    enum { kEquipment, kExtras, kConsumables, kSqueezers, kStrengthen, kSummon };
    strengthenButtonPosition = holderPositions[kStrengthen];
    summonButtonPosition = holderPositions[kSummon];

    // Machines are built in the factory only.
    if (SceneInfo::sharedInfo()->currentScene != SCENE_FACTORY)
        disable(kSqueezers);
    // Strengthening and summoning open at level 7.
    if (GameData::sharedData()->playerLevel() <= 6) {
        disable(kStrengthen);
        disable(kSummon);
    }
    // Missions already met get no pointer. For the open ones the mission type picks the tile, and
    // types without a shop section keep -1 and are passed over.
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        if (mission->isMet())
            continue;
        int tile = -1;
        switch (mission->missionType) {
        case MissionTypeBuyItem:
            // Only equipment kind 4 is sold under consumables; the other kinds lead to the
            // equipment tile.
            tile = mission->equipmentKind == 4 ? kConsumables : kEquipment;
            if (tile == kEquipment && mission->equipmentId == 22)
                jetpackMissionOpen = true;
            break;
        case MissionTypeBuyItemUpgrade: tile = kEquipment; break;
        case MissionTypeBuyAccessory: tile = kExtras; break;
        case MissionTypeBuyMachineUpgrade:
        case MissionTypeBuyMachine: tile = kSqueezers; break;
        default: break;
        }
        // The offset moves the pointer from the tile's centre towards its upper right corner: for
        // equipment at (-270, 75) it stands at (-180, 147).
        if (tile >= 0)
            addMissionHelperToPosition(holderPositions[tile] + engine::Vec2(90, 72), false);
    }
    // Only adds locks. A tile locked earlier is dimmed once more, and the kept tile is not
    // unlocked if a rule above has already locked it.
    const auto disableAllBut = [&](int kept) {
        for (int i = 0; i < 6; ++i)
            if (i != kept)
                disable(i);
    };
    // The tile positions are in the space of subViewContainer, while the arrow is placed in world
    // space, hence the conversion.
    const auto pointAt = [this](const engine::Vec2& at) {
        if (tutorialLayer)
            tutorialLayer->showUiArrowAtPosition(subViewContainer->convertToWorldSpace(at), UIArrowRotation90, 80);
    };
    // At most one branch runs, and a running tutorial goes before the jetpack mission.
    if (TutorialLayer::isCurrentTutorial('o')) {
        pointAt(summonButtonPosition);
        disableAllBut(kSummon);
    } else if (TutorialLayer::isCurrentTutorial('p')) {
        pointAt(strengthenButtonPosition);
        disableAllBut(kStrengthen);
    } else if (jetpackMissionOpen) {
        // The equipment tile is highlighted and three others are locked. Strengthen and summon are
        // not touched here, so they stay open from level 7 on.
        if (tileButtons[kEquipment])
            tileButtons[kEquipment]->highlightButton();
        disable(kExtras);
        disable(kConsumables);
        disable(kSqueezers);
    }
}
