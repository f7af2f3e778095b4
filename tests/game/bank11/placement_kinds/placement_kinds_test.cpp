// The kinds of a placement list that make objects: scripted objects, the
// creatures with their respawn indices, counts and cells, the secondary
// objects at cell centres and the objects of a named class, with full
// tables and the end of each run.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"
#include "bank15_image.h"

namespace {

constexpr uint16_t kKind1 = 0x595C, kKind2 = 0x5974, kKind6 = 0x59E0, kKind7 = 0x5A37,
                   kKind8 = 0x5A7D, kKind9 = 0x5A9E;
constexpr uint16_t kList = 0x7000; // a list of the test's own in bank 0x11
constexpr uint16_t kEnemyCount = 0xCC30, kRespawnIndex = 0xCECA, kDefeatedMask = 0xCEC9,
                   kCellCount = 0xCEC1, kRing = 0xCED0;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x11);
        watch("func_11_58df");
        allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service dispatch is interpreted
        write(0xCC49, {0x00});       // map_group: rooms of 8 x 10 cells
        write(0xCD00, {0x00});       // screen_transition: direction reset to 0
        write(0xCC66, {0xF0});       // no arrival cell: rows 0-4, columns 0-9
        write(0xCEC0, std::vector<uint8_t>(0x20, 0));
        write(0xCE00, std::vector<uint8_t>(0xC0, 0)); // free floor everywhere
        // The random cell order: 0x00, 0x01, ... so the draws are predictable.
        std::vector<uint8_t> order(256);
        std::iota(order.begin(), order.end(), 0);
        put_wram(4, 0xD000, order);
        map_wram_bank(1);
        for (int page = 0xD0; page <= 0xDF; ++page) write(uint16_t(page << 8), std::vector<uint8_t>(0x100, 0));
    }
    // The kind's bytes after its command byte, then FF; DE at them.
    void run(uint16_t entry, const std::vector<uint8_t>& bytes) {
        std::vector<uint8_t> list = bytes;
        list.push_back(0xFF);
        put_rom(0x11, kList, list);
        regs(0, 0, 0, uint8_t(kList >> 8), uint8_t(kList), 0, 0);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
        // The kind's own end is the first entry into the runner; the runner
        // then reads on from there.
        const auto back = calls_of("func_11_58df");
        ASSERT_GE(back.size(), 1u);
        runner_de = back[0].de();
        runner_sp = back[0].sp;
    }
    // Every record of a class (0x40, 0x80 or 0xC0) on the given pages in use.
    void fill(uint8_t cls, int first, int last) {
        for (int page = first; page <= last; ++page) write(uint16_t(page << 8 | cls), {1});
    }
    uint8_t at(uint8_t page, uint8_t cls, uint8_t field) const { return read(uint16_t(page << 8 | cls | field)); }
    // Work RAM C000-DFFF as the records see it.
    std::vector<uint8_t> work_ram() const {
        std::vector<uint8_t> all = wram(0, 0xC000, 0x1000), records = wram(1, 0xD000, 0x1000);
        all.insert(all.end(), records.begin(), records.end());
        return all;
    }
    uint16_t runner_de = 0, runner_sp = 0;
};

