// Shared by the tests of the bank's small scripted ids: a machine of the
// bank0f image whose scripted records are run one frame at a time, as the
// $40 loop's dispatch enters them.
#pragma once

#include "bank0f_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace markers {

using namespace gbx::bank0f;

class Machine : public ScriptedMachine {
public:
    Machine() : ScriptedMachine(gbx_test_image()) {}
};

} // namespace markers
