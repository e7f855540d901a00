#pragma once
// The capacity bar under a juice machine: one row of slots per zombie kind the machine takes, filled for
// each zombie loaded, green for each place the stored zombies could fill, grey otherwise. It is rebuilt
// from scratch whenever the machine's counts change.

#include <array>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/util/QVBase.h"

class ZombieMachineProgressBar : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<ZombieMachineProgressBar> createWithZombieId(ZombieIds kind1, ZombieIds kind2, ZombieIds kind3,
                                                                        int capacity1, int capacity2, int capacity3);
    bool initWithZombieId(ZombieIds kind1, ZombieIds kind2, ZombieIds kind3, int capacity1, int capacity2, int capacity3);
    /// Rebuilds the rows from `counts` and `capacities`; `justAdded` is the kind loaded last, or 0.
    void updateAppearance(int32_t justAdded);
    /// The height the rows take, at the bar's scale.
    float barHeight() const { return (rowHeights[0] + rowHeights[1] + rowHeights[2]) * getScaleY(); }
    /// 1, 2 or 3: how many kinds the bar lays out.
    int layoutCount() const;

    std::array<ZombieIds, 3> kinds{};
    std::array<int, 3> counts{};
    std::array<int, 3> capacities{};
    std::array<float, 3> rowHeights{};
    std::array<std::shared_ptr<engine::Sprite>, 3> rows;
    /// Filled, empty and available icon names of each kind.
    std::array<std::array<std::string, 3>, 3> iconNames;

protected:
    ZombieMachineProgressBar() = default;

private:
    std::shared_ptr<engine::Sprite> createProgressbarWithCurrentCount(int index, int layout, bool justAddedKind);
};
