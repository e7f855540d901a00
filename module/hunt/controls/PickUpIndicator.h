#pragma once
// The two small signs floating over the player: a picked-up ammunition or trap with a rising plus one, and the
// icon and name of the gun switched to.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <memory>

class TextContainer;

class PickUpIndicator : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<PickUpIndicator> create();
    /// One pick-up; several in quick succession overlap.
    void addPickedUpItemWithId(int itemId);

protected:
    PickUpIndicator() = default;
};

class WeaponChangeIndicator : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<WeaponChangeIndicator> create();
    bool init() override;
    /// Shows the change; -2 clears the sign. The first change after creation is silent and shows nothing.
    void weaponChanged(EquipmentIds weaponId);

    bool skipNextChange = true;
    std::shared_ptr<engine::Sprite> weaponIcon;
    std::shared_ptr<TextContainer> weaponNameText;

protected:
    WeaponChangeIndicator() = default;
};
