// A machine for the text engine's codes and transitions: LCD off (every
// copy to VRAM done at once), ROM bank 0x3F and WRAM bank 7 mapped, as the
// text thread runs them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "bank3f_text_image.h"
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
constexpr uint16_t kArgs = 0x6010;  // the text bytes after the code, bank 0x3F
constexpr uint16_t kText = 0x7000;  // where every text starts unless a scenario places it, bank 0x1D
constexpr uint8_t kTextsBank = 0x1D;
constexpr uint16_t kIndexPointer = 0xD0F0, kIndex = 0x5C00, kGroupTable = 0x0400;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        write(0xFF40, {0x11});
        write(0xFF70, {0x07});
        map_game_bank(0x3F);
        set7(kLineEnd, {0xFF});
        set7(kTextBank, {0x3F});
        // The text index at 1C:5C00: every group of the first region on one
        // table whose entries all lead to kTextsBank:kText.
        set7(kIndexPointer, {kIndex & 0xFF, kIndex >> 8, 0x1C});
        std::vector<uint8_t> groups, entries;
        for (int g = 0; g < 0x2C; g++) groups.insert(groups.end(), {kGroupTable & 0xFF, kGroupTable >> 8});
        for (int e = 0; e < 0x100; e++) entries.insert(entries.end(), {uint8_t(offset(0)), uint8_t(offset(0) >> 8)});
        put_rom(0x1C, kIndex, groups);
        put_rom(0x1C, kIndex + kGroupTable, entries);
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
    // Text group:entry at kTextsBank:kText + at, the group on a table of its
    // own (its other entries at kText too).
    void text(uint8_t group, uint8_t entry, uint16_t at, const std::vector<uint8_t>& bytes) {
        text_at(group, entry, kTextsBank, uint16_t(kText + at), bytes);
    }
    // The same at bank:address of the first region (1C:7382 on).
    void text_at(uint8_t group, uint8_t entry, uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
        if (!tables_.count(group)) {
            uint16_t table = uint16_t(kGroupTable + 0x200 * (tables_.size() + 1));
            tables_[group] = table;
            put_rom(0x1C, uint16_t(kIndex + 2 * group), {uint8_t(table), uint8_t(table >> 8)});
            std::vector<uint8_t> entries;
            for (int e = 0; e < 0x100; e++) entries.insert(entries.end(), {uint8_t(offset(0)), uint8_t(offset(0) >> 8)});
            put_rom(0x1C, uint16_t(kIndex + table), entries);
        }
        uint16_t o = offset(bank, address);
        put_rom(0x1C, uint16_t(kIndex + tables_[group] + 2 * entry), {uint8_t(o), uint8_t(o >> 8)});
        put_rom(bank, address, bytes);
    }
    // The offset of kTextsBank:kText + at, or of bank:address, from the first
    // region's base, 1C:7382.
    static uint16_t offset(uint16_t at) { return offset(kTextsBank, uint16_t(kText + at)); }
    static uint16_t offset(uint8_t bank, uint16_t address) {
        return uint16_t((bank - 0x1C) * 0x4000 + address - 0x7382);
    }

private:
    std::map<uint8_t, uint16_t> tables_;
};

} // namespace text_codes
