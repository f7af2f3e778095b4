// The id-8 handler, its shared steps, the intro-screen character and the
// room scene with a scripted partner.
#include "scene_sequences.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using namespace seq;

// The first frame of every sequence: the graphics bytes of id 8, state 1,
// the draw flags and the pose each starts, and what else runs in the same
// frame.
TEST(Id8Handler, FirstFrameOfEverySequence) {
    struct Case {
        uint8_t sequence;
        uint8_t draw_flags;
        uint8_t animation; // 0xEE: none started
        uint8_t sub_state;
    } cases[] = {
        {0, 0x81, 0x00, 0}, {1, 0xC1, 0xEE, 0}, {2, 0xC1, 0x09, 0}, {3, 0xC1, 0x0C, 0},
        {4, 0xC1, 0x00, 0}, {5, 0xC1, 0x03, 0}, {6, 0x41, 0x0B, 0}, {7, 0xC1, 0x0E, 0},
        {8, 0xC1, 0x00, 0}, {9, 0xC1, 0x13, 0}, {10, 0x81, 0x08, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sequence " << int(c.sequence));
        Machine m(c.sequence);
        m.ram(kSceneStep, {0x07});
        m.ram(0xCC47, {0xFF});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), c.sub_state);
        EXPECT_EQ(m.field(kTileBase), 0x70);
        EXPECT_EQ(m.field(kAttributesBase), 0x08);
        EXPECT_EQ(m.field(kAttributes), 0x08);
        EXPECT_EQ(m.field(kLocal32), 0xFF);
        EXPECT_EQ(m.field(kDrawFlags), c.draw_flags);
        EXPECT_EQ(m.animation(), c.animation);
    }
}

// The hover step: z takes a table byte on every eighth screen frame, by
// bits 3-5 of the counter, with an 8-bit add; the animation ticks always.
TEST(Id8Handler, HoverStep) {
    struct Case {
        const char* table;
        uint8_t counter, z, z_after;
    } cases[] = {
        {"character_hover_bob_table", 0x00, 0x10, 0x0F},   {"character_hover_bob_table", 0x08, 0x10, 0x0E},
        {"character_hover_bob_table", 0x28, 0x10, 0x11},   {"character_hover_drift_table", 0x18, 0x10, 0x10},
        {"character_hover_drift_table", 0x30, 0x10, 0x11}, {"character_hover_sink_table", 0x10, 0x10, 0x14},
        {"character_hover_sink_table", 0x70, 0x10, 0x0F},  {"character_hover_sink_table", 0x08, 0xFE, 0x01},
        {"character_hover_sink_table", 0x11, 0x10, 0x10},  {"character_hover_bob_table", 0x47, 0x10, 0x10},
        {"character_hover_bob_table", 0x48, 0x10, 0x0E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " counter " << int(c.counter));
        Machine m(0);
        m.map_game_bank(6);
        m.field(kZ, c.z);
        m.field(kAnimCounter, 5);
        m.ram(kScreenFrameCounter, {c.counter});
        m.write(0xFFAC, {0x00, 0xD0});
        uint16_t table = m.address(c.table);
        m.regs(0, 0, 0, 0xD0, 0, uint8_t(table >> 8), uint8_t(table));
        gbx::Result r = m.call(m.address("func_06_6ec9"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kZ), c.z_after);
        EXPECT_EQ(m.field(kAnimCounter), 4);
    }
    // Each table's bytes over a cycle: the drift ends where it began, the
    // sink 13 px lower, and the bob, whose bytes add to -4, 4 px higher.
    for (auto [table, sum] : {std::pair{"character_hover_bob_table", -4}, {"character_hover_drift_table", 0}, {"character_hover_sink_table", 13}}) {
        Machine m(0);
        int total = 0;
        m.map_game_bank(6);
        for (uint8_t b : m.bytes(m.address(table), 8)) total += int8_t(b);
        EXPECT_EQ(total, sum) << table;
    }
}

