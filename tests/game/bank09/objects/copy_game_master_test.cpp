// Id 0x6A's set-up and master: the set-up frame, the start and the offer,
// the rounds of play against a player that answers (right, wrong, short,
// touched), the level changes, the prize by won games and the exit.
#include "bank09_objects.h"

namespace {

using namespace b09;

// A machine whose object record is id 0x6A. Sub id 0 is the set-up that places the figures and
// deletes itself; the default, 1, is the master that runs the game. Tests put the record in a
// state with set_field, then run whole frames with step() or single routines with enter().
struct Master : Machine {
    explicit Master(uint8_t sub_id = 1) {
        set_field(kId, {0x6A, sub_id});
        set_field(kY, {0x38, 0x00, 0x88});
        room_flag_byte(0x00);
    }
    // B as the handler finds it: an animation entry read in the frame leaves 0.
    uint8_t entry_b = 0x5B;
    // Runs one frame of the object from its handler. Every register but D, the record's page,
    // starts with a filler value, so code that relies on a leftover register shows up. A failed
    // call is reported but does not stop the test.
    void step() {
        regs(0x5A, entry_b, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(address("func_09_5be6"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    // Writes the state and the sub-state together, since the two fields are neighbours: state 4
    // holds the rounds, and the argument picks the step within it.
    void rounds(uint8_t sub_state) { set_field(kState, {0x04, sub_state}); }
    // The game's next random number, as the game draws it.
    uint8_t draw(uint16_t& s) const {
        // The new high byte is that of 3 * s, and the new low byte is this high byte plus the old
        // low byte, both cut to 8 bits. From 0x1237: 3 * s is 0x36A5, so hi is 0x36, lo is 0x36 +
        // 0x37 = 0x6D, and the state becomes 0x366D. The caller's s moves on, so repeated calls
        // follow the game's own series.
        uint16_t t = uint16_t(3 * s);
        uint8_t hi = uint8_t(t >> 8), lo = uint8_t(uint8_t(hi) + uint8_t(s));
        s = uint16_t(hi << 8 | lo);
        return lo;
    }
    // The state lies low byte first, so a test that writes {0x37, 0x12} at 0xFF94 gets 0x1237
    // here.
    uint16_t rng() const { return uint16_t(read(0xFF95) << 8 | read(0xFF94)); }
};

// A state of the random number whose next draw is `value`.
std::vector<uint8_t> seed_for(const Master& m, uint8_t value) {
    // Tries the states in rising order and returns the first that fits, low byte first, ready to
    // be written at 0xFF94. draw() changes its argument, hence the copy in s while v keeps the
    // seed. For 0x60 the answer is 0x005F: three times it is 0x011D, and 0x01 + 0x5F = 0x60.
    for (uint32_t v = 0; v < 0x10000; v++) {
        uint16_t s = uint16_t(v);
        if (m.draw(s) == value) return {uint8_t(v), uint8_t(v >> 8)};
    }
    ADD_FAILURE() << "no seed";
    return {0, 0};
}

// A routine of the master entered with registers of our own (B and L
// chosen so that a test of them instead of A differs).
gbx::Result enter(Master& m, uint16_t entry, uint8_t a, uint8_t b = 0x00, uint8_t h = 0x00, uint8_t l = 0x00) {
    // C is zero and E is 0x44, while D must stay the record's page for the routine to find its
    // object. The flags and registers left behind can be read through translated() afterwards.
    m.regs(a, b, 0x00, kPage, 0x44, h, l);
    gbx::Result r = m.call(entry);
    EXPECT_TRUE(r.ok) << r.failure;
    return r;
}

TEST(CopyGameMaster, SetUpPlacesTheFigures) {
    Master m(0);
    // Fills 0xCFBF to 0xCFE0, one byte more on each side than the 32 the set-up clears, so that a
    // clear which starts early or runs long is caught.
    m.ram(0xCFBF, std::vector<uint8_t>(0x22, 0x5A));
    m.watch("func_3048");
    m.step();
    EXPECT_EQ(m.byte(0xCCEA), 1);
    EXPECT_EQ(m.wram(1, 0xCFC0, 0x20), std::vector<uint8_t>(0x20, 0x00));
    EXPECT_EQ(m.byte(0xCFBF), 0x5A);
    EXPECT_EQ(m.byte(0xCFE0), 0x5A) << "32 bytes only";
    ASSERT_EQ(m.calls_of("func_3048").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7E6C);
    EXPECT_TRUE(m.deleted());
}

// The game waits on all nine performers, so its ten figures are placed
// only when ten scripted records are free (the set-up's own record is
// taken); with fewer the room gets none, and the set-up still goes.
TEST(CopyGameMaster, SetUpNeedsTenFreeRecords) {
    // Pages 0xD2 to 0xDF are 14 records and the set-up holds one. With 3 others taken, 14 - 1 - 3
    // = 10 are free and the figures fit; with 4 taken, 9 are free and none is placed.
    struct Case {
        int taken; // other records in use
        bool placed;
    } cases[] = {{3, true}, {4, false}, {13, false}, {0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.taken);
        Master m(0);
        int n = 0;
        // Takes records from the top page down and steps over the object's own page, which would
        // otherwise count as one of the taken ones.
        for (int page = 0xDF; page >= 0xD2 && n < k.taken; page--)
            if (page != kPage) {
                m.ram(uint16_t(page << 8 | 0x40), {0x01}); // taken: its enabled byte alone
                n++;
            }
        m.watch("func_3048");
        m.step();
        EXPECT_EQ(m.calls_of("func_3048").size(), k.placed ? 1u : 0u);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCCEA), 1);
    }
}

TEST(CopyGameMaster, StartOfferAndPlay) {
    Master m;
    m.watch("func_15e9");
    m.step();
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "graphics and default animation";
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.word(kRecord + 0x18), 0x6613);

    // Jumps straight to the offer, state 3, instead of playing through the introduction; the
    // checks below follow its first and its last step.
    m.set_field(kState, {0x03, 0x00});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xCFDA), 1);
    EXPECT_EQ(m.byte(0xCFD3), 0x50);
    EXPECT_EQ(m.word(kRecord + 0x18), 0x6634);
    m.set_field(kSubState, {0x02});
    // A nonzero 0xC4AB means the fade still runs. The step must hold until it reads zero, and then
    // it starts a fade of its own by writing 2 there.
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
    // The vertical speed is 0xFE80, low byte first. One frame of gravity makes it 0xFE80 + 0x28 =
    // 0xFEA8, and the height goes from 0 to a high byte of 0xFE.
    m.set_field(kSpeedZ, {0x80, 0xFE});
    m.set_field(Field(0x20), {0x05});
    m.watch("func_250c");
    m.step();
    EXPECT_EQ(m.field(Field(0x20)), 4) << "the animation ticks";
    EXPECT_EQ(m.field(kSubState), 0) << "and nothing of the offer";
    EXPECT_EQ(m.byte(0xCFDA), 0);
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0xA8, 0xFE})) << "gravity 0x28";
    EXPECT_EQ(m.field(kZ), 0xFE);
}

