// Builds the hunt scene for a level, steps it with the script's input, prints the hunt's happenings and
// ends with a digest of every body's position and velocity, so two runs can be compared.
#include "HuntMode.h"
#include "tools/CommandLine.h"

#include "engine/base/Log.h"

#include "engine/base/Random.h"
#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "module/app/GameApplication.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelCatalogue.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/net/NetDataMgr.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/TrapFlyingIce.h"
#include "module/hunt/gear/TrapFlyingNormal.h"
#include "module/hunt/gear/TrapNormal.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/WorldDigest.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "module/ui/ButtonData.h"
#include "module/util/Clock.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/VorbelMathUtil.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using engine::Director;

/// One scripted input: at the frame, a command with its value; a touch line has its point and finger.
struct ScriptLine {
    int frame = 0;
    std::string command;
    float value = 0.0f;
    engine::Vec2 point;
    int finger = 0;
    /// fire: the weapon; throw: the item.
    int id = 0;
    /// throw: the throw's power.
    float power = 0.0f;
};

bool isGunId(int id) { return id >= EquipmentIdHarpoon1 && id <= EquipmentIdMysteriousHarpoonGun; }

bool isThrowableId(int id)
{
    return (id >= EquipmentIdBrainBait && id <= EquipmentIdFlyingTeslaTrap) || id == EquipmentIdIronDrug ||
           id == EquipmentIdPoisonArea1 || id == EquipmentIdPoisonArea2 || id == EquipmentIdFlyingIceTrap;
}

/// What the script threw and what the runner has said about it.
struct ThrownTrap {
    std::shared_ptr<Trap> trap;
    int number = 0;
    long armedFrame = -1;
    bool reported = false;
};

struct Thrown {
    std::vector<ThrownTrap> traps;
};

bool isTouchCommand(const std::string& command)
{
    return command == "touch-down" || command == "touch-move" || command == "touch-up";
}

struct Options {
    int level = -1;
    long seed = 1;
    int frames = 0;
    int fps = 60;
    std::string script;
    int pngEvery = 0;
    std::string out;
    bool debugDraw = false;
    /// Zombies neither react to the player nor walk away: a script can walk up to one and hit it.
    bool stillZombies = false;
    /// The level's theme animals are set around the player at the start.
    bool hazards = false;
    /// The hunt's zombie count; 0 plays the middle of the level's range.
    int zombies = 0;
    /// Not 0: the hunt's zombies are ordinary ones with this throwing feature (2 hammers, 4 dynamite, 5
    /// snowballs, 6 silverware, 12 big dynamite).
    int throwers = 0;
    /// Gear the player owns for this hunt: a secondary gun and the jetpack.
    std::vector<int> equipment;
    /// Zombie kinds the hunt spawns instead of the level's random ones; a boss among them makes a boss hunt.
    std::vector<int> kinds;
    bool verbose = false;
};

constexpr int kMostLevel = 9999;

constexpr const char* kUsage =
    "zh_runner hunt --level N --frames F [--seed S] [--fps 60|30] [--script FILE]\n"
    "                      [--png-every K --out DIR] [--debug-draw] [--still-zombies] [--hazards] [--zombies N]\n"
    "                      [--throwers FEATURE] [--equip ID]... [--kind ID]... [--verbose]\n"
    "script lines: FRAME move R | FRAME shoot DEGREES | FRAME jump | FRAME pause | FRAME resume |\n"
    "              FRAME leave | FRAME free | FRAME fire WEAPON DEGREES | FRAME throw ITEM POWER DEGREES |\n"
    "              FRAME button ID  (a tap on the open level-end popup's button; a tap anywhere when it has none) |\n"
    "              FRAME touch-down|touch-move|touch-up X Y [FINGER 0-9]  (design\n"
    "              points, origin bottom left; the lines of one frame and phase go in together)\n"
    "free lets still zombies react and walk again.\n"
    "--equip ID gives the player a secondary gun (4, 5, 7, 8 or 9) or the jetpack (22) for the hunt.\n"
    "--verbose lets the engine's and the game's log lines through to standard error.";

