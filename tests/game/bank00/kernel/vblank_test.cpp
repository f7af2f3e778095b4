// The VBlank handler entered through its vector with the LCD off (so VRAM,
// OAM and palettes take every write): lag frames, a finished frame with a
// queue of every job kind, the palette upload and the 256-byte copy.
#include "kernel_core.h"

#include <algorithm>

#include "lcd/ppu.h"

namespace {

using kc::Machine;

// Registers the vector saves: the handler must give all of them back.
void registers(Machine& m) {
    m.regs(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE);
    m.flags(true, false, true, false);
}

void expect_registers(const Machine& m, const char* what) {
    EXPECT_EQ(m.t()->a, 0x12) << what;
    EXPECT_EQ(m.bc(), 0x3456) << what;
    EXPECT_EQ(m.de(), 0x789A) << what;
    EXPECT_EQ(m.hl(), 0xBCDE) << what;
    EXPECT_TRUE(m.t()->f_z && !m.t()->f_n && m.t()->f_h && !m.t()->f_c) << what;
    EXPECT_EQ(m.t()->sp, kc::kStack) << what;
    EXPECT_EQ(m.t()->ime, 1) << what;
}

// Common state: LCD off, display registers to load, a game bank in the
// shadow and another in the register, one queued job, dirty palettes and a
// shadow OAM, so that a lag frame can be seen to leave them alone.
void prepare(Machine& m, uint8_t frame_ready, uint8_t irq_status) {
    m.oam_dma_in_hram();
    m.write(0xFF40, {0x11});
    m.write(0xC497, {0x11, 0x21, 0x22, 0x23, 0x24, 0x25});
    m.write(0xC48B, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36});
    m.write(0xC491, std::vector<uint8_t>(6, 0));
    m.write(0xC49F, {0x41, 0x42, 0x43});
    m.write(0xC4A5, {0, 0, 0});
    m.write(0xC49D, {frame_ready});
    m.write(0xFF9B, {4});
    m.write(0xFF99, {0, 1});
    m.write(0xFFB5, {irq_status});
    m.write(0xFFD8, {0x39});
    m.write(0xFF97, {6});
    m.map_rom_bank(2);
    m.write(0xFFA4, {0x01, 0x00});
    std::vector<uint8_t> oam(0xA0);
    for (int i = 0; i < 0xA0; i++) oam[i] = uint8_t(0x80 + i);
    m.write(0xCB00, oam);
    m.write(0xC400, {0x00, 0x00, 0x00, 0x9C, 0x01, 0xEE}); // copy one byte to 9C00
    m.write(0xFFA3, {0x06});
    registers(m);
}

TEST(KernelVblank, LagFrameLoadsOnlyTheMainRegisters) {
    struct Case {
        const char* what;
        uint8_t frame_ready, irq_status, bank_after;
    } cases[] = {
        {"first lag frame", 0x00, 0x00, 6},
        {"later lag frame", 0x05, 0x00, 6},
        {"in the sound tick: the driver's bank", 0x00, 0x01, 0x39},
    };
    for (const Case& c : cases) {
        Machine m;
        prepare(m, c.frame_ready, c.irq_status);
        gbx::Result r = m.call(0x0040);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        expect_registers(m, c.what);
        const uint16_t regs[] = {0xFF40, 0xFF42, 0xFF43, 0xFF4A, 0xFF4B, 0xFF45};
        for (int i = 0; i < 6; i++) EXPECT_EQ(m.read(regs[i]), i == 0 ? 0x11 : 0x20 + i) << c.what << " " << i;
        EXPECT_EQ(m.read(0xFF99), 4) << c.what;
        EXPECT_EQ(m.read(0xFF9A), 0) << c.what;
        EXPECT_EQ(m.read(0xC49D), c.frame_ready + 1) << c.what;
        EXPECT_EQ(m.read(0xFFB5), c.irq_status) << c.what;
        EXPECT_EQ(m.t()->rom_bank, c.bank_after) << c.what;
        EXPECT_EQ(m.read(0xFF97), 6) << c.what;
        // Nothing of the finished-frame path.
        EXPECT_EQ(m.read(0xFFA3), 6) << c.what;
        EXPECT_EQ(m.t()->vram[0x1C00], 0) << c.what;
        EXPECT_EQ(m.read(0xFFA4), 1) << c.what;
        EXPECT_EQ(m.t()->oam[0], 0) << c.what;
        EXPECT_EQ(m.read(0xC491), 0) << c.what;
        EXPECT_EQ(m.read(0xC4A5), 0) << c.what;
    }
}

