// Id 0x7D, the turnstile: set-up from its cell and toggle bit, the turn's
// start by the character's side, the steps round the orbit, the flip of
// the kept orientation, and the companion that follows it.
#include "bank09_objects.h"

namespace {

using namespace b09;

constexpr uint8_t kAnimParam = 0x21, kAttributes = 0x1C;

struct Turnstile : Machine {
    Turnstile() {
        set_field(kId, {0x7D, 0x00});
        set_field(Field(0x20), {0x40});     // anim_counter: no entry change
    }
    void step() { frame("func_09_46bf"); }
    uint16_t pointer() const { return uint16_t(field(Field(0x18)) | field(Field(0x19)) << 8); }
    // Placed at the centre of cell 0x45 in orientation angle, turning.
    void placed(uint8_t angle, uint8_t state) {
        set_field(kState, {state});
        set_field(kAngle, {angle});
        set_field(kY, {0x48, 0x00, 0x58});
        set_field(Field(0x3A), {0x04});
    }
};

TEST(Turnstile, SetUp) {
    for (uint8_t kept : {uint8_t(0x00), uint8_t(0x04), uint8_t(0xFB)}) {
        SCOPED_TRACE(int(kept));
        Turnstile m;
        m.set_field(kY, {0x45, 0x00, 0x04});
        m.ram(0xCC33, {kept});
        m.step();
        bool flipped = kept & 0x04;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(Field(0x3A)), 0x04);
        EXPECT_EQ(m.field(kSubId), flipped ? 1 : 0);
        EXPECT_EQ(m.field(kAngle), flipped ? 0x08 : 0x00);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.pointer(), 0x49BC);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x7D, 0x02}));
        EXPECT_EQ(m.byte(0xD256), kPage) << "the companion knows its turnstile";
        EXPECT_EQ(m.byte(0xD24B), 0x48);
        EXPECT_EQ(m.byte(0xD24D), 0x58);
    }
}

TEST(Turnstile, NoTurnWithoutGroundContact) {
    struct Case {
        uint8_t airborne, status;
    } cases[] = {{0x01, 0x90}, {0x00, 0x80}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.airborne));
        Turnstile m;
        m.placed(0x00, 2);
        m.ram(0xCC77, {k.airborne});
        m.ram(0xCCAF, {k.status});
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.pointer(), 0x49C0);
        EXPECT_EQ(m.byte(0xCCAF), k.status & 0x7F);
    }
}

TEST(Turnstile, TurnStartsBySide) {
    struct Case {
        const char* what;
        uint8_t angle, y, x;        // the character's position
        uint8_t side, new_y, new_x, facing, index;
    } cases[] = {
        {"below, orientation 0", 0x00, 0x52, 0x59, 2, 0x54, 0x58, 1, 0},
        {"above, orientation 0", 0x00, 0x3E, 0x58, 0, 0x3C, 0x58, 3, 8},
        {"right, orientation 1", 0x08, 0x49, 0x62, 1, 0x48, 0x64, 2, 4},
        {"left, orientation 1", 0x08, 0x48, 0x4E, 3, 0x48, 0x4C, 0, 12},
        {"a tie counts as horizontal", 0x00, 0x50, 0x50, 3, 0x48, 0x4C, 2, 12},
        {"above, orientation 1", 0x08, 0x3E, 0x58, 0, 0x3C, 0x58, 1, 8},
        {"below, orientation 1", 0x08, 0x52, 0x58, 2, 0x54, 0x58, 3, 0},
        {"right, orientation 0", 0x00, 0x48, 0x62, 1, 0x48, 0x64, 0, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Turnstile m;
        m.placed(k.angle, 2);
        m.ram(0xCCAF, {0x90});
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.ram(0xCCA4, {0x01});
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kDirection), k.side);
        EXPECT_EQ(m.byte(0xD00B), k.new_y);
        EXPECT_EQ(m.byte(0xD00D), k.new_x);
        EXPECT_EQ(m.byte(0xD008), k.facing);
        EXPECT_EQ(m.field(Field(0x39)), k.index);
        EXPECT_EQ(m.wram(1, 0xCC6A, 2), (std::vector<uint8_t>{0x08, 0x00}));
        EXPECT_EQ(m.byte(0xCCA4), 0x81);
        EXPECT_EQ(m.wram(1, 0xCD18, 2), (std::vector<uint8_t>{0x04, 0x04}));
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x6C});
    }
}

