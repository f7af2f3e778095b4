// Shared by the tests of the trial characters: bank 0x0F's scripted-record
// machine on the bank0f image, in room 0x21 of map group 0.
#pragma once

#include "bank0f_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace trials {

using namespace gbx::bank0f;

constexpr uint16_t kTimer = 0xCCF7;

class Machine : public ScriptedMachine {
public:
    Machine() : ScriptedMachine(gbx_test_image()) {
        ram(0xCC49, {0x00}); // map group 0, room 0x21
        ram(0xCC4C, {0x21});
    }
    void room_flag_byte(uint8_t value) { ram(room_flag_address(), {value}); }
};

} // namespace trials
