// A model of the game's one random number generator (rng_state, FF94-FF95),
// for tests that predict its draws.
#pragma once

#include <cstdint>

namespace gbx {

// The generator: t = 3 x s; high = t >> 8; low = high + old low. Masked
// draws take E and B from the new state and C from the low byte of t.
struct Rng {
    uint16_t s;
    uint8_t next() {
        const uint16_t t = uint16_t(s * 3);
        last_t = t;
        s = uint16_t(t & 0xFF00) | uint8_t((t >> 8) + (s & 0xFF));
        return uint8_t(s);
    }
    uint16_t last_t = 0;
    // A state whose next draw satisfies the test.
    template <class F> static uint16_t find(F ok, uint16_t from = 1) {
        for (uint32_t s = from; s < 0x10000; s++) {
            Rng r{uint16_t(s)};
            if (ok(r)) return uint16_t(s);
        }
        return 0;
    }
};

}  // namespace gbx