// Kinds 1 and 2: records until a byte of F0 or above; the run's end goes
// back to the runner with the caller's stack as it was.
TEST(ScriptedKinds, RecordsUntilTheNextCommand) {
    {
        Machine m;
        m.run(kKind1, {0x10, 0x01, 0xE7, 0x02});
        EXPECT_EQ(m.runner_de, kList + 4);
        EXPECT_EQ(m.runner_sp, 0xFFF0 - 2);
        EXPECT_EQ(m.bytes(0xD240, 3), (std::vector<uint8_t>{1, 0x10, 0x01}));
        EXPECT_EQ(m.bytes(0xD340, 3), (std::vector<uint8_t>{1, 0xE7, 0x02}));
        EXPECT_EQ(m.read(0xD440), 0);
        EXPECT_EQ(m.read(0xD040), 0);
    }
    {
        Machine m;
        m.run(kKind2, {0x1F, 0x04, 0x48, 0x58, 0x20, 0x05, 0x30, 0x70, 0xEF, 0x06, 0x40, 0x50});
        EXPECT_EQ(m.runner_de, kList + 12);
        EXPECT_EQ(m.bytes(0xD240, 3), (std::vector<uint8_t>{1, 0x1F, 0x04}));
        EXPECT_EQ(m.at(0xD2, 0x40, 0x0B), 0x48);
        EXPECT_EQ(m.at(0xD2, 0x40, 0x0C), 0x00);
        EXPECT_EQ(m.at(0xD2, 0x40, 0x0D), 0x58);
        EXPECT_EQ(m.at(0xD3, 0x40, 0x0B), 0x30);
        EXPECT_EQ(m.at(0xD3, 0x40, 0x0D), 0x70);
        EXPECT_EQ(m.bytes(0xD440, 3), (std::vector<uint8_t>{1, 0xEF, 0x06}));
    }
}

// A full class-0x40 table: the rest of the run is stepped over record by
// record (a field of F0 or above inside a record does not end it, a record
// starting with EF is one), nothing written anywhere; a full class ends
// kind 9's run the same way when its record is the last.
TEST(ScriptedKinds, FullTableDropsTheRun) {
    struct Case {
        uint16_t entry;
        std::vector<uint8_t> bytes;
        uint16_t end;
    } cases[] = {{kKind1, {0x10, 0x01, 0x11, 0xF5, 0xFF}, 4},
                 {kKind1, {0x10, 0x01, 0xEF, 0x02, 0xF0, 0x0F}, 4},
                 {kKind2, {0x10, 0x01, 0xF8, 0x48, 0x11, 0x02, 0x30, 0xF0}, 8},
                 {kKind2, {0x10, 0x01, 0x48, 0x58, 0xEF, 0x02, 0x30, 0x40, 0xF0, 0x0F}, 8},
                 {kKind9, {0x00, 0x2C, 0x00, 0x40, 0x48, 0x58, 0xF0, 0x0F}, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.entry << " " << k.bytes.size());
        Machine m;
        m.fill(0x40, 0xD2, 0xDF);
        const std::vector<uint8_t> before = m.work_ram();
        m.run(k.entry, k.bytes);
        EXPECT_EQ(m.runner_de, kList + k.end);
        EXPECT_TRUE(m.work_ram() == before);
    }
}

// Kind 6: copies at random free cells, tracked and counted by the flags.
TEST(CreatureCopies, TrackingCountingAndCells) {
    // Three tracked, counted copies, any free cell; index 2 was defeated.
    // The copy not made writes nothing, not even to the mapper (cart RAM
    // stays enabled), and the flags are kept without the copies.
    {
        Machine m;
        m.write(kDefeatedMask, {0x04});
        m.write(kEnemyCount, {5});
        m.write(0x0000, {0x0A});
        m.run(kKind6, {0x64, 0x18, 0x00});
        EXPECT_EQ(m.translated()->ram_enabled, 1);
        EXPECT_EQ(m.hram(0xFF8B), 0x04);
        EXPECT_EQ(m.runner_de, kList + 3);
        EXPECT_EQ(m.read(kRespawnIndex), 3);
        EXPECT_EQ(m.read(kEnemyCount), 7);
        EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{0x11, 0x18, 0x00}));
        EXPECT_EQ(m.bytes(0xD180, 3), (std::vector<uint8_t>{0x31, 0x18, 0x00}));
        EXPECT_EQ(m.read(0xD280), 0);
        // Cells 0x01 and 0x02 (cell order from 0 on), centres and ring.
        EXPECT_EQ(m.at(0xD0, 0x80, 0x0B), 0x08);
        EXPECT_EQ(m.at(0xD0, 0x80, 0x0D), 0x18);
        EXPECT_EQ(m.at(0xD1, 0x80, 0x0D), 0x28);
        EXPECT_EQ(m.read(kCellCount), 2);
        EXPECT_EQ(m.bytes(kRing, 2), (std::vector<uint8_t>{0x01, 0x02}));
    }
    // Three copies, untracked and not counted: each enabled with 1.
    {
        Machine m;
        m.write(kEnemyCount, {5});
        m.run(kKind6, {0x67, 0x0B, 0x01});
        EXPECT_EQ(m.read(kRespawnIndex), 0);
        EXPECT_EQ(m.read(kEnemyCount), 5);
        EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{0x01, 0x0B, 0x01}));
        EXPECT_EQ(m.bytes(0xD180, 3), (std::vector<uint8_t>{0x01, 0x0B, 0x01}));
        EXPECT_EQ(m.bytes(0xD280, 3), (std::vector<uint8_t>{0x01, 0x0B, 0x01}));
    }
}

