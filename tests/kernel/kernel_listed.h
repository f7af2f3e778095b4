// The routines of the game's other listings that once had stand-ins in the
// kernel image: the kernel's tests follow their calls as they followed the
// stand-ins'.
#pragma once

#include "tests/game_fixture/game_fixture.h"

namespace kernel_listed {

inline void watch(gbx::Machine& m) {
    for (const char* name : {"func_328a", "func_36b7", "func_3ac6", "func_3ea7"}) m.watch(name);
}

} // namespace kernel_listed