// The table has words for sequences 0-10 alone: a record of a higher
// sequence number is left alone.
TEST(Id8Handler, SequencesPastTheTableAreLeftAlone) {
    for (uint8_t sequence : {uint8_t(11), uint8_t(0x8B), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(sequence));
        Machine m(sequence);
        const Bytes before = m.wram(1, kD000, 0x40);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.wram(1, kD000, 0x40), before);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

// The sequence is read without bit 7, as the RST reads it: with it the
// record runs the sequence of its low seven bits.
TEST(Id8Handler, SequenceWithBitSevenRunsItsRow) {
    for (uint8_t sequence : {0, 1, 10}) {
        SCOPED_TRACE(int(sequence));
        Machine plain(sequence), high(uint8_t(sequence | 0x80));
        ASSERT_TRUE(plain.frame());
        ASSERT_TRUE(high.frame());
        Bytes a = plain.wram(1, kD000, 0x40), b = high.wram(1, kD000, 0x40);
        b[2] = a[2]; // the sub_id itself
        EXPECT_EQ(b, a);
        EXPECT_NE(a, Machine(sequence).wram(1, kD000, 0x40)) << "the sequence ran";
        EXPECT_EQ(high.sounds(), plain.sounds());
    }
}

// The table of sequences, word by word.
TEST(Id8Handler, SequenceTable) {
    Machine m(0);
    m.map_game_bank(6);
    const char* entries[] = {"func_06_6e06", "func_06_6f11", "func_06_7109", "func_06_71b0",
                             "func_06_720c", "func_06_729f", "func_06_72eb", "func_06_7373",
                             "func_06_738f", "func_06_73b5", "func_06_7452"};
    EXPECT_EQ(m.address("id8_sequence_table"), 0x6DF0);
    for (int i = 0; i < 11; i++) EXPECT_EQ(m.word(uint16_t(0x6DF0 + 2 * i)), m.address(entries[i])) << i;
}

// Sequence 0, its walk: only a held direction moves it, Down then Up; the
// line is y 0x40, tested after the move.
TEST(IntroCharacter, WalksUpUnderInput) {
    struct Case {
        const char* why;
        uint8_t angle, held, y;
        uint8_t y_after, sub_state, cue, anim_counter;
    } cases[] = {
        {"no direction: the first entry again", 0xFF, 0x40, 0x50, 0x50, 0, 0, 2},
        {"up", 0x00, 0x40, 0x50, 0x4F, 0, 0, 4},
        {"down", 0x10, 0x80, 0x50, 0x51, 0, 0, 4},
        {"up and down together", 0x00, 0xC0, 0x50, 0x50, 0, 0, 4},
        {"right moves nothing", 0x08, 0x10, 0x50, 0x50, 0, 0, 4},
        {"up over the line", 0x00, 0x40, 0x40, 0x3F, 1, 1, 5},
        {"down on the line stays", 0x10, 0x80, 0x3F, 0x40, 0, 0, 4},
        {"already above: any direction ends it", 0x08, 0x10, 0x30, 0x30, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m(0);
        m.at(0);
        m.field(kY, c.y);
        m.field(kAnimCounter, 5);
        m.field(kLocal30, 0x33);
        m.ram(0xCC45, {c.held});
        m.ram(0xCC47, {c.angle});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kY), c.y_after);
        EXPECT_EQ(m.field(kSubState), c.sub_state);
        EXPECT_EQ(m.byte(kScreenCue), c.cue);
        EXPECT_EQ(m.field(kAnimCounter), c.anim_counter);
        EXPECT_EQ(m.sounds(), c.cue ? Bytes{0x77} : Bytes{});
    }
}

// The first frame with a direction held: animation 0 started and ticked
// at once by the walk.
TEST(IntroCharacter, FirstFrameWithADirection) {
    Machine m(0);
    m.ram(0xCC47, {0x00});
    m.ram(0xCC45, {0x40});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.animation(), 0);
    EXPECT_EQ(m.field(kAnimCounter), 1);
    EXPECT_EQ(m.field(kY), 0x6F);
}

