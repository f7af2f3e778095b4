// Id 0x66, the block-slide puzzle: the tiles prepared for leaving blocks,
// each plate's scan once, the judgement, and a block's one or two cells.
// The handler's dispatch runs in the interpreter.
#include "bank09_objects.h"

namespace {

using namespace b09;

struct Slide : Machine {
    explicit Slide(uint8_t sub_id = 0) {
        set_field(kId, {0x66, sub_id});
        set_field(kY, {0x58, 0x00, 0x78});
        allow_fallback(0x09, 0x556C, 0x556F);
        room_flag_byte(0x00);
    }
    void step() { frame("func_09_556c"); }
    // The records the allocator handed out from D240 on: [cell, angle].
    std::vector<std::pair<uint8_t, uint8_t>> blocks() const {
        std::vector<std::pair<uint8_t, uint8_t>> out;
        for (uint16_t at = 0xD240; at < 0xE000; at += 0x100) {
            if (at == kRecord) continue;
            std::vector<uint8_t> r = wram(1, at, 0x10);
            if (!r[0]) break;
            EXPECT_EQ(r[1], 0x66);
            EXPECT_EQ(r[2], 0x01);
            EXPECT_EQ(r[4], 0x00);
            out.push_back({uint8_t((r[0x0B] & 0xF0) | (r[0x0D] >> 4)), r[9]});
        }
        return out;
    }
};

TEST(BlockSlidePuzzle, PreparesTheTilesLeftBehind) {
    Slide m;
    m.put_wram(3, 0xDF00, std::vector<uint8_t>(0xC0, 0x11));
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    std::vector<uint8_t> want(0xC0, 0x11);
    for (uint8_t c : {0x35, 0x37, 0x39, 0x55, 0x59, 0x75, 0x77, 0x79}) want[c] = 0xA3;
    for (uint8_t c : {0x17, 0x3B, 0x5B}) want[c] = 0xA0;
    want[0x57] = 0xA2;
    EXPECT_EQ(m.wram(3, 0xDF00, 0xC0), want);
    EXPECT_EQ(m.wram_bank(), 1);
}

TEST(BlockSlidePuzzle, EachPlateSlidesItsLineOnce) {
    Slide m;
    m.set_field(kState, {0x01});
    std::vector<uint8_t> map(0xC0, 0xA0);
    for (uint8_t c : {0x31, 0x32, 0x37, 0x3F, 0x40, 0x95, 0x55, 0x15, 0x05, 0xA5}) map[c] = 0x27;
    m.ram(0xCF00, map);
    m.ram(0xCCBA, {0x01});
    m.step();
    EXPECT_EQ(m.blocks(), (std::vector<std::pair<uint8_t, uint8_t>>{{0x32, 0x18}, {0x37, 0x18}, {0x3F, 0x18}}));
    EXPECT_EQ(m.byte(0xCCBA), 0x11);
    m.ram(0xCCBA, {0x10});
    m.step();
    m.ram(0xCCBA, {0x15});
    m.step();
    EXPECT_EQ(m.blocks(), (std::vector<std::pair<uint8_t, uint8_t>>{
                              {0x32, 0x18}, {0x37, 0x18}, {0x3F, 0x18}, {0x95, 0x10}, {0x55, 0x10}, {0x15, 0x10}}))
        << "plate 0 again: no second slide; the column never reaches row 0";
    EXPECT_EQ(m.byte(0xCCBA), 0x55);
    EXPECT_EQ(m.field(kState), 1);
}

// Every value of the room's event bits: a pressed plate (bits 0-3) whose
// done bit (4-7) is clear slides its line and sets the done bit; nothing
// else changes. Floor tiles below the block tile leave the carry set.
TEST(BlockSlidePuzzle, EveryEventByte) {
    using Blocks = std::vector<std::pair<uint8_t, uint8_t>>;
    const Blocks lines[4] = {{{0x32, 0x18}, {0x3F, 0x18}},
                             {{0x52, 0x18}, {0x5F, 0x18}},
                             {{0x95, 0x10}, {0x15, 0x10}},
                             {{0x97, 0x10}, {0x17, 0x10}}};
    for (int bits = 0; bits < 256; bits++) {
        SCOPED_TRACE(bits);
        Slide m;
        m.set_field(kState, {0x01});
        std::vector<uint8_t> map(0xC0, 0x00);
        for (uint8_t c : {0x31, 0x32, 0x3F, 0x51, 0x52, 0x5F, 0x95, 0x15, 0x05, 0xA5, 0x97, 0x17, 0x07, 0xA7, 0x84,
                          0x40, 0x20})
            map[c] = 0x27;
        m.ram(0xCF00, map);
        m.ram(0xCCBA, {uint8_t(bits)});
        m.step();
        Blocks want;
        uint8_t after = uint8_t(bits);
        for (int p = 0; p < 4; p++)
            if ((bits >> p & 1) && !(bits >> (p + 4) & 1)) {
                want.insert(want.end(), lines[p].begin(), lines[p].end());
                after = uint8_t(after | 0x10 << p);
            }
        EXPECT_EQ(m.blocks(), want);
        EXPECT_EQ(m.byte(0xCCBA), after);
        EXPECT_EQ(m.field(kState), after == 0xFF ? 2 : 1);
    }
}

// With every record taken a plate makes no block and writes nothing
// through the search's end.
TEST(BlockSlidePuzzle, NoFreeRecord) {
    Slide m;
    m.set_field(kState, {0x01});
    for (uint16_t at = 0xD240; at < 0xE000; at += 0x100)
        if (at != kRecord) m.ram(at, {0x01});
    std::vector<uint8_t> map(0xC0, 0xA0);
    map[0x33] = 0x27;
    m.ram(0xCF00, map);
    const std::vector<uint8_t> low(0x20, 0x5C);
    m.put_wram(0, 0xC040, low);
    m.ram(0xCCBA, {0x01});
    m.step();
    EXPECT_EQ(m.byte(0xCCBA), 0x11);
    EXPECT_EQ(m.wram(0, 0xC040, 0x20), low);
    for (uint16_t at = 0xD240; at < 0xE000; at += 0x100)
        if (at != kRecord) { EXPECT_EQ(m.wram(1, at, 3), (std::vector<uint8_t>{0x01, 0x00, 0x00})) << std::hex << at; }
}

TEST(BlockSlidePuzzle, AllFourPlatesInOneFrame) {
    Slide m;
    m.set_field(kState, {0x01});
    std::vector<uint8_t> map(0xC0, 0xA0);
    for (uint8_t c : {0x33, 0x5E, 0x75, 0x27}) map[c] = 0x27;
    m.ram(0xCF00, map);
    m.ram(0xCCBA, {0x0F});
    m.step();
    EXPECT_EQ(m.blocks(), (std::vector<std::pair<uint8_t, uint8_t>>{{0x33, 0x18}, {0x5E, 0x18}, {0x75, 0x10}, {0x27, 0x10}}));
    EXPECT_EQ(m.field(kState), 2) << "all eight bits: judged";
}

TEST(BlockSlidePuzzle, Judgement) {
    struct Case {
        uint8_t bits, flag;
        bool judged, deleted;
    } cases[] = {{0xFE, 0x00, false, false}, {0xF7, 0x00, false, false}, {0xEF, 0x00, true, false}, {0xFF, 0x00, true, false}, {0xFF, 0x20, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.bits));
        Slide m;
        m.set_field(kState, {0x01});
        m.ram(0xCCBA, {k.bits});
        m.room_flag_byte(k.flag);
        m.step();
        EXPECT_EQ(m.deleted(), k.deleted);
        if (k.deleted) continue;
        EXPECT_EQ(m.field(kState), k.judged ? 2 : 1);
        EXPECT_EQ(m.field(kCounter), k.judged ? 0x3C : 0);
    }

