#include "core/Alone.h"

// Legal here, where no header declares the C library's rand(); the prelude has <cstdlib> from Shapes.cpp.
static int rand = 4;

namespace fx {

void draw(Lone& lone)
{
    lone.count = rand;
}

} // namespace fx
