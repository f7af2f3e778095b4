// The room picture in WRAM bank 3: the whole build from the tile map, the
// consumer of queued tile changes (four a frame, in ring order, none during
// a room change) with its cell jobs, the BG-map address of a cell, and the
// cells combined from two metatiles.
#include "room_maps.h"

namespace {

using rm::Machine;

using Bytes = std::vector<uint8_t>;

uint8_t record_byte(uint8_t metatile, int k) { return uint8_t((metatile * 8 + k) ^ 0x5A); }

Bytes record(uint8_t metatile) {
    Bytes r(8);
    for (int k = 0; k < 8; k++) r[k] = record_byte(metatile, k);
    return r;
}

// Every metatile's record in WRAM bank 3.
void metatiles(Machine& m) {
    Bytes table(0x800);
    for (int t = 0; t < 256; t++)
        for (int k = 0; k < 8; k++) table[8 * t + k] = record_byte(uint8_t(t), k);
    m.put_wram(3, 0xD000, table);
}

uint16_t picture_address(uint8_t cell) { return uint16_t(0xD800 + 0x40 * (cell >> 4) + 2 * (cell & 0x0F)); }

uint16_t vram_address(uint8_t cell, uint8_t y, uint8_t x) {
    int column = (2 * (x >> 4) + 2 * (cell & 0x0F)) & 0x1F;
    int row = ((y >> 4) + (cell >> 4)) & 0x0F;
    return uint16_t(0x9800 + 0x40 * row + column);
}

// The 13 bytes of a cell job.
Bytes cell_job(uint8_t cell, const Bytes& r, uint8_t y, uint8_t x) {
    uint16_t a = vram_address(cell, y, x);
    uint8_t low = uint8_t(a + 0x20);
    return {0x29, uint8_t(a), uint8_t(a >> 8), r[0], r[1], low, r[2], r[3], r[4], r[5], low, r[6], r[7]};
}

TEST(RoomPicture, BuildDrawsEveryCell) {
    Machine m;
    metatiles(m);
    Bytes cells(0xC0);
    for (int c = 0; c < 0xC0; c++) cells[c] = uint8_t(c * 7 + 3);
    m.ram(0xCF00, cells);
    m.put_wram(3, 0xD800, Bytes(0x800, 0xEE));
    m.map_wram_bank(1);
    ASSERT_TRUE(m.run(m.address("func_04_6ae4")));
    Bytes want(0x800, 0xEE);
    for (int c = 0; c < 0xB0; c++) {
        const uint16_t at = uint16_t(picture_address(uint8_t(c)) - 0xD800);
        const uint16_t places[] = {0, 1, 0x20, 0x21};
        for (int k = 0; k < 4; k++) {
            want[at + places[k]] = record_byte(cells[c], k);
            want[at + 0x400 + places[k]] = record_byte(cells[c], 4 + k);
        }
    }
    const Bytes got = m.wram(3, 0xD800, 0x800);
    for (int i = 0; i < 0x800; i++) ASSERT_EQ(got[i], want[i]) << std::hex << 0xD800 + i;
    EXPECT_EQ(m.wram_bank(), 3);
}

struct Change {
    uint8_t metatile, cell;
};

// A machine with the ring's read and write indices and the given entries
// from slot read + 1 on; the picture cleared; the queue holding `end` bytes.
void ring(Machine& m, uint8_t read, const std::vector<Change>& changes, uint8_t end) {
    metatiles(m);
    uint8_t slot = read;
    for (const Change& c : changes) {
        slot = uint8_t((slot + 1) & 0x1F);
        m.put_wram(2, uint16_t(0xDAC0 + 2 * slot), {c.metatile, c.cell});
    }
    m.ram(0xCCF5, {read, slot});
    m.put_wram(3, 0xD800, Bytes(0x800, 0x00));
    m.write(0xFFA3, {end});
    m.ram(0xCD08, {0x20, 0x30});
}

TEST(RoomPicture, FourChangesAFrameInRingOrder) {
    struct Case {
        const char* what;
        uint8_t read;
        std::vector<Change> changes;
        size_t first_call; // applied by the first call
    } cases[] = {
        {"six pending: four, then two", 0, {{0x10, 0x00}, {0x11, 0x35}, {0x12, 0xAF}, {0x13, 0x95}, {0x14, 0x35}, {0x15, 0x35}}, 4},
        {"around the end of the ring", 30, {{0x20, 0x01}, {0x21, 0x02}, {0x22, 0x03}}, 3},
        {"one", 7, {{0x30, 0x77}}, 1},
        {"none", 9, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        ring(m, c.read, c.changes, 0x05);
        m.map_wram_bank(5);
        std::vector<Bytes> pictures;
        Bytes queue;
        size_t done = 0;
        for (size_t call : {c.first_call, c.changes.size() - c.first_call}) {
            m.write(0xFFA3, {0x05});
            ASSERT_TRUE(m.run(m.address("func_04_6b25")));
            EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
            EXPECT_EQ(m.ram_byte(0xCCF5), uint8_t((c.read + done + call) & 0x1F)) << "read index";
            EXPECT_EQ(m.read(0xFFA3), 0x05 + 13 * call) << "queue end";
            for (size_t i = 0; i < call; i++) {
                const Change& k = c.changes[done + i];
                EXPECT_EQ(m.bytes(uint16_t(0xC405 + 13 * i), 13), cell_job(k.cell, record(k.metatile), 0x20, 0x30))
                    << "job " << done + i;
            }
            done += call;
        }
        // The picture ends with the last change of each cell.
        Bytes want(0x800, 0);
        for (const Change& k : c.changes) {
            const uint16_t at = uint16_t(picture_address(k.cell) - 0xD800);
            const uint16_t places[] = {0, 1, 0x20, 0x21};
            for (int i = 0; i < 4; i++) {
                want[at + places[i]] = record_byte(k.metatile, i);
                want[at + 0x400 + places[i]] = record_byte(k.metatile, 4 + i);
            }
        }
        EXPECT_EQ(m.wram(3, 0xD800, 0x800), want);
        EXPECT_EQ(m.ram_bytes(0xCF00, 0xB0), Bytes(0xB0, 0)) << "the room maps are the producer's";
    }
}

// One change alone leaves WRAM bank 2 mapped, as it found it for the ring.
TEST(RoomPicture, OneChangeRestoresTheRingBank) {
    for (bool pending : {true, false}) {
        Machine m;
        ring(m, 3, pending ? std::vector<Change>{{0x40, 0x21}} : std::vector<Change>{}, 0);
        m.map_wram_bank(6);
        ASSERT_TRUE(m.run(m.address("func_04_6b39")));
        EXPECT_EQ(m.wram_bank(), pending ? 2 : 6) << pending;
    }
}

TEST(RoomPicture, NoChangesDuringARoomChange) {
    for (uint8_t transition : {0, 1, 2, 4, 8, 0x0E, 0x81}) {
        SCOPED_TRACE(int(transition));
        Machine m;
        ring(m, 3, {{0x40, 0x21}, {0x41, 0x22}}, 0);
        m.ram(0xCD00, {transition});
        m.map_wram_bank(5);
        ASSERT_TRUE(m.run(m.address("func_04_6b25")));
        const bool applies = (transition & 0x0E) == 0;
        EXPECT_EQ(m.ram_byte(0xCCF5), applies ? 5 : 3);
        EXPECT_EQ(m.read(0xFFA3), applies ? 26 : 0);
        EXPECT_EQ(m.wram_bank(), applies ? 1 : 5) << "SVBK";
    }
}

// A cell job takes 13 bytes of the VBlank job queue's 128: a change whose
// job would not fit waits in the ring with the picture as it was, and a
// combined cell's job is not queued; nothing past the queue is written.
TEST(RoomPicture, JobsOnlyWhereTheQueueHasRoom) {
    struct Case {
        uint8_t end;
        size_t applied;
    } cases[] = {{0x66, 2}, {0x73, 1}, {0x74, 0}, {0x80, 0}, {0xC0, 0}};
    const std::vector<Change> changes = {{0x40, 0x21}, {0x41, 0x22}, {0x42, 0x23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.end));
        Machine m;
        ring(m, 3, changes, c.end);
        m.ram(0xC480, Bytes(0x80, 0xEE));
        ASSERT_TRUE(m.run(m.address("func_04_6b25")));
        EXPECT_EQ(m.ram_byte(0xCCF5), uint8_t(3 + c.applied)) << "read index";
        EXPECT_EQ(m.read(0xFFA3), uint8_t(c.end + 13 * c.applied));
        if (c.end <= 0x80) {
            EXPECT_EQ(m.bytes(0xC480, 0x80), Bytes(0x80, 0xEE));
        }
        for (size_t i = 0; i < changes.size(); i++)
            EXPECT_EQ(m.wram(3, picture_address(changes[i].cell), 1)[0], i < c.applied ? record_byte(changes[i].metatile, 0) : 0)
                << i;
    }
    for (uint8_t end : {0x73, 0x74}) {
        SCOPED_TRACE(int(end));
        Machine m;
        metatiles(m);
        m.ram(0xCD08, {0x00, 0x10});
        m.write(0xFF8C, {0x23});
        m.write(0xFF8E, {0x81, 0x42});
        m.write(0xFFA3, {end});
        m.ram(0xC473, Bytes(0x8D, 0xEE));
        m.map_wram_bank(6);
        m.regs(0, 0, 0, 0, 0, 0, 0);
        const gbx::Result r = m.call(m.address("func_04_6ba6"));
        ASSERT_TRUE(r.ok) << r.failure;
        const bool queued = end == 0x73;
        EXPECT_EQ(m.read(0xFFA3), queued ? 0x80 : end);
        EXPECT_EQ(r.cycles, queued ? 1916u : 1428u) << "the combined cell's time, with its job or without";
        if (queued) {
            EXPECT_EQ(m.bytes(0xC473, 13), cell_job(0x23, m.ram_bytes(0xCEC8, 8), 0x00, 0x10));
        }
        EXPECT_EQ(m.bytes(uint16_t(0xC473 + (queued ? 13 : 0)), queued ? 0x80 : 0x8D), Bytes(queued ? 0x80 : 0x8D, 0xEE));
        EXPECT_EQ(m.wram_bank(), 6) << "SVBK restored";
    }
}

// The picture has rows 0-10 alone (cells 0x00-0xAF): a queued change at a
// cell past them is taken from the ring and dropped, with no picture write
// and no job, and the changes around it go on.
TEST(RoomPicture, CellsPastThePictureAreDropped) {
    const std::vector<Change> changes = {{0x40, 0x21}, {0x41, 0xB0}, {0x42, 0xFF}, {0x43, 0xAF}};
    Machine m;
    ring(m, 3, changes, 0x05);
    m.ram(0xC400, Bytes(0x80, 0xEE));
    m.map_wram_bank(5);
    ASSERT_TRUE(m.run(m.address("func_04_6b25")));
    EXPECT_EQ(m.ram_byte(0xCCF5), 7) << "read index past all four";
    EXPECT_EQ(m.read(0xFFA3), 0x05 + 2 * 13) << "two jobs";
    EXPECT_EQ(m.bytes(0xC405, 13), cell_job(0x21, record(0x40), 0x20, 0x30));
    EXPECT_EQ(m.bytes(0xC412, 13), cell_job(0xAF, record(0x43), 0x20, 0x30));
    EXPECT_EQ(m.bytes(0xC41F, 0x61), Bytes(0x61, 0xEE));
    Bytes want(0x800, 0);
    for (const Change& k : {changes[0], changes[3]}) {
        const uint16_t at = uint16_t(picture_address(k.cell) - 0xD800);
        const uint16_t places[] = {0, 1, 0x20, 0x21};
        for (int i = 0; i < 4; i++) {
            want[at + places[i]] = record_byte(k.metatile, i);
            want[at + 0x400 + places[i]] = record_byte(k.metatile, 4 + i);
        }
    }
    EXPECT_EQ(m.wram(3, 0xD800, 0x800), want);
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
}

// One dropped change alone: the consumer returns with the cell in A and the
// caller's C, D and E, and WRAM bank 2 mapped as for the ring.
TEST(RoomPicture, ADroppedChangeReturnsToTheCaller) {
    Machine m;
    ring(m, 3, {{0x41, 0xC3}}, 0x05);
    m.map_wram_bank(6);
    m.regs(0, 0, 0x5C, 0x12, 0x34, 0, 0);
    ASSERT_TRUE(m.run(m.address("func_04_6b39")));
    EXPECT_EQ(m.ram_byte(0xCCF5), 4);
    EXPECT_EQ(m.read(0xFFA3), 0x05);
    EXPECT_EQ(m.cpu().a, 0xC3);
    EXPECT_FALSE(m.cpu().f_c);
    EXPECT_EQ(m.cpu().c, 0x5C);
    EXPECT_EQ(m.de(), 0x1234);
    EXPECT_EQ(m.wram_bank(), 2);
}

// The picture address of a cell in each of the 11 rows; B is the metatile
// the consumer holds meanwhile, 0 among them.
TEST(RoomPicture, CellAddressInThePicture) {
    for (int row = 0; row < 11; row++) {
        for (int column : {0, 9, 15}) {
            for (uint8_t b : {0x77, 0x00}) {
                Machine m;
                const uint8_t cell = uint8_t(row << 4 | column);
                m.regs(0, b, cell, 0, 0, 0, 0);
                ASSERT_TRUE(m.run(m.address("func_04_6b7c")));
                EXPECT_EQ(m.de(), picture_address(cell)) << std::hex << int(cell);
                EXPECT_EQ(m.hl(), picture_address(cell));
                EXPECT_EQ(m.bc(), b << 8 | cell) << "BC kept";
                EXPECT_FALSE(m.cpu().ime) << "interrupts left off";
            }
        }
    }
}

// The BG-map address of a cell at the picture's origin, wrapping in the map.
TEST(RoomPicture, CellAddressInTheMap) {
    struct Case {
        uint8_t cell, y, x;
        uint16_t de;
    } cases[] = {
        {0x0F, 0x00, 0x10, 0x9800}, // tile column (2 + 30) AND 0x1F = 0
        {0xA0, 0x60, 0x00, 0x9800}, // metatile row (6 + 10) AND 0x0F = 0
        {0x35, 0x2F, 0x3F, 0x9950}, // low nibbles of the origin ignored
        {0xAF, 0xF0, 0xF0, 0x9A5C},
        {0x00, 0x00, 0x00, 0x9800},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCD08, {c.y, c.x});
        m.regs(c.cell, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(m.address("func_04_6c47")));
        EXPECT_EQ(m.de(), c.de) << std::hex << int(c.cell);
        EXPECT_EQ(m.de(), vram_address(c.cell, c.y, c.x));
        EXPECT_EQ(m.cpu().a, uint8_t(c.de));
    }
    // Every row of the map, through the home bank's row table.
    for (int row = 0; row < 16; row++) {
        Machine m;
        m.ram(0xCD08, {uint8_t(row << 4), 0x00});
        m.regs(0x00, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(m.address("func_04_6c47")));
        EXPECT_EQ(m.de(), 0x9800 + 0x40 * row) << row;
    }
}

