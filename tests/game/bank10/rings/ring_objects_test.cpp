// The ring of eight id-0x53 records: the two spawners (their records, the
// records running out, the sound, the registers kept, the home-bank
// trampolines), a record's first run, its wait-show-fly cycle inward and
// outward, and how it ends (its time, the stop request).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_rings_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint16_t kBehaviour = 0x5DEB, kInward = 0x5E5A, kOutward = 0x5E56, kInwardFar = 0x291F,
                   kOutwardFar = 0x2934, kStop = 0xCD2D, kRng = 0xFF94, kSoundIndex = 0xFFB3, kForm = 0xFF8B;
constexpr uint16_t kSequences = 0x7C40;  // bank 0x15: sixteen flight animations, 16 bytes apart

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kY = 0x0B, kX = 0x0D, kSpeed = 0x10, kDrawFlags = 0x1A,
    kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22, kCentreY = 0x30, kCentreX = 0x31, kForm32 = 0x32,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(kSoundIndex, {0xA0});
        write(0xFFB5, {0x00});
        // Flight animations: 6, 6, 5 frames, then the entry marked 0xFF;
        // animation 3 lasts 6, 6, 6.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x53), {0x00, 0x7C});
        std::vector<uint8_t> list;
        for (int n = 0; n < 16; n++) {
            const uint16_t at = uint16_t(kSequences + 16 * n);
            list.push_back(uint8_t(at));
            list.push_back(uint8_t(at >> 8));
            put_rom(0x15, at, {6, 0, 0, 6, 0, 0, uint8_t(n == 3 ? 6 : 5), 0, 0, 6, 0, 0xFF});
        }
        put_rom(0x15, 0x7C00, list);
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x53), {0x00, 0x7D});
        put_rom(0x15, 0x7D00, {0x20, 0x7D});
    }
    static uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | 0xC0 | f); }
    uint8_t field(uint8_t page, Field f) const { return read(at(page, f)); }
    void field(uint8_t page, Field f, uint8_t v) { write(at(page, f), {v}); }

    void spawn(uint16_t entry, uint8_t duration, uint8_t y, uint8_t x) {
        if (entry == kInwardFar || entry == kOutwardFar)
            regs(duration, y, x, 0x12, 0x34, 0x56, 0x00);
        else
            regs(0x99, y, x, 0x12, 0x34, 0x56, duration);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // One run of the record of `page`, whatever the status.
    void run(uint8_t page, uint8_t status = 0x80) {
        write(0xFFAD, {page});
        regs(status, 0x76, 0x66, page, 0xC1, 0x55, 0x44);  // B: no bit the state reads
        flags(status == 0, false, false, false);
        const auto r = call(kBehaviour);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    bool gone(uint8_t page) const { return field(page, kId) == 0 && field(page, kEnabled) == 0; }
};

// Records are handed out from page D0 on, so a spawned ring of eight sits
// on D0-D7 with directions 7 down to 0.
TEST(RingSpawner, MakesEightRecordsBothForms) {
    for (uint16_t entry : {kInward, kOutward, kInwardFar, kOutwardFar}) {
        const uint8_t form = entry == kOutward || entry == kOutwardFar ? 1 : 0;
        const std::string at = "entry " + std::to_string(entry);
        Machine m;
        if (entry == kInwardFar || entry == kOutwardFar) m.map_game_bank(0x03);
        m.spawn(entry, 0x6E, 0x58, 0x78);
        for (uint8_t n = 0; n < 8; n++) {
            const uint8_t page = uint8_t(0xD0 + n);
            EXPECT_EQ(m.field(page, kEnabled), 1) << at;
            EXPECT_EQ(m.field(page, kId), 0x53) << at;
            EXPECT_EQ(m.field(page, kSubId), 0) << at;
            EXPECT_EQ(m.field(page, kParam), 7 - n) << at;
            EXPECT_EQ(m.field(page, kCounter), 0x6E) << at;
            EXPECT_EQ(m.field(page, kCentreY), 0x58) << at;
            EXPECT_EQ(m.field(page, kCentreX), 0x78) << at;
            EXPECT_EQ(m.field(page, kForm32), form) << at;
            EXPECT_EQ(m.field(page, kState), 0) << at;
        }
        EXPECT_EQ(m.field(0xD8, kEnabled), 0) << at;
        EXPECT_EQ(m.hram(kSoundIndex), 0xA1) << at;
        EXPECT_EQ(m.read(0xC0A0), 0x5C) << at;
        EXPECT_EQ(m.hram(kForm), form) << at;
        EXPECT_EQ(m.bc(), 0x5878) << at;
        EXPECT_EQ(m.de(), 0x1234) << at;
        if (entry == kInwardFar || entry == kOutwardFar) { EXPECT_EQ(m.shadow_bank(), 0x03) << at; }
    }
}

// With records running out the first directions made (the highest) are
// the ones there; the sound is queued even when none was made.
TEST(RingSpawner, RecordsRunOut) {
    for (int free : {0, 1, 3, 7}) {
        Machine m;
        for (int p = 0; p < 16 - free; p++) m.write(uint16_t(0xD0C0 + 0x100 * p), {0x02});
        m.spawn(kInward, 0x20, 0x40, 0x50);
        for (int n = 0; n < free; n++) {
            const uint8_t page = uint8_t(0xD0 + 16 - free + n);
            EXPECT_EQ(m.field(page, kId), 0x53) << free;
            EXPECT_EQ(m.field(page, kParam), 7 - n) << free;
        }
        for (int p = 0; p < 16 - free; p++) EXPECT_EQ(m.read(uint16_t(0xD0C1 + 0x100 * p)), 0) << free;
        EXPECT_EQ(m.hram(kSoundIndex), 0xA1) << free;
        EXPECT_EQ(m.read(0xC0A0), 0x5C) << free;
        EXPECT_EQ(m.de(), 0x1234) << free;
        EXPECT_EQ(m.bytes(0xC0C0, 0x40), std::vector<uint8_t>(0x40, 0)) << free << ": no write past the records";
    }
}

// The first run sets the record going and stays hidden; it withdraws a stop
// request made before, and the status does not matter.
TEST(RingObject, FirstRun) {
    const uint8_t angles[8] = {0x10, 0x14, 0x18, 0x1C, 0x00, 0x04, 0x08, 0x0C};
    for (uint16_t seed : {0x0000, 0x1234, 0xBEEF, 0xFFFF}) {
        Machine m;
        m.write(kStop, {0x10});
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        m.spawn(kInward, 0xFF, 0x58, 0x50);
        for (uint8_t n = 0; n < 8; n++) {
            const uint8_t page = uint8_t(0xD0 + n);
            m.run(page, n & 1 ? 0x80 : 0x00);
            EXPECT_EQ(m.field(page, kState), 1);
            EXPECT_EQ(m.field(page, kEnabled), 0x81);
            EXPECT_EQ(m.field(page, kSpeed), 0x78);
            EXPECT_EQ(m.field(page, kAngle), angles[m.field(page, kParam)]);
            EXPECT_EQ(m.field(page, kCounter2), (m.hram(kRng) & 7) + 1) << seed;
            EXPECT_EQ(m.field(page, kSubState), 0);
            EXPECT_EQ(m.field(page, kDrawFlags), 0);
            EXPECT_EQ(m.read(kStop), 0);
        }
        EXPECT_EQ(m.field(0xD0, kCounter), 0xFF);  // a first run counts nothing
    }
}

// Waits its frames hidden, then shows at its start point with the flight
// animation of its form and direction, flies 3 px a frame for as long as the
// animation runs, hides and waits again.
TEST(RingObject, WaitShowFly) {
    struct Case {
        uint16_t spawner;
        uint8_t page;  // D0 has direction 7, D4 direction 3, ...
        int dy, dx;    // start point from the centre
        int fy, fx;    // one frame's flight
        int runs;      // flying runs after the one that shows it
        bool place;    // a straight direction: the places are checked
    } cases[] = {
        {kInward, 0xD3, 56, 0, -3, 0, 17, true},   // direction 4: below, flying up
        {kInward, 0xD7, -56, 0, 3, 0, 17, true},   // direction 0: above, flying down
        {kInward, 0xD5, 0, 56, 0, -3, 17, true},   // direction 2: right, flying left
        {kInward, 0xD4, 0, 0, 0, 0, 18, false},    // direction 3: the longer animation
        {kOutward, 0xD7, 0, 0, 3, 0, 17, true},    // direction 0: from the centre, down
        {kOutward, 0xD1, 0, 0, 0, 3, 17, true},    // direction 6: from the centre, right
    };
    int longest_wait = 0;
    uint16_t seed = 0x1357;
    for (const auto& c : cases) {
        Machine m;
        seed = uint16_t(seed * 5 + 0x2468);
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        m.spawn(c.spawner, 0xFF, 0x58, 0x50);
        const uint8_t p = c.page, param = m.field(p, kParam), form = m.field(p, kForm32);
        const std::string at = "form " + std::to_string(form) + " direction " + std::to_string(param);
        m.run(p);
        const int wait = m.field(p, kCounter2);
        longest_wait = std::max(longest_wait, wait);
        for (int i = 1; i < wait; i++) {
            m.run(p);
            ASSERT_EQ(m.field(p, kSubState), 0) << at;
            ASSERT_EQ(m.field(p, kCounter2), wait - i) << at;
        }
        m.run(p);
        ASSERT_EQ(m.field(p, kSubState), 1) << at;
        EXPECT_EQ(m.field(p, kDrawFlags), 0x80) << at;
        EXPECT_EQ(m.word(Machine::at(p, kAnimPointer)), kSequences + 16 * (8 * form + param) + 3) << at;
        if (form == 0) { EXPECT_EQ(m.field(p, kDirection), param * 4) << at; }
        int y = 0x58 + c.dy, x = 0x50 + c.dx;
        if (c.place) {
            EXPECT_EQ(m.field(p, kY), uint8_t(y)) << at;
            EXPECT_EQ(m.field(p, kX), uint8_t(x)) << at;
        }
        for (int i = 1; i <= c.runs; i++) {
            m.run(p);
            y += c.fy;
            x += c.fx;
            if (c.place) {
                EXPECT_EQ(m.field(p, kY), uint8_t(y)) << at << " run " << i;
                EXPECT_EQ(m.field(p, kX), uint8_t(x)) << at << " run " << i;
            }
            if (i == c.runs) break;
            ASSERT_EQ(m.field(p, kSubState), 1) << at << " run " << i;
            ASSERT_EQ(m.field(p, kDrawFlags), 0x80) << at << " run " << i;
            ASSERT_EQ(m.field(p, kCounter2), 0) << at << " run " << i;
        }
        EXPECT_EQ(m.field(p, kSubState), 0) << at;
        EXPECT_EQ(m.field(p, kDrawFlags), 0x00) << at;
        EXPECT_EQ(m.field(p, kCounter2), (m.hram(kRng) & 7) + 1) << at;
        EXPECT_FALSE(m.gone(p)) << at;
    }
    EXPECT_GE(longest_wait, 3) << "the waits counted down";
}

// Its time counts in every run after the first, waiting or flying: 1 ends
// it in its second run, 0 wraps to 0xFF and never ends, 0xFF never counts.
TEST(RingObject, Time) {
    struct Case {
        uint8_t duration;
        int runs;  // runs after the first until it is gone; 0 = still there after 60
    } cases[] = {{1, 1}, {2, 2}, {5, 5}, {0x20, 0x20}, {0, 0}, {0xFF, 0}};
    for (const auto& c : cases) {
        Machine m;
        m.spawn(kOutward, c.duration, 0x40, 0x40);
        m.run(0xD2);
        int n = 0;
        while (!m.gone(0xD2) && n < 60) {
            m.run(0xD2);
            n++;
        }
        EXPECT_EQ(c.runs ? n : 0, c.runs) << int(c.duration);
        if (c.runs == 0) { EXPECT_EQ(m.field(0xD2, kCounter), 0xFF) << int(c.duration); }
        for (uint16_t a = 0xD2C0; c.runs && a < 0xD300; a++) ASSERT_EQ(m.read(a), 0) << int(c.duration);
        EXPECT_EQ(m.field(0xD3, kId), 0x53);  // its neighbours untouched
    }
}

// A stop request ends a running record at its next run whatever is left of
// its time, waiting or flying, and stays for the others to see.
TEST(RingObject, StopRequest) {
    for (int before : {0, 3, 10}) {
        Machine m;
        m.spawn(kInward, 0xFF, 0x58, 0x50);
        m.run(0xD0);
        m.run(0xD1);
        for (int i = 0; i < before; i++) m.run(0xD0);
        m.write(kStop, {0x01});
        m.run(0xD0);
        EXPECT_TRUE(m.gone(0xD0)) << before;
        EXPECT_EQ(m.read(kStop), 1) << before;
        m.run(0xD1);
        EXPECT_TRUE(m.gone(0xD1)) << before;
        m.run(0xD2);  // a record not yet started takes the request back
        EXPECT_EQ(m.read(kStop), 0) << before;
        EXPECT_EQ(m.field(0xD2, kState), 1) << before;
    }
}

}  // namespace
