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
        m.watch("func_25cb");
        m.step();
        EXPECT_EQ(m.calls_of("func_25cb").size(), 1u) << "its animation";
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

// With every record in use it has no companion; the miss (0xE040) is the
// echo of 0xC040, never written.
TEST(Turnstile, SetUpWithoutCompanion) {
    Turnstile m;
    m.set_field(kY, {0x45, 0x00, 0x04});
    for (int page = 0xD2; page <= 0xDF; page++)
        if (page != kPage) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    m.ram(0xC040, std::vector<uint8_t>(0x20, 0x55));
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.wram(1, 0xC040, 0x20), std::vector<uint8_t>(0x20, 0x55));
}

// State 1 is the script's step, for either orientation.
TEST(Turnstile, ScriptRunsInStateOne) {
    for (uint8_t orientation : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(orientation));
        Turnstile m;
        m.set_field(kSubId, {orientation, 0x00, 0x01, 0x00, 0x03});
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCounter), 2) << "the script waits on its counter";
        EXPECT_EQ(m.mapped_bank(), 0x09);
    }
}

TEST(Turnstile, NoTurnWithoutGroundContact) {
    struct Case {
        uint8_t airborne, status;
    } cases[] = {{0x01, 0x90}, {0x00, 0x80}, {0x40, 0x90}};
    // B even too: AND B in place of AND A would read 1 as 0; 0x40 shares no bit with L.
    for (bool even : {false, true})
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.airborne) << (even ? " even" : ""));
        Turnstile m;
        m.placed(0x00, 2);
        m.ram(0xCC77, {k.airborne});
        m.ram(0xCCAF, {k.status});
        if (even) {
            m.regs(0x5A, 0x5A, 0x5C, kPage, 0x41, 0x5D, 0x5E);
            ASSERT_TRUE(m.call(m.address("func_09_46bf")).ok);
        } else {
            m.step();
        }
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
        {"below, at the edge of reach", 0x00, 0x6F, 0x58, 2, 0x54, 0x58, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Turnstile m;
        m.placed(k.angle, 2);
        m.ram(0xCCAF, {0x90});
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.ram(0xCCA4, {0x01});
        m.ram(0xCC89, {0x03});           // an item in use
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.byte(0xCC89), 0) << "item use ended";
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

// The side is looked for within 0x28 pixels of the pivot. The contact that
// starts the turn may be another character's: the first character 0x28
// pixels or more away has no side, and the turn takes the row above the
// pivot (0x27 away still finds its side).
TEST(Turnstile, ReachOfTheSideSearch) {
    struct Case {
        uint8_t angle, y, x;
        uint8_t side, new_y, new_x, facing, index;
    } cases[] = {
        {0x00, 0x48, 0x80, 0, 0x3C, 0x58, 3, 8}, {0x00, 0x70, 0x58, 0, 0x3C, 0x58, 3, 8},
        {0x08, 0x48, 0x30, 0, 0x3C, 0x58, 1, 8}, {0x08, 0x5C, 0x6C, 0, 0x3C, 0x58, 1, 8},
        {0x00, 0xC8, 0xD8, 0, 0x3C, 0x58, 3, 8}, {0x00, 0x48, 0x7F, 1, 0x48, 0x64, 0, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.angle) << " " << int(k.y) << " " << int(k.x));
        Turnstile m;
        m.placed(k.angle, 2);
        m.ram(0xCCAF, {0x90});
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.step();
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kDirection), k.side);
        EXPECT_EQ(m.byte(0xD00B), k.new_y);
        EXPECT_EQ(m.byte(0xD00D), k.new_x);
        EXPECT_EQ(m.byte(0xD008), k.facing);
        EXPECT_EQ(m.field(Field(0x39)), k.index);
    }
}

// Settling flips only its own bit, and back: the kept bit, attribute bit 0
// and the orientation angle all set before.
TEST(Turnstile, SettlingFlipsBack) {
    Turnstile m;
    m.placed(0x08, 4);
    m.set_field(kSubId, {0x01});
    m.set_field(kCounter, {0x01});
    m.set_field(Field(0x3A), {0x10});
    m.set_field(Field(kAttributes), {0x03});
    m.ram(0xCC33, {0x15});
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCC33), 0x05);
    EXPECT_EQ(m.field(Field(kAttributes)), 0x02);
    EXPECT_EQ(m.field(kAngle), 0x00);
    EXPECT_EQ(m.pointer(), 0x49BF);
}

TEST(Turnstile, EveryOrbitPoint) {
    const int8_t orbit[16][2] = {{12, 0}, {10, 2}, {8, 8}, {2, 10}, {0, 12}, {-2, 10}, {-8, 8}, {-10, 2},
                                 {-12, 0}, {-10, -2}, {-8, -8}, {-2, -10}, {0, -12}, {2, -10}, {8, -8}, {10, -2}};
    for (int i = 0; i < 16; i++) {
        SCOPED_TRACE(i);
        Turnstile m;
        m.placed(0x08, 3);
        m.set_field(kSubId, {0x01});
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
    ASSERT_EQ(m.calls_of("func_25cb").size(), 2u) << "its own, then the orientation's";
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 3);
    EXPECT_EQ(m.field(Field(kAttributes)), 0x21);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    m.step();
    EXPECT_TRUE(m.calls_of("func_25cb").empty()) << "no new animation while the same";
    EXPECT_EQ(m.field(Field(kAttributes)), 0x21);
    m.ram(0xD549, {0x00});
    m.step();
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 2);
}

} // namespace
