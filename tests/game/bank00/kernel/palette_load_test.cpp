// Palette loading: header runs copied into the target buffer of WRAM bank 2
// and their palettes marked for the next upload, with the caller's banks
// and DE given back and nothing sent to the LCD yet.
#include "lcd/ppu.h"
#include "kernel_graphics.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using namespace kg;

// The table in bank 1 has one two-byte pointer per number. Number 0xBD is at 0x6290 + 0x17A =
// 0x640A, the last word before the headers at 0x640C.
constexpr uint16_t kHeaderTable = 0x6290, kHeaders = 0x640C;
// The buffer holds sixteen palettes of 8 bytes: the background's from here, the objects' from
// 0xDEC0.
constexpr uint16_t kTarget = 0xDE80;

// palette_data: every byte of bank 16 tells where it came from.
uint8_t palette_byte(uint16_t address) { return uint8_t(address ^ (address >> 8) * 7); }

// A source of 0xD000 or above lies in the target buffer itself; a lower one is an address in bank
// 0x16.
struct Copy {
    uint16_t destination, source;
    size_t bytes;
};

// A header is a control byte and a source address, low byte first. In the control byte, bit 7 says
// another header follows, bit 6 picks the object palettes, bits 3 to 5 give the first palette and
// bits 0 to 2 the count less one. So 0x94 goes on, starts at background palette 2 (0xDE90) and
// copies five palettes, 40 bytes.
struct Case {
    const char* what;
    uint8_t number;
    std::vector<uint8_t> headers;
    std::vector<Copy> copies;
    // Each bit requests one palette, and new bits are ORed in. Header 0x3A marks background
    // palettes 7, 0 and 1, so 0x02 becomes 0x83, while its 24 bytes run straight on from 0xDEB8
    // past 0xDEC0 and the object bits stay 0x44.
    uint8_t bg_before, obj_before, bg_after, obj_after;
};

TEST(PaletteLoad, HeadersFillTheTargetAndMarkTheirPalettes) {
    const Case cases[] = {
        {"one background palette", 0x00, {0x00, 0x00, 0x40}, {{0xDE80, 0x4000, 8}}, 0x00, 0x00, 0x01, 0x00},
        {"four headers of both kinds", 0x05,
         {0x80, 0x30, 0x48, 0x94, 0xB8, 0x5D, 0xC3, 0x40, 0x48, 0x62, 0x98, 0x5D},
         {{0xDE80, 0x4830, 8}, {0xDE90, 0x5DB8, 40}, {0xDEC0, 0x4840, 32}, {0xDEE0, 0x5D98, 24}}, 0x00, 0x00, 0x7D,
         0x7F},
        // Object palette 6 from background palette 4 of the target itself.
        {"a copy within the target", 0x57, {0x70, 0xA0, 0xDE}, {{0xDEF0, 0xDEA0, 8}}, 0x00, 0x00, 0x00, 0x40},
        {"bits already requested stay", 0x10, {0x8A, 0x00, 0x50, 0x78, 0x08, 0x50},
         {{0xDE88, 0x5000, 24}, {0xDEF8, 0x5008, 8}}, 0x81, 0x01, 0x8F, 0x81},
        {"palette 7 rotates round to 0 and 1, over bits requested already", 0x20, {0x3A, 0x00, 0x51},
         {{0xDEB8, 0x5100, 24}}, 0x02, 0x44, 0x83, 0x44},
        {"the last number reads the table's last word", 0xBD, {0x78, 0x50, 0x5E}, {{0xDEF8, 0x5E50, 8}}, 0x00, 0x00,
         0x00, 0x80},
    };
    // The data ends at 0x5E57, just far enough for the last case, which reads 8 bytes from 0x5E50.
    std::vector<uint8_t> data(0x1E58);
    for (size_t i = 0; i < data.size(); i++) data[i] = palette_byte(uint16_t(0x4000 + i));

    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_rom(0x16, 0x4000, data);
        m.put_rom(0x01, uint16_t(kHeaderTable + 2 * k.number), {uint8_t(kHeaders), uint8_t(kHeaders >> 8)});
        m.put_rom(0x01, kHeaders, k.headers);
        std::vector<uint8_t> target(0x80);
        // No two of the 128 bytes are equal, so a stray write or a copy from the wrong place in
        // the target shows up.
        for (size_t i = 0; i < target.size(); i++) target[i] = uint8_t(0xA0 + i);
        m.put_wram(2, kTarget, target);
        m.put_wram(2, 0xDF00, repeat(0x80, 0x5C)); // palette_current
        m.write(0xFFA4, {k.bg_before, k.obj_before});
        m.map_bank(0x09);
        m.map_wram_bank(5);
        m.regs(k.number, 1, 2, 0x34, 0x56, 7, 8);
        // The LCD's palette memory is saved before the run, to show afterwards that loading did
        // not touch it.
        const std::vector<uint8_t> lcd_bg(m.cpu().ppu->bg_palette_ram, m.cpu().ppu->bg_palette_ram + 64);
        ASSERT_TRUE(m.run(0x04E7));

        std::vector<uint8_t> expected = target;
        for (const Copy& c : k.copies)
            for (size_t i = 0; i < c.bytes; i++)
                expected[c.destination - kTarget + i] =
                    c.source >= 0xD000 ? target[c.source - kTarget + i] : palette_byte(uint16_t(c.source + i));
        EXPECT_EQ(m.wram(2, kTarget, 0x80), expected);
        EXPECT_EQ(m.hram(0xFFA4), k.bg_after);
        EXPECT_EQ(m.hram(0xFFA5), k.obj_after);
        EXPECT_EQ(m.wram(2, 0xDF00, 0x80), repeat(0x80, 0x5C)) << "palette_current waits for the frame end";
        EXPECT_EQ(std::vector<uint8_t>(m.cpu().ppu->bg_palette_ram, m.cpu().ppu->bg_palette_ram + 64), lcd_bg);
        EXPECT_EQ(m.shadow_bank(), 0x09);
        EXPECT_EQ(m.mapped_bank(), 0x09);
        EXPECT_EQ(m.wram_bank(), 5);
        EXPECT_EQ(m.cpu().d, 0x34);
        EXPECT_EQ(m.cpu().e, 0x56);
    }
}

