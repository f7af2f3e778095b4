// The rising shots (id 0x52): the spawner's rhythm and its four cell lists,
// a child's tile change, rise, wait and flight, its burst on a solid cell
// and on every status that touches it.
#include "covers.h"

namespace {

using namespace covers;

constexpr uint16_t kEntry = 0x6562;
constexpr uint16_t kTileMap = 0xCF00, kEffect = 0xD240, kRingIndices = 0xCCF5;

struct Child {
    uint8_t page, sub_id, y, x;
};

// The id-0x52 records other than the one under test.
std::vector<Child> children(const Machine& m) {
    std::vector<Child> out;
    for (int page = 0xD0; page <= 0xDF; page++) {
        const uint16_t r = uint16_t(page << 8 | 0x80);
        if (page == kPage || !m.read(r) || m.read(r + 1) != 0x52) continue;
        out.push_back({uint8_t(page), m.read(r + kSubId), m.read(r + kY), m.read(r + kX)});
    }
    return out;
}

void clear_children(Machine& m) {
    for (const Child& c : children(m)) m.write(uint16_t(c.page << 8 | 0x80), std::vector<uint8_t>(0x40, 0));
}

uint8_t centre_y(uint8_t cell) { return uint8_t((cell & 0xF0) | 8); }
uint8_t centre_x(uint8_t cell) { return uint8_t((cell << 4) | 8); }

TEST(RisingShots, FirstFrameSplitsSpawnerAndChild) {
    for (uint8_t sub_id : {0x00, 0x03, 0x80, 0x82}) {
        Machine m(0x52, sub_id);
        ASSERT_TRUE(m.frame(kEntry).ok);
        if (sub_id & 0x80) {
            EXPECT_EQ(m.field(kState), 8) << int(sub_id);
            EXPECT_EQ(m.field(kSpeed), 0x46) << int(sub_id);
        } else {
            EXPECT_EQ(m.field(kState), 1) << int(sub_id);
            EXPECT_EQ(m.field(kSpeed), 0) << int(sub_id);
        }
        EXPECT_EQ(m.field(kDrawFlags), 0) << int(sub_id);
    }
}

// Sub_id 0: the first child 120 frames after the set-up frame, then one
// every 60; the twelfth leaves with the spawner in the same frame, which
// takes its own count off enemy_count.
TEST(RisingShots, SpawnerMakesTwelveChildrenThenGoes) {
    const std::vector<uint8_t> cells = {0x34, 0x66, 0x44, 0x56, 0x54, 0x46, 0x64, 0x36, 0x35, 0x65, 0x45, 0x55};
    Machine m(0x52, 0);
    m.write(kEnemyCount, {1});
    ASSERT_TRUE(m.frame(kEntry).ok);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kParam), 0x82);
    EXPECT_EQ(m.field(kLocal30) | m.field(kLocal31) << 8, 0x6646);
    std::vector<int> when;
    size_t seen = 0;
    for (int n = 1; n <= 800 && m.read(kRecord); n++) {
        ASSERT_TRUE(m.frame(kEntry).ok) << n;
        const auto now = children(m);
        if (now.size() == seen) continue;
        ASSERT_EQ(now.size(), seen + 1) << n;
        when.push_back(n);
        seen = now.size();
        EXPECT_EQ(m.read(kEnemyCount), m.read(kRecord) ? seen + 1 : seen) << n;
    }
    std::vector<int> expected;
    for (int i = 0; i < 12; i++) expected.push_back(120 + 60 * i);
    EXPECT_EQ(when, expected);
    EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
    EXPECT_EQ(m.read(kEffect), 0) << "the spawner leaves no effect";
    const auto made = children(m);
    ASSERT_EQ(made.size(), 12u);
    for (size_t i = 0; i < made.size(); i++) {
        // Free pages from D0 up, ours skipped.
        EXPECT_EQ(made[i].page, i < 2 ? 0xD0 + i : 0xD1 + i);
        EXPECT_EQ(made[i].sub_id, 0x82);
        EXPECT_EQ(made[i].y, centre_y(cells[i])) << i;
        EXPECT_EQ(made[i].x, centre_x(cells[i])) << i;
        const uint16_t r = uint16_t(made[i].page << 8 | 0x80);
        EXPECT_EQ(m.read(r + kState), 0);
        EXPECT_EQ(m.read(r), 1);
    }
}

