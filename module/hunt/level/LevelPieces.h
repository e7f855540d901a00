#pragma once
// Small helpers the level's moving pieces share: the frame-rate ratio, the game's uniform draw, sounds and the
// front layer when a hunt runs.

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

class FrontGraphicsHolder;
namespace engine {
class Sprite;
}

namespace level_pieces {

/// 1 at 60 frames per second, 2 at 30.
float ratio();
/// lrand48() / 2^31: in [0, 1).
float random01();
/// The running hunt's front layer, or empty between hunts.
std::shared_ptr<FrontGraphicsHolder> front();
void playSound(const std::string& file, float volume);
void playSoundAt(const std::string& file, float volume, const engine::Vec2& position);
bool matchesFrameNumber(int n);
/// Shows the frame when the cache knows it; otherwise the sprite keeps its picture.
void showFrame(engine::Sprite* sprite, const std::string& frame);

} // namespace level_pieces
