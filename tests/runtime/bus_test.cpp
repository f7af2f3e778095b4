// Memory bus: the I/O register table, P1, VRAM/OAM access rules, echo RAM
// and the OAM DMA bus conflict.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lcd/ppu.h"
#include "machine.h"
#include "runtime/time_base.h"

namespace {

// COMPAT is the CGB model with its compatibility flag set, so the table test builds it as model 1
// plus the flag. DMG is the sole flavour that gets model 0.
enum Flavour { DMG, CGB, COMPAT };

struct IoCase {
    const char* why;
    Flavour flavour;
    uint16_t address;
    // An int rather than a byte, so that 0x00 and 0xFF both stay usable as written values beside
    // the -1 marker.
    int write; // -1: no write
    uint8_t read;
};

// Expected values are the stored bits with the unused bits read as 1. IF written 0x13 gives 0x13 |
// 0xE0 = 0xF3. SVBK shows the bank in use and not the byte written: 0x0A keeps its low three bits,
// 2, and reads 0xF8 | 2 = 0xFA, while 0 turns into bank 1 and reads 0xF9. A register that the
// flavour does not have reads 0xFF whatever was written.
const IoCase kIo[] = {
    {"IF keeps five bits, reads the rest as 1", DMG, 0xFF0F, 0x13, 0xF3},
    {"IF cleared", DMG, 0xFF0F, 0x00, 0xE0},
    {"SC on DMG", DMG, 0xFF02, 0x00, 0x7E},
    {"SC on CGB", CGB, 0xFF02, 0x00, 0x7C},
    {"TAC stored as written", DMG, 0xFF07, 0xF8, 0xF8},
    {"DIV write clears it", DMG, 0xFF04, 0x55, 0x00},
    {"IE all eight bits", DMG, 0xFFFF, 0xFF, 0xFF},
    {"KEY1 in CGB mode", CGB, 0xFF4D, 0x01, 0x7F},
    {"KEY1 request bit only", CGB, 0xFF4D, 0xFE, 0x7E},
    {"KEY1 in compatibility mode", COMPAT, 0xFF4D, 0x01, 0xFF},
    {"KEY1 on DMG", DMG, 0xFF4D, 0x01, 0xFF},
    {"VBK bank 1", CGB, 0xFF4F, 0xFF, 0xFF},
    {"VBK bank 0", CGB, 0xFF4F, 0xFE, 0xFE},
    {"VBK on DMG", DMG, 0xFF4F, 0x01, 0xFF},
    {"SVBK 0 selects 1", CGB, 0xFF70, 0x00, 0xF9},
    {"SVBK 0x0A selects 2", CGB, 0xFF70, 0x0A, 0xFA},
    {"SVBK in compatibility mode", COMPAT, 0xFF70, 0x02, 0xFF},
    {"SVBK on DMG", DMG, 0xFF70, 0x02, 0xFF},
    {"HDMA1 raw", CGB, 0xFF51, 0x12, 0x12},
    {"HDMA2 low nibble dropped", CGB, 0xFF52, 0x3F, 0x30},
    {"HDMA3 five bits", CGB, 0xFF53, 0xFF, 0x1F},
    {"HDMA4 low nibble dropped", CGB, 0xFF54, 0x3F, 0x30},
    {"HDMA1 on DMG", DMG, 0xFF51, 0x12, 0xFF},
    {"HDMA5 on DMG", DMG, 0xFF55, -1, 0xFF},
    {"HDMA5 idle in CGB mode", CGB, 0xFF55, -1, 0xFF},
    {"RP in CGB mode", CGB, 0xFF56, 0x01, 0x3E},
    {"RP in compatibility mode", COMPAT, 0xFF56, 0x01, 0xFF},
    {"OPRI set", CGB, 0xFF6C, 0x01, 0xFF},
    {"OPRI clear", CGB, 0xFF6C, 0x00, 0xFE},
    {"OPRI on DMG", DMG, 0xFF6C, 0x00, 0xFF},
    {"FF72 on the CGB model", COMPAT, 0xFF72, 0x5A, 0x5A},
    {"FF72 on DMG", DMG, 0xFF72, 0x5A, 0xFF},
    {"FF74 in CGB mode", CGB, 0xFF74, 0x5A, 0x5A},
    {"FF74 in compatibility mode", COMPAT, 0xFF74, 0x5A, 0xFF},
    {"FF75 keeps bits 4-6", CGB, 0xFF75, 0x00, 0x8F},
    {"FF75 all", CGB, 0xFF75, 0xFF, 0xFF},
    {"FF75 on DMG", DMG, 0xFF75, 0x00, 0xFF},
    {"PCM12 without a sound unit", CGB, 0xFF76, 0x12, 0x00},
    {"PCM12 on DMG", DMG, 0xFF76, -1, 0xFF},
    {"sound register without a sound unit", DMG, 0xFF12, 0x12, 0xFF},
    {"wave RAM without a sound unit", CGB, 0xFF30, 0x12, 0xFF},
    {"NR52 without a sound unit: powered, every channel off", DMG, 0xFF26, 0x00, 0xF0},
    {"NR52 without a sound unit on the CGB", CGB, 0xFF26, 0x8F, 0xF0},
    {"unused registers are plain bytes", DMG, 0xFF03, 0x12, 0x12},
    {"FF50 is a plain byte", CGB, 0xFF50, 0x34, 0x34},
    {"SCY through the LCD unit", DMG, 0xFF42, 0x33, 0x33},
    {"LY ignores writes", CGB, 0xFF44, 0x00, 0x91},
    {"HRAM", DMG, 0xFF80, 0x77, 0x77},
};

TEST(Bus, IoRegisterTable) {
    for (const auto& t : kIo) {
        SCOPED_TRACE(t.why);
        // A fresh machine per row keeps a bank or speed write of one row out of the next, so rows
        // can be added or moved freely.
        Machine m({}, t.flavour == DMG ? 0 : 1, t.flavour == COMPAT);
        if (t.write >= 0) gb_write8(m.ctx, t.address, (uint8_t)t.write);
        EXPECT_EQ(gb_read8(m.ctx, t.address), t.read);
    }
}

// A sound driver stops the wave channel and waits for NR52 to show it off
// before it loads a new pattern; without a sound unit the wait must end.
TEST(Bus, WaveChannelWaitEndsWithoutASoundUnit) {
    Machine m;
    ASSERT_EQ(m->apu, nullptr);
    // The jump offset 0xFA is -6 from 0x0109, which leads back to the NR52 read at 0x0103. NR52
    // reads 0xF0 here, so the AND with 4 gives zero and the loop is left on its first pass.
    m.rom_code(0x0100, {0xAF, 0xE0, 0x1A,       // xor a; ldh [NR30],a
                        0xF0, 0x26, 0xE6, 0x04, // wait: ldh a,[NR52]; and 4
                        0x20, 0xFA,             //       jr nz,wait
                        0x18, 0xFE});           // done: jr done
    // Far more than the few dozen cycles the code needs. The closing jump to itself then holds pc
    // at 0x0109, whereas an endless wait would leave pc between 0x0103 and 0x0107.
    gb_run_cycles(m.ctx, 1000);
    EXPECT_EQ(m->pc, 0x0109);
}

TEST(Bus, BankRegistersTakeEffect) {
    Machine m({}, 1);
    gb_write8(m.ctx, 0xFF70, 0x03);
    gb_write8(m.ctx, 0xD123, 0x44);
    // Looks into the array behind the bus: bank 3 starts at 3 * 4096, and 0xD123 lies 0x123 into
    // the switched window.
    EXPECT_EQ(m->wram[3 * 4096 + 0x123], 0x44);
    gb_write8(m.ctx, 0xFF4F, 0x01);
    gb_write8(m.ctx, 0x8001, 0x55);
    EXPECT_EQ(m->vram[8192 + 1], 0x55);
    // The four HDMA bytes form two addresses. The source loses its low nibble, 0xC12F to 0xC120.
    // The destination keeps five bits of the high byte and is placed in VRAM: 0x81 gives 0x01,
    // 0x4F gives 0x40, together 0x8140.
    gb_write8(m.ctx, 0xFF51, 0xC1);
    gb_write8(m.ctx, 0xFF52, 0x2F);
    gb_write8(m.ctx, 0xFF53, 0x81);
    gb_write8(m.ctx, 0xFF54, 0x4F);
    EXPECT_EQ(m->hdma.source, 0xC120);
    EXPECT_EQ(m->hdma.dest, 0x8140);
}

TEST(Bus, JoypadRegister) {
    struct Case {
        // Lines are active low, in the select bits as in the keys: a 0 in bit 4 selects the d-pad,
        // a 0 in bit 5 the buttons. The read is 0xC0 | select | the selected low nibbles ANDed.
        // Select 0x20 with Right held gives 0xC0 | 0x20 | 0x0E = 0xEE. With both groups selected,
        // Right and A share bit 0 and look like one key.
        uint8_t select, dpad, buttons, read;
    } cases[] = {
        {0x20, 0xFE, 0xFF, 0xEE}, // d-pad selected, Right held
        {0x30, 0xFE, 0xFE, 0xFF}, // nothing selected
        {0x00, 0xFE, 0xFE, 0xCE}, // both selected, Right and A held
        {0x10, 0xFF, 0xF7, 0xD7}, // buttons selected, Start held
    };
    for (const auto& t : cases) {
        Machine m;
        uint8_t source[2] = {t.dpad, t.buttons};
        m->joypad_source = source;
        gb_write8(m.ctx, 0xFF00, t.select);
        EXPECT_EQ(gb_read8(m.ctx, 0xFF00), t.read);
        // Without a source pointer the register falls back to the two globals, and the select bits
        // written before still apply. Clearing it also matters because the array goes out of scope
        // before the machine does.
        m->joypad_source = nullptr;
        g_joypad_dpad = t.dpad;
        g_joypad_buttons = t.buttons;
        EXPECT_EQ(gb_read8(m.ctx, 0xFF00), t.read);
        // The globals outlive the machine, so they go back to "nothing held" for whatever test
        // runs next.
        g_joypad_dpad = g_joypad_buttons = 0xFF;
    }
}

// The LCD unit's two modes decide VRAM and OAM access; without an LCD unit
// the STAT byte does.
TEST(Bus, VideoMemoryAccessRules) {
    struct Case {
        const char* why;
        bool lcd_unit;
        // The mode the unit is really in and the one STAT shows can differ for a few cycles. In
        // the rows below, VRAM reads fail if either is 3, but VRAM writes fail only if the shown
        // one is 3. OAM reads fail if either is 2 or 3. OAM writes pass in both rows where STAT
        // lags behind a unit already in mode 2 or 3.
        uint32_t mode;
        uint8_t visible, stat;
        bool vram_read, vram_write, oam_read, oam_write;
    } cases[] = {
        {"VBlank", true, 1, 1, 1, true, true, true, true},
        {"drawing", true, 3, 3, 3, false, false, false, false},
        {"drawing, STAT still shows 2", true, 3, 2, 2, false, true, false, true},
        {"OAM scan", true, 2, 2, 2, true, true, false, false},
        {"OAM scan, STAT still shows 0", true, 2, 0, 0, true, true, false, true},
        {"HBlank, STAT still shows 3", true, 0, 3, 3, false, false, false, false},
        {"no LCD unit, mode 3", false, 0, 0, 3, false, false, false, false},
        {"no LCD unit, mode 2", false, 0, 0, 2, true, true, false, false},
        {"no LCD unit, mode 0", false, 0, 0, 0, true, true, true, true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m;
        if (!t.lcd_unit) {
            std::free(m->ppu);
            // A null pointer is what marks a machine without an LCD unit, and it also keeps the
            // context from using the freed block.
            m->ppu = nullptr;
        } else {
            m->ppu->mode = t.mode;
            m->ppu->visible_mode = t.visible;
        }
        m->io[GB_IO_STAT] = (uint8_t)(0x80 | t.stat);
        // Seeded past the bus, because a bus write would itself be refused in the blocked rows.
        // The values written later differ from the seeds, so a refused write shows up as an
        // unchanged seed.
        m->vram[0x10] = 0x5A;
        m->oam[0x10] = 0xA5;
        EXPECT_EQ(gb_read8(m.ctx, 0x8010), t.vram_read ? 0x5A : 0xFF);
        EXPECT_EQ(gb_read8(m.ctx, 0xFE10), t.oam_read ? 0xA5 : 0xFF);
        gb_write8(m.ctx, 0x8010, 0x01);
        gb_write8(m.ctx, 0xFE10, 0x02);
        EXPECT_EQ(m->vram[0x10], t.vram_write ? 0x01 : 0x5A);
        EXPECT_EQ(m->oam[0x10], t.oam_write ? 0x02 : 0xA5);
        // The unusable area after OAM reads 0xFF in all rows, whatever the mode.
        EXPECT_EQ(gb_read8(m.ctx, 0xFEA0), 0xFF);
    }
}

TEST(Bus, EchoRamAndWordAccess) {
    Machine m;
    gb_write8(m.ctx, 0xE005, 0x12);
    EXPECT_EQ(m->wram[5], 0x12);
    EXPECT_EQ(gb_read8(m.ctx, 0xE005), 0x12);
    // The last echo address: 0xFDFF - 0x2000 = 0xDDFF.
    gb_write8(m.ctx, 0xFDFF, 0x34);
    EXPECT_EQ(gb_read8(m.ctx, 0xDDFF), 0x34);
    m.rom[0] = 0xAB;
    m.load();
    // IE supplies the low byte of the word at 0xFFFF. The high byte's address wraps round to
    // 0x0000, where the image holds 0xAB.
    gb_write8(m.ctx, 0xFFFF, 0x1F);
    EXPECT_EQ(gb_read16(m.ctx, 0xFFFF), 0xAB1F);
    gb_write16(m.ctx, 0xC010, 0xBEEF);
    EXPECT_EQ(m->wram[0x10], 0xEF);
    EXPECT_EQ(m->wram[0x11], 0xBE);
}

// Start an OAM DMA from page 0xC1 and let it copy `bytes` bytes.
void start_dma(Machine& m, int bytes) {
    // The values run from 0x40 to 0xDF, all different and none of them 0x00 or 0xFF, so a byte
    // seen during a conflict names its position and can't be taken for open bus or untouched
    // memory.
    for (int i = 0; i < 160; i++) m->wram[0x100 + i] = (uint8_t)(0x40 + i);
    gb_write8(m.ctx, 0xFF46, 0xC1);
    // The transfer starts after 8 cycles and then takes 4 a byte, so 5 bytes need 28 cycles and
    // leave the fifth one, 0x44, on the bus.
    gb_tick(m.ctx, 8 + 4u * bytes);
}

TEST(Bus, OamDmaConflictOnDmg) {
    Machine m;
    m->vram[0] = 0x99;
    start_dma(m, 5);
    ASSERT_TRUE(m->dma.active);
    ASSERT_EQ(m->dma.progress, 5);
    EXPECT_EQ(gb_read8(m.ctx, 0xD123), 0x44); // the byte copied last, from 0xC104
    EXPECT_EQ(gb_read8(m.ctx, 0xE005), 0x44); // echo is on the same bus
    EXPECT_EQ(gb_read8(m.ctx, 0x0000), 0x44); // ROM too
    EXPECT_EQ(gb_read8(m.ctx, 0x8000), 0x99); // the video bus is free
    EXPECT_EQ(gb_read8(m.ctx, 0xFF44), 0xFF);
    EXPECT_EQ(gb_read8(m.ctx, 0xFE00), 0xFF);
    gb_write8(m.ctx, 0xFF80, 0x21);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF80), 0x21);
    // A write to the occupied bus is lost. The source pattern starts at 0xC100, so this cell still
    // holds its initial zero.
    gb_write8(m.ctx, 0xC000, 0x77);
    EXPECT_EQ(m->wram[0], 0x00);
    // 640 cycles cover the 155 bytes left, which need 620. The full check of OAM afterwards shows
    // that the CPU accesses in between did not disturb the copy.
    gb_tick(m.ctx, 640);
    EXPECT_FALSE(m->dma.active);
    for (int i = 0; i < 160; i++) ASSERT_EQ(m->oam[i], 0x40 + i);
}

