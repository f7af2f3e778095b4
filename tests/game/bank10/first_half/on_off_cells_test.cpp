// The on/off cells (one hit for good, timed, or following a linked
// record's cell) and the watcher that puts them on the room's off cells
// and fades the palettes by how many are on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint16_t kCellEntry = 0x45A8, kWatcher = 0x4700;
constexpr uint16_t kCount = 0xCCA9, kMapGroup = 0xCC49, kFrameTick = 0xCC00, kFadeKind = 0xC4AB,
                   kFadeTarget = 0xC4AE, kTransition = 0xCD00, kTileMap = 0xCF00, kRingIndices = 0xCCF5,
                   kRing = 0xDAC0, kSoundIndex = 0xFFB3;
constexpr uint8_t kCell = 0x35;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07, kY = 0x0B,
    kX = 0x0D, kRelated2 = 0x18, kCollisionFlags = 0x24,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(kMapGroup, {0x04});
        write(kRingIndices, {0x05, 0x05});
        write(kTransition, {0x01});
    }
    static uint16_t at(uint8_t page, Field f) { return uint16_t(page << 8 | 0xC0 | f); }
    void field(uint8_t page, Field f, uint8_t v) { write(at(page, f), {v}); }
    uint8_t field(uint8_t page, Field f) const { return read(at(page, f)); }
    void place(uint8_t page, uint8_t id, uint8_t sub_id, uint8_t cell) {
        field(page, kEnabled, 1);
        field(page, kId, id);
        field(page, kSubId, sub_id);
        field(page, kY, uint8_t((cell & 0xF0) + 8));
        field(page, kX, uint8_t((cell & 0x0F) * 16 + 8));
    }
    void run(uint16_t entry, uint8_t page, uint8_t status = 0) {
        write(0xFFAD, {page});
        // HL as the routine may not rely on it: at the count, so stray writes show.
        regs(status, 0, 0, page, 0xC1, uint8_t(kCount >> 8), uint8_t(kCount));
        flags(status == 0, false, false, false);
        ring_before_ = read(kRingIndices + 1);
        sound_before_ = hram(kSoundIndex);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // The tile the last run queued at `cell` (-1: none).
    int queued(uint8_t cell = kCell) const {
        if (read(kRingIndices + 1) == ring_before_) return -1;
        const auto pair = wram(2, uint16_t(kRing + 2 * read(kRingIndices + 1)), 2);
        return pair[1] == cell ? pair[0] : -2;
    }
    bool sounded() const { return hram(kSoundIndex) != sound_before_ && read(uint16_t(0xC000 | sound_before_)) == 0x72; }
    uint8_t count() const { return read(kCount); }

private:
    uint8_t ring_before_ = 0, sound_before_ = 0;
};

// One hit turns a sub_id 0 cell on for good (0xA1 in map group 0).
TEST(OnOffCells, OneHitCell) {
    for (uint8_t group : {0x04, 0x00}) {
        Machine m;
        m.write(kMapGroup, {group});
        m.write(kCount, {0xFF});
        m.place(0xD3, 0x06, 0, kCell);
        m.run(kCellEntry, 0xD3);
        EXPECT_EQ(m.field(0xD3, kState), 1);
        const auto idle = m.bytes(0xD3C0, 0x40);
        m.run(kCellEntry, 0xD3);
        EXPECT_EQ(m.queued(), -1);
        EXPECT_EQ(m.bytes(0xD3C0, 0x40), idle);
        EXPECT_EQ(m.count(), 0xFF);
        m.run(kCellEntry, 0xD3, 1);
        EXPECT_EQ(m.count(), 0x00) << "the count wraps";
        EXPECT_EQ(m.queued(), group ? 0x09 : 0xA1);
        EXPECT_TRUE(m.sounded());
        EXPECT_EQ(m.bytes(0xD3C0, 0x40), std::vector<uint8_t>(0x40, 0));
    }
}

// A timed cell: on, out of the collision pass, for counter2 runs in which
// frame_tick AND 3 is 0 (0 gives one), then off again.
TEST(OnOffCells, TimedCell) {
    for (uint8_t on_time : {0, 1, 5}) {
        Machine m;
        m.place(0xD3, 0x06, 1, kCell);
        m.field(0xD3, kCounter2, on_time);
        m.field(0xD3, kCollisionFlags, 0x86);
        m.run(kCellEntry, 0xD3);
        EXPECT_EQ(m.field(0xD3, kState), 1);
        const auto idle = m.bytes(0xD3C0, 0x40);
        m.run(kCellEntry, 0xD3);
        EXPECT_EQ(m.bytes(0xD3C0, 0x40), idle);
        EXPECT_EQ(m.count(), 0);
        m.write(kFrameTick, {0x02});
        m.run(kCellEntry, 0xD3, 1);
        const std::string at = "on-time " + std::to_string(on_time);
        EXPECT_EQ(m.field(0xD3, kState), 3) << at;
        EXPECT_EQ(m.field(0xD3, kCollisionFlags), 0x06) << at;
        EXPECT_EQ(m.field(0xD3, kCounter), on_time) << at;
        EXPECT_EQ(m.count(), 1) << at;
        EXPECT_EQ(m.queued(), 0x09) << at;
        EXPECT_TRUE(m.sounded()) << at;
        int qualifying = 0;
        for (uint8_t tick = 3; m.field(0xD3, kState) == 3 && tick < 200; tick++) {
            m.write(kFrameTick, {tick});
            m.run(kCellEntry, 0xD3);
            if ((tick & 3) == 0) qualifying++;
            if (m.field(0xD3, kState) == 3) { EXPECT_EQ(m.queued(), -1) << at; }
        }
        EXPECT_EQ(qualifying, on_time ? on_time : 1) << at;
        EXPECT_EQ(m.field(0xD3, kState), 1) << at;
        EXPECT_EQ(m.field(0xD3, kCollisionFlags), 0x86) << at;
        EXPECT_EQ(m.count(), 0) << at;
        EXPECT_EQ(m.queued(), 0x08) << at;
    }
}

