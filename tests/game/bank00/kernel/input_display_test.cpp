// Random numbers, the joypad read and auto-repeat, the LCD switch, the
// display presets and the shadow OAM, VRAM and map clears.
#include <cstring>

#include "kernel_objects.h"
#include "runtime/bus.h"
#include "runtime/time_base.h"

namespace {

using ko::Machine;

TEST(KernelObjectsRandom, StepsFromThePowerOnSeed) {
    Machine m;
    m.write(0xFF94, {0x37, 0x0D});
    const uint8_t expected[] = {0x5E, 0xD4, 0x38, 0x64, 0xE9, 0x7A};
    for (int i = 0; i < 6; i++) {
        uint16_t old = m.word(0xFF94);
        // Every other step through the entry that keeps HL and BC.
        bool kept = i % 2 == 1;
        m.regs(0, 0x12, 0x34, 0, 0, 0x56, 0x78);
        m.run(kept ? 0x041A : 0x042F);
        EXPECT_EQ(m.t()->a, expected[i]) << "step " << i;
        EXPECT_EQ(m.read(0xFF94), expected[i]);
        if (kept) {
            EXPECT_EQ(m.hl(), 0x5678);
            EXPECT_EQ(m.bc(), 0x1234);
        } else {
            EXPECT_EQ(m.hl(), uint16_t(3 * old));
            EXPECT_EQ(m.bc(), old);
        }
    }
}

TEST(KernelObjectsRandom, WeightedChoice) {
    const std::vector<uint8_t> weights = {0x14, 0x0E, 0x0E, 0x1E, 0x20, 0, 0, 0, 0, 0, 0x28, 0x2E, 0x28, 0x14};
    struct Case {
        uint8_t random, index;
    } cases[] = {
        {0x00, 0}, {0x13, 0}, {0x14, 1}, {0x6D, 4},
        {0x6E, 10}, // the weights of 0 are never chosen
        {0xEB, 12}, {0xEC, 13}, {0xFF, 13},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xC200, weights);
        // With a low byte of 0 the step returns 3 x the high byte.
        m.write(0xFF94, {0x00, uint8_t(c.random * 171)});
        m.regs(0, 0x77, 0, 0, 0, 0xC2, 0x00);
        m.run(0x0440);
        EXPECT_EQ(m.t()->b, c.index) << std::hex << int(c.random);
        EXPECT_EQ(m.hl(), 0xC200 + c.index);
        EXPECT_TRUE(m.t()->f_c);
    }
}

TEST(KernelObjectsJoypad, HeldPressedAndPrevious) {
    struct Frame {
        uint8_t dpad, buttons; // active low, as the host leaves them
        uint8_t previous, held, pressed;
    } frames[] = {
        {0xFE, 0xFF, 0x00, 0x10, 0x10}, // Right
        {0xFE, 0xFE, 0x10, 0x11, 0x01}, // Right and A
        {0xFF, 0xFF, 0x11, 0x00, 0x00}, // nothing
        {0xF7, 0xF7, 0x00, 0x88, 0x88}, // Down and Start
    };
    Machine m;
    for (const Frame& f : frames) {
        g_joypad_dpad = f.dpad;
        g_joypad_buttons = f.buttons;
        m.run(0x026D);
        EXPECT_EQ(m.read(0xC480), f.previous);
        EXPECT_EQ(m.read(0xC481), f.held);
        EXPECT_EQ(m.read(0xC482), f.pressed);
        EXPECT_EQ(m.t()->c, 0);
        EXPECT_EQ(m.hl(), 0xC482);
        EXPECT_EQ(m.t()->a, 0x30);
        EXPECT_EQ(m.t()->io[0] & 0x30, 0x30) << "neither row selected";
    }
    g_joypad_dpad = 0xFF;
    g_joypad_buttons = 0xFF;
}

