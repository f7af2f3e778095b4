// Graphics loading: load groups through the stream decoder, copy groups and
// the DMA copy (at once with the LCD off, as VBlank jobs with it on), the
// alternating staging of object graphics sets, the status-bar refresh and
// area graphics list entries.
#include "kernel_graphics.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using namespace kg;

using V = std::vector<uint8_t>;

constexpr uint16_t kLoadTable = 0x6926, kLoadRecords = 0x6B00;
constexpr uint16_t kCopyTable = 0x66D0, kCopyRecords = 0x6740;
constexpr uint16_t kQueue = 0xC400, kQueueEnd = 0xFFA3;

V lits(size_t n, uint8_t start) {
    V v(n);
    for (size_t i = 0; i < n; i++) v[i] = uint8_t(start + 5 * i);
    return v;
}

void group(Machine& m, uint16_t table, uint8_t number, uint16_t records, const V& bytes) {
    m.put_rom(0x01, uint16_t(table + 2 * number), {uint8_t(records), uint8_t(records >> 8)});
    m.put_rom(0x01, records, bytes);
}

// The caller's banks, which every loader gives back.
void caller_banks(Machine& m) {
    m.map_bank(0x09);
    m.map_wram_bank(5);
    m.write(0xFF96, {0x5A, 0x09, 0xA5}); // the bytes beside the shadow
}
void expect_caller_banks(const Machine& m) {
    EXPECT_EQ(m.shadow_bank(), 0x09);
    EXPECT_EQ(m.mapped_bank(), 0x09);
    EXPECT_EQ(m.wram_bank(), 5);
    EXPECT_EQ(m.hram(0xFF96), 0x5A);
    EXPECT_EQ(m.hram(0xFF98), 0xA5);
}

// The last group number (its table word lies past the first 256 bytes),
// with records whose low address bytes plus their last bytes stay below
// 0x100, so that only bit 7 carries.
void load_group(Machine& m) {
    m.lcd_off();
    group(m, kLoadTable, 0xBA, kLoadRecords,
          {0x30, 0x50, 0x00, 0x88, 0x00, 0x81,    // raw, 2 units, to VRAM bank 0 8800
           0xB1, 0x60, 0x00, 0x90, 0x01, 0x80,    // masked, 1 unit, to VRAM bank 1 9000
           0x70, 0x60, 0x00, 0xD0, 0x03, 0x00});  // mode 1, 1 unit, to WRAM bank 3 D000, the last
    m.put_rom(0x30, 0x5000, lits(48, 1));
    m.put_rom(0x31, 0x6000, {0xFF, 0x00, 0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x00, 0x00});
    m.put_rom(0x30, 0x6000, V{0x00} + lits(8, 0x80) + V{0x00} + lits(8, 0xC0) + V{0x00, 0x00, 0x00});
    caller_banks(m);
    m.regs(0xBA, 1, 2, 3, 4, 5, 6);
}

