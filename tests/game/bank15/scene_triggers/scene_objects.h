// Shared by the tests of bank 0x15's scene trigger, area banner and talker:
// the scripted-record machine on the bank15 image, in room 0x9A of map
// group 5, with the controlled character on page 0xD0 ready to act.
#pragma once

#include "bank15_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace scene_objects {

using namespace gbx::bank0f;

constexpr uint16_t kCutsceneActive = 0xCC02, kCutsceneRequest = 0xCC04, kScreenTransition = 0xCD00,
                   kAirborne = 0xCC77, kTextBoxOpen = 0xCBA0, kTextBoxPosition = 0xCBAC,
                   kTextBoxFlags = 0xCBAE, kBlockList = 0xCCCA;

class Machine : public ScriptedMachine {
public:
    Machine() : ScriptedMachine(gbx_test_image()) {
        ram(0xCC49, {0x05});             // map group 5, room 0x9A
        ram(0xCC4C, {0x9A});
        ram(0xD024, {0x80});             // taking part in the collision pass
        // Palette header 0xAC: object palettes 6 and 7 from 16:4000.
        put_rom(0x01, uint16_t(0x6290 + 2 * 0xAC), {0x00, 0x70});
        put_rom(0x01, 0x7000, {0x71, 0x00, 0x40});
    }
    void character(uint8_t y, uint8_t x) { ram(0xD00B, {y, 0x00, x}); }
    void room_flag_byte(uint8_t value) { ram(room_flag_address(0x05, 0x9A), {value}); }
};

} // namespace scene_objects
