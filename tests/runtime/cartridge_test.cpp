// Cartridge: mapper bank tables, the RAM window and the MBC3 clock.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "machine.h"
#include "runtime/time_base.h"

namespace {

using Writes = std::vector<std::pair<uint16_t, uint8_t>>;

// One mapper set-up: the writes are applied in order, then the banks seen at 0x4000 and 0x0000 are
// compared with the last two fields.
struct BankCase {
    const char* why;
    RomSpec rom;
    // True puts a second logo into the image, which changes how the MBC1 upper bits are wired.
    bool multicart_logo;
    Writes writes;
    uint16_t bank_4000, bank_0000;
};

constexpr uint64_t KiB = 1024;

// The header logo; a second copy at 256 KiB marks an MBC1 multicart.
constexpr uint8_t kLogo[48] = {0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83,
                               0x00, 0x0C, 0x00, 0x0D, 0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E,
                               0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99, 0xBB, 0xBB, 0x67, 0x63,
                               0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E};

// MBC1 joins the upper bits at bit 5: 1 and 5 give 0x20 | 5 = 0x25. A multicart joins them at bit
// 4 and drops bit 4 of the low register: 2 and 3 give 0x23. The step from 0 to 1 looks at all five
// bits, so 0x10 on a multicart escapes it and maps bank 0. Numbers beyond the image wrap: 0x3F in
// 32 banks is 31, and MBC5 bank 0x105 is 261 in 512 banks but 5 in 64.
const BankCase kBanks[] = {
    {"MBC1 0 selects 1", {0x01, 2048 * KiB}, false, {{0x2000, 0x00}}, 1, 0},
    {"MBC1 0x20 masks to 0, selects 1", {0x01, 2048 * KiB}, false, {{0x2000, 0x20}}, 1, 0},
    {"MBC1 upper bits in mode 0", {0x01, 2048 * KiB}, false, {{0x4000, 1}, {0x2000, 0x05}}, 0x25, 0},
    {"MBC1 mode 1 maps the upper bits at 0x0000", {0x01, 2048 * KiB}, false, {{0x6000, 1}, {0x4000, 1}, {0x2000, 5}},
     0x25, 0x20},
    {"MBC1 bank beyond a small image wraps", {0x03, 512 * KiB}, false, {{0x4000, 1}, {0x2000, 0x1F}}, 31, 0},
    {"MBC1 multicart: upper bits from bit 4", {0x01, 1024 * KiB}, true, {{0x4000, 1}, {0x2000, 0x12}}, 0x12, 0},
    {"MBC1 multicart: 0x10 keeps low bits 0", {0x01, 1024 * KiB}, true, {{0x4000, 0}, {0x2000, 0x10}}, 0, 0},
    {"MBC1 multicart mode 1", {0x01, 1024 * KiB}, true, {{0x6000, 1}, {0x4000, 2}, {0x2000, 3}}, 0x23, 0x20},
    {"MBC2 bank register at bit 8", {0x05, 256 * KiB}, false, {{0x0100, 0x0A}}, 10, 0},
    {"MBC2 bank 0 selects 1", {0x06, 256 * KiB}, false, {{0x0100, 0x00}}, 1, 0},
    {"MBC2 ignores 0x4000-0x7FFF", {0x05, 256 * KiB}, false, {{0x0100, 3}, {0x4100, 7}}, 3, 0},
    {"MBC2 RAM-enable address leaves the bank", {0x05, 256 * KiB}, false, {{0x0100, 3}, {0x0000, 7}}, 3, 0},
    {"MBC3 0 selects 1", {0x11, 2048 * KiB}, false, {{0x2000, 0x00}}, 1, 0},
    {"MBC3 seven bits", {0x13, 2048 * KiB}, false, {{0x2000, 0x85}}, 5, 0},
    {"MBC3 bank 127", {0x0F, 2048 * KiB}, false, {{0x2000, 0x7F}}, 127, 0},
    {"MBC5 bank 0 at 0x4000", {0x19, 1024 * KiB}, false, {{0x2000, 0x00}}, 0, 0},
    {"MBC5 ninth bit wraps in 64 banks", {0x1B, 1024 * KiB}, false, {{0x3000, 1}, {0x2000, 5}}, 5, 0},
    {"MBC5 ninth bit in 512 banks", {0x1E, 8192 * KiB}, false, {{0x3000, 1}, {0x2FFF, 5}}, 261, 0},
    {"no mapper: always bank 1", {0x00, 32 * KiB}, false, {{0x2000, 5}}, 1, 0},
    {"no mapper, one bank", {0x08, 16 * KiB}, false, {{0x2000, 5}}, 0, 0},
    {"other types: five-bit register", {0x0B, 128 * KiB}, false, {{0x2000, 3}}, 3, 0},
    {"other types: 0 selects 1", {0x0B, 128 * KiB}, false, {{0x2000, 0}}, 1, 0},
};

TEST(Cartridge, BankTables) {
    for (const auto& t : kBanks) {
        SCOPED_TRACE(t.why);
        Machine m(t.rom);
        if (t.multicart_logo) {
            // 0x40104 is the logo's place in the header, 0x104, counted from 256 KiB. The image
            // must be loaded again, since the multicart flag is decided from its contents at load
            // time.
            std::copy(std::begin(kLogo), std::end(kLogo), m.rom.begin() + 0x40104);
            m.load();
            ASSERT_EQ(m->mbc1_multicart, 1);
        } else {
            ASSERT_EQ(m->mbc1_multicart, 0);
        }
        for (auto [a, v] : t.writes) gb_write8(m.ctx, a, v);
        EXPECT_EQ(gb_resolve_rom_bank(m.ctx, 0x4000), t.bank_4000);
        EXPECT_EQ(gb_resolve_rom_bank(m.ctx, 0x7FFF), t.bank_4000);
        EXPECT_EQ(gb_resolve_rom_bank(m.ctx, 0x0000), t.bank_0000);
        // The images start each bank with the low byte of its number, so this checks the real read
        // path beside the resolver. Bank 261 reads as 5.
        EXPECT_EQ(gb_read8(m.ctx, 0x4000), (uint8_t)t.bank_4000);
        EXPECT_EQ(gb_read8(m.ctx, 0x0000), (uint8_t)t.bank_0000);
        uint64_t offset = 0;
        EXPECT_TRUE(gb_resolve_rom_offset(m.ctx, 0x4001, &offset));
        // The file offset follows from the wrapped bank: bank 0x25 gives 37 * 16384 + 1 = 606209.
        EXPECT_EQ(offset, t.bank_4000 * 16384ull + 1);
    }
}

TEST(Cartridge, RomOffsetBounds) {
    Machine m({0x00, 0x6000}); // one and a half banks
    // An arbitrary mark: the two failing calls below must return false and leave it untouched.
    uint64_t offset = 7;
    EXPECT_FALSE(gb_resolve_rom_offset(m.ctx, 0x8000, &offset));
    EXPECT_FALSE(gb_resolve_rom_offset(nullptr, 0x0000, &offset));
    EXPECT_EQ(offset, 7u);
    EXPECT_EQ(gb_resolve_rom_bank(m.ctx, 0xC000), 0);
    // Bank 1 modulo one whole bank is bank 0.
    EXPECT_TRUE(gb_resolve_rom_offset(m.ctx, 0x4100, &offset));
    // 0x4100 is 0x100 into the window, and the partial second bank does not count as a bank.
    EXPECT_EQ(offset, 0x100u);
}

TEST(Cartridge, RamSizes) {
    struct Case {
        // Header bytes for cartridge type and RAM size. The codes do not grow in order, as 4 means
        // 128 KiB and 5 means 64 KiB. An unknown code gives no RAM, and types 0x05 and 0x06 have
        // their built-in 512 cells whatever the code says.
        uint8_t type, code;
        uint64_t size;
    } cases[] = {{0x01, 0, 0}, {0x03, 1, 2 * KiB}, {0x03, 2, 8 * KiB}, {0x13, 3, 32 * KiB}, {0x1B, 4, 128 * KiB},
                 {0x1B, 5, 64 * KiB}, {0x1B, 6, 0}, {0x05, 0, 512}, {0x06, 3, 512}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.type * 256 + t.code);
        testing::internal::CaptureStderr();
        Machine m({t.type, 0x8000, t.code});
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(m->eram_size, t.size);
        // A size of zero must go with a null pointer, so either can serve as the test for missing
        // RAM.
        EXPECT_EQ(m->eram != nullptr, t.size != 0);
    }
}