// Sequence 0 from the screen's cue 2 to the end: the delays of the intro
// table, the hand-overs 3 and 7, the companion and the blinking.
TEST(IntroCharacter, WholeScreen) {
    Machine m(0);
    m.at(1);
    m.advance_screen_counter = true;
    ASSERT_TRUE(m.frames(3));
    EXPECT_EQ(m.field(kSubState), 1) << "waits for 2";
    m.ram(kScreenCue, {2});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.animation(), 4);
    EXPECT_EQ(m.frames_while(2, 500), 120);
    EXPECT_EQ(m.field(kSpeed), 5);
    EXPECT_EQ(m.field(kCounter), 0xB4);
    EXPECT_EQ(m.frames_while(3, 500), 180);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.frames_while(4, 500), 60);
    EXPECT_EQ(m.byte(kScreenCue), 3);
    EXPECT_EQ(m.field(kSubState), 5);
    ASSERT_TRUE(m.frames(5));
    EXPECT_EQ(m.field(kSubState), 5) << "waits for 6";
    m.field(kZ, 0xF4);
    m.ram(kScreenCue, {6});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(m.animation(), 5);
    EXPECT_EQ(m.field(kAnimCounter), 2) << "started, not ticked";
    EXPECT_EQ(m.field(kZ), 0xF4) << "no hover step on that frame";
    // The companion: scripted id 0x84 sub_id 6 on page D2, linked to D000.
    EXPECT_EQ(m.wram(1, 0xD240, 3), (Bytes{0x01, 0x84, 0x06}));
    EXPECT_EQ(m.wram(1, 0xD256, 2), (Bytes{0x00, 0xD0}));
    EXPECT_EQ(m.byte(0xD24B), m.field(kY));
    EXPECT_EQ(m.byte(0xD24F), 0xF4);
    // Blinking on bit 0 of the screen counter, until the end entry shows.
    m.advance_screen_counter = false;
    m.ram(kScreenFrameCounter, {0x10});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x00);
    m.ram(kScreenFrameCounter, {0x11});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kAnimParam), 0xFF);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
    EXPECT_EQ(m.byte(kScreenCue), 6);
    m.ram(kScreenFrameCounter, {0x12});
    ASSERT_TRUE(m.frames(2));
    EXPECT_EQ(m.byte(kScreenCue), 7);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80) << "the last blink stays";
    EXPECT_EQ(m.field(kAnimCounter), 2) << "no more ticks";
}

// Step 4 hands over and waits in the same frame: with the cue already 6
// the companion comes at once; without a free record there is none, but
// the sequence goes on.
TEST(IntroCharacter, HandOverAndCompanionWithoutRoom) {
    for (bool room : {true, false}) {
        SCOPED_TRACE(room ? "a free record" : "no free record");
        Machine m(0);
        m.at(4);
        m.field(kCounter, 1);
        m.ram(kScreenCue, {6});
        if (!room) m.fill_scripted_records();
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.byte(kScreenCue), 3);
        EXPECT_EQ(m.field(kSubState), 5) << "cue 3 overwrote 6";
        m.ram(kScreenCue, {6});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 6);
        EXPECT_EQ(m.animation(), 5);
        EXPECT_EQ(m.byte(0xD241), room ? 0x84 : 0x55);
        EXPECT_EQ(m.byte(0xD257), room ? 0xD0 : 0x00);
    }
}

