#include "module/hunt/gear/ZombieBubble.h"

void ZombieBubble::popBubble() { isPopped = true; }
