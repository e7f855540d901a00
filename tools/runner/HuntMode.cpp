// Builds the hunt scene for a level, steps it with the script's input, prints the hunt's happenings and
// ends with a digest of every body's position and velocity, so two runs can be compared.
#include "HuntMode.h"

#include "engine/base/Random.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "module/data/GameState.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Director;

/// One scripted input: at the frame, a command with its value.
struct ScriptLine {
    int frame = 0;
    std::string command;
    float value = 0.0f;
};

struct Options {
    int level = -1;
    long seed = 1;
    int frames = 0;
    int fps = 60;
    std::string script;
    int pngEvery = 0;
    std::string out;
    bool debugDraw = false;
};

bool parseNumber(const char* text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 0; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--debug-draw") {
            options.debugDraw = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "hunt: %s needs a value\n", name.c_str());
            return false;
        }
        const char* text = argv[++i];
        long number = 0;
        const bool numeric = parseNumber(text, number);
        if (name == "--script") {
            options.script = text;
        } else if (name == "--out") {
            options.out = text;
        } else if (!numeric) {
            std::fprintf(stderr, "hunt: %s %s is not a whole number\n", name.c_str(), text);
            return false;
        } else if (name == "--level") {
            options.level = static_cast<int>(number);
        } else if (name == "--seed") {
            options.seed = number;
        } else if (name == "--frames") {
            options.frames = static_cast<int>(number);
        } else if (name == "--fps") {
            options.fps = static_cast<int>(number);
        } else if (name == "--png-every") {
            options.pngEvery = static_cast<int>(number);
        } else {
            std::fprintf(stderr, "hunt: unknown option %s\n", name.c_str());
            return false;
        }
    }
    if (options.level < 0 || options.frames <= 0) {
        std::fprintf(stderr, "hunt: --level N and a positive --frames F are required\n");
        return false;
    }
    if (options.fps != 60 && options.fps != 30) {
        std::fprintf(stderr, "hunt: --fps is 60 or 30\n");
        return false;
    }
    if (options.pngEvery < 0 || (options.pngEvery > 0 && options.out.empty())) {
        std::fprintf(stderr, "hunt: --png-every K needs a positive K and --out DIR\n");
        return false;
    }
    return true;
}

/// Lines "FRAME COMMAND [VALUE]": move R (-1 to 1), shoot ANGLE (degrees), pause, resume, leave.
/// '#' starts a comment. A malformed line refuses the whole script.
bool readScript(const std::string& path, std::vector<ScriptLine>& lines)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "hunt: cannot read the script %s\n", path.c_str());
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
        const bool needsValue = line.command == "move" || line.command == "shoot";
        const bool known = needsValue || line.command == "pause" || line.command == "resume" || line.command == "leave";
        if (!named || !known || line.frame < 1 || (needsValue && !(words >> line.value)) ||
            (line.command == "move" && (line.value < -1.0f || line.value > 1.0f))) {
            std::fprintf(stderr, "hunt: %s line %d is not FRAME COMMAND [VALUE]\n", path.c_str(), number);
            return false;
        }
        lines.push_back(line);
    }
    return true;
}

void applyLine(GameScene& scene, const ScriptLine& line)
{
    const auto input = scene.player ? scene.player->getControls() : nullptr;
    if (line.command == "move" && input) {
        input->moveInput = line.value;
    } else if (line.command == "shoot" && input) {
        input->gunAngle = line.value;
        input->shootInput = true;
    } else if (line.command == "pause") {
        scene.pauseGame();
    } else if (line.command == "resume") {
        scene.resumeGame();
    } else if (line.command == "leave") {
        scene.leaveToMap();
    }
}

/// FNV-1a over the bit patterns of every body's position, angle and velocities, in the world's order.
uint64_t worldDigest(b2World* world, int& bodies)
{
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    bodies = 0;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        ++bodies;
        mix(body->GetPosition().x);
        mix(body->GetPosition().y);
        mix(body->GetAngle());
        mix(body->GetLinearVelocity().x);
        mix(body->GetLinearVelocity().y);
        mix(body->GetAngularVelocity());
    }
    return hash;
}

} // namespace