// A finished frame: split sets, the queue (a column job, whose bank 4 the
// call job after it still runs in, a copy, a tile block and an HDMA copy),
// the palettes and the OAM DMA; VBK, SVBK and the game's bank come back.
TEST(KernelVblank, FinishedFrameRunsTheQueue) {
    Machine m;
    prepare(m, 0xFF, 0x00);
    std::vector<uint8_t> column(32), wram3(16);
    for (int i = 0; i < 32; i++) column[i] = uint8_t(0x60 + i);
    for (int i = 0; i < 16; i++) wram3[i] = uint8_t(0xD0 + i);
    m.write(0xCD40, column);
    m.map_wram_bank(2);
    std::vector<uint8_t> palettes(0x80);
    for (int i = 0; i < 0x80; i++) palettes[i] = uint8_t(i + 1);
    m.write(0xDF00, palettes);
    m.map_wram_bank(3);
    m.write(0xD000, wram3);
    m.map_wram_bank(5);
    m.write(0xFF4F, {1});
    m.write(0xFFA4, {0x81, 0x02});
    m.write(0xC400, {
                        0x12, 0x01, 0x40, 0x2E, 0x40,                                  // column 1 from CD40, VBK 1
                        0x1A, 0xFF, 0x6C,                                              // call 6CFF
                        0x00, 0x00, 0x00, 0x9C, 0x03, 0xA1, 0xA2, 0xA3,                // copy 3 bytes to 9C00
                        0x29, 0x04, 0x9A, 1, 2, 0x24, 3, 4, 5, 6, 0x24, 7, 8,          // tile block at 9A04
                        0x5D, 0x03, 0xD0, 0x00, 0x00, 0x88, 0x00, 0x00,                // HDMA 16 bytes D000 -> 8800
                        0x4B, 0x01, 0x10, 0x9C, 0x02, 0xB1, 0xB2,                      // copy 2 bytes to 9C10, VBK 1
                    });
    m.write(0xFFA3, {0x2C});
    const std::vector<uint8_t> bg_before(m.t()->ppu->bg_palette_ram, m.t()->ppu->bg_palette_ram + 64);
    const std::vector<uint8_t> obj_before(m.t()->ppu->obj_palette_ram, m.t()->ppu->obj_palette_ram + 64);
    for (const char* name : {"func_04_45c0", "func_04_402e", "func_04_6cff"}) m.watch(name);
    gbx::Result r = m.call(0x0040);
    ASSERT_TRUE(r.ok) << r.failure;
    expect_registers(m, "finished frame");
    const GBContext* x = m.t();
    // The column job and its copy, and the call job's routine (the variant-room
    // test of bank 4) in the bank the column job left mapped.
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_04_45c0", "func_04_402e", "func_04_6cff"}));
    EXPECT_EQ(m.calls_of("func_04_6cff").at(0).rom_bank, 4);
    for (int row = 0; row < 32; row++) EXPECT_EQ(x->vram[0x2000 + 0x1801 + 0x20 * row], 0x60 + row) << row;
    EXPECT_EQ(x->vram[0x1C00], 0xA1);
    EXPECT_EQ(x->vram[0x1C02], 0xA3);
    EXPECT_EQ(x->vram[0x2000 + 0x1C10], 0xB1);
    EXPECT_EQ(x->vram[0x2000 + 0x1C11], 0xB2);
    const int cells[] = {0x1A04, 0x1A05, 0x1A24, 0x1A25};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(x->vram[cells[i]], 1 + i) << "tile " << i;
        EXPECT_EQ(x->vram[0x2000 + cells[i]], 5 + i) << "attribute " << i;
    }
    for (int i = 0; i < 16; i++) EXPECT_EQ(x->vram[0x0800 + i], 0xD0 + i) << "HDMA " << i;
    EXPECT_EQ(m.read(0xFFA3), 0);
    for (int i = 0; i < 6; i++) EXPECT_EQ(m.read(uint16_t(0xC491 + i)), 0x31 + i) << "split " << i;
    EXPECT_EQ(m.bytes(0xC497, 6), (std::vector<uint8_t>{0x11, 0x21, 0x22, 0x23, 0x24, 0x25}))
        << "display_regs_current, past the split set's end";
    for (int i = 0; i < 3; i++) EXPECT_EQ(m.read(uint16_t(0xC4A5 + i)), 0x41 + i) << "split2 " << i;
    for (int i = 0; i < 0xA0; i++) EXPECT_EQ(x->oam[i], uint8_t(0x80 + i)) << "OAM " << i;
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(x->ppu->bg_palette_ram[i], i + 1) << "BG 0";
        EXPECT_EQ(x->ppu->bg_palette_ram[8 + i], bg_before[8 + i]) << "BG 1";
        EXPECT_EQ(x->ppu->bg_palette_ram[0x38 + i], 0x39 + i) << "BG 7";
        EXPECT_EQ(x->ppu->obj_palette_ram[8 + i], 0x49 + i) << "OBJ 1";
        EXPECT_EQ(x->ppu->obj_palette_ram[i], obj_before[i]) << "OBJ 0";
    }
    EXPECT_EQ(m.read(0xFFA4), 0);
    EXPECT_EQ(m.read(0xFFA5), 0);
    EXPECT_EQ(m.read(0xC49D), 0);
    EXPECT_EQ(x->vram_bank, 1);
    EXPECT_EQ(x->wram_bank, 5);
    EXPECT_EQ(x->rom_bank, 6);
    EXPECT_EQ(m.read(0xFFB5), 0);
}

