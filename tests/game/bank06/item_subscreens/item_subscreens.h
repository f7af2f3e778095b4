// Shared by the item tests: a machine of the item_subscreens image with bank
// 0x06 mapped, its stack in high RAM, and the class-0x00 records by field.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "item_subscreens_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"

namespace is {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xFFF0;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kLinked = 0x18, kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22,
    kLocal30 = 0x30, kLocal31 = 0x31, kLocal3F = 0x3F,
};

// RAM of the item-use records.
constexpr uint16_t kReactionFlags = 0xCC7A, kPoseOwners = 0xCC7B, kDirectionLock = 0xCC7C,
                   kForcedItem = 0xCC7E, kFaceUp = 0xCC83, kFrameStatus = 0xCCAF, kBlockTimer = 0xCC74,
                   kBlockFrame = 0xCCEF, kControlled = 0xCC48, kInputHeld = 0xCC45,
                   kFrontAttack = 0xCC89, kEquipped = 0xC6C5, kGroundType = 0xCCB6;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(6);
        for (const char* name : {"func_0c74", "func_2aab", "func_21a1", "func_06_4408", "func_06_4414",
                                 "func_06_4428", "func_06_49e7"})
            watch(name);
    }

    void ram(uint16_t address, const Bytes& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    Bytes ram_bytes(uint16_t address, size_t n) const { return wram(1, address, n); }
    void field(uint8_t page, Field f, uint8_t value) { ram(uint16_t(page << 8 | f), {value}); }
    uint8_t field(uint8_t page, Field f) const { return byte(uint16_t(page << 8 | f)); }

    // Calls the routine with D = page, E = 0x01 (as the runner does) and
    // fails the test when the runs disagree or fall back.
    void run(const std::string& name, uint8_t page = 0xD2) {
        set([page](GBContext* x) { x->d = page; x->e = 0x01; });
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : calls_of("func_0c74")) out.push_back(c.a);
        return out;
    }
    GBContext* t() const { return translated(); }
};

// The map subscreens run in bank 0x02.
using Sprite = std::array<uint8_t, 4>;

class MapScreen : public Machine {
public:
    MapScreen() { map_game_bank(2); }
    // Section `section` with `floors` floors and room flags on page C9, as the
    // floor map's set-up leaves it; the room bytes of map group 0 at 01:7C00.
    void floor_section(uint8_t floors, uint8_t section) {
        ram(0xCC55, {section});
        ram(0xCC59, {0xC9, 0x00, 0x00, floors, 0x00});
        ram(0xCC49, {0x00});
        put_rom(1, 0x4D3D, {0x00, 0x7C, 0x00, 0x7C});
        put_rom(1, 0x7C00, Bytes(256, 0x00));
    }
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
    // The shadow OAM entries in use.
    std::vector<Sprite> sprites() const {
        std::vector<Sprite> out;
        for (uint16_t a = 0xCB00; a < 0xCB00 + hram(0xFF9D); a += 4)
            out.push_back({read(a), read(uint16_t(a + 1)), read(uint16_t(a + 2)), read(uint16_t(a + 3))});
        return out;
    }
};

} // namespace is
