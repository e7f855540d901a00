#pragma once
// The hunt launch popup (popup type 26). For a drone still searching it shows the area view, where the drone
// can be sent to another reached area; for a drone with found zombies, and for the zombie wave, it shows the
// loadout view with its four rolls, the jetpack choice and the go button. Go checks the zombie storage and
// tells the map to enter the level; every close of the loadout view stores the chosen items in the player
// data, where the hunt reads them.

#include "engine/render/Sprite.h"
#include "module/popups/PopupController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct GameDataForDroids;
class ButtonGraphics;
class DroidSelectItem;
class TextContainer;
class TutorialLayer;
class WeaponSelectionRoll;

/// One area of the area view.
class DroidSelectItem : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<DroidSelectItem> createWithDroidCount(int32_t count, bool unlocked, bool current, int32_t theme);
    ~DroidSelectItem() override;

    int32_t droidCount = 0;
    bool current = false;
    bool unlocked = false;
    int32_t theme = 5;
    std::shared_ptr<ButtonGraphics> graphics;

protected:
    DroidSelectItem() = default;
};

class PopupDroid : public PopupController {
public:
    static constexpr int32_t kPopupType = 26;
    static constexpr int32_t kOrderScreenCode = 15;
    enum DroidPopupViews : int32_t { ViewAreas1 = 1, ViewAreas = 2, ViewLoadout = 3, ViewZombieWave = 4 };
    enum Buttons : int32_t {
        ButtonGo = 10003,
        ButtonGoWave = 10005,
        ButtonUpgradePrimary = 10008,
        ButtonUpgradeSecondary = 10009,
        ButtonUpgradeSpecial = 10010,
        ButtonJetpack = 10011,
        ButtonUpgradeAccessory = 10012,
        ButtonFirstArea = 10015,
        ButtonFirstVideo = 200000,
    };
    static constexpr int32_t kWarningCount = 10002;
    static constexpr int32_t kRefusalCount = 15002;

    static std::shared_ptr<PopupDroid> createWithDroidData(const std::shared_ptr<GameDataForDroids>& droid, float unused,
                                                           const std::shared_ptr<TutorialLayer>& layer);
    static std::shared_ptr<PopupDroid> createWithoutDroidData(const std::shared_ptr<TutorialLayer>& layer);
    ~PopupDroid() override;

    bool initWithDroidData(const std::shared_ptr<GameDataForDroids>& droid, const std::shared_ptr<TutorialLayer>& layer);
    bool initWithoutDroidData(const std::shared_ptr<TutorialLayer>& layer);

    const std::shared_ptr<GameDataForDroids>& getDroidData() const { return droidData; }
    bool isEquipmentSelectionPopup() const { return currentView == ViewLoadout; }
    void droidFoundZombies() { animateOut(); }

    void itemBought(int32_t buttonId) override;
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t value) override;
    void maximizePopup() override;
    void buttonClicked(int32_t buttonId) override;
    void animateInComplete() override;
    void animateOut() override;
    void animateOutComplete() override;

    void changeView(int32_t view);
    std::shared_ptr<WeaponSelectionRoll> addRollWithEquipmentType(int32_t rollType, const engine::Vec2& position);
    void updateJetpackGraphics();
    void secondaryWeaponChanged();
    void openPopupWithPopupController(const std::shared_ptr<PopupController>& child);
    void VideoBought(int32_t rollType);
    void ammoStockedWithItemName(const std::string& name, int32_t amount);
    void trackAllStockedAmmo();
    /// Delivers a refill whose reply was lost: one stock of the equipment in the order, when the server's charge
    /// is that refill's price.
    static void orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order);
    /// The premium price of one refill of the equipment, -1 for an unknown one.
    static int32_t refillPriceOf(int32_t equipmentId);
    void updateDroidPopupAppearance() {}
    std::shared_ptr<WeaponSelectionRoll> rollOfType(int32_t rollType) const;

    std::vector<CustomListenerHandle> eventListeners;
    std::shared_ptr<GameDataForDroids> droidData;
    std::shared_ptr<WeaponSelectionRoll> primaryRoll, secondaryRoll, specialRoll, accessoryRoll;
    std::map<std::string, int32_t> stockedAmmo;
    std::shared_ptr<engine::Sprite> jetpackCheckIcon, jetpackCrossIcon;
    bool normalJetpackChosen = true;
    int32_t currentView = 0;
    std::shared_ptr<engine::Sprite> droidIconNode;
    std::shared_ptr<ButtonGraphics> goButton;
    std::shared_ptr<ButtonGraphics> jetpackButton;
    std::shared_ptr<TextContainer> jetpackWarningText;
    std::shared_ptr<TutorialLayer> tutorialLayer;
    bool showGoArrowTutorial = false;
    bool secondaryDragTutorial = false;
    int32_t droidType = 100;
    int32_t droidId = 0;
    int32_t zombieId = -1;
    float unusedValue = 0;
    std::vector<std::shared_ptr<DroidSelectItem>> areaItems;
    /// The area view's scrolled content.
    std::shared_ptr<engine::Sprite> areaContent;
    float areaContentWidth = 0;

protected:
    PopupDroid() = default;

private:
    void setFrame(bool loadout);
    void buildLoadoutView();
    void buildAreaView();
    void goPressed();
};
