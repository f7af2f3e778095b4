// The tile emitters (id 0x50): the scanner's one pass over the tile map,
// the emitters' first delays, their shots while the controlled character
// keeps away, and the removal of 0x81 emitters.
#include "trails.h"

namespace {

using namespace trails;

constexpr uint16_t kEntry = 0x6320;
constexpr uint8_t kEmitter = 0x50, kTile = 0x2A;

Machine& scanner(Machine& m, std::initializer_list<uint8_t> cells) {
    m.field(kY, kTile);
    for (uint8_t cell : cells) m.write(uint16_t(kTileMap + cell), {kTile});
    return m;
}

// One emitter per matching cell in index order, two pixels above the
// cell's middle, delays cycling from 1; none counted.
TEST(TileEmitters, ScannerMakesAnEmitterOnEveryMatchingCell) {
    for (uint8_t sub : {0x00, 0x01, 0x05}) {
        SCOPED_TRACE(int(sub));
        Machine m(kEmitter, sub);
        scanner(m, {0x00, 0x1F, 0x35, 0x50, 0xAF});
        m.write(kTileMap + 0x36, {kTile + 1});
        m.write(kTileMap + 0xB0, {kTile});  // past the map: no cell
        m.write(kEnemyCount, {2});
        m.write(kHramTemp3, {2});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.rec(0xD0, kEnabled), 0);   // nothing yet
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
        const std::vector<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>> made = {
            {0xD0, 1, 0x06, 0x08}, {0xD1, 2, 0x16, 0xF8}, {0xD3, 3, 0x36, 0x58},
            {0xD4, 0, 0x56, 0x08}, {0xD5, 1, 0xA6, 0xF8}};
        for (const auto& [page, param, y, x] : made) {
            SCOPED_TRACE(int(page));
            EXPECT_EQ(m.rec(page, kEnabled), 1);
            EXPECT_EQ(m.rec(page, kId), kEmitter);
            EXPECT_EQ(m.rec(page, kSubId), sub | 0x80);
            EXPECT_EQ(m.rec(page, kParam), param);
            EXPECT_EQ(m.rec(page, kY), y);
            EXPECT_EQ(m.rec(page, kX), x);
            EXPECT_EQ(m.rec(page, kState), 0);
        }
        EXPECT_EQ(m.rec(0xD6, kEnabled), 0);
        EXPECT_EQ(m.hram(kHramTemp3), 1);
        EXPECT_EQ(m.read(kEnemyCount), 2);
    }
}

TEST(TileEmitters, ScannerWithoutItsTileJustGoes) {
    Machine m(kEmitter, 1);
    scanner(m, {});
    m.write(kTileMap + 0x40, {kTile - 1});
    m.field(kState, 1);
    m.write(kHramTemp3, {2});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.hram(kHramTemp3), 0);  // the delay count starts over all the same
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.rec(uint8_t(page), kEnabled), 0) << page;
}

// Out of records the scan ends at the cell that finds none: the scanner
// deletes itself with the stack as it found it, so the frame returns to the
// runner, and the cells after it get no emitter. Nothing more is scanned,
// whatever the tile (0x1E, 0x20 and 0xCD are bytes of the scan's own code).
TEST(TileEmitters, ScannerOutOfRecordsEndsTheScan) {
    for (uint8_t tile : {kTile, uint8_t(0x1E), uint8_t(0x20), uint8_t(0xCD)})
    for (int free : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "tile " << int(tile) << " free " << free);
        Machine m(kEmitter, 1);
        m.field(kY, tile);
        for (uint8_t cell : {0x10, 0x20, 0x30}) m.write(uint16_t(kTileMap + cell), {tile});
        m.fill_pages(free);
        m.field(kState, 1);
        const auto map = m.bytes(kTileMap, 0x100);
        const auto r = m.frame(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.de() >> 8, kPage);
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.bytes(kTileMap, 0x100), map);
        EXPECT_EQ(m.rec(0xD0, kId), free ? kEmitter : 0);
        EXPECT_EQ(m.rec(0xD0, kY), free ? 0x16 : 0);
        for (int page = 0xD1; page <= 0xDF; page++) EXPECT_EQ(m.rec(uint8_t(page), kId), 0) << page;
    }
}

// Out of records, the frame's time grows by one cell's look (40 cycles)
// for each cell before the one that finds none, and by nothing else.
TEST(TileEmitters, ScannerOutOfRecordsTimeByTheCell) {
    auto time = [](uint8_t cell) {
        Machine m(kEmitter, 1);
        scanner(m, {cell});
        m.fill_pages(0);
        m.field(kState, 1);
        const auto r = m.frame(kEntry);
        EXPECT_TRUE(r.ok) << r.failure;
        return r.cycles;
    };
    const auto first = time(0x10);
    for (uint8_t cell : {0x1D, 0x1F, 0x24, 0x60}) EXPECT_EQ(time(cell) - first, 40u * (cell - 0x10)) << int(cell);
}

