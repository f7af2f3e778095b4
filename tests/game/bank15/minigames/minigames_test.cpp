// The minigame hosts' script routines of bank 0x15 and the shared scene
// steps, entered as a script does (D = the caller's page, A its operand):
// the timed challenge's timer, start, hiding and field clearing; the
// guessing game's judgement; the room host's stages, room change and count;
// the fetch run's time judgement and room changes; the prize object, the
// character change and facing, the cutscene figure and the full-counts test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank15_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace {

using namespace gbx::bank0f;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kTimer = 0xCCF7, kTextNumber = 0xCBA8, kChoice = 0xCBA5, kFreeze = 0xCCA4,
                   kCutscene = 0xCC02, kWarp = 0xCC63, kStateRequest = 0xCC6A, kIdRequest = 0xCC72,
                   kGfxLoad = 0xCC17, kSoundQueue = 0xC0A0, kLatch = 0xCFD1, kMapGroup = 0xCC49,
                   kRoomIndex = 0xCC4C, kCapacity = 0xC6AE, kCounts = 0xC6B5;
constexpr uint8_t kFlagGoodTime = 0x2E;

class Machine : public ScriptedMachine {
public:
    Machine() : ScriptedMachine(gbx_test_image()) {
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        ram(0xD000, {0x01, 0x00});
        ram(0xD00B, {0x70, 0x00, 0x30, 0x00, 0xFA});   // the character, y x z
        ram(kMapGroup, {0x04});
        ram(kRoomIndex, {0xF0});
        set_field(kEnabled, {0x01, 0xCA});
        set_field(kY, {0x48, 0x00, 0x58, 0x00, 0xFE});
        write(0xFFB5, {0x00});
    }
    // As script command E0 or E1 enters a routine: bank 0x15 mapped, D the
    // caller's page, BC = HL = the routine's address, A the operand of E1 or
    // whatever E held.
    void step(const std::string& entry, uint8_t a = 0x5A) {
        const uint16_t at = address(entry);
        sp(kStack);
        map_game_bank(0x15);
        write(0xFFAD, {kPage});
        regs(a, uint8_t(at >> 8), uint8_t(at), kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(at);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void step(uint16_t at, uint8_t a = 0x5A) {
        sp(kStack);
        map_game_bank(0x15);
        write(0xFFAD, {kPage});
        regs(a, uint8_t(at >> 8), uint8_t(at), kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(at);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    uint16_t room_flag() const { return room_flag_address(0x04, 0xF0); }
    uint8_t flag_byte() const { return byte(room_flag()); }
    Bytes character() const { return wram(1, 0xD000, 0x10); }
    Bytes sounds() const {
        Bytes out;
        for (uint16_t at = kSoundQueue; at < read(0xFFB3) + 0xC000; at++) out.push_back(read(at));
        return out;
    }
    void fill_scripted() {
        for (int page = 0xD2; page <= 0xDF; page++) ram(uint16_t(page << 8 | 0x40), {0x01});
    }
};

// The timer's seconds and minutes into the text numbers, BCD as they are,
// high bytes cleared; the frames and the other text parameters stay out.
TEST(TimedChallenge, TimerIntoTheTextNumbers) {
    struct Case {
        Bytes timer;   // frames, seconds, minutes
    } cases[] = {{{0x45, 0x30, 0x00}}, {{0x00, 0x59, 0x12}}, {{0x59, 0x00, 0x99}}};
    for (const Case& k : cases) {
        Machine m;
        m.ram(kTimer, k.timer);
        m.ram(0xCBA4, Bytes(8, 0x77));
        m.step("func_15_6430");
        EXPECT_EQ(m.bytes(0xCBA4, 8), (Bytes{0x77, 0x77, 0x77, 0x77, k.timer[2], 0, k.timer[1], 0}));
        EXPECT_EQ(m.bytes(kTimer, 3), k.timer);
    }
}

// A challenge begins from 00:00:00 with nothing made and the first wave due
// at once, the controlled side cleared; the fetch run's start resets the
// timer and clears the side the same way.
TEST(TimedChallenge, StartsResetTheTimer) {
    for (const char* entry : {"func_15_6443", "func_15_654e"}) {
        SCOPED_TRACE(entry);
        Machine m;
        m.watch("func_1986");
        m.ram(kTimer, {0x12, 0x34, 0x01});
        m.set_field(kCounter, {0x55, 0x66});
        m.set_field(kLocal38, {0x0B});
        m.ram(0xD600, {0x01, 0x11});
        m.step(entry);
        EXPECT_EQ(m.bytes(kTimer, 3), (Bytes{0, 0, 0}));
        EXPECT_EQ(m.calls_of("func_1986").size(), 1u);
        EXPECT_EQ(m.byte(0xD600), 0) << "the player-side records cleared";
        const bool challenge = std::string(entry) == "func_15_6443";
        EXPECT_EQ(m.field(kLocal38), challenge ? 0 : 0x0B);
        EXPECT_EQ(m.field(kCounter), challenge ? 1 : 0x55);
        EXPECT_EQ(m.field(kCounter2), 0x66);
    }
}

// Hiding and showing change bit 7 of draw_flags alone; the challenge host
// keeps local_3b for its handler, the guessing game's (interpreted) ones
// do not, and its turn clears the controlled side first.
TEST(TimedChallenge, HideAndShowTheHost) {
    struct Case {
        uint16_t entry;
        uint8_t draw_before, draw_after, local_3b;
        bool clears;
    } cases[] = {
        {0x6455, 0xC3, 0x43, 0x01, false}, {0x645D, 0x42, 0xC2, 0x00, false},
        {0x64B3, 0xC1, 0x41, 0x55, true},  {0x64B9, 0x02, 0x82, 0x55, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.allow_fallback(0x15, 0x64B3, 0x64BB);
        m.watch("func_1986");
        m.set_field(kDrawFlags, {k.draw_before});
        m.set_field(kLocal3B, {0x55});
        m.step(k.entry);
        EXPECT_EQ(m.field(kDrawFlags), k.draw_after);
        EXPECT_EQ(m.field(kLocal3B), k.local_3b);
        EXPECT_EQ(m.calls_of("func_1986").size(), k.clears ? 1u : 0u);
    }
}

// After the challenge: every hittable, player-side and secondary record
// goes, the scripted ones (the host among them) and the character stay; the
// enemy count is 0, the object graphics are loaded again, and the character
// stands at 0x88, 0x78 facing up on the ground.
TEST(TimedChallenge, ClearTheField) {
    Machine m;
    for (int page = 0xD0; page <= 0xDF; page++) {
        m.ram(uint16_t(page << 8 | 0x80), Bytes(0x40, 0x21));
        m.ram(uint16_t(page << 8 | 0xC0), Bytes(0x40, 0x31));
        if (page >= 0xD6) m.ram(uint16_t(page << 8), Bytes(0x40, 0x41));
    }
    m.ram(0xD540, Bytes(0x40, 0x51));
    m.ram(0xD200, {0x01, 0x08});
    m.ram(0xCC30, {0x04});
    m.ram(0xD008, {0x02});
    m.step("func_15_6464");
    EXPECT_EQ(m.de() >> 8, kPage) << "the page in D survives the clearing";
    for (int page = 0xD0; page <= 0xDF; page++) {
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x80), 0x80), Bytes(0x80, 0)) << std::hex << page;
        if (page >= 0xD6) {
            EXPECT_EQ(m.wram(1, uint16_t(page << 8), 0x40), Bytes(0x40, 0)) << std::hex << page;
        }
    }
    EXPECT_EQ(m.wram(1, 0xD540, 0x40), Bytes(0x40, 0x51));
    EXPECT_EQ(m.field(kId), 0xCA);
    EXPECT_EQ(m.wram(1, 0xD200, 2), (Bytes{0x01, 0x08}));
    EXPECT_EQ(m.byte(0xCC30), 0);
    EXPECT_EQ(m.byte(kGfxLoad), 1);
    EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{0x08, 0x00}));
    const Bytes c = m.character();
    EXPECT_EQ(c[0x08], 0);
    EXPECT_EQ(c[0x0B], 0x88);
    EXPECT_EQ(c[0x0D], 0x78);
    EXPECT_EQ(c[0x0F], 0);
}


