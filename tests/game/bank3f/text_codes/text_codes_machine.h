// A machine for the text engine's codes and transitions: LCD off (every
// copy to VRAM done at once), ROM bank 0x3F and WRAM bank 7 mapped, as the
// text thread runs them.
#pragma once

#include <cstdint>
#include <vector>

#include "bank3f_text_flow_image.h"
#include "tests/game/fixture/game_fixture.h"

namespace text_codes {

constexpr uint16_t kEntry = 0xCBA2, kGroup = 0xCBA3, kHomeGroup = 0xCBA4, kStyle = 0xCBA6;
constexpr uint16_t kNumber = 0xCBA8, kNumber2 = 0xCBAA, kBoxFlags = 0xCBAE, kSlots = 0xCBAF;
constexpr uint16_t kSpeed = 0xC629;
constexpr uint16_t kEngineFlags = 0xD0C1, kLineEnd = 0xD0C2, kExtraSound = 0xD0C3;
constexpr uint16_t kCharSound = 0xD0C4, kCharDelay = 0xD0C5, kGlyphAttr = 0xD0C7;
constexpr uint16_t kGlyphSet = 0xD0D2, kTextBank = 0xD0D4, kTextPointer = 0xD0D5;
constexpr uint16_t kInputLock = 0xD0D7, kChoices = 0xD0E0, kAutoClose = 0xD0EB;
constexpr uint16_t kStack = 0xD1C0, kGlyphs = 0xD200, kCodes = 0xD400;
constexpr uint16_t kArgs = 0x6010;  // the text bytes after the code
constexpr uint16_t kText = 0x7000;  // where the stand-ins start a text

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        write(0xFF40, {0x11});
        write(0xFF70, {0x07});
        map_game_bank(0x3F);
        set7(kLineEnd, {0xFF});
        set7(kTextBank, {0x3F});
        // the window's routines, which the scenarios count
        for (const char* name : {"func_3f_510c", "func_3f_5179", "func_3f_51a2"}) watch(name);
    }
    // Code `code` with its argument bytes, at column `column`.
    gbx::Result code(uint8_t code, std::vector<uint8_t> args, uint8_t column = 0) {
        args.resize(args.size() + 4, 0x00);
        put_rom(0x3F, kArgs, args);
        uint16_t slot = uint16_t(kGlyphs + 32 * column);
        regs(code, uint8_t(slot >> 8), uint8_t(slot), 0xD4, column, kArgs >> 8, kArgs & 0xFF);
        return call(address("func_3f_5713"));
    }
    uint8_t w7(uint16_t a) const { return wram(7, a, 1)[0]; }
    void set7(uint16_t a, std::vector<uint8_t> b) { put_wram(7, a, b); }
};

} // namespace text_codes
