#include "module/hunt/gear/Poisons.h"

void Poisons::staticBody() { isSettled = true; }