int runHuntMode(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: zh_runner hunt --level N --frames F [--seed S] [--fps 60|30] [--script FILE]\n"
                        "       [--png-every K --out DIR] [--debug-draw]\n");
            return 0;
        }
    }
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;
    std::vector<ScriptLine> script;
    if (!options.script.empty() && !readScript(options.script, script))
        return 2;

    Director& director = Director::instance();
    director.getOpenGLView()->setFrameSize(1920, 1080);
    director.getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / options.fps);
    srand48(options.seed);
    engine::setRandomSeed(static_cast<uint32_t>(options.seed));
    // Zombies reseed from the clock as they are built: a clock fixed by the seed keeps one seed one hunt.
    const double clockBase = 1700000000.0 + static_cast<double>(options.seed);
    qv::setClock([clockBase] { return clockBase; });
    FPSManager::sharedManager()->setTargetFPS(options.fps);
    GameState::sharedState()->updateLevelNumberWithNumber(options.level);
    // Shapes and joints over the scene: how a hunt looks before its pictures exist.
    DebugVariables::sharedVariables()->huntDebugDraw = options.debugDraw;

    std::map<int, unsigned long long> spawnFrames;
    hunt_trace::setWatcher([&director, &spawnFrames](const std::string& kind, const std::string& detail) {
        const auto frame = static_cast<unsigned long long>(director.getTotalFrames() + 1);
        std::printf("[frame %4llu] %s: %s\n", frame, kind.c_str(), detail.c_str());
        int actor = 0;
        if (kind == "spawn" && std::sscanf(detail.c_str(), "actor %d", &actor) == 1)
            spawnFrames[actor] = frame;
    });
    GameScene* scene = GameScene::create();
    if (!scene) {
        std::fprintf(stderr, "hunt: level %d cannot be played\n", options.level);
        hunt_trace::setWatcher(nullptr);
        return 2;
    }
    scene->retain();
    std::printf("hunt: level %d, seed %ld, %d frames at %d per second\n", options.level, options.seed,
                options.frames, options.fps);
    director.runWithScene(scene);

    std::multimap<int, ScriptLine> byFrame;
    for (const auto& line : script)
        byFrame.emplace(line.frame, line);
    for (int frame = 1; frame <= options.frames; ++frame) {
        const auto range = byFrame.equal_range(frame);
        for (auto it = range.first; it != range.second; ++it)
            applyLine(*scene, it->second);
        director.mainLoop();
        if (options.pngEvery > 0 && frame % options.pngEvery == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/hunt_%05d.png", frame);
            if (!engine::writeLastFramePng(options.out + name))
                std::fprintf(stderr, "hunt: cannot write %s%s\n", options.out.c_str(), name);
        }
    }
    for (const auto& zombie : scene->level->zombies) {
        if (!zombie || zombie->stateChanges.empty())
            continue;
        const unsigned long long born = spawnFrames.count(zombie->actorNumber) ? spawnFrames[zombie->actorNumber] : 0;
        std::printf("zombie %d:", zombie->actorNumber);
        for (const auto& change : zombie->stateChanges)
            std::printf(" %s@%llu", change.state.c_str(), born + static_cast<unsigned long long>(change.frame));
        std::printf("\n");
    }
    int bodies = 0;
    const uint64_t digest = worldDigest(scene->world, bodies);
    std::printf("digest: %d bodies, %016llx\n", bodies, static_cast<unsigned long long>(digest));
    hunt_trace::setWatcher(nullptr);
    director.end();
    director.mainLoop();
    scene->release();
    // The frame cache outlives main; its placeholder frames go now so that a leak check sees only real leaks.
    director.purgeCachedData();
    qv::setClock(nullptr);
    return 0;
}