// Sequence 1 from the scene's step 0 to the idle end, with the partner on
// page D5.
TEST(RoomSceneWithPartner, WholeScene) {
    Machine m(1);
    m.field(kRelated2High, 0xD5);
    m.ram(0xD540, {0x01, 0x4E, 0x06});
    m.ram(kSceneStep, {0x01});
    m.ram(0xCD00, {0x55});
    m.write(0xFFA8, {0x00, 0x00, 0x00});   // the camera at the room's corner
    ASSERT_TRUE(m.frames(2));
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSubState), 0) << "waits for step 0";
    m.ram(kSceneStep, {0x00});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kY), 0x30);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.byte(0xD54B), 0x30);
    EXPECT_EQ(m.byte(0xD54D), 0x60);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.animation(), 7);
    ASSERT_EQ(m.seen_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.seen_of("func_25cb")[0].a, 8);
    EXPECT_EQ(m.seen_of("func_25cb")[0].d, 0xD5);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kAnimCounter), 1) << "the character ticks";
    EXPECT_EQ(m.frames_while(1, 500), 169);
    EXPECT_EQ(m.seen_of("func_25b8").size(), 169u) << "both tick while counting";
    for (const gbx::Call& c : m.seen_of("func_25b8")) EXPECT_EQ(c.d, 0xD5);
    EXPECT_EQ(m.seen_of("func_25cb").size(), 2u) << "both start again";
    EXPECT_EQ(m.frames_while(2, 500), 30);
    EXPECT_EQ(m.animation(), 0x10);
    EXPECT_EQ(m.seen_of("func_25cb").back().a, 0x0D);
    EXPECT_EQ(m.frames_while(3, 500), 40);
    ASSERT_EQ(m.seen_of("func_184b").size(), 1u);
    EXPECT_EQ(m.seen_of("func_184b")[0].bc(), 0x0C17);
    EXPECT_EQ(m.byte(kTextBoxOpen), 1);
    ASSERT_TRUE(m.frames(10));
    EXPECT_EQ(m.field(kCounter), 0x3C) << "no count while the box is open";
    m.ram(kTextBoxOpen, {0});
    EXPECT_EQ(m.frames_while(4, 500), 60);
    EXPECT_EQ(m.animation(), 7);
    EXPECT_EQ(m.frames_while(5, 500), 150);
    EXPECT_EQ(m.byte(kSceneStep), 2);
    const size_t ticks = m.seen_of("func_25b8").size();
    const uint8_t shown = m.field(kAnimCounter);
    ASSERT_TRUE(m.frame());
    EXPECT_NE(m.field(kAnimCounter), shown);
    ASSERT_TRUE(m.frames(3));
    EXPECT_EQ(m.seen_of("func_25b8").size(), ticks + 4) << "both animate until step 3";
    m.ram(kSceneStep, {3});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 7);
    ASSERT_TRUE(m.frames(3));
    m.ram(kSceneStep, {4});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 8);
    EXPECT_EQ(m.field(kDirection), 3);
    EXPECT_EQ(m.animation(), 0);
    EXPECT_EQ(m.frames_while(8, 500), 90);
    m.field(kLocal30, 0x33);
    EXPECT_EQ(m.frames_while(9, 500), 18);
    EXPECT_EQ(m.animation(), 0);
    EXPECT_EQ(m.field(kX), 0x50 - 17);
    EXPECT_EQ(m.frames_while(10, 500), 70);
    EXPECT_EQ(m.byte(kSceneStep), 5);
    ASSERT_TRUE(m.frames(2));
    EXPECT_EQ(m.field(kSubState), 11);
    m.ram(kSceneSignal, {0xBF});
    ASSERT_TRUE(m.frames(2));
    EXPECT_EQ(m.field(kSubState), 11) << "bit 6 only";
    m.ram(kSceneSignal, {0x40});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 12);
    EXPECT_EQ(m.field(kXFraction), 0x3F);
    for (int i = 0; i < 19; i++) {
        // The random step of the home bank: state x 3, its high byte.
        const uint16_t state = uint16_t(m.hram(0xFF95) << 8 | m.hram(0xFF94));
        const uint8_t high = uint8_t((3 * state) >> 8);
        const uint8_t random = uint8_t(high + m.hram(0xFF94));
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kX), uint8_t(0x3F + (random & 0x0F) - 8)) << i;
    }
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 13);
    EXPECT_EQ(m.field(kX), 0x40);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kAngle), 0x0E);
    EXPECT_EQ(m.word_at(kD000 + kSpeedZ), 0xFE80);
    EXPECT_EQ(m.animation(), 8);
    const uint8_t y0 = m.field(kY);
    const int jump = m.frames_while(13, 200);
    EXPECT_GT(jump, 10);
    EXPECT_LT(jump, 40);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_GT(m.field(kY), y0) << "down and a little right";
    EXPECT_GT(m.field(kX), 0x40);
    EXPECT_EQ(m.animation(), 0x14);
    EXPECT_EQ(m.frames_while(14, 500), 40);
    EXPECT_EQ(m.byte(kSceneStep), 7);
    m.ram(kSceneStep, {9});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 16);
    EXPECT_EQ(m.word_at(kD000 + kSpeedZ), 0xFDF0);
    EXPECT_EQ(m.field(kDirection), 2);
    EXPECT_EQ(m.animation(), 0x0A);
    EXPECT_EQ(m.sounds(), Bytes{0x53});
    const uint8_t y1 = m.field(kY), x1 = m.field(kX);
    m.frames_while(16, 200);
    EXPECT_EQ(m.field(kY), y1) << "a jump in place";
    EXPECT_EQ(m.field(kX), x1);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.frames_while(17, 500), 30);
    EXPECT_EQ(m.field(kAngle), 0x02);
    EXPECT_EQ(m.frames_while(18, 500), 25);
    EXPECT_LT(m.field(kY), y1);
    const uint8_t kept = m.field(kX);
    EXPECT_EQ(m.field(kXFraction), kept);
    m.field(kDirection, 3);
    EXPECT_EQ(m.frames_while(19, 500), 20);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.field(kSpeed), 0x78);
    EXPECT_EQ(m.field(kAngle), 0x19);
    EXPECT_EQ(m.byte(0xCD00), 0x00);
    EXPECT_EQ(m.animation(), 8);
    const uint8_t x3 = m.field(kX);
    ASSERT_TRUE(m.frame());
    EXPECT_GE(uint8_t(x3 - m.field(kX)), 5) << "two moves a frame";
    const int run = m.frames_while(20, 100);
    EXPECT_GT(run, 3);
    EXPECT_EQ(m.byte(kSceneStep), 0x0A);
    EXPECT_FALSE(uint8_t(m.field(kX) + 7) < 0xAF && uint8_t(m.field(kY) + 7) < 0x8F) << "off the screen";
    EXPECT_EQ(m.field(kSubState), 21);
    const uint8_t x2 = m.field(kX);
    ASSERT_TRUE(m.frames(3));
    EXPECT_EQ(m.field(kX), x2) << "idle";
    EXPECT_EQ(m.field(kSubState), 21);
    EXPECT_EQ(m.field(kId), 8);
}

