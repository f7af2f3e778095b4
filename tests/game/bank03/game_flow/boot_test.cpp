// The boot initialisation: the machine state it leaves, what it clears and
// what it keeps, the order of its calls into other banks with the interrupt
// state each finds, the colour path with its one speed switch, and the
// hand-over to the scheduler.
#include "flow.h"

namespace {

using gf::V;

// The calls into other banks that the boot makes, watched.
struct Machine : gf::Machine {
    Machine() {
        watch("func_3f_4000");
        watch("func_02_4000");
    }
};

constexpr uint8_t kMark = 0x5A;
constexpr uint16_t kBoot = 0x4000;

// Marks in every area the boot must keep, and in some it must clear.
void mark(Machine& m) {
    m.write(0xC000, {kMark});                 // the sound driver's RAM: its start fills it
    m.write(0xC2BF, {kMark});                 // the stacks below the thread table
    m.put_wram(1, 0xD000, {kMark});           // object records: cleared
    m.put_wram(1, 0xDFFE, {kMark});           // cleared
    m.put_wram(1, 0xDFFF, {kMark});           // kept
    m.put_wram(3, 0xD500, {kMark});           // another bank: kept
    m.put_wram(2, 0xDE80, {kMark});           // the palette buffers: kept
    m.write(0xFF98, V(0x26, kMark));          // game HRAM: cleared
    m.write(0xFFBE, {kMark});
    m.write(0xFF94, {0x12, 0x34});            // rng_state survives
    m.put_vram(0, 0x9FFF, {kMark});
    m.put_vram(1, 0x8000, {kMark});
    m.write(0xCB00, {kMark});
    m.write(0xFF10, {kMark});                 // NR10: the boot leaves it to the sound start's stop
    // The tables that 3F:4000 copies.
    V tables(0x80);
    for (size_t i = 0; i < tables.size(); i++) tables[i] = uint8_t(0x80 + i);
    m.put_rom(0x3F, 0x409D, tables);
}

// Without colour the boot never returns: its last call, the colourless
// screen, runs a frame loop of its own for good. The run is cut off there.
constexpr uint64_t kOnTheScreen = 600'000;

::testing::AssertionResult boots_onto_the_screen(Machine& m) {
    m.small_graphics();
    m.map_game_bank(3);
    const gbx::Result r = m.call(kBoot, kOnTheScreen);
    if (r.ok) return ::testing::AssertionFailure() << "the boot returned";
    if (!r.out_of_steps) return ::testing::AssertionFailure() << r.failure;
    return ::testing::AssertionSuccess();
}

// The machine state the boot leaves, as the colourless screen finds it
// (the screen turns the LCD on and steps the link).
void expect_state_left(const Machine& m) {
    const std::vector<gbx::Call> screen = m.calls_of("func_02_4000");
    ASSERT_EQ(screen.size(), 1u);
    const gbx::Call& c = screen[0];
    // The interrupts and display as the boot sets them.
    EXPECT_EQ(c.io[0x80], 0x0F) << "IE: VBlank, STAT, timer, serial";
    EXPECT_EQ(c.io[0x45], 0xC7) << "LYC";
    EXPECT_EQ(c.io[0x41] & 0x78, 0x40) << "STAT: LY = LYC only";
    EXPECT_EQ(c.io[0x47], 0xE4);
    EXPECT_EQ(c.io[0x48], 0xE4);
    EXPECT_EQ(c.io[0x49], 0x6C);
    EXPECT_EQ(c.io[0x40] & 0x80, 0) << "LCD off";
    EXPECT_EQ(c.io[0x07], 0x04) << "the sound start left the timer running";
    EXPECT_EQ(c.io[0x02] & 0x81, 0x00) << "SC";
    EXPECT_EQ(m.read(0xFF10) & 0x7F, 0x08) << "NR10 as the sound start's channel stop left it";
    // The OAM DMA routine copied to FF80.
    EXPECT_EQ(V(c.hram, c.hram + 10), (V{0x3E, 0xCB, 0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9}));
    // FF98-FFBD clear but for the two sound queue indices; FF94-FF97 and FFBE kept.
    for (uint16_t a = 0xFF98; a <= 0xFFBD; a++)
        EXPECT_EQ(c.high(a), a == 0xFFB2 || a == 0xFFB3 ? 0xA0 : 0x00) << std::hex << a;
    EXPECT_EQ(c.high(0xFFBE), kMark);
    EXPECT_EQ(c.high(0xFF94), 0x12);
    EXPECT_EQ(c.high(0xFF95), 0x34);
    EXPECT_EQ(c.vram_bank, 0);
    EXPECT_FALSE(m.t()->ram_enabled) << "cartridge RAM locked";
    // C2C0-DFFE clear (WRAM bank 1), the shadow OAM hidden, DFFF kept; the
    // screen's display preset 0 in each register set, and its frame wait.
    const uint8_t preset[6] = {0xC3, 0x00, 0x00, 0xC7, 0xC7, 0xC7};
    for (uint32_t a = 0xC2C0; a < 0xD000; a++) {
        const bool oam_y = a >= 0xCB00 && a < 0xCBA0 && a % 4 == 0;
        const uint8_t want = a >= 0xC485 && a < 0xC49D ? preset[(a - 0xC485) % 6]
                             : a == 0xC49D           ? 0xFF
                             : oam_y                 ? 0xE0
                                                     : 0;
        ASSERT_EQ(m.read(uint16_t(a)), want) << std::hex << a;
    }
    EXPECT_EQ(m.wram(1, 0xD000, 0xFFF), V(0xFFF, 0));
    EXPECT_EQ(m.wram_byte(1, 0xDFFF), kMark);
    for (uint16_t i = 0; i < 20; i++)
        EXPECT_EQ(m.read(uint16_t(0xC000 + i)), m.rom(0x39, uint16_t(0x404B + i))) << "the driver's far read, copied";
    EXPECT_EQ(m.read(0xC2BF), kMark);
    EXPECT_EQ(m.wram_byte(3, 0xD500), kMark);
    EXPECT_EQ(m.wram_byte(2, 0xDE80), kMark);
    // Both VRAM banks clear but for the screen's one tile (small_graphics).
    for (uint16_t i = 0; i < 0x10; i++)
        EXPECT_EQ(m.vram(0, uint16_t(0x8000 + i), 1)[0], m.rom(0x20, uint16_t(0x4000 + i))) << i;
    EXPECT_EQ(m.vram(0, 0x8010, 0x1FF0), V(0x1FF0, 0));
    EXPECT_EQ(m.vram(1, 0x8000, 0x2000), V(0x2000, 0));
    // The colour correction tables of WRAM bank 2, from 3F:409D.
    const V tables = m.wram(2, 0xDE00, 0x80);
    for (size_t i = 0; i < tables.size(); i++) ASSERT_EQ(tables[i], uint8_t(0x80 + i)) << i;
}

// The calls into other banks in order, each with the interrupt state it
// found: the sound start with everything off, the tables with the four
// sources enabled but IME off, the colourless screen with IME on.
void expect_calls(const Machine& m) {
    const std::vector<std::string> outside = {"func_39_4000", "func_3f_4000", "func_02_4000"};
    std::vector<gbx::Call> seen;
    for (const gbx::Call& c : m.calls())
        if (std::find(outside.begin(), outside.end(), c.name) != outside.end()) seen.push_back(c);
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < 3; i++) EXPECT_EQ(seen[i].name, outside[i]);
    EXPECT_EQ(seen[0].io[0x80], 0x00);
    EXPECT_FALSE(seen[0].ime);
    EXPECT_EQ(seen[0].rom_bank, 0x39);
    EXPECT_EQ(seen[0].io[0x07], 0x00) << "TAC stopped until the driver is set up";
    EXPECT_EQ(seen[1].io[0x80], 0x0F);
    EXPECT_EQ(seen[1].io[0x45], 0xC7);
    EXPECT_EQ(seen[1].io[0x0F] & 0x04, 0) << "the timer's request so far dropped";
    EXPECT_FALSE(seen[1].ime);
    EXPECT_EQ(seen[1].rom_bank, 0x3F);
    EXPECT_TRUE(seen[2].ime);
    EXPECT_EQ(seen[2].rom_bank, 0x02);
    EXPECT_EQ(seen[2].shadow, 0x02);
}

