#pragma once
// The juice machines, their parts, and the products and juices they make.

#include <cstdint>

/// A juice machine: 1 to 50, and 52, a placeholder that can never be built. Other values read as machine 1.
enum MachineIds : int32_t {
    MachineIdNone = 0,
    MachineIdFirst = 1,
    MachineIdLast = 50,
    MachineIdPlaceholder = 52,
};

/// The four kinds of machine parts; 1 is the smelting resource.
enum MachinePartIds : int32_t {
    MachinePart1 = 0,
    MachinePartSmelting = 1,
    MachinePart2 = 2,
    MachinePart3 = 3,
};

/// The hunt's picture of a machine part (the four resources and the event parts 4 to 16); null for any other id.
inline const char* machinePartPictureFrame(int32_t partId)
{
    static const char* const kFrames[] = {"resPowerIcon.png",
                                          "resSmeltingIcon.png",
                                          "reslaboratoryIcon.png",
                                          "resWaterIcon.png",
                                          "machine_part_firecraker_amount_icon_gameplay.png",
                                          "special_zombie_part_1.png",
                                          "special_zombie_part_2.png",
                                          "special_zombie_part_3.png",
                                          "special_zombie_part_4.png",
                                          "halloween_mask_frankenstein.png",
                                          "halloween_mask_wolf.png",
                                          "halloween_mask_kai.png",
                                          "halloween_mask_hockey.png",
                                          "halloween_mask_witch.png",
                                          "christmas_battery.png",
                                          "machine_part_Travelbadge.png",
                                          "machine_premium.png"};
    return partId >= 0 && partId <= 16 ? kFrames[partId] : nullptr;
}

/// The kind of product of each machine: 100 + 10 x (n - 1) for machines 1 to 41, then 520, 540, 560 and
/// 570 to 620 in steps of 10 for machines 42 to 50.
enum ProductTypes : int32_t {
    ProductTypeNone = 0,
    ProductTypeFirst = 100,
};

/// A product: 500-502 of machine 1, 551-553 of machine 2, then 100 x (machine + 3) + grade.
enum ProductIds : int32_t {
    ProductIdNone = 0,
    /// The first product of machine 1, and the product other kinds and ids fall back to.
    ProductIdFirst = 500,
};

/// The juice colours 1 to 41.
enum JuiceTypes : int32_t {
    JuiceTypeNone = 0,
    JuiceTypeFirst = 1,
    JuiceTypeLast = 41,
};
