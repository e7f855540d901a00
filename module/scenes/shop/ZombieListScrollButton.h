#pragma once
// The zombie list's row card of one stored zombie: head, level, quality stars, skills and base stats, with
// its selection, at-work band and food-pack count. The dialog keeps a few and refills them as it scrolls.

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/util/QVBase.h"

class ScalableBgSprite;
class TextContainer;

class ZombieListScrollButton : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<ZombieListScrollButton> create();

    /// Shows the zombie; the count is the zombies the row stands for (a food pack's size, else 1).
    void updeteInfo(const StoredZombiePtr& zombie, int32_t count);
    /// Toggles the selection; with `writeMark` the zombie's list mark follows.
    void select(bool writeMark);
    /// Forgets the zombie (a row without an index in range).
    void clearZombie() { zombie.reset(); }

    /// The skill icon of a skill id, empty for ids without one.
    static const char* skillIconFrame(int32_t skill);

    static constexpr float kWidth = 206;
    static constexpr float kHeight = 186;

    bool selected = false;
    StoredZombiePtr zombie;
    std::shared_ptr<engine::Sprite> contentNode;
    std::shared_ptr<engine::Sprite> cardNode;
    std::shared_ptr<ScalableBgSprite> background;
    std::shared_ptr<engine::Sprite> head;
    std::shared_ptr<TextContainer> levelText;
    std::shared_ptr<engine::Sprite> skillHolder;
    std::array<std::shared_ptr<engine::Sprite>, 5> stars;
    std::array<std::shared_ptr<TextContainer>, 5> statTexts;
    std::shared_ptr<engine::Sprite> checkMark;
    std::shared_ptr<ScalableBgSprite> inWorkBox;
    std::shared_ptr<TextContainer> inWorkText;
    std::shared_ptr<engine::Sprite> countBadge;
    std::shared_ptr<TextContainer> countText;
    std::vector<std::shared_ptr<engine::Sprite>> skillIcons;

protected:
    ZombieListScrollButton() = default;

private:
    bool build();
};

/// One level button of the list's side index, with the count of that level's zombies.
class SideScrollButton : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<SideScrollButton> createWithLevel(int32_t level, int32_t count);
    bool initWithLevel(int32_t level);
    void setActivate(bool active);

    static constexpr float kWidth = 126;
    static constexpr float kHeight = 58;

    int32_t level = 0;
    int32_t count = 0;
    bool active = false;
    std::shared_ptr<engine::Sprite> holder;
    std::shared_ptr<class ButtonGraphics> graphic;

protected:
    SideScrollButton() = default;
};