command_line::Parser huntArguments(Options& options)
{
    command_line::Parser arguments("zh_runner hunt", kUsage);
    arguments.number("--level", options.level, 0, 9999)
        .number("--seed", options.seed, std::numeric_limits<long>::min(), std::numeric_limits<long>::max())
        .number("--frames", options.frames, 1, 10000000)
        .number("--png-every", options.pngEvery, 1, 10000000)
        .file("--script", options.script)
        .path("--out", options.out)
        .flag("--debug-draw", options.debugDraw)
        .flag("--still-zombies", options.stillZombies)
        .flag("--hazards", options.hazards)
        .number("--zombies", options.zombies, 1, 100)
        .each("--throwers", [&options](const std::string& value) {
            const bool known = value == "2" || value == "3" || value == "4" || value == "5" || value == "6" || value == "12";
            options.throwers = known ? std::stoi(value) : 0;
            return known ? std::string() : "--throwers is 2, 3, 4, 5, 6 or 12 (a throwing feature), not \"" + value + "\"";
        })
        .flag("--verbose", options.verbose)
        .each("--equip", [&options](const std::string& value) {
            char* end = nullptr;
            const long id = std::strtol(value.c_str(), &end, 10);
            // The bomb gun has no gear record, so no player owns one: taken, the hunt would go on with the
            // harpoon alone, as if the option had not been given.
            const bool gun = id >= EquipmentIdNetGun && id <= EquipmentIdMysteriousTranquilizerGun && id != EquipmentIdBombGun;
            if (value.empty() || *end != '\0' || (!gun && id != EquipmentIdJetpack))
                return "--equip takes a secondary gun (4, 5, 7, 8 or 9) or the jetpack (22), not \"" + value + "\"";
            options.equipment.push_back(static_cast<int>(id));
            return std::string();
        })
        .each("--kind", [&options](const std::string& value) {
            const auto kind = command_line::wholeNumber(value, 1, 9999);
            if (!kind || !ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(*kind)))
                return "--kind needs a zombie kind with a body, not \"" + value + "\"";
            options.kinds.push_back(static_cast<int>(*kind));
            return std::string();
        })
        .each("--fps", [&options](const std::string& value) {
            options.fps = value == "60" ? 60 : value == "30" ? 30 : 0;
            return options.fps == 0 ? "--fps is 60 or 30, not \"" + value + "\"" : std::string();
        });
    return arguments;
}

/// A crawler, a circling flyer and a wolf around the player, with a jellyfish, a shark and a starfish under
/// any water; answers how many the level took.
int addThemeHazards(GameScene& scene)
{
    auto level = std::dynamic_pointer_cast<CatchLevel>(scene.level);
    if (!level || !scene.player)
        return 0;
    const engine::Vec2 at = scene.player->getPosition();
    const std::size_t before = level->hazards.size();
    level->addCrawlingHazardToPosition({at.x + 300.0f, at.y});
    level->addCirclingHazardToArea(engine::Rect{at.x - 200.0f, at.y + 250.0f, 800.0f, 0.0f});
    level->addHostileHazardToPosition({at.x + 700.0f, at.y + 40.0f}, false);
    const bool water = level->hasWater || (level->levelInfo && level->levelInfo->hasWater);
    if (water) {
        if (!level->hasWater)
            level->waterLevel = level->levelInfo->waterLineY;
        level->addJellyFishHazardToPosition({at.x + 400.0f, level->waterLevel - 150.0f});
        level->addSharkHazardToPosition({at.x + 600.0f, level->waterLevel - 250.0f}, false);
        level->addStarFishHazardToPosition({at.x + 200.0f, level->waterLevel - 200.0f}, 0, false);
    }
    return static_cast<int>(level->hazards.size() - before);
}

/// The levels a hunt can be built for, as ranges: "2-40, 101-140".
std::string playableLevels()
{
    std::string list;
    int first = -1;
    for (int level = 0; level <= kMostLevel + 1; ++level) {
        const bool playable = level <= kMostLevel && level_catalogue::hasEntry(level);
        if (playable && first < 0)
            first = level;
        if (!playable && first >= 0) {
            // '-' a char, not a string: GCC 12 at -O3 takes "-" + string for an overlapping copy.
            list += (list.empty() ? "" : ", ") + std::to_string(first) + (level - 1 > first ? '-' + std::to_string(level - 1) : "");
            first = -1;
        }
    }
    return list;
}

