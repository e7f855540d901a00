/*
 * Drives ParticleSystem through plist descriptions and hand-built configs, inside a scene that the
 * director steps by hand. A test writes a description to the scratch folder, creates a system by
 * file name, adds it to the scene and then compares particle counts, positions or activity after a
 * known number of frames. The expected numbers rest on the fixed 1/8 s step: at 8 particles a
 * second, one step emits one particle. Descriptions that cannot be used must give a null system
 * and one log line.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Wraps key and value pairs in a complete plist dictionary, so a test states just the settings it
// is about.
std::string description(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

/// 8 particles a second living 1 s, moving right at 80 points a second, no randomness.
const std::string kSteady = description(
    "<key>maxParticles</key><integer>20</integer><key>duration</key><real>-1</real>"
    "<key>emitterType</key><integer>0</integer><key>particleLifespan</key><real>1</real>"
    "<key>emissionRate</key><real>8</real><key>angle</key><real>0</real><key>speed</key><real>80</real>"
    "<key>sourcePositionx</key><real>30</real><key>sourcePositiony</key><real>40</real>"
    "<key>startParticleSize</key><real>10</real><key>finishParticleSize</key><real>-1</real>"
    "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
    "<key>textureFileName</key><string>spark.png</string>");

class ParticleSystemTest : public test::RenderTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the director, so the step length and the running scene have to be
        // set after it, or the reset would undo them.
        RenderTest::SetUp();
        Director::instance().setAnimationInterval(0.125); // steps of 1/8 s keep the counts exact
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }

    // A plain pointer: the fixture takes no reference, and the base tear-down resets the director
    // that runs the scene.
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, ReadsADescriptionAndEmitsWhileRunning)
{
    writeAsset("steady.plist", kSteady);
    ParticleSystem* system = ParticleSystem::create("steady.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPosition(), Vec2(30, 40)); // the source position places the emitter
    EXPECT_EQ(system->config().totalParticles, 20);
    EXPECT_EQ(system->config().textureFileName, "spark.png");
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(system->getPositionType(), ParticlePositionType::FREE);

    system->retain(); // kept over frames before it joins the scene
    Director::instance().stepFrames(2);
    EXPECT_EQ(system->getParticleCount(), 0u); // only a running system emits
    scene->addChild(system);
    // Released only after addChild, when the parent keeps the system alive; the other way round,
    // the last reference could go before the scene has it.
    system->release();
    Director::instance().stepFrames(4);
    EXPECT_EQ(system->getParticleCount(), 4u); // one each frame
    Director::instance().stepFrames(20);
    // A particle already ages in the step that emits it, so 1 s of life is used up at its eighth
    // step and it is counted after seven of them. That leaves 7 rather than 8, well below the
    // limit of 20.
    EXPECT_EQ(system->getParticleCount(), 7u); // 8 a second, each gone after 8 steps of its life

    Renderer renderer;
    // The system is visited directly instead of through the scene, so the renderer receives its
    // commands alone: one for each of the 7 live particles.
    system->visit(renderer, AffineTransform::identity(), true);
    ASSERT_EQ(renderer.commands().size(), 7u);
    EXPECT_EQ(renderer.commands()[0].name, "spark.png");
    // The finish size of -1 means "stay at the start size". Were it taken as a real size, a
    // particle that has aged would measure less than 10.
    EXPECT_EQ(renderer.commands()[0].size, Size(10, 10));
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhoCarriesLiveParticles)
{
    writeAsset("steady.plist", kSteady);
    struct Case {
        ParticlePositionType type;
        bool followsEmitter;
        bool followsParent;
    };
    const Case cases[] = {{ParticlePositionType::FREE, false, false},
                          {ParticlePositionType::RELATIVE, false, true},
                          {ParticlePositionType::GROUPED, true, true}};
    for (const Case& c : cases) {
        Node* holder = Node::create();
        scene->addChild(holder);
        ParticleSystem* system = ParticleSystem::create("steady.plist");
        system->setPositionType(c.type);
        // Overrides the source position (30, 40) from the description, so that emitter, parent and
        // scene origins coincide and a shift can be read off directly.
        system->setPosition(0, 0);
        holder->addChild(system);
        Director::instance().stepFrames(1);
        ASSERT_EQ(system->getParticleCount(), 1u);
        const Vec2 inNode = system->getParticlePosition(0);
        EXPECT_EQ(inNode, Vec2(10, 0)); // one step at 80 points a second

        // No frame is stepped between here and the last check, so the particle does not fly on.
        // Differences come from the moved nodes alone.
        system->setPosition(100, 0); // a moved emitter
        const float emitterShift = system->getParticlePosition(0).x - inNode.x;
        // Positions are read in the system's own space. A free particle stays at 10 in the scene
        // while the emitter goes to 100, so it reads 10 - 100 = -90, a shift of -100. A grouped
        // one moves along and still reads 10.
        EXPECT_FLOAT_EQ(emitterShift, c.followsEmitter ? 0.0f : -100.0f) << static_cast<int>(c.type);
        // Puts the emitter back, so the parent's move is measured against the same starting
        // position.
        system->setPosition(0, 0);
        holder->setPosition(0, 50); // a moved parent
        const float parentShift = system->getParticlePosition(0).y - inNode.y;
        // Raising the parent by 50 leaves a free particle behind, which then reads 50 lower.
        // Relative and grouped particles live in the parent's space or below it and show no shift.
        EXPECT_FLOAT_EQ(parentShift, c.followsParent ? 0.0f : -50.0f) << static_cast<int>(c.type);
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, FinishedSystemRemovesItselfWhenAsked)
{
    ParticleEmitterConfig config;
    config.totalParticles = 10;
    config.emissionRate = 8;
    config.life = 0.25f;
    config.duration = 0.5f;
    ParticleSystem* keep = ParticleSystem::createWithConfig(config);
    ParticleSystem* leave = ParticleSystem::createWithConfig(config);
    leave->setAutoRemoveOnFinish(true);
    scene->addChild(keep);
    scene->addChild(leave);
    // Three steps are 0.375 s, still inside the 0.5 s of emission. The ten that follow reach 1.625
    // s, far past the 0.5 s plus the last particle's 0.25 s.
    Director::instance().stepFrames(3);
    EXPECT_TRUE(leave->isActive());
    Director::instance().stepFrames(10);
    EXPECT_FALSE(keep->isActive());
    EXPECT_EQ(keep->getParent(), scene);
    // The one child left is keep. The other system has taken itself out and may be destroyed, so
    // its pointer is not used from here on.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    keep->resetSystem();
    EXPECT_TRUE(keep->isActive());
    keep->stopSystem();
    EXPECT_FALSE(keep->isActive());
}

TEST_F(ParticleSystemTest, MalformedDescriptionsLogAndLoadNothing)
{
    const std::string good = "<key>particleLifespan</key><real>1</real>";
    const std::string cases[] = {
        description(good),                                                               // no maxParticles
        description(good + "<key>maxParticles</key><integer>0</integer>"),               // nothing to emit
        description(good + "<key>maxParticles</key><integer>2000000000</integer>"),      // would exhaust memory
        description(good + "<key>maxParticles</key><string>many</string>"),              // not a number
        description("<key>maxParticles</key><integer>5</integer><key>speed</key><string>fast</string>"),
        description("<key>maxParticles</key><integer>5</integer><key>emitterType</key><integer>4</integer>"),
        description("<key>maxParticles</key><integer>5</integer><key>positionType</key><integer>9</integer>"),
        // Numbers beyond the range of the field they are cast to.
        description("<key>maxParticles</key><integer>5</integer><key>emitterType</key><real>1.2e10</real>"),
        description("<key>maxParticles</key><integer>5</integer><key>positionType</key><real>-3e9</real>"),
        description("<key>maxParticles</key><integer>5</integer><key>blendFuncSource</key><integer>-70</integer>"),
        description("<key>maxParticles</key><integer>5</integer><key>blendFuncDestination</key><real>1e12</real>"),
        description("<key>maxParticles</key><integer>5</integer><key>blendFuncDestination</key><integer>5</integer>"),
        "<plist><array><integer>1</integer></array></plist>",                             // not a dictionary
        "garbage",
    };
    // Numbers the files so that every case has its own name, which is also the text looked for in
    // the log.
    int n = 0;
    for (const std::string& text : cases) {
        const std::string name = "bad" + std::to_string(n++) + ".plist";
        writeAsset(name, text);
        // A new capture for each case, so the count of 1 covers this load alone: a failure must be
        // reported, and not twice.
        test::LogCapture log;
        EXPECT_EQ(ParticleSystem::create(name), nullptr) << text;
        EXPECT_EQ(log.count(name), 1u) << text;
    }
    test::LogCapture log;
    EXPECT_EQ(ParticleSystem::create("absent.plist"), nullptr);
    EXPECT_EQ(log.count("absent.plist: not found"), 1u);
}

TEST_F(ParticleSystemTest, PlaceholderDescriptionsShipWithTheProject)
{
    // These names are not written to the scratch folder, so they are found in the project's
    // placeholder folder, the second search path.
    for (const char* name : {"smelting.plist", "labparticle.plist", "penshe1.plist", "weaterbubble.plist"}) {
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr) << name;
        scene->addChild(system);
    }
    Director::instance().stepFrames(2);
    // The cast holds because the scene has no children but the systems added above. Two steps are
    // 0.25 s, so each description must emit within that time.
    for (Node* child : scene->getChildren())
        EXPECT_GT(static_cast<ParticleSystem*>(child)->getParticleCount(), 0u);
}

} // namespace
} // namespace engine
