// Shared by the tests of bank 0x0F's scripted objects: a machine of a test
// image with scripted records on chosen pages, run one frame at a time as
// the $40 loop's dispatch enters them, or at a routine of the bank with D =
// the record's page; game flags, room flag bytes, scripts and animations
// set up. The controlled character stands far away on page 0xD0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game_fixture/game_fixture.h"
#include "tests/game_fixture/game_rng.h"

namespace gbx::bank0f {

using gbx::Rng;

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;
constexpr uint16_t kGlobalFlags = 0xC6CA, kFrameTick = 0xCC00, kEnemyCount = 0xCC30;

// Fields of a record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C,
    kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kPointer = 0x18,
    kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D, kAnimParam = 0x21,
    kRadiusY = 0x26, kRadiusX = 0x27, kLocal30 = 0x30, kLocal31 = 0x31, kLocal33 = 0x33, kLocal36 = 0x36,
    kLocal37 = 0x37, kLocal38 = 0x38, kLocal39 = 0x39, kLocal3A = 0x3A, kLocal3B = 0x3B, kLocal3C = 0x3C,
    kLocal3D = 0x3D, kLocal3E = 0x3E, kLocal3F = 0x3F,
};

class ScriptedMachine : public gbx::Machine {
public:
    explicit ScriptedMachine(const gbx::Image& image) : gbx::Machine(image) {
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
    uint16_t word_field(Field f, uint8_t page = kPage) const {
        return uint16_t(field(f, page) | field(Field(f + 1), page) << 8);
    }
    void set_field(Field f, const std::vector<uint8_t>& bytes, uint8_t page = kPage) {
        ram(uint16_t(page << 8 | (0x40 + f)), bytes);
    }
    bool deleted(uint8_t page = kPage) const {
        for (uint8_t b : wram(1, uint16_t(page << 8 | 0x40), 0x40))
            if (b) return false;
        return true;
    }

    void game_flag(uint8_t flag, bool set = true) {
        const uint16_t at = uint16_t(kGlobalFlags + flag / 8);
        const uint8_t bit = uint8_t(1 << (flag & 7));
        ram(at, {uint8_t(set ? byte(at) | bit : byte(at) & ~bit)});
    }
    bool game_flag_set(uint8_t flag) const { return byte(uint16_t(kGlobalFlags + flag / 8)) >> (flag & 7) & 1; }
    // The flag byte of room `room` of map group `group`.
    uint16_t room_flag_address(uint8_t group = 0, uint8_t room = 0x21) const {
        return uint16_t(read(uint16_t(0x09A8 + group)) << 8 | room);
    }
    void rng(uint16_t s) { write(0xFF94, {uint8_t(s), uint8_t(s >> 8)}); }
    uint16_t rng() const { return uint16_t(read(0xFF94) | read(0xFF95) << 8); }
    // A script of bank 0x0B: `frames` frames of waiting, then its end.
    void script(uint16_t at, uint8_t frames) {
        if (frames) put_rom(0x0B, at, {0xD7, frames, 0x00});
        else put_rom(0x0B, at, {0x00});
    }

    // Animations of a scripted id in bank 0x14: animation i one entry of
    // 0x7F frames with anim_param params[i], looping back to itself.
    void animations(uint8_t id, const std::vector<uint8_t>& params) {
        const uint16_t base = uint16_t(0x6000 + id * 0x20);
        put_rom(0x14, uint16_t(0x5325 + 2 * id), {uint8_t(base), uint8_t(base >> 8)});
        put_rom(0x14, uint16_t(0x54F5 + 2 * id), {0x00, 0x70});
        uint16_t at = uint16_t(base + 2 * params.size());
        for (size_t i = 0; i < params.size(); i++, at = uint16_t(at + 5)) {
            put_rom(0x14, uint16_t(base + 2 * i), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x14, at, {0x7F, 0x00, params[i], 0xFF, 0xFC});
        }
    }
    void animations(uint8_t id, int count) { animations(id, std::vector<uint8_t>(size_t(count), 0)); }

    // A routine of the bank with D = the record's page.
    gbx::Result run(const std::string& entry, uint8_t a = 0, uint8_t b = 0, uint8_t h = 0, uint8_t l = 0,
                    uint8_t page = kPage) {
        sp(kStack);
        map_game_bank(0x0F);
        write(0xFFAD, {page});
        regs(a, b, 0x5C, page, 0x41, h, l);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
    // One frame of the record on `page`, as the $40 loop's dispatch enters
    // it; frame_tick moves on afterwards unless told not to.
    gbx::Result frame(uint8_t page = kPage, bool tick = true) {
        sp(kStack);
        map_game_bank(0x0F);
        write(0xFFAD, {page});
        regs(0x00, 0x00, 0x00, page, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x3B36);
        EXPECT_TRUE(r.ok) << r.failure;
        if (tick) ram(kFrameTick, {uint8_t(byte(kFrameTick) + 1)});
        return r;
    }
};

} // namespace gbx::bank0f