// The message is chosen by the save variant when the box opens.
TEST(RoomSceneWithPartner, MessageByVariant) {
    for (auto [variant, entry] : {std::pair{0x00, 0x17}, {0x01, 0x18}, {0x80, 0x18}}) {
        Machine m(1);
        m.at(3);
        m.field(kCounter, 1);
        m.ram(0xCC01, {uint8_t(variant)});
        ASSERT_TRUE(m.frame());
        ASSERT_EQ(m.seen_of("func_184b").size(), 1u);
        EXPECT_EQ(m.seen_of("func_184b")[0].bc(), 0x0C00 | entry) << variant;
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.field(kSubState), 4);
    }
}

// The waits of sequence 0 hover on their own tables: steps 2 and 3 on the
// bob, 4 and 5 on the drift; at byte 3 each differs from its neighbours.
// Step 5 with a cue other than 6 starts no animation.
TEST(IntroCharacter, HoverTablesOfTheWaits) {
    struct Case {
        uint8_t sub_state, cue;
        uint8_t z_after;
    } cases[] = {{3, 0, 0x0F}, {4, 0, 0x10}, {5, 3, 0x10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sub_state));
        Machine m(0);
        m.at(c.sub_state);
        m.field(kCounter, 10);
        m.field(kZ, 0x10);
        m.field(kLocal30, 0x33);
        m.field(kAnimCounter, 5);
        m.ram(kScreenCue, {c.cue});
        m.ram(kScreenFrameCounter, {0x18});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kZ), c.z_after);
        EXPECT_EQ(m.field(kSubState), c.sub_state);
        EXPECT_EQ(m.field(kLocal30), 0x33) << "no animation started";
        EXPECT_EQ(m.field(kAnimCounter), 4);
    }
}

