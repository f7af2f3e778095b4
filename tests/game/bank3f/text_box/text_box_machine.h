// A machine for the text box engine: LCD off (every upload done at once),
// ROM bank 0x3F and WRAM bank 7 mapped, as the text thread runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bank3f_text_image.h"
#include "tests/game/fixture/game_fixture.h"

namespace text_box {

constexpr uint16_t kOpen = 0xCBA0, kState = 0xCBA1, kEntry = 0xCBA2, kGroup = 0xCBA3, kHomeGroup = 0xCBA4;
constexpr uint16_t kChoiceResult = 0xCBA5, kMapBase = 0xCBA7, kPosition = 0xCBAC, kFlags = 0xCBAE;
constexpr uint16_t kJoypadPressed = 0xC482, kSpeed = 0xC629, kVariant = 0xC62A, kSubscreen = 0xCBCB;
constexpr uint16_t kOrigin = 0xCD08, kCameraY = 0xFFA8, kCameraX = 0xFFAA;
constexpr uint16_t kSubstate = 0xD0C0, kEngineFlags = 0xD0C1, kLineEnd = 0xD0C2, kCharDelay = 0xD0C5;
constexpr uint16_t kDelayCounter = 0xD0C6, kGlyphAttr = 0xD0C7, kCopyBank = 0xD0C9, kCopyAddress = 0xD0CA;
constexpr uint16_t kColumn = 0xD0CC, kTileBase = 0xD0D3, kTextPointer = 0xD0D5, kVramAddress = 0xD0D8;
constexpr uint16_t kTickerTimer = 0xD0DE, kTickerCount = 0xD0DF, kChoiceIndex = 0xD0E8;
constexpr uint16_t kAutoClose = 0xD0EB, kTickerEntry = 0xD0EC, kTickerPad = 0xD0ED, kAward = 0xD0EF;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        write(0xFF40, {0x11}); // the LCD off
        write(0xFF70, {0x07});
        map_game_bank(0x3F);
        write(kMapBase, {0x98});
        // the choice cursor's routines, which the scenarios count
        for (const char* name : {"func_3f_5640", "func_3f_568b", "func_3f_5691"}) watch(name);
    }
    gbx::Result run(const std::string& routine) { return call(address(routine)); }
    uint8_t w7(uint16_t address) const { return wram(7, address, 1)[0]; }
    uint16_t w7word(uint16_t address) const {
        std::vector<uint8_t> b = wram(7, address, 2);
        return uint16_t(b[0] | b[1] << 8);
    }
    void set7(uint16_t address, std::vector<uint8_t> bytes) { put_wram(7, address, bytes); }
    // The names of the calls recorded, in order, restricted to `names`.
    std::vector<std::string> called(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const std::string& n : call_names())
            for (const std::string& w : names)
                if (n == w) out.push_back(n);
        return out;
    }
};

} // namespace text_box
