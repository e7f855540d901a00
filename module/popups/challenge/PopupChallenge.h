#pragma once
// The daily challenge popup: the one challenge of the day as a card with its bar, and by the challenge's status
// the accept, change and claim buttons, the running notice, the completion and failure screens and the
// countdown to the next challenge day. It keeps no challenge state: the competition record's rules start,
// claim, change and end the challenge, and the popup lays out what they leave.

#include "module/popups/PopupController.h"

#include <functional>
#include <memory>
#include <vector>

struct GameDataForChallengeItem;
class GameplayProgressBar;
class ScalableBgSprite;
class TutorialLayer;

/// The challenge card: title, description and the challenge bar, with three boxes that fade and hide with it.
class ChallengeItem : public QVBase<engine::Node> {
public:
    static std::shared_ptr<ChallengeItem> createWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge,
                                                         const std::shared_ptr<ScalableBgSprite>& fillBox,
                                                         const std::shared_ptr<ScalableBgSprite>& gradientBox,
                                                         const std::shared_ptr<ScalableBgSprite>& borderBox);

    /// Fades the card in; its length in seconds (0 when instant or already shown).
    float showItem(bool instant);
    /// Fades the card out; its length in seconds (0 when instant or already hidden).
    float hideItem(bool instant);
    void itemHidden();
    /// The two texts from the challenge, laid out around `textBaseY`.
    void updateAppearance();
    void challengeAccepted();
    void challengeClaimReward();
    void challengeChanged();
    void animateChallengeChange();

    std::shared_ptr<GameDataForChallengeItem> challenge;
    std::shared_ptr<ScalableBgSprite> fillBox, gradientBox, borderBox;
    std::shared_ptr<GameplayProgressBar> progressBar;
    std::shared_ptr<engine::Sprite> shine;
    std::shared_ptr<engine::Sprite> pointerIcon;
    std::shared_ptr<TextContainer> titleText;
    std::shared_ptr<TextContainer> descriptionText;
    float textBaseY = 30.0f;
    bool hidden = false;
    bool changing = false;
    bool claiming = false;

protected:
    ChallengeItem() = default;
    bool initWithData();

private:
    /// The card and its boxes.
    std::vector<engine::Node*> faded() const;
};

class PopupChallenge : public PopupController {
public:
    static constexpr int32_t kPopupType = 12;
    /// The three action buttons share their id; their kinds tell them apart.
    static constexpr int32_t kActionButtonId = 3;
    static constexpr int32_t kHelpButtonId = 5;
    static constexpr int32_t kAcceptKind = 1000;
    static constexpr int32_t kClaimKind = 1001;
    static constexpr int32_t kChangeKind = 1002;

    static std::shared_ptr<PopupChallenge> createWithTutorialLayer(const std::shared_ptr<TutorialLayer>& tutorialLayer);

    bool init() override;
    /// Called by the opener after a confirmed change.
    void changeChallenge();
    void update(float dt) override;
    /// The countdown every frame; the layout once per status.
    void updateAppearance();
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;
    void maximizePopup() override;
    void popupMaximized() override;
    void animateInComplete() override;

    void animateCompleteScreenIn(bool instant);
    void animateFailScreenIn(bool instant);
    void animateRewardButtonIn();
    void animateNextDayTimerIn();

    std::shared_ptr<GameDataForChallengeItem> challenge;
    std::shared_ptr<ChallengeItem> challengeItem;
    int32_t lastShownStatus = -1;
    bool claimPending = false;
    bool changePending = false;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    std::shared_ptr<ButtonGraphics> acceptButton, claimButton, changeButton;
    std::shared_ptr<ButtonGraphics> helpButton;
    std::shared_ptr<engine::Node> nextDayNode;
    std::shared_ptr<TextContainer> nextDayTimeText;
    std::shared_ptr<engine::Node> activeNode;
    std::shared_ptr<engine::Sprite> completedTitleLine1, completedTitleLine2;
    std::shared_ptr<engine::Sprite> failedTitleLine1, failedTitleLine2;

protected:
    PopupChallenge() = default;

private:
    /// A look with its button record of the shared id and the kind, at the place, hidden.
    std::shared_ptr<ButtonGraphics> actionButton(int look, int32_t kind, const engine::Vec2& at);
    /// The two title lines pop in one after the other, then `done`.
    void popTitleIn(const std::shared_ptr<engine::Sprite>& line1, const std::shared_ptr<engine::Sprite>& line2, bool instant,
                    const char* sound, std::function<void()> done);
};