/// The gear of --equip, bought for this run only: a gun becomes the secondary weapon with a full load.
void equipPlayer(const std::vector<int>& equipment)
{
    if (equipment.empty())
        return;
    auto data = GameData::sharedData();
    // The runner starts without a profile: the gear records are a new player's.
    if (data->equipmentDataArray().empty())
        data->updateGameProgressWithDictionary(json11::Json::object{});
    for (const int id : equipment) {
        const auto record = data->equipmentDataWithId(id);
        if (!record)
            continue;
        record->bought = true;
        if (id == EquipmentIdJetpack)
            continue;
        record->amount = std::max<int8_t>(record->amount, 30);
        if (const auto& misc = data->getMiscData())
            misc->secondaryWeaponId = id;
    }
}

/// Checks the options together; empty when they go, else the exit status.
std::optional<int> checkOptions(const command_line::Parser& arguments, const Options& options)
{
    if (options.level < 0 || options.frames <= 0)
        return arguments.refuse("--level N and --frames F are required");
    if (!level_catalogue::hasEntry(options.level))
        return arguments.refuse("there is no level " + std::to_string(options.level) + "; the levels are " + playableLevels());
    if (options.pngEvery > 0 && options.out.empty())
        return arguments.refuse("--png-every K needs --out DIR");
    if (!options.out.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.out, error);
        if (!std::filesystem::is_directory(options.out) || ::access(options.out.c_str(), W_OK) != 0)
            return arguments.fail("cannot write pictures into " + options.out);
    }
    return std::nullopt;
}

/// Lines "FRAME COMMAND [VALUE]": move R (-1 to 1), shoot ANGLE (degrees), fire WEAPON DEGREES, throw ITEM POWER
/// DEGREES, jump, pause, resume, leave, free; and touches on the HUD, "FRAME touch-down|touch-move|touch-up X Y [FINGER]"
/// in design points from the bottom left, finger 0 to 9 (0 when left out). '#' starts a comment. A malformed line
/// refuses the whole script.
bool readScript(const std::string& path, std::vector<ScriptLine>& lines)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "zh_runner hunt: cannot read the script %s\n", path.c_str());
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(file, text)) {
        ++number;
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        ScriptLine line;
        if (!(words >> line.frame))
            continue;
        const bool named = static_cast<bool>(words >> line.command);
        if (named && isTouchCommand(line.command)) {
            std::string rest;
            const bool placed = static_cast<bool>(words >> line.point.x >> line.point.y);
            if (placed && words >> line.finger) {
                words >> rest;
            }
            if (!placed || line.frame < 1 || line.finger < 0 || line.finger > 9 || !rest.empty()) {
                std::fprintf(stderr, "zh_runner hunt: %s line %d is not FRAME %s X Y [FINGER 0-9] (see --help)\n", path.c_str(), number,
                             line.command.c_str());
                return false;
            }
            lines.push_back(line);
            continue;
        }
        if (named && line.command == "button") {
            if (!(words >> line.id) || line.frame < 1) {
                std::fprintf(stderr, "zh_runner hunt: %s line %d is not FRAME button ID (see --help)\n", path.c_str(), number);
                return false;
            }
            lines.push_back(line);
            continue;
        }
        if (named && (line.command == "fire" || line.command == "throw")) {
            const bool fire = line.command == "fire";
            const bool read = fire ? static_cast<bool>(words >> line.id >> line.value)
                                   : static_cast<bool>(words >> line.id >> line.power >> line.value);
            if (!read || line.frame < 1 || (!fire && !(line.power >= 0.0f && line.power <= 1.0f))) {
                std::fprintf(stderr, "zh_runner hunt: %s line %d is not FRAME %s (see --help)\n", path.c_str(), number,
                             fire ? "fire WEAPON DEGREES" : "throw ITEM POWER DEGREES");
                return false;
            }
            if (fire ? !isGunId(line.id) : !isThrowableId(line.id)) {
                std::fprintf(stderr, "zh_runner hunt: %s line %d: %s %d is not in the tables\n", path.c_str(), number,
                             fire ? "weapon" : "item", line.id);
                return false;
            }
            lines.push_back(line);
            continue;
        }
        const bool needsValue = line.command == "move" || line.command == "shoot";
        const bool known = needsValue || line.command == "jump" || line.command == "pause" || line.command == "resume" ||
                           line.command == "leave" || line.command == "free";
        std::string problem;
        if (!named)
            problem = "has a frame and no command";
        else if (!known)
            problem = "has the unknown command \"" + line.command + "\" (--help lists the commands)";
        else if (line.frame < 1)
            problem = "has the frame " + std::to_string(line.frame) + "; frames count from 1";
        else if (needsValue && !(words >> line.value))
            problem = "is not FRAME " + line.command + (line.command == "move" ? " R" : " DEGREES");
        else if (line.command == "move" && (line.value < -1.0f || line.value > 1.0f))
            problem = "moves by " + std::to_string(line.value) + "; R is from -1 to 1";
        if (!problem.empty()) {
            std::fprintf(stderr, "zh_runner hunt: %s line %d %s\n", path.c_str(), number, problem.c_str());
            return false;
        }
        lines.push_back(line);
    }
    return true;
}

