// The atlases and textures each target drops and loads on the way through the loading scene.

#include "module/scenes/LoaderScene.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/scenes/SceneChanger.h"

namespace {

using Names = std::vector<std::string>;

// Shared empty list for targets without lists. The lookups return references, so it has to outlive
// them.
const Names kNone;

// Atlas names carry no extension, because the loading and dropping functions append ".plist" and
// ".png" themselves.
const Names kMenuDrops = {"zombie_assets_swamp", "zombie_assets_beach", "zombie_assets_snow", "zombie_assets_city",
                          "zombie_assets_lagoon", "zombie_assets_christmas", "special_image_assets", "world_map_assets",
                          "world_map_mist_assets", "kiosk_assets", "homeland_powerplant", "home_land_misc_assets",
                          "zombie_items"};
// Texture names carry their extension, because they are used unchanged as cache keys.
const Names kMenuTextureDrops = {"penshe1.png", "particleTexture.png", "labparticle.png", "world_map_beach.jpg",
                                 "world_map_city.jpg", "world_map_home_left.jpg", "world_map_lagoon.jpg",
                                 "world_map_lagoon_right.jpg", "world_map_snow.jpg", "world_map_swamp.jpg", "smelting.png",
                                 "fbScale9Spriteyou.png", "longe_map.jpg"};

// Shares no name with kFactoryLoads. An atlas put in both lists would be thrown out and read again
// on each selective pass.
const Names kFactoryDrops = {"zombie_assets_swamp", "zombie_assets_beach", "zombie_assets_snow", "zombie_assets_city",
                             "zombie_assets_lagoon", "special_image_assets", "homeland_powerplant", "world_map_assets",
                             "world_map_mist_assets", "home_land_misc_assets", "mainmenu_assets", "zombie_items",
                             "zombie_assets_christmas", "boss_assets_christmas", "boss_assets_lagoon", "boss_zombie_assets_beach",
                             "boss_zombie_assets_city", "boss_zombie_assets_snow", "boss_zombie_assets_swamp"};
// Includes the world map's backgrounds, which kMapTextureDrops has to spare.
const Names kFactoryTextureDrops = {"mainmenu_image.png", "mainmenubg.jpg", "penshe1.png", "labparticle.png",
                                    "particleTexture.png", "world_map_beach.jpg", "world_map_city.jpg",
                                    "world_map_home_left.jpg", "world_map_lagoon.jpg", "world_map_lagoon_right.jpg",
                                    "world_map_snow.jpg", "world_map_swamp.jpg", "smelting.png", "fbScale9Spriteyou.png",
                                    "longe_map.jpg"};

// Leaves out world_map_assets and world_map_mist_assets, which kMapLoads brings in, but drops the
// kiosk and gradient atlases that the factory keeps.
const Names kMapDrops = {"zombie_assets_swamp", "zombie_assets_beach", "zombie_assets_snow", "zombie_assets_city",
                         "zombie_assets_lagoon", "special_image_assets", "home_land_misc_assets", "homeland_powerplant",
                         "gradient_assets", "kiosk_assets", "mainmenu_assets", "zombie_items", "zombie_assets_christmas",
                         "boss_assets_christmas", "boss_assets_lagoon", "boss_zombie_assets_beach", "boss_zombie_assets_city",
                         "boss_zombie_assets_snow", "boss_zombie_assets_swamp"};
// No world map background is listed, so those already cached survive the way to the map.
const Names kMapTextureDrops = {"mainmenu_image.png", "mainmenubg.jpg", "penshe1.png", "labparticle.png",
                                "particleTexture.png", "smelting.png", "fbScale9Spriteyou.png", "longe_map.jpg"};

// The zombie atlases are absent because kHomeLoads wants five of them, along with zombie_items and
// special_image_assets.
const Names kHomeDrops = {"world_map_assets", "world_map_mist_assets", "kiosk_assets", "competition_assets",
                          "gradient_assets", "mainmenu_assets"};
const Names kHomeTextureDrops = {"mainmenu_image.png", "mainmenubg.jpg", "world_map_beach.jpg", "world_map_city.jpg",
                                 "world_map_home_left.jpg", "world_map_lagoon.jpg", "world_map_lagoon_right.jpg",
                                 "world_map_snow.jpg", "world_map_swamp.jpg", "longe_map.jpg"};

// The home base's list without world_map_assets, which kLongeLoads needs. The kiosk, competition
// and gradient atlases are in both this list and kLongeLoads, so the drop has to run before the
// load or they would be missing afterwards.
const Names kLongeDrops = {"world_map_mist_assets", "kiosk_assets", "competition_assets", "gradient_assets",
                           "mainmenu_assets"};
// Differs from kHomeTextureDrops only in keeping longe_map.jpg.
const Names kLongeTextureDrops = {"mainmenu_image.png", "mainmenubg.jpg", "world_map_beach.jpg", "world_map_city.jpg",
                                  "world_map_home_left.jpg", "world_map_lagoon.jpg", "world_map_lagoon_right.jpg",
                                  "world_map_snow.jpg", "world_map_swamp.jpg"};

// Used on two paths: by the preparation for the main menu and by loadTexturesForMainMenu.
const Names kMenuLoads = {"general_hud_assets", "mainmenu_assets"};
const Names kFactoryLoads = {"popup_assets", "popup_assets_2", "popup_assets_3", "kiosk_assets", "gradient_assets",
                             "general_hud_assets", "competition_assets", "zombie_conjure_assets"};
const Names kMapLoads = {"popup_assets", "popup_assets_2", "popup_assets_3", "world_map_assets", "world_map_mist_assets",
                         "general_hud_assets", "competition_assets", "zombie_conjure_assets"};
// The largest of the fixed load lists, as it takes in zombie atlases as well as the home base's
// own.
const Names kHomeLoads = {"popup_assets", "popup_assets_2", "popup_assets_3", "homeland_powerplant", "general_hud_assets",
                          "zombie_conjure_assets", "zombie_assets_swamp", "zombie_assets_beach", "zombie_assets_snow",
                          "zombie_assets_city", "zombie_assets_lagoon", "special_image_assets", "home_land_misc_assets",
                          "zombie_items"};
// The factory's list plus world_map_assets, so an atlas added to one probably needs a look at the
// other.
const Names kLongeLoads = {"popup_assets", "popup_assets_2", "popup_assets_3", "kiosk_assets", "gradient_assets",
                           "general_hud_assets", "competition_assets", "zombie_conjure_assets", "world_map_assets"};
// The part common to all hunts. huntAtlases copies it and appends what depends on the level.
const Names kHuntFixedLoads = {"bait_smell_assets", "game_assets", "special_image_assets", "zombie_items",
                               "hud_assets", "general_hud_assets", "competition_assets"};

// Builds the hunt's list from the level number and hunt flags in GameState, which must therefore
// be set before the loading scene prepares the target.
Names huntAtlases()
{
    Names atlases = kHuntFixedLoads;
    const auto state = GameState::sharedState();
    const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state->levelNumber));
    // Without a level entry only the seven fixed atlases are loaded.
    if (!level)
        return atlases;
    atlases.push_back(level->bgAssetsName);
    atlases.push_back(level->levelAssetsName);
    atlases.push_back("zombie_assets_plutonium");
    // The first flag set decides. With bossHunt and zombieWaveHunt both set only the boss atlas is
    // added, making 7 + 3 + 1 = 11 names; a wave hunt alone adds boss and ordinary zombies and
    // makes 12. A mysterious hunt takes its own atlas in place of the level's zombies.
    if (state->bossHunt) {
        atlases.push_back(level->bossAssetsName);
    } else if (state->zombieWaveHunt) {
        atlases.push_back(level->bossAssetsName);
        atlases.push_back(level->zombieAssetsName);
    } else if (state->mysteriousHunt) {
        atlases.push_back("mysteriouszombies");
    } else {
        atlases.push_back(level->zombieAssetsName);
    }
    return atlases;
}

} // namespace