// A soft reset comes from a running game: interrupts on and enabled, the
// timer running, the LCD on, cartridge RAM open.
void in_use(Machine& m) {
    m.write(0xFF40, {0x91});
    m.write(0xFF41, {0x40});
    m.write(0xFF00, {0x30});
    m.write(0xFF07, {0x04});
    m.write(0xFFFF, {0x0F});
    m.write(0xFF01, {kMark});
    m.write(0xFF8A, {kMark});
    m.set([](GBContext* x) {
        x->ime = 1;
        x->ram_enabled = 1;
    });
}

// The state the calls into other banks find beside the set-up: SCY and the
// serial byte not written, and only the ten bytes of the OAM routine copied
// to HRAM.
// (SCY is looked at with the LCD off from the start: the LCD's own copy of
// it is not in the state a call records.)
void expect_untouched(const Machine& m, bool scy) {
    for (const gbx::Call& c : m.calls()) {
        if (c.name != "func_39_4000" && c.name != "func_3f_4000") continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hram[0x0A], kMark) << "FF8A";
        if (scy) { EXPECT_EQ(c.io[0x42], kMark) << "SCY"; }
        EXPECT_EQ(c.io[0x01], kMark) << "SB";
    }
}

TEST(Boot, WithoutColourClearsAndSetsUpThenStaysOnItsScreen) {
    Machine m;
    mark(m);
    m.write(0xFF96, {0x00});
    m.write(0xFF56, {0x01}); // RP
    m.watch("func_0c61");
    ASSERT_TRUE(boots_onto_the_screen(m));
    expect_state_left(m);
    expect_calls(m);
    EXPECT_EQ(m.io(0xFF56) & 0x01, 0x01) << "no RP write without colour";
    EXPECT_EQ(m.io(0xFF4D) & 0x80, 0) << "no speed switch";
    EXPECT_FALSE(m.t()->cgb_double_speed);
    EXPECT_EQ(m.calls_of("func_08fe").size(), 0u) << "the colourless screen never returns";
    EXPECT_GE(m.calls_of("func_0c61").size(), 2u) << "its frame loop keeps the link idle";
}