// The tile test runs unless flags bit 2 (cell 0x01 holds a tile no object
// is put on in room type 0); a large room's cells reach rows 8 and 9.
TEST(CreatureCopies, TileTestAndLargeRooms) {
    struct Case {
        uint8_t group, flags, cell;
    } cases[] = {{0x00, 0x20, 0x02}, {0x00, 0x24, 0x01}, {0x04, 0x24, 0x81}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.group) << " " << int(k.flags));
        Machine m;
        m.write(0xCC49, {k.group});
        m.write(0xCC4F, {0x00});     // room_type
        m.write(0xCC66, {0x55});     // an arrival cell three rows and more from them all
        m.write(0xCF01, {0xF3});
        m.put_wram(4, 0xD001, {k.group ? uint8_t(0x81) : uint8_t(0x01)});
        m.run(kKind6, {k.flags, 0x18, 0x00});
        EXPECT_EQ(m.runner_de, kList + 3);
        EXPECT_EQ(m.read(kRing), k.cell);
        EXPECT_EQ(m.at(0xD0, 0x80, 0x0B), (k.cell & 0xF0) | 8);
        EXPECT_EQ(m.at(0xD0, 0x80, 0x0D), (k.cell << 4 & 0xF0) | 8);
        EXPECT_EQ(m.read(0xD080), 0x11);
    }
}

// Kind 6 with no free cell: the record goes back but keeps its id, and a
// counted copy stays counted; a full table drops the remaining copies.
TEST(CreatureCopies, NoCellAndFullTable) {
    {
        Machine m;
        m.write(0xCE00, std::vector<uint8_t>(0xC0, 1)); // nothing free
        m.run(kKind6, {0x21, 0x18, 0x03});
        EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{0x00, 0x18, 0x03}));
        EXPECT_EQ(m.read(kEnemyCount), 1);
        EXPECT_EQ(m.read(kCellCount), 0);
    }
    {
        Machine m;
        m.fill(0x80, 0xD0, 0xDE);
        m.run(kKind6, {0x65, 0x18, 0x00});
        EXPECT_EQ(m.runner_de, kList + 3);
        EXPECT_EQ(m.bytes(0xDF80, 3), (std::vector<uint8_t>{0x01, 0x18, 0x00}));
        EXPECT_EQ(m.read(kEnemyCount), 1);
        EXPECT_EQ(m.read(kCellCount), 1);
    }
}