TEST(RoomPicture, CombinedCells) {
    struct Case {
        uint8_t mode;
        std::vector<int> from; // for each byte: -1 the base's own, else the second's byte
    } cases[] = {
        {0, {2, 3, -1, -1, 6, 7, -1, -1}},
        {2, {-1, -1, 0, 1, -1, -1, 4, 5}},
        {1, {-1, 0, -1, 2, -1, 4, -1, 6}},
        {3, {1, -1, 3, -1, 5, -1, 7, -1}},
        {5, {-1, 0, -1, 2, -1, 4, -1, 6}}, // higher bits ignored: mode 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Machine m;
        metatiles(m);
        m.ram(0xCD08, {0x00, 0x10});
        m.write(0xFF8C, {0x23});
        m.write(0xFF8E, {0x81, 0x42}); // second, base
        m.write(0xFFA3, {0x10});
        m.ram(0xC41D, {0x77, 0x77}); // past the job
        m.ram(0xCED0, {0x77});       // past the combined record
        m.map_wram_bank(6);
        m.put_wram(3, 0xD800, Bytes(0x800, 0x00));
        m.regs(c.mode, 0, 0, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(m.address("func_04_6ba6")));
        Bytes want = record(0x42);
        for (int i = 0; i < 8; i++)
            if (c.from[i] >= 0) want[i] = record_byte(0x81, c.from[i]);
        EXPECT_EQ(m.ram_bytes(0xCEC8, 8), want);
        EXPECT_EQ(m.bytes(0xC410, 13), cell_job(0x23, want, 0x00, 0x10));
        EXPECT_EQ(m.ram_bytes(0xC41D, 2), (Bytes{0x77, 0x77})) << "nothing past the job";
        EXPECT_EQ(m.ram_byte(0xCED0), 0x77) << "nothing past the record";
        EXPECT_EQ(m.read(0xFFA3), 0x10 + 13);
        EXPECT_EQ(m.wram_bank(), 6) << "SVBK restored";
        EXPECT_EQ(m.wram(3, 0xD800, 0x800), Bytes(0x800, 0)) << "the picture stays";
        EXPECT_EQ(m.hram(0xFF8B), c.mode);
    }
}