TEST(Bus, OamDmaConflictOnCgb) {
    Machine m({}, 1);
    // First byte of bank 1, visible at 0x4000, to prove that the cartridge stays readable while
    // work RAM is busy.
    m.rom[0x4000] = 0x3C;
    m.load();
    start_dma(m, 5);
    // Unlike on DMG, a conflicting read gives 0xFF here and not the byte in transfer.
    EXPECT_EQ(gb_read8(m.ctx, 0xC000), 0xFF);
    EXPECT_EQ(gb_read8(m.ctx, 0xFE00), 0x40); // OAM is not behind the transfer
    EXPECT_EQ(gb_read8(m.ctx, 0x4000), 0x3C); // the cartridge bus is free
    EXPECT_EQ(gb_read8(m.ctx, 0xFF44), 0x91);
}

TEST(Bus, OamDmaConflictStartsLateInTheDelay) {
    Machine m;
    m->wram[0x20] = 0x66;
    gb_write8(m.ctx, 0xFF46, 0xC1);
    // Two cycles into the start delay work RAM still answers. At four the block begins, although
    // the first byte has yet to move.
    gb_tick(m.ctx, 2);
    EXPECT_EQ(gb_read8(m.ctx, 0xC020), 0x66);
    gb_tick(m.ctx, 2);
    EXPECT_EQ(gb_read8(m.ctx, 0xC020), 0xFF); // nothing copied yet
    EXPECT_TRUE(gb_oam_dma_blocks_cpu_addr(m.ctx, 0xC020));
    // The DMA register itself stays reachable during a transfer, and a null context counts as not
    // blocked.
    EXPECT_FALSE(gb_oam_dma_blocks_cpu_addr(m.ctx, 0xFF46));
    EXPECT_FALSE(gb_oam_dma_blocks_cpu_addr(nullptr, 0xC020));
}

