// The screen threads of bank 0x02's state machines under the scheduler,
// the game-state code's one-line routines, the section's floor-grid
// lookups, a scripted record's graphics set-up and the colour unpacking of
// a palette fade.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// Each thread clears the screen block once, then runs one frame of its
// state machine with bank 0x02 mapped a pass, resuming after its yield.
// The menu starts from state 0: the file select set up in the first frame
// (cursor layout 1, the option cursor hidden), its choice waiting for a
// button in the next two, which the frame count since the set-up shows.
// The screen after a defeat (sub-state 1) builds itself in the first
// frame, stopping the game-play thread and counting the defeat, and waits
// for its fade to end in the next two.
TEST(Screens, ThreadsRunTheirStateMachineEveryFrame) {
    struct Case {
        const char* what;
        uint16_t e0, e8;
        const char* machine;
        uint16_t back; // where the machine returns, in the loop
        Bytes block;
    } cases[] = {
        {"the menu thread in slot E8", 0, 0x19DD, "func_02_40ee", 0x19EF,
         {1, 1, 0, 2, 0, 0, 0, 0, 1, 0, 0x80, 0, 0, 0, 0, 0}},
        {"the screen thread after a defeat in slot E0", 0x1AD6, 0, "func_02_72b1", 0x1AED, {1, 1}},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.block.resize(0x10);
        Machine m;
        lib::one_record_headers(m);
        m.ram(0xCBB2, Bytes(0x12, 0x77));
        m.ram(0xC61E, {0x99, 0x01}); // player_defeat_count, BCD
        m.prepare_frames(k.e0, k.e8, 3);
        if (k.e0) m.write(0xC2E8, {0x01}); // a game-play thread waiting
        m.set([](GBContext* x) { x->ram_bank = 3; });
        ASSERT_TRUE(m.run_loop());
        const std::vector<gbx::Call> frames = m.calls_of(k.machine);
        ASSERT_EQ(frames.size(), 3u);
        for (const gbx::Call& c : frames) {
            EXPECT_EQ(c.rom_bank, 0x02);
            EXPECT_EQ(c.shadow, 0x02);
            EXPECT_EQ(c.top, k.back);
        }
        EXPECT_EQ(m.bytes(0xCBB3, 0x10), k.block);
        EXPECT_EQ(m.byte(0xCBB2), 0x77);
        EXPECT_EQ(m.byte(0xCBC3), 0x77);
        // The loop only resumes the frame: the registers its last step left
        // (HL in bank 0x02's ROM) go to no write, which the mapper would take.
        EXPECT_EQ(m.cpu().ram_bank, 3) << "the cartridge RAM bank";
        if (k.e0) {
            EXPECT_EQ(m.bytes(0xC61E, 2), (Bytes{0x00, 0x02})) << "the defeat counted";
            EXPECT_EQ(m.read(0xC2E8), 0) << "the game-play thread stopped";
        }
    }
}

// screen_state - 1 and byte 12 of screen_vars + 1, Z by the result.
TEST(Screens, StateCounters) {
    struct Case {
        uint16_t entry, address;
        uint8_t before, after;
    } cases[] = {{0x2DA2, 0xCBB3, 1, 0}, {0x2DA2, 0xCBB3, 0, 0xFF}, {0x2DA2, 0xCBB3, 5, 4},
                 {0x2DA7, 0xCBC1, 0xFF, 0}, {0x2DA7, 0xCBC1, 3, 4}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " " << int(k.before));
        Machine m;
        m.ram(k.address, {k.before});
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.byte(k.address), k.after);
        EXPECT_EQ(m.zf(), k.after == 0);
        EXPECT_EQ(m.cpu().hl, k.address);
    }
}

// Bit 4 of the current room's flag byte (map group 2 keeps its flags in
// page C8).
TEST(Screens, RoomFlagMark) {
    Machine m;
    m.ram(0xCC49, {0x02});
    m.ram(0xCC4C, {0x3A});
    m.ram(0xC83A, {0x81});
    m.ram(0xC73A, {0x00});
    m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
    ASSERT_TRUE(m.run(0x2D24));
    EXPECT_EQ(m.byte(0xC83A), 0x91);
    EXPECT_EQ(m.byte(0xC73A), 0x00);
    EXPECT_EQ(m.cpu().hl, 0xC83A);
    EXPECT_EQ(m.cpu().bc, 0x1122);
}