void expect_load_group(const Machine& m) {
    EXPECT_EQ(m.vram(0, 0x8800, 33), lits(32, 1) + V{0}) << "two units, bit 7 not counted";
    EXPECT_EQ(m.vram(1, 0x9000, 17), (repeat(8, 0x44) + V{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(m.wram(3, 0xD000, 17), lits(8, 0x80) + lits(8, 0xC0) + V{0});
    expect_caller_banks(m);
    EXPECT_EQ(m.hram(0xFF90) | m.hram(0xFF91) << 8, kLoadRecords + 12 + 5) << "the last record's byte 5";
}

TEST(GraphicsLoad, LoadGroupUnpacksEveryRecord) {
    Machine m;
    load_group(m);
    ASSERT_TRUE(m.run(0x0602));
    expect_load_group(m);
}

// Copy group 2: WRAM bank 2 to VRAM bank 0, ROM bank 1A to VRAM bank 1, WRAM
// bank 7 to the second BG map.
const V kCopyGroup2 = {0x02, 0xD0, 0x00, 0x80, 0x00, 0x81, 0x1A, 0x40, 0x00, 0x88, 0x01, 0x80,
                       0x07, 0xD8, 0x00, 0x9C, 0x00, 0x00};

void copy_sources(Machine& m) {
    m.put_wram(2, 0xD000, lits(32, 0x11));
    m.put_rom(0x1A, 0x4000, lits(16, 0x21));
    m.put_wram(7, 0xD800, lits(16, 0x31));
}

void copy_group_lcd_off(Machine& m) {
    m.lcd_off();
    group(m, kCopyTable, 0x02, kCopyRecords, kCopyGroup2);
    copy_sources(m);
    m.write(kQueueEnd, {0x08});
    caller_banks(m);
    m.regs(0x02, 1, 2, 3, 4, 5, 6);
}

void expect_copy_group_lcd_off(const Machine& m) {
    EXPECT_EQ(m.vram(0, 0x8000, 33), lits(32, 0x11) + V{0});
    EXPECT_EQ(m.vram(1, 0x8800, 17), lits(16, 0x21) + V{0});
    EXPECT_EQ(m.vram(0, 0x9C00, 17), lits(16, 0x31) + V{0});
    EXPECT_EQ(m.hram(kQueueEnd), 0x08) << "nothing queued";
    expect_caller_banks(m);
}

TEST(GraphicsLoad, CopyGroupCopiesAtOnceWithTheLcdOff) {
    Machine m;
    copy_group_lcd_off(m);
    ASSERT_TRUE(m.run(0x05B6));
    expect_copy_group_lcd_off(m);
}

// A group must name its banks in rom_bank_shadow before it reads them: a
// sound tick landing there finds the bank in the shadow and the mapper alike.
using gbx::sound_tick_in;

TEST(GraphicsLoad, GroupsUnderASoundTick) {
    struct Case {
        const char* what;
        bool copy;
        uint8_t tima;
        uint8_t bank;      // mapped when the first tick lands
        uint16_t hl;       // and HL then
    } cases[] = {
        {"a load group's word about to be read", false, 0xF3, 0x01, kLoadTable + 2 * 0xBA},
        {"a load group's second record about to be read", false, 0x23, 0x01, 0x5020},
        {"a copy group's word about to be read", true, 0xF3, 0x01, kCopyTable + 2 * 0x02},
        {"a copy from ROM bank 1A about to start", true, 0xB8, 0x1A, 0x4000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (k.copy) {
            copy_group_lcd_off(m);
        } else {
            load_group(m);
        }
        sound_tick_in(m, k.tima);
        ASSERT_TRUE(m.run(k.copy ? 0x05B6 : 0x0602));
        const std::vector<gbx::Call> ticks = m.calls_of("func_0ce3");
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks[0].rom_bank, k.bank);
        EXPECT_EQ(ticks[0].shadow, k.bank);
        EXPECT_EQ(ticks[0].hl(), k.hl);
        if (k.copy) {
            expect_copy_group_lcd_off(m);
        } else {
            expect_load_group(m);
        }
    }
}

TEST(GraphicsLoad, CopyGroupQueuesItsCopiesWithTheLcdOn) {
    Machine m;
    group(m, kCopyTable, 0x02, kCopyRecords, kCopyGroup2);
    copy_sources(m);
    m.write(kQueue, repeat(8, 0xAA)); // a job queued before
    m.write(kQueueEnd, {0x08});
    caller_banks(m);
    const V vram_before = m.vram(0, 0x8000, 0x2000) + m.vram(1, 0x8000, 0x2000);
    m.regs(0x02, 1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(m.run(0x05B6));
    const V jobs = {0x5D, 0x02, 0xD0, 0x00, 0x00, 0x80, 0x00, 0x01,  //
                    0x5D, 0x1A, 0x40, 0x00, 0x01, 0x88, 0x01, 0x00,  //
                    0x5D, 0x07, 0xD8, 0x00, 0x00, 0x9C, 0x00, 0x00};
    EXPECT_EQ(m.wram(0, kQueue, 0x21), repeat(8, 0xAA) + jobs + V{0x00});
    EXPECT_EQ(m.hram(kQueueEnd), 0x20);
    EXPECT_EQ(m.vram(0, 0x8000, 0x2000) + m.vram(1, 0x8000, 0x2000), vram_before) << "VRAM waits for the VBlank";
    expect_caller_banks(m);
}

TEST(GraphicsLoad, DmaCopyResults) {
    for (bool lcd_on : {true, false}) {
        SCOPED_TRACE(lcd_on ? "LCD on" : "LCD off");
        Machine m;
        if (!lcd_on) m.lcd_off();
        m.put_wram(3, 0xD400, lits(48, 0x41));
        m.write(kQueueEnd, {0x30});
        caller_banks(m);
        m.regs(0x99, 0x02, 0x03, 0x8C, 0x41, 0xD4, 0x00); // 3 blocks of WRAM bank 3 to VRAM bank 1 8C40
        ASSERT_TRUE(m.run(0x0566));
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.b, x.c, x.d, x.e}), (std::vector<int>{0x02, 0x03, 0x8C, 0x41}));
        if (lcd_on) {
            EXPECT_EQ(m.wram(0, kQueue + 0x30, 8), (V{0x5D, 0x03, 0xD4, 0x00, 0x41, 0x8C, 0x41, 0x02}));
            EXPECT_EQ(x.a, 0x38);
            EXPECT_EQ(m.hram(kQueueEnd), 0x38);
            EXPECT_EQ(x.f_c, 1);
        } else {
            EXPECT_EQ(m.vram(1, 0x8C40, 49), lits(48, 0x41) + V{0});
            EXPECT_EQ(x.a, 0);
            EXPECT_EQ(x.f_z, 1);
            EXPECT_EQ(x.f_c, 0);
            EXPECT_EQ(x.vram_bank, 1);
            EXPECT_EQ(m.hram(kQueueEnd), 0x30);
        }
        expect_caller_banks(m);
    }
}

TEST(GraphicsLoad, ObjectGraphicsSetsAlternateTheirStagingBuffers) {
    struct Case {
        const char* what;
        bool lcd_on;
        uint8_t select_before;
        uint16_t first, second; // staging buffers, in call order
    } cases[] = {
        {"LCD off, select 0", false, 0x00, 0xDC00, 0xDE00},
        {"LCD on, select FF", true, 0xFF, 0xDE00, 0xDC00},
        // Any other value than 0 after the CPL picks the first buffer, even
        // one that has no bit in common with the source's high byte.
        {"LCD off, select 51", false, 0x51, 0xDC00, 0xDC00},
    };
    const V set1 = lits(512, 0x03), set2 = lits(512, 0x07);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (!k.lcd_on) m.lcd_off();
        m.put_rom(0x30, 0x5100, set1 + set2);
        // Two set records; bit 7 of the high byte is not part of the address.
        m.put_rom(0x3F, 0x5AFB, {0x30, 0xD1, 0x00, 0x30, 0x53, 0x00});
        m.put_wram(4, 0xDC00, repeat(0x400, 0xEE));
        m.write(0xCC06, {k.select_before});
        m.map_bank(0x3F);
        m.map_wram_bank(2);
        for (int call = 0; call < 2; call++) {
            m.set([&](GBContext* x) {
                x->h = 0x5A;
                x->l = uint8_t(0xFB + 3 * call);
                x->b = uint8_t(0x80 + 2 * call);
            });
            ASSERT_TRUE(m.run(0x1670));
            EXPECT_EQ(m.wram_bank(), 1);
            EXPECT_EQ(m.shadow_bank(), 0x3F);
            EXPECT_EQ(m.mapped_bank(), 0x3F);
        }
        if (k.first != k.second) {
            EXPECT_EQ(m.wram(4, k.first, 512), set1);
        } else {
            EXPECT_EQ(m.wram(4, 0xDE00, 512), repeat(512, 0xEE)) << "the second buffer unused";
        }
        EXPECT_EQ(m.wram(4, k.second, 512), set2);
        EXPECT_EQ(m.wram(0, 0xCC06, 1)[0], k.select_before);
        if (k.lcd_on) {
            EXPECT_EQ(m.wram(0, kQueue, 16),
                      (V{0x5D, 0x04, uint8_t(k.first >> 8), 0x04, 0x00, 0x80, 0x00, 0x1F,  //
                         0x5D, 0x04, uint8_t(k.second >> 8), 0x04, 0x00, 0x82, 0x00, 0x1F}));
        } else {
            EXPECT_EQ(m.vram(0, 0x8000, 1024), set1 + set2);
        }
    }
}