TEST(KernelObjectsJoypad, DpadAutoRepeat) {
    struct Call {
        uint8_t held, pressed;
    };
    std::vector<Call> calls = {{0x80, 0x80}};                      // Down pressed
    for (int i = 2; i <= 50; i++) calls.push_back({0x80, 0x00});       // and held
    calls.push_back({0xA0, 0x20});                                     // 51: Left joins,
    for (int i = 52; i <= 54; i++) calls.push_back({0xA0, 0x00});      // the count goes on
    calls.push_back({0x80, 0x00});                                     // 55: Down alone again
    calls.push_back({0x20, 0x20});                                     // 56: Left alone restarts it
    calls.push_back({0x20, 0x00});

    Machine m;
    for (size_t n = 0; n < calls.size(); n++) {
        int call = int(n) + 1;
        m.write(0xC481, {calls[n].held, calls[n].pressed});
        m.regs(0, 0x12, 0x34, 0, 0, 0x56, 0x78);
        m.run(0x0294);
        bool repeat = call >= 41 && call <= 55 && (call - 41) % 4 == 0;
        EXPECT_EQ(m.t()->a, repeat ? calls[n].held : calls[n].pressed) << "call " << call;
        EXPECT_EQ(m.hl(), 0x5678);
        EXPECT_EQ(m.bc(), 0x1234);
    }
}

// Runs every copy of the machine up to the start of line LY.
void run_to_line(Machine& m, uint8_t line) {
    m.set([line](GBContext* x) {
        while (gb_read8(x, 0xFF44) == line) gb_tick(x, 4);
        while (gb_read8(x, 0xFF44) != line) gb_tick(x, 4);
    });
}

TEST(KernelObjectsDisplay, LcdOffWaitsForLine145) {
    Machine m;
    run_to_line(m, 0x90);
    m.write(0xFFFF, {0x0F});
    m.write(0xC485, {0xAA});
    m.write(0xC48B, {0xAA});
    m.write(0xC497, {0xAA});
    m.regs(0, 0x12, 0x34, 0, 0, 0, 0);
    gbx::Result r = m.call(0x02C1);
    ASSERT_TRUE(r.ok) << r.failure;
    // Line 0x90 lasts 456 dots: the routine spends about that long waiting
    // for 0x91, and less than another line.
    EXPECT_GT(r.cycles, 456u);
    EXPECT_LT(r.cycles, 2 * 456u);
    EXPECT_EQ(m.read(0xFF40), 0x00);
    EXPECT_EQ(m.read(0xFF0F) & 0x1F, 0) << "pending requests dropped";
    EXPECT_EQ(m.read(0xFFFF), 0x0F) << "IE back as it was";
    EXPECT_EQ(m.read(0xFF9B), 3);
    for (uint16_t a : {0xC485, 0xC48B, 0xC497}) EXPECT_EQ(m.read(a), 0) << std::hex << a;
    EXPECT_EQ(m.bc(), 0x1234);
}

TEST(KernelObjectsDisplay, LcdAlreadyOffChangesNothing) {
    Machine m;
    m.write(0xFF40, {0x11});
    m.write(0xFF0F, {0x1F});
    m.write(0xC485, {0xAA});
    m.run(0x02C1);
    EXPECT_EQ(m.read(0xFF40), 0x11);
    EXPECT_EQ(m.read(0xFF0F) & 0x1F, 0x1F);
    EXPECT_EQ(m.read(0xC485), 0xAA);
    EXPECT_EQ(m.read(0xFF9B), 0);
}

