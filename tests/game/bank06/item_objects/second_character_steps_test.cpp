// The second character's shared scene steps: the first frame's set-up and
// the fliers' turn, facing and circling steps.
#include "item_objects.h"

namespace {

using iob::Bytes;

// Page D1 holds a record of id 0x11 with kLocal36 at 0x10, the base to which the facing test adds
// the direction when it checks the number handed to func_2a51.
class Machine : public iob::Machine {
public:
    Machine() {
        watch("func_2a51");
        ram(0xD100, {0x01, 0x11});
        field(0xD1, iob::kLocal36, 0x10);
        Bytes words;
        // Each word is 0x7000, low byte first, so the animations 0x00 to 0x2F, with 0x10 to 0x13
        // among them, share one short entry list.
        for (int i = 0; i < 0x30; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x67EC, words);  // id 0x11's animations, all one entry
        put_rom(0x06, 0x7000, {5, 0, 0x00});
    }
};

TEST(SecondCharacterSteps, TurnStep) {
    for (uint8_t angle : {0x00, 0x01, 0x1F, 0x10}) {
        Machine m;
        m.field(0xD1, iob::kAngle, angle);
        m.set([](GBContext* x) { x->b = 0x12; x->c = 0x34; x->h = 0x56; x->l = 0x78; });
        m.run("func_06_6da0", 0xD1);
        // The turn wraps at 32: from angle 0x00, -1 & 0x1F gives 0x1F.
        const uint8_t turned = uint8_t((angle - 1) & 0x1F);
        EXPECT_EQ(m.field(0xD1, iob::kAngle), turned);
        GBContext* t = m.translated();
        EXPECT_EQ(t->a, turned);
        // B, C, H and L start with four different bytes, so a lost or swapped register shows.
        EXPECT_EQ(t->bc, 0x1234);
        EXPECT_EQ(t->hl, 0x5678);
    }
}

// Only the diagonals a counter-clockwise turn passes change the facing.
TEST(SecondCharacterSteps, FacingStep) {
    for (int angle = 0; angle < 32; angle++) {
        SCOPED_TRACE(angle);
        Machine m;
        m.field(0xD1, iob::kAngle, uint8_t(angle));
        // 7 lies outside the directions 0 to 3, so finding it afterwards means the step wrote
        // none.
        m.field(0xD1, iob::kDirection, 0x07);
        m.set([angle](GBContext* x) { x->a = uint8_t(angle); });
        m.run("func_06_6d89", 0xD1);
        // The matches are 4, 12, 20 and 28; angles 0 to 3 leave a negative remainder, not 0.
        const bool turns = (angle - 4) % 8 == 0;
        // Angle 4 gives (8 >> 3) - 1 = 0, and 28 gives (32 >> 3) - 1 = 3.
        const uint8_t direction = uint8_t((((angle + 4) >> 3) - 1) & 3);
        EXPECT_EQ(m.field(0xD1, iob::kDirection), turns ? direction : 0x07);
        ASSERT_EQ(m.calls_of("func_2a51").size(), turns ? 1u : 0u);
        if (turns) { EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x10 + direction); }
    }
}

TEST(SecondCharacterSteps, CirclingStep) {
    // A picks the row and the angle after the turn picks the entry: 0x18 turns to 0x17 and reads
    // 10 in both rows, where the unturned angle would read 11 or 13.
    const Bytes rows[2] = {
        {6, 6, 6, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 6, 6, 6, 6, 6, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 6, 6},
        {2, 2, 2, 2, 4, 6, 8, 10, 13, 10, 8, 6, 4, 2, 2, 2, 2, 2, 2, 2, 4, 6, 8, 10, 13, 10, 8, 6, 4, 2, 2, 2},
    };
    for (uint8_t row : {0, 1})
    for (uint8_t angle : {0x18, 0x0D, 0x00, 0x09}) {
        SCOPED_TRACE(testing::Message() << int(row) << " " << int(angle));
        Machine m;
        m.field(0xD1, iob::kAngle, angle);
        m.set([row](GBContext* x) { x->a = row; });
        m.run("func_06_6d78", 0xD1);
        const uint8_t turned = uint8_t((angle - 1) & 0x1F);
        EXPECT_EQ(m.field(0xD1, iob::kAngle), turned);
        EXPECT_EQ(m.field(0xD1, iob::Field(0x06)), rows[row][turned]);
        EXPECT_EQ(m.calls_of("func_2a51").size(), angle == 0x0D ? 1u : 0u) << "0x0C is a diagonal";
    }
}

TEST(SecondCharacterSteps, SetUp) {
    Machine m;
    m.field(0xD1, iob::kLocal32, 0x05);
    // DE points at D104, the record's state byte.
    m.set([](GBContext* x) { x->d = 0xD1; x->e = 0x04; });
    gbx::Result r = m.call(m.address("func_06_6a07"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(0xD1, iob::kState), 1);
    EXPECT_EQ(m.field(0xD1, iob::kLocal32), 0xFF);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x1A)), 0xC0);
    EXPECT_EQ(m.mapped_bank(), 6);
}

// The facing step takes no carry into its sum: a carry left set changes
// nothing at angle 4 (turns) or 5 (does not).
TEST(SecondCharacterSteps, FacingStepWithCarrySet) {
    // 4 + 4 = 8 is a multiple of 8; with the carry added it would be 9 and the turn would be
    // missed.
    for (uint8_t angle : {0x04, 0x05}) {
        SCOPED_TRACE(int(angle));
        Machine m;
        m.field(0xD1, iob::kAngle, angle);
        m.field(0xD1, iob::kDirection, 0x07);
        m.set([angle](GBContext* x) { x->a = angle; x->f_c = 1; });
        m.run("func_06_6d89", 0xD1);
        EXPECT_EQ(m.field(0xD1, iob::kDirection), angle == 0x04 ? 0x00 : 0x07);
        EXPECT_EQ(m.calls_of("func_2a51").size(), angle == 0x04 ? 1u : 0u);
    }
}

} // namespace
