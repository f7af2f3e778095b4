// The display companions: the decoration of id 0xB7, the held attachment
// of id 0xC0 and the animation companion of id 0x8E.
#include "bank0a_objects.h"

namespace {

using namespace b0a;

constexpr Field kDirection = Field(0x08), kRelated = Field(0x16), kLocal36 = Field(0x36);

uint16_t anim_pointer(const Machine& m) {
    return uint16_t(m.field(kAnimPointer) | m.field(Field(kAnimPointer + 1)) << 8);
}

TEST(DisplayCompanions, DecorationOnlyAnimates) {
    Machine m;
    m.animations(0xB7, {{0x02, 0x00, 0x00, 0x02, 0x00, 0x00}});
    m.record(0xB7, 0x01);
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    uint16_t first = anim_pointer(m);
    m.frames(2);
    EXPECT_NE(anim_pointer(m), first) << "the table's second word ticks it";
    m.frames(40);
    EXPECT_EQ(m.field(kEnabled), 0x01) << "never ends";
}

struct TurnCase {
    uint8_t direction, draw_flags, x;
};

// The table and the animation apply only on a turn; the position every frame.
TEST(DisplayCompanions, AttachmentFollowsAndTurns) {
    const std::vector<TurnCase> cases = {{1, 0x83, 0x65}, {2, 0x80, 0x60}, {3, 0x83, 0x5B}};
    for (const TurnCase& k : cases) {
        SCOPED_TRACE(int(k.direction));
        Machine m;
        m.animations(0xC0, {{0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}});
        m.ram(0xD101, {0x11});
        m.ram(0xD10B, {0x40, 0x00, 0x60, 0x00, 0x03});
        m.record(0xC0, 0x00);
        m.set_field(kRelated, {0x00, 0xD1});
        m.frame();
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags), 0x80) << "still facing up: the set-up's flags";
        EXPECT_EQ(m.field(kAnimCounter), 0x0F) << "a tick a frame";
        EXPECT_EQ(m.field(kX), 0x60);
        uint16_t up = anim_pointer(m);
        m.ram(0xD108, {k.direction});
        m.ram(0xD10B, {0x44, 0x00, 0x60, 0x00, 0x05});
        m.frame();
        EXPECT_EQ(m.field(kDirection), k.direction);
        EXPECT_EQ(m.field(kDrawFlags), k.draw_flags);
        EXPECT_EQ(uint16_t(anim_pointer(m) - up), 3 * k.direction + 0) << "animation = the direction";
        EXPECT_EQ(m.field(kY), 0x44) << "placed in the frame of the turn";
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(kZ), 0x05);
        // A frame without a turn: its y is the linked record's, whatever the facing.
        m.ram(0xD10B, {0x48});
        m.frame();
        EXPECT_EQ(m.field(kY), 0x48);
        // Back to up: the table's first row.
        m.ram(0xD108, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        m.ram(0xD101, {0x12});
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

// Each request of the maker restarts the animation once; the companion is
// hidden in every frame whose entry has a parameter.
TEST(DisplayCompanions, AnimationCompanion) {
    Machine m;
    // A parameter with no bit in common with L after the show (0x5A).
    m.animations(0x8E, {{0x01, 0x00, 0x00, 0x01, 0x00, 0x05, 0x01, 0x00, 0x00, 0x05, 0x00, 0x00}});
    m.set_field(kEnabled, {0x01, 0x2E}, 0xD5);
    m.record(0x8E, 0x00);
    m.set_field(kRelated, {0x00, 0xD5});
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    uint16_t start = anim_pointer(m);
    std::vector<uint8_t> seen;
    for (int f = 0; f < 3; f++) {
        m.frame();
        seen.push_back(m.field(kDrawFlags));
    }
    EXPECT_EQ(seen, (std::vector<uint8_t>{0x01, 0x81, 0x81}));
    m.set_field(kLocal36, {0x01}, 0xD5);
    m.set_field(kAnimCounter, {0x03}); // a tick that loads nothing: B is still the bank
    m.frame();
    EXPECT_EQ(m.field(kLocal36, 0xD5), 0x00);
    EXPECT_EQ(anim_pointer(m), start);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x01);
}

} // namespace