// Every list whole, by its children's sub_id and cells in order; the
// spawner goes with the last one.
TEST(RisingShots, CellLists) {
    struct List {
        uint8_t sub_id, children;
        std::vector<uint8_t> cells;
    };
    const List lists[] = {
        {0, 0x82, {0x34, 0x66, 0x44, 0x56, 0x54, 0x46, 0x64, 0x36, 0x35, 0x65, 0x45, 0x55}},
        {1, 0x82, {0x19, 0x59, 0x7C, 0x79, 0x76, 0x73, 0x93}},
        {2, 0x80, {0x57, 0x46, 0x54, 0x66, 0x37, 0x77, 0x48, 0x68, 0x5A, 0x5B, 0x27, 0x87, 0x45, 0x69, 0x65, 0x49,
                   0x53, 0x36, 0x78, 0x38, 0x76, 0x44, 0x6A, 0x64, 0x4A, 0x55, 0x59, 0x47, 0x67, 0x56, 0x58}},
        {3, 0x80, {0x36, 0x76, 0x38, 0x78, 0x44, 0x64, 0x4A, 0x6A, 0x26, 0x88, 0x75, 0x39, 0x35, 0x79, 0x43, 0x6B,
                   0x63, 0x4B, 0x37, 0x87, 0x77, 0x27, 0x53, 0x34, 0x7A, 0x74, 0x3A, 0x28, 0x86, 0x5B}},
    };
    for (const List& l : lists) {
        SCOPED_TRACE(int(l.sub_id));
        Machine m(0x52, l.sub_id);
        ASSERT_TRUE(m.frame(kEntry).ok);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kParam), l.children);
        std::vector<uint8_t> got;
        for (int n = 0; n < 40 && m.read(kRecord); n++) {
            m.field(kCounter, 1);
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (m.read(kRecord)) {
                EXPECT_EQ(m.field(kCounter), 0x3C);
            }
            const auto now = children(m);
            ASSERT_EQ(now.size(), 1u);
            EXPECT_EQ(now[0].sub_id, l.children);
            EXPECT_EQ(now[0].y & 0x0F, 8);
            EXPECT_EQ(now[0].x & 0x0F, 8);
            got.push_back(uint8_t((now[0].y & 0xF0) | now[0].x >> 4));
            clear_children(m);
        }
        EXPECT_EQ(got, l.cells);
        EXPECT_EQ(m.read(kRecord), 0);
    }
}

// A child due while every record is taken: that cell is lost, the count
// and the list go on.
TEST(RisingShots, FullRecordsSkipACell) {
    Machine m(0x52, 1);
    ASSERT_TRUE(m.frame(kEntry).ok);
    ASSERT_TRUE(m.frame(kEntry).ok);
    for (int page = 0xD0; page <= 0xDF; page++)
        if (page != kPage) m.write(uint16_t(page << 8 | 0x80), {1, 0x30});
    m.field(kCounter, 1);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_TRUE(children(m).empty());
    // Nothing is written through the failed allocation's address (E080,
    // echo of C080).
    EXPECT_EQ(m.bytes(0xC080, 0x10), std::vector<uint8_t>(0x10, 0));
    EXPECT_EQ(m.read(kEnemyCount), 0);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kLocal30) | m.field(kLocal31) << 8, 0x6655);
    m.write(0xD080, {0, 0});
    m.field(kCounter, 1);
    ASSERT_TRUE(m.frame(kEntry).ok);
    const auto now = children(m);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].y, centre_y(0x59));
    EXPECT_EQ(now[0].x, centre_x(0x59));
    EXPECT_EQ(m.read(kEnemyCount), 1);
}

// Shown: the cell's tile by the low nibble of sub_id, queued for the
// redraw; collisions on, drawn.
TEST(RisingShots, ChildChangesItsCell) {
    const uint8_t tiles[] = {0xA0, 0xF3, 0xF4, 0x4C, 0xA4};
    for (uint8_t i = 0; i < 5; i++) {
        Machine m(0x52, uint8_t(0x80 | i));
        m.at(0x48, 0x37);   // cell 0x43
        m.field(kState, 8);
        m.write(uint16_t(kTileMap + 0x43), {0x11});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(kTileMap + 0x43), tiles[i]) << int(i);
        EXPECT_EQ(m.read(kRingIndices + 1), 1);
        EXPECT_EQ(m.wram(2, 0xDAC2, 2), (std::vector<uint8_t>{tiles[i], 0x43}));
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
}