// The ring: the character's position and the count 0x6E to bank 0x10's
// maker, which makes as many of its eight as records are free and sounds in
// any case; bank 0x15 comes back.
TEST(TimedChallenge, RingAtTheCharacter) {
    Machine m;
    m.watch("func_10_5e5a");
    for (int page = 0xD0; page <= 0xDC; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
    m.step("func_15_648d");
    const auto calls = m.calls_of("func_10_5e5a");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].b, 0x70);
    EXPECT_EQ(calls[0].c, 0x30);
    EXPECT_EQ(calls[0].l, 0x6E);
    EXPECT_EQ(calls[0].rom_bank, 0x10);
    for (int page = 0xDD; page <= 0xDF; page++) {
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0xC0), 2), (Bytes{0x01, 0x53})) << std::hex << page;
    }
    EXPECT_EQ(m.sounds(), Bytes{0x5C});
    EXPECT_EQ(m.shadow_bank(), 0x15);
}

// A sparkle 0x84, sub_id 0, at the host's y, x and z; none with every
// scripted record taken.
TEST(TimedChallenge, SparkleAtTheHost) {
    for (bool full : {false, true}) {
        Machine m;
        if (full) m.fill_scripted();
        m.set_field(kLocal3F, {0x55});
        m.step("func_15_649a");
        EXPECT_EQ(m.field(kLocal3F), 0x55) << "the guess is not judged";
        if (full) {
            EXPECT_EQ(m.byte(0xD241), 0);
            continue;
        }
        const Bytes r = m.wram(1, 0xD240, 0x10);
        EXPECT_EQ(Bytes(r.begin(), r.begin() + 4), (Bytes{0x01, 0x84, 0x00, 0x00}));
        EXPECT_EQ(r[kY], 0x48);
        EXPECT_EQ(r[kX], 0x58);
        EXPECT_EQ(r[kZ], 0xFE);
    }
}