TEST(CopyGameMaster, GameStartByWins) {
    // The starting level is the number of won games, held at 8, so 9 and 0xFF wins start like 8.
    // The speed and the beat come from the level's row of the level table; base is the least
    // number of rounds.
    struct Case {
        uint8_t wins, level, speed, beat, base;
    } cases[] = {{0, 0, 0x28, 0x20, 9},  {1, 1, 0x32, 0x1E, 9},    {2, 2, 0x32, 0x1C, 10},
                 {3, 3, 0x3C, 0x1A, 12}, {4, 4, 0x3C, 0x18, 14},   {5, 5, 0x46, 0x16, 16},
                 {6, 6, 0x46, 0x14, 18}, {7, 7, 0x50, 0x14, 20},   {8, 8, 0x50, 0x12, 24},
                 {9, 8, 0x50, 0x12, 24}, {0xFF, 8, 0x50, 0x12, 24}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.wins));
        Master m;
        m.rounds(0);
        m.ram(0xC6E2, {k.wins});
        // The last order and the count of rounds done start nonzero, so that the zeros expected
        // below prove the start clears them.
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
        // The draw's low two bits add 0 to 3 rounds. The seed 0x1237 draws 0x6D, whose low bits
        // are 1, so a game with no wins yet gets 9 + 1 = 10 rounds.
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
    // Counts the orders given so far, and is also the index of the answer that belongs to the next
    // order.
    int orders = 0;
    std::vector<int> cue_frames, order_frames;
    std::vector<uint8_t> all_sounds, anims; // every sound queued and animation started
    bool one_report_a_frame = false;        // else all nine at once
    int frame_no = 0;
    Round(uint8_t rounds_left) {
        rounds(1);
        // A count of 1 runs out in the first frame, so the first step() already draws the sequence
        // and opens the demonstration.
        set_field(kCounter2, {0x01});
        ram(0xCFD5, {rounds_left});
        ram(0xCFD6, {0x06});           // beat
        ram(0xCFD7, {0x02});
        write(0xFF94, {0x9B, 0x4E});
        watch("func_0c74");
        watch("func_25cb");
    }
    std::vector<uint8_t> sequence() const { return wram(1, 0xCFC8, 3); }
    // Runs frames until the round is decided, acting as performers and player in between. Call it
    // after the step() that draws the sequence. It stops at 199 frames if nothing is decided;
    // otherwise frame_no keeps the frame that ended the round.
    void play(const std::vector<uint8_t>& answers, bool touch_at_second = false) {
        uint8_t serial = byte(0xCFDA);
        int report_at = -1;
        for (frame_no = 1; frame_no < 200; frame_no++) {
            // Takes one report off before the frame runs. An order given in frame 28 leaves 9 to
            // wait for, frame 29 sees 8, and frame 37 is the first to see 0.
            if (report_at >= 0 && byte(0xCFD1)) ram(0xCFD1, {uint8_t(byte(0xCFD1) - 1)});
            step();
            for (uint8_t s : sounds()) {
                all_sounds.push_back(s);
                // Cues and orders use the same three sounds, so the sub-state tells them apart: 2
                // is the demonstration, and what sounds later is an order.
                if (s == 0xCA || s == 0xCB || s == 0xCD) (field(kSubState) == 2 ? cue_frames : order_frames).push_back(frame_no);
            }
            for (const gbx::Call& c : calls_of("func_25cb")) anims.push_back(c.a);
            // Each order changes the serial at 0xCFDA, which is how the performers learn of it;
            // the test watches the same byte to know when to report and to answer.
            if (byte(0xCFDA) != serial) {
                serial = byte(0xCFDA);
                EXPECT_EQ(byte(0xCFD1), 9) << "one report per performer";
                if (one_report_a_frame) report_at = frame_no;
                else ram(0xCFD1, {0x00});
                // The answer is put in after the frame that gave the order, so the master reads it
                // in the next one at the earliest. An order past the end of the list, or marked
                // 0xFF, gets no answer.
                if (orders < int(answers.size()) && answers[orders] != 0xFF) ram(0xCFD8, {answers[orders]});
                if (touch_at_second && orders == 1) ram(0xCFDD, {0x01});
                orders++;
            }
            // Leaving state 4 means the game is won, sub-state 1 that the next round is due, and
            // sub-state 4 that the game is lost.
            if (field(kState) != 4 || field(kSubState) == 1 || field(kSubState) == 4) break;
        }
    }
};

