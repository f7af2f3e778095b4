// Id 0x6A's set-up and master: the set-up frame, the start and the offer,
// the rounds of play against a player that answers (right, wrong, short,
// touched), the level changes, the prize by won games and the exit.
#include "bank09_objects.h"

namespace {

using namespace b09;

struct Master : Machine {
    explicit Master(uint8_t sub_id = 1) {
        set_field(kId, {0x6A, sub_id});
        set_field(kY, {0x38, 0x00, 0x88});
        room_flag_byte(0x00);
    }
    void step() { frame("func_09_5be6"); }
    void rounds(uint8_t sub_state) { set_field(kState, {0x04, sub_state}); }
    // The game's next random number, as the game draws it.
    uint8_t draw(uint16_t& s) const {
        uint16_t t = uint16_t(3 * s);
        uint8_t hi = uint8_t(t >> 8), lo = uint8_t(uint8_t(hi) + uint8_t(s));
        s = uint16_t(hi << 8 | lo);
        return lo;
    }
    uint16_t rng() const { return uint16_t(read(0xFF95) << 8 | read(0xFF94)); }
};

TEST(CopyGameMaster, SetUpPlacesTheFigures) {
    Master m(0);
    m.ram(0xCFC0, std::vector<uint8_t>(0x20, 0x5A));
    m.watch("func_3048");
    m.step();
    EXPECT_EQ(m.byte(0xCCEA), 1);
    EXPECT_EQ(m.wram(1, 0xCFC0, 0x20), std::vector<uint8_t>(0x20, 0x00));
    ASSERT_EQ(m.calls_of("func_3048").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7E6C);
    EXPECT_TRUE(m.deleted());
}

TEST(CopyGameMaster, StartOfferAndPlay) {
    Master m;
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.word(kRecord + 0x18), 0x6613);

    m.set_field(kState, {0x03, 0x00});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xCFDA), 1);
    EXPECT_EQ(m.byte(0xCFD3), 0x50);
    EXPECT_EQ(m.word(kRecord + 0x18), 0x6634);
    m.set_field(kSubState, {0x02});
    m.ram(0xC4AB, {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 3) << "waits for the fade";
    m.ram(0xC4AB, {0x00});
    m.step();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.byte(0xCC72), 0x81);
    EXPECT_EQ(m.byte(0xC4AB), 2);
}

TEST(CopyGameMaster, IntroductionWalk) {
    Master m;
    m.set_field(kState, {0x02});
    m.set_field(Field(0x18), {0x00, 0x70});
    m.put_rom(0x0B, 0x7000, {0xF1, 0xF1});
    m.set_field(kSpeedZ, {0x80, 0xFE});
    m.watch("func_250c");
    m.step();
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0xA8, 0xFE})) << "gravity 0x28";
    EXPECT_EQ(m.field(kZ), 0xFE);
}

TEST(CopyGameMaster, GameStartByWins) {
    struct Case {
        uint8_t wins, level, speed, beat, base;
    } cases[] = {{0, 0, 0x28, 0x20, 9}, {3, 3, 0x3C, 0x1A, 12}, {8, 8, 0x50, 0x12, 24}, {0xFF, 8, 0x50, 0x12, 24}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.wins));
        Master m;
        m.rounds(0);
        m.ram(0xC6E2, {k.wins});
        m.ram(0xCFD4, {0x05});
        m.ram(0xCFDB, {0x03});
        m.write(0xFF94, {0x37, 0x12});
        uint16_t s = m.rng();
        uint8_t r = m.draw(s);
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.byte(0xCFD7), k.level);
        EXPECT_EQ(m.byte(0xCFD3), k.speed);
        EXPECT_EQ(m.byte(0xCFD6), k.beat);
        EXPECT_EQ(m.byte(0xCFD5), k.base + (r & 3));
        EXPECT_EQ(m.byte(0xCFD4), 0);
        EXPECT_EQ(m.byte(0xCFDB), 0);
        EXPECT_EQ(m.field(kCounter2), 0x3C);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xCC, 0x22}));
    }
}

