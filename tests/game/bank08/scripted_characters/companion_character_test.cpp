// The character of id 0x31: its standing form and its set-up conditions,
// the companion that follows the trail and hops after the controlled
// character, the rooms that arm, send back or send off the companion, the
// walk back to the standing form, and the leave.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x31;
constexpr uint16_t kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kGlobalFlags = 0xC6CA,
                   kTrailFollower = 0xCCFD, kPlayerAirborne = 0xCC77, kCutscene = 0xCC02,
                   kMusic = 0xCC51;

void flag(Machine& m, uint8_t n, bool set) {
    uint16_t at = uint16_t(kGlobalFlags + n / 8);
    uint8_t mask = uint8_t(1 << (n % 8));
    m.ram(at, {uint8_t(set ? (m.byte(at) | mask) : (m.byte(at) & ~mask))});
}

// Animation n carries n as its parameter.
void animations(Machine& m) {
    std::vector<std::vector<uint8_t>> seqs;
    for (uint8_t n = 0; n < 8; n++) seqs.push_back({0x40, uint8_t(0x10 + n), n});
    m.animations(kId, seqs);
}

// A companion set up on the controlled character at y 0x60, x 0x70, facing
// right, then following.
void companion(Machine& m) {
    animations(m);
    m.ram(0xD008, {0x01});
    m.character(0x60, 0x70);
    m.record(kId, 0x01);
    m.frame();
}

TEST(CompanionCharacter, StandingSetUp) {
    struct Case {
        const char* what;
        bool travelling, flag_0c;
        uint8_t local_37;
    };
    for (const Case& k : std::vector<Case>{{"second set of facings", false, false, 4},
                                          {"first set", false, true, 0},
                                          {"travelling: gone", true, false, 0}}) {
        for (uint8_t sub_id : {0, 3}) {
            SCOPED_TRACE(testing::Message() << k.what << " " << int(sub_id));
            Machine m;
            animations(m);
            flag(m, 0x0B, k.travelling);
            flag(m, 0x0C, k.flag_0c);
            m.script(0x5813, {0xD7, 0xF0, 0x00});
            m.ram(kRoomTileMap, std::vector<uint8_t>(0xB0, 0x05));
            m.record(kId, sub_id);
            m.set_field(kY, {0x50, 0x00, 0x50});
            m.character(0x50, 0x60);
            m.frame();
            EXPECT_EQ(m.record_free(), k.travelling);
            EXPECT_EQ(m.byte(kRoomTileMap + 0x55), k.travelling ? 0x05 : 0x00);
            if (k.travelling) continue;
            EXPECT_EQ(m.field(kLocal37), k.local_37);
            EXPECT_EQ(m.field(kLocal30), 0xA9);
            EXPECT_EQ(m.field(kLocal33), 0x29);
            EXPECT_EQ(m.word_field(kPointer), 0x5813);
            EXPECT_EQ(m.field(kAngle), 0x08) << "faced the character in the set-up frame";
            EXPECT_EQ(m.field(kAnimParam), 1 + k.local_37);
            m.frame();
            EXPECT_EQ(m.word_field(kPointer), 0x5815) << "the script runs from the next frame";
        }
    }
}

TEST(CompanionCharacter, CompanionSetUp) {
    Machine m;
    companion(m);
    EXPECT_EQ(m.field(kEnabled), 0x83);
    EXPECT_EQ(m.field(kY), 0x60);
    EXPECT_EQ(m.field(kX), 0x70);
    EXPECT_EQ(m.field(kLocal30), 0x60);
    EXPECT_EQ(m.field(kLocal31), 0x70);
    EXPECT_EQ(m.field(kLocal32), 0x00);
    EXPECT_EQ(m.field(kLocal33), 0x01);
    EXPECT_EQ(m.field(kDirection), 0x01);
    EXPECT_EQ(m.field(kAnimParam), 0x01);
    EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    EXPECT_EQ(m.byte(kTrailFollower), 0x40);
    EXPECT_EQ(m.byte(kTrailFollower + 1), kPage);
    // Restricted frames do not stop it.
    m.ram(kTextBoxOpen, {0x01});
    m.set_field(kDirection, {0x03});
    m.loop();
    EXPECT_EQ(m.field(kLocal32), 0x03);
    EXPECT_EQ(m.field(kAnimParam), 0x03) << "a new direction restarts the animation";
}