// From below an orientation-0 turnstile the steps 1-4 carry the character
// to the right of it; each step is taken once; the end entry settles.
TEST(Turnstile, TurningAndSettling) {
    Turnstile m;
    m.placed(0x00, 3);
    m.set_field(Field(0x39), {0});
    m.set_field(Field(kAttributes), {0x02});
    m.ram(0xCC33, {0x01});
    const uint8_t orbit[5][2] = {{0x54, 0x58}, {0x52, 0x5A}, {0x50, 0x60}, {0x4A, 0x62}, {0x48, 0x64}};
    for (uint8_t s = 1; s <= 4; s++) {
        SCOPED_TRACE(int(s));
        m.set_field(Field(kAnimParam), {s});
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.byte(0xD00B), orbit[s][0]);
        EXPECT_EQ(m.byte(0xD00D), orbit[s][1]);
        EXPECT_EQ(m.field(Field(kAnimParam)), 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x70});
        m.ram(0xD00B, {0x00});
        m.step();
        EXPECT_EQ(m.byte(0xD00B), 0x00) << "taken once";
        EXPECT_TRUE(m.sounds().empty());
    }
    m.set_field(Field(kAnimParam), {0xFF});
    m.ram(0xD008, {0x01});
    m.ram(0xCC6A, {0x08, 0x33, 0x00});
    m.ram(0xCCAF, {0x90});
    m.ram(0xCCA4, {0x81});
    m.step();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kCounter), 0x10);
    EXPECT_EQ(m.byte(0xCCA4), 0);
    EXPECT_EQ(m.byte(0xD009), 0x08);
    EXPECT_EQ(m.wram(1, 0xCC6A, 3), (std::vector<uint8_t>{0x0B, 0x33, 0x10}));
    EXPECT_EQ(m.byte(0xCCAF), 0x10);
    for (int i = 0; i < 15; i++) m.step();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.byte(0xCC33), 0x01);
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCC33), 0x05) << "the kept orientation flips";
    EXPECT_EQ(m.field(Field(kAttributes)), 0x03);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.pointer(), 0x49BF);
}

TEST(Turnstile, EveryOrbitPoint) {
    const int8_t orbit[16][2] = {{12, 0}, {10, 2}, {8, 8}, {2, 10}, {0, 12}, {-2, 10}, {-8, 8}, {-10, 2},
                                 {-12, 0}, {-10, -2}, {-8, -8}, {-2, -10}, {0, -12}, {2, -10}, {8, -8}, {10, -2}};
    for (int i = 0; i < 16; i++) {
        SCOPED_TRACE(i);
        Turnstile m;
        m.placed(0x08, 3);
        m.set_field(Field(0x39), {uint8_t((i + 4) & 15)});
        m.set_field(Field(kAnimParam), {0x0C});   // a step backwards
        m.step();
        EXPECT_EQ(m.byte(0xD00B), uint8_t(0x48 + orbit[i][0]));
        EXPECT_EQ(m.byte(0xD00D), uint8_t(0x58 + orbit[i][1]));
    }
}

TEST(Turnstile, CompanionFollows) {
    Turnstile m;
    m.set_field(kSubId, {0x02});
    m.set_field(Field(0x16), {0xD5});
    m.ram(0xD549, {0x08});                 // the turnstile's orientation
    m.ram(0xD55C, {0x21});                 // its attributes
    m.watch("func_25cb");
    m.watch("func_25b8");
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kAngle), 0x08);
    ASSERT_FALSE(m.calls_of("func_25cb").empty());
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 3);
    EXPECT_EQ(m.field(Field(kAttributes)), 0x21);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    m.step();
    EXPECT_TRUE(m.calls_of("func_25cb").empty()) << "no new animation while the same";
    m.ram(0xD549, {0x00});
    m.step();
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 2);
}

} // namespace