// A round from its start, with performers that report at once and a
// player who gives `answers` (0xFF: none) one frame after each order.
struct Round : Master {
    int orders = 0;
    std::vector<int> cue_frames, order_frames;
    int frame_no = 0;
    Round(uint8_t rounds_left) {
        rounds(1);
        set_field(kCounter2, {0x01});
        ram(0xCFD5, {rounds_left});
        ram(0xCFD6, {0x06});           // beat
        ram(0xCFD7, {0x02});
        write(0xFF94, {0x9B, 0x4E});
        watch("func_0c74");
    }
    std::vector<uint8_t> sequence() const { return wram(1, 0xCFC8, 3); }
    void play(const std::vector<uint8_t>& answers, bool touch_at_second = false) {
        uint8_t serial = byte(0xCFDA);
        for (frame_no = 1; frame_no < 200; frame_no++) {
            step();
            for (uint8_t s : sounds())
                if (s == 0xCA || s == 0xCB || s == 0xCD) (field(kSubState) == 2 ? cue_frames : order_frames).push_back(frame_no);
            if (byte(0xCFDA) != serial) {
                serial = byte(0xCFDA);
                ram(0xCFD1, {0x00});
                if (orders < int(answers.size()) && answers[orders] != 0xFF) ram(0xCFD8, {answers[orders]});
                if (touch_at_second && orders == 1) ram(0xCFDD, {0x01});
                orders++;
            }
            if (field(kState) != 4 || field(kSubState) == 1 || field(kSubState) == 4) break;
        }
    }
};

TEST(CopyGameRounds, ARightRoundGoesOn) {
    Round m(2);
    m.ram(0xCFD9, {0x02});                    // stale from the last round
    m.ram(0xCFDB, {0x01});
    m.step();
    std::vector<uint8_t> seq = m.sequence();
    uint16_t s = uint16_t(0x4E9B);
    const uint8_t draw_table[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    for (int i = 0; i < 3; i++) EXPECT_EQ(seq[i], draw_table[m.draw(s) & 0x0F]) << i;
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 5) << "counted in its first frame";
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0xA8, 0xFE}))
        << "the hop's 0xFE80, and the same frame's gravity";
    m.play(seq);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kSubState), 1) << "next round";
    EXPECT_EQ(m.orders, 3);
    EXPECT_EQ(m.byte(0xCFD5), 1);
    EXPECT_EQ(m.byte(0xCFDB), 2);
    EXPECT_EQ(m.byte(0xCFCB), 0);
    EXPECT_EQ(m.byte(0xCFD9), 3);
    EXPECT_EQ(m.byte(0xCFD0), 0);
    EXPECT_EQ(m.cue_frames, (std::vector<int>{5, 11, 17}));
    EXPECT_EQ(m.order_frames, (std::vector<int>{28, 34, 40}));
    EXPECT_EQ(m.byte(0xCFD4), seq[2] == 2 ? 5 : 4);
}

TEST(CopyGameRounds, TheLastRoundWins) {
    Round m(1);
    m.step();
    m.watch("func_184b");
    std::vector<uint8_t> seq = m.sequence();
    m.ram(0xCFDB, {0x03});
    m.play(seq);
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.byte(0xCFD0), 1);
    EXPECT_EQ(m.byte(0xCFDB), 3) << "no level change on the last round";
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x010A);
}

TEST(CopyGameRounds, Losses) {
    enum Kind { kWrongSecond, kTooFew, kTouched };
    for (Kind kind : {kWrongSecond, kTooFew, kTouched}) {
        SCOPED_TRACE(int(kind));
        Round m(3);
        m.step();
        std::vector<uint8_t> answers = m.sequence();
        if (kind == kWrongSecond) answers[1] = uint8_t((answers[1] + 1) % 3);
        if (kind == kTooFew) answers[2] = 0xFF;
        m.watch("func_184b");
        m.play(answers, kind == kTouched);
        EXPECT_EQ(m.field(kSubState), 4);
        EXPECT_EQ(m.byte(0xCFD0), 0xFF);
        EXPECT_EQ(m.orders, kind == kTooFew ? 3 : 2);
        ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x0104);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xCC, 0xFB}));
    }
}

TEST(CopyGameRounds, LevelChanges) {
    struct Case {
        uint8_t done_before, done_after, level_after;
    } cases[] = {{0, 1, 2}, {3, 4, 3}, {7, 8, 4}, {8, 9, 2}, {9, 9, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.done_before));
        Master m;
        m.ram(0xCFDB, {k.done_before});
        m.ram(0xCFD7, {0x02});
        m.frame("func_09_5e77");
        EXPECT_EQ(m.byte(0xCFDB), k.done_after);
        EXPECT_EQ(m.byte(0xCFD7), k.level_after);
        if (k.level_after != 2) {
            EXPECT_EQ(m.byte(0xCFD6), m.read(uint16_t(m.address("copy_game_level_table") + 2 * k.level_after + 1)));
        }
    }
}