    for (bool solved : {true, false}) {
        SCOPED_TRACE(solved);
        Slide m;
        m.set_field(kState, {0x02, 0x00, 0x3C});
        std::vector<uint8_t> map(0xC0, 0xA0);
        if (!solved) map[0xA9] = 0xA3;
        m.ram(0xCF00, map);
        m.watch("func_0c74");
        for (int i = 0; i < 59; i++) m.step();
        EXPECT_EQ(m.field(kState), 2);
        m.step();
        EXPECT_TRUE(m.deleted());
        if (solved) {
            EXPECT_EQ(m.wram(1, 0xD240, 4), (std::vector<uint8_t>{0x01, 0x60, 0x30, 0x01}));
            EXPECT_EQ(m.byte(0xD24B), 0x58);
            EXPECT_EQ(m.byte(0xD24D), 0x78);
            EXPECT_TRUE(m.sounds().empty());
        } else {
            EXPECT_EQ(m.byte(0xD240), 0);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5A});
        }
    }
}

TEST(BlockSlidePuzzle, BlockSlidesOneOrTwoCells) {
    for (bool free_second : {true, false}) {
        SCOPED_TRACE(free_second);
        Slide m(1);
        m.set_field(kY, {0x38, 0x00, 0x78});
        m.set_field(kAngle, {0x18});
        m.ram(0xCF37, {0x27});
        m.ram(0xCE35, {uint8_t(free_second ? 0x00 : 0x0F)});
        const uint8_t under = free_second ? 0xA3 : 0x11; // as the room was built
        m.put_wram(3, 0xDF37, {under});
        m.put_wram(3, 0xD138, {0x5C});            // the block tile's look
        m.watch("func_0c74");
        m.watch("func_15e9");
        m.step();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics and default animation";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), 0x36);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kCounter), 0x10);
        EXPECT_EQ(m.field(kCounter2), 0x02);
        EXPECT_EQ(m.wram(1, kRecord + kRadiusY, 2), (std::vector<uint8_t>{0x06, 0x06}));
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(Field(0x1D)), 0x5C);
        EXPECT_EQ(m.byte(0xCF37), under) << "the cell left shows its tile again";
        EXPECT_EQ(m.wram_bank(), 1);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x71});
        m.ram(0xD00B, {0x36, 0x00, 0x71}); // the character in its way
        m.step();
        EXPECT_EQ(m.byte(0xD00D), 0x6B) << "pushed out";
        m.ram(0xD00B, {0x10, 0x00, 0x10});
        for (int i = 0; i < 14; i++) m.step();
        EXPECT_EQ(m.field(kX), 0x69);
        m.step();
        if (!free_second) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(0xCF36), 0x27);
            continue;
        }
        EXPECT_EQ(m.field(kCounter2), 0x01);
        EXPECT_EQ(m.field(kX), 0x68);
        for (int i = 0; i < 15; i++) m.step();
        EXPECT_FALSE(m.deleted());
        m.step();
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCF35), 0x27);
        EXPECT_EQ(m.byte(0xCF36), 0x00);
    }
}