// The bytes of a work RAM page land whole however the transfer's time is
// cut: the switched bank of a D page, and calls that end inside a byte's
// four cycles.
TEST(Bus, OamDmaCopiesTheWorkRamPageItNames) {
    struct Case {
        uint8_t page;
        uint32_t call; // CPU cycles a call
    } const cases[] = {{0xC1, 648}, {0xC1, 3}, {0xD2, 648}, {0xD2, 7}, {0xDF, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.page) << " " << std::dec << c.call);
        Machine m({}, 1);
        m.load();
        // The term i * 5 repeats every 256 bytes, so without i >> 12 all banks would look alike
        // and a copy from the wrong bank would pass.
        for (int i = 0; i < 0x8000; i++) m->wram[i] = (uint8_t)(i * 5 + (i >> 12));
        gb_write8(m.ctx, 0xFF70, 3);
        gb_write8(m.ctx, 0xFF46, c.page);
        // 648 is 8 + 160 * 4, the whole transfer. Calls of 7 cycles overshoot to 651 and calls of
        // 13 to 650, which must do no harm.
        for (uint32_t done = 0; done < 648; done += c.call) gb_tick(m.ctx, c.call);
        EXPECT_FALSE(m->dma.active);
        // 0xC1 starts at 256 in the fixed bank. 0xD2 starts at 3 * 4096 + 2 * 256 = 12800, as SVBK
        // was set to 3 above.
        const unsigned from = c.page < 0xD0 ? (c.page - 0xC0) * 256u : 3 * 4096u + (c.page - 0xD0) * 256u;
        for (int i = 0; i < 160; i++) ASSERT_EQ(m->oam[i], m->wram[from + i]) << i;
    }
}

TEST(Bus, DmaFromVideoPageBlocksTheVideoBus) {
    Machine m;
    gb_write8(m.ctx, 0xFF46, 0x80);
    // Start delay plus one byte. With a VRAM source the video bus is taken and work RAM stays
    // free, the reverse of a work RAM source.
    gb_tick(m.ctx, 12);
    EXPECT_TRUE(gb_oam_dma_blocks_cpu_addr(m.ctx, 0x9000));
    EXPECT_FALSE(gb_oam_dma_blocks_cpu_addr(m.ctx, 0xC000));
    EXPECT_TRUE(gb_oam_dma_blocks_cpu_addr(m.ctx, 0xFF0F));
}

} // namespace