TEST(CopyGameRounds, ARightRoundGoesOn) {
    Round m(2);
    m.ram(0xCFD9, {0x02});                    // stale from the last round
    m.ram(0xCFCB, {0x02});
    m.ram(0xCFDB, {0x01});
    m.step();
    std::vector<uint8_t> seq = m.sequence();
    // The same seed as the constructor's, replayed here. It draws 0x86, 0x48 and 0x8E, whose low
    // nibbles 6, 8 and 14 give the moves 0, 1 and 2, so this round uses each move once.
    uint16_t s = uint16_t(0x4E9B);
    const uint8_t draw_table[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    for (int i = 0; i < 3; i++) EXPECT_EQ(seq[i], draw_table[m.draw(s) & 0x0F]) << i;
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 5) << "counted in its first frame";
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0xA8, 0xFE}))
        << "the hop's 0xFE80, and the same frame's gravity";
    EXPECT_EQ(m.field(kCounter2), 1) << "later rounds wait a single frame";
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 2) << "the hop's animation";
    // A wrong answer on purpose: if it outlived the demonstration, it would be compared with the
    // first move and lose the round.
    m.ram(0xCFD8, {uint8_t((seq[0] + 1) % 3)});  // made during the demonstration: dropped
    m.play(seq);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kSubState), 1) << "next round";
    const uint8_t cue_sound[3] = {0xCA, 0xCB, 0xCD}, cue_anim[3] = {5, 6, 4};
    std::vector<uint8_t> sounds, anims;
    // The moves sound twice, first as cues and then as orders, hence six sounds for three moves.
    for (int i = 0; i < 6; i++) sounds.push_back(cue_sound[seq[i % 3]]);
    for (int i = 0; i < 3; i++) anims.push_back(cue_anim[seq[i]]);
    anims.push_back(2);
    EXPECT_EQ(m.all_sounds, sounds);
    EXPECT_EQ(m.anims, anims) << "the cues' (not the orders'), then the performance's";
    EXPECT_EQ(m.orders, 3);
    EXPECT_EQ(m.byte(0xCFD5), 1);
    EXPECT_EQ(m.byte(0xCFDB), 2);
    EXPECT_EQ(m.byte(0xCFCB), 0);
    EXPECT_EQ(m.byte(0xCFD9), 3);
    EXPECT_EQ(m.byte(0xCFD0), 0);
    // The beat is 6, but one frame of it was counted by the step() before play(), so the first cue
    // comes in frame 5 and the others 6 frames apart. The orders keep the same distance, because
    // here the reports come at once.
    EXPECT_EQ(m.cue_frames, (std::vector<int>{5, 11, 17}));
    EXPECT_EQ(m.order_frames, (std::vector<int>{28, 34, 40}));
    // 0xCFD4 keeps the kind of the last order: 5 for move 2, and 4 for moves 0 and 1.
    EXPECT_EQ(m.byte(0xCFD4), seq[2] == 2 ? 5 : 4);
}

