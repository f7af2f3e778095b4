// Shared by the tests of bank 0x08's script-driven objects: a machine of the
// script_driven_objects image with the own record on page 0xD3, its
// handler entered as the $40 loop enters it, and the settings the item,
// flag and room services read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"
#include "script_driven_objects_image.h"

namespace sdo {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelated = 0x16,
    kPointer = 0x18, kDrawFlags = 0x1A, kAnimCounter = 0x20, kAnimParam = 0x21, kRadiusY = 0x26,
    kRadiusX = 0x27, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33,
    kLocal36 = 0x36, kLocal37 = 0x37, kLocal38 = 0x38, kLocal39 = 0x39, kLocal3A = 0x3A,
    kLocal3C = 0x3C, kLocal3D = 0x3D, kLocal3E = 0x3E, kLocal3F = 0x3F,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x08);
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        ram(0xCC48, {0xD0}); // controlled_object_page
        ram(0xD000, {0x01});
        ram(0xD00B, {0x80, 0x00, 0x80}); // the controlled character far away
        set_field(kEnabled, {0x01});
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f) const { return byte(uint16_t(kRecord + f)); }
    uint8_t field_of(uint16_t record, uint8_t f) const { return byte(uint16_t(record + f)); }
    void set_field(Field f, const std::vector<uint8_t>& bytes) { ram(uint16_t(kRecord + f), bytes); }
    uint16_t pointer() const { return uint16_t(field(kPointer) | field(Field(kPointer + 1)) << 8); }
    bool deleted() const {
        std::vector<uint8_t> r = wram(1, kRecord, 0x40);
        for (uint8_t b : r)
            if (b) return false;
        return true;
    }

    // A record made with id and sub_id in state 0.
    void record(uint8_t id, uint8_t sub_id) {
        set_field(kId, {id, sub_id});
    }
    // Game flag n set in global_flags (0xC6CA).
    void flag(uint8_t n) {
        uint16_t at = uint16_t(0xC6CA + n / 8);
        ram(at, {uint8_t(byte(at) | 1 << (n & 7))});
    }
    // Item `id` owned with this value in its variable.
    void item(uint8_t id, uint8_t value) { gbx::give_item(*this, id, value); }
    // The current room's flag byte (map group 0, room 0x21).
    void room_flag_byte(uint8_t value) {
        ram(0xCC49, {0x00});
        ram(0xCC4C, {0x21});
        ram(uint16_t(read(0x09A8) << 8 | 0x21), {value});
    }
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
    // The random generator's next number, as func_041a makes it.
    uint8_t next_random() {
        uint16_t state = uint16_t(hram(0xFF95) << 8 | hram(0xFF94));
        uint8_t high = uint8_t((3 * state) >> 8);
        uint8_t low = uint8_t(high + (state & 0xFF));
        write(0xFF94, {low});
        write(0xFF95, {high});
        return low;
    }
    // A script at a bank-0x0B address.
    void put_script(uint16_t at, const std::vector<uint8_t>& bytes) { put_rom(0x0B, at, bytes); }

    // One frame of the handler at entry, as the $40 loop enters it.
    gbx::Result frame(uint16_t entry) {
        // What the loop leaves in the other registers means nothing.
        regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(entry);
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
    gbx::Result frame(const std::string& entry) { return frame(address(entry)); }

private:
};

} // namespace sdo
