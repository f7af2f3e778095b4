// The character of id 0x31: its standing form and its set-up conditions,
// the companion that follows the trail and hops after the controlled
// character, the rooms that arm, send back or send off the companion, the
// walk back to the standing form, and the leave.
#include <algorithm>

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

// Id 0x31's appearance: tile base 0x2A, default animation 0.
void appearance(Machine& m) { m.put_rom(0x3F, uint16_t(0x6424 + 3 * kId), {0x00, 0x2A, 0x00}); }

// A companion set up on the controlled character at y 0x60, x 0x70, facing
// right, then following. The record's direction memory is stale.
void companion(Machine& m) {
    animations(m);
    appearance(m);
    m.ram(0xD008, {0x01});
    m.set_field(kLocal32, {0x01});
    m.character(0x60, 0x70);
    m.record(kId, 0x01);
    m.frame();
}

// The facing is worked out anew in the set-up frame whatever the record
// held: the turn delay is cleared and the angle set to none of the four.
TEST(CompanionCharacter, StandingSetUp) {
    struct Case {
        const char* what;
        bool travelling, flag_0c;
        uint8_t local_37, y, x, angle, facing;
    };
    for (const Case& k : std::vector<Case>{{"second set of facings", false, false, 4, 0x50, 0x60, 0x08, 1},
                                          {"first set", false, true, 0, 0x50, 0x60, 0x08, 1},
                                          {"first set, the character far", false, true, 0, 0xA0, 0xA0, 0x10, 2},
                                          {"second set, the character above", false, false, 4, 0x40, 0x50, 0x00, 0},
                                          {"travelling: gone", true, false, 0, 0x50, 0x60, 0, 0}}) {
        for (uint8_t sub_id : {0, 3}) {
            SCOPED_TRACE(testing::Message() << k.what << " " << int(sub_id));
            Machine m;
            animations(m);
            appearance(m);
            flag(m, 0x0B, k.travelling);
            flag(m, 0x0C, k.flag_0c);
            m.script(0x5813, {0xD7, 0xF0, 0x00});
            m.ram(kRoomTileMap, std::vector<uint8_t>(0xB0, 0x05));
            m.record(kId, sub_id);
            m.set_field(kY, {0x50, 0x00, 0x50});
            m.set_field(Field(0x2A), {0x11, 0x05}); // a turn delay left in the record
            m.character(k.y, k.x);
            m.frame();
            EXPECT_EQ(m.record_free(), k.travelling);
            EXPECT_EQ(m.byte(kRoomTileMap + 0x55), k.travelling ? 0x05 : 0x00);
            if (k.travelling) continue;
            EXPECT_EQ(m.field(kTileBase), 0x2A);
            EXPECT_EQ(m.field(kLocal37), k.local_37);
            EXPECT_EQ(m.field(kLocal30), 0xA9);
            EXPECT_EQ(m.field(kLocal33), 0x29);
            EXPECT_EQ(m.word_field(kPointer), 0x5813);
            EXPECT_EQ(m.field(kAngle), k.angle) << "faced the character in the set-up frame";
            EXPECT_EQ(m.field(Field(0x2B)), 0x1D) << "the turn's delay";
            EXPECT_EQ(m.field(Field(0x2A)), 0x11);
            EXPECT_EQ(m.field(kYFraction), 0x00);
            EXPECT_EQ(m.field(kDirection), 0x00);
            EXPECT_EQ(m.field(kAnimParam), k.facing + k.local_37);
            m.frame();
            EXPECT_EQ(m.word_field(kPointer), 0x5815) << "the script runs from the next frame";
            EXPECT_EQ(m.field(Field(0x2B)), 0x1C) << "and the turn delay counts";
            EXPECT_EQ(m.field(kState), 1);
        }
    }
}