TEST(CopyGameRounds, TheLastRoundWins) {
    Round m(1);
    m.step();
    m.watch("func_184b");
    std::vector<uint8_t> seq = m.sequence();
    // Three rounds done is one short of a level change, so a count made on the winning round would
    // show as 4.
    m.ram(0xCFDB, {0x03});
    m.play(seq);
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xFB}));
    EXPECT_EQ(m.byte(0xCFD0), 1);
    EXPECT_EQ(m.byte(0xCFDB), 3) << "no level change on the last round";
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x010A);
}

TEST(CopyGameRounds, Losses) {
    // The ways to lose: a wrong answer to the second order, no answer to the third, and a touch
    // after the second order.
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
        // A wrong answer or a touch ends the game before the third order. A missing answer is
        // found out only when the round closes, after all three orders.
        EXPECT_EQ(m.orders, kind == kTooFew ? 3 : 2);
        ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x0104);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xCC, 0xFB}));
    }
}

TEST(CopyGameRounds, LevelChanges) {
    // The level rises by 1 when the fourth round is done and by 2 at the eighth; other counts
    // leave it alone. The count stops at 9. From level 2, the eighth round gives 2 + 2 = 4.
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
            // The table has two bytes a level, the speed and then the beat, hence 2 * level + 1.
            // Level 3 reads offset 7.
            EXPECT_EQ(m.byte(0xCFD6), m.read(uint16_t(m.address("copy_game_level_table") + 2 * k.level_after + 1)));
        }
    }
}