// A full tile-change ring: the cell keeps its tile, the child goes on.
TEST(RisingShots, FullRingKeepsTheTile) {
    Machine m(0x52, 0x80);
    m.at(0x48, 0x37);
    m.field(kState, 8);
    m.write(uint16_t(kTileMap + 0x43), {0x11});
    m.write(kRingIndices, {0x05, 0x04});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.read(kTileMap + 0x43), 0x11);
    EXPECT_EQ(m.bytes(kRingIndices, 2), (std::vector<uint8_t>{0x05, 0x04}));
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
}

// Half a pixel a frame: the seventh frame reaches 0xFC80 and starts the
// 15-frame wait, whose end aims at the character; the animation ticks in
// every frame of both.
TEST(RisingShots, RiseWaitAndAim) {
    Machine m(0x52, 0x82);
    m.field(kState, 9);
    m.field(kAnimCounter, 0x7F);
    m.field(kSpeed, 0x46);
    m.player(0x20, 0x50);   // straight up
    for (int n = 1; n <= 7; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.word(kRecord + kZFraction), uint16_t(0x10000 - 0x80 * n)) << n;
        EXPECT_EQ(m.field(kState), n == 7 ? 10 : 9) << n;
        if (n < 7) {
            EXPECT_EQ(m.field(kCounter), 0) << n;
        }
    }
    EXPECT_EQ(m.field(kCounter), 0x0F);
    m.set([](GBContext* x) { x->ram_enabled = 1; });
    for (int n = 1; n <= 15; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), n == 15 ? 11 : 10) << n;
    }
    EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
    EXPECT_EQ(m.field(kAngle), 0x00);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kAnimCounter), 0x7F - 22);
    EXPECT_EQ(m.word(kRecord + kZFraction), 0xFC80);
    EXPECT_EQ(m.field(kY), 0x60);
}

// The flight: straight at 0x46 with its height kept, until the position
// is solid; the burst leaves effect 0x06 there and takes the count off.
TEST(RisingShots, FlightBurstsOnASolidCell) {
    for (uint8_t count : {3, 0}) {
        Machine m(0x52, 0x82);
        m.at(0x38, 0x58);
        m.field(kState, 10);
        m.field(kCounter, 1);
        m.field(kSpeed, 0x46);
        m.write(kRecord + kZFraction, {0x80, 0xFC});
        m.player(0x98, 0x58);   // straight down
        m.wall(0x65);
        m.write(kEnemyCount, {count});
        ASSERT_TRUE(m.frame(kEntry).ok);
        ASSERT_EQ(m.field(kAngle), 0x10);
        uint8_t last_y = m.field(kY);
        int n = 0;
        while (m.read(kRecord) && n < 40) {
            last_y = m.field(kY);
            ASSERT_TRUE(m.frame(kEntry).ok);
            n++;
            if (m.read(kRecord)) {
                EXPECT_LT(m.field(kY), 0x60);
                EXPECT_EQ(m.field(kX), 0x58);
                EXPECT_EQ(m.field(kZ), 0xFC);
                EXPECT_EQ(m.field(kCounter), 0);
            }
        }
        ASSERT_EQ(m.read(kRecord), 0) << "no burst";
        EXPECT_GE(n, 22);
        const auto effect = m.bytes(kEffect, 0x10);
        EXPECT_EQ(effect[1], 0x06);
        EXPECT_EQ(effect[2], 0x00);
        EXPECT_GE(effect[kY], 0x60);
        EXPECT_GT(effect[kY], last_y);
        EXPECT_LT(effect[kY], 0x62);
        EXPECT_EQ(effect[kX], 0x58);
        EXPECT_EQ(effect[kZ], 0xFC);
        EXPECT_EQ(m.read(kEnemyCount), count ? count - 1 : 0);
        EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
    }
}

// Statuses 3-5 burst a child in any state, 1 and 2 leave it as it is, as
// do states 2-7.
TEST(RisingShots, StatusesAndIdleStates) {
    for (uint8_t status : {1, 2, 3, 4, 5}) {
        Machine m(0x52, 0x82);
        m.field(kState, 9);
        m.at(0x44, 0x66);
        m.write(kEnemyCount, {2});
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        if (status >= 3) {
            EXPECT_EQ(m.read(kRecord), 0) << int(status);
            EXPECT_EQ(m.read(kEffect + 1), 0x06) << int(status);
            EXPECT_EQ(m.read(kEffect + kY), 0x44);
            EXPECT_EQ(m.read(kEnemyCount), 1) << int(status);
        } else {
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(status);
            EXPECT_EQ(m.read(kEffect), 0) << int(status);
        }
    }
    for (uint8_t state = 2; state < 8; state++) {
        Machine m(0x52, 0x82);
        m.field(kState, state);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
    }
}

} // namespace
