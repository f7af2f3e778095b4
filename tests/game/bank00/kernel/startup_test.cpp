// Restart services, address arithmetic, the far call, the power-on start-up
// and soft reset, the shared interrupt exit, the countdown, the save-data
// selectors and the item re-give loop, each translated and interpreted.
#include <algorithm>

#include "kernel_core.h"

namespace {

using kc::Machine;

TEST(KernelStartup, AddressArithmetic) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t a;
        uint16_t bc, de, hl;
        uint8_t a_out;
        uint16_t bc_out, de_out, hl_out;
    } cases[] = {
        {"RST 10 with a carry into H", 0x0010, 0x20, 0x1111, 0x2222, 0x12F0, 0x10, 0x1111, 0x2222, 0x1310},
        {"RST 10 without", 0x0010, 0x34, 0x1111, 0x2222, 0x1200, 0x34, 0x1111, 0x2222, 0x1234},
        {"RST 18 doubles to 16 bits", 0x0018, 0x90, 0x1111, 0x2222, 0x1000, 0x90, 0x1111, 0x2222, 0x1120},
        {"RST 18 wraps", 0x0018, 0x10, 0x1111, 0x2222, 0xFFF0, 0x10, 0x1111, 0x2222, 0x0010},
        {"DE += A", 0x0068, 0x20, 0x1111, 0x10F0, 0x3333, 0x10, 0x1111, 0x1110, 0x3333},
        {"BC += A", 0x006D, 0xFF, 0x00FF, 0x2222, 0x3333, 0xFE, 0x01FE, 0x2222, 0x3333},
        {"DE += 2A, ninth bit set", 0x0072, 0x90, 0x1111, 0x1000, 0x3333, 0x01, 0x1111, 0x1120, 0x3333},
        {"DE += 2A, ninth bit clear", 0x0072, 0x7F, 0x1111, 0x1000, 0x3333, 0x00, 0x1111, 0x10FE, 0x3333},
        {"BC += 2A", 0x007E, 0x90, 0x1000, 0x2222, 0x3333, 0x01, 0x1120, 0x2222, 0x3333},
        {"BC += 2A wraps", 0x007E, 0x80, 0xFF00, 0x2222, 0x3333, 0x01, 0x0000, 0x2222, 0x3333},
    };
    for (const Case& c : cases) {
        Machine m;
        m.regs(c.a, c.bc >> 8, c.bc & 0xFF, c.de >> 8, c.de & 0xFF, c.hl >> 8, c.hl & 0xFF);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        EXPECT_EQ(m.t()->a, c.a_out) << c.what;
        EXPECT_EQ(m.bc(), c.bc_out) << c.what;
        EXPECT_EQ(m.de(), c.de_out) << c.what;
        EXPECT_EQ(m.hl(), c.hl_out) << c.what;
        EXPECT_EQ(m.t()->sp, kc::kStack) << c.what;
    }
}

// The table follows the RST; its target returns to the caller's caller.
TEST(KernelStartup, JumpTableDispatch) {
    struct Case {
        uint8_t index;
        const char* target;
    } cases[] = {{0x00, "jump_table_zero"}, {0x01, "jump_table_one"}, {0x81, "jump_table_one"}, {0x80, "jump_table_zero"}};
    for (const Case& c : cases) {
        Machine m;
        m.put_at("jump_table_caller.index", {c.index});
        gbx::Result r = m.call_test("jump_table_caller");
        ASSERT_TRUE(r.ok) << int(c.index) << ": " << r.failure;
        EXPECT_EQ(m.call_names(), std::vector<std::string>{c.target}) << int(c.index);
        EXPECT_EQ(m.hl(), m.address(c.target)) << int(c.index);
        EXPECT_EQ(m.t()->sp, kc::kStack) << int(c.index);
    }
}

