// A label of a test image, from its symbol map; game_labels.cmake writes
// each image's table of them.
#pragma once

#include <cstdint>

namespace gbx {

struct Label {
    uint16_t bank = 0, address = 0, size = 0;
    const char* name = nullptr;
    bool watched = false; // a stand-in's or the test's own: its calls are recorded
};

} // namespace gbx
