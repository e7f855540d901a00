#pragma once
// The league rank bar (badge, title, a fill of the perfect hunts made in the current rank step, a done/needed
// number and a perfect-hunt icon that bounces as the count grows) and the factory's rank button.

#include "module/util/QVBase.h"

#include <array>
#include <memory>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class ButtonGraphics;
class GameDataForRankInfo;
class ProgressBarController;
class TextContainer;

class RankProgressBar : public QVBase<engine::Node> {
public:
    static std::shared_ptr<RankProgressBar> create();

    bool init() override;
    /// With a record held and the flag set: one perfect hunt more, animated. Otherwise reads a fresh record
    /// (instant the first time, animated after).
    void updateStatus(bool oneMore);
    /// Redraws the number, moves the icon and fills the bar, at once or with a 0.2 s tween and a bounce.
    void updateProgressBar(bool instant);
    void updateCurrentAmount(int amount);
    void updateCurrentAmount(int amount, int maximum, bool instant);
    void updateMaxAmount(int maximum);
    void bouncePerfectHuntIcon();

    int currentAmount = 0;
    int maxAmount = 0;
    std::shared_ptr<ProgressBarController> fillController;
    std::shared_ptr<engine::Node> fillNode;
    std::shared_ptr<engine::Label> numberLabel;
    float numberScale = 0.9f;
    float barOffsetX = 20.0f;
    /// Left cap, right cap, middle.
    std::array<std::shared_ptr<engine::Sprite>, 3> fillSprites;
    bool shownOnce = false;
    std::shared_ptr<GameDataForRankInfo> rankRecord;
    bool topRankReached = false;
    int totalAmount = 0;
    float iconBaseScale = 0.8f;
    float barLength = 280.0f;
    float barHeight = 50.0f;
    std::shared_ptr<TextContainer> titleText;
    std::shared_ptr<engine::Node> badgeNode;
    std::shared_ptr<engine::Sprite> perfectHuntIcon;
    std::shared_ptr<engine::Sprite> badgeBackSprite;
    std::shared_ptr<engine::Sprite> badgeSprite;

protected:
    RankProgressBar() = default;

private:
    /// The dark track, then its shine on top, each end mirrored on the right.
    void addTrack();
    /// The green fill in three pieces and the controller that sizes them.
    void addFill();
    /// The rank badge at the left end, the number, the perfect-hunt icon and the title above.
    void addBadgeNumberAndTitle();
};

/// The factory's rank button: look 136 with the player's rank badge on it.
class RankProgressButton : public QVBase<engine::Node> {
public:
    static std::shared_ptr<RankProgressButton> create();
    bool init() override;

    std::shared_ptr<ButtonGraphics> button;
    std::shared_ptr<engine::Node> badgeHolder;

protected:
    RankProgressButton() = default;
};