TEST(KernelObjectsDisplay, EveryPreset) {
    const uint8_t presets[23][12] = {
        {0xC3, 0x00, 0x00, 0xC7, 0xC7, 0xC7, 0xC3, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7, 0x00, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xEF, 0xF0, 0x00, 0x8F, 0x8F, 0x0F, 0xE7, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xEF, 0xF0, 0x00, 0x10, 0xC7, 0x0F, 0xF7, 0xF0, 0x00, 0x10, 0xC7, 0x75},
        {0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7, 0x00, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xCF, 0x00, 0x00, 0xC7, 0xC7, 0xC7, 0x00, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xA7, 0x00, 0xB0, 0xC7, 0xC7, 0x1F, 0x8F, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7, 0x00, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xA7, 0x00, 0x00, 0x90, 0x07, 0x00, 0xA7, 0x40, 0x00, 0x90, 0x07, 0xC7},
        {0xC7, 0x70, 0x00, 0xC7, 0xC7, 0xC7, 0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xCF, 0x70, 0x00, 0xC7, 0xC7, 0xC7, 0xCF, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xCF, 0x00, 0x20, 0xC7, 0xC7, 0xC7, 0xCF, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xA7, 0x00, 0x00, 0x78, 0x07, 0x27, 0xAF, 0xF0, 0x00, 0x78, 0x07, 0xC7},
        {0xC7, 0x10, 0x30, 0xC7, 0xC7, 0xC7, 0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xE7, 0x01, 0x00, 0x4C, 0x4C, 0xC7, 0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xAF, 0xF0, 0x00, 0x10, 0x07, 0x17, 0xF7, 0xF0, 0x00, 0x10, 0xC7, 0x57},
        {0xB7, 0xF0, 0x00, 0x10, 0x07, 0x1F, 0xF7, 0xF0, 0x00, 0x10, 0xC7, 0x47},
        {0xEF, 0xF0, 0x00, 0x8F, 0x8F, 0x0F, 0xE7, 0x00, 0x00, 0x40, 0x57, 0xC7},
        {0xEF, 0xF0, 0x00, 0x8F, 0x8F, 0x0F, 0xE7, 0x00, 0x00, 0x90, 0x47, 0xC7},
        {0xE7, 0x00, 0x28, 0xC7, 0xC7, 0xC7, 0xE7, 0x00, 0x28, 0xC7, 0xC7, 0xC7},
        {0xEF, 0xF0, 0x00, 0x8F, 0x8F, 0x00, 0xE7, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xE7, 0x00, 0x00, 0xC7, 0xC7, 0xC7, 0xE7, 0x00, 0x00, 0xC7, 0xC7, 0xC7},
        {0xFF, 0x30, 0x00, 0x60, 0x07, 0x18, 0xFF, 0x30, 0x00, 0x60, 0x07, 0xC7},
    };
    Machine m;
    for (uint8_t p = 0; p < 23; p++) {
        m.regs(p, 0, 0, 0, 0, 0, 0);
        m.run(0x02EA);
        EXPECT_EQ(m.bytes(0xC485, 12), std::vector<uint8_t>(presets[p], presets[p] + 12)) << "preset " << int(p);
        EXPECT_EQ(m.read(0xC497), presets[p][0]);
        EXPECT_EQ(m.read(0xFF40), presets[p][0]);
    }
}

TEST(KernelObjectsDisplay, ShadowOamClearHidesOnlyTheY) {
    Machine m;
    std::vector<uint8_t> oam(0xA0);
    for (size_t i = 0; i < oam.size(); i++) oam[i] = uint8_t(i + 1);
    m.write(0xCB00, oam);
    m.write(0xFF9D, {0x40});
    m.run(0x047B);
    EXPECT_EQ(m.read(0xFF9D), 0);
    for (uint16_t i = 0; i < 0xA0; i++)
        EXPECT_EQ(m.read(uint16_t(0xCB00 + i)), i % 4 == 0 ? 0xE0 : oam[i]) << std::hex << i;
}

// VRAM of both banks at 0x55 before each clear.
void fill_vram(Machine& m) {
    m.set([](GBContext* x) { std::memset(x->vram, 0x55, 0x4000); });
}

TEST(KernelObjectsDisplay, VramAndMapClears) {
    struct Case {
        uint16_t entry, first; // everything from `first` to 0x9FFF is cleared
        bool tiles_too;
    } cases[] = {{0x048B, 0x8000, true}, {0x04A9, 0x9800, false}, {0x04C9, 0x9C00, false}};
    for (const Case& c : cases) {
        Machine m;
        fill_vram(m);
        m.write(0xFF4F, {1});
        m.write(0xCB00, {0x12});
        m.run(c.entry);
        const uint8_t* vram = m.t()->vram;
        EXPECT_EQ(m.read(0xFF40) & 0x80, 0) << "the LCD is off";
        EXPECT_EQ(m.t()->vram_bank, 0);
        for (uint32_t a = 0x8000; a < 0xA000; a++) {
            bool cleared = a >= c.first;
            uint8_t tile = cleared ? 0x00 : 0x55;
            uint8_t attribute = cleared ? (c.tiles_too ? 0x00 : 0x80) : 0x55;
            ASSERT_EQ(vram[a - 0x8000], tile) << std::hex << c.entry << " bank 0 " << a;
            ASSERT_EQ(vram[0x2000 + a - 0x8000], attribute) << std::hex << c.entry << " bank 1 " << a;
        }
        EXPECT_EQ(m.read(0xCB00), c.tiles_too ? 0xE0 : 0x12) << "the full clear empties the shadow OAM";
    }
}

} // namespace

