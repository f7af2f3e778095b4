// The pair of id 0x55: the item_40_bits condition, the standing form that
// talks and spins every 60 frames, the hopping form, and the trigger that
// shakes the screen and sets the room's bit 6.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x55;
constexpr uint16_t kBits = 0xC6BB, kRoomVars = 0xCFC0, kBusy = 0xCCA7, kCutscene = 0xCC02,
                   kExitLock = 0xCCAB, kShake = 0xCD18, kCutsceneRequest = 0xCC04, kBlockList = 0xCCCA;

void animations(Machine& m) { m.animations(kId, {{0x40, 0x00, 0x00}}); }

// The controlled character standing in the record (radius 6 each way).
void inside(Machine& m) { m.character(0x52, 0x50); }
bool pushed(const Machine& m) { return m.wram(1, 0xD00B, 3) != std::vector<uint8_t>{0x52, 0x00, 0x50}; }

TEST(SpinningThrower, NeedsSevenBits) {
    for (uint8_t bits : {0x3F, 0xFD, 0x7F, 0xFF}) {
        for (uint8_t sub_id : {0, 1}) {
            SCOPED_TRACE(testing::Message() << int(bits) << " " << int(sub_id));
            Machine m;
            animations(m);
            m.ram(kBits, {bits});
            m.record(kId, sub_id);
            m.frame();
            EXPECT_EQ(m.record_free(), bits == 0x3F);
        }
    }
}

// The form by the room's bit 6 at set-up: standing (1) or hopping (2).
TEST(SpinningThrower, SetUp) {
    for (bool bit6 : {false, true}) {
        Machine m;
        animations(m);
        m.ram(kBits, {0xFF});
        m.ram(m.room_flag_address(), {uint8_t(bit6 ? 0x40 : 0x00)});
        put_marked_row(m, kId);
        m.record(kId, 0x00);
        m.frame();
        EXPECT_EQ(m.field(kState), bit6 ? 2 : 1);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.word_field(kPointer), 0x6310);
        EXPECT_EQ(m.byte(kBlockList), kPage);
        EXPECT_EQ(m.byte(kBlockList + 1), 0x71) << "local_31 is the talk byte";
    }
}

// Standing: the spin script in the 60th standing frame; a talk is
// answered with text 0x3C00 and that frame does not count; after the
// spin 60 frames again.
TEST(SpinningThrower, SpinsAndTalks) {
    Machine m;
    m.watch("func_184b");
    animations(m);
    m.ram(kBits, {0xFF});
    m.script(0x62F1, {0xD7, 0x03, 0x00});
    m.record(kId, 0x00);
    m.set_field(kY, {0x50, 0x00, 0x50});
    m.character(0x10, 0x10);
    m.frame();
    m.frames(30);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1) << "below the character: priority 1";
    EXPECT_EQ(m.field(kAnimCounter), 0x40 - 30) << "a tick a frame";
    inside(m);
    m.frame();
    EXPECT_TRUE(pushed(m)) << "solid while standing";
    // A talk byte of any value; the character below, so that B holds priority 2.
    m.character(0x70, 0x50);
    m.set_field(kLocal31, {0x04});
    m.frame();
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x3C00);
    EXPECT_EQ(m.field(kLocal31), 0x00);
    m.ram(kTextBoxOpen, {0x00});
    m.character(0x10, 0x10);
    m.frames(28);
    EXPECT_EQ(m.field(kSubState), 0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1) << "the 60th counting frame";
    EXPECT_EQ(m.word_field(kPointer), 0x62F1);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    const uint8_t anim = m.field(kAnimCounter);
    inside(m);
    m.frame();
    EXPECT_TRUE(pushed(m)) << "solid while spinning";
    EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 1));
    m.character(0x10, 0x10);
    m.frames(2);
    EXPECT_EQ(m.field(kSubState), 1);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCounter), 0x3C);
}

