// Shared by the tests of the object-script interpreter: a machine of the
// script_interpreter image with a scripted record on page 0xD3, a script
// placed in bank 0x0B, and the runner's frames one by one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "script_interpreter_image.h"

namespace si {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;
constexpr uint16_t kScript = 0x6000;     // bank 0x0B, past the game's code
constexpr uint8_t kCallerBank = 0x08;    // the behaviours' bank
constexpr uint16_t kEndByte = 0x45D8;

// Fields of the scripted record, as offsets.
enum Field : uint8_t {
    kState = 0x04, kSubState = 0x05, kCounter = 0x06, kCounter2 = 0x07, kY = 0x0B, kX = 0x0D,
    kZ = 0x0F, kPointer = 0x18, kRadiusY = 0x26, kRadiusX = 0x27, kLocal30 = 0x30, kLocal31 = 0x31,
    kLocal35 = 0x35, kLocal36 = 0x36,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(kCallerBank);
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        ram(0xCC48, {0xD0}); // controlled_object_page
        watch("probe");
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f) const { return byte(uint16_t(kRecord + f)); }
    void set_field(Field f, const std::vector<uint8_t>& bytes) { ram(uint16_t(kRecord + f), bytes); }
    uint16_t pointer() const { return uint16_t(field(kPointer) | byte(uint16_t(kRecord + kPointer + 1)) << 8); }

    // The script at kScript, started as a behaviour starts one.
    void script(const std::vector<uint8_t>& bytes) {
        put_rom(0x0B, kScript, bytes);
        set_field(kPointer, {uint8_t(kScript), uint8_t(kScript >> 8)});
        set_field(kCounter, {0, 0});
    }
    void put_script(uint16_t at, const std::vector<uint8_t>& bytes) { put_rom(0x0B, at, bytes); }

    // One call of the per-frame runner: carry = the script has ended. The
    // caller's bank and D come back whatever the commands did.
    bool frame() {
        regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x250C);
        EXPECT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(translated()->d, kPage) << "D";
        EXPECT_EQ(shadow_bank(), kCallerBank) << "rom_bank_shadow";
        EXPECT_EQ(mapped_bank(), kCallerBank) << "the mapped bank";
        EXPECT_EQ(translated()->sp, kStack) << "SP";
        return translated()->f_c;
    }

    // One script item at HL through the run loop (which checks no counter):
    // carry = the script ended on the end byte.
    bool run_loop(uint16_t at) {
        regs(0x00, 0x00, 0x00, kPage, 0x00, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(0x24D2);
        EXPECT_TRUE(r.ok) << r.failure;
        return translated()->f_c;
    }
};

} // namespace si