TEST(CompanionCharacter, CompanionSetUp) {
    Machine m;
    companion(m);
    EXPECT_EQ(m.field(kEnabled), 0x83);
    EXPECT_EQ(m.field(kTileBase), 0x2A);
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

// Following, the draw priority is worked out every frame.
TEST(CompanionCharacter, DrawPriorityWhileFollowing) {
    Machine m;
    companion(m);
    ASSERT_EQ(m.field(kDrawFlags), 0xC2);
    m.character(0x40, 0x70);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0xC1) << "in front of the character above it";
    m.character(0x60, 0x70);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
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

// No room but the listed ones acts, in any map group that has a list.
TEST(CompanionCharacter, OtherRoomsDoNothing) {
    const std::vector<std::pair<uint8_t, uint8_t>> listed = {{1, 0x67}, {1, 0x77}, {3, 0x8A}, {3, 0xB1}, {4, 0xF0}};
    for (uint8_t armed : {1, 0}) {
        Machine m;
        companion(m);
        for (uint8_t group = 0; group < 6; group++) {
            for (int room = 1; room < 256; room++) {
                bool skip = false;
                for (const auto& l : listed) skip |= l.first == group && l.second == room;
                if (skip) continue;
                m.ram(kMapGroup, {group});
                m.ram(kRoomIndex, {uint8_t(room)});
                m.set_field(kLocal33, {armed});
                m.frame();
                ASSERT_EQ(m.field(kState), 1) << int(group) << ":" << room;
                ASSERT_EQ(m.field(kLocal33), armed) << int(group) << ":" << room;
            }
        }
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
        uint8_t airborne = 1;
    };
    for (const Case& k : std::vector<Case>{{"free", 0, 0, true, true},
                                          {"the character on the ground", 0, 0, true, false, 0},
                                          {"airborne by any value but 0", 0, 0, true, true, 2},
                                          {"frozen bit 0", kFreezeFlags, 0x01, true, false},
                                          {"cutscene by any value but 0", kCutscene, 0x02, true, false},
                                          {"frozen", kFreezeFlags, 0x80, true, false},
                                          {"frozen bit 1 only", kFreezeFlags, 0x02, true, true},
                                          {"cutscene", kCutscene, 0x01, true, false},
                                          {"frozen once the delay runs", kFreezeFlags, 0x01, false, true}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        companion(m);
        if (k.blocker && k.before) m.ram(k.blocker, {k.value});
        m.ram(kPlayerAirborne, {k.airborne});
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

// Falling, animated and drawn while its script runs; then the walk to
// y 0x48, x 0x58 ends on the first frame at or below y 0x48, where the
// standing form clears its own room cell and keeps its direction.
TEST(CompanionCharacter, WalkBackEndsOnItsSpot) {
    Machine m;
    companion(m);
    m.script(0x5855, {0xD7, 0x04, 0x00});
    m.ram(kRoomTileMap, std::vector<uint8_t>(0xB0, 0x05));
    m.ram(kMapGroup, {1});
    m.ram(kRoomIndex, {0x77});
    m.set_field(kLocal33, {0x00});
    m.set_field(kSpeed, {0x28});
    m.frames(2);
    ASSERT_EQ(m.field(kSubState), 1);
    m.set_field(kZ, {0xF0});
    m.set_field(kSpeedZ, {0x00, 0x00});
    m.set_field(kAnimCounter, {0x30});
    m.character(0x40, 0x70);
    m.frame();
    EXPECT_EQ(m.word_field(kSpeedZ), 0x0020) << "gravity 0x20";
    EXPECT_EQ(m.field(kAnimCounter), 0x2F);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    m.set_field(kY, {0x47, 0x00, 0x58});
    m.set_field(kZ, {0x00});
    m.set_field(kSpeedZ, {0x00, 0x00});
    int frames = 0;
    while (m.field(kSubState) == 1 && frames < 20) {
        m.frame();
        frames++;
    }
    ASSERT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kAngle), 0x10) << "straight down to x 0x58";
    m.set_field(kY, {0x3F});
    const uint8_t direction = m.field(kDirection);
    m.set_field(kAnimCounter, {0x30});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x2F) << "animated while walking";
    frames = 0;
    while (m.field(kState) == 2 && frames < 100) {
        ASSERT_LT(m.field(kY), 0x48);
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kY), 0x48);
    EXPECT_EQ(m.field(kX), 0x58);
    EXPECT_EQ(m.field(kDirection), direction);
    EXPECT_EQ(m.byte(kRoomTileMap + 0x45), 0x00);
    const std::vector<uint8_t> map = m.wram(1, kRoomTileMap, 0xB0);
    EXPECT_EQ(std::count(map.begin(), map.end(), 0x00), 1) << "its own cell alone";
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

// A sub_id past the four runs nothing.
TEST(CompanionCharacter, SubIdPastTheTableRunsNothing) {
    for (uint8_t sub_id : {4, 5, 0x84, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(kId, sub_id);
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame();
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    // The RST 00 drops bit 7: 0x80 and 0x83 are the standing form, which
    // does not stay while the companion travels.
    for (uint8_t sub_id : {0x80, 0x83}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        animations(m);
        appearance(m);
        flag(m, 0x0B, true);
        m.record(kId, sub_id);
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

} // namespace
