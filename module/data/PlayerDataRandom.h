#pragma once
// The 48-bit generator draws of the player-data rules. The generator is reseeded from the clock once,
// at the first draw of a run (one flag for every user); tests fix the clock to fix the draws.

#include <cstdint>

/// Draws of the player-data rules from lrand48.
class PlayerDataRandom {
public:
    /// Seeds from the current time in whole seconds unless this run has already done so.
    static void seedOnce();
    /// Uniform in [0, 1): a 31-bit draw times 2^-31.
    static double uniform();
    /// |draw| mod n, 0 to n - 1; 0 for n below 1.
    static int32_t below(int32_t n);
    /// A whole number from a to b, both included: a + floor((b - a + 0.99999) x u).
    static int32_t wholeNumber(int32_t a, int32_t b);
    /// Forgets the seeding, so the next draw seeds again (a new run in tests).
    static void resetSeeding();

private:
    static bool _seeded;
};