TEST(GraphicsLoad, StatusBarRefreshPicksItsCopyGroup) {
    struct Case {
        uint8_t flags;
        uint8_t destination_high; // of the one job queued, 0 for none
    } cases[] = {{0x00, 0}, {0x01, 0x80}, {0x02, 0x90}, {0x03, 0x80}, {0x80, 0x90}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(k.flags));
        Machine m;
        group(m, kCopyTable, 0x02, kCopyRecords, {0x02, 0xD0, 0x00, 0x80, 0x00, 0x00});
        group(m, kCopyTable, 0x03, kCopyRecords + 6, {0x02, 0xD0, 0x00, 0x90, 0x00, 0x00});
        m.write(0xCBEA, {k.flags});
        ASSERT_TRUE(m.run(0x1A37));
        EXPECT_EQ(m.wram(0, 0xCBEA, 1)[0], 0);
        EXPECT_EQ(m.hram(kQueueEnd), k.destination_high ? 8 : 0);
        if (k.destination_high) {
            EXPECT_EQ(m.wram(0, kQueue + 5, 1)[0], k.destination_high);
        }
    }
}

// A masked record of two units to VRAM bank 1 9000, then a palette entry
// with more to follow (bit 7 is no part of its header).
void area_list(Machine& m) {
    m.put_rom(0x04, 0x5828, {0xB1, 0x60, 0x00, 0x90, 0x01, 0x81, 0x00, 0xD5});
    m.put_rom(0x31, 0x6000, V{0x00, 0xFF, 0x66, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x00, 0x00} +
                                lits(16, 0x90));
    m.put_rom(0x01, 0x6290 + 2 * 0x55, {0x00, 0x66});
    m.put_rom(0x01, 0x6600, {0x18, 0x00, 0x41}); // background palette 3 from 16:4100
    m.put_rom(0x16, 0x4100, lits(8, 0x51));
    m.map_bank(0x04);
    m.map_wram_bank(2);
    m.regs(0x99, 1, 2, 3, 4, 0x58, 0x28);
}