TEST(Cartridge, RamWindow) {
    {
        SCOPED_TRACE("MBC1, disabled then enabled, bank 2 in mode 1");
        Machine m({0x03, 0x8000, 0x03});
        // RAM starts out disabled: the write is dropped and the read gives 0xFF.
        gb_write8(m.ctx, 0xA000, 0x11);
        EXPECT_EQ(gb_read8(m.ctx, 0xA000), 0xFF);
        EXPECT_EQ(m->eram[0], 0);
        gb_write8(m.ctx, 0x0000, 0x0A);
        // Mode 1 is what lets the register at 0x4000 choose the RAM bank on MBC1. In mode 0 the
        // window stays on bank 0.
        gb_write8(m.ctx, 0x6000, 1);
        gb_write8(m.ctx, 0x4000, 2);
        gb_write8(m.ctx, 0xA123, 0x5C);
        EXPECT_EQ(m->eram[2 * 8192 + 0x123], 0x5C);
        EXPECT_EQ(gb_read8(m.ctx, 0xA123), 0x5C);
        // Disabling hides the RAM from the bus, so the byte stored a moment ago reads as 0xFF.
        gb_write8(m.ctx, 0x0000, 0x00);
        EXPECT_EQ(gb_read8(m.ctx, 0xA123), 0xFF);
    }
    {
        SCOPED_TRACE("MBC5, 32 KiB, bank 5 lies beyond the RAM");
        Machine m({0x1B, 0x8000, 0x03});
        gb_write8(m.ctx, 0x0000, 0x0A);
        // 32 KiB are four banks, so bank 5 would start at 40960, past the end. The access is
        // dropped and not wrapped to bank 1, hence the scan of the whole RAM for a stray byte.
        gb_write8(m.ctx, 0x4000, 5);
        gb_write8(m.ctx, 0xA000, 0x42);
        EXPECT_EQ(gb_read8(m.ctx, 0xA000), 0xFF);
        for (uint64_t i = 0; i < m->eram_size; i++) ASSERT_EQ(m->eram[i], 0);
    }
    {
        SCOPED_TRACE("MBC2 nibbles, mirrored every 512 bytes");
        Machine m({0x06, 0x8000});
        gb_write8(m.ctx, 0x0000, 0x0A);
        // 0xA200 is 512 past the start and lands on cell 0 again. Just the low nibble of 0xAB is
        // kept, and the upper four bits read as 1, which gives 0xFB.
        gb_write8(m.ctx, 0xA200, 0xAB);
        EXPECT_EQ(m->eram[0], 0x0B);
        EXPECT_EQ(gb_read8(m.ctx, 0xA200), 0xFB);
        EXPECT_EQ(gb_read8(m.ctx, 0xA000), 0xFB);
    }
    {
        SCOPED_TRACE("other types never enable RAM");
        Machine m({0x0B, 0x8000, 0x02});
        gb_write8(m.ctx, 0x0000, 0x0A);
        gb_write8(m.ctx, 0xA000, 0x12);
        EXPECT_EQ(gb_read8(m.ctx, 0xA000), 0xFF);
    }
}