// The guess is right (0) when the answer is the choice index XOR 1.
TEST(GuessingGame, JudgeTheGuess) {
    struct Case {
        uint8_t answer, choice, result;
    } cases[] = {{1, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}};
    for (const Case& k : cases) {
        Machine m;
        m.set_field(kLocal3C, {k.answer});
        m.set_field(kLocal3F, {0x55});
        m.ram(kChoice, {k.choice});
        m.step(0x64A0);
        EXPECT_EQ(m.field(kLocal3F), k.result) << int(k.answer) << " " << int(k.choice);
    }
}

// The character placed by the guessing game, the fetch run's host and the
// room host's stage-2 script: standing (state 8, argument 0), facing up,
// on the ground where each puts it.
TEST(MinigamePlacement, PlacedFacingUp) {
    struct Case {
        const char* entry;
        uint8_t y, x;
        bool placed, request;
    } cases[] = {
        {"func_15_64bc", 0x5C, 0x50, true, true},
        {"func_15_655d", 0x60, 0x50, true, true},
        {"func_15_64e3", 0x70, 0x30, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.ram(0xD008, {0x03});
        m.ram(kStateRequest, {0x00, 0x44});
        m.ram(0xD600, {0x01, 0x11});
        m.set_field(kLocal38, {0x00, 0x00});
        m.step(k.entry);
        // Nothing of the routines that follow in the bank: the readying, the
        // count's judgement, the time's judgement.
        EXPECT_EQ(m.byte(0xD600), 0x01);
        EXPECT_EQ(m.field(kLocal39), 0x00);
        EXPECT_FALSE(m.game_flag_set(kFlagGoodTime));
        const Bytes c = m.character();
        EXPECT_EQ(c[0x08], 0);
        EXPECT_EQ(c[0x0B], k.y);
        EXPECT_EQ(c[0x0D], k.x);
        EXPECT_EQ(c[0x0F], k.placed ? 0x00 : 0xFA);
        EXPECT_EQ(m.bytes(kStateRequest, 2), k.request ? (Bytes{0x08, 0x00}) : (Bytes{0x00, 0x44}));
    }
}

// Readied for the room host's game: item objects ended, a carried object
// let go, the player-side records cleared, standing, facing up; the item
// service ends the item-use records of pages D2-D5.
TEST(MinigameRoomHost, CharacterReadied) {
    Machine m;
    m.watch("func_2b57");
    m.watch("func_06_4822");
    m.watch("func_2b8a");
    m.ram(0xD008, {0x01});
    m.ram(0xD200, Bytes(0x40, 0x41));
    m.ram(0xD500, Bytes(0x40, 0x41));
    m.ram(0xCC75, {0x02, 0x21});
    m.ram(0xD600, Bytes(0x40, 0x41));
    m.ram(0xDF00, Bytes(0x40, 0x41));
    m.step("func_15_64d1");
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_2b57", "func_06_4822", "func_2b8a"}));
    EXPECT_EQ(m.calls_of("func_06_4822")[0].c, 0) << "the item objects ended";
    EXPECT_EQ(m.bytes(0xCC75, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.wram(1, 0xD600, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.wram(1, 0xDF00, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.wram(1, 0xD200, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.wram(1, 0xD500, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.byte(0xD008), 0);
    EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{0x08, 0x00}));
}

// The stage in bits 1-0 of the room's flag byte: every write keeps bits 7-6
// and clears bits 5-2; the end of the game also lifts the freeze; the
// stage is copied for the script's branch, and it chooses the opening text.
TEST(MinigameRoomHost, Stages) {
    struct Case {
        const char* entry;
        uint8_t a, before, after;
    } writes[] = {
        {"func_15_653c", 0x02, 0xFF, 0xC2}, {"func_15_653c", 0x01, 0x00, 0x01},
        {"func_15_653c", 0x03, 0x7C, 0x43}, {"func_15_652e", 0x5A, 0xBF, 0x80},
        {"func_15_653c", 0xC1, 0x7C, 0xC1},  // A is ORed in whole
    };
    for (const Case& k : writes) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.ram(m.room_flag(), {k.before});
        m.ram(kFreeze, {0x81});
        m.ram(kCutscene, {0x80});
        m.set_field(kLocal3C, {0x55});
        m.step(k.entry, k.a);
        EXPECT_EQ(m.field(kLocal3C), 0x55);
        EXPECT_EQ(m.flag_byte(), k.after);
        const bool ends = std::string(k.entry) == "func_15_652e";
        EXPECT_EQ(m.byte(kFreeze), ends ? 0 : 0x81);
        EXPECT_EQ(m.byte(kCutscene), ends ? 0 : 0x80);
    }
    struct Read {
        uint8_t flag, stage, entry;
    } reads[] = {{0x01, 1, 0x25}, {0xC1, 1, 0x25}, {0x03, 3, 0x27}, {0x02, 2, 0x27}, {0x80, 0, 0x27}};
    for (const Read& k : reads) {
        Machine m;
        m.ram(m.room_flag(), {k.flag});
        m.ram(kTimer, {0x01, 0x02, 0x03});
        m.step("func_15_6545");
        EXPECT_EQ(m.bytes(kTimer, 3), (Bytes{0x01, 0x02, 0x03}));
        m.step("func_15_6518");
        EXPECT_EQ(m.field(kLocal3C), k.stage) << int(k.flag);
        EXPECT_EQ(m.field(Field(0x32)), k.entry) << int(k.flag);
        EXPECT_EQ(m.field(kLocal33), 0x4C);
        EXPECT_EQ(m.flag_byte(), k.flag);
    }
}

// Into the game room, map group 4 room 0xF0, at the arrival cell in A; the
// transition the play loop finds is 0, the request pending with 3.
TEST(MinigameRoomHost, RoomChangeIntoTheGameRoom) {
    for (uint8_t cell : {0x87, 0x57}) {
        Machine m;
        m.ram(kWarp, {0x11, 0x22, 0x33, 0x44, 0x55});
        m.step("func_15_64fe", cell);
        EXPECT_EQ(m.bytes(kWarp, 5), (Bytes{0x84, 0xF0, 0x00, cell, 0x03}));
    }
}

// Talked to during the game: with no outcome yet, 1 while fewer than three
// are counted, else 0; an outcome already there stays, so a second call in
// one game keeps the first call's.
TEST(MinigameRoomHost, JudgeTheCount) {
    struct Case {
        uint8_t outcome, count, after;
    } cases[] = {{0, 0, 1}, {0, 2, 1}, {0, 3, 0}, {0, 0xFF, 0}, {2, 0, 2}, {3, 1, 3}};
    for (const Case& k : cases) {
        Machine m;
        m.set_field(kLocal38, {k.count});
        m.set_field(kLocal39, {k.outcome});
        m.step("func_15_64e9");
        EXPECT_EQ(m.field(kLocal39), k.after) << int(k.outcome) << " " << int(k.count);
        EXPECT_EQ(m.field(kLocal38), k.count);
    }
    Machine m;
    m.set_field(kLocal38, {0x01});
    m.step("func_15_64e9");
    m.set_field(kLocal38, {0x05});
    m.step("func_15_64e9");
    EXPECT_EQ(m.field(kLocal39), 1);
}

// Fast enough with no minutes and at most 30 seconds; the flag is cleared
// for a slow run whatever an earlier run left, and the frames do not count.
TEST(TimedFetchRun, JudgeTheTime) {
    struct Case {
        Bytes timer;   // frames, seconds, minutes
        bool before, good;
    } cases[] = {
        {{0x59, 0x30, 0x00}, false, true}, {{0x00, 0x00, 0x00}, false, true},
        {{0x00, 0x29, 0x00}, true, true},  {{0x00, 0x31, 0x00}, true, false},
        {{0x00, 0x00, 0x01}, true, false}, {{0x00, 0x10, 0x01}, false, false},
        {{0x00, 0x59, 0x00}, true, false}, {{0x00, 0x00, 0x10}, true, false},
    };
    for (const Case& k : cases) {
        Machine m;
        m.game_flag(kFlagGoodTime, k.before);
        m.game_flag(kFlagGoodTime + 1);
        m.ram(kTimer, k.timer);
        m.step("func_15_6572");
        EXPECT_EQ(m.game_flag_set(kFlagGoodTime), k.good) << int(k.timer[2]) << ":" << int(k.timer[1]);
        EXPECT_TRUE(m.game_flag_set(kFlagGoodTime + 1));
    }
}

// Back to the start of the course (interpreted, handing over to the
// translated request) or to the host, and the sound of the change in the
// same call; a new timekeeper allowed.
TEST(TimedFetchRun, BackToTheCourseOrTheHost) {
    struct Case {
        uint16_t entry;
        Bytes request;
    } cases[] = {{0x6588, {0x87, 0xE8, 0x00, 0x06, 0x83}}, {0x6598, {0x83, 0xB6, 0x00, 0x45, 0x83}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.allow_fallback(0x15, 0x6588, 0x6592);
        m.watch("func_1970");
        m.watch("func_0c74");
        m.step(k.entry);
        EXPECT_EQ(m.bytes(kWarp, 5), k.request);
        EXPECT_EQ(m.sounds(), Bytes{0x8D});
        EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_1970", "func_0c74"}));
    }
    Machine m;
    m.ram(kLatch, {0x01});
    m.step("func_15_6558");
    EXPECT_EQ(m.byte(kLatch), 0);
    EXPECT_EQ(m.byte(0xD00B), 0x70) << "the character stays where it is";
}

}  // namespace