// The references point at constants of this namespace, so callers may keep them without copying.
const std::vector<std::string>& LoaderScene::atlasesToDropFor(int32_t sceneId)
{
    switch (sceneId) {
    case SCENE_MAIN_MENU: return kMenuDrops;
    case SCENE_FACTORY: return kFactoryDrops;
    case SCENE_WORLD_MAP: return kMapDrops;
    case SCENE_HOME_BASE: return kHomeDrops;
    case SCENE_LONGE_MAP: return kLongeDrops;
    // The hunt ends up here too, but leavesFullPurge sends it through the full purge, so update
    // does not ask for its list.
    default: return kNone;
    }
}

// Must cover the same targets as atlasesToDropFor, since update passes both results to one call.
const std::vector<std::string>& LoaderScene::texturesToDropFor(int32_t sceneId)
{
    switch (sceneId) {
    case SCENE_MAIN_MENU: return kMenuTextureDrops;
    case SCENE_FACTORY: return kFactoryTextureDrops;
    case SCENE_WORLD_MAP: return kMapTextureDrops;
    case SCENE_HOME_BASE: return kHomeTextureDrops;
    case SCENE_LONGE_MAP: return kLongeTextureDrops;
    default: return kNone;
    }
}

// Returns by value, unlike the drop lists, because the hunt's list is made anew on each call. A
// target without a list gets an empty one and loads nothing.
std::vector<std::string> LoaderScene::atlasesToLoadFor(int32_t sceneId)
{
    switch (sceneId) {
    case SCENE_MAIN_MENU: return kMenuLoads;
    case SCENE_HUNT: return huntAtlases();
    case SCENE_FACTORY: return kFactoryLoads;
    case SCENE_WORLD_MAP: return kMapLoads;
    case SCENE_HOME_BASE: return kHomeLoads;
    case SCENE_LONGE_MAP: return kLongeLoads;
    default: return {};
    }
}

void LoaderScene::loadTexturesToCache(const std::vector<std::string>& atlases)
{
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    // An empty list leaves the cache as it is.
    for (const std::string& atlas : atlases)
        frames.addSpriteFramesWithFile(atlas + ".plist");
}

void LoaderScene::removeTexturesFromCache(const std::vector<std::string>& atlases, const std::vector<std::string>& textures)
{
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    engine::TextureCache& cache = engine::TextureCache::instance();
    // An atlas is two cache entries under one name: kiosk_assets removes the frames of
    // kiosk_assets.plist and the texture kiosk_assets.png.
    for (const std::string& atlas : atlases) {
        frames.removeSpriteFramesFromFile(atlas + ".plist");
        cache.removeTextureForKey(atlas + ".png");
    }
    // Textures outside any atlas in the list, such as full-screen backgrounds, have no frames to
    // remove.
    for (const std::string& texture : textures)
        cache.removeTextureForKey(texture);
}

// Called by the main menu's init, so the menu asks for its atlases however it was reached. It
// drops nothing.
void LoaderScene::loadTexturesForMainMenu()
{
    loadTexturesToCache(kMenuLoads);
}