// Hopping: a hop of 12 frames from the first hopping frame on.
TEST(SpinningThrower, Hops) {
    Machine m;
    animations(m);
    m.ram(kBits, {0xFF});
    m.ram(m.room_flag_address(), {0x40});
    m.script(0x6310, {0xD7, 0xF0, 0x00});
    m.record(kId, 0x00);
    m.frame();
    std::vector<int> landings;
    for (int i = 1; i <= 30; i++) {
        m.frame();
        if (m.word_field(kSpeedZ) == 0xFE00) landings.push_back(i);
        if (i == 2) { EXPECT_EQ(m.word_field(kSpeedZ), 0xFE60) << "gravity 0x60"; }
    }
    EXPECT_EQ(landings, (std::vector<int>{1, 13, 25}));
    // In the air and on the ground alike: solid, a tick, the priority and
    // the script step each frame.
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.character(0x52, 0x50);
        m.set_field(kZ, {uint8_t(i ? 0xF0 : 0x00)});
        m.ram(0xD00F, {uint8_t(i ? 0xF0 : 0x00)}); // the character at the same height
        const uint8_t anim = m.field(kAnimCounter), wait = m.field(kCounter);
        m.frame();
        EXPECT_NE(m.wram(1, 0xD00B, 3), (std::vector<uint8_t>{0x52, 0x00, 0x50})) << "pushed out";
        EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 1));
        EXPECT_EQ(m.field(kCounter), uint8_t(wait - 1));
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    }
    m.character(0x10, 0x10);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0xC1) << "below the character: priority 1";
}

// The trigger waits for the room's cue, no busy item and a character free
// to act; then the freeze, the shake, and once the vertical timer runs
// out the room's bit 6, scene 0x0B and the fade.
TEST(ShakeTrigger, ShakesAndStartsTheScene) {
    struct Case {
        const char* what;
        uint8_t cue, busy, collision;
        bool starts;
    };
    // All eight bits set as well as seven: B holds the count.
    for (uint8_t bits : {0x7F, 0xFF}) for (const Case& k : std::vector<Case>{{"ready", 1, 0, 0x80, true},
                                          {"no cue", 0, 0, 0x80, false},
                                          {"item busy", 1, 1, 0x80, false},
                                          {"character not free", 1, 0, 0x00, false}}) {
        SCOPED_TRACE(std::string(k.what) + " " + std::to_string(bits));
        Machine m;
        m.ram(kBits, {bits});
        m.ram(kRoomVars, {k.cue});
        m.ram(kBusy, {k.busy});
        m.ram(0xD024, {k.collision});
        m.record(kId, 0x01);
        m.frames(2);
        EXPECT_EQ(m.field(kState), k.starts ? 1 : 0);
        EXPECT_EQ(m.field(kDrawFlags), 0x00) << "never drawn";
        if (!k.starts) {
            EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
            continue;
        }
        EXPECT_EQ(m.byte(kFreezeFlags), 0x01);
        EXPECT_EQ(m.byte(kCutscene), 0x01);
        EXPECT_EQ(m.byte(kExitLock), 0x01);
        EXPECT_EQ(m.byte(kShake), 0x5A);
        EXPECT_EQ(m.byte(kShake + 1), 0x5A);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xFB});
        for (uint8_t timer : {0x04, 0x08}) {
            m.ram(kShake, {timer, 0x00});
            m.frame();
            EXPECT_FALSE(m.record_free()) << int(timer);
        }
        m.ram(kShake, {0x00, 0x30});
        m.frame();
        EXPECT_TRUE(m.record_free()) << "the horizontal timer is not waited for";
        EXPECT_EQ(m.byte(m.room_flag_address()) & 0x40, 0x40);
        EXPECT_EQ(m.byte(kCutsceneRequest), 0x0B);
        EXPECT_EQ(m.wram(0, 0xC4AB, 2), (std::vector<uint8_t>{0x01, 0x01})) << "the fade";
    }
    // Once bit 6 is set a waiting trigger goes.
    Machine m;
    m.ram(kBits, {0xFF});
    m.record(kId, 0x01);
    m.frame();
    EXPECT_FALSE(m.record_free());
    m.ram(m.room_flag_address(), {0x40});
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// A sub_id past the two runs nothing.
TEST(SpinningThrower, SubIdPastTheTableRunsNothing) {
    for (uint8_t sub_id : {2, 3, 0x82, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(kId, sub_id);
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame();
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    // The RST 00 drops bit 7: 0x80 and 0x81 are the two forms, neither of
    // which stays without the seven bits.
    for (uint8_t sub_id : {0x80, 0x81}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        animations(m);
        m.ram(kBits, {0x3F});
        m.record(kId, sub_id);
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

} // namespace