// The respawn indices run 1-7 over kinds 6 and 7 alike; from the eighth test
// on a creature is made untracked.
TEST(RespawnTest, IndicesEndAtSeven) {
    Machine m;
    m.write(kRespawnIndex, {5});
    m.run(kKind7, {0x00, 0x10, 0x00, 0x18, 0x18, 0x10, 0x01, 0x28, 0x28, 0x10, 0x02, 0x38, 0x38});
    EXPECT_EQ(m.runner_de, kList + 13);
    EXPECT_EQ(m.read(0xD080), 0x61);
    EXPECT_EQ(m.read(0xD180), 0x71);
    EXPECT_EQ(m.read(0xD280), 0x01);
    EXPECT_EQ(m.read(kRespawnIndex), 7);
    EXPECT_EQ(m.read(kEnemyCount), 3);

    // Kind 6 alike: the seventh is defeated, the copy after it is untracked.
    Machine n;
    n.write(kRespawnIndex, {6});
    n.write(kDefeatedMask, {0x80});
    n.run(kKind6, {0x44, 0x18, 0x00});
    EXPECT_EQ(n.read(kRespawnIndex), 7);
    EXPECT_EQ(n.bytes(0xD080, 3), (std::vector<uint8_t>{0x01, 0x18, 0x00}));
    EXPECT_EQ(n.read(0xD180), 0);
}

// Kind 7: records at given places into the ring; a defeated one is stepped
// over with its index used; an uncounted one gives its count back.
TEST(CreaturesAtPlaces, PlacesRingAndSkips) {
    Machine m;
    m.write(kDefeatedMask, {0x02});
    m.run(kKind7, {0x02, 0x20, 0x01, 0x10, 0x10, 0x21, 0x02, 0x38, 0x58, 0x80});
    EXPECT_EQ(m.runner_de, kList + 9);
    EXPECT_EQ(m.read(kRespawnIndex), 2);
    EXPECT_EQ(m.read(kEnemyCount), 0);
    EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{0x21, 0x21, 0x02}));
    EXPECT_EQ(m.at(0xD0, 0x80, 0x0B), 0x38);
    EXPECT_EQ(m.at(0xD0, 0x80, 0x0D), 0x58);
    EXPECT_EQ(m.read(kCellCount), 1);
    EXPECT_EQ(m.read(kRing), 0x35);
    EXPECT_EQ(m.read(0xD180), 0);
}

// Kind 7's flags: untracked and uncounted by bit 0 and 1 of its own byte
// (the bytes beside it have bit 0 clear); a cell from y's high nibble
// alone (y odd). Defeated records between made ones keep the flags, and
// the one before the end byte ends the run there.
TEST(CreaturesAtPlaces, FlagsAndDefeats) {
    {
        Machine m;
        m.write(0xFF8A, {0x00});
        m.write(0xFF8C, {0x00});
        m.run(kKind7, {0x03, 0x20, 0x01, 0x39, 0x48, 0x80});
        EXPECT_EQ(m.runner_de, kList + 5);
        EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{0x01, 0x20, 0x01}));
        EXPECT_EQ(m.read(kRespawnIndex), 0);
        EXPECT_EQ(m.read(kEnemyCount), 0);
        EXPECT_EQ(m.read(kRing), 0x34);
    }
    {
        Machine m;
        m.write(kDefeatedMask, {0x0A});
        m.run(kKind7, {0x00, 0x20, 0x01, 0x10, 0x10, 0x21, 0x02, 0x38, 0x58, 0x22, 0x03, 0x48, 0x68, 0x80});
        EXPECT_EQ(m.runner_de, kList + 13);
        EXPECT_EQ(m.read(kRespawnIndex), 3);
        EXPECT_EQ(m.read(kEnemyCount), 1);
        EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{0x21, 0x21, 0x02}));
        EXPECT_EQ(m.read(0xD180), 0);
        EXPECT_EQ(m.read(kCellCount), 1);
    }
}

// A full class-0x80 table drops a kind-7 run to its end (F0 or above).
TEST(CreaturesAtPlaces, FullTable) {
    Machine m;
    m.fill(0x80, 0xD0, 0xDF);
    m.run(kKind7, {0x01, 0x20, 0x01, 0x10, 0x10, 0x21, 0x02, 0x38, 0x58, 0xF9});
    EXPECT_EQ(m.runner_de, kList + 9);
    EXPECT_EQ(m.read(kEnemyCount), 0);
    EXPECT_EQ(m.read(kCellCount), 0);
}