TEST(CopyGameRounds, AnswerCheck) {
    // 0xCFD8 holds the player's answer, 0xFF for none, and 0xCFD9 the number of answers taken,
    // which is also the place in the sequence. A right answer is used up and counted; a wrong one
    // is counted but stays. With three already taken a further answer is ignored, and a touch
    // loses before the answer is looked at.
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
        // With this sequence, answer 1 is right at count 0, answer 2 is wrong there, and answer 0
        // is right at count 2.
        m.ram(0xCFC8, {0x01, 0x02, 0x00});
        m.ram(0xCFD8, {k.answer, k.count});
        m.ram(0xCFDD, {k.touched});
        enter(m, m.address("func_09_5e97"), 0x5A, 0x00);
        // The routine reports through the zero flag: set to go on, clear for a lost game.
        EXPECT_EQ(!m.translated()->f_z, k.lost);
        EXPECT_EQ(m.wram(1, 0xCFD8, 2), (std::vector<uint8_t>{k.answer_after, k.count_after}));
    }
}

TEST(CopyGameMaster, PrizeByWonGames) {
    struct Case {
        uint8_t wins, variant, c643, choice, rng_lo;
        uint16_t script;
        uint8_t wins_after;
        int draw = -1; // the random byte exactly
    } cases[] = {
        {2, 0, 0, 0x80, 0x00, 0x6654, 3, 0x60}, {2, 0, 0, 0x80, 0x00, 0x664F, 3, 0x5F},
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
        // The rare prizes' exchange flags: every one taken but the choice
        // (0x80: every one).
        std::vector<uint8_t> exchanged(8, 0x00);
        // The flags are a bit field from 0xC616: the number divided by 8 picks the byte and its
        // low three bits the bit, so 0x1F is bit 7 of the fourth byte. No entry equals 0x80, so
        // that choice leaves every flag set.
        for (uint8_t bit : {0x3E, 0x3D, 0x1F, 0x1A})
            if (bit != k.choice) exchanged[bit / 8] |= uint8_t(1 << (bit & 7));
        m.ram(0xC616, exchanged);
        // 0x30 and 0x00 as the low state give a draw above and below 0x60.
        m.write(0xFF94, {k.rng_lo, 0x00});
        // With a low byte of 0x30 the state is 0x4030, which draws 0xC0 + 0x30 = 0xF0; a state of
        // zero draws 0.
        m.write(0xFF95, {uint8_t(k.rng_lo ? 0x40 : 0x00)});
        // An exact draw replaces the state written above. The pair 0x60 and 0x5F pins the border:
        // 0x60 gives script 0x6654, and 0x5F gives 0x664F.
        if (k.draw >= 0) m.write(0xFF94, seed_for(m, uint8_t(k.draw)));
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
            // The prize number goes in B, with C zero.
            EXPECT_EQ(made[0].bc(), uint16_t(k.choice << 8));
        }
    }
}

// The ninth win's prize: the search of the rare prizes' list starts at
// the random draw's low two bits and wraps; with two of the four untaken,
// each start gives the first untaken one from there.
TEST(CopyGameMaster, NinthPrizeStartsAtTheDraw) {
    // The list runs 0x3E, 0x3D, 0x1F, 0x1A, and 0x3D and 0x1A are taken. Draw 0x81 starts at the
    // second entry, finds it taken and gives 0x1F; draw 0x03 starts at the last, wraps and gives
    // 0x3E.
    struct Case {
        uint8_t draw, prize;
    } cases[] = {{0x40, 0x3E}, {0x81, 0x1F}, {0xC2, 0x1F}, {0x03, 0x3E}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.draw));
        Master m;
        m.set_field(kState, {0x05, 0x02});
        m.ram(0xC6E2, {0x08});
        std::vector<uint8_t> exchanged(8, 0x00);
        for (uint8_t bit : {0x3D, 0x1A}) exchanged[bit / 8] |= uint8_t(1 << (bit & 7));
        m.ram(0xC616, exchanged);
        m.write(0xFF94, seed_for(m, k.draw));
        m.watch("func_26fb");
        m.step();
        EXPECT_EQ(m.word(kRecord + 0x18), 0x6657);
        auto made = m.calls_of("func_26fb");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].bc(), uint16_t(k.prize << 8));
    }
}

