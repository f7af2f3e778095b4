// The machine the script-called routines from 5AA1 on run in: bank 0x15
// mapped, the class-40 runner's class, the calling record at D340 (page D3)
// enabled, every other record free, an empty sound queue.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank15_image.h"

namespace routines {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kCaller = 0xD340;
// Record fields.
constexpr uint16_t kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kDirection = 0x08,
                   kAngle = 0x09, kYf = 0x0A, kY = 0x0B, kXf = 0x0C, kX = 0x0D, kZf = 0x0E, kZ = 0x0F,
                   kSpeed = 0x10, kSpeedZ = 0x14, kRelated = 0x16, kScript = 0x18, kDrawFlags = 0x1A,
                   kAttributes = 0x1C, kReaction = 0x2F, kLocal = 0x30;
// Game RAM.
constexpr uint16_t kSoundQueue = 0xC0A0, kRoomFlags = 0xC700, kItemList = 0xC680, kMoney = 0xC6A5,
                   kHudRefresh = 0xCBEA, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kRoomVars = 0xCFC0;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        map_game_bank(0x15);
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        write(0xFFAC, {0x40});  // the class-40 runner's class
        write(0xFFAD, {kPage});
        write(kMapGroup, {0});
        write(kRoomIndex, {0x42});
        write(0xFFB3, {0xA0});  // sound queue empty and open
        write(0xFFB2, {0xA0});
        write(0xFFB5, {0});
        put_wram(0, kSoundQueue, Bytes(0x10, 0));
        put_wram(0, kRoomVars, Bytes(0x20, 0));
        put_caller(kEnabled, {1, 0x20});
        put_caller(kY, {0x58, 0, 0x68, 0, 0xFC});
        put_wram(0, 0xC040, Bytes(0x10, 0));
        put_wram(0, 0xC080, Bytes(0x10, 0));
        put_wram(0, 0xC0C0, Bytes(0x10, 0));
    }
    // What a record written through a failed allocation's HL (E040, E080,
    // E0C0) would leave in echo RAM.
    Bytes echoed() const {
        Bytes b = bytes(0xC040, 0x10), c = bytes(0xC080, 0x10), d = bytes(0xC0C0, 0x10);
        b.insert(b.end(), c.begin(), c.end());
        b.insert(b.end(), d.begin(), d.end());
        return b;
    }
    void put_caller(uint16_t field, const Bytes& b) { put_wram(1, uint16_t(kCaller + field), b); }
    uint8_t caller(uint16_t field) const { return wram(1, uint16_t(kCaller + field), 1)[0]; }
    Bytes record(uint16_t at, size_t n = 0x10) const { return wram(1, at, n); }
    // Every record of a class taken (class 0x40 from D240, the others from
    // D0), then the first `free` of them in the allocator's order let go.
    void fill_class(uint16_t offset, int free = 0) {
        const int first = offset == 0x40 ? 0xD2 : 0xD0;
        for (int page = first; page <= 0xDF; page++) {
            const uint16_t at = uint16_t(page << 8 | offset);
            if (at == kCaller) continue;
            put_wram(1, at, {uint8_t(free > 0 ? 0 : 1)});
            free--;
        }
    }
    // The sounds queued, in order.
    Bytes sounds() const {
        const uint8_t end = read(0xFFB3);
        return bytes(kSoundQueue, size_t(end - 0xA0));
    }
    // As a script enters it: D = the page, BC = HL = the routine's address,
    // A = the E1 byte (else a leftover), E a leftover, every flag set.
    void run(uint16_t entry, uint8_t a = 0xA5, uint8_t e = 0x41) {
        sp(0xFFF0);
        regs(a, uint8_t(entry >> 8), uint8_t(entry), kPage, e, uint8_t(entry >> 8), uint8_t(entry));
        flags(true, true, true, true);
        gbx::Result r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void run(const std::string& entry, uint8_t a = 0xA5, uint8_t e = 0x41) { run(address(entry), a, e); }
    // Code without a translation: its bytes run in the interpreter.
    void run_interpreted(uint16_t entry, uint16_t last, uint8_t a = 0xA5) {
        allow_fallback(0x15, entry, last);
        run(entry, a);
    }
};

// The game's random byte: s = FF95:FF94, t = 3 s; FF95 = t >> 8, FF94 += t >> 8.
struct Rng {
    uint8_t lo, hi;
    uint8_t next() {
        uint16_t t = uint16_t(3 * (hi << 8 | lo));
        hi = uint8_t(t >> 8);
        lo = uint8_t(lo + hi);
        return lo;
    }
};

// A seed whose first draw is the given byte.
inline Rng seed_drawing(uint8_t first) {
    for (int s = 1;; s++) {
        Rng r{uint8_t(s), uint8_t(s >> 8)}, probe = r;
        if (probe.next() == first) return r;
    }
}

inline void seed(Machine& m, Rng r) { m.write(0xFF94, {r.lo, r.hi}); }

}  // namespace routines