TEST(TileEmitters, StatesTwoToSevenDoNothing) {
    for (uint8_t state = 2; state <= 7; state++) {
        Machine m(kEmitter, 0x81);
        m.field(kState, state);
        m.field(kCounter, 1);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
    }
}

TEST(TileEmitters, EmitterFirstDelayByParam) {
    for (const auto& [param, delay] : {std::pair{0, 0x4E}, std::pair{1, 0x7E}, std::pair{2, 0xAE}, std::pair{3, 0xDE}}) {
        Machine m(kEmitter, 0x81);
        m.field(kParam, uint8_t(param));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 8);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), delay) << param;
    }
}

// Counting down only while the controlled character is 36 pixels or more
// away; at 0 a shot (secondary id 0x31, linked both ways) and 192-199
// frames more. Statuses 3-5 run the states as 0 does; 1 and 2 freeze it.
TEST(TileEmitters, EmitterShootsWhileTheCharacterKeepsAway) {
    struct Case { uint8_t status, cy, cx; bool counts; };
    for (const Case c : {Case{kRun, 0x90, 0x90, true}, Case{kRun, 0x36 + 0x10, 0x48 + 0x14, true},
                         Case{kRun, 0x36 + 0x10, 0x48 + 0x13, false}, Case{kRun, 0x36, 0x48, false},
                         Case{kDefeated, 0x90, 0x90, true}, Case{kHit, 0x90, 0x90, true},
                         Case{kKnockedBack, 0x90, 0x90, true}, Case{1, 0x90, 0x90, false},
                         Case{kFrozen, 0x90, 0x90, false}}) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status) << " at " << int(c.cy) << "," << int(c.cx));
        Machine m(kEmitter, 0x81);
        m.field(kState, 9);
        m.field(kCounter, 3);
        m.at(0x36, 0x48);
        m.write(kEnemyCount, {1});
        m.character(c.cy, c.cx);
        m.rng(0x4321);
        for (int n = 0; n < 2; n++) ASSERT_TRUE(m.frame(kEntry, c.status).ok);
        EXPECT_EQ(m.field(kCounter), c.counts ? 1 : 3);
        ASSERT_TRUE(m.frame(kEntry, c.status).ok);
        if (!c.counts) {
            EXPECT_EQ(m.read(0xD0C0), 0);
            continue;
        }
        Rng r{0x4321};
        EXPECT_EQ(m.field(kCounter), 0xC0 + (r.next() & 7));
        EXPECT_EQ(m.bytes(0xD0C0, 2), (std::vector<uint8_t>{1, 0x31}));
        EXPECT_EQ(m.read(0xD0CB), 0x36);
        EXPECT_EQ(m.read(0xD0CD), 0x48);
        EXPECT_EQ(m.bytes(0xD0D6, 2), (std::vector<uint8_t>{0x80, kPage}));
        EXPECT_EQ(m.bytes(kRecord + 0x18, 2), (std::vector<uint8_t>{0xC0, 0xD0}));
    }
}

TEST(TileEmitters, NoFreeSecondaryRecordStillReloads) {
    Machine m(kEmitter, 0x80);
    m.field(kState, 9);
    m.field(kCounter, 1);
    m.character(0x90, 0x90);
    for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
    m.rng(0x0777);
    ASSERT_TRUE(m.frame(kEntry).ok);
    Rng r{0x0777};
    EXPECT_EQ(m.field(kCounter), 0xC0 + (r.next() & 7));
}

// An 0x81 emitter goes when enemy_count is 0, and that ends its frame: the
// freed slot stays all zero, near the character or far from it.
TEST(TileEmitters, RemovalOfScannerOneEmitters) {
    struct Case { uint8_t sub, enemies, cy, cx; bool gone; uint8_t counter; };
    for (const Case c : {Case{0x81, 0, 0x30, 0x10, true, 0x00}, Case{0x81, 0, 0x10, 0x10, true, 0x00},
                         Case{0x81, 1, 0x90, 0x90, false, 0x04}, Case{0x81, 2, 0x90, 0x90, false, 0x04}, Case{0x80, 0, 0x90, 0x90, false, 0x04},
                         Case{0x82, 0, 0x90, 0x90, false, 0x04}}) {
        SCOPED_TRACE(testing::Message() << "sub " << int(c.sub) << " enemies " << int(c.enemies));
        Machine m(kEmitter, c.sub);
        m.field(kEnabled, 2);  // a placement's enabled byte need not be 1
        m.field(kState, 9);
        m.field(kCounter, 5);
        m.write(kEnemyCount, {c.enemies});
        m.character(c.cy, c.cx);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kEnabled), c.gone ? 0 : 2);
        EXPECT_EQ(m.field(kCounter), c.counter);
        if (c.gone) { EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0)); }
        EXPECT_EQ(m.de() >> 8, kPage);  // the runner goes on with the page
        EXPECT_EQ(m.read(0xD0C0), 0);
    }
}

} // namespace
