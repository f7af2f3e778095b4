// Id 0xDD, the reward character, run one frame at a time as the class-0x40
// loop's dispatch enters it, with its script of bank 0x0B as the game has
// it: its set-up or its absence once the reward is given, the count of the
// unique enemies at each talk, and the reward sequence, with and without a
// free record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank15_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace {

using namespace gbx::bank0f;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kDefeated = 0xC6C9, kTextNumber = 0xCBA8, kAllDown = 0xCFC1, kTextBoxOpen = 0xCBA0,
                   kFreeze = 0xCCA4, kCutscene = 0xCC02;

class Character : public ScriptedMachine {
public:
    Character() : ScriptedMachine(gbx_test_image()) {
        ram(0xCC49, {0x05});
        ram(0xCC4C, {0x9A});
        ram(0xD00B, {0x60, 0x00, 0x80, 0x00, 0x00});
        animations(0xDD, std::vector<uint8_t>{0x11});
        set_field(kEnabled, {0x01, 0xDD, 0x00});
        set_field(kY, {0x38, 0x00, 0x80});
        allow_fallback(0x15, 0x6AD9, 0x6ADE);
        watch("func_184b");
    }
    uint16_t room_flag() const { return room_flag_address(0x05, 0x9A); }
    // One frame while the record lives; a text it opened is noted with the
    // first text number as it stood, the frame and the freeze, and closed
    // before the next frame.
    void step() {
        if (deleted()) return;
        frame();
        frames++;
        for (const gbx::Call& c : calls_of("func_184b")) {
            texts.push_back(c.bc());
            numbers.push_back(read(kTextNumber));
            text_frames.push_back(frames);
            text_freezes.push_back({read(kFreeze), read(kCutscene)});
        }
        ram(kTextBoxOpen, {0x00});
    }
    void steps(int n) {
        for (int i = 0; i < n; i++) step();
    }
    void talk() { set_field(kLocal31, {0x01}); }
    // As script command E0 enters a routine: bank 0x15 mapped, D the page.
    void enter(uint16_t at) {
        sp(kStack);
        map_game_bank(0x15);
        write(0xFFAD, {kPage});
        regs(0x41, uint8_t(at >> 8), uint8_t(at), kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(at);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    std::vector<uint16_t> texts;
    Bytes numbers;
    int frames = 0;
    std::vector<int> text_frames;
    std::vector<Bytes> text_freezes;
};

// The reward given (room flag bit 6): gone in its first frame, never drawn.
// Else set up: drawn with priority 2, its text group 0x1F, its script, and
// the script first runs in the next frame.
TEST(RewardCharacter, FirstFrame) {
    for (uint8_t flag : {0x40, 0xFF, 0xBF, 0x00}) {
        Character m;
        m.ram(m.room_flag(), {flag});
        m.set_field(kCounter, {0x12, 0x34});
        m.step();
        if (flag & 0x40) {
            EXPECT_TRUE(m.deleted()) << int(flag);
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAnimParam), 0x11) << "its default animation started";
        EXPECT_EQ(m.field(kLocal33), 0x1F);
        EXPECT_EQ(m.field(kLocal30), 0x9F);
        EXPECT_EQ(m.word_field(kPointer), 0x7F0A);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kRadiusY), 0) << "the script has not run";
    }
}

// The count of bits 0-3 into the first text number, its high byte cleared;
// room_vars byte 1 = 1 for all four. Bits 4-7 are not counted.
TEST(RewardCharacter, CountOfTheUniqueEnemies) {
    struct Case {
        uint8_t defeated, count, all;
    } cases[] = {{0x00, 0, 0}, {0x07, 3, 0}, {0x0A, 2, 0}, {0x0F, 4, 1}, {0xFF, 4, 1}, {0xF0, 0, 0}, {0x7B, 3, 0}};
    for (const Case& k : cases) {
        Character m;
        m.ram(kDefeated, {k.defeated});
        m.ram(kTextNumber, {0x55, 0x66});
        m.ram(kAllDown, {0x77});
        m.enter(0x6ABF);
        EXPECT_EQ(m.bytes(kTextNumber, 2), (Bytes{k.count, 0x00})) << int(k.defeated);
        EXPECT_EQ(m.read(kAllDown), k.all) << int(k.defeated);
    }
}

