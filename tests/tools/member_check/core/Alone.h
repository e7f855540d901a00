#pragma once
// A class whose source includes no standard header and names a global as the C library names a function.

namespace fx {

struct Lone {
    int count = 0; // written in Alone.cpp, never read
};

void draw(Lone& lone);

} // namespace fx
