#pragma once
// The bit-packed image of "ZOMBIE_DATA": quality-1 zombies as counts per kind, every other zombie as a
// 16-bit word and 0 to 4 extra bytes.
//
// Kinds that do not fit the word's 6-bit kind field (5000, 5010, 5020) are written as entries with
// bit 15 of the word set and the kind in a uint16 right after the word; images without that bit read
// as before. A missing skill is written as 0 and reads back as no skill.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "module/data/StoredZombiesDataObject.h"

/// The content of the section: the stored zombies and the two storage totals that travel with them.
struct StoredZombiesImage {
    int32_t zombiesStoredTotal = 0;
    int32_t zombiesStoredFromHunts = 0;
    /// Quality-1 zombies come first on reading, then the entries in their saved order.
    std::vector<StoredZombiePtr> zombies;
};

/// Writes the image (without the four trailing zero bytes of the packing).
std::vector<uint8_t> writeStoredZombiesImage(const StoredZombiesImage& image);

/// Reads an image; empty when it is truncated or a count cannot fit. Serials and stat bonuses are the caller's.
std::optional<StoredZombiesImage> readStoredZombiesImage(std::span<const uint8_t> bytes);