TEST(Boot, SoftResetWithoutColourStartsFromTheSameState) {
    Machine m;
    mark(m);
    in_use(m);
    m.write(0xFF96, {0x00});
    ASSERT_TRUE(boots_onto_the_screen(m));
    expect_state_left(m);
    expect_calls(m);
    expect_untouched(m, false);
}

// Colour hardware (1, and 0xFF with bit 0 of B): the banks are reset before
// the clears, so WRAM bank 1 is cleared whatever SVBK held; double speed
// is switched on once, also when the boot runs again after a soft reset.
TEST(Boot, ColourSwitchesToDoubleSpeedOnceAndHandsOverToTheScheduler) {
    // B as the start-up hands it over (bit 0: the hardware with colour
    // built in), L whatever it held; a soft reset comes with a machine in use.
    struct Case {
        uint8_t hardware;
        bool double_speed_before;
        uint8_t b, l;
    } cases[] = {{0x01, false, 0x00, 0x01}, {0xFF, false, 0x01, 0x00}, {0x01, true, 0x00, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.hardware) * 10 + c.double_speed_before);
        Machine m;
        m.watch("func_08fe");
        m.watch("func_03_4071");
        mark(m);
        if (c.double_speed_before) in_use(m);
        else {
            m.write(0xFF42, {kMark});
            m.write(0xFF01, {kMark});
            m.write(0xFF8A, {kMark});
        }
        m.regs(0x11, c.b, 0x00, 0xFF, 0x56, 0x00, c.l);
        m.write(0xFF96, {c.hardware});
        m.write(0xFF56, {0x01});
        m.map_wram_bank(3);
        m.write(0xFF4F, {0x01});
        if (c.double_speed_before) m.set([](GBContext* x) { x->cgb_double_speed = 1; });
        // The run ends in the scheduler's first pass, as the last slot (the
        // fade thread's, F8) starts: its template starts it at the sentinel.
        m.put_rom(0, uint16_t(m.address("thread_templates") + 8 * 3 + 4),
                  {uint8_t(gbx::kSentinel), uint8_t(gbx::kSentinel >> 8)});
        ASSERT_TRUE(m.run_in(3, kBoot));
        expect_untouched(m, !c.double_speed_before);
        // The sound start finds the interrupts off and no joypad line
        // selected, whichever way the speed switch went.
        const std::vector<gbx::Call> sound = m.calls_of("func_39_4000");
        ASSERT_EQ(sound.size(), 1u);
        EXPECT_EQ(sound[0].io[0x80], 0x00);
        EXPECT_FALSE(sound[0].ime);
        EXPECT_EQ(sound[0].io[0x00] & 0x30, c.double_speed_before ? 0x30 : 0x00) << "P1";
        const std::vector<gbx::Call> scheduler = m.calls_of("func_08fe");
        ASSERT_EQ(scheduler.size(), 1u);
        const gbx::Call& s = scheduler[0];
        EXPECT_TRUE(s.ime);
        EXPECT_EQ(s.io[0x80], 0x0F);
        EXPECT_EQ(s.io[0x45], 0xC7);
        EXPECT_EQ(s.io[0x56] & 0x01, 0x00) << "RP";
        EXPECT_EQ(s.wram_bank, 1) << "SVBK 0";
        EXPECT_EQ(s.vram_bank, 0);
        EXPECT_EQ(s.hram[0xFF96 - 0xFF80], c.hardware);
        EXPECT_EQ(s.rom_bank, 3);
        EXPECT_TRUE(m.t()->cgb_double_speed) << "switched once: a second STOP would switch back";
        EXPECT_EQ(m.read(0xFF4D) & 0x81, 0x80) << "KEY1: double speed, nothing prepared";
        EXPECT_EQ(m.calls_of("func_03_4071").size(), 1u);
        EXPECT_EQ(m.wram_byte(3, 0xD500), kMark) << "bank 3 kept";
        EXPECT_EQ(m.wram_byte(1, 0xD000), 0) << "bank 1 cleared";
        EXPECT_EQ(m.wram_byte(1, 0xDFFF), kMark);
        EXPECT_EQ(m.read(0xFF10) & 0x7F, 0x08) << "NR10 as the sound start's channel stop left it";
        // The colourless screen came back at once, and the scheduler started
        // its threads.
        EXPECT_EQ(m.calls_of("func_02_4000").size(), 1u);
        EXPECT_EQ(m.read(0xC2E0 + 4) | m.read(0xC2E0 + 5) << 8, 0x2C4E) << "the main thread";
        EXPECT_EQ(m.t()->sp, 0xC2C0) << "the fade thread's stack top";
    }
}

} // namespace
