// The makers of the scripted family id 0x60 and the wrappers that reach a
// routine of bank 0x08, 0x0A or 0x10 from any bank.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// Every scripted record from page D2 to DF in use but the one on `free`
// (0: none).
void scripted_records(Machine& m, uint8_t free) {
    for (int page = 0xD2; page <= 0xDF; page++)
        if (page != free) m.ram(uint16_t(page << 8 | 0x40), {0x01});
}

TEST(Spawners, FamilySixty) {
    struct Case {
        uint16_t entry;
        uint16_t hl; // 0: not promised
        bool placed;
    } cases[] = {{0x2709, 0xD578, false}, {0x26FB, 0, true}, {0x271B, 0xD543, false}};
    for (const Case& k : cases) {
        for (uint8_t b : {uint8_t(0x05), uint8_t(0x80)}) {
            SCOPED_TRACE(testing::Message() << std::hex << k.entry << " B " << int(b));
            Machine m;
            scripted_records(m, 0xD5);
            m.ram(0xD00B, {0x31, 0x00, 0x32, 0x00, 0xFD});
            m.regs(0x77, b, 0x99, 0xC1, 0x23, 0x44, 0x55);
            ASSERT_TRUE(m.run(k.entry));
            const uint8_t content = k.entry == 0x271B ? b : uint8_t(b | 0x40);
            Bytes record = {0x01, 0x60, k.entry == 0x271B ? b : uint8_t(0x2D), 0x99};
            EXPECT_EQ(m.bytes(0xD540, 4), record) << "enabled, id, sub_id, param";
            EXPECT_EQ(m.byte(0xD578), k.entry == 0x271B ? 0 : content) << "local_38";
            EXPECT_EQ(m.bytes(0xD54B, 5),
                      k.placed ? (Bytes{0x31, 0x00, 0x32, 0x00, 0xFD}) : (Bytes{0, 0, 0, 0, 0}))
                << "y, x, z";
            EXPECT_EQ(m.cpu().a, 0);
            EXPECT_TRUE(m.zf());
            EXPECT_EQ(m.cpu().b, content);
            if (k.hl) {
                EXPECT_EQ(m.cpu().hl, k.hl);
            }
            if (k.entry == 0x26FB) {
                EXPECT_EQ(m.cpu().de, 0xC123) << "DE kept";
            }
        }
    }
    // Every record in use: NZ, A = 0xE0, nothing changed.
    for (uint16_t entry : {0x2709, 0x26FB, 0x271B}) {
        Machine m;
        scripted_records(m, 0);
        m.regs(0x77, 0x05, 0x99, 0xC1, 0x23, 0x44, 0x55);
        ASSERT_TRUE(m.run(entry));
        EXPECT_FALSE(m.zf()) << entry;
        EXPECT_EQ(m.cpu().a, 0xE0) << entry;
        EXPECT_EQ(m.cpu().b, 0x05) << entry;
        Bytes in_use(0x40, 0);
        in_use[0] = 0x01;
        for (int page = 0xD2; page <= 0xDF; page++)
            EXPECT_EQ(m.bytes(uint16_t(page << 8 | 0x40), 0x40), in_use) << page;
    }
}

// Each wrapper maps its bank around the one routine, with the caller's
// bank and flags back afterwards.
TEST(Spawners, BankWrappers) {
    struct Case {
        uint16_t entry;
        const char* routine;
        uint8_t bank;
    } cases[] = {
        {0x26E7, "func_08_50f6", 0x08},
        {0x2727, "func_0a_4315", 0x0A},
        {0x291F, "func_10_5e5a", 0x10},
        {0x2934, "func_10_5e56", 0x10},
    };
    for (const Case& k : cases) {
        for (bool flags : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.routine << " flags " << flags);
            Machine m;
            m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
            m.flags(flags, !flags, flags, !flags);
            m.watch(k.routine);
            ASSERT_TRUE(m.run(k.entry));
            const std::vector<gbx::Call> runs = m.calls_of(k.routine);
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].rom_bank, k.bank);
            EXPECT_EQ(runs[0].shadow, k.bank);
            EXPECT_EQ(runs[0].bc(), 0x1234);
            EXPECT_EQ(runs[0].de(), 0xD678);
            if (k.entry == 0x2727) {
                EXPECT_EQ(runs[0].a, 0x0C) << "the counter across the bank change";
                EXPECT_EQ(m.hram(0xFF8B), 0x0C);
            }
            if (k.entry == 0x291F || k.entry == 0x2934) {
                EXPECT_EQ(runs[0].l, 0x0C) << "the counter in L";
            }
            EXPECT_TRUE(m.caller_bank_back());
            EXPECT_EQ(m.cpu().a, lib::kCallerBank);
            EXPECT_EQ(m.cpu().f_z, flags);
            EXPECT_EQ(m.cpu().f_n, !flags);
            EXPECT_EQ(m.cpu().f_h, flags);
            EXPECT_EQ(m.cpu().f_c, !flags);
            // The hover bob leaves E on the z it wrote (frame_tick 0 bobs);
            // the effect maker's placement leaves it on the reference
            // record's z (class 0x00 here).
            EXPECT_EQ(m.cpu().de, k.entry == 0x26E7 ? 0xD64F : k.entry == 0x2727 ? 0xD60F : 0xD678);
        }
    }
}

} // namespace