// The ring's count is its write position modulo 16: 16 writes wrap it. A
// larger value (the angle routines leave 0xFC there for a movement upwards)
// writes nothing, neither past the ring into room_vars nor into a slot of
// the ring that later placements compare; the count still steps on.
TEST(CreaturesAtPlaces, RingPosition) {
    struct Case {
        uint8_t count;
        int slot; // -1: nothing written
        uint8_t next;
    } cases[] = {{0x00, 0, 0x01}, {0x0F, 15, 0x00}, {0x10, -1, 0x01}, {0x23, -1, 0x04}, {0xFC, -1, 0x0D}, {0xFF, -1, 0x00}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.count));
        Machine m;
        m.write(kCellCount, {k.count});
        m.write(kRing, std::vector<uint8_t>(0x100, 0xA5));
        m.run(kKind7, {0x01, 0x20, 0x01, 0x48, 0x68, 0xFF});
        EXPECT_EQ(m.at(0xD0, 0x80, 0x0B), 0x48);
        EXPECT_EQ(m.read(kCellCount), k.next);
        std::vector<uint8_t> want(0x100, 0xA5);
        if (k.slot >= 0) want[size_t(k.slot)] = 0x46;
        EXPECT_EQ(m.bytes(kRing, 0x100), want);
    }
}

// Kind 8: secondary objects at cell centres; a full table skips a record
// and tries the next, each of them to the run's end, three bytes a record
// whatever they hold (0x82 and 0x96 would end the run as first bytes).
TEST(SecondaryKind, CellCentresAndFullTable) {
    Machine m;
    m.fill(0xC0, 0xD0, 0xDE);
    m.run(kKind8, {0x30, 0x01, 0x46, 0x31, 0x02, 0x00, 0x32, 0x03, 0x10, 0x33, 0x82, 0x96, 0xF0});
    EXPECT_EQ(m.runner_de, kList + 12);
    EXPECT_EQ(m.bytes(0xDFC0, 3), (std::vector<uint8_t>{1, 0x30, 0x01}));
    EXPECT_EQ(m.at(0xDF, 0xC0, 0x0B), 0x48);
    EXPECT_EQ(m.at(0xDF, 0xC0, 0x0D), 0x68);
    EXPECT_EQ(m.read(kRing), 0x46);
    EXPECT_EQ(m.read(kCellCount), 1);
}

// With every record in use, each record of the run is stepped over by its
// three bytes, an odd number of them too, up to the run's end.
TEST(SecondaryKind, FullTableStepsOverEveryRecord) {
    Machine m;
    m.fill(0xC0, 0xD0, 0xDF);
    m.run(kKind8, {0x30, 0x01, 0x46, 0x31, 0x02, 0x00, 0x32, 0x03, 0x10, 0x33, 0x04, 0x20, 0xF0});
    EXPECT_EQ(m.runner_de, kList + 12);
    EXPECT_EQ(m.read(kCellCount), 0);
    for (int page = 0xD0; page <= 0xDF; ++page) EXPECT_EQ(m.at(uint8_t(page), 0xC0, 0x01), 0) << page;
}

// Kind 8's records end at the first byte of 0x80 or above: 0x7F is an id.
TEST(SecondaryKind, EndsAtBit7) {
    Machine m;
    m.run(kKind8, {0x7F, 0x01, 0x46, 0x80});
    EXPECT_EQ(m.runner_de, kList + 3);
    EXPECT_EQ(m.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x7F, 0x01}));
    EXPECT_EQ(m.read(0xD1C0), 0);
}