// A following cell: on while the linked record's cell shows 0x09, waits
// 0xF0 runs for it to come back, then off until that cell shows anything
// but 0x08, then on again. Hits change nothing. The link's x is read at
// 0xCD of its page whatever its class.
TEST(OnOffCells, FollowingCell) {
    Machine m;
    m.place(0xD3, 0x06, 2, kCell);
    m.write(m.at(0xD3, kRelated2), {0x80, 0xD4});
    m.write(0xD48B, {0x68});   // the linked record's y: row 6
    m.write(0xD4CD, {0x28});   // x read from the page's secondary record: column 2
    m.write(0xD48D, {0x98});   // its own x is not read
    const uint16_t linked_cell = kTileMap + 0x62;
    m.write(linked_cell, {0x09});
    m.write(kCount, {3});
    m.run(kCellEntry, 0xD3, 1);
    EXPECT_EQ(m.field(0xD3, kState), 1);
    m.run(kCellEntry, 0xD3, 1);
    EXPECT_EQ(m.field(0xD3, kState), 1);
    m.write(linked_cell, {0x08});
    m.run(kCellEntry, 0xD3);
    EXPECT_EQ(m.field(0xD3, kState), 2);
    EXPECT_EQ(m.field(0xD3, kCounter), 0xF0);
    m.write(linked_cell, {0x09});
    m.run(kCellEntry, 0xD3);
    EXPECT_EQ(m.field(0xD3, kState), 1);
    EXPECT_EQ(m.count(), 3);

    m.write(linked_cell, {0x30});
    m.run(kCellEntry, 0xD3);
    int runs = 0;
    while (m.field(0xD3, kState) == 2 && runs < 300) {
        m.run(kCellEntry, 0xD3);
        runs++;
    }
    EXPECT_EQ(runs, 0xF0);
    EXPECT_EQ(m.field(0xD3, kState), 3);
    EXPECT_EQ(m.field(0xD3, kCounter), 0);
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.queued(), 0x08);
    m.write(linked_cell, {0x08});
    m.run(kCellEntry, 0xD3);
    EXPECT_EQ(m.field(0xD3, kState), 3);
    m.write(linked_cell, {0x09});
    m.run(kCellEntry, 0xD3);
    EXPECT_EQ(m.field(0xD3, kState), 4);
    EXPECT_EQ(m.queued(), -1);
    m.run(kCellEntry, 0xD3);
    EXPECT_EQ(m.field(0xD3, kState), 1);
    EXPECT_EQ(m.count(), 3);
    EXPECT_EQ(m.queued(), 0x09);
    EXPECT_FALSE(m.sounded());
}

// The watcher's first run: an id 0x06 record on every off cell with its
// sub_id and its own cell as on-time, the total counted also without a
// free record; y becomes its cell index.
TEST(OnOffCells, WatcherPlacesCells) {
    for (bool room : {true, false}) {
        Machine m;
        const uint8_t cells[] = {0x00, 0x3C, 0x7C, 0xAF};
        for (uint8_t c : cells) m.write(uint16_t(kTileMap + c), {0x08});
        m.write(uint16_t(kTileMap + 0xB0), {0x08});  // past the map
        m.place(0xD3, 0x08, 1, 0x5A);
        m.write(0xC0C0, std::vector<uint8_t>(0x10, 0x5C));
        m.field(0xD3, kCounter, 4);
        if (!room)
            for (uint8_t page = 0xD0; page <= 0xDF; page++)
                if (page != 0xD3) m.field(page, kEnabled, 1);
        m.run(kWatcher, 0xD3);
        const std::string at = room ? "free records" : "no free record";
        EXPECT_EQ(m.field(0xD3, kState), 1) << at;
        EXPECT_EQ(m.field(0xD3, kCounter), 8) << at;
        EXPECT_EQ(m.field(0xD3, kY), 0x5A) << at;
        EXPECT_EQ(m.field(0xD3, kX), 0xA8) << at;
        m.run(kWatcher, 0xD3);  // the first run only once
        EXPECT_EQ(m.field(0xD3, kCounter), 8) << at;
        if (!room) {
            EXPECT_EQ(m.field(0xD0, kId), 0x00) << at;
            EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0x5C)) << at;  // nothing written past the pages
            continue;
        }
        const uint8_t pages[] = {0xD0, 0xD1, 0xD2, 0xD4};
        for (int i = 0; i < 4; i++) {
            const uint8_t p = pages[i], c = cells[i];
            std::vector<uint8_t> want(0x40, 0);
            want[kEnabled] = 1;
            want[kId] = 0x06;
            want[kSubId] = 1;
            want[kCounter2] = 0x5A;
            want[kY] = uint8_t((c & 0xF0) + 8);
            want[kX] = uint8_t((c & 0x0F) * 16 + 8);
            EXPECT_EQ(m.bytes(uint16_t(p << 8 | 0xC0), 0x40), want) << "cell " << int(c);
        }
        EXPECT_EQ(m.field(0xD5, kEnabled), 0);
    }
}