// Only the palettes whose bit is set are uploaded; D, C, A and HL are the
// routine's, B and E are kept, and WRAM bank 2 stays mapped.
TEST(KernelVblank, PaletteUpload) {
    struct Case {
        uint8_t bg, obj;
    } cases[] = {{0x81, 0x00}, {0x00, 0x02}, {0xFF, 0xFF}, {0x00, 0x00}, {0x40, 0x80}};
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFF40, {0x11});
        m.map_wram_bank(2);
        std::vector<uint8_t> palettes(0x80);
        for (int i = 0; i < 0x80; i++) palettes[i] = uint8_t(0xFF - i);
        m.write(0xDF00, palettes);
        m.map_wram_bank(5);
        m.write(0xFFA4, {c.bg, c.obj});
        m.regs(0, 0x77, 0, 0, 0x88, 0, 0);
        const GBPpu* p = m.t()->ppu;
        const std::vector<uint8_t> bg_before(p->bg_palette_ram, p->bg_palette_ram + 64);
        const std::vector<uint8_t> obj_before(p->obj_palette_ram, p->obj_palette_ram + 64);
        gbx::Result r = m.call(0x0AE3);
        ASSERT_TRUE(r.ok) << r.failure;
        for (int pal = 0; pal < 8; pal++)
            for (int i = 0; i < 8; i++) {
                int bg = (c.bg >> pal & 1) ? 0xFF - (8 * pal + i) : bg_before[8 * pal + i];
                int obj = (c.obj >> pal & 1) ? 0xFF - (0x40 + 8 * pal + i) : obj_before[8 * pal + i];
                EXPECT_EQ(p->bg_palette_ram[8 * pal + i], bg) << std::hex << int(c.bg) << " BG " << pal;
                EXPECT_EQ(p->obj_palette_ram[8 * pal + i], obj) << std::hex << int(c.obj) << " OBJ " << pal;
            }
        EXPECT_EQ(m.read(0xFFA4), 0);
        EXPECT_EQ(m.read(0xFFA5), 0);
        EXPECT_EQ(m.t()->wram_bank, 2);
        EXPECT_EQ(m.t()->b, 0x77);
        EXPECT_EQ(m.t()->e, 0x88);
    }
}

