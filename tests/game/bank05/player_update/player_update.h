// Shared by the tests of the player records' update: a machine of the
// player_update image with bank 0x05 mapped, its stack in high RAM, and
// the records D000 and D100 by field.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include <cstdint>
#include <string>
#include <vector>

#include "player_update_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"

namespace pu {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint16_t kD000 = 0xD000, kD100 = 0xD100;
constexpr uint16_t kPlayerHealth = 0xC6A2, kEquippedItem = 0xC6C5;

// Record fields, as offsets.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D,
    kZ = 0x0F, kSpeed = 0x10, kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D, kAnimParam = 0x21,
    kCollisionFlags = 0x24, kDamageTaken = 0x25, kRadiusY = 0x26, kRadiusX = 0x27, kHealth = 0x29,
    kCollisionResult = 0x2A, kInvincible = 0x2B, kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D,
    kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal35 = 0x35,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(5);
        // The live joypad reads nothing held unless a scenario says so.
        ram(0xC481, {0});
        // A player with health to spare: applied damage takes whole units
        // off it, and none runs out unless a scenario says so.
        ram(kPlayerHealth, {0x10, 0x10});
        // Animation data of the shape bank 0x06 has: every id's list, every
        // animation of it one entry of 16 frames.
        std::vector<uint8_t> ids, animations, entry = {0x10, 0x01, 0x00, 0x10, 0x01, 0x00};
        for (int i = 0; i < 0x14; i++) ids.insert(ids.end(), {0x00, 0x7E});
        for (int i = 0; i < 0x40; i++) animations.insert(animations.end(), {0x80, 0x7E});
        put_rom(0x06, 0x446F, ids);
        put_rom(0x06, 0x7E00, animations);
        put_rom(0x06, 0x7E80, entry);
        // Home-bank routines whose calls the tests follow.
        for (const char* name : {"func_297a", "func_2b57", "func_2b8a", "func_2a51", "func_2a36", "func_149b",
                                 "func_1dfa", "func_2b2f", "func_2b04", "func_1b23", "func_2aab", "func_2a16",
                                 "func_16eb", "func_1423", "func_2cd5", "func_2ce9", "func_123e", "func_05_5dd9",
                                 "func_05_5e3d", "func_05_5e74", "func_05_5f48", "func_05_5f6b"})
            watch(name);
    }

    // The calls of the routines named, in order.
    std::vector<std::string> calls_among(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const std::string& n : call_names())
            for (const char* want : names)
                if (n == want) out.push_back(n);
        return out;
    }

    GBContext* t() const { return translated(); }

    // What the form check answers, through the item equipped: the item that
    // calls for character `id`, or none where no item calls for it.
    void form(uint8_t id) {
        static constexpr uint8_t kItemOf[8] = {0xFF, 0xFF, 0xFF, 0x2D, 0x2E, 0x2A, 0x2B, 0x2C};
        ram(kEquippedItem, {id < 8 ? kItemOf[id] : uint8_t(0xFF)});
    }

    // C000-DFFF with WRAM bank 1 at D000.
    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint16_t word16(uint16_t address) const { return uint16_t(byte(address) | byte(address + 1) << 8); }
    void field(uint16_t record, Field f, uint8_t value) { ram(uint16_t(record + f), {value}); }
    uint8_t field(uint16_t record, Field f) const { return byte(uint16_t(record + f)); }

    // Calls the routine and fails the test when the runs disagree or fall back.
    void run(const std::string& name, uint8_t d = 0xD0) {
        set([d](GBContext* x) { x->d = d; });
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
};

inline std::vector<uint8_t> zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

} // namespace pu