TEST(CopyGameMaster, WonGameEnds) {
    Master m;
    m.set_field(kState, {0x05, 0x00});
    // A nonzero 0xCBA0 stands for an open text, which holds this step; the fade must not start
    // until it is closed.
    m.ram(0xCBA0, {0x01});
    m.step();
    EXPECT_EQ(m.field(kSubState), 0) << "the text is still open";
    m.ram(0xCBA0, {0x00});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xC4AB), 1);
    m.ram(0xC4AB, {0x00});
    m.ram(0xC65C, {0x10, 0x00});
    // Filler in both position bytes, so the values expected below can only come from the step that
    // sets the player's place.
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
    // Clears the last byte of the warp request to see it written anew: this step has no sub-state
    // after it and repeats its request while it runs.
    m.step();
    EXPECT_EQ(m.byte(0xCC67), 3) << "asked again every frame";
}

TEST(CopyGameRounds, OrdersWaitForThePerformersReports) {
    Round m(2);
    m.one_report_a_frame = true;              // nine frames, longer than the beat of 6
    m.entry_b = 0x00;
    m.ram(0xCFD0, {0x00});
    m.step();
    std::vector<uint8_t> seq = m.sequence();
    m.play(seq);
    EXPECT_EQ(m.field(kSubState), 1) << "won";
    // Nine reports at one a frame outlast the beat of 6, so the orders are 9 frames apart: 28, 37,
    // 46, and the round closes at 46 + 9 = 55.
    EXPECT_EQ(m.order_frames, (std::vector<int>{28, 37, 46}));
    EXPECT_EQ(m.frame_no, 55) << "the ninth report, not the beat, ends the round";
}

TEST(CopyGameRounds, FirstRoundWaitsForCounter2) {
    Round m(2);
    m.set_field(kCounter2, {0x03});
    m.step();
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter2), 1);
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    // The wait is reloaded with 1 as the round opens, so the long wait set at the game's start
    // holds for the first round alone.
    EXPECT_EQ(m.field(kCounter2), 1);
}

TEST(CopyGameRounds, LevelTable) {
    const uint8_t table[15][2] = {{0x28, 0x20}, {0x32, 0x1E}, {0x32, 0x1C}, {0x3C, 0x1A}, {0x3C, 0x18},
                                  {0x46, 0x16}, {0x46, 0x14}, {0x50, 0x14}, {0x50, 0x12}, {0x5A, 0x12},
                                  {0x64, 0x10}, {0x64, 0x10}, {0x64, 0x0E}, {0x78, 0x0D}, {0x78, 0x0C}};
    for (uint8_t level = 0; level < 15; level++) {
        SCOPED_TRACE(int(level));
        Master m;
        // The level sits at 0xCFD7, the last of these six bytes. The routine may change only
        // 0xCFD3, the speed, and 0xCFD6, the beat; the 0x77 around them must survive.
        m.ram(0xCFD2, {0x77, 0x77, 0x77, 0x77, 0x77, level});
        enter(m, m.address("func_09_5cdd"), 0x5A);
        EXPECT_EQ(m.wram(1, 0xCFD2, 6), (std::vector<uint8_t>{0x77, table[level][0], 0x77, 0x77, table[level][1], level}));
    }
}