TEST(GraphicsLoad, AreaListEntries) {
    const V units = V{1, 2, 3, 4, 5, 6, 7, 8} + repeat(8, 0x66) + lits(16, 0x90);
    {
        Machine m;
        m.lcd_off();
        area_list(m);
        ASSERT_TRUE(m.run(0x37D4));
        EXPECT_EQ(m.wram(7, 0xD800, 33), units + V{0}) << "unpacked in WRAM bank 7";
        EXPECT_EQ(m.vram(1, 0x9000, 33), units + V{0});
        EXPECT_EQ(m.cpu().a, 0x81) << "more entries follow";
        EXPECT_EQ(m.cpu().h << 8 | m.cpu().l, 0x582E);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
        EXPECT_EQ(m.shadow_bank(), 0x04);
        EXPECT_EQ(m.mapped_bank(), 0x04);

        ASSERT_TRUE(m.run(0x37D4));
        EXPECT_EQ(m.wram(2, 0xDE98, 8), lits(8, 0x51));
        EXPECT_EQ(m.hram(0xFFA4), 0x08);
        EXPECT_EQ(m.cpu().a, 0xD5);
        EXPECT_EQ(m.cpu().h << 8 | m.cpu().l, 0x5830);
        EXPECT_EQ(m.shadow_bank(), 0x04);
        EXPECT_EQ(m.mapped_bank(), 0x04);
    }
    // With the LCD on the copy is queued behind a job of odd length, and
    // SVBK is still set to 0, not to the queue end the DMA copy returns.
    Machine m;
    m.write(kQueue, repeat(5, 0xAA));
    m.write(kQueueEnd, {0x05});
    area_list(m);
    ASSERT_TRUE(m.run(0x37D4));
    EXPECT_EQ(m.wram(7, 0xD800, 33), units + V{0});
    EXPECT_EQ(m.wram(0, kQueue, 14), (repeat(5, 0xAA) + V{0x5D, 0x07, 0xD8, 0x00, 0x01, 0x90, 0x01, 0x01, 0x00}));
    EXPECT_EQ(m.hram(kQueueEnd), 0x0D);
    EXPECT_EQ(m.wram_bank(), 1);
    EXPECT_EQ(m.cpu().a, 0x81);
    EXPECT_EQ(m.shadow_bank(), 0x04);
    EXPECT_EQ(m.mapped_bank(), 0x04);
}

} // namespace
