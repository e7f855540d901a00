#pragma once
// Sprite set-up of the hunt's invisible nodes and effects, safe when a frame is missing.

#include <memory>
#include <string>

namespace engine {
class Sprite;
class SpriteFrame;
}

namespace hunt_sprites {

/// Initialises the sprite (the engine's own set-up, never the game class's virtual init) with the frame; a
/// missing frame logs "Sprite is Empty : %s" and leaves an empty sprite, so nodes made from "empty.png"
/// exist without it. False only when the plain sprite set-up fails.
bool initWithFrameOrEmpty(engine::Sprite& sprite, const std::string& frameName);
/// A retained sprite of the frame, or empty with the log line when the frame is missing.
std::shared_ptr<engine::Sprite> spriteOrEmpty(const std::string& frameName);
/// The awareness mark's frame for a step from 0 to 18 ("zombie_aware_N.png"), or nullptr when there is none.
/// Every zombie sets it every frame, so the names are looked up once, not formatted and searched each time.
engine::SpriteFrame* awareMarkFrame(int step);

} // namespace hunt_sprites
