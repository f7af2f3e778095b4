// Shared by the tests of bank 0x09's scripted objects: a machine of the
// bank09_objects image with the own record on page 0xD3, its handler
// entered as the $40 loop enters it, and the settings the services read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"
#include "bank09_objects_image.h"

namespace b09 {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14,
    kDrawFlags = 0x1A, kRadiusY = 0x26, kRadiusX = 0x27, kCollisionResult = 0x2A,
    kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34,
    kLocal35 = 0x35, kLocal38 = 0x38, kLocal39 = 0x39,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x09);
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        ram(0xCC48, {0xD0});             // controlled_object_page
        ram(0xD000, {0x01, 0x00, 0x00, 0x00, 0x01}); // the character, standing
        ram(0xD00B, {0x80, 0x00, 0x80}); // far away
        ram(0xD026, {0x06, 0x06});
        ram(0xC6C5, {0xFF});             // nothing equipped
        set_field(kEnabled, {0x01});
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f) const { return byte(uint16_t(kRecord + f)); }
    void set_field(Field f, const std::vector<uint8_t>& bytes) { ram(uint16_t(kRecord + f), bytes); }
    bool deleted() const {
        for (uint8_t b : wram(1, kRecord, 0x40))
            if (b) return false;
        return true;
    }
    // The current room's flag byte (map group 0, room 0x21).
    void room_flag_byte(uint8_t value) {
        ram(0xCC49, {0x00});
        ram(0xCC4C, {0x21});
        ram(room_flag_address(), {value});
    }
    uint16_t room_flag_address() const { return uint16_t(read(0x09A8) << 8 | 0x21); }
    // Animations of a scripted id in bank 0x14: each a run of [duration,
    // frame, param] entries that loops back to its start.
    void animations(uint8_t id, const std::vector<std::vector<uint8_t>>& anims) {
        uint16_t base = uint16_t(0x6000 + id * 0x40);
        put_rom(0x14, uint16_t(0x5325 + 2 * id), {uint8_t(base), uint8_t(base >> 8)});
        put_rom(0x14, uint16_t(0x54F5 + 2 * id), {0x00, 0x70});
        uint16_t at = uint16_t(base + 2 * anims.size());
        for (size_t i = 0; i < anims.size(); i++) {
            put_rom(0x14, uint16_t(base + 2 * i), {uint8_t(at), uint8_t(at >> 8)});
            std::vector<uint8_t> seq = anims[i];
            seq.push_back(0xFF);
            seq.push_back(uint8_t(255 - anims[i].size()));
            put_rom(0x14, at, seq);
            at = uint16_t(at + seq.size());
        }
    }
    // Sounds queued by the last frame.
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : calls_of("func_0c74")) out.push_back(c.a);
        return out;
    }

    // One frame of the handler at entry, as the $40 loop enters it.
    gbx::Result frame(uint16_t entry) {
        regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(entry);
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
    gbx::Result frame(const std::string& entry) { return frame(address(entry)); }
};

} // namespace b09
