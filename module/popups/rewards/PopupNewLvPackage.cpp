/*
 * Shows the level package the player is due next and grants it on a claim. The table is loaded on
 * demand into one process-wide map, and the step kept in the player's misc record picks the
 * package. init builds empty pictures and texts, and updateUI fills them from that package. A
 * claim without a premium part runs finishClaim directly, while one with it goes through the
 * server first. finishClaim grants, advances the step, saves, sends, and then calls updateUI
 * again, so the same popup goes on to the following package.
 */
#include "module/popups/rewards/PopupNewLvPackage.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionEase.h"
#include "engine/render/Sprite.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/ZombieInfoForCards.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVLog.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

} // namespace

// The map is a function-local static, so it is built on first use and shared by the static queries
// and by every popup instance.
std::map<int32_t, rewards::LevelPackagePtr>& PopupNewLvPackage::packages()
{
    static std::map<int32_t, rewards::LevelPackagePtr> map;
    return map;
}

void PopupNewLvPackage::LoadNewLvPackage()
{
    rewards::loadLevelPackages("newLvPackage.csv", packages());
}

rewards::LevelPackagePtr PopupNewLvPackage::GetData(int32_t packageNumber)
{
    // Loading here lets callers ask for a package without opening the popup or preparing the table
    // first. The load fills the map just when it is empty, so repeated calls do not read the table
    // again.
    LoadNewLvPackage();
    const auto found = packages().find(packageNumber);
    return found == packages().end() ? nullptr : found->second;
}

rewards::LevelPackagePtr PopupNewLvPackage::nextPackage()
{
    const auto& misc = GameData::sharedData()->getMiscData();
    // The step is itself the package number: a step of 3 looks up package 3. A step past the last
    // number finds nothing, and that empty result is how the end of the packages is recognised.
    return misc ? GetData(misc->newLevelPackageStep) : nullptr;
}

bool PopupNewLvPackage::nextPackageClaimable()
{
    const rewards::LevelPackagePtr package = nextPackage();
    // The requirement is inclusive: with requireLv 10, level 9 is refused and level 10 is
    // accepted. updateUI uses the same comparison for the buttons, so the two must stay alike.
    return package && GameData::sharedData()->playerLevel() >= package->requireLv;
}

bool PopupNewLvPackage::init()
{
    // The popup scales with the real window height: a height of 768 gives 0.85 and 1536 gives 1.7.
    // Recording mode replaces this with a fixed 0.85 and no vertical offset. Scale, type and size
    // are all assigned before PopupController::init, so the base set-up can already see them.
    popupScale = HardwareDetection::realWinSize().height * 0.85f / 768.0f;
    openOffset.y = -50;
    if (DebugVariables::sharedVariables()->recording) {
        popupScale = 0.85f;
        openOffset.y = 0;
    }
    popupType = kPopupType;
    popupSize = engine::Size(880, 636);
    if (!PopupController::init())
        return false;
    const TextManager* texts = TextManager::sharedManager();
    if (auto headline = QVUtils::createSprite("challenge_headline_bg.png", engine::Vec2(0, popupSize.height / 2 + 40)))
        contentRoot->addChild(headline.get());
    updateTitleTextWithImage(35);
    createBoxedAreaWithType(4, engine::Vec2(0, 0), 780, 300, -1);
    createBoxedAreaWithType(5, engine::Vec2(0, 0), 780, 300, -1);
    if (auto text = TextContainer::create(texts->localizedStringForKey("TEXT_NEWLV_PACKAGETEXT"), 11, 0.5f, false, 760)) {
        text->setPosition(0, 200);
        contentRoot->addChild(text.get(), 1);
    }
    // The texts and pictures start empty and are kept as members, because updateUI changes their
    // content in place after every claim instead of building the popup again.
    requirementText = TextContainer::create("", 11, 0.5f, false, 600);
    requirementText->updateColor(kYellow);
    requirementText->setPosition(0, 120);
    contentRoot->addChild(requirementText.get(), 1);
    firstHolder = popup_pieces::spriteOrEmpty(popup_pieces::kEmptyFrame, engine::Vec2(-150, 0));
    contentRoot->addChild(firstHolder.get(), 1);
    firstText = TextContainer::create("", 0, 0.4f, false, 300);
    firstText->updateColor(kWhite);
    firstText->setPosition(-150, -120);
    contentRoot->addChild(firstText.get(), 1);
    secondPicture = popup_pieces::spriteOrEmpty(popup_pieces::kEmptyFrame, engine::Vec2(150, 0));
    contentRoot->addChild(secondPicture.get(), 1);
    secondText = TextContainer::create("", 0, 0.4f, false, 300);
    secondText->updateColor(kWhite);
    secondText->setPosition(150, -120);
    contentRoot->addChild(secondText.get(), 1);

    claimButton = createButtonWithType(153, kClaimButtonId);
    if (claimButton) {
        claimButton->setPosition(0, -240);
        claimButton->setScale(1.5f);
    }
    // Without ads the double button is not created and doubleButton stays empty, so later code has
    // to test it before use.
    if (IAPHelper::isShowAd()) {
        doubleButton = createButtonWithType(205, kDoubleButtonId);
        if (doubleButton)
            doubleButton->setPosition(260, -240);
    }
    // This comes last because updateUI writes to the texts, holders and buttons created above.
    updateUI();
    return true;
}

