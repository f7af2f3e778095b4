// Graphics loading: load groups through the stream decoder, copy groups and
// the DMA copy (at once with the LCD off, as VBlank jobs with it on), the
// alternating staging of object graphics sets, the status-bar refresh and
// area graphics list entries.
#include "kernel_graphics.h"

namespace {

using namespace kg;

using V = std::vector<uint8_t>;

constexpr uint16_t kLoadTable = 0x6926, kLoadRecords = 0x6A9C;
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

TEST(GraphicsLoad, LoadGroupUnpacksEveryRecord) {
    Machine m;
    m.lcd_off();
    // The last group number: its table word lies past the first 256 bytes.
    group(m, kLoadTable, 0xBA, kLoadRecords,
          {0x30, 0x50, 0x00, 0x88, 0x00, 0x81,    // raw, 2 units, to VRAM bank 0 8800
           0xB1, 0x60, 0x00, 0x90, 0x01, 0x80,    // masked, 1 unit, to VRAM bank 1 9000
           0x70, 0x60, 0x00, 0xD0, 0x03, 0x00});  // mode 1, 1 unit, to WRAM bank 3 D000, the last
    const V raw = lits(32, 1);
    m.put_rom(0x30, 0x5000, raw);
    m.put_rom(0x31, 0x6000, {0xFF, 0x00, 0x44, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    m.put_rom(0x30, 0x6000, V{0x00} + lits(8, 0x80) + V{0x00} + lits(8, 0xC0));
    caller_banks(m);
    m.regs(0xBA, 1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(m.run(0x0602));
    EXPECT_EQ(m.vram(0, 0x8800, 32), raw);
    EXPECT_EQ(m.vram(1, 0x9000, 16), (repeat(8, 0x44) + V{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m.wram(3, 0xD000, 16), lits(8, 0x80) + lits(8, 0xC0));
    expect_caller_banks(m);
    EXPECT_EQ(m.hram(0xFF90) | m.hram(0xFF91) << 8, kLoadRecords + 12 + 5) << "the last record's byte 5";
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

TEST(GraphicsLoad, CopyGroupCopiesAtOnceWithTheLcdOff) {
    Machine m;
    m.lcd_off();
    group(m, kCopyTable, 0x02, kCopyRecords, kCopyGroup2);
    copy_sources(m);
    m.write(kQueueEnd, {0x08});
    caller_banks(m);
    m.regs(0x02, 1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(m.run(0x05B6));
    EXPECT_EQ(m.vram(0, 0x8000, 33), lits(32, 0x11) + V{0});
    EXPECT_EQ(m.vram(1, 0x8800, 17), lits(16, 0x21) + V{0});
    EXPECT_EQ(m.vram(0, 0x9C00, 17), lits(16, 0x31) + V{0});
    EXPECT_EQ(m.hram(kQueueEnd), 0x08) << "nothing queued";
    expect_caller_banks(m);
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
    };
    const V set1 = lits(512, 0x03), set2 = lits(512, 0x07);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (!k.lcd_on) m.lcd_off();
        m.put_rom(0x30, 0x5000, set1 + set2);
        // Two set records; bit 7 of the high byte is not part of the address.
        m.put_rom(0x3F, 0x5AFB, {0x30, 0xD0, 0x00, 0x30, 0x52, 0x00});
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
        EXPECT_EQ(m.wram(4, k.first, 512), set1);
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

TEST(GraphicsLoad, AreaListEntries) {
    Machine m;
    m.lcd_off();
    // A masked record to VRAM bank 1 9000, then a palette entry that ends the list.
    m.put_rom(0x04, 0x5828, {0xB1, 0x60, 0x00, 0x90, 0x01, 0x80, 0x00, 0x55});
    m.put_rom(0x31, 0x6000, {0x00, 0xFF, 0x66, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    m.put_rom(0x01, 0x6290 + 2 * 0x55, {0x00, 0x66});
    m.put_rom(0x01, 0x6600, {0x18, 0x00, 0x41}); // background palette 3 from 16:4100
    m.put_rom(0x16, 0x4100, lits(8, 0x51));
    m.map_bank(0x04);
    m.map_wram_bank(2);
    m.regs(0x99, 1, 2, 3, 4, 0x58, 0x28);
    ASSERT_TRUE(m.run(0x37D4));
    const V unit = V{1, 2, 3, 4, 5, 6, 7, 8} + repeat(8, 0x66);
    EXPECT_EQ(m.wram(7, 0xD800, 16), unit) << "unpacked in WRAM bank 7";
    EXPECT_EQ(m.vram(1, 0x9000, 16), unit);
    EXPECT_EQ(m.cpu().a, 0x80) << "more entries follow";
    EXPECT_EQ(m.cpu().h << 8 | m.cpu().l, 0x582E);
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    EXPECT_EQ(m.shadow_bank(), 0x04);
    EXPECT_EQ(m.mapped_bank(), 0x04);

    ASSERT_TRUE(m.run(0x37D4));
    EXPECT_EQ(m.wram(2, 0xDE98, 8), lits(8, 0x51));
    EXPECT_EQ(m.hram(0xFFA4), 0x08);
    EXPECT_EQ(m.cpu().a, 0x55) << "the last entry";
    EXPECT_EQ(m.cpu().h << 8 | m.cpu().l, 0x5830);
    EXPECT_EQ(m.shadow_bank(), 0x04);
    EXPECT_EQ(m.mapped_bank(), 0x04);
}

} // namespace
