// A machine with one scripted record of bank 0x08 on page 0xD3, run a frame
// at a time through the dispatch, which maps bank 0x08 and jumps to the
// handler of the record's id; the images of bank 0x08's behaviours build on
// it with the fallback sites of their handlers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game_fixture/game_fixture.h"

namespace gbx::bank08 {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;

// Fields of a scripted record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14,
    kRelated = 0x16, kPointer = 0x18, kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C,
    kTileBase = 0x1D, kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22, kRadiusY = 0x26,
    kRadiusX = 0x27, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34,
    kLocal37 = 0x37, kLocal38 = 0x38, kLocal39 = 0x39, kLocal3A = 0x3A, kLocal3B = 0x3B, kLocal3C = 0x3C,
    kLocal3D = 0x3D, kLocal3E = 0x3E, kLocal3F = 0x3F,
};

// Game RAM the behaviours read and write.
constexpr uint16_t kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kSoundQueue = 0xC0A0,
                   kScreenTransition = 0xCD00, kTextBoxOpen = 0xCBA0, kFreezeFlags = 0xCCA4,
                   kRoomTileMap = 0xCF00, kRoomCollisionMap = 0xCE00;

class RecordMachine : public gbx::Machine {
public:
    explicit RecordMachine(const gbx::Image& image) : gbx::Machine(image) {
        sp(kStack);
        map_game_bank(0x08);
        write(0xFFAC, {0x40});
        write(0xFFAD, {kPage});
        ram(0xCC48, {0xD0}); // controlled_object_page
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
    uint16_t word_field(Field f, uint8_t page = kPage) const {
        return uint16_t(field(f, page) | field(Field(f + 1), page) << 8);
    }
    // A fresh record of an id on a page: enabled, id, sub_id, state 0.
    void record(uint8_t id, uint8_t sub_id, uint8_t page = kPage) {
        set_field(kEnabled, {0x01, id, sub_id}, page);
    }
    bool record_free(uint8_t page = kPage) const {
        std::vector<uint8_t> r = wram(1, uint16_t(page << 8 | 0x40), 0x40);
        for (uint8_t b : r)
            if (b) return false;
        return true;
    }
    // Every scripted record but the own one in use, so that nothing can be made.
    void fill_records() {
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage) ram(uint16_t(page << 8 | 0x40), {0x01, 0x0D});
    }
    // The sounds queued, in order.
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> s;
        uint8_t end = hram(0xFFB3);
        for (uint8_t i = 0xA0; i != end; i = uint8_t((i + 1) & 0xAF)) s.push_back(byte(0xC000 | i));
        return s;
    }

    // A script in bank 0x0B.
    void script(uint16_t at, const std::vector<uint8_t>& bytes) { put_rom(0x0B, at, bytes); }
    // The controlled character's record: position and box.
    void character(uint8_t y, uint8_t x, uint8_t radius = 4) {
        ram(0xD00B, {y, 0x00, x, 0x00, 0x00});
        ram(0xD026, {radius, radius});
    }
    // The room-flag byte of the current room of map group 0.
    uint16_t room_flag_address() const { return uint16_t(read(0x09A8) << 8 | byte(0xCC4C)); }

    // The animations of an id (bank 0x14): sequence n is animation n, each
    // [duration, frame, parameter] entries; the frame list points at zeros.
    void animations(uint8_t id, const std::vector<std::vector<uint8_t>>& sequences) {
        uint16_t list = uint16_t(0x6000 + id * 0x40);
        put_rom(0x14, uint16_t(0x5325 + 2 * id), {uint8_t(list), uint8_t(list >> 8)});
        put_rom(0x14, uint16_t(0x54F5 + 2 * id), {0x00, 0x7F});
        uint16_t at = uint16_t(list + 2 * sequences.size());
        for (size_t n = 0; n < sequences.size(); n++) {
            put_rom(0x14, uint16_t(list + 2 * n), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x14, at, sequences[n]);
            at = uint16_t(at + sequences[n].size());
        }
    }
    // The default animation that the graphics set-up starts.
    void default_animation(uint8_t n) { put_at("func_3f_4404.animation", {n}); }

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

} // namespace gbx::bank08