// Through the home bank's wrapper, whose registers the cell's copy loops
// change: the caller's SVBK and ROM bank come back, A = the SVBK.
TEST(RoomPicture, CombinedCellThroughTheHomeBank) {
    Machine m;
    metatiles(m);
    m.ram(0xCD08, {0x00, 0x10});
    m.write(0xFF8C, {0x23});
    m.write(0xFF8E, {0x81, 0x42});
    m.write(0xFFA3, {0x10});
    m.map_wram_bank(6);
    m.map_game_bank(0x09);
    m.regs(2, 0x55, 0x66, 0x12, 0x34, 0, 0);
    ASSERT_TRUE(m.run(0x3A7C));
    EXPECT_EQ(m.read(0xFFA3), 0x10 + 13) << "the cell's job";
    EXPECT_EQ(m.wram_bank(), 6);
    EXPECT_EQ(m.cpu().a & 0x07, 6) << "A = the SVBK";
    EXPECT_EQ(m.shadow_bank(), 0x09);
    EXPECT_EQ(m.mapped_bank(), 0x09);
    EXPECT_EQ(m.de(), 0x1234);
}

// Command 4 of a tile-command list draws the cell through the home bank's
// wrapper, whose copy loops move HL: the list goes on from its own next
// command, with carry.
TEST(RoomPicture, CombinedCellAsATileCommand) {
    Machine m;
    metatiles(m);
    m.ram(0xCD08, {0x00, 0x10});
    m.write(0xFFA3, {0x10});
    m.write(0xC600, {0x04, 0x23, 0x42, 0x81, 0x02, 0x00}); // cell, base, second, mode; the end
    m.map_wram_bank(6);
    m.map_game_bank(0x14);
    m.regs(0, 0x55, 0x66, 0x12, 0x34, 0xC6, 0x00);
    ASSERT_TRUE(m.run(0x3D87));
    EXPECT_EQ(m.read(0xFFA3), 0x10 + 13) << "the cell's job";
    EXPECT_EQ(m.hl(), 0xC605) << "the next command";
    EXPECT_TRUE(m.translated()->f_c);
    EXPECT_EQ(m.wram_bank(), 6);
}

// A change all the way to VRAM: the consumer's job, run by the VBlank job
// loop, writes the cell's tiles and attributes at its BG-map place.
TEST(RoomPicture, ChangeReachesVram) {
    Machine m;
    ring(m, 0, {{0x66, 0x9F}}, 0);
    m.write(0xFF40, {0x11}); // LCD off: VRAM takes every write
    ASSERT_TRUE(m.run(m.address("func_04_6b25")));
    ASSERT_TRUE(m.run(0x0A4D));
    const uint16_t a = vram_address(0x9F, 0x20, 0x30);
    const uint16_t places[] = {0, 1, 0x20, 0x21};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(m.vram(0, uint16_t(a + places[i]), 1)[0], record_byte(0x66, i)) << i;
        EXPECT_EQ(m.vram(1, uint16_t(a + places[i]), 1)[0], record_byte(0x66, 4 + i)) << i;
    }
    EXPECT_EQ(m.read(0xFFA3), 0);
}

} // namespace
