#include "module/hunt/level/LevelObject.h"

void LevelObject::applyDamage(int, bool, const b2Vec2&, float, const b2Vec2&) {}