TEST(Cartridge, ClockRegistersAndLatch) {
    Machine m({0x10, 0x8000, 0x02});
    gb_write8(m.ctx, 0x0000, 0x0A);
    gb_write8(m.ctx, 0x4000, 0x08);
    // Reads of a clock register give the latched copy, while writes go to the running counter. The
    // two sides are therefore checked through different fields.
    m->rtc.latched_s = 33;
    EXPECT_EQ(gb_read8(m.ctx, 0xA000), 33);
    // Values out of range are reduced modulo the unit: 75 seconds become 15, and 30 hours become
    // 6.
    gb_write8(m.ctx, 0xA000, 75);
    EXPECT_EQ(m->rtc.s, 15);
    gb_write8(m.ctx, 0x4000, 0x0A);
    gb_write8(m.ctx, 0xA000, 30);
    EXPECT_EQ(m->rtc.h, 6);
    m->rtc.latched_h = 0x11;
    gb_write8(m.ctx, 0x4000, 0x0D); // not a register number: ignored
    EXPECT_EQ(gb_read8(m.ctx, 0xA000), 0x11);
    // Forced past the bus, which refused this number above, to check that the read side answers
    // 0xFF for it as well.
    m->rtc_reg = 0x0D;
    EXPECT_EQ(gb_read8(m.ctx, 0xA000), 0xFF);
    gb_write8(m.ctx, 0x4000, 0x0C);
    // Bit 6 of the upper day register is the halt bit, and writing it stops the clock at once. The
    // latch rows below rely on that for a steady minute count.
    gb_write8(m.ctx, 0xA000, 0x40);
    EXPECT_EQ(m->rtc.active, 0);
    gb_write8(m.ctx, 0x4000, 0x00); // back to RAM bank 0
    gb_write8(m.ctx, 0xA000, 0x99);
    EXPECT_EQ(m->eram[0], 0x99);

    struct Latch {
        const char* why;
        // Bytes written to 0x6000 in turn. A latch needs a 00 directly followed by a 01, with the
        // 00 arming it just once.
        std::vector<uint8_t> sequence;
        bool latched;
    } latches[] = {
        {"00 01 latches", {0x00, 0x01}, true},
        {"01 01 does not", {0x01, 0x01}, false},
        {"00 00 01: the second 00 disarms", {0x00, 0x00, 0x01}, false},
        {"00 02 01 does not", {0x00, 0x02, 0x01}, false},
    };
    for (const auto& t : latches) {
        SCOPED_TRACE(t.why);
        // State and copy are reset by hand, since all rows share one machine and an earlier latch
        // would leave 42 behind.
        m->rtc.latch_state = 0;
        m->rtc.latched_m = 0;
        m->rtc.m = 42;
        for (uint8_t v : t.sequence) gb_write8(m.ctx, 0x6000, v);
        EXPECT_EQ(m->rtc.latched_m, t.latched ? 42 : 0);
    }
}

