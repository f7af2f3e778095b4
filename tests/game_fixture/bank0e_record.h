// Shared by the tests of the bosses of banks 0x0E and 0x0F: a machine of a
// test image with hittable records on chosen pages in an open room, a boss
// run frame by frame on one page with a status, and a model of the random
// number generator. Each test directory derives its Machine with its own
// image; a bank-0x0F boss passes its bank.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game_fixture/game_fixture.h"
#include "tests/game_fixture/game_rng.h"

namespace gbx::bank0e {

using gbx::Rng;

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kRng = 0xFF94, kPlayerCopy = 0xFFAE, kSoundIndex = 0xFFB3, kSoundRing = 0xC000;
constexpr uint16_t kInteractionDisable = 0xCBCA, kFrameTick = 0xCC00, kGfxRequest = 0xCC1C, kEnemyCount = 0xCC30;
constexpr uint16_t kMusicPlaying = 0xCC51, kRoomMusic = 0xCC62, kStateRequest = 0xCC6A, kHoldCounter = 0xCCAD;
constexpr uint16_t kScreenTransition = 0xCD00, kTransitionDirection = 0xCD02, kController = 0xD000;

enum Status : uint8_t { kRun = 0, kFrozen = 2, kDefeated = 3, kHit = 4, kKnockedBack = 5 };

// Fields of a record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kRelated = 0x16,
    kRelatedPage = 0x17, kRelated2 = 0x18, kRelated2Page = 0x19, kDrawFlags = 0x1A, kAnimCounter = 0x20,
    kCollisionFlags = 0x24, kHealth = 0x29, kCollisionResult = 0x2A, kKnockbackAngle = 0x2C,
    kKnockbackCounter = 0x2D, kLocal30 = 0x30, kLocal31 = 0x31, kLocal3f = 0x3F,
};

// A hittable record's address on a page, and a secondary record's.
constexpr uint16_t hittable(uint8_t page) { return uint16_t(page << 8 | 0x80); }
constexpr uint16_t secondary(uint8_t page) { return uint16_t(page << 8 | 0xC0); }

class RecordMachine : public gbx::Machine {
public:
    RecordMachine(const gbx::Image& image, uint8_t id, uint8_t sub_id, uint8_t page = kPage, uint8_t bank = 0x0E)
        : gbx::Machine(image), bank_(bank) {
        map_game_bank(bank_);
        write(0xFFAC, {0x80});
        write(hittable(page), {1, id, sub_id});
        write(kSoundIndex, {0xA0});
        // Every animation of the id: one entry of 0x7F frames, frame 0,
        // event 0, repeated.
        put_rom(0x0C, uint16_t(0x6DF7 + 2 * id), {0x00, 0x7F});
        put_rom(0x0C, uint16_t(0x6EF7 + 2 * id), {0x40, 0x7F});
        std::vector<uint8_t> list;
        for (int i = 0; i < 16; i++) list.insert(list.end(), {0x20, 0x7F});
        put_rom(0x0C, 0x7F00, list);
        put_rom(0x0C, 0x7F20, {0x7F, 0x00, 0x00, 0xFF, 0xFC});
        at(0x60, 0x50, page);
        set(kAnimCounter, 0x7F, page);
        watch("func_2772");
        allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object services' dispatch is interpreted
    }
    void at(uint8_t y, uint8_t x, uint8_t page = kPage) {
        set(kY, y, page);
        set(kX, x, page);
    }
    void set(Field f, uint8_t v, uint8_t page = kPage) { write(uint16_t(hittable(page) + f), {v}); }
    uint8_t field(Field f, uint8_t page = kPage) const { return read(uint16_t(hittable(page) + f)); }
    uint8_t sec(Field f, uint8_t page) const { return read(uint16_t(secondary(page) + f)); }
    // Animation ticks since the record's counter was 0x7F.
    int ticks(uint8_t page = kPage) const { return 0x7F - field(kAnimCounter, page); }
    void rng(uint16_t s) { write(kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    uint16_t rng() const { return word(kRng); }
    void player(uint8_t y, uint8_t x) { write(kPlayerCopy, {y, x}); }
    void controller(uint8_t y, uint8_t x) {
        write(uint16_t(kController + kY), {y});
        write(uint16_t(kController + kX), {x});
    }
    // Every free record of a class taken (enabled 1), but for `except`.
    void fill(uint8_t cls, uint8_t except = 0) {
        for (int p = 0xD0; p < 0xE0; p++)
            if (p != except && read(uint16_t(p << 8 | cls)) == 0) write(uint16_t(p << 8 | cls), {1});
    }
    // One frame of the routine at `entry` for the record on `page`, with the
    // dispatch's registers.
    gbx::Result frame(uint16_t entry, uint8_t status = kRun, uint8_t page = kPage) {
        sp(kStack);
        map_game_bank(bank_);
        write(0xFFAD, {page});
        regs(status, bank_, status, page, read(uint16_t(hittable(page) + 1)), uint8_t(entry >> 8), uint8_t(entry));
        flags(status == 0, false, false, false);
        gbx::Result r = call(entry);
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    // The animations started in the last frame, in order.
    std::vector<uint8_t> animations() {
        std::vector<uint8_t> out;
        for (const auto& c : calls_of("func_2772")) out.push_back(c.a);
        return out;
    }
    // The sound ids queued (the ring from its start).
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint8_t i = 0xA0; i != read(kSoundIndex); i = uint8_t((i + 1) & 0xAF)) out.push_back(read(kSoundRing + i));
        return out;
    }

private:
    uint8_t bank_;
};

} // namespace gbx::bank0e