void PopupNewLvPackage::setButtonsEnabled(bool enabled)
{
    // A button has two halves here: the record found by id, which is enabled or disabled, and the
    // graphics, which show the state. Both are switched together so that the look matches the
    // behaviour. The null tests cover the double button, which may not exist.
    for (int32_t id : {kClaimButtonId, kDoubleButtonId})
        if (auto button = buttonWithId(id))
            enabled ? button->enableButton() : button->disableButton();
    for (const auto& look : {claimButton, doubleButton})
        if (look)
            enabled ? look->showEnabledState() : look->showDisabledState();
}

void PopupNewLvPackage::updateUI()
{
    const rewards::LevelPackagePtr package = nextPackage();
    // With no package left the buttons go dead and the requirement line is cleared. The event is
    // still sent, so listeners learn about this last change too.
    if (!package) {
        requirementText->updateText("");
        setButtonsEnabled(false);
        QVUtils::dispatchCustomEvent(kChangedEvent);
        return;
    }
    requirementText->updateText(rewards::localizedFormat("TEXT_LV_GET1", "d", {package->requireLv}));
    // The holder is reused from package to package. Its children, frame and scale are all reset,
    // since an accessory reward leaves behind its own background frame and a scale of 0.7 that
    // would distort the next picture.
    firstHolder->removeAllChildren();
    VorbelUtil::changeFrameForSprite(firstHolder.get(), popup_pieces::kEmptyFrame);
    firstHolder->setScale(1.0f);
    if (!package->reward.empty()) {
        const rewards::RewardEntry& first = package->reward[0];
        if (first->type == 2) {
            const auto card = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(first->subType));
            if (auto picture = QVUtils::createSprite(card ? card->graphicsPicture : ""))
                firstHolder->addChild(picture.get());
            // Stars stand 25 units apart below the card. With quality 3 the x positions are (0 -
            // 1.5) * 25 + 15 = -22.5, then 2.5 and 27.5.
            for (int32_t i = 0; i < first->quality; ++i)
                if (auto star = QVUtils::createSprite("zombie_card_star.png",
                                                      engine::Vec2((static_cast<float>(i) - first->quality * 0.5f) * 25 + 15, -80),
                                                      0.85f))
                    firstHolder->addChild(star.get(), 1);
            firstText->updateText(rewards::localizedFormat("TEXT_NEWLV_PACKAGE_ZOMBIESTAR", "d", {first->quality}));
        } else if (first->type == 5) {
            // An accessory is drawn as a background frame with its sprites stacked on a separate
            // layer node. The scale set on the holder afterwards shrinks background and layers
            // together.
            VorbelUtil::changeFrameForSprite(firstHolder.get(), "accessories_kai.png");
            auto layers = popup_pieces::holderSprite();
            if (const auto accessory = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(first->subType)))
                for (const std::string& frame : accessory->sprites)
                    if (auto layer = QVUtils::createSprite(frame))
                        layers->addChild(layer.get());
            firstHolder->addChild(layers.get());
            firstHolder->setScale(0.7f);
            const std::string description = first->getDescription();
            firstText->updateText(first->subType == 19
                                      ? TextManager::sharedManager()->localizedStringForKey("TEXT_NEWLV_PACKAGE_NEWFASION") + description
                                      : description);
        } else {
            if (auto icon = QVUtils::createSprite(first->icon, engine::Vec2(0, 0), first->iconScale))
                firstHolder->addChild(icon.get());
            firstText->updateText(first->getDescription());
        }
    }
    // A package of one reward leaves the second place empty.
    if (package->reward.size() >= 2) {
        const rewards::RewardEntry& second = package->reward[1];
        VorbelUtil::changeFrameForSprite(secondPicture.get(), second->icon);
        secondPicture->setScale(second->iconScale);
        secondText->updateText(second->getDescription());
    } else {
        VorbelUtil::changeFrameForSprite(secondPicture.get(), popup_pieces::kEmptyFrame);
        secondText->updateText("");
    }
    setButtonsEnabled(GameData::sharedData()->playerLevel() >= package->requireLv);
    QVUtils::dispatchCustomEvent(kChangedEvent);
}

