#pragma once
// The rewarded-video gate. Only its save section's restore hooks so far; the gate itself joins with
// the online services.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// The shared rewarded-video service.
class FyberHelper {
public:
    /// The shared gate, made on first use.
    static std::shared_ptr<FyberHelper> sharedHelper();

    /// Empties the gate's counters before "DATA_AD_INFO" is restored.
    void clearAdData() { _adImage.clear(); }
    /// Takes the unpacked "DATA_AD_INFO" image; the gate reads its counters from it.
    void updateAdData(std::span<const uint8_t> image) { _adImage.assign(image.begin(), image.end()); }
    /// The image last restored.
    const std::vector<uint8_t>& adDataImage() const { return _adImage; }

private:
    FyberHelper() = default;

    std::vector<uint8_t> _adImage;
};
