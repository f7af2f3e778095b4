// Shared by the tests of the bank-0x0C behaviours from 6517 on: a machine of
// the hittables_0c_rest image with the record under test on page 0xD2 and
// bank 0x0C mapped, one frame of a behaviour routine called as the $80
// dispatch enters it, and animation lists the tests bring.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "hittables_0c_rest_image.h"
#include "runtime/gb_context.h"

// One frame that must run through.
#define H0C_FRAME(m, ...)                                                                                              \
    do {                                                                                                               \
        const gbx::Result r_ = (m).frame(__VA_ARGS__);                                                                 \
        ASSERT_TRUE(r_.ok) << r_.failure;                                                                              \
    } while (0)

namespace h0c {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kRecord = 0xD280;
constexpr uint16_t kCollisionMap = 0xCE00, kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kSoundQueue = 0xC0A0,
                   kSoundWrite = 0xFFB3, kRng = 0xFF94, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF;
// Where the tests put the animation lists of the ids (the table at 0C:6DF7
// holds one word per id) and the animations themselves.
constexpr uint16_t kAnimTable = 0x6DF7, kAnimLists = 0x7C00, kAnims = 0x7D00;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D,
    kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kSpeedZHigh = 0x15, kRelated = 0x16,
    kRelatedPage = 0x17, kRelated2 = 0x18, kRelated2Page = 0x19, kDrawFlags = 0x1A, kAnimCounter = 0x20,
    kAnimParam = 0x21, kAnimPointer = 0x22, kCollisionFlags = 0x24, kReactionRow = 0x25, kRadiusY = 0x26,
    kRadiusX = 0x27, kHealth = 0x29, kCollisionResult = 0x2A, kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D,
    kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34, kLocal3e = 0x3E,
    kLocal3f = 0x3F,
};

// An animation: 3-byte entries (frames, frame byte, event byte); the list
// loops back to its start.
using Anim = std::vector<std::array<uint8_t, 3>>;

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x0C);
        write(0xFFAC, {0x80});
        write(0xFFAD, {kPage});
        write(kRecord, {1, id, sub_id});
        write(kSoundWrite, {0xA0});
        write(0xFFB5, {0});
        id_ = id;
    }
    void set(uint8_t page, Field f, uint8_t v) { write(uint16_t(page << 8 | 0x80 | f), {v}); }
    uint8_t get(uint8_t page, Field f) const { return read(uint16_t(page << 8 | 0x80 | f)); }
    void field(Field f, uint8_t v) { set(kPage, f, v); }
    uint8_t field(Field f) const { return get(kPage, f); }
    uint16_t word_of(Field f) const { return word(uint16_t(kRecord + f)); }
    void word_of(Field f, uint16_t v) { write(uint16_t(kRecord + f), {uint8_t(v), uint8_t(v >> 8)}); }
    // The animations of the id under test; animation n's first entry holds
    // frame byte n, so the one started can be read back.
    void animations(const std::vector<Anim>& anims) {
        put_rom(0x0C, uint16_t(kAnimTable + 2 * id_), {uint8_t(kAnimLists), uint8_t(kAnimLists >> 8)});
        std::vector<uint8_t> list, data;
        for (const Anim& a : anims) {
            const uint16_t at = uint16_t(kAnims + data.size());
            list.push_back(uint8_t(at));
            list.push_back(uint8_t(at >> 8));
            for (const auto& e : a) data.insert(data.end(), e.begin(), e.end());
            const uint16_t back = uint16_t(at - (kAnims + data.size() + 1) + 0x100);
            data.push_back(0xFF);
            data.push_back(uint8_t(back));
        }
        put_rom(0x0C, kAnimLists, list);
        put_rom(0x0C, kAnims, data);
        starts_.clear();
        for (size_t i = 0; i < list.size(); i += 2) starts_.push_back(uint16_t(list[i] | list[i + 1] << 8));
        starts_.push_back(uint16_t(kAnims + data.size()));
    }
    // As if animation n had been started.
    void showing(int n) {
        word_of(kAnimPointer, uint16_t(starts_[n] + 3));
        field(kAnimCounter, read_rom_counter_);
    }
    // The animation that anim_pointer lies in (-1 for none of them).
    int animation(uint8_t page = kPage) const {
        const uint16_t p = word(uint16_t(page << 8 | 0x80 | kAnimPointer));
        for (size_t i = 0; i + 1 < starts_.size(); i++)
            if (p > starts_[i] && p <= starts_[i + 1]) return int(i);
        return -1;
    }
    // One frame of the behaviour routine entered as the dispatch enters it.
    gbx::Result frame(uint16_t entry, uint8_t status = 0) {
        sp(kStack);
        regs(status, 0x0C, status, kPage, id_, 0, 0);
        flags(status == 0, false, false, false);
        return call(entry);
    }
    // One frame of the record on another page.
    gbx::Result frame_at(uint8_t page, uint16_t entry, uint8_t status = 0) {
        sp(kStack);
        write(0xFFAD, {page});
        regs(status, 0x0C, status, page, get(page, kId), 0, 0);
        flags(status == 0, false, false, false);
        gbx::Result r = call(entry);
        write(0xFFAD, {kPage});
        return r;
    }
    void frames(uint16_t entry, int n, uint8_t status = 0) {
        for (int i = 0; i < n; i++) {
            const gbx::Result r = frame(entry, status);
            ASSERT_TRUE(r.ok) << "frame " << i << ": " << r.failure;
        }
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> s;
        for (uint8_t i = 0xA0; i != read(kSoundWrite); i = uint8_t(((i + 1) & 0x0F) | 0xA0)) s.push_back(read(0xC000 + i));
        return s;
    }
    uint8_t id_ = 0;
    std::vector<uint16_t> starts_;
    uint8_t read_rom_counter_ = 8;
};

} // namespace h0c

namespace h0c {

// The game's random numbers: the value each draw returns, from the state.
struct Rng {
    uint8_t lo, hi;
    uint8_t next() {
        const uint16_t s = uint16_t(hi << 8 | lo);
        const uint16_t t = uint16_t(3 * s);
        hi = uint8_t(t >> 8);
        lo = uint8_t(hi + (s & 0xFF));
        return lo;
    }
};

// The secondary records that are in use.
inline int secondaries(const gbx::Machine& m, uint8_t id) {
    int n = 0;
    for (int page = 0xD0; page <= 0xDF; page++)
        n += m.read(uint16_t(page << 8 | 0xC0)) != 0 && m.read(uint16_t(page << 8 | 0xC1)) == id;
    return n;
}

} // namespace h0c