// Three down: at each talk text 0x1F:0x04 with the count, then it waits for
// the next talk; enemies beaten meanwhile count at the next talk.
TEST(RewardCharacter, NotAllDownYet) {
    Character m;
    m.ram(kDefeated, {0x0B});
    m.steps(3);
    EXPECT_EQ(m.field(kRadiusY), 6);
    EXPECT_TRUE(m.texts.empty()) << "no talk, no text";
    m.talk();
    m.steps(4);
    EXPECT_EQ(m.texts, std::vector<uint16_t>{0x1F04});
    EXPECT_EQ(m.numbers, Bytes{3});
    EXPECT_EQ(m.read(kAllDown), 0);
    m.steps(10);
    EXPECT_EQ(m.texts.size(), 1u) << "waiting for the next talk";
    m.ram(kDefeated, {0x2F});
    m.talk();
    m.steps(60);
    EXPECT_EQ(m.texts, (std::vector<uint16_t>{0x1F04, 0x1F05, 0x1F06}));
    ASSERT_GE(m.numbers.size(), 2u);
    EXPECT_EQ(m.numbers[1], 4);
    EXPECT_TRUE(m.deleted());
}

// All four down, bits above them set too: the reward sequence. The prize of
// value 7 at the character, the room remembers it, an effect at the
// character, the freeze lifted, and the record gone when its script ends;
// with no record free for the prize the room remembers it all the same.
TEST(RewardCharacter, TheReward) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no free record" : "records free");
        Character m;
        m.ram(kDefeated, {0x3F});
        if (full) {
            for (int page = 0xD2; page <= 0xDF; page++) {
                if (page != kPage) m.ram(uint16_t(page << 8 | 0x40), {0x01});
            }
        }
        m.steps(2);
        m.talk();
        int frames = 0;
        while (!m.deleted() && frames < 200) m.step(), frames++;
        ASSERT_TRUE(m.deleted());
        EXPECT_EQ(m.texts, (std::vector<uint16_t>{0x1F05, 0x1F06}));
        EXPECT_EQ(m.read(m.room_flag()), 0x40);
        EXPECT_EQ(m.read(kFreeze), 0);
        EXPECT_EQ(m.read(kCutscene), 0);
        if (full) {
            EXPECT_EQ(m.field(kId, 0xD2), 0x00);
            continue;
        }
        const Bytes prize = m.wram(1, 0xD240, 0x40);
        EXPECT_EQ(Bytes(prize.begin(), prize.begin() + 4), (Bytes{0x01, 0x60, 0x2D, 0x00}));
        EXPECT_EQ(prize[kY], 0x60);
        EXPECT_EQ(prize[kX], 0x80);
        EXPECT_EQ(prize[kLocal38], 0x47);
        EXPECT_EQ(m.wram(1, 0xD441, 2), (Bytes{0x05, 0x00})) << "the effect at the reward character";
        EXPECT_EQ(m.field(kY, 0xD4), 0x38);
    }
}

// The reward's steps: text 0x1F05, then frozen in a cutscene for the
// reward, 20 frames to text 0x1F06, 20 more to the room's bit, a frame to
// the effect and one to the end, where the record goes.
TEST(RewardCharacter, RewardSequenceSteps) {
    Character m;
    m.ram(kDefeated, {0x0F});
    m.steps(2);
    m.talk();
    while (!m.deleted() && m.frames < 200) m.step();
    ASSERT_TRUE(m.deleted());
    ASSERT_EQ(m.texts, (std::vector<uint16_t>{0x1F05, 0x1F06}));
    EXPECT_EQ(m.text_freezes, (std::vector<Bytes>{{0x00, 0x00}, {0x81, 0x80}}));
    EXPECT_EQ(m.text_frames[1] - m.text_frames[0], 21);
    EXPECT_EQ(m.frames - m.text_frames[1], 23);
}

}  // namespace