void PopupNewLvPackage::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&,
                                      const std::shared_ptr<ButtonData>& button)
{
    // Watching a video grants nothing by itself. It sets doubled, which the next claim reads and
    // finishClaim clears.
    if (buttonId == kDoubleButtonId) {
        const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
        if (!videos->canPlayAdWithPlacementId(VideoPlacementMysteriousShop))
            return;
        // The video can outlast the popup, so the callback holds a weak reference and does nothing
        // once the popup is gone. Just end type 1 counts as earning the double.
        qv_weak<PopupNewLvPackage> self = weakSelf<PopupNewLvPackage>();
        videos->playAdWithPlacementId(VideoPlacementMysteriousShop, [self](qv::FyberEndType endType) {
            if (auto popup = self.lock(); popup && endType == 1)
                popup->doubled = true;
        });
        return;
    }
    // The level is checked again at the press, and claimPending blocks a second claim while a
    // premium one is still waiting for its answer.
    if (buttonId != kClaimButtonId || claimPending || !nextPackageClaimable())
        return;
    const rewards::LevelPackagePtr package = nextPackage();
    const int32_t times = doubled ? 2 : 1;
    // The flight starts at the pressed button, whose origin is converted through world space into
    // this popup's space. Without a button node it starts at the popup's origin.
    const engine::Vec2 from = button && button->getContainerNode()
                                  ? convertToNodeSpace(button->getContainerNode()->convertToWorldSpace(engine::Vec2(0, 0)))
                                  : engine::Vec2(0, 0);
    // Rewards of type 9 are summed into one premium amount: entries of 20 and 5 on a doubled claim
    // give 40 + 10 = 50. A sum of zero needs no server round trip.
    int32_t premium = 0;
    for (const rewards::RewardEntry& entry : package->reward)
        if (entry->type == 9)
            premium += entry->num * times;
    if (premium <= 0) {
        finishClaim(package, times, from);
        return;
    }
    // The server pays the premium part first; only then are the rest granted and the package claimed.
    rewards::claimWithPremium<PopupNewLvPackage>(
        *this, &PopupNewLvPackage::claimPending, premium, rewards::kinds::kLevelPackage,
        [package, times, from](PopupNewLvPackage& popup) { popup.finishClaim(package, times, from); },
        [package, times] {
            // Closed meanwhile: the paid package is still claimed, with the rest of its rewards.
            for (const rewards::RewardEntry& entry : package->reward)
                GameDataNew::sharedData()->getProduct(*entry, times);
            GameData::sharedData()->getMiscData()->newLevelPackageStep += 1;
            GameData::sharedData()->saveMiscData();
            PlayerDataServer::sendGrantNow();
        });
}

// Expects the premium part, if there is one, to be paid already. Package and times come in as
// arguments because the step moves on in here and doubled is reset.
void PopupNewLvPackage::finishClaim(const rewards::LevelPackagePtr& package, int32_t times, const engine::Vec2& from)
{
    for (const rewards::RewardEntry& entry : package->reward)
        GameDataNew::sharedData()->getProduct(*entry, times);
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->getMiscData()->newLevelPackageStep += 1;
    data->saveMiscData();
    // The rewards and the step go together, so a restart neither pays the package again nor loses it.
    PlayerDataServer::sendGrantNow();
    couldGatherRes(package->reward, from);
    // The double is used up by this claim. It is cleared before updateUI, which by now reads the
    // advanced step and shows the following package.
    doubled = false;
    updateUI();
}

void PopupNewLvPackage::couldGatherRes(const rewards::RewardList& entries, const engine::Vec2& point)
{
    const std::vector<engine::Vec2> offsets = rewards::flyOffsets(entries.size());
    const engine::Vec2 end = rewards::counterTarget(*this);
    qv_weak<PopupController> self = weakSelf();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::Vec2 start = point + offsets[i];
        std::shared_ptr<ScalableBgSprite> box = createBoxedAreaWithType(4, engine::Vec2(0, 0), 100, 100, -1);
        if (!box)
            continue;
        // The new box already has a parent, so it must be detached before addChild. The retain and
        // release pair holds a reference across the moment in which it has none.
        box->retain();
        box->removeFromParentAndCleanup(false);
        addChild(box.get(), 1000);
        box->release();
        box->setPosition(start);
        if (auto icon = QVUtils::createSprite(entries[i]->icon, engine::Vec2(0, 0), entries[i]->iconScale))
            box->addChild(icon.get());
        // The curve leaves the start sideways and then climbs to the counter. From (0, 0) to (400,
        // 300) the points in between are (350, 0) and (400, 20).
        engine::BezierConfig curve{end, engine::Vec2(end.x - 50, start.y), engine::Vec2(end.x, start.y + 20)};
        // Boxes leave 0.2 seconds apart and fly for one second, so the third starts at 0.4 and
        // lands at 1.4. On landing each box asks for the cash display to be refreshed, if the
        // popup still lives, and then removes itself.
        box->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * 0.2f), engine::EaseSineIn::create(engine::BezierTo::create(1.0f, curve)),
            engine::CallFunc::create([self] {
                if (auto popup = self.lock())
                    QVUtils::dispatchCustomEvent(popup->eventName("CASH_AMOUNT_UPDATED"), popup.get());
            }),
            engine::RemoveSelf::create()));
    }
}