/// The frame's touch lines of one phase go in as one batch, so several fingers move at once.
void applyTouches(const std::vector<ScriptLine>& lines)
{
    auto* injector = Director::instance().getInputInjector();
    for (const char* phase : {"touch-down", "touch-move", "touch-up"}) {
        std::vector<engine::InputInjector::TouchPoint> batch;
        for (const auto& line : lines)
            if (line.command == phase)
                batch.push_back({line.finger, line.point});
        if (batch.empty())
            continue;
        if (std::strcmp(phase, "touch-down") == 0)
            injector->touchesBegan(batch);
        else if (std::strcmp(phase, "touch-move") == 0)
            injector->touchesMoved(batch);
        else
            injector->touchesEnded(batch);
    }
}

/// Throws a bait, a trap, the drug or a poison from the player through the level's equipment throw.
void throwItem(GameScene& scene, const ScriptLine& line, Thrown& thrown)
{
    if (!scene.player || !scene.level)
        return;
    const auto id = static_cast<EquipmentIds>(line.id);
    const std::size_t trapsBefore = scene.level->traps.size();
    scene.level->actorUsedEquipment(scene.player, id, line.value * Box2dHelper::kRadiansPerDegree, line.power);
    if (scene.level->traps.size() > trapsBefore && scene.level->traps.back())
        thrown.traps.push_back({scene.level->traps.back(), static_cast<int>(thrown.traps.size()) + 1});
}

/// The ammunition the gun has left, told when it changes.
void reportAmmo(const GameScene& scene, std::vector<int>& lastAmmo)
{
    if (!scene.player || !scene.player->weapon)
        return;
    lastAmmo.resize(Weapon::kWeaponCount, -1);
    for (int id = 0; id < Weapon::kWeaponCount; ++id) {
        const int left = scene.player->weapon->weaponTotalAmmoWith(static_cast<EquipmentIds>(id));
        if (lastAmmo[static_cast<std::size_t>(id)] >= 0 && left != lastAmmo[static_cast<std::size_t>(id)])
            std::printf("ammo: weapon %d, %d left\n", id, left);
        lastAmmo[static_cast<std::size_t>(id)] = left;
    }
}

/// When each thrown trap armed, and whom it closed on.
void reportTraps(Thrown& thrown, long frame)
{
    for (auto& entry : thrown.traps) {
        if (entry.armedFrame < 0 && entry.trap->wasArmed)
            entry.armedFrame = frame;
        if (entry.reported || !entry.trap->holdsCatch)
            continue;
        entry.reported = true;
        const auto& caught = entry.trap->caughtActors;
        const int actor = !caught.empty() && caught.front() ? caught.front()->actorNumber : -1;
        std::printf("trap %d: armed@%ld closed on actor %d@%ld\n", entry.number, entry.armedFrame, actor, frame);
    }
}

/// Where a tap on the open level-end popup's button lands, in design points; the popup's middle when the
/// button is not there or not up yet (a results popup shows its buttons on any tap).
std::optional<engine::Vec2> popupButtonPoint(GameScene& scene, int id)
{
    auto* popup = dynamic_cast<GameplayPopup*>(scene.endPopup ? scene.endPopup.get() : scene.activePopup.get());
    if (!popup)
        return std::nullopt;
    // A button still below the screen cannot be tapped.
    if (const auto button = popup->buttonWithId(id); button && button->getContainerNode()->isVisible() && popup->buttonsShown)
        return button->getContainerNode()->convertToWorldSpace(engine::Vec2(0, 0));
    return popup->contentNode->convertToWorldSpace(engine::Vec2(0, 0));
}

