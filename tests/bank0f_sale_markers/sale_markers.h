// Shared by the tests of the bank's small scripted ids: a machine of the
// bank0f image whose scripted records are run one frame at a time, as the
// $40 loop's dispatch enters them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank0f_image.h"
#include "runtime/gb_context.h"

namespace markers {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kCounter = 0x06,
    kCounter2 = 0x07, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kPointer = 0x18, kDrawFlags = 0x1A,
    kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D, kAnimParam = 0x21,
    kRadiusY = 0x26, kRadiusX = 0x27, kLocal31 = 0x31, kLocal38 = 0x38, kLocal39 = 0x39,
};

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
    void set_field(Field f, const std::vector<uint8_t>& bytes, uint8_t page = kPage) {
        ram(uint16_t(page << 8 | (0x40 + f)), bytes);
    }
    bool deleted(uint8_t page = kPage) const {
        for (uint8_t b : wram(1, uint16_t(page << 8 | 0x40), 0x40))
            if (b) return false;
        return true;
    }

    // Animations of a scripted id in bank 0x14: animation i one entry of
    // 0x7F frames with anim_param params[i], looping back to itself.
    void animations(uint8_t id, const std::vector<uint8_t>& params) {
        uint16_t base = uint16_t(0x6000 + id * 0x20);
        put_rom(0x14, uint16_t(0x5325 + 2 * id), {uint8_t(base), uint8_t(base >> 8)});
        put_rom(0x14, uint16_t(0x54F5 + 2 * id), {0x00, 0x70});
        uint16_t at = uint16_t(base + 2 * params.size());
        for (size_t i = 0; i < params.size(); i++, at = uint16_t(at + 5)) {
            put_rom(0x14, uint16_t(base + 2 * i), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x14, at, {0x7F, 0x00, params[i], 0xFF, 0xFC});
        }
    }

    // One frame of the record on `page`.
    gbx::Result frame(uint8_t page = kPage) {
        sp(kStack);
        map_game_bank(0x0F);
        write(0xFFAD, {page});
        regs(0x00, 0x00, 0x00, page, 0x00, 0x00, 0x00);
        gbx::Result r = call(0x3B36);
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
};

} // namespace markers