TEST(CopyGameRounds, AnswerCheck) {
    struct Case {
        uint8_t touched, answer, count;
        bool lost;
        uint8_t answer_after, count_after;
    } cases[] = {
        {0, 0xFF, 0, false, 0xFF, 0}, {0, 1, 0, false, 0xFF, 1}, {0, 2, 0, true, 2, 1},
        {0, 0, 3, false, 0, 3},       {1, 1, 0, true, 1, 0},     {0, 0, 2, false, 0xFF, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.answer) << " " << int(k.count));
        Master m;
        m.ram(0xCFC8, {0x01, 0x02, 0x00});
        m.ram(0xCFD8, {k.answer, k.count});
        m.ram(0xCFDD, {k.touched});
        gbx::Result r = m.frame("func_09_5e97");
        (void)r;
        EXPECT_EQ(!m.translated()->f_z, k.lost);
        EXPECT_EQ(m.wram(1, 0xCFD8, 2), (std::vector<uint8_t>{k.answer_after, k.count_after}));
    }
}

TEST(CopyGameMaster, PrizeByWonGames) {
    struct Case {
        uint8_t wins, variant, c643, choice, rng_lo;
        uint16_t script;
        uint8_t wins_after;
    } cases[] = {
        {0, 0, 0, 0x80, 0x00, 0x6645, 1},    {8, 0, 0, 0x1F, 0x00, 0x6657, 9},
        {8, 0, 0, 0x80, 0x00, 0x664F, 9},    {5, 0, 0, 0x80, 0x00, 0x664A, 6},
        {5, 1, 0, 0x80, 0x30, 0x6654, 6},    {5, 0, 0x20, 0x80, 0x30, 0x6654, 6},
        {0xFF, 0, 0, 0x80, 0x00, 0x664F, 0xFF}, {2, 0, 0, 0x80, 0x30, 0x6654, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.wins) << " " << int(k.variant) << " " << int(k.choice));
        Master m;
        m.set_field(kState, {0x05, 0x02});
        m.ram(0xC6E2, {k.wins});
        m.ram(0xCC01, {k.variant});
        m.ram(0xC643, {k.c643});
        m.put_at("func_15_5e20.result", {k.choice});
        // 0x30 and 0x00 as the low state give a draw above and below 0x60.
        m.write(0xFF94, {k.rng_lo, 0x00});
        m.write(0xFF95, {uint8_t(k.rng_lo ? 0x40 : 0x00)});
        m.watch("func_26fb");
        m.step();
        EXPECT_EQ(m.byte(0xC6E2), k.wins_after);
        EXPECT_EQ(m.word(kRecord + 0x18), k.script);
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.byte(0xCCA4), 0x81);
        EXPECT_EQ(m.byte(0xCC02), 0x81);
        auto made = m.calls_of("func_26fb");
        ASSERT_EQ(made.size(), k.script == 0x6657 ? 1u : 0u);
        if (!made.empty()) {
            EXPECT_EQ(made[0].bc(), uint16_t(k.choice << 8));
        }
    }
}

TEST(CopyGameMaster, WonGameEnds) {
    Master m;
    m.set_field(kState, {0x05, 0x00});
    m.ram(0xCBA0, {0x01});
    m.step();
    EXPECT_EQ(m.field(kSubState), 0) << "the text is still open";
    m.ram(0xCBA0, {0x00});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xC4AB), 1);
    m.ram(0xC4AB, {0x00});
    m.ram(0xC65C, {0x10, 0x00});
    m.ram(0xD00B, {0x77, 0x00, 0x77});
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(0xCC72), 0x80);
    EXPECT_EQ(m.byte(0xD00B), 0x30);
    EXPECT_EQ(m.byte(0xD00D), 0x48);
    EXPECT_EQ(m.byte(0xD008), 2);
    EXPECT_EQ(m.byte(0xCCA4), 0x81);
    EXPECT_EQ(m.byte(0xCBCA), 0x81);
    EXPECT_EQ(m.word(0xC65C), 0x2E);
    EXPECT_EQ(m.byte(0xC4AB), 2);
}

TEST(CopyGameMaster, ExitAfterTheText) {
    Master m;
    m.rounds(4);
    m.ram(0xCBA0, {0x01});
    m.step();
    EXPECT_EQ(m.byte(0xCC67), 0);
    m.ram(0xCBA0, {0x00});
    m.step();
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x81, 0x24, 0x00, 0x14, 0x03}));
    m.ram(0xCC67, {0x00});
    m.step();
    EXPECT_EQ(m.byte(0xCC67), 3) << "asked again every frame";
}

} // namespace
