#pragma once
// The views of the home base's five plants. Each is a single object that builds its plant's picture for a
// level into a fresh node which the home base places, and then keeps that node in step with the production
// rules: ready output as pulsing bubbles under a glow, the gather flight to the counters, and the worker
// figures of the stored zombies assigned to it.
//
// HomelandPlantViews.cpp holds the shape all views share; HomelandPowerPlant.cpp, HomelandSmelterPlant.cpp,
// HomelandWaterPlant.cpp, HomelandLaboratoryPlant.cpp and HomelandWeaponsPlant.cpp each plant's pictures
// (the last also the arsenal's robot arms).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "module/data/HomelandPlantView.h"

class CurrencyIndicator;
class PlantZombie;
class Plantflicker;
class TextContainer;
namespace engine {
class ParticleSystem;
}

/// One piece of a plant picture, found again by its node name.
struct PlantPiece {
    const char* name;
    const char* frame;
    engine::Vec2 position;
    int z = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    engine::Vec2 anchor{0.5f, 0.5f};
    bool flipped = false;
};

/// The shape every plant view shares.
class HomelandPlantViewBase : public HomelandPlantView {
public:
    /// Bubbles and item icons carry this tag in the plant node.
    static constexpr int kBubbleTag = 19001;
    static constexpr int kFigureZ = 99999;
    static constexpr float kFigureY = -175.0f;

    /// A ready amount (or, in the arsenal, an item) shown over the plant.
    struct Bubble {
        std::shared_ptr<engine::Node> node;
    };

    /// Builds the plant for the level into a new node and returns it; the caller places it.
    std::shared_ptr<engine::Node> CreatePlantHomeWithLv(int level);
    /// Sets the level label, then brings the level pictures to the level.
    virtual void addImgForLvUp(int level);
    /// Shows the ready amounts of the plant record from slot `from` on as bubbles and starts the glow.
    void couldGatherRes(int32_t from) override;
    /// The gather flight of every bubble, then the next cycle after 2 s.
    void cGatherOver(int32_t unused) override;
    /// Brings the worker figures in line with the list: new figures for new workers, the rest moved.
    void updetleZombiePlant(const std::vector<StoredZombiePtr>& workers) override;
    void setCurrencyIndicator(const std::shared_ptr<CurrencyIndicator>& indicator) { counter = indicator; }
    /// Forgets the plant's nodes when the scene is left and restarts an idle plant's production.
    virtual void leftsence();

    /// The child of the parent with the node name, created from the piece when missing.
    static engine::Node* ensurePiece(engine::Node* parent, const PlantPiece& piece);
    /// Hides the named child when it exists.
    static void hidePiece(engine::Node* parent, const char* name);
    /// An emitter of the particle file with grouped particles, or empty when the file cannot be read.
    static std::shared_ptr<engine::ParticleSystem> createEmitter(const std::string& file);
    /// An endless frame animation of the formatted frames first..last, ending each pass on the sprite's own frame.
    static void runFrameLoop(engine::Sprite* sprite, const char* format, int first, int last, float secondsPerFrame);

    const int32_t plantKind;
    std::shared_ptr<engine::Node> plantNode;
    std::shared_ptr<TextContainer> levelLabel;
    std::shared_ptr<Plantflicker> glow;
    std::vector<Bubble> bubbles;
    std::shared_ptr<CurrencyIndicator> counter;
    /// The figures of this plant's workers by stored zombie serial number; it belongs to the view.
    std::map<int32_t, std::shared_ptr<PlantZombie>> figures;

protected:
    HomelandPlantViewBase(int32_t kind, const char* title) : plantKind(kind), titleFrame(title) {}

    /// Builds or extends the level pictures in the plant node.
    virtual void buildLevelPictures(int level) = 0;
    /// Forgets the pictures' own nodes and lists before a fresh build.
    virtual void resetPictureState() {}
    /// Shows what the plant record holds ready when the plant is built.
    virtual void showStoredOutput() { couldGatherRes(0); }
    /// The amount a bubble's flight queues on the counter.
    virtual int32_t flightAmountOf(const Bubble& bubble) const;
    /// Where the title and the level label stand.
    virtual engine::Vec2 titlePosition() const { return {-350.0f, 190.0f}; }
    virtual engine::Vec2 labelPosition() const { return {-250.0f, 186.0f}; }