namespace {

// P1 is reached through C, whatever C held before.
TEST(KernelObjectsJoypad, ReadSetsItsOwnPort) {
    Machine m;
    m.write(0xC481, {0x00});
    m.write(0xFF47, {0xE4});
    g_joypad_dpad = 0xFD;
    g_joypad_buttons = 0xFB;
    m.regs(0, 0x12, 0x47, 0, 0, 0x56, 0x78);
    m.run(0x026D);
    g_joypad_dpad = 0xFF;
    g_joypad_buttons = 0xFF;
    EXPECT_EQ(m.read(0xC481), 0x24) << "Left and Select";
    EXPECT_EQ(m.read(0xC482), 0x24);
    EXPECT_EQ(m.t()->c, 0);
    EXPECT_EQ(m.read(0xFF47), 0xE4) << "BGP, at C's old offset";
}

// Down with A held for 300 calls: the record keeps only the direction, the
// counter counts to 0x28 and then runs 0x80-0x9F, and the byte after it is
// left alone.
TEST(KernelObjectsJoypad, DpadAutoRepeatRecord) {
    Machine m;
    m.write(0xC483, {0x00, 0x00, 0x5A});
    for (int call = 1; call <= 300; call++) {
        m.write(0xC481, {0x81, 0x01});
        m.run(0x0294);
        const bool repeat = call >= 41 && (call - 41) % 4 == 0;
        const uint8_t counter = call <= 40 ? uint8_t(call - 1) : uint8_t(0x80 | ((call - 1) & 0x1F));
        ASSERT_EQ(m.t()->a, repeat ? 0x81 : 0x01) << "call " << call;
        ASSERT_EQ(m.bytes(0xC483, 3), (std::vector<uint8_t>{0x80, counter, 0x5A})) << "call " << call;
    }
    // The A button alone is no direction: the count starts again.
    m.write(0xC481, {0x01, 0x00});
    m.run(0x0294);
    EXPECT_EQ(m.bytes(0xC483, 3), (std::vector<uint8_t>{0x00, 0x00, 0x5A}));
}

// From line 0x8F the wait runs through the start of VBlank: with IME on, the
// VBlank interrupt is held off by IE and its request dropped.
TEST(KernelObjectsDisplay, LcdOffHoldsOffTheVBlank) {
    Machine m;
    m.watch("vblank_handler");
    run_to_line(m, 0x8F);
    m.write(0xFF0F, {0x00});
    m.write(0xFFFF, {0x01});
    m.set([](GBContext* x) { x->ime = 1; });
    gbx::Result r = m.call(0x02C1);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.calls_of("vblank_handler").size(), 0u);
    EXPECT_EQ(m.read(0xFFFF), 0x01);
    EXPECT_EQ(m.read(0xFF0F) & 0x1F, 0);
    EXPECT_EQ(m.read(0xFF40), 0x00);
}

// A preset fills display_regs_next alone: the split set in use after it stays.
TEST(KernelObjectsDisplay, PresetLeavesTheSplitSetInUse) {
    for (uint8_t p : {0x00, 0x16}) {
        Machine m;
        m.write(0xC491, {0xAA, 0xAB});
        m.regs(p, 0, 0, 0, 0, 0, 0);
        m.run(0x02EA);
        EXPECT_EQ(m.bytes(0xC491, 2), (std::vector<uint8_t>{0xAA, 0xAB})) << int(p);
    }
}

// A step whose last addition carries (low FF, high B1: A = 0x14) must not
// take the carry into the first subtraction: 0x14 is the first of index 1.
TEST(KernelObjectsRandom, WeightedChoiceAfterACarry) {
    Machine m;
    m.write(0xC200, {0x14, 0x0E, 0x0E, 0x1E, 0x20, 0, 0, 0, 0, 0, 0x28, 0x2E, 0x28, 0x14});
    m.write(0xFF94, {0xFF, 0xB1});
    m.regs(0, 0x77, 0, 0, 0, 0xC2, 0x00);
    m.run(0x0440);
    EXPECT_EQ(m.read(0xFF94), 0x14);
    EXPECT_EQ(m.t()->b, 1);
    EXPECT_EQ(m.hl(), 0xC201);
}

// The clears end at 9FFF: cartridge RAM after VRAM, enabled here, keeps its byte.
TEST(KernelObjectsDisplay, ClearsEndWithVram) {
    for (uint16_t entry : {0x048B, 0x04A9, 0x04C9}) {
        Machine m;
        m.write(0x0000, {0x0A});
        m.write(0xA000, {0x5A});
        m.run(entry);
        EXPECT_EQ(m.read(0xA000), 0x5A) << std::hex << entry;
    }
}

} // namespace