// The callee sees its bank, A = E and the caller's registers; the caller
// gets the callee's BC, DE, HL, its own bank back in A and the shadow, and
// the flags it had, whatever the callee left in A and F.
TEST(KernelStartup, FarCall) {
    for (bool flags : {false, true}) {
        Machine m;
        m.map_game_bank(2);
        const uint16_t callee = m.address("far_callee");
        m.regs(0x77, 0x12, 0x34, 0x00, kc::kCallerBank, uint8_t(callee >> 8), uint8_t(callee));
        m.flags(flags, flags, flags, !flags);
        gbx::Result r = m.call(0x008A);
        ASSERT_TRUE(r.ok) << r.failure;
        const std::vector<gbx::Call> calls = m.calls_of("far_callee");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].a, kc::kCallerBank);
        EXPECT_EQ(calls[0].shadow, kc::kCallerBank);
        EXPECT_EQ(calls[0].rom_bank, kc::kCallerBank);
        EXPECT_EQ(calls[0].bc(), 0x1234);
        EXPECT_EQ(m.t()->a, 2);
        EXPECT_EQ(m.read(0xFF97), 2);
        EXPECT_EQ(m.t()->rom_bank, 2);
        EXPECT_EQ(m.bc(), 0xB0C0);
        EXPECT_EQ(m.de(), 0xD0E0);
        EXPECT_EQ(m.hl(), 0xF001);
        EXPECT_EQ(m.t()->f_z, flags);
        EXPECT_EQ(m.t()->f_n, flags);
        EXPECT_EQ(m.t()->f_h, flags);
        EXPECT_EQ(m.t()->f_c, !flags);
        // Four bytes beyond the return address: the saved bank and flags and the internal call.
        EXPECT_EQ(calls[0].sp, kc::kStack - 2 - 4);
    }
}

// Power-on tells the hardware from A and B, seeds the random generator and
// falls into the soft reset, which maps bank 3 and jumps to the boot
// initialisation with the scheduler's stack and interrupts off.
TEST(KernelStartup, PowerOnAndSoftReset) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t a, b;
        uint8_t hardware_type;
    } cases[] = {
        {"colour", 0x0100, 0x11, 0x00, 0x01},
        {"colour, corrected", 0x0100, 0x11, 0x01, 0xFF},
        {"colour, bit 0 of B alone counts", 0x0100, 0x11, 0xFE, 0x01},
        {"no colour", 0x0100, 0x01, 0x01, 0x00},
        {"soft reset keeps the power-on values", 0x0169, 0x11, 0x00, 0x5A},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFF94, {0x5A, 0x5A, 0x5A});
        m.map_game_bank(6);
        m.regs(c.a, c.b, 0, 0, 0, 0, 0);
        m.set([](GBContext* x) { x->ime = 1; });
        gbx::Result r = m.call(c.entry, kc::kToBoot);
        const gbx::Call* boot = m.boot(r);
        ASSERT_TRUE(boot) << c.what;
        EXPECT_EQ(m.call_names().front(), "func_03_4000") << c.what << ": nothing watched before it";
        EXPECT_EQ(boot->high(0xFF96), c.hardware_type) << c.what;
        bool power_on = c.entry == 0x0100;
        EXPECT_EQ(boot->high(0xFF94), power_on ? 0x37 : 0x5A) << c.what;
        EXPECT_EQ(boot->high(0xFF95), power_on ? 0x0D : 0x5A) << c.what;
        EXPECT_EQ(boot->sp, 0xC110) << c.what;
        EXPECT_EQ(boot->high(0xFF97), 3) << c.what;
        EXPECT_EQ(boot->rom_bank, 3) << c.what;
        EXPECT_EQ(boot->ime, power_on ? 0 : 1) << c.what;
    }
}