    void addGlow();
    void showWorkers();
    void addTitleAndLabel(int level);
    void layOutRow(float spacing);
    /// The counter icon the flight ends at, in the plant node's space, and its count-up.
    engine::Vec2 flightTarget() const;
    void queueOnCounter(int32_t amount, float delay) const;
    static std::string levelText(int level);

    const char* const titleFrame;
};

class Homeland_PowerPlant : public HomelandPlantViewBase {
public:
    static Homeland_PowerPlant* Instance();

    std::shared_ptr<engine::Node> CreatePowerPlantHome(int level) { return CreatePlantHomeWithLv(level); }
    /// The level-up: the whole plant is built again into the same node.
    void ResetPlayPowerAniamtions2(int level);
    void createPotsByLevel(int level);
    std::shared_ptr<engine::Node> GetLargepotByLevel(int size);
    void GetPipesByLevel(int level);
    void ResetPlayPowerAniamtions(int level);
    void PlayPowerAnimation1();
    void PlayPowerAnimation2();
    void PlayPowerAnimation3();
    void leftsence() override;

    /// Pot size of slot 0 to 2 at a level; 0 for no pot.
    static int potSizeAt(int level, int slot);

    std::shared_ptr<engine::Node> potsNode;
    std::shared_ptr<engine::Node> pipesNode;
    std::vector<std::shared_ptr<engine::Sprite>> powerSprites;

protected:
    Homeland_PowerPlant() : HomelandPlantViewBase(0, "popup_title_power_factory.png") {}
    void buildLevelPictures(int level) override;
    int32_t flightAmountOf(const Bubble& bubble) const override;
};

class Homeland_SmelterPlant : public HomelandPlantViewBase {
public:
    static Homeland_SmelterPlant* Instance();

    void addImgForLvUp(int level) override;
    /// Fills the bubble pools of the open pots.
    void addpatricie(int level);
    /// Each launches the next magma bubble of the left, middle or right pot.
    void actupdete() { launchBubble(0); }
    void actupdete2() { launchBubble(1); }
    void actupdete3() { launchBubble(2); }

    std::array<std::vector<std::shared_ptr<engine::Sprite>>, 3> pools;
    std::array<bool, 3> poolFilled{};

protected:
    Homeland_SmelterPlant() : HomelandPlantViewBase(1, "popup_title_smelting_factory.png") {}
    void buildLevelPictures(int level) override;
    void resetPictureState() override;
    void launchBubble(int pot);
};

class Homeland_LaboratoryPlant : public HomelandPlantViewBase {
public:
    static Homeland_LaboratoryPlant* Instance();

protected:
    Homeland_LaboratoryPlant() : HomelandPlantViewBase(2, "popup_title_laboratory_factory.png") {}
    void buildLevelPictures(int level) override;
};

class Homeland_waterPlant : public HomelandPlantViewBase {
public:
    static Homeland_waterPlant* Instance();

protected:
    Homeland_waterPlant() : HomelandPlantViewBase(3, "popup_title_water_factory.png") {}
    void buildLevelPictures(int level) override;
};

/// The arsenal: items instead of resources, and two robot arms.
class Homeland_WeaponsPlant : public HomelandPlantViewBase, public engine::Ref {
public:
    static Homeland_WeaponsPlant* Instance();

    /// Adds `count` item icons of the current product and starts the glow.
    void couldGatherRes(int32_t count) override;
    /// Flies the item icons to the cash icon; starts no new cycle.
    void cGatherOver(int32_t unused) override;
    void showStoredOutput() override;

    /// Starts arm 1 (left) or 2 (right) once its segments exist.
    void updeteActionIn(int arm);
    void plantonCallBack(engine::Node* emitter);
    void plantonCallBack2(engine::Node* emitter);

    std::array<bool, 2> armStarted{};
    std::array<std::shared_ptr<engine::ParticleSystem>, 2> sparkEmitters{};

protected:
    Homeland_WeaponsPlant() : HomelandPlantViewBase(4, "popup_title_weapons_factory.png") {}
    void buildLevelPictures(int level) override;
    void resetPictureState() override;
    engine::Vec2 titlePosition() const override { return {-330.0f, 190.0f}; }
    engine::Vec2 labelPosition() const override { return {-210.0f, 186.0f}; }
};

/// Fills the arsenal arms' segment maps; the first `Homeland_WeaponsPlant::Instance` calls it.
void creatFachasActionImg();

/// The view of plant 0 to 4, or empty.
HomelandPlantViewBase* plantViewOf(int32_t plant);