// Kind 9: the class per record, param and position, no count; a full
// class skips only its record.
TEST(ClassKind, EachRecordItsClass) {
    Machine m;
    m.fill(0x80, 0xD0, 0xDF);
    m.run(kKind9, {0x01, 0x2C, 0x00, 0x40, 0x48, 0x58, 0x02, 0x2C, 0x01, 0x41, 0x30, 0x50,
                   0x00, 0x15, 0x02, 0x42, 0x20, 0x60});
    EXPECT_EQ(m.runner_de, kList + 18);
    EXPECT_EQ(m.bytes(0xD0C0, 4), (std::vector<uint8_t>{1, 0x2C, 0x01, 0x41}));
    EXPECT_EQ(m.at(0xD0, 0xC0, 0x0B), 0x30);
    EXPECT_EQ(m.at(0xD0, 0xC0, 0x0D), 0x50);
    EXPECT_EQ(m.bytes(0xD240, 4), (std::vector<uint8_t>{1, 0x15, 0x02, 0x42}));
    EXPECT_EQ(m.at(0xD2, 0x40, 0x0B), 0x20);
    EXPECT_EQ(m.at(0xD2, 0x40, 0x0D), 0x60);
    EXPECT_EQ(m.read(kEnemyCount), 0);
    EXPECT_EQ(m.read(kCellCount), 0);

    Machine n;
    n.run(kKind9, {0x01, 0x2C, 0x00, 0x40, 0x48, 0x58});
    EXPECT_EQ(n.bytes(0xD080, 4), (std::vector<uint8_t>{1, 0x2C, 0x00, 0x40}));
    EXPECT_EQ(n.at(0xD0, 0x80, 0x0B), 0x48);
    EXPECT_EQ(n.at(0xD0, 0x80, 0x0D), 0x58);
    EXPECT_EQ(n.read(kEnemyCount), 0);
}

// A class byte of 3 or more names no allocator: the record is stepped over
// as one whose class is full, and the next is made. The class is counted
// without bit 7, which the allocators' jump drops: 0x83 names none as 3
// does (a byte from 0xF0 ends the kind).
TEST(ClassKind, ClassPastTheAllocators) {
    for (uint8_t cls : {uint8_t(0x03), uint8_t(0x7F), uint8_t(0x83), uint8_t(0xEF)}) {
        SCOPED_TRACE(int(cls));
        Machine m;
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        std::vector<uint8_t> want = m.work_ram();
        m.run(kKind9, {cls, 0x2C, 0x00, 0x40, 0x48, 0x58, 0x02, 0x2D, 0x01, 0x41, 0x30, 0x50});
        EXPECT_EQ(m.runner_de, kList + 12);
        for (auto [at, v] : std::vector<std::pair<uint16_t, uint8_t>>{
                 {0xD0C0, 1}, {0xD0C1, 0x2D}, {0xD0C2, 0x01}, {0xD0C3, 0x41}, {0xD0CB, 0x30}, {0xD0CD, 0x50}})
            want[size_t(at - 0xC000)] = v;
        EXPECT_EQ(m.work_ram(), want) << "nothing but the made record";
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "nor into the cartridge's registers";
    }
}

// A class with bit 7 takes the allocator of its low bits, as the game's
// jump does: the same records as classes 0-2.
TEST(ClassKind, ClassWithBitSevenTakesTheAllocatorOfItsLowBits) {
    std::vector<uint8_t> ram[2];
    for (uint8_t bit : {uint8_t(0x00), uint8_t(0x80)}) {
        Machine m;
        m.run(kKind9, {uint8_t(bit | 1), 0x2C, 0x00, 0x40, 0x48, 0x58, uint8_t(bit | 2), 0x2D, 0x01, 0x41, 0x30, 0x50,
                       uint8_t(bit | 0), 0x15, 0x02, 0x42, 0x20, 0x60});
        EXPECT_EQ(m.runner_de, kList + 18);
        ram[bit >> 7] = m.work_ram();
    }
    for (const auto& r : ram) {
        EXPECT_EQ(r[0xD080 - 0xC000], 1);
        EXPECT_EQ(r[0xD0C0 - 0xC000], 1);
        EXPECT_EQ(r[0xD240 - 0xC000], 1);
    }
    EXPECT_EQ(ram[1], ram[0]);
}

} // namespace