// The companion's link: the low byte cleared in the record found, and
// nothing written where the search ends when none is free.
TEST(IntroCharacter, CompanionLinkWrites) {
    for (bool room : {true, false}) {
        SCOPED_TRACE(room ? "a free record" : "no free record");
        Machine m(0);
        m.at(5);
        m.ram(kScreenCue, {6});
        if (room) m.ram(0xD256, {0x77});
        else m.fill_scripted_records();
        m.ram(0xC040, Bytes(0x20, 0x55));
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 6);
        if (room) { EXPECT_EQ(m.wram(1, 0xD256, 2), (Bytes{0x00, 0xD0})); }
        EXPECT_EQ(m.bytes(0xC040, 0x20), Bytes(0x20, 0x55));
    }
}

// With all four directions held the angle is the byte after the angle
// table, 0xAF: bit 7 set, so it reads as none.
TEST(IntroCharacter, AllFourDirections) {
    Machine m(0);
    m.at(0);
    m.field(kY, 0x50);
    m.field(kAnimCounter, 5);
    m.field(kLocal30, 0x33);
    m.ram(0xCC45, {0xF0});
    m.ram(0xCC47, {0xAF});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kY), 0x50);
    EXPECT_EQ(m.field(kAnimCounter), 2) << "the first entry again";
}

// The table of sequence 1's steps, word by word.
TEST(RoomSceneWithPartner, StepTable) {
    Machine m(1);
    m.map_game_bank(6);
    const char* entries[] = {"func_06_6f4c", "func_06_6f7b", "func_06_6f8d", "func_06_6fa0", "func_06_6fb6",
                             "func_06_6fc7", "func_06_6fd4", "func_06_6fe1", "func_06_6ff6", "func_06_6fff",
                             "func_06_7013", "func_06_701f", "func_06_7032", "func_06_7061", "func_06_7076",
                             "func_06_7082", "func_06_70a0", "func_06_70b7", "func_06_70c8", "func_06_70d5",
                             "func_06_70f4", "func_06_7060"};
    for (int i = 0; i < 22; i++) EXPECT_EQ(m.word(uint16_t(0x6F20 + 2 * i)), m.address(entries[i])) << i;
}

