// The game's random step (func_042f) and the masked draw of the helper
// block, to predict what a behaviour draws from a known generator state.
#pragma once

#include <cstdint>

namespace h0c {

struct Random {
    uint16_t s;  // 0xFF95 high, 0xFF94 low
    // One step: A, and H and L of 3 * s.
    uint8_t step(uint8_t* h = nullptr, uint8_t* l = nullptr) {
        const uint16_t t = uint16_t(3u * s);
        if (h) *h = uint8_t(t >> 8);
        if (l) *l = uint8_t(t);
        const uint8_t low = uint8_t((t >> 8) + (s & 0xFF));
        s = uint16_t((t & 0xFF00) | low);
        return low;
    }
    // The masked draw: B = H AND b, C = L AND c.
    void masked(uint8_t b_mask, uint8_t c_mask, uint8_t& b, uint8_t& c) {
        uint8_t h, l;
        step(&h, &l);
        b = uint8_t(h & b_mask);
        c = uint8_t(l & c_mask);
    }
};

} // namespace h0c