// A block that slides down out of the last row stops on a cell past the
// maps (from 0xB0), which takes no tile: it goes, as on a cell that took
// its tile, and nothing is written for that cell. Two cells down from row
// 8 it stops in the last row and puts its tile down as ever.
TEST(BlockSlidePuzzle, StopPastTheMapsWritesNothing) {
    struct Case {
        uint8_t y, start, stop;
        bool past;
    } cases[] = {{0x98, 0x95, 0xB5, true}, {0x88, 0x85, 0xA5, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.stop));
        Slide m(1);
        m.set_field(kY, {k.y, 0x00, 0x58});
        m.set_field(kAngle, {0x10});
        m.ram(uint16_t(0xCF00 + k.start), {0x27});
        m.ram(0xCFB5, {0x5E});                    // past the map: room_vars
        m.step();
        const std::vector<uint8_t> ring = m.wram(1, 0xCCF5, 2);
        int frames = 0;
        while (!m.deleted() && frames < 40) {
            m.step();
            frames++;
        }
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(frames, 32);
        EXPECT_EQ(m.byte(0xCFB5), 0x5E);
        EXPECT_EQ(m.byte(0xCFA5), k.past ? 0x00 : 0x27);
        std::vector<uint8_t> after = ring;
        if (!k.past) after[1] = uint8_t((ring[1] + 1) & 0x1F);
        EXPECT_EQ(m.wram(1, 0xCCF5, 2), after) << "a tile change only for a cell of the map";
    }
}

