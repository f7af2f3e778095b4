// Shared by the tests of bank 0x0A's first behaviours: a machine of the
// bank0a_objects image with one scripted record on page 0xD3, run a frame
// at a time through the dispatch, which maps bank 0x0A and jumps to the
// handler of the record's id.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"
#include "tests/game/fixture/scripted_animations.h"
#include "bank0a_objects_image.h"

namespace b0a {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;

// Fields of a scripted record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kDrawFlags = 0x1A,
    kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22, kRadiusY = 0x26, kRadiusX = 0x27,
};

constexpr uint16_t kFrameTick = 0xCC00, kScreenTransition = 0xCD00, kTextBoxOpen = 0xCBA0,
                   kRoomCollisionMap = 0xCE00, kCarryState = 0xCC75, kControlledPage = 0xCC48,
                   kCarryRecord = 0xDC00;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x0A);
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        ram(kControlledPage, {0xD0});
        write(0xFFB3, {0xA0}); // sound_queue_write_index
        ram(kScreenTransition, {0x01}); // normal play
        watch("probe");
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + f))); }
    void set_field(Field f, const std::vector<uint8_t>& bytes, uint8_t page = kPage) {
        ram(uint16_t(page << 8 | (0x40 + f)), bytes);
    }
    // A fresh record of an id on a page: enabled, id, sub_id, state 0.
    void record(uint8_t id, uint8_t sub_id, uint8_t page = kPage) {
        set_field(kEnabled, {0x01, id, sub_id}, page);
    }
    bool record_free(uint8_t page = kPage) const {
        for (uint8_t b : wram(1, uint16_t(page << 8 | 0x40), 0x40))
            if (b) return false;
        return true;
    }
    // The record pages D000-DFFF but the scripted record of a page.
    std::vector<uint8_t> other_records(uint8_t page = kPage) const {
        std::vector<uint8_t> all = wram(1, 0xD000, 0x1000);
        std::fill_n(all.begin() + ((page - 0xD0) << 8) + 0x40, 0x40, uint8_t(0));
        return all;
    }
    // Every scripted record in use but those of the pages given.
    void fill_records(const std::vector<uint8_t>& spare = {}) {
        for (int page = 0xD2; page <= 0xDF; page++) {
            bool keep = false;
            for (uint8_t s : spare) keep = keep || s == page;
            if (!keep) ram(uint16_t(page << 8 | 0x40), {0x01, 0x0D});
        }
    }
    // The sounds queued, in order.
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> s;
        uint8_t end = hram(0xFFB3);
        for (uint8_t i = 0xA0; i != end; i = uint8_t((i + 1) & 0xAF)) s.push_back(byte(0xC000 | i));
        return s;
    }

    // The animations of an id (bank 0x14), as gbx::scripted_animations lays them out.
    void animations(uint8_t id, const std::vector<std::vector<uint8_t>>& sequences) {
        gbx::scripted_animations(*this, id, sequences);
    }
    // The default animation that the graphics set-up starts.
    void default_animation(uint8_t n) {
        std::vector<uint8_t> rows;
        for (int id = 0; id < 256; id++) rows.insert(rows.end(), {0x00, 0x00, n});
        put_rom(0x3F, 0x6424, rows); // every id's appearance row: no set, attributes 0
    }

    // One frame of the record on a page, through the dispatch, as the loop
    // runs it (a free record is not run); the frame counter moves on after it.
    void frame(uint8_t page = kPage) {
        if (field(kEnabled, page) != 0) dispatch(page);
        ram(kFrameTick, {uint8_t(byte(kFrameTick) + 1)});
    }
    void dispatch(uint8_t page) {
        write(0xFFAD, {page});
        regs(0x00, 0x00, 0x00, page, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x3B36);
        EXPECT_TRUE(r.ok) << r.failure;
    }
    void frames(int n, uint8_t page = kPage) {
        for (int i = 0; i < n; i++) frame(page);
    }
    // The whole scripted-object loop once.
    void loop() {
        regs(0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x3B0A);
        EXPECT_TRUE(r.ok) << r.failure;
        ram(kFrameTick, {uint8_t(byte(kFrameTick) + 1)});
    }
};

} // namespace b0a
