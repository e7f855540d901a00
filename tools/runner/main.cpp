// The game's main job, headless. `zh_runner hunt ...` plays a hunt (HuntMode.h). Otherwise it drives the
// engine alone: a small scene with moving and spinning nodes, scheduled callbacks, an injected tap and back
// key, and a fade to a second scene, for a fixed number of frames, printing what happened.
#include "HuntMode.h"
#include "tools/CommandLine.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/InputInjector.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

using namespace engine;

// Long enough for the whole script: the last input goes in at frame 100 and the half-second fade
// takes about 30 frames, which leaves some 50 frames in the finish scene. A shorter run leaves out
// whatever falls after its end.
constexpr int kDefaultFrames = 180;
constexpr const char* kTappedEvent = "runner.buttonTapped";

// Prints one line stamped with the frame it happens in (input injected before a frame counts to it).
void report(const char* format, const std::string& text)
{
    std::printf("[frame %3llu] ", static_cast<unsigned long long>(Director::instance().getTotalFrames() + 1));
    // The format must hold exactly one %s. Fixed messages are therefore passed as the text with a
    // bare "%s", so a percent sign in them is printed as it stands.
    std::printf(format, text.c_str());
    std::printf("\n");
}

std::string describe(const Vec2& point)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
    return text;
}

Scene* makeFinishScene()
{
    auto* scene = Scene::create();
    scene->setName("finish");
    // Centred in the 1136x640 design: 368 + 400/2 = 568 and 270 + 100/2 = 320.
    auto* banner = LayerColor::create(Color4B{20, 120, 40, 255}, 400, 100);
    banner->setPosition(368, 270);
    scene->addChild(banner);
    return scene;
}