TEST(Cartridge, ClockRollsOverOnTicks) {
    struct Case {
        const char* why;
        uint8_t type;
        bool running;
        uint8_t s, m, h, dl, dh;
        // State expected one second later. Bit 0 of dh is the ninth day bit, bit 6 the halt and
        // bit 7 the carry. Day 511 rolls to 0 and sets the carry, so 0x3F turns into 0x3E | 0x80 =
        // 0xBE.
        uint8_t es, em, eh, edl, edh;
    } cases[] = {
        {"23:59:59 day 511 rolls to day 0 with carry", 0x10, true, 59, 59, 23, 0xFF, 0x41 & 0x01, 0, 0, 0, 0, 0x80},
        {"carry keeps the other bits", 0x0F, true, 59, 59, 23, 0xFF, 0x01 | 0x3E, 0, 0, 0, 0, 0xBE},
        {"day 255 carries into bit 8", 0x10, true, 59, 59, 23, 0xFF, 0x00, 0, 0, 0, 0, 0x01},
        {"a minute", 0x10, true, 59, 7, 1, 3, 0, 0, 8, 1, 3, 0},
        {"halted clock stands", 0x10, false, 10, 0, 0, 0, 0x40, 10, 0, 0, 0, 0x40},
        {"no timer on type 0x13", 0x13, true, 10, 0, 0, 0, 0, 10, 0, 0, 0, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m({t.type, 0x8000, 0x00});
        auto& r = m->rtc;
        r.s = t.s, r.m = t.m, r.h = t.h, r.dl = t.dl, r.dh = t.dh;
        r.active = t.running;
        // A mark in the latched copy: ticking must move the running counters alone.
        r.latched_s = 0x77;
        // 0x400000 cycles are one second at normal speed. Stopping 4 short proves that the second
        // is not counted early, and the last 4 cycles then bring the whole chain of carries.
        gb_tick(m.ctx, 0x400000 - 4);
        EXPECT_EQ(r.s, t.s);
        gb_tick(m.ctx, 4);
        EXPECT_EQ(r.s, t.es);
        EXPECT_EQ(r.m, t.em);
        EXPECT_EQ(r.h, t.eh);
        EXPECT_EQ(r.dl, t.edl);
        EXPECT_EQ(r.dh, t.edh);
        EXPECT_EQ(r.latched_s, 0x77);
    }
}

TEST(Cartridge, ClockBulkAdvance) {
    Machine m({0x10, 0x8000, 0x00});
    // 90061 = 86400 + 3600 + 60 + 1, which is one of each unit. Unlike ticking, the bulk call also
    // refreshes the latched copy.
    gb_rtc_advance_seconds(m.ctx, 90061);
    auto& r = m->rtc;
    EXPECT_EQ(r.s, 1);
    EXPECT_EQ(r.m, 1);
    EXPECT_EQ(r.h, 1);
    EXPECT_EQ(r.dl, 1);
    EXPECT_EQ(r.dh, 0);
    EXPECT_EQ(r.latched_h, 1);
    EXPECT_EQ(r.latched_dl, 1);
    // 600 days: day counter wraps past 511 and the carry sticks.
    gb_rtc_advance_seconds(m.ctx, 599ull * 86400);
    // One day is already on the clock, so 599 more make 600, and 600 - 512 = 88 stays in the
    // nine-bit counter.
    EXPECT_EQ((r.dh & 1) * 256 + r.dl, 600 - 512);
    EXPECT_EQ(r.dh & 0x80, 0x80);
    EXPECT_EQ(r.active, 1);
    // The halt bit is set behind the clock's back, with the active flag still 1. The next bulk
    // call must bring the flag into line and keep both halt and carry.
    r.dh |= 0x40;
    gb_rtc_advance_seconds(m.ctx, 1);
    EXPECT_EQ(r.active, 0);
    EXPECT_EQ(r.dh & 0xC0, 0xC0);
}

TEST(Cartridge, DoubleSpeedClockKeepsRealTime) {
    Machine m({0x10, 0x8000, 0x00}, 1);
    m->cgb_double_speed = 1;
    // At double speed the CPU runs through twice the cycles in a second, so this amount must count
    // as one second and not two.
    gb_tick(m.ctx, 2 * 0x400000);
    EXPECT_EQ(m->rtc.s, 1);
}

} // namespace
