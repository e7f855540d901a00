#pragma once
// The detail card of one stored zombie (picture, level, experience, quality, base properties with their
// gains, skills) and the popup that shows it after a strengthening or when a summoned card is tapped.

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/popups/PopupController.h"
#include "module/util/QVBase.h"

class ProgressBarController;
class TextContainer;

class UpgradeZombieCard : public QVBase<engine::Sprite> {
public:
    /// The card of the after record, with its gains over the before record; the two may be one record.
    static std::shared_ptr<UpgradeZombieCard> createWithZombieData(const StoredZombiePtr& before,
                                                                   const StoredZombiePtr& after, bool showGlow);
    /// Writes the property gains and starts the level-up title when the level rose.
    void updateAddTexts();

    /// The name and description keys, the float value and whether it shows as a percent, of a skill 1..24.
    struct SkillText {
        const char* nameKey;
        const char* descriptionKey;
        int valueIndex;
        bool percent;
    };
    static const SkillText* skillTextOf(int32_t skill);
    /// A skill's description filled with its value of the zombie.
    static std::string skillDescription(const StoredZombiesDataObject& zombie, int32_t skill);

    StoredZombiePtr beforeZombie;
    StoredZombiePtr afterZombie;
    std::shared_ptr<engine::Sprite> titleSprite;
    std::shared_ptr<engine::Sprite> graphicsSprite;
    std::shared_ptr<engine::Sprite> backgroundSprite;
    std::array<std::shared_ptr<TextContainer>, 5> addTexts;
    std::shared_ptr<ProgressBarController> exBar;
    std::vector<std::shared_ptr<TextContainer>> skillNameTexts;
    std::vector<std::shared_ptr<TextContainer>> skillDescTexts;
    /// The level-up title while it runs.
    std::shared_ptr<engine::Sprite> levelUpTitle;

protected:
    UpgradeZombieCard() = default;

private:
    bool initWithZombieData(const StoredZombiePtr& before, const StoredZombiePtr& after, bool showGlow);
    void addExperienceBar();
    void addProperties();
    void addSkills();
};

class PopupZombieUpgrade : public PopupController {
public:
    static std::shared_ptr<PopupZombieUpgrade> createWithZombieData(const StoredZombiePtr& before,
                                                                    const StoredZombiePtr& after);
    /// Only the card form makes this popup.
    bool init() override { return false; }
    void animateInComplete() override;

    std::shared_ptr<UpgradeZombieCard> card;

protected:
    PopupZombieUpgrade() = default;

private:
    bool initWithZombieData(const StoredZombiePtr& before, const StoredZombiePtr& after);
};