// Producers take a job's code from vblank_job_codes by kind, and a column
// job's routine from bg_column_routine_table by column: jobs built so do
// their kind's work, and word k of the table copies BG-map column k.
TEST(KernelVblank, ProducerTables) {
    const uint8_t* rom = gbx_test_image().rom;
    auto code = [&](int kind) { return rom[0x0A63 + kind]; };
    for (int k = 0; k < 32; k++) {
        Machine m;
        m.write(0xFF40, {0x11});
        std::vector<uint8_t> column(32);
        for (int i = 0; i < 32; i++) column[i] = uint8_t(k + 3 * i + 1);
        m.write(0xCD40, column);
        m.write(0xC400, {code(1), 0x00, 0x40, rom[0x0BD9 + 2 * k], rom[0x0BDA + 2 * k]});
        m.write(0xFFA3, {0x05});
        gbx::Result r = m.call(0x0A4D);
        ASSERT_TRUE(r.ok) << k << ": " << r.failure;
        for (int row = 0; row < 32; row++) EXPECT_EQ(m.t()->vram[0x1800 + 0x20 * row + k], column[row]) << k << " " << row;
        EXPECT_EQ(m.t()->vram[0x1800 + (k + 1) % 32], 0) << k << ": column k only";
    }
    struct Case {
        int kind;
        std::vector<uint8_t> operands;
        uint16_t vram;        // an offset into VRAM (bank 1 from 0x2000) the job writes
        uint8_t value;
    } cases[] = {
        {0, {0x00, 0x00, 0x9C, 0x01, 0xE1}, 0x1C00, 0xE1},
        {2, {0x04, 0x9A, 0xE2, 2, 0x24, 3, 4, 5, 6, 0x24, 7, 8}, 0x1A04, 0xE2},
        {3, {0x01, 0x10, 0x9C, 0x01, 0xE3}, 0x2000 + 0x1C10, 0xE3},
        {4, {0x00, 0x20, 0x9C, 0x01, 0xE4}, 0x1C20, 0xE4},
        {6, {0x03, 0xD0, 0x00, 0x00, 0x88, 0x00, 0x00}, 0x0800, 0xD0},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFF40, {0x11});
        m.map_wram_bank(3);
        m.write(0xD000, std::vector<uint8_t>(16, 0xD0));
        std::vector<uint8_t> job(c.operands.size() + 1);
        job[0] = code(c.kind);
        std::copy(c.operands.begin(), c.operands.end(), job.begin() + 1);
        m.write(0xC400, job);
        m.write(0xFFA3, {uint8_t(job.size())});
        gbx::Result r = m.call(0x0A4D);
        ASSERT_TRUE(r.ok) << "kind " << c.kind << ": " << r.failure;
        EXPECT_EQ(m.t()->vram[c.vram], c.value) << "kind " << c.kind;
        EXPECT_EQ(m.read(0xFFA3), 0) << "kind " << c.kind;
    }
    // A call job runs its routine.
    Machine m;
    m.map_rom_bank(4);
    m.write(0xC400, {code(5), 0xFF, 0x6C});
    m.write(0xFFA3, {0x03});
    m.watch("func_04_6cff");
    gbx::Result r = m.call(0x0A4D);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.call_names(), std::vector<std::string>{"func_04_6cff"});
}

// A count of 0 copies 256 bytes; the loop ends on the low byte of the end.
TEST(KernelVblank, CopyJobOfZeroCopies256Bytes) {
    Machine m;
    m.write(0xFF40, {0x11});
    std::vector<uint8_t> job = {0x00, 0x00, 0x00, 0x80, 0x00};
    for (int i = 0; i < 256; i++) job.push_back(uint8_t(i ^ 0x5A));
    m.write(0xC400, job);
    m.write(0xFFA3, {0x05});
    gbx::Result r = m.call(0x0A4D);
    ASSERT_TRUE(r.ok) << r.failure;
    for (int i = 0; i < 256; i++) EXPECT_EQ(m.t()->vram[i], i ^ 0x5A) << i;
    EXPECT_EQ(m.t()->vram[256], 0);
    EXPECT_EQ(m.read(0xFFA3), 0);
    EXPECT_EQ(m.hl(), 0xC505);
}

} // namespace

namespace {

// A finished frame with VBK 0 and SVBK 5 whose last job selects VRAM bank 1:
// LCDC from display_regs_current, both banks back, three bytes of the second
// split alone, and irq_status bit 7 set while the handler works.
TEST(KernelVblank, FinishedFrameGivesBackWhatTheJobsChanged) {
    Machine m;
    prepare(m, 0xFF, 0x00);
    m.write(0xFFA4, {0x00, 0x00}); // no palette marked: the queue runs all the same
    m.write(0xFF40, {0x01});
    m.write(0xC4A8, {0x77});
    m.write(0xFF4F, {0});
    m.map_wram_bank(5);
    m.write(0xC400, {0x00, 0x01, 0x00, 0x9C, 0x01, 0xEE});
    m.watch("func_0ae3");
    gbx::Result r = m.call(0x0040);
    ASSERT_TRUE(r.ok) << r.failure;
    expect_registers(m, "finished frame");
    EXPECT_EQ(m.t()->vram[0x2000 + 0x1C00], 0xEE);
    EXPECT_EQ(m.read(0xFF40), 0x11);
    EXPECT_EQ(m.t()->vram_bank, 0);
    EXPECT_EQ(m.t()->wram_bank, 5);
    EXPECT_EQ(m.read(0xC4A8), 0x77);
    const std::vector<gbx::Call> upload = m.calls_of("func_0ae3");
    ASSERT_EQ(upload.size(), 1u);
    EXPECT_EQ(upload[0].high(0xFFB5) & 0x80, 0x80) << "irq_status bit 7 during the handler";
    EXPECT_EQ(m.read(0xFFB5), 0);
}

// A copy to 9C37 with B = 0x12 on entry, a tile block ending on an even byte
// (C414) and an HDMA copy from ROM bank 7 while bank 2 is mapped.
TEST(KernelVblank, QueueOfOddOffsets) {
    Machine m;
    m.write(0xFF40, {0x11});
    m.map_rom_bank(2);
    std::vector<uint8_t> rom(16);
    for (int i = 0; i < 16; i++) rom[i] = uint8_t(0xC1 + i);
    m.put_rom(7, 0x6000, rom);
    m.write(0xC400, {
                        0x00, 0x00, 0x37, 0x9C, 0x02, 0xA1, 0xA2,          // copy 2 bytes to 9C37
                        0x29, 0x44, 0x99, 1, 2, 0x64, 3, 4, 5, 6, 0x64, 7, 8, // tile block at 9944
                        0x5D, 0x07, 0x60, 0x00, 0x00, 0x88, 0x10, 0x00,    // HDMA 16 bytes 07:6000 -> 8810
                    });
    m.write(0xFFA3, {0x1C});
    m.regs(0, 0x12, 0, 0, 0, 0, 0);
    gbx::Result r = m.call(0x0A4D);
    ASSERT_TRUE(r.ok) << r.failure;
    const GBContext* x = m.t();
    EXPECT_EQ(x->vram[0x1C37], 0xA1);
    EXPECT_EQ(x->vram[0x1C38], 0xA2);
    EXPECT_EQ(x->vram[0x1C12], 0x00);
    const int cells[] = {0x1944, 0x1945, 0x1964, 0x1965};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(x->vram[cells[i]], 1 + i) << "tile " << i;
        EXPECT_EQ(x->vram[0x2000 + cells[i]], 5 + i) << "attribute " << i;
    }
    for (int i = 0; i < 16; i++) EXPECT_EQ(x->vram[0x0810 + i], 0xC1 + i) << "HDMA " << i;
    EXPECT_EQ(m.read(0xFFA3), 0);
}

