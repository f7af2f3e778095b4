// Shared by the tests of bank 0x09's room mechanisms and scene objects: a
// machine of the bank09_scenes image with the own record on page 0xD3, its
// handler entered as the $40 loop enters it, and the settings the item,
// flag and room services read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"
#include "bank09_scenes_image.h"

namespace b09 {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10,
    kPointer = 0x18, kLocal38 = 0x38,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x09);
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        ram(0xCC48, {0xD0}); // controlled_object_page
        set_field(kEnabled, {0x01});
        write(0xFFB3, {0xA0}); // the sound ring's write index
        write(0xFFB5, {0x00}); // irq_status: requests taken
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f) const { return byte(uint16_t(kRecord + f)); }
    uint8_t field_of(uint16_t record, uint8_t f) const { return byte(uint16_t(record + f)); }
    void set_field(Field f, const std::vector<uint8_t>& bytes) { ram(uint16_t(kRecord + f), bytes); }
    bool empty(uint16_t record) const {
        for (uint8_t b : wram(1, record, 0x40))
            if (b) return false;
        return true;
    }
    bool deleted() const { return empty(kRecord); }

    // Every class-40 record of pages D2-DF in use but the one of `free_page`
    // (0: none free); each taken one holds a marker id.
    void fill_records(uint8_t free_page = 0) {
        for (int page = 0xD2; page <= 0xDF; page++) {
            if (page == kPage || page == free_page) continue;
            ram(uint16_t(page << 8 | 0x40), {0x01, 0x77});
        }
    }
    // Game flag n set in global_flags (0xC6CA).
    void flag(uint8_t n) {
        uint16_t at = uint16_t(0xC6CA + n / 8);
        ram(at, {uint8_t(byte(at) | 1 << (n & 7))});
    }
    bool flag_set(uint8_t n) const { return byte(uint16_t(0xC6CA + n / 8)) >> (n & 7) & 1; }
    // Item `id` owned, with this value in its variable when it has one.
    void item(uint8_t id, uint8_t value) {
        gbx::own_item(*this, id);
        if (gbx::item_variable(*this, id)) gbx::set_item_value(*this, id, value);
    }
    // The flag byte of room `room` of map group `group`, through the page
    // table the room services read.
    uint16_t room_flag_address(uint8_t group, uint8_t room) const {
        return uint16_t(read(uint16_t(0x09A8 + group)) << 8 | room);
    }
    // The current room's flag byte (map group 0, room 0x21).
    void room_flag_byte(uint8_t value) {
        ram(0xCC49, {0x00});
        ram(0xCC4C, {0x21});
        ram(room_flag_address(0, 0x21), {value});
    }
    // The sound requests queued by the last call, oldest first.
    std::vector<uint8_t> sounds_since(uint8_t index_before) const {
        std::vector<uint8_t> out;
        for (uint8_t i = index_before; i != hram(0xFFB3); i = uint8_t((i + 1) & 0xAF))
            out.push_back(byte(uint16_t(0xC000 | i)));
        return out;
    }
    void put_script(uint16_t at, const std::vector<uint8_t>& bytes) { put_rom(0x0B, at, bytes); }

    // One frame of the handler at entry, as the $40 loop enters it.
    gbx::Result frame(uint16_t entry) {
        regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(entry);
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
    gbx::Result frame(const std::string& entry) { return frame(address(entry)); }

private:
};

} // namespace b09