// Each read names its bank in the shadow first, so a sound tick landing
// there maps it back: the table's word and every header in bank 1 (the
// second after a copy left bank 16), the palettes in bank 16.
TEST(PaletteLoad, HeadersUnderASoundTick) {
    // The timer counts up and overflows past 0xFF, so a lower start value ticks later: 0xF5 leaves
    // 11 counts, 0xA0 leaves 96. The values follow the routine's timing and must land in the read
    // named.
    struct Tick {
        const char* what;
        uint8_t tima, bank;
    } cases[] = {
        {"the table's word", 0xF5, 0x01},
        {"the first copy", 0xD6, 0x16},
        {"the second header", 0xBF, 0x01},
        {"the second copy", 0xA0, 0x16},
    };
    std::vector<uint8_t> data(0x1E58);
    for (size_t i = 0; i < data.size(); i++) data[i] = palette_byte(uint16_t(0x4000 + i));
    // Bit 7 of 0x80 leads on to the second header; 0x14 has it clear and ends the run.
    const std::vector<uint8_t> headers = {0x80, 0x30, 0x48, 0x14, 0xB8, 0x5D};
    for (const Tick& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_rom(0x16, 0x4000, data);
        m.put_rom(0x01, uint16_t(kHeaderTable + 2 * 0x05), {uint8_t(kHeaders), uint8_t(kHeaders >> 8)});
        m.put_rom(0x01, kHeaders, headers);
        m.put_wram(2, kTarget, repeat(0x80, 0xA0));
        m.map_bank(0x09);
        m.map_wram_bank(5);
        gbx::sound_tick_in(m, k.tima);
        m.regs(0x05, 1, 2, 0x34, 0x56, 7, 8);
        ASSERT_TRUE(m.run(0x04E7));
        const std::vector<gbx::Call> ticks = m.calls_of("func_0ce3");
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks[0].shadow, k.bank);
        // The gap from 0xDE88 to 0xDE8F, between the two copies, must keep its 0xA0 filling.
        std::vector<uint8_t> expected = repeat(0x80, 0xA0);
        for (size_t i = 0; i < 8; i++) expected[i] = palette_byte(uint16_t(0x4830 + i));
        for (size_t i = 0; i < 40; i++) expected[0x10 + i] = palette_byte(uint16_t(0x5DB8 + i));
        EXPECT_EQ(m.wram(2, kTarget, 0x80), expected);
        EXPECT_EQ(m.shadow_bank(), 0x09);
        EXPECT_EQ(m.mapped_bank(), 0x09);
    }
}

} // namespace