// The rooms by map group: 1 arms, 2 sends off, 0 sends back once armed and
// while the transition's bit 0 is set (and skips the rest of the frame).
TEST(CompanionCharacter, RoomChecks) {
    struct Case {
        uint8_t group, room, armed, transition, state, local_33;
    };
    const std::vector<Case> cases = {
        {1, 0x77, 1, 1, 1, 1}, {1, 0x67, 1, 1, 1, 0}, {1, 0x77, 0, 1, 2, 0}, {1, 0x77, 0, 0, 1, 0},
        {3, 0x8A, 1, 1, 3, 1}, {3, 0xB1, 1, 0, 3, 1}, {4, 0xF0, 1, 1, 3, 1}, {6, 0x00, 1, 1, 3, 1},
        {7, 0x67, 0, 1, 3, 0}, {5, 0x67, 1, 1, 1, 1},  {0, 0x67, 1, 1, 1, 1}, {2, 0x77, 0, 1, 1, 0},
        {3, 0x8B, 1, 1, 1, 1}, {0, 0x01, 1, 1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.group) << ":" << int(k.room) << " armed " << int(!k.armed));
        Machine m;
        companion(m);
        m.ram(kMapGroup, {k.group});
        m.ram(kRoomIndex, {k.room});
        m.ram(kScreenTransition, {k.transition});
        m.set_field(kLocal33, {k.armed});
        m.set_field(kZ, {0xF0});
        m.frame();
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.field(kLocal33), k.local_33);
        EXPECT_EQ(m.word_field(kSpeedZ), k.state == 2 ? 0x0000 : 0x0020) << "a send-back skips the fall";
    }
}

// A hop 16 frames after the controlled character leaves the ground; frozen
// input or a cutscene keeps a delay from starting, not a running one from
// ending.
TEST(CompanionCharacter, HopsAfterTheCharacter) {
    struct Case {
        const char* what;
        uint16_t blocker;
        uint8_t value;
        bool before;
        bool hops;
    };
    for (const Case& k : std::vector<Case>{{"free", 0, 0, true, true},
                                          {"frozen", kFreezeFlags, 0x80, true, false},
                                          {"frozen bit 1 only", kFreezeFlags, 0x02, true, true},
                                          {"cutscene", kCutscene, 0x01, true, false},
                                          {"frozen once the delay runs", kFreezeFlags, 0x01, false, true}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        companion(m);
        if (k.blocker && k.before) m.ram(k.blocker, {k.value});
        m.ram(kPlayerAirborne, {0x01});
        m.frame();
        m.ram(kPlayerAirborne, {0x00});
        if (k.blocker && !k.before) m.ram(k.blocker, {k.value});
        EXPECT_EQ(m.field(kCounter), k.hops ? 0x10 : 0x00);
        m.frames(15);
        EXPECT_EQ(m.word_field(kSpeedZ), 0x0000);
        m.set_field(kY, {0x61});
        m.frame();
        EXPECT_EQ(m.word_field(kSpeedZ), k.hops ? 0xFE40 : 0x0000);
        EXPECT_EQ(m.field(kLocal31), k.hops ? 0x40 : 0x20) << "C after a vertical step";
        if (k.hops) {
            m.frame();
            EXPECT_EQ(m.field(kZ), 0xFE) << "in the air";
        }
    }
}

// After a vertical step local_31 takes what C holds, not x: the gravity,
// or the first frame byte of an animation just restarted; so the next
// frame counts as a move too and ticks the animation again.
TEST(CompanionCharacter, MovementCheck) {
    struct Case {
        const char* what;
        uint8_t y, x, direction, local_31, anim_counter;
    };
    for (const Case& k : std::vector<Case>{{"still", 0x60, 0x70, 1, 0x70, 0x40},
                                          {"x step", 0x60, 0x71, 1, 0x71, 0x3F},
                                          {"y step", 0x61, 0x70, 1, 0x20, 0x3F},
                                          {"y step and a turn", 0x5F, 0x70, 2, 0x12, 0x3F}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        companion(m);
        m.frame();
        ASSERT_EQ(m.field(kAnimCounter), 0x40) << "the first frame restarts the set-up's animation";
        m.set_field(kY, {k.y, 0x00, k.x});
        m.set_field(kDirection, {k.direction});
        m.frame();
        EXPECT_EQ(m.field(kLocal30), k.y);
        EXPECT_EQ(m.field(kLocal31), k.local_31);
        EXPECT_EQ(m.field(kAnimCounter), k.anim_counter);
        uint8_t counter = m.field(kAnimCounter);
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), k.y != 0x60 ? counter - 1 : counter) << "the frame after";
    }
}