// The fades as the count moves, for four cells.
TEST(OnOffCells, WatcherFades) {
    Machine m;
    m.place(0xD3, 0x08, 0, 0x68);
    m.field(0xD3, kCounter, 4);
    m.write(kFadeTarget, {0xF0});
    m.run(kWatcher, 0xD3);
    EXPECT_EQ(m.read(kFadeKind), 0);
    struct Step {
        uint8_t count, kind, target;
    } steps[] = {
        {1, 6, 0xF7},  // rose, neither none nor all
        {2, 0, 0xF7},  // already the middle level
        {4, 6, 0x00},  // all on
        {3, 5, 0xF7},  // fell
        {0, 5, 0xF0},  // none on
        {4, 6, 0x00},
        {0xFF, 6, 0xF7},  // rose: above the total
    };
    for (const Step& s : steps) {
        m.write(kCount, {s.count});
        m.run(kWatcher, 0xD3);
        EXPECT_EQ(m.read(kFadeKind), s.kind) << "count " << int(s.count);
        EXPECT_EQ(m.read(kFadeTarget), s.target) << "count " << int(s.count);
        EXPECT_EQ(m.field(0xD3, kCounter2), s.count);
        m.write(kFadeKind, {0});
    }
    // During a fade, or with bit 0 of screen_transition clear, nothing is
    // looked at; the changes between count as one.
    m.write(kFadeKind, {5});
    m.write(kCount, {2});
    m.run(kWatcher, 0xD3);
    m.write(kFadeKind, {0});
    m.write(kTransition, {0x02});
    m.write(kCount, {4});
    m.run(kWatcher, 0xD3);
    EXPECT_EQ(m.field(0xD3, kCounter2), 0xFF);
    m.write(kTransition, {0x01});
    m.write(kFadeTarget, {0x00});
    m.write(kCount, {3});
    m.run(kWatcher, 0xD3);
    EXPECT_EQ(m.field(0xD3, kCounter2), 3);
    EXPECT_EQ(m.read(kFadeKind), 5);  // 3 is below the 0xFF seen last
}

// With HL as the loop leaves it (the handler): a hit on a timed cell
// changes only its state, counter and collision flag, and nothing beside
// the record; the watcher waits out a fade and places its cells once.
TEST(OnOffCells, FromTheLoop) {
    {
        Machine m;
        m.place(0xD3, 0x06, 1, kCell);
        m.field(0xD3, kCounter2, 5);
        m.field(0xD3, kCollisionFlags, 0x86);
        m.run(kCellEntry, 0xD3);
        m.field(0xD3, kCounter, 7);
        m.write(0xD3A7, {0x11, 0x22});
        auto want = m.bytes(0xD3C0, 0x40);
        want[kState] = 3;
        want[kCounter] = 5;
        want[kCollisionFlags] = 0x06;
        m.write(kFrameTick, {0x02});
        m.write(0xFFAD, {0xD3});
        m.regs(1, 0x10, 1, 0xD3, 0xC1, uint8_t(kCellEntry >> 8), uint8_t(kCellEntry));
        m.flags(false, false, false, false);
        ASSERT_TRUE(m.call(kCellEntry).ok);
        EXPECT_EQ(m.bytes(0xD3C0, 0x40), want);
        EXPECT_EQ(m.bytes(0xD3A7, 2), (std::vector<uint8_t>{0x11, 0x22}));
    }
    Machine m;
    m.write(uint16_t(kTileMap + 0x3C), {0x08});
    m.place(0xD3, 0x08, 1, 0x5A);
    auto run = [&] {
        m.write(0xFFAD, {0xD3});
        m.regs(0, 0x10, 0, 0xD3, 0xC1, uint8_t(kWatcher >> 8), uint8_t(kWatcher));
        m.flags(true, false, false, false);
        ASSERT_TRUE(m.call(kWatcher).ok);
    };
    m.write(kFadeKind, {6});
    run();
    EXPECT_EQ(m.field(0xD3, kState), 0);  // waits while a fade runs
    m.write(kFadeKind, {0});
    run();
    EXPECT_EQ(m.field(0xD0, kId), 0x06);
    m.write(0xD0C0, std::vector<uint8_t>(0x40, 0));
    run();
    EXPECT_EQ(m.field(0xD0, kId), 0x00);  // placed on the first run only
}

}  // namespace
