// Routines of the game's other listings whose calls the kernel's tests
// follow.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/game/fixture/game_fixture.h"

namespace kernel_listed {

inline void watch(gbx::Machine& m) {
    for (const char* name : {"func_140a", "func_328a", "func_36b7", "func_3894", "func_3a06", "func_3a52", "func_3ac6",
                             "func_3ea7", "func_04_6ae4"})
        m.watch(name);
}

// Layouts for every room of layout group 0: a raw small room whose stream
// (21:4E04) makes its cells 0x40, 0x41, ... and the 16 bytes after it.
inline void small_room_layouts(gbx::Machine& m) {
    m.put_rom(0x16, 0x7006, std::vector<uint8_t>(0x200, 0x00));
    std::vector<uint8_t> stream(0xB0);
    for (size_t i = 0; i < stream.size(); i++) stream[i] = uint8_t(0x40 + i);
    m.put_rom(0x21, 0x4E04, stream);
}

} // namespace kernel_listed