// RST 20-38 slide through the no-operation bytes into the shared exit, which
// pops four pairs and returns with interrupts on; the joypad vector only
// returns.
TEST(KernelStartup, UnusedRestartsAndTheJoypadVector) {
    for (uint16_t entry : {0x0020, 0x0028, 0x0030, 0x0038, 0x003B, 0x0060}) {
        Machine m;
        bool exit = entry != 0x0060;
        // Under the return address: DE, BC, AF, then the sentinel again.
        if (exit) m.write(kc::kStack, {0x0D, 0xDE, 0x0B, 0xBC, 0xF0, 0xAF, 0xFE, 0x3F});
        m.regs(0, 0, 0, 0, 0, 0x12, 0x34);
        gbx::Result r = m.call(entry);
        ASSERT_TRUE(r.ok) << std::hex << entry << ": " << r.failure;
        EXPECT_EQ(m.t()->ime, 1) << std::hex << entry;
        EXPECT_EQ(m.t()->sp, exit ? kc::kStack + 8 : kc::kStack) << std::hex << entry;
        if (!exit) continue;
        EXPECT_EQ(m.hl(), 0x3FFE) << std::hex << entry;
        EXPECT_EQ(m.de(), 0xDE0D) << std::hex << entry;
        EXPECT_EQ(m.bc(), 0xBC0B) << std::hex << entry;
        EXPECT_EQ(m.t()->a, 0xAF) << std::hex << entry;
        EXPECT_EQ(m.t()->f_z + m.t()->f_n + m.t()->f_h + m.t()->f_c, 4) << std::hex << entry;
    }
}

// The LCD vector saves only AF and HL for the per-line effect: the line's
// value is written and the interrupted code gets every register back.
TEST(KernelStartup, LcdVectorKeepsTheInterruptedRegisters) {
    Machine m;
    m.write(0xFF99, {0x00}); // lcd_effect_mode: the per-line scroll into SCX
    m.put_wram(0, 0xC300, std::vector<uint8_t>(0x100, 0x5D)); // raster_table, whatever line it is
    m.regs(0x77, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    m.flags(true, false, true, false);
    gbx::Result r = m.call(0x0048);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(0xFF43), 0x5D);
    EXPECT_EQ(m.t()->a, 0x77);
    EXPECT_TRUE(m.t()->f_z && !m.t()->f_n && m.t()->f_h && !m.t()->f_c);
    EXPECT_EQ(m.bc(), 0x1234);
    EXPECT_EQ(m.de(), 0x5678);
    EXPECT_EQ(m.hl(), 0x9ABC);
    EXPECT_EQ(m.t()->sp, kc::kStack);
}

TEST(KernelStartup, CountdownAtFF8C) {
    struct Case {
        uint16_t before, after;
        bool z;
    } cases[] = {{0x0000, 0x0000, true}, {0x0001, 0x0000, true}, {0x0100, 0x00FF, false}, {0x1234, 0x1233, false}};
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFF8C, {uint8_t(c.before), uint8_t(c.before >> 8)});
        m.regs(0, 0, 0, 0, 0, 0xC1, 0x23);
        gbx::Result r = m.call(0x0854);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.read(0xFF8C) | m.read(0xFF8D) << 8, c.after) << std::hex << c.before;
        EXPECT_EQ(m.t()->f_z, c.z) << std::hex << c.before;
        EXPECT_EQ(m.hl(), 0xC123) << std::hex << c.before;
    }
}

// A save image that passes the copy check: the image's signature after the
// word sum of everything past the sum itself, and a mark in the room flags.
std::vector<uint8_t> good_save_copy(const Machine& m, uint8_t mark) {
    std::vector<uint8_t> copy(0x550, 0);
    const uint16_t signature = m.address("save_signature");
    for (int i = 0; i < 8; i++) copy[2 + i] = m.rom(7, uint16_t(signature + i));
    copy[0x500] = mark;
    uint16_t sum = 0;
    for (size_t i = 2; i < copy.size(); i += 2) sum = uint16_t(sum + (copy[i] | copy[i + 1] << 8));
    copy[0] = uint8_t(sum), copy[1] = uint8_t(sum >> 8);
    return copy;
}