void applyLine(GameScene& scene, const ScriptLine& line, Thrown& thrown)
{
    const auto input = scene.player ? scene.player->getControls() : nullptr;
    if (line.command == "fire" && input) {
        input->switchToWeaponWithId(static_cast<EquipmentIds>(line.id));
        input->aimInput = line.value;
        input->shootInput = true;
    } else if (line.command == "throw") {
        throwItem(scene, line, thrown);
    } else if (line.command == "move" && input) {
        input->moveInput = line.value;
    } else if (line.command == "shoot" && input) {
        input->aimInput = line.value;
        input->shootInput = true;
    } else if (line.command == "jump" && input) {
        input->jumpInput = true;
    } else if (line.command == "pause") {
        scene.pauseGame();
    } else if (line.command == "resume") {
        scene.resumeGame();
    } else if (line.command == "leave") {
        scene.leaveToMap();
    } else if (line.command == "free") {
        DebugVariables::sharedVariables()->zombieNoReaction = false;
        DebugVariables::sharedVariables()->zombiesStayInPlace = false;
    }
}

/// The hunt's files as the app's package lays them out: the source tree's assets folder is the package's root,
/// and the placeholder files (the frame-size manifest among them) lie beside the resources, where the package
/// puts them. Without this the run would see only what its working folder happens to hold.
void useSourceAssets()
{
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(ZH_SOURCE_DIR "/assets");
    std::vector<std::string> paths = GameApplication::assetSearchPaths();
    paths.insert(paths.begin() + 1, "placeholder");
    files.setSearchPaths(paths);
}

/// The level as built: its ground, borders, spawn holes and the zombies waiting in them.
void printLevelLine(const GameScene& scene)
{
    const Level& level = *scene.level;
    int fixtures = 0;
    if (level.groundBody)
        for (const b2Fixture* fixture = level.groundBody->GetFixtureList(); fixture; fixture = fixture->GetNext())
            ++fixtures;
    int scheduled = 0;
    for (const auto& point : level.spawnPoints)
        if (point && point->active)
            ++scheduled;
    std::printf("level %d: ground %d fixtures, borders (%.0f, %.0f)-(%.0f, %.0f), spawn points %zu, scheduled %d\n",
                GameState::sharedState()->levelNumber, fixtures, level.leftBorder, level.bottomBorder,
                level.rightBorder, level.topBorder, level.spawnPoints.size(), scheduled);
}

} // namespace