TEST(CopyGameRounds, MoveDraws) {
    const uint8_t table[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    for (int nibble = 0; nibble < 16; nibble++) {
        SCOPED_TRACE(nibble);
        Master m;
        // The high nibble 0xA is there to be masked off. Of the 16 low nibbles, 8 give move 0 and
        // 4 each give moves 1 and 2.
        m.write(0xFF94, seed_for(m, uint8_t(0xA0 | nibble)));
        enter(m, m.address("func_09_5ec4"), 0x5A, 0x00, 0xC1, 0x23);
        EXPECT_EQ(m.translated()->a, table[nibble]);
        EXPECT_EQ(m.hl(), 0xC123) << "kept for the sequence's stores";
    }
}

TEST(CopyGameRounds, OrdersAndCues) {
    const uint8_t before[12] = {0x70, 0x33, 0x44, 0x55, 0x66, 0x75, 0x76, 0x77, 0x78, 0x79, 0x10, 0x7B};
    struct Case {
        uint8_t move, turn, order, sound, anim;
    } cases[] = {{0, 0x01, 4, 0xCA, 5}, {1, 0xFF, 4, 0xCB, 6}, {2, 0x44, 5, 0xCD, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.move));
        Master m;
        m.ram(0xCFD0, std::vector<uint8_t>(before, before + 12));
        m.set_field(kState, {0x04, 0x03});
        enter(m, m.address("func_09_5f10"), k.move);
        std::vector<uint8_t> after(before, before + 12);
        // An order sets the reports to wait for, the turn and the order's kind, and adds one to
        // the serial, 0x10 to 0x11. Move 2 has no turn, so the old 0x44 stays; the other bytes
        // must keep their values.
        after[1] = 9, after[2] = k.turn, after[4] = k.order, after[10] = 0x11;
        EXPECT_EQ(m.wram(1, 0xCFD0, 12), after);
        EXPECT_EQ(m.field(kSubState), 3);

        // The cue of the same move, as the step that picks it from the sequence.
        Master c;
        // The step is chosen to differ from the move, so a routine that takes one for the other
        // fails. For move 0 the step is 1 and the sequence becomes 2, 0, 1.
        uint8_t step = uint8_t((k.move + 1) % 3);
        std::vector<uint8_t> seq = {0x00, 0x00, 0x00, step};
        seq[step] = k.move;
        seq[(step + 1) % 3] = uint8_t((k.move + 1) % 3);
        seq[(step + 2) % 3] = uint8_t((k.move + 2) % 3);
        c.ram(0xCFC8, seq);
        // The move is handed on in 0xFF8B; the bytes on both sides must keep their 0x99.
        c.write(0xFF8A, {0x99, 0x99, 0x99});
        c.watch("func_0c74");
        enter(c, c.address("func_09_5efd"), 0x5A);
        EXPECT_EQ(c.sounds(), (std::vector<uint8_t>{k.sound}));
        EXPECT_EQ(c.translated()->e, k.anim);
        EXPECT_EQ(c.hram(0xFF8B), k.move);
        EXPECT_EQ(c.hram(0xFF8A), 0x99);
        EXPECT_EQ(c.hram(0xFF8C), 0x99);
    }
}

TEST(CopyGameRounds, MasterMotion) {
    // The animation's parameter is a signed step added to X and then cleared, so it is taken once:
    // 0xFE moves 0x50 to 0x4E. 0xFF is no step and stays as it is. The counter goes down but stops
    // at 0 instead of wrapping, and the zero flag tells that it is there.
    struct Case {
        uint8_t param, counter, x_after, param_after, counter_after;
        bool z;
    } cases[] = {
        {0x00, 2, 0x50, 0x00, 1, false}, {0xFF, 1, 0x50, 0xFF, 0, true}, {0x03, 0, 0x53, 0x00, 0, true},
        {0xFE, 2, 0x4E, 0x00, 1, false}, {0x02, 1, 0x52, 0x00, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.param) << " " << int(k.counter));
        Master m;
        m.set_field(kX, {0x50});
        m.set_field(kCounter, {k.counter});
        m.set_field(Field(0x20), {0x05, k.param});
        enter(m, m.address("func_09_5f1d"), 0x5A);
        EXPECT_EQ(m.field(kX), k.x_after);
        EXPECT_EQ(m.field(Field(0x21)), k.param_after);
        EXPECT_EQ(m.field(kCounter), k.counter_after);
        EXPECT_EQ(m.field(Field(0x20)), 4) << "the animation ticks";
        EXPECT_EQ(m.translated()->f_z, k.z);
    }
    // A step the tick itself delivers is taken in the same frame.
    Master m;
    m.animations(0x6A, {{0x05, 0x00, 0x04}});
    uint16_t entry = uint16_t(0x6000 + 0x6A * 0x40 + 2);
    m.set_field(kX, {0x50});
    m.set_field(kCounter, {0x02});
    // One frame is left, so this tick loads the entry with duration 5 and parameter 4. X reaches
    // 0x54 in the same frame only if the step is taken after the tick.
    m.set_field(Field(0x20), {0x01, 0x00, uint8_t(entry), uint8_t(entry >> 8)});
    enter(m, m.address("func_09_5f1d"), 0x5A);
    EXPECT_EQ(m.field(kX), 0x54);
    EXPECT_EQ(m.field(Field(0x21)), 0);
    EXPECT_EQ(m.field(Field(0x20)), 5);
}

