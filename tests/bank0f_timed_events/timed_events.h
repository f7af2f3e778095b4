// Shared by the tests of the timed events: a machine of the bank0f image
// with one scripted record on page 0xD3, run as the $40 loop's dispatch
// runs it, and the event timer read and set as minutes, seconds, frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank0f_image.h"
#include "runtime/gb_context.h"
#include "tests/game_fixture/game_rng.h"

namespace timed {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;
constexpr uint16_t kTimer = 0xCCF7, kEnemyCount = 0xCC30, kGlobalFlags = 0xC6CA;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kCounter = 0x06,
    kCounter2 = 0x07, kY = 0x0B, kX = 0x0D, kPointer = 0x18, kLocal30 = 0x30, kLocal31 = 0x31,
    kLocal33 = 0x33, kLocal38 = 0x38, kLocal39 = 0x39, kLocal3A = 0x3A, kLocal3B = 0x3B,
};

// Minutes, seconds, frames as the BCD bytes hold them (0x59 is 59).
struct Time {
    uint8_t minutes, seconds, frames;
    bool operator==(const Time&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Time& t) {
    char s[16];
    snprintf(s, sizeof s, "%02X:%02X.%02X", t.minutes, t.seconds, t.frames);
    return o << s;
}

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x0F);
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        ram(0xCC48, {0xD0});             // controlled_object_page
        write(0xFFB3, {0xA0});           // sound_queue_write_index
        ram(0xCD00, {0x01});             // normal play
        ram(0xD000, {0x01, 0x00, 0x00, 0x00, 0x01});
        ram(0xD00B, {0x80, 0x00, 0x80}); // the character, far away
        ram(0xD026, {0x06, 0x06});
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + f))); }
    uint16_t word_field(Field f) const { return uint16_t(field(f) | field(Field(f + 1)) << 8); }
    void set_field(Field f, const std::vector<uint8_t>& bytes) { ram(uint16_t(kRecord + f), bytes); }
    bool deleted() const {
        for (uint8_t b : wram(1, kRecord, 0x40))
            if (b) return false;
        return true;
    }

    void timer(Time t) { ram(kTimer, {t.frames, t.seconds, t.minutes}); }
    Time timer() const { return {byte(kTimer + 2), byte(kTimer + 1), byte(kTimer)}; }
    void game_flag(uint8_t flag) {
        uint16_t at = uint16_t(kGlobalFlags + flag / 8);
        ram(at, {uint8_t(byte(at) | 1 << (flag & 7))});
    }
    void rng(uint16_t s) { write(0xFF94, {uint8_t(s), uint8_t(s >> 8)}); }

    // Animations of a scripted id in bank 0x14: each one entry of 0x7F
    // frames that loops back to itself.
    void animations(uint8_t id, int count) {
        uint16_t base = uint16_t(0x6000 + id * 0x20);
        put_rom(0x14, uint16_t(0x5325 + 2 * id), {uint8_t(base), uint8_t(base >> 8)});
        put_rom(0x14, uint16_t(0x54F5 + 2 * id), {0x00, 0x70});
        uint16_t at = uint16_t(base + 2 * count);
        for (int i = 0; i < count; i++) {
            put_rom(0x14, uint16_t(base + 2 * i), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x14, at, {0x7F, 0x00, 0x00, 0xFF, 0xFC});
        }
    }

    // A routine of the bank with D = the record's page.
    gbx::Result run(const std::string& entry, uint8_t a = 0, uint8_t b = 0, uint8_t h = 0, uint8_t l = 0) {
        sp(kStack);
        map_game_bank(0x0F);
        regs(a, b, 0x5C, kPage, 0x41, h, l);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
    // One frame of the record, as the $40 loop's dispatch enters it.
    gbx::Result frame() {
        sp(kStack);
        write(0xFFAD, {kPage});
        regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x3B36);
        EXPECT_TRUE(r.ok) << r.failure;
        ram(0xCC00, {uint8_t(byte(0xCC00) + 1)});
        return r;
    }
};

} // namespace timed