int runHuntMode(int argc, char** argv)
{
    Options options;
    command_line::Parser arguments = huntArguments(options);
    if (const auto status = arguments.parse(argc, argv, 0))
        return *status;
    if (const auto status = checkOptions(arguments, options))
        return *status;
    std::vector<ScriptLine> script;
    if (!options.script.empty() && !readScript(options.script, script))
        return command_line::kRefused;
    if (!options.verbose)
        engine::setLogSink([](const std::string&, const std::string&) {});
    useSourceAssets();

    Director& director = Director::instance();
    director.getOpenGLView()->setFrameSize(1920, 1080);
    director.getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / options.fps);
    // The game seeds lrand48 from the clock once, when the player data is first made or first draws; those
    // seedings happen here first, so that the run's seed is the last word and one seed plays the same way twice.
    GameData::sharedData();
    PlayerDataRandom::seedOnce();
    LevelInfo::levelNumberForTheme(WorldThemeSwamp);
    srand48(options.seed);
    engine::setRandomSeed(static_cast<uint32_t>(options.seed));
    // The level's shuffles draw from arc4random, which cannot be seeded: the run's seed drives them instead.
    std::mt19937 shuffleDraws(static_cast<uint32_t>(options.seed));
    VorbelMathUtil::setArc4randomSource([&shuffleDraws] { return static_cast<uint32_t>(shuffleDraws()); });
    // Zombies reseed from the clock as they are built: a clock fixed by the seed keeps one seed one hunt.
    const double clockBase = 1700000000.0 + static_cast<double>(options.seed);
    qv::setClock([clockBase] { return clockBase; });
    // The long levels' segment order too.
    theme::seedSegmentShuffle(static_cast<uint32_t>(options.seed));
    FPSManager::sharedManager()->setTargetFPS(options.fps);
    GameState::sharedState()->updateLevelNumberWithNumber(options.level);
    // The hunt launch chooses the zombie count; the runner plays the middle of the level's range.
    if (const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(options.level)))
        GameState::sharedState()->zombiesToCatch =
            static_cast<int32_t>(std::lround((info->minZombieCount + info->maxZombieCount) * 0.5));
    if (options.zombies > 0)
        GameState::sharedState()->zombiesToCatch = options.zombies;
    GameState::sharedState()->zombiesToSpawn.clear();
    for (int i = 0; options.throwers > 0 && i < std::max(options.zombies, 1); ++i)
        GameState::sharedState()->zombiesToSpawn.push_back(ZombieInfoForGameplay::createWithZombieTemplate(
            static_cast<ActorTemplates>(12), static_cast<ZombieSpecialFeatures>(options.throwers),
            ZombieSecondSpecialFeatureNone, ArmorTypeNone));
    equipPlayer(options.equipment);

    // Chosen kinds replace the level's random zombies, as a boss fight or the zombie wave chooses them.
    GameState::sharedState()->bossHunt = false;
    for (const int kind : options.kinds) {
        const auto record = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(kind));
        GameState::sharedState()->zombiesToSpawn.push_back(record);
        if (record->isBoss)
            GameState::sharedState()->bossHunt = true;
    }
    if (!options.kinds.empty())
        GameState::sharedState()->zombiesToCatch = static_cast<int32_t>(options.kinds.size());
    // Shapes and joints over the scene: how a hunt looks before its pictures exist.
    DebugVariables::sharedVariables()->huntDebugDraw = options.debugDraw;
    DebugVariables::sharedVariables()->zombieNoReaction = options.stillZombies;
    DebugVariables::sharedVariables()->zombiesStayInPlace = options.stillZombies;

    // The runner plays offline: the hunt's server requests wait unanswered instead of failing at a closed port.
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    std::map<int, unsigned long long> spawnFrames;
    // Weapons the zombies threw, by kind, for the closing lines.
    std::map<int, int> throwsByKind;
    hunt_trace::setWatcher([&director, &spawnFrames, &throwsByKind](const std::string& kind, const std::string& detail) {
        const auto frame = static_cast<unsigned long long>(director.getTotalFrames() + 1);
        std::printf("[frame %4llu] %s: %s\n", frame, kind.c_str(), detail.c_str());
        int actor = 0;
        if (kind == "spawn" && std::sscanf(detail.c_str(), "actor %d", &actor) == 1)
            spawnFrames[actor] = frame;
        int thrownKind = 0;
        if (kind == "thrown" && std::sscanf(detail.c_str(), "kind %d", &thrownKind) == 1)
            ++throwsByKind[thrownKind];
    });
    GameScene* scene = GameScene::create();
    if (!scene) {
        std::fprintf(stderr, "zh_runner hunt: level %d cannot be played\n", options.level);
        hunt_trace::setWatcher(nullptr);
        NetDataMgr::getInstance()->setSender(nullptr);
        VorbelMathUtil::setArc4randomSource(nullptr);
        engine::setLogSink(nullptr);
        return command_line::kFailed;
    }
    scene->retain();
    std::printf("hunt: level %d, seed %ld, %d frames at %d per second\n", options.level, options.seed,
                options.frames, options.fps);
    printLevelLine(*scene);
    if (options.hazards)
        std::printf("hazards: %d placed\n", addThemeHazards(*scene));
    director.runWithScene(scene);
    if (const auto& player = scene->player) {
        const bool robot = player->actorTemplate == ActorTemplatePlayerChristmas;
        const b2Vec2 joint = player->heightJoint ? player->heightJoint->GetAnchorA() : b2Vec2(0.0f, 0.0f);
        std::printf("player: rig %s, bodies %zu, height joint (%.1f, %.1f)\n", robot ? "robot" : "alien",
                    player->bodyParts.size(), joint.x * 32.0f, joint.y * 32.0f);
    }

    // The popup's leave is the hunt's last word: the next scene is told, not built.
    GameScene::setSceneChangeHandler([&director](int id) {
        std::printf("[frame %4llu] scene: change to id %d\n", static_cast<unsigned long long>(director.getTotalFrames() + 1), id);
    });
    constexpr int kButtonFinger = 8;
    // The button's finger lifts on the frame after it pressed; frame 0 is none pending. Two plain values, as
    // GCC 12 at -O3 takes a pair held in an optional for uninitialised.
    int buttonReleaseFrame = 0;
    engine::Vec2 buttonReleasePoint;
    std::multimap<int, ScriptLine> byFrame;
    for (const auto& line : script)
        byFrame.emplace(line.frame, line);
    Thrown thrown;
    int unwritten = 0;
    std::vector<int> lastAmmo;
    reportAmmo(*scene, lastAmmo);
    // What each zombie did, kept past its leaving the hunt (an escaped or caught zombie leaves the level's list).
    std::map<int, std::vector<Zombie::StateChange>> zombieStates;
    for (int frame = 1; frame <= options.frames; ++frame) {
        const auto range = byFrame.equal_range(frame);
        std::vector<ScriptLine> touches;
        if (buttonReleaseFrame == frame) {
            director.getInputInjector()->touchesEnded({{kButtonFinger, buttonReleasePoint}});
            buttonReleaseFrame = 0;
        }
        for (auto it = range.first; it != range.second; ++it) {
            if (isTouchCommand(it->second.command)) {
                touches.push_back(it->second);
            } else if (it->second.command == "button") {
                if (const auto point = popupButtonPoint(*scene, it->second.id)) {
                    director.getInputInjector()->touchesBegan({{kButtonFinger, *point}});
                    buttonReleaseFrame = frame + 1;
                    buttonReleasePoint = *point;
                } else {
                    std::printf("[frame %4d] button: no level-end popup is open\n", frame);
                }
            } else {
                applyLine(*scene, it->second, thrown);
            }
        }
        applyTouches(touches);
        director.mainLoop();
        for (const auto& zombie : scene->level->zombies)
            if (zombie && !zombie->stateChanges.empty())
                zombieStates[zombie->actorNumber] = zombie->stateChanges;
        reportAmmo(*scene, lastAmmo);
        reportTraps(thrown, frame);
        // A jump is one press: the trigger is let go after the frame that saw it.
        if (range.first != range.second && scene->player)
            if (const auto input = scene->player->getControls())
                input->jumpInput = false;
        if (options.pngEvery > 0 && frame % options.pngEvery == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/hunt_%05d.png", frame);
            if (!engine::writeLastFramePng(options.out + name)) {
                std::fprintf(stderr, "zh_runner hunt: cannot write %s%s\n", options.out.c_str(), name);
                ++unwritten;
            }
        }
    }
    for (const auto& [actor, changes] : zombieStates) {
        const unsigned long long born = spawnFrames.count(actor) ? spawnFrames[actor] : 0;
        std::printf("zombie %d:", actor);
        for (const auto& change : changes)
            std::printf(" %s@%llu", change.state.c_str(), born + static_cast<unsigned long long>(change.frame));
        std::printf("\n");
    }
    if (!throwsByKind.empty()) {
        int total = 0;
        for (const auto& [kind, count] : throwsByKind)
            total += count;
        std::printf("thrown weapons: %d (", total);
        const char* separator = "";
        for (const auto& [kind, count] : throwsByKind) {
            std::printf("%skind %d: %d", separator, kind, count);
            separator = ", ";
        }
        std::printf(")\n");
    }
    if (const auto& player = scene->player)
        std::printf("player: at (%.0f, %.0f) of the level's (%.0f, %.0f)\n", player->getPositionX(),
                    player->getPositionY(), scene->level->leftBorder, scene->level->rightBorder);
    int bodies = 0;
    const uint64_t digest = hunt_digest::world(*scene->world, bodies);
    std::printf("digest: %d bodies, %016llx\n", bodies, static_cast<unsigned long long>(digest));
    hunt_trace::setWatcher(nullptr);
    GameScene::setSceneChangeHandler(nullptr);
    NetDataMgr::getInstance()->setSender(nullptr);
    VorbelMathUtil::setArc4randomSource(nullptr);
    thrown = Thrown{};
    director.end();
    director.mainLoop();
    scene->release();
    // The frame cache outlives main; its placeholder frames go now so that a leak check sees only real leaks.
    director.purgeCachedData();
    qv::setClock(nullptr);
    engine::setLogSink(nullptr);
    return unwritten > 0 ? command_line::kFailed : command_line::kDone;
}