// The floor grids in WRAM bank 2: 64 bytes a floor from 0xDC00.
TEST(Screens, FloorGridLookups) {
    Bytes grids(0x200);
    for (size_t i = 0; i < grids.size(); i++) grids[i] = uint8_t(i * 7 + 1);
    for (uint8_t floor : {0, 3, 7}) {
        for (uint8_t position : {0x00, 0x29, 0x3F}) {
            SCOPED_TRACE(testing::Message() << "floor " << int(floor) << " position " << int(position));
            const uint8_t want = grids[size_t(floor * 0x40 + position)];
            // The grid's start, BC and DE kept.
            Machine m;
            m.put_wram(2, 0xDC00, grids);
            m.ram(0xCC57, {floor});
            m.ram(0xCC56, {position});
            m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
            ASSERT_TRUE(m.run(0x2D54));
            EXPECT_EQ(m.cpu().hl, 0xDC00 + 0x40 * floor);
            EXPECT_EQ(m.cpu().bc, 0x1122);
            EXPECT_EQ(m.cpu().de, 0x3344);
            // The room at the current position, and at position A; SVBK 0
            // afterwards whatever the caller had.
            for (uint16_t entry : {0x2D65, 0x2D68}) {
                m.map_wram_bank(3);
                m.regs(entry == 0x2D68 ? position : 0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
                if (entry == 0x2D68) m.ram(0xCC56, {uint8_t(position ^ 0x15)});
                ASSERT_TRUE(m.run(entry));
                EXPECT_EQ(m.cpu().a, want);
                EXPECT_EQ(m.cpu().l, want);
                EXPECT_TRUE(m.zf() && !m.cf());
                EXPECT_EQ(m.wram_bank(), 1);
                EXPECT_EQ(m.cpu().bc, 0x1122);
                EXPECT_EQ(m.cpu().de, 0x3344);
            }
        }
    }
}

// The graphics set of the scripted record of page D made resident in bank
// 0x3F, then its default animation started with the caller's bank back;
// the animation number does not come back. Id 0x21's appearance row names
// no set (so no slot), tile offset 5, attributes 6 and animation 3.
TEST(Screens, ScriptedRecordGraphicsSetUp) {
    Machine m;
    m.watch("func_25cb");
    m.put_rom(0x3F, 0x6424 + 3 * 0x21, {0x00, 0x05, 0x63});
    m.ram(0xD541, {0x21});
    m.regs(0x77, 0x11, 0x22, 0xD5, 0x44, 0x55, 0x66);
    ASSERT_TRUE(m.run(0x15E9));
    ASSERT_EQ(m.call_names(), std::vector<std::string>({"func_3f_4404", "func_25cb"}));
    EXPECT_EQ(m.calls()[0].d, 0xD5);
    EXPECT_EQ(m.calls()[0].rom_bank, 0x3F);
    EXPECT_EQ(m.calls()[1].a, 0x03);
    EXPECT_EQ(m.calls()[1].d, 0xD5);
    EXPECT_EQ(m.calls()[1].rom_bank, lib::kCallerBank);
    EXPECT_EQ(m.calls()[1].shadow, lib::kCallerBank);
    EXPECT_EQ(m.calls()[1].top, 0x3FFE) << "a jump: it returns to the caller";
    EXPECT_EQ(m.bytes(0xD55B, 3), (Bytes{0x06, 0x06, 0x05})) << "attributes and tile base from the row";
    EXPECT_TRUE(m.caller_bank_back());
}

// 0x30 colour words of bank 0x16 into green, blue, red, bit 15 nowhere;
// the caller's bank back, also when it was 0x16.
TEST(Screens, ColourUnpacking) {
    const uint16_t words[] = {0x7FFF, 0x001F, 0x03E0, 0x7C00, 0x8000, 0xFFFF, 0x1234, 0x4321};
    Bytes source, want;
    for (int i = 0; i < 0x30; i++) {
        const uint16_t w = i < 8 ? words[i] : uint16_t(i * 0x0421 + 0x8000 * (i & 1));
        source.insert(source.end(), {uint8_t(w), uint8_t(w >> 8)});
        want.insert(want.end(), {uint8_t(w >> 5 & 0x1F), uint8_t(w >> 10 & 0x1F), uint8_t(w & 0x1F)});
    }
    for (uint8_t caller : {lib::kCallerBank, uint8_t(0x16)}) {
        SCOPED_TRACE(int(caller));
        Machine m;
        m.map_game_bank(caller);
        m.put_rom(0x16, 0x5000, source);
        m.put_rom(lib::kCallerBank, 0x5000, Bytes(0x60, 0xEE));
        m.put_wram(2, 0xDA00, Bytes(0x92, 0x99));
        m.map_wram_bank(2);
        m.regs(0x77, 0x11, 0x22, 0xDA, 0x00, 0x50, 0x00);
        m.flags(true, false, true, true);
        ASSERT_TRUE(m.run(0x13D7));
        Bytes out = m.wram(2, 0xDA00, 0x92);
        Bytes expected = want;
        expected.insert(expected.end(), {0x99, 0x99});
        EXPECT_EQ(out, expected);
        EXPECT_EQ(m.cpu().hl, 0x5060);
        EXPECT_EQ(m.cpu().de, 0xDA90);
        EXPECT_EQ(m.cpu().b, 0);
        EXPECT_EQ(m.cpu().a, caller);
        EXPECT_TRUE(m.zf() && m.cpu().f_h && m.cf() && !m.cpu().f_n);
        EXPECT_EQ(m.shadow_bank(), caller);
        EXPECT_EQ(m.mapped_bank(), caller);
    }
    // Its last step alone maps bank A.
    Machine m;
    m.regs(0x07, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
    ASSERT_TRUE(m.run(0x1406));
    EXPECT_EQ(m.mapped_bank(), 0x07);
    EXPECT_EQ(m.shadow_bank(), lib::kCallerBank);
}

} // namespace