Scene* makeMainScene()
{
    auto* scene = Scene::create();
    scene->setName("main");
    // Needs the view's frame and design sizes to be set already; main does so before it builds
    // this scene.
    const Size win = Director::instance().getWinSize();
    scene->addChild(LayerColor::create(Color4B{30, 30, 60, 255}), -1);

    auto* hero = Node::create();
    hero->setName("hero");
    hero->setContentSize({64, 64});
    hero->setAnchorPoint({0.5f, 0.5f});
    hero->setPosition(100, win.height / 2);
    scene->addChild(hero, 1);
    // The sequence runs the callback after the move is over, so it reports the final position:
    // from x 100 by 400 to x 500, after one second or about 60 frames.
    hero->runAction(Sequence::create(MoveBy::create(1.0f, {400, 0}), CallFuncN::create([](Node* node) {
        report("hero arrived at %s", describe(node->getPosition()));
    })));

    auto* spinner = Node::create();
    spinner->setName("spinner");
    spinner->setPosition(win.width - 100, win.height - 100);
    scene->addChild(spinner, 1);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));

    auto* button = LayerColor::create(Color4B{200, 60, 60, 255}, 120, 60);
    button->setName("button");
    button->setPosition(win.width / 2 - 60, 80);
    scene->addChild(button, 2);
    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // The touch is tested in the button's own space, where its rectangle starts at zero, so the
    // test holds wherever the button is placed. Both handlers keep a bare pointer to the button,
    // so the listener is registered against that same node.
    touch->onTouchBegan = [button](Touch* t, Event*) {
        const Vec2 local = button->convertTouchToNodeSpace(t);
        return Rect{Vec2{}, button->getContentSize()}.containsPoint(local);
    };
    touch->onTouchEnded = [button](Touch* t, Event*) {
        report("button tapped at %s", describe(t->getLocation()));
        // The button travels as the event's user data; the listener in main casts it back to a
        // Node to read its name.
        button->getEventDispatcher()->dispatchCustomEvent(kTappedEvent, button);
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, button);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
        if (code != EventKeyboard::KeyCode::KEY_BACK)
            return;
        report("%s", "back key: fading to the finish scene");
        Director::instance().replaceSceneWithFade(makeFinishScene(), 0.5f);
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    int ticks = 0;
    // The lambda counts in its own copy, which mutable lets it change; a reference to the local
    // would dangle once this function returns.
    scene->schedule([ticks](float) mutable { report("tick %s", std::to_string(++ticks)); }, 0.5f, "tick");
    scene->scheduleOnce([](float) {
        // Work from another thread comes back through the main-thread queue.
        std::thread([] { performInMainThread([] { report("%s", "worker result delivered on the main thread"); }); })
            .join();
    }, 0.25f, "worker");
    return scene;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be the first argument. Both the program name and "hunt" are dropped, so "zh_runner hunt
    // --level 3" hands over two arguments, "--level" and "3".
    if (argc > 1 && std::strcmp(argv[1], "hunt") == 0)
        return runHuntMode(argc - 2, argv + 2);
    int frames = kDefaultFrames;
    bool verbose = false;
    std::map<int, std::string> pictures;
    command_line::Parser arguments("zh_runner",
        "zh_runner [--frames N] [--png FRAME=PATH]... [--verbose]\n"
        "       zh_runner hunt --level N --frames F [options]   (zh_runner hunt --help tells them)\n"
        "Without a mode it drives the engine alone: moving and spinning nodes, callbacks, a tap, the back key and\n"
        "a fade to a second scene, for N frames (default 180). --png writes that frame's picture (repeatable);\n"
        "--verbose lets the engine's log lines through to standard error.");
    arguments.number("--frames", frames, 1, 1000000).flag("--verbose", verbose).each("--png", [&pictures](const std::string& value) {
        // Splits at the first '=', so the path may contain more of them: "60=a=b.png" means frame
        // 60 and "a=b.png". A returned text refuses the value and an empty one accepts it. The
        // npos test is needed because npos + 1 wraps to 0 and would pass the size check.
        const std::size_t split = value.find('=');
        const auto frame = command_line::wholeNumber(value.substr(0, split), 1, 1000000);
        if (split == std::string::npos || !frame || split + 1 >= value.size())
            return "--png needs FRAME=PATH with a frame from 1, not \"" + value + "\"";
        // A frame given twice keeps only the later path.
        pictures[static_cast<int>(*frame)] = command_line::absolutePath(value.substr(split + 1));
        return std::string();
    });
    if (const auto status = arguments.parse(argc, argv))
        return *status;
    if (!verbose)
        engine::setLogSink([](const std::string&, const std::string&) {});
    int unwritten = 0;
    Director& director = Director::instance();
    // Both sizes come before getWinSize: with the height fixed at 640, the width follows the
    // frame's shape, 640 * 1920 / 1080 = about 1137.8 rather than 1136.
    director.getOpenGLView()->setFrameSize(1920, 1080);
    director.getOpenGLView()->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / 60.0);
    const Size win = director.getWinSize();
    std::printf("engine headless: frame 1920x1080, design 1136x640 fixed height -> window %.1fx%.1f, "
                "%d frames at 60 per second\n", win.width, win.height, frames);

    director.getEventDispatcher()->addCustomEventListener(kTappedEvent, [](EventCustom* event) {
        report("custom event from %s", static_cast<Node*>(event->getUserData())->getName());
    });
    director.runWithScene(makeMainScene());

    InputInjector& input = *director.getInputInjector();
    for (int frame = 1; frame <= frames && !director.hasEnded(); ++frame) {
        if (frame == 45) {
            report("%s", "injecting a tap on the button");
            // The button spans y 80 to 140, so 110 is its middle.
            input.tap(1, {win.width / 2, 110});
        }
        if (frame == 50) {
            report("%s", "injecting a tap beside the button");
            // Outside the button, so onTouchBegan returns false and no tap should be reported.
            input.tap(2, {20, 20});
        }
        if (frame == 100)
            input.keyPress(EventKeyboard::KeyCode::KEY_BACK);
        // Read before the frame runs, because a fade's end shows only as a change from true to
        // false across mainLoop.
        const bool wasFading = director.isInTransition();
        director.mainLoop();
        // Looked up after mainLoop, when this frame has been drawn. A failed write is counted and
        // the run goes on, so the other pictures still get their turn.
        if (const auto picture = pictures.find(frame); picture != pictures.end()) {
            const bool written = writeLastFramePng(picture->second);
            unwritten += written ? 0 : 1;
            std::printf("[frame %3d] picture %s%s\n", frame, picture->second.c_str(), written ? "" : " (not written)");
        }
        if (wasFading && !director.isInTransition())
            std::printf("[frame %3d] fade finished, running scene \"%s\"\n", frame,
                        director.getRunningScene()->getName().c_str());
    }

    // Read before end() is called; the running scene may be null, which the summary prints as
    // "none" with 0 children.
    Scene* scene = director.getRunningScene();
    std::printf("after %llu frames: running scene \"%s\" with %zu children, %zu draw commands\n",
                static_cast<unsigned long long>(director.getTotalFrames()), scene ? scene->getName().c_str() : "none",
                scene ? scene->getChildrenCount() : 0u, director.getRenderer()->commands().size());
    director.end();
    director.mainLoop();
    std::printf("main loop ended: %s\n", director.hasEnded() ? "yes" : "no");
    if (unwritten > 0)
        return arguments.fail(std::to_string(unwritten) + " picture(s) could not be written");
    // Checked after the run, so pictures within range are already written. With --frames 60, a
    // picture asked for at frame 90 is never reached and fails here; the map is ordered, so the
    // lowest such frame is named.
    for (const auto& [frame, path] : pictures)
        if (frame > frames)
            return arguments.fail("no frame " + std::to_string(frame) + " for " + path + ": the run has " + std::to_string(frames));
    return command_line::kDone;
}
