// The event timer: the carries from frames to seconds to minutes, the hold
// at 99:59.59, the step of one byte and its two limits, and the clear.
#include "timed_events.h"

namespace {

using namespace timed;

TEST(EventTimer, OneFrameOn) {
    struct Case {
        Time from, to;
    } cases[] = {
        {{0x00, 0x00, 0x00}, {0x00, 0x00, 0x01}},
        {{0x00, 0x00, 0x09}, {0x00, 0x00, 0x10}},
        {{0x00, 0x00, 0x59}, {0x00, 0x01, 0x00}},
        {{0x00, 0x09, 0x59}, {0x00, 0x10, 0x00}},
        {{0x00, 0x59, 0x59}, {0x01, 0x00, 0x00}},
        {{0x09, 0x59, 0x59}, {0x10, 0x00, 0x00}},
        {{0x59, 0x59, 0x59}, {0x60, 0x00, 0x00}}, // minutes run on past 59
        {{0x99, 0x58, 0x59}, {0x99, 0x59, 0x00}}, // the hold needs all three bytes
        {{0x99, 0x59, 0x58}, {0x99, 0x59, 0x59}},
        {{0x99, 0x59, 0x59}, {0x99, 0x59, 0x59}},
        {{0x98, 0x59, 0x59}, {0x99, 0x00, 0x00}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from);
        Machine m;
        m.timer(k.from);
        m.run("func_0f_79df");
        EXPECT_EQ(m.timer(), k.to);
    }
}

TEST(EventTimer, HeldAtTheTopAndCountingThroughAMinute) {
    Machine m;
    m.timer({0x99, 0x59, 0x57});
    for (int i = 0; i < 5; i++) m.run("func_0f_79df");
    EXPECT_EQ(m.timer(), (Time{0x99, 0x59, 0x59}));

    m.timer({0x00, 0x58, 0x30});
    for (int i = 0; i < 90; i++) m.run("func_0f_79df");
    EXPECT_EQ(m.timer(), (Time{0x01, 0x00, 0x00}));
}

// One byte: 0x60 wraps to 0 with B = 0x60; from 7A03 with B = 0 only 0x99
// wraps. Z reports the wrap.
TEST(EventTimer, ByteStep) {
    struct Case {
        const char* entry;
        uint8_t b, from, to;
        bool wrapped;
    } cases[] = {
        {"func_0f_7a01", 0x00, 0x00, 0x01, false}, {"func_0f_7a01", 0x00, 0x19, 0x20, false},
        {"func_0f_7a01", 0x00, 0x58, 0x59, false}, {"func_0f_7a01", 0x00, 0x59, 0x00, true},
        {"func_0f_7a03", 0x00, 0x59, 0x60, false}, {"func_0f_7a03", 0x00, 0x98, 0x99, false},
        {"func_0f_7a03", 0x00, 0x99, 0x00, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.entry << " " << int(k.from));
        Machine m;
        m.ram(0xC100, {k.from});
        if (std::string(k.entry) == "func_0f_7a03") {
            m.sp(kStack);
            m.map_game_bank(0x0F);
            m.regs(0x00, k.b, 0x00, kPage, 0x00, 0xC1, 0x00);
            gbx::Result r = m.call(0x7A03);
            ASSERT_TRUE(r.ok) << r.failure;
        } else {
            m.run(k.entry, 0, k.b, 0xC1, 0x00);
        }
        EXPECT_EQ(m.byte(0xC100), k.to);
        EXPECT_EQ(m.translated()->f_z != 0, k.wrapped);
        EXPECT_EQ(m.hl(), 0xC100);
    }
}

TEST(EventTimer, Clear) {
    Machine m;
    m.ram(kTimer - 1, {0x77, 0x12, 0x34, 0x56, 0x77});
    m.run("func_0f_79d7", 0x5A, 0x5B);
    EXPECT_EQ(m.wram(1, kTimer - 1, 5), (std::vector<uint8_t>{0x77, 0, 0, 0, 0x77}));
}

} // namespace
