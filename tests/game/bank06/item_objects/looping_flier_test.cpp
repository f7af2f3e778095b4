// The looping flier: its first frame and companion part, the wait, the
// flight down, the one loop with its facings, and the hand-over below the
// bottom edge.
#include "item_objects.h"

namespace {

using iob::Bytes;

class Machine : public iob::Machine {
public:
    Machine() {
        for (const char* name : {"func_2a51", "func_1fdb", "func_2a36"}) watch(name);
        Bytes words;
        for (int i = 0; i < 0x20; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x67EC, words);  // id 0x11's animations
        put_rom(0x06, 0x7000, {0xF0, 0, 0x00, 0xF0, 1, 0x00});
        ram(0xD100, {0x01, 0x11, 0x00});
        ram(0xD10B, {0xE8, 0x00, 0x28});
    }
    void frame() { run("func_06_6b64", 0xD1); }
};

TEST(LoopingFlier, FirstFrame) {
    Machine m;
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kState), 1);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x06)), 0x5A);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x37);
    EXPECT_EQ(m.field(0xD1, iob::kLocal36), 5);
    EXPECT_EQ(m.field(0xD1, iob::kAngle), 0x10);
    EXPECT_EQ(m.ram_bytes(0xD10E, 2), (Bytes{0xFF, 0xE0}));
    EXPECT_EQ(m.ram_bytes(0xD240, 2), (Bytes{0x01, 0xC0}));
    EXPECT_EQ(m.ram_bytes(0xD256, 2), (Bytes{0x00, 0xD1}));
    ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 7);
    // With no scripted record free it flies all the same.
    Machine n;
    for (int page = 0xD2; page <= 0xDF; page++) n.ram(uint16_t(page << 8 | 0x40), {0x01});
    // The search ends with HL at E040, the echo of C040: nothing is stored there.
    const Bytes below(0x20, 0x5A);
    n.ram(0xC040, below);
    n.frame();
    EXPECT_EQ(n.field(0xD1, iob::kState), 1);
    ASSERT_EQ(n.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(n.calls_of("func_2a51")[0].a, 7);
    EXPECT_EQ(n.ram_bytes(0xC040, 0x20), below);
}

TEST(LoopingFlier, TheFlight) {
    Machine m;
    m.frame();
    // The wait: no tick, no motion, for 0x5A frames.
    for (int i = 0; i < 0x5A; i++) {
        m.frame();
        ASSERT_EQ(m.calls_of("func_1fdb").size(), 0u) << i;
        ASSERT_EQ(m.calls_of("func_2a36").size(), 0u);
    }
    EXPECT_EQ(m.field(0xD1, iob::kSubState), 1);
    for (int i = 0; i < 0x48; i++) m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kSubState), 2);
    EXPECT_EQ(m.field(0xD1, iob::kAngle), 0x10);
    // The loop: one step every 6 frames, facing at 12, 4, 28 and 20.
    Bytes facings;
    int frames = 0;
    while (m.field(0xD1, iob::kSubState) < 4 && frames < 400) {
        m.frame();
        frames++;
        ASSERT_EQ(m.calls_of("func_1fdb").size(), 1u);
        ASSERT_EQ(m.calls_of("func_2a36").size(), 1u);
        for (const gbx::Call& c : m.calls_of("func_2a51")) facings.push_back(c.a);
    }
    EXPECT_EQ(frames, 32 * 6 + 2) << "32 steps, and a frame each to go on from 2 and from 3";
    EXPECT_EQ(facings, (Bytes{6, 5, 8, 7, 7}));
    EXPECT_EQ(m.field(0xD1, iob::kAngle), 0x10);
    EXPECT_EQ(m.ram_bytes(0xD10E, 2), (Bytes{0xFF, 0xE0})) << "no vertical motion";
    // Down and out, once past y 0xB0.
    m.field(0xD1, iob::kLocal3F, 0x5C);
    m.ram(0xD140, {0x01, 0x33});
    frames = 0;
    uint8_t last_y = 0;
    while (m.field(0xD1, iob::kId) == 0x11 && frames < 400) {
        last_y = m.field(0xD1, iob::kY);
        EXPECT_LT(last_y, 0xB0);
        m.frame();
        frames++;
    }
    EXPECT_GT(frames, 20);
    EXPECT_GE(last_y, 0xAE) << "the move of the last frame took it past 0xB0";
    EXPECT_EQ(m.ram_bytes(0xD140, 2), (Bytes{0x01, 0x33})) << "63 bytes, no more";
    ASSERT_EQ(m.field(0xD1, iob::kId), 0x10);
    Bytes record = m.ram_bytes(0xD100, 0x40);
    EXPECT_EQ(record[0], 0x01) << "enabled stays";
    EXPECT_EQ(record[0x0B], 0xE8);
    EXPECT_EQ(record[0x0D], 0x28);
    record[0x01] = record[0x0B] = record[0x0D] = record[0] = 0;
    EXPECT_EQ(record, Bytes(0x40, 0));
}

} // namespace