// Eight bytes a palette, however its bytes end: every byte here is a
// multiple of 8.
TEST(KernelVblank, PaletteUploadCountsItsBytes) {
    Machine m;
    m.write(0xFF40, {0x11});
    m.map_wram_bank(2);
    std::vector<uint8_t> palettes(0x80);
    for (int i = 0; i < 0x80; i++) palettes[i] = uint8_t(0x80 + 8 * i);
    m.write(0xDF00, palettes);
    m.write(0xFFA4, {0x05, 0x81});
    gbx::Result r = m.call(0x0AE3);
    ASSERT_TRUE(r.ok) << r.failure;
    const GBPpu* p = m.t()->ppu;
    for (int pal : {0, 2})
        for (int i = 0; i < 8; i++) EXPECT_EQ(p->bg_palette_ram[8 * pal + i], palettes[8 * pal + i]) << "BG " << pal;
    for (int pal : {0, 7})
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(p->obj_palette_ram[8 * pal + i], palettes[0x40 + 8 * pal + i]) << "OBJ " << pal;
}

} // namespace

namespace {

// A call job that enables interrupts and starts the timer from a fresh DIV so
// that it overflows while the OAM DMA runs: the timer interrupt still waits
// for the handler's RETI. The handler is called from RAM, and the interrupt
// is taken on the caller's stack.
TEST(KernelVblank, InterruptsStayOffForTheOamDma) {
    for (int k : {0xB0, 0xC0, 0xCC}) {
        Machine m;
        prepare(m, 0xFF, 0x00);
        // XOR A; LDH [DIV], A; LD A, k; LDH [TIMA], A; LD A, 5; LDH [TAC], A; EI; RET
        m.write(0xC300, {0xAF, 0xE0, 0x04, 0x3E, uint8_t(k), 0xE0, 0x05, 0x3E, 0x05, 0xE0, 0x07, 0xFB, 0xC9});
        m.write(0xC310, {0xCD, 0x40, 0x00, 0xC9}); // CALL 0040; RET
        m.allow_fallback(0, 0xC300, 0xC313);
        m.write(0xC400, {0x1A, 0x00, 0xC3});
        m.write(0xFFA3, {0x03});
        m.write(0xFFFF, {0x04});
        m.write(0xFF0F, {0x00});
        m.watch("func_0ce3");
        gbx::Result r = m.call(0xC310);
        ASSERT_TRUE(r.ok) << std::hex << k << ": " << r.failure;
        const std::vector<gbx::Call> timer = m.calls_of("func_0ce3");
        ASSERT_EQ(timer.size(), 1u) << std::hex << k;
        EXPECT_EQ(timer[0].sp, kc::kStack - 12) << std::hex << k << ": the return into C313 and four pairs";
        for (int i = 0; i < 0xA0; i++) ASSERT_EQ(m.t()->oam[i], uint8_t(0x80 + i)) << std::hex << k << " OAM " << i;
    }
}

} // namespace
