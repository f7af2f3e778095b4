// A class-0x40 record of bank 0x15 run frame by frame through the runner's
// per-record call, with the controlled character ready at rest and the
// maps, queues and object pages empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/fixture/game_fixture.h"
#include "bank15_image.h"

namespace room_logic {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kTileMap = 0xCF00, kTileMapBase = 0xDF00;
constexpr uint16_t kRoomEventBits = 0xCCBA, kVariant = 0xCC01, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C;
constexpr uint16_t kTransition = 0xCD00, kSoundQueue = 0xC0A0;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kScript = 0x18,
    kDrawFlags = 0x1A, kLocal30 = 0x30, kLocal31 = 0x31, kLocal3e = 0x3E,
};

class Room : public gbx::Machine {
public:
    Room() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, kTileMap, Bytes(0xC0, 0));
        put_wram(0, 0xCC00, Bytes(0x100, 0));
        write(0xFFAC, {0x40});
        write(0xFFB2, {0xA0, 0xA0, 0x00, 0x00});   // sound queue empty, nothing blocked
        ram(0xCC48, {0xD0});
        ram(0xD000, {0x01, 0x00});
        ram(0xD024, {0x80});                        // the character is ready
        ram(0xD00B, {0x80, 0x00, 0x80});
        // the heads that run in the interpreter
        allow_fallback(0x15, 0x65D2, 0x65D5);
        allow_fallback(0x15, 0x6669, 0x666C);
        allow_fallback(0x15, 0x66DD, 0x66E0);
        allow_fallback(0x15, 0x67F1, 0x67F4);
        allow_fallback(0x15, 0x68DC, 0x68DF);
    }

    void ram(uint16_t address, const Bytes& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint8_t field(Field f, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + f))); }
    void set_field(Field f, const Bytes& bytes, uint8_t page = kPage) {
        ram(uint16_t(page << 8 | (0x40 + f)), bytes);
    }
    Bytes record(uint8_t page) const { return wram(1, uint16_t(page << 8 | 0x40), 0x40); }
    bool deleted(uint8_t page = kPage) const { return record(page) == Bytes(0x40, 0); }
    // A record of `id` and `sub_id` in `state` on `page`.
    void object(uint8_t id, uint8_t sub_id, uint8_t state = 0, uint8_t page = kPage) {
        set_field(kEnabled, {0x01, id, sub_id, 0x00, state}, page);
    }
    // Every scripted page from D2 on in use but those given.
    void fill_pages(const std::vector<uint8_t>& free_pages = {}) {
        for (int p = 0xD2; p <= 0xDF; p++) {
            if (p == kPage) continue;
            bool keep = false;
            for (uint8_t f : free_pages) keep |= f == p;
            if (!keep) set_field(kEnabled, {0x01, 0x00}, uint8_t(p));
        }
    }
    void room_flag(uint8_t value, uint8_t group = 0, uint8_t room = 0x10) {
        ram(kMapGroup, {group});
        ram(kRoomIndex, {room});
        static const uint8_t pages[8] = {0xC7, 0xC8, 0xC8, 0xC8, 0xC9, 0xCA, 0xC9, 0xCA};
        ram(uint16_t(pages[group & 7] << 8 | room), {value});
    }
    void tile(uint8_t cell, uint8_t value) { put_wram(0, uint16_t(kTileMap + cell), {value}); }
    uint8_t tile(uint8_t cell) const { return wram(0, uint16_t(kTileMap + cell), 1)[0]; }
    // The sounds queued since the start.
    Bytes sounds() const {
        const uint8_t end = hram(0xFFB3);
        return wram(0, kSoundQueue, size_t(end - 0xA0));
    }

    // One frame of the record on `page`, as the class-40 loop enters it,
    // with another bank mapped before.
    void frame(uint8_t page = kPage) {
        sp(kStack);
        map_game_bank(0x01);
        write(0xFFAD, {page});
        regs(0x00, 0x00, 0x00, page, 0x41, 0x00, 0x00);
        gbx::Result r = call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void frames(int n, uint8_t page = kPage) {
        for (int i = 0; i < n; i++) frame(page);
    }
};

// The scripted records other than the one under test: page, id, sub_id.
struct Made {
    uint8_t page, id, sub_id;
};

}  // namespace room_logic