// Each selector runs its service in bank 7 and returns the service's A in A
// and C, with the caller's bank and flags back, though mapping the bank back
// goes through A. The services' results 0, 1 and 0xFF all come home.
TEST(KernelStartup, SaveServiceSelectors) {
    constexpr uint16_t kCopyA = 0xA560, kCopyB = 0xB550; // slot 1's
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t service;
        uint8_t a, b;            // the copies' marks; 0: a blank copy, which fails the check
        uint8_t result;
        uint8_t block, a_after, b_after; // the marks after
    } cases[] = {
        {"new game, saved at once", 0x09B0, 0, 0, 0, 0x00, 0x5C, 0x5C, 0x5C},
        {"save", 0x09B4, 1, 0xA1, 0xB2, 0x00, 0x5C, 0x5C, 0x5C},
        {"load of a good copy A", 0x09B8, 2, 0xA1, 0xB2, 0x00, 0xA1, 0xA1, 0xB2},
        {"load, copy A repaired from B", 0x09B8, 2, 0, 0xB2, 0x01, 0xB2, 0xB2, 0xB2},
        {"load with neither copy good", 0x09B8, 2, 0, 0, 0xFF, 0x00, 0x00, 0x00},
        {"erase", 0x09BC, 3, 0xA1, 0xB2, 0x00, 0x5C, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.map_game_bank(2);
        m.watch("func_07_4000");
        m.write(0xFF98, {1}); // save_slot
        m.put_wram(0, 0xC5B0 + 0x500, {0x5C}); // the mark in save_block
        const std::vector<uint8_t> a = c.a ? good_save_copy(m, c.a) : std::vector<uint8_t>(0x550, 0);
        const std::vector<uint8_t> b = c.b ? good_save_copy(m, c.b) : std::vector<uint8_t>(0x550, 0);
        m.set([&](GBContext* x) {
            std::copy(a.begin(), a.end(), x->eram + (kCopyA - 0xA000));
            std::copy(b.begin(), b.end(), x->eram + (kCopyB - 0xA000));
        });
        m.regs(0x77, 0x11, 0x55, 0x33, 0x44, 0x66, 0x77); // C is the selector's to set
        m.flags(true, false, true, false);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << r.failure;
        const std::vector<gbx::Call> calls = m.calls();
        ASSERT_EQ(m.call_names(), std::vector<std::string>{"func_07_4000"});
        EXPECT_EQ(calls[0].c, c.service);
        EXPECT_EQ(calls[0].shadow, 0x07);
        EXPECT_EQ(calls[0].rom_bank, 0x07);
        EXPECT_EQ(m.t()->a, c.result);
        EXPECT_EQ(m.t()->c, c.result);
        EXPECT_EQ(m.read(0xFF97), 2);
        EXPECT_EQ(m.t()->rom_bank, 2);
        EXPECT_TRUE(m.t()->f_z && !m.t()->f_n && m.t()->f_h && !m.t()->f_c);
        EXPECT_EQ(m.wram(0, 0xC5B0 + 0x500, 1)[0], c.block) << "save_block";
        EXPECT_EQ(m.t()->eram[kCopyA - 0xA000 + 0x500], c.a_after) << "copy A";
        EXPECT_EQ(m.t()->eram[kCopyB - 0xA000 + 0x500], c.b_after) << "copy B";
    }
}

// Items 20-24 that are owned are given again with parameter 0x99, in order.
TEST(KernelStartup, ItemRegiveLoop) {
    Machine m;
    m.watch("func_1717");
    m.watch("func_16eb");
    m.watch("func_3f_446d");
    // Items 20, 22 and 24 owned, and 25, which is not asked about.
    m.put_wram(0, 0xC692 + 0x20 / 8, {0x35}); // item_flags, a bit per id
    m.put_wram(0, 0xC65C, {0x10, 0x00});      // tile_points, which follow the loop in the listing
    gbx::Result r = m.call(0x17E5);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.wram(0, 0xC65C, 2), kc::bytes({0x10, 0x00}));
    std::vector<uint8_t> given;
    for (const gbx::Call& c : m.calls_of("func_16eb")) given.insert(given.end(), {c.a, c.c});
    EXPECT_EQ(given, kc::bytes({0x20, 0x99, 0x22, 0x99, 0x24, 0x99}));
    EXPECT_EQ(m.calls_of("func_1717").size(), 5u);
    std::vector<uint8_t> asked;
    for (const gbx::Call& c : m.calls_of("func_3f_446d")) asked.push_back(c.l);
    EXPECT_EQ(asked, kc::bytes({0x20, 0x21, 0x22, 0x23, 0x24}));
}

} // namespace