// The fade waits, with B and L that a test of them instead of A would pass.
TEST(CopyGameMaster, FadeWaits) {
    struct Case {
        uint8_t state, sub_state, kind, b;
    } cases[] = {{3, 2, 1, 0x00}, {3, 2, 2, 0x5B}, {5, 1, 1, 0x00}, {5, 1, 2, 0x00},
                 {5, 2, 1, 0x00}, {5, 2, 2, 0x00}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " " << int(k.sub_state) << " " << int(k.kind));
        Master m;
        m.set_field(kState, {k.state, k.sub_state});
        m.set_field(Field(0x20), {0x05});
        // The zeros beside 0xC4AB make a test of a neighbouring byte pass the wait by mistake and
        // fail here. Both kinds of fade, 1 and 2, must hold the step.
        m.ram(0xC4AA, {0x00, k.kind, 0x00});
        m.ram(0xC6E2, {0x03});
        enter(m, m.address("func_09_5be6"), 0x5A, k.b);
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.field(kSubState), k.sub_state);
        EXPECT_EQ(m.byte(0xC6E2), 3);
        EXPECT_EQ(m.field(Field(0x20)), k.state == 3 ? 4 : 5) << "the offer ticks its animation";
    }
}

// The steps that are only the script runner and the exit.
TEST(CopyGameMaster, ScriptSteps) {
    // Each of these steps runs the script once a frame; state 1 alone also calls func_2646.
    struct Case {
        uint8_t state, sub_state;
        bool faces;
    } cases[] = {{1, 0, true}, {3, 1, false}, {5, 3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " " << int(k.sub_state));
        Master m;
        m.set_field(kState, {k.state, k.sub_state});
        m.set_field(Field(0x18), {0x00, 0x70});
        m.put_rom(0x0B, 0x7000, {0xF1, 0xF1});
        m.watch("func_250c");
        m.watch("func_2646");
        m.step();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2646").size(), k.faces ? 1u : 0u);
    }
    Master m;
    // The won game leaves by the same warp bytes as the lost one in sub-state 4 of the rounds.
    m.set_field(kState, {0x05, 0x04});
    m.ram(0xCBA0, {0x00});
    m.step();
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x81, 0x24, 0x00, 0x14, 0x03})) << "the won game's exit";
}

// Paths in T-cycles, from the entry to its return: the master runs inside
// the frame, so the length of each path decides where the interrupts after
// it land.
TEST(CopyGameMaster, PathsTakeTheGameCycles) {
    Master m;
    // The count depends on the path taken, so the inputs fix it: no step to add to X, and a
    // counter that does not run out.
    m.set_field(Field(0x21), {0x00}); // anim_param: no step to take
    m.set_field(kCounter, {0x03});
    m.regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    gbx::Result r = m.call(m.address("func_09_5f1d"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.cycles, 396u) << "the hop and the count without a step";
    // The set-up frame that finds only nine records free for the figures.
    Master setup(0);
    // Four other pages and the set-up's own leave 14 - 5 = 9 records, one too few, so the path
    // measured is the one that skips the placing.
    for (int page : {0xD2, 0xD5, 0xD9, 0xDF}) setup.ram(uint16_t(page << 8 | 0x40), {0x01});
    setup.regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    r = setup.call(setup.address("func_09_5be6"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.cycles, 3376u) << "the set-up without its figures";
}

} // namespace
