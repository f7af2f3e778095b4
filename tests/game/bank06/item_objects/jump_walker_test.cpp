// The three-jump walker: its jumps by the table, the pauses and poses, the
// walk out with its pose at x 0x78, and the hand-over at the right edge.
#include "item_objects.h"

namespace {

using iob::Bytes;

// Drives one record, id 0x10 on page D1, through func_06_6c0a a frame at a time and reads its
// progress from the record's bytes and the watched calls. The sub-state picks the phase: 0 sets a
// jump up, 1 flies it, 2 to 5 wait, 6 walks out. The single test is one continuous run, so a phase
// starts from what the previous one left in the record.
class Machine : public iob::Machine {
public:
    Machine() {
        for (const char* name : {"func_2a51", "func_1fdb", "func_2a36", "func_2358", "func_1f04"}) watch(name);
        Bytes words;
        // The 0x30 pointers, low byte first, lead to the same data at 06:7000, so whichever
        // animation below 0x30 the walker starts finds valid entries.
        for (int i = 0; i < 0x30; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x653B, words);  // id 0x10's animations
        put_rom(0x06, 0x7000, {0xF0, 0, 0x00, 0xF0, 1, 0x00});
        ram(0xD100, {0x01, 0x10, 0x00});
        ram(0xD10B, {0xE8, 0x00, 0x28});
    }
    void frame() { run("func_06_6c0a", 0xD1); }
    uint8_t sub_state() const { return field(0xD1, iob::kSubState); }
    // Frames until sub_state differs from s, with the calls of routine name.
    int until_past(uint8_t s, const char* name, int& calls) {
        int frames = 0;
        calls = 0;
        while (sub_state() == s && frames < 600) {
            frame();
            frames++;
            calls += int(calls_of(name).size());
        }
        return frames;
    }
};

TEST(JumpWalker, TheCourse) {
    Machine m;
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kState), 1);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x28);
    // Low byte first this is 0xFFE0, or -0x20, with its high byte in kZ.
    EXPECT_EQ(m.ram_bytes(0xD10E, 2), (Bytes{0xE0, 0xFF}));
    ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x19);
    const struct {
        uint8_t angle;
        // Signed, these are -0x2C0, -0x260 and -0x180, so the upward start weakens from jump to
        // jump against the positive gravity 0x18.
        uint16_t speed_z;
    } jumps[] = {{0x0C, 0xFD40}, {0x0C, 0xFDA0}, {0x13, 0xFE80}};
    for (int j = 0; j < 3; j++) {
        SCOPED_TRACE(j);
        ASSERT_EQ(m.sub_state(), 0);
        m.frame();  // the jump is set up
        ASSERT_EQ(m.calls_of("func_2358").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2358")[0].bc(), jumps[j].speed_z);
        EXPECT_EQ(m.field(0xD1, iob::kAngle), jumps[j].angle);
        EXPECT_EQ(m.calls_of("func_2a51").size(), j == 2 ? 1u : 0u);
        if (j == 2) { EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x1A); }
        int moves = 0, ticks = 0, frames = 0;
        while (m.sub_state() == 1 && frames < 600) {
            m.frame();
            frames++;
            moves += int(m.calls_of("func_1fdb").size());
            ticks += int(m.calls_of("func_2a36").size());
            ASSERT_EQ(m.calls_of("func_1f04").size(), 1u);
            EXPECT_EQ(m.calls_of("func_1f04")[0].c, 0x18) << "the gravity";
        }
        EXPECT_EQ(moves, frames);
        EXPECT_EQ(ticks, frames);
        EXPECT_GT(frames, 1);
        // The landing frame has already raised this count.
        EXPECT_EQ(m.field(0xD1, iob::Field(0x07)), j + 1);
    }
    // The pauses: 6, 0x14 (the pose held), 0x78 (ticked), 0x3C (held).
    const struct {
        uint8_t state;
        int frames, ticks;
    } pauses[] = {{2, 6, 0}, {3, 0x14, 0}, {4, 0x78, 0x78}, {5, 0x3C, 0}};
    for (const auto& p : pauses) {
        SCOPED_TRACE(int(p.state));
        int ticks = 0;
        // until_past returns 0 at once in any other state, so the frame count also proves the
        // order of the states.
        EXPECT_EQ(m.until_past(p.state, "func_2a36", ticks), p.frames);
        EXPECT_EQ(ticks, p.ticks);
        if (p.state == 2) { EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x27); }
    }
    EXPECT_EQ(m.sub_state(), 6);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x26);
    EXPECT_EQ(m.field(0xD1, iob::kAngle), 0x0B);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x14);
    // The walk, from just before x 0x78.
    m.field(0xD1, iob::kX, 0x77);
    // This is the record's last byte, and D140 is the first past it: the hand-over must clear one
    // and spare the other.
    m.field(0xD1, iob::kLocal3F, 0x5C);
    m.ram(0xD140, {0x01, 0x33});
    int poses = 0, frames = 0;
    uint8_t x = 0;
    while (m.field(0xD1, iob::kId) == 0x10 && frames < 2000) {
        // Taken before the move, since the last frame overwrites kX with 0xD8.
        x = m.field(0xD1, iob::kX);
        EXPECT_LT(x, 0xB0);
        m.frame();
        frames++;
        const uint8_t now = m.field(0xD1, iob::kX);
        if (m.field(0xD1, iob::kId) == 0x10) {
            EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
            // The pose starts again on every frame that ends at 0x78, however many there are.
            EXPECT_EQ(m.calls_of("func_2a51").size(), now == 0x78 ? 1u : 0u) << int(x);
            if (now == 0x78) { EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x05); }
            poses += now == 0x78;
        }
    }
    EXPECT_GT(poses, 0);
    EXPECT_GE(x, 0xAF) << "the move of the last frame took it to 0xB0";
    EXPECT_EQ(m.ram_bytes(0xD140, 2), (Bytes{0x01, 0x33})) << "63 bytes, no more";
    ASSERT_EQ(m.field(0xD1, iob::kId), 0x0F);
    Bytes record = m.ram_bytes(0xD100, 0x40);
    EXPECT_EQ(record[0x00], 0x01);
    EXPECT_EQ(record[0x02], 0x01);
    EXPECT_EQ(record[0x0B], 0x48);
    EXPECT_EQ(record[0x0D], 0xD8);
    // The five bytes checked above are blanked so that one comparison covers the rest.
    record[0x00] = record[0x01] = record[0x02] = record[0x0B] = record[0x0D] = 0;
    EXPECT_EQ(record, Bytes(0x40, 0)) << "draw_flags too, until the next set-up";
}

} // namespace