// The stop on either side of the maps' end: the last cell of the last row
// waits for a full ring as any cell of the map does, the first cell past it
// goes at once, full ring or not.
TEST(BlockSlidePuzzle, StopAtTheMapsEnd) {
    struct Case {
        uint8_t cell;
        bool full, kept;
    } cases[] = {{0xAF, true, true}, {0xAF, false, false}, {0xB0, true, false}, {0xB0, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.cell) << " " << k.full);
        Slide m(1);
        m.set_field(kState, {0x01, 0x00, 0x01, 0x01}); // the last frame of the last cell
        m.set_field(kAngle, {0x10});
        m.set_field(kY, {uint8_t((k.cell & 0xF0) | 0x06), 0x00, uint8_t((k.cell & 0x0F) << 4 | 0x08)});
        m.set_field(kSpeed, {0x28});
        const std::vector<uint8_t> ring = k.full ? std::vector<uint8_t>{0x05, 0x04} : std::vector<uint8_t>{0x00, 0x00};
        m.ram(0xCCF5, ring);
        m.step();
        EXPECT_EQ(m.deleted(), !k.kept);
        if (k.kept) { EXPECT_EQ(m.field(kAngle), 0x90) << "no longer moving"; }
        EXPECT_EQ(m.byte(uint16_t(0xCF00 + k.cell)), k.cell == 0xAF && !k.full ? 0x27 : 0x00);
        if (k.full || k.cell == 0xB0) { EXPECT_EQ(m.wram(1, 0xCCF5, 2), ring); }
    }
}

// A full tile ring neither doubles a block nor loses one: a block waits as
// the tile it is until its cell can be uncovered, and one that stops waits
// there, no longer moving, until its tile can be put down.
TEST(BlockSlidePuzzle, FullTileRingKeepsEveryBlock) {
    Slide m(1);
    m.set_field(kY, {0x38, 0x00, 0x78});
    m.set_field(kAngle, {0x18});
    m.ram(0xCF37, {0x27});
    m.ram(0xCE35, {0x0F});                    // blocked after one cell
    m.put_wram(3, 0xDF37, {0xA3});
    auto full = [&] { m.ram(0xCCF5, {0x05, 0x04}); };
    auto drained = [&] { m.ram(0xCCF5, {0x00, 0x00}); };
    full();
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.field(kY), 0x38);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
    EXPECT_EQ(m.byte(0xCF37), 0x27) << "still the tile, not yet a block";
    EXPECT_TRUE(m.sounds().empty());
    drained();
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x36);
    EXPECT_EQ(m.byte(0xCF37), 0xA3);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x71});
    for (int i = 0; i < 15; i++) m.step();
    EXPECT_EQ(m.field(kX), 0x69);
    full();
    m.step();                                 // the stop
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.byte(0xCF36), 0x00) << "not yet put down";
    for (int i = 0; i < 20; i++) {
        m.step();
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(kX), 0x68) << "still";
    }
    drained();
    for (int i = 0; i < 16 && !m.deleted(); i++) m.step();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCF36), 0x27);

    // After two cells, with no look ahead left, the next try comes once the
    // counter has run out: 16 frames.
    Slide two(1);
    two.set_field(kY, {0x38, 0x00, 0x78});
    two.set_field(kAngle, {0x18});
    two.ram(0xCF37, {0x27});
    two.step();
    for (int i = 0; i < 31; i++) two.step();
    EXPECT_EQ(two.field(kCounter2), 0x01);
    two.ram(0xCCF5, {0x05, 0x04});
    two.step();                               // the stop, after the second cell
    EXPECT_FALSE(two.deleted());
    EXPECT_EQ(two.field(kX), 0x58);
    two.ram(0xCCF5, {0x00, 0x00});
    for (int i = 0; i < 15; i++) two.step();
    EXPECT_FALSE(two.deleted()) << "not before the counter runs out";
    two.step();
    EXPECT_TRUE(two.deleted());
    EXPECT_EQ(two.byte(0xCF35), 0x27);
}

// Paths in T-cycles, from the entry to its return: the puzzle runs inside
// the frame, so the length of each path decides where the interrupts after
// it land. Each plate's test loads the event byte again.
TEST(BlockSlidePuzzle, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        const char* entry;
        uint8_t events, c;
        uint32_t cycles;
    } cases[] = {
        {"no plate pressed", "func_09_5618", 0x00, 0x00, 264},
        {"every plate done", "func_09_5618", 0xF0, 0x00, 184},
        {"a target left at the judgement", "func_09_5675", 0xFF, 0x00, 6196},
        {"a row without blocks", "func_09_5694", 0x00, 0x32, 812},
        {"a column without blocks", "func_09_56a5", 0x00, 0x95, 604},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slide m;
        m.ram(0xCCBA, {k.events});
        m.set_field(kCounter, {0x01});
        m.ram(0xCF39, {0xA3});
        m.regs(0x5A, 0x5B, k.c, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = m.call(m.address(k.entry));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, k.cycles);
    }
}

} // namespace