// The trail hands the companion the controlled character's place of 16
// steps before.
TEST(CompanionCharacter, FollowsTheTrail) {
    Machine m;
    companion(m);
    for (int i = 1; i <= 20; i++) {
        m.ram(0xD00D, {uint8_t(0x70 + i)});
        m.map_game_bank(0x01);
        m.regs(0, 0, 0, 0, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_01_48da"));
        ASSERT_TRUE(r.ok) << r.failure;
        m.write(0xFF70, {0x00});
        m.map_game_bank(0x08);
        m.frame();
        EXPECT_EQ(m.field(kX), i <= 16 ? 0x70 : 0x70 + i - 16) << i;
    }
    EXPECT_EQ(m.field(kLocal31), 0x74);
}

// The walk back: the character frozen and facing down, the script, then the
// straight walk toward y 0x48, x 0x58 that ends in the standing form.
TEST(CompanionCharacter, WalksBack) {
    Machine m;
    companion(m);
    flag(m, 0x0B, true);
    m.script(0x5855, {0xD7, 0x02, 0x00});
    m.ram(kMapGroup, {1});
    m.ram(kRoomIndex, {0x77});
    m.set_field(kLocal33, {0x00});
    m.set_field(kSpeed, {0x28});
    m.frame();
    ASSERT_EQ(m.field(kState), 2);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(kTrailFollower + 1), 0x00);
    EXPECT_EQ(m.byte(kGlobalFlags + 1) & 0x08, 0x00) << "flag 0x0B cleared";
    EXPECT_EQ(m.byte(kFreezeFlags), 0x01);
    EXPECT_EQ(m.byte(0xD008), 0x02);
    EXPECT_EQ(m.field(kLocal33), 0x29);
    EXPECT_EQ(m.word_field(kPointer), 0x5855);
    m.frames(3);
    ASSERT_EQ(m.field(kSubState), 2);
    EXPECT_GE(m.field(kAngle), 0x18) << "up and left, toward 0x48, 0x58";
    EXPECT_LE(m.field(kAngle), 0x1F);
    m.set_field(kCounter2, {0x05});
    m.set_field(kParam, {0x07});
    int frames = 0;
    while (m.field(kSubState) == 2 && frames < 100) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kEnabled), 0x01);
    for (Field f : {kSubId, kParam, kState, kSubState, kCounter, kCounter2}) EXPECT_EQ(m.field(f), 0x00);
    EXPECT_EQ(m.field(Field(0x01)), kId);
    EXPECT_GE(m.field(kY), 0x48);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
    EXPECT_EQ(m.byte(kMusic), 0x28);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x28});
    m.script(0x5813, {0xD7, 0xF0, 0x00});
    m.frame();
    EXPECT_FALSE(m.record_free()) << "standing again, the flag being clear";
    EXPECT_EQ(m.field(kLocal37), 0x04);
}

// Leaving: only in frames of the transition's bit 0; the text, then the
// record goes once the box has closed.
TEST(CompanionCharacter, TakesItsLeave) {
    Machine m;
    m.watch("func_184b");
    companion(m);
    flag(m, 0x0B, true);
    m.ram(kMapGroup, {6});
    m.ram(kScreenTransition, {0x00});
    m.frames(2);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kSubState), 0) << "waits for the transition's bit 0";
    m.ram(kScreenTransition, {0x01});
    m.frame();
    auto texts = m.calls_of("func_184b");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].bc(), 0x291A);
    EXPECT_EQ(m.byte(kGlobalFlags + 1) & 0x08, 0x00);
    EXPECT_EQ(m.byte(kTrailFollower + 1), 0x00);
    m.frames(2);
    EXPECT_FALSE(m.record_free()) << "while the box is open";
    m.ram(kTextBoxOpen, {0x00});
    m.ram(kScreenTransition, {0x00});
    m.frame();
    EXPECT_FALSE(m.record_free());
    m.ram(kScreenTransition, {0x01});
    m.frame();
    EXPECT_TRUE(m.record_free());
}

} // namespace
