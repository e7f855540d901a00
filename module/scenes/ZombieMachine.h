#pragma once
// A juice machine of the factory, as far as the zombie list dialog reads it when it loads the machine:
// the machine's design record at its levels, with the zombie kinds it takes and how many of each.

#include <memory>

#include "engine/scene/Node.h"
#include "module/data/tables/MachineInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVBase.h"

class ZombieMachine : public QVBase<engine::Node> {
public:
    static std::shared_ptr<ZombieMachine> createWithMachineInfo(const std::shared_ptr<MachineInfo>& info)
    {
        return qv_engine_allocator<ZombieMachine>::allocWith([&](ZombieMachine& machine) {
            machine.machineInfo = info;
            return info && machine.init();
        });
    }
    const std::shared_ptr<MachineInfo>& getMachineInfo() const { return machineInfo; }

protected:
    ZombieMachine() = default;

private:
    std::shared_ptr<MachineInfo> machineInfo;
};
