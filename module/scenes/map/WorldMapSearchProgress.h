#pragma once
// The search bar of one world-map area. It owns the search clocks of the area (one for normal drones, one
// for boss drones, kept in the player's general record): while a drone of the kind searches there the clock
// runs, and each full find interval marks the searching drone with the lowest id as having found zombies
// ("DROID_FOUND_ZOMBIES" with the drone id). It shows the find-now prices, the video offer and, in an area
// without drones, the road to the drone shop.

#include "engine/render/Sprite.h"
#include "module/data/tables/DroidTypes.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

struct GameDataForDroids;
struct DroidSearchTimer;
class BuyButton;
class ButtonData;
class ButtonGraphics;
class TextContainer;

class WorldMapSearchProgress : public QVBase<engine::Sprite> {
public:
    static constexpr const char* kDroidFoundZombiesEvent = "DROID_FOUND_ZOMBIES";
    /// Views of the bar.
    static constexpr int32_t kViewNone = 0;
    static constexpr int32_t kViewNoDroids = 1;
    static constexpr int32_t kViewFindNow = 2;
    /// Stamps before this (2010-01-01 UTC) come from a clock that was not set and count nothing.
    static constexpr double kEarliestStamp = 1262304000.0;

    static std::shared_ptr<WorldMapSearchProgress> createWithTheme(int32_t theme);
    ~WorldMapSearchProgress() override;

    bool initWithTheme(int32_t theme);
    void update(float dt) override;

    void addFindNowButton(const std::shared_ptr<BuyButton>& findNow, const std::shared_ptr<ButtonData>& findNowData,
                          const std::shared_ptr<BuyButton>& bossFindNow, const std::shared_ptr<ButtonData>& bossFindNowData,
                          const std::shared_ptr<ButtonGraphics>& shop, const std::shared_ptr<ButtonData>& shopData);
    void addFindNowButton2(const std::shared_ptr<ButtonGraphics>& video, const std::shared_ptr<ButtonData>& videoData);

    /// The normal clock: advances, marks drones, prices, views, the video offer.
    void updateStatus();
    /// The boss clock, the same way with the boss prices.
    void updateStatusBoss();
    /// Completes the current normal search at once (after a paid find or a video).
    void findZombiesNow();
    void findZombiesNowboss();
    /// The player-data side of a find-now in an area: its current search of the kind completes at once. False
    /// when the area has no searcher of that kind.
    static bool finishSearchNow(int32_t area, DroidTypes type);

    void droidBought(DroidTypes type);
    void droidSwappedToOtherTheme();
    void droidPositionsUpdated();
    void showAndEnable();
    void hideAndDisable();

    /// Of the area's drones of the kind without found zombies, the one with the lowest id below 10000.
    std::shared_ptr<GameDataForDroids> dataForCurrentSearchDroid(DroidTypes type) const;
    static std::shared_ptr<GameDataForDroids> searcherOf(int32_t area, DroidTypes type);
    void updateCurrentDroidId();
    void updateCurrentDroidIdboss();

    void showFindNowView();
    void showNoDroidsView();
    void updateNoDroidsMessage();
    void alignGraphics();

    /// The price the normal find-now button shows.
    int32_t findNowPrice() const;
    int32_t bossFindNowPrice() const;

    std::shared_ptr<engine::Sprite> findNowView;
    std::shared_ptr<engine::Sprite> noDroidsView;
    std::shared_ptr<TextContainer> findZombiesTitle;
    std::shared_ptr<engine::Sprite> noDroidsMessage;
    std::shared_ptr<engine::Sprite> noDroidsIcon;
    int32_t currentView = kViewNone;
    std::shared_ptr<BuyButton> findNowButton;
    std::shared_ptr<BuyButton> bossFindNowButton;
    std::shared_ptr<engine::Sprite> bossDiscountMarker;
    std::shared_ptr<ButtonGraphics> shopButton;
    std::shared_ptr<TextContainer> findBossTitle;
    std::shared_ptr<ButtonData> findNowButtonData;
    std::shared_ptr<ButtonData> bossFindNowButtonData;
    std::shared_ptr<ButtonData> shopButtonData;
    std::shared_ptr<ButtonData> videoButtonData;
    int32_t theme = 8;
    bool needsSearcherUpdate = true;
    bool needsBossSearcherUpdate = true;
    int32_t secondsLeft = 0;
    float buttonGap = 24;
    std::shared_ptr<ButtonGraphics> videoButton;
    std::shared_ptr<TextContainer> videoWaitText;
    std::shared_ptr<TextContainer> videoCountText;
    bool videoUnavailable = false;
    bool allDronesFound = false;
    bool allBossDronesFound = false;
    /// Prices shown last (the buttons may be absent in tests).
    int32_t shownPrice = 0;
    int32_t shownBossPrice = 0;

protected:
    WorldMapSearchProgress() = default;

private:
    DroidSearchTimer* timerFor(DroidTypes type) const;
    /// Seconds the stamp lets count up to now: none for a stamp ahead of now or before 2010.
    static double elapsedSince(double stamp, double now);
    /// Marks up to `finds` searchers of the kind, lowest id first; true when one was marked.
    bool markFinds(DroidTypes type, int64_t finds);
    void showVideoWait(int32_t wait);
    void updateVideoCount();
};
