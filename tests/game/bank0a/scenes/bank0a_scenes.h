// Shared by the tests of bank 0x0A's second behaviours: a machine of the
// bank0a_scenes image with one scripted record on page 0xD3 and the
// controlled character at 0xD000, run a frame at a time through the
// dispatch, which maps bank 0x0A and jumps to the handler of the record's id.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "bank0a_scenes_image.h"
#include "tests/game/fixture/items.h"

namespace b0s {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;

// Fields of a record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kDrawFlags = 0x1A, kAnimCounter = 0x20,
    kRadiusY = 0x26, kRadiusX = 0x27, kInvincible = 0x2B, kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D,
    kScript = 0x18, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34,
    kLocal3F = 0x3F,
};

constexpr uint16_t kFrameTick = 0xCC00, kScreenTransition = 0xCD00, kTextBoxOpen = 0xCBA0,
                   kRoomCollisionMap = 0xCE00, kControlledPage = 0xCC48, kAttachedPage = 0xCCB0,
                   kAirborne = 0xCC77, kStateRequest = 0xCC6A, kStateRequestArgs = 0xCC6B,
                   kCharacter = 0xD000;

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
        ram(kAttachedPage, {0xFF});
        watch("func_10_5e5a");  // the ring burst
        watch("func_05_5c90");  // the pushes of the controlled character
        for (uint8_t id : {0xA1, 0xA2, 0xA3, 0xA4, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAD, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB8, 0xB9, 0xBF, 0xC1, 0xC3, 0xC4, 0xC5, 0xC2, 0xC6})
            animations(id, {{0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}});
    }

    // The animations of an id (bank 0x14): sequence n is animation n, each
    // [duration, frame, parameter] entries; the frame list points at zeros.
    void animations(uint8_t id, const std::vector<std::vector<uint8_t>>& sequences) {
        uint16_t list = uint16_t(0x6000 + (id & 0x3F) * 0x40);
        put_rom(0x14, uint16_t(0x5325 + 2 * id), {uint8_t(list), uint8_t(list >> 8)});
        put_rom(0x14, uint16_t(0x54F5 + 2 * id), {0x00, 0x7F});
        uint16_t at = uint16_t(list + 2 * sequences.size());
        for (size_t n = 0; n < sequences.size(); n++) {
            put_rom(0x14, uint16_t(list + 2 * n), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x14, at, sequences[n]);
            at = uint16_t(at + sequences[n].size());
        }
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + f))); }
    void set_field(Field f, const std::vector<uint8_t>& bytes, uint8_t page = kPage) {
        ram(uint16_t(page << 8 | (0x40 + f)), bytes);
    }
    uint16_t script(uint8_t page = kPage) const {
        return uint16_t(field(kScript, page) | field(Field(kScript + 1), page) << 8);
    }
    // The controlled character's record at 0xD000.
    uint8_t character(Field f) const { return byte(uint16_t(kCharacter + f)); }
    void set_character(Field f, const std::vector<uint8_t>& bytes) { ram(uint16_t(kCharacter + f), bytes); }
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
    // A solid cell of the room's collision map for the point (y, x).
    void solid(uint8_t y, uint8_t x) { ram(uint16_t(kRoomCollisionMap | (y & 0xF0) | (x >> 4)), {0x01}); }

    // The pushes of the controlled character in the last run: (angle, speed).
    std::vector<std::pair<uint8_t, uint8_t>> pushes() const {
        std::vector<std::pair<uint8_t, uint8_t>> p;
        for (const gbx::Call& c : calls_of("func_05_5c90")) p.push_back({c.c, c.b});
        return p;
    }

    // A routine of the record on a page called directly, with D = the page.
    void run(const std::string& routine, uint8_t page = kPage) {
        write(0xFFAD, {page});
        regs(0x00, 0x00, 0x00, page, 0x00, 0x00, 0x00);
        gbx::Result r = call(address(routine));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    bool z() const { return translated()->f_z != 0; }
    bool carry() const { return translated()->f_c != 0; }

    // One frame of the record on a page, through the dispatch, as the loop
    // runs it (a free record is not run); the frame counter moves on after it.
    void frame(uint8_t page = kPage) {
        if (field(kEnabled, page) != 0) {
            write(0xFFAD, {page});
            regs(0x00, 0x00, 0x00, page, 0x00, 0x00, 0x00);
            gbx::Result r = call(0x3B36);
            EXPECT_TRUE(r.ok) << r.failure;
        }
        ram(kFrameTick, {uint8_t(byte(kFrameTick) + 1)});
    }
    // One frame of several records, in page order, then the frame counter.
    void frame_of(const std::vector<uint8_t>& pages) {
        uint8_t tick = byte(kFrameTick);
        for (uint8_t page : pages) {
            frame(page);
            ram(kFrameTick, {tick});
        }
        ram(kFrameTick, {uint8_t(tick + 1)});
    }
    void frames(int n, uint8_t page = kPage) {
        for (int i = 0; i < n; i++) frame(page);
    }
};

} // namespace b0s
