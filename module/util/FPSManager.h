#pragma once
// Smoothed frame time and the frame-rate ratio (1 at 60 frames per second, 2 at 30) that makes
// per-frame motion independent of the frame rate.

#include "module/util/QVBase.h"

#include <atomic>
#include <memory>

/// The shared frame-rate tracker; updated every frame before every other update.
class FPSManager : public QVBase<engine::Node> {
public:
    /// The shared tracker; the first call creates it and schedules its update at priority -10. By reference:
    /// actors read the ratio many times a frame, and a copy would count references each time.
    static const std::shared_ptr<FPSManager>& sharedManager()
    {
        if (const auto* tracker = made.load(std::memory_order_acquire)) [[likely]]
            return *tracker;
        return makeShared();
    }

    /// Schedules the update ahead of every other; done when the tracker is made, and again by whoever reset
    /// the director's scheduler (test fixtures between tests).
    void scheduleUpdates();
    /// Takes the frame's time step and publishes the new frame time and ratio.
    void update(float dt) override;
    /// The ratio of the last update: 60 divided by the frames per second, between 1.00002 and 1.99998.
    float FPSRatio() const { return _ratio; }
    /// The clamped frame time of the last update in seconds.
    float frameTime() const { return _frameTime; }
    /// The frame rate the player's per-frame logic aims at (60 unless set).
    int getTargetFPS() const { return _targetFPS; }
    void setTargetFPS(int targetFPS) { _targetFPS = targetFPS; }

protected:
    FPSManager() = default;

private:
    static const std::shared_ptr<FPSManager>& makeShared();
    /// The tracker once made, so the many reads a frame need no guard of a local static.
    static inline std::atomic<const std::shared_ptr<FPSManager>*> made{nullptr};

    /// The middle one of the three recent frame times.
    float medianOfRecent() const;

    float _frameTime = 0.016667f;
    float _ratio = 1.0f;
    int _targetFPS = 60;

    float _smoothed = 0.016f;
    float _recent[3] = {0.016667f, 0.016667f, 0.016667f};
    int _nextSlot = 1; // slots are written 1, 2, 3, 1, ...
};