// Single steps of sequence 1 and what each leaves beside its own fields:
// the direction cleared whatever it was, the animations started and ticked,
// the gravity of the flights, the speed of the run.
TEST(RoomSceneWithPartner, StepsBesideTheirFields) {
    auto partner = [](Machine& m) {
        m.field(kRelated2High, 0xD5);
        m.ram(0xD540, {0x01, 0x4E, 0x06});
        m.field(kLocal30, 0x33);
        m.field(kAnimCounter, 5);
    };
    {
        SCOPED_TRACE("step 0: facing up, the fields beside left");
        Machine m(1);
        partner(m);
        m.at(0);
        m.field(kDirection, 2);
        m.field(kCounter2, 0x55);
        m.field(kAngle, 0x66);
        m.ram(kSceneStep, {0x00});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kDirection), 0);
        EXPECT_EQ(m.field(kCounter2), 0x55);
        EXPECT_EQ(m.field(kAngle), 0x66);
    }
    {
        SCOPED_TRACE("step 1 ends: animation 7 again");
        Machine m(1);
        partner(m);
        m.at(1);
        m.field(kCounter, 1);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.animation(), 7);
    }
    {
        SCOPED_TRACE("step 5 counting: both tick, nothing started");
        Machine m(1);
        partner(m);
        m.at(5);
        m.field(kCounter, 5);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 5);
        EXPECT_EQ(m.animation(), 0x33);
        EXPECT_EQ(m.field(kAnimCounter), 4);
        EXPECT_EQ(m.seen_of("func_25cb").size(), 0u);
        EXPECT_EQ(m.seen_of("func_25b8").size(), 1u);
        EXPECT_EQ(m.translated()->d, 0xD0) << "the partner's tick keeps DE";
        EXPECT_EQ(m.translated()->e, kSubState);
    }
    {
        SCOPED_TRACE("step 15 waits for step 9");
        Machine m(1);
        partner(m);
        m.at(15);
        m.ram(kSceneStep, {0x08});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 15);
        EXPECT_EQ(m.animation(), 0x33);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
    {
        SCOPED_TRACE("step 6 on step 3: animation 7");
        Machine m(1);
        partner(m);
        m.at(6);
        m.ram(kSceneStep, {0x03});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 7);
        EXPECT_EQ(m.animation(), 7);
    }
    for (uint8_t step : {13, 16}) {
        SCOPED_TRACE(testing::Message() << "step " << int(step) << " in the air: gravity 0x20, the animation ticks");
        Machine m(1);
        partner(m);
        m.at(step);
        m.field(kZ, 0xE0);
        m.field(kSpeedZ, 0x00);
        m.ram(uint16_t(kD000 + kSpeedZ + 1), {0xFE});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), step);
        EXPECT_EQ(m.field(kSpeedZ), 0x20);
        EXPECT_EQ(m.byte(uint16_t(kD000 + kSpeedZ + 1)), 0xFE);
        EXPECT_EQ(m.field(kZ), 0xDE);
        EXPECT_EQ(m.field(kAnimCounter), step == 16 ? 4 : 5);
    }
    {
        SCOPED_TRACE("step 17 ends: speed 0x50 at angle 2");
        Machine m(1);
        partner(m);
        m.at(17);
        m.field(kCounter, 1);
        m.field(kSpeed, 0);
        m.field(kAngle, 0);
        m.field(kZ, 0x77);
        m.ram(uint16_t(kD000 + kSpeed + 1), {0x66});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 18);
        EXPECT_EQ(m.field(kCounter), 0x19);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kAngle), 0x02);
        EXPECT_EQ(m.field(kZ), 0x77);
        EXPECT_EQ(m.byte(uint16_t(kD000 + kSpeed + 1)), 0x66);
    }
    for (uint8_t step : {18, 20}) {
        SCOPED_TRACE(testing::Message() << "step " << int(step) << ": the animation ticks, on the screen it goes on");
        Machine m(1);
        partner(m);
        m.write(0xFFA8, {0x00, 0x00, 0x00});
        m.at(step);
        m.field(kCounter, 5);
        m.field(kY, 0x40);
        m.field(kX, 0x40);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), step);
        EXPECT_EQ(m.field(kAnimCounter), 4);
        EXPECT_EQ(m.byte(kSceneStep), 0);
    }
}

// A trembling frame: x = the kept place + (the draw's low nibble - 8). The
// draw 0x35 has bits above the nibble and an odd nibble.
TEST(RoomSceneWithPartner, TremblingDraw) {
    const uint16_t state = gbx::Rng::find([](gbx::Rng& r) { return r.next() == 0x35; });
    ASSERT_NE(state, 0);
    Machine m(1);
    m.field(kRelated2High, 0xD5);
    m.ram(0xD540, {0x01, 0x4E, 0x06});
    m.at(12);
    m.field(kCounter, 5);
    m.field(kXFraction, 0x40);
    m.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kX), 0x40 + 5 - 8);
    EXPECT_EQ(m.field(kXFraction), 0x40);
}

// The end of step 9's walk starts animation 0 whatever B holds.
TEST(RoomSceneWithPartner, WalkEndsOnAnimationZero) {
    Machine m(1);
    m.field(kRelated2High, 0xD5);
    m.ram(0xD540, {0x01, 0x4E, 0x06});
    m.at(9);
    m.field(kCounter, 1);
    m.field(kLocal30, 0x33);
    m.write(0xFFAC, {0x00, 0xD0});
    m.set([](GBContext* x) {
        x->d = 0xD0;
        x->b = 0x05;
    });
    gbx::Result r = m.call(m.address("func_2ce9"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(kSubState), 10);
    EXPECT_EQ(m.field(kCounter), 0x46);
    EXPECT_EQ(m.animation(), 0);
}

} // namespace
