// The play sub-states of the cutscenes: the runners of the bank-0x03
// cutscenes with their selectors and their tails, where each looks at a
// pending warp, and the special screen mode with its set-up.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kStateMachine = 0x57B1;

Machine& play(Machine& m, uint8_t substate) {
    m.sp(kStack);
    m.ram(0xC2EE, {2, substate});
    m.ram(0xCC49, {1});
    m.ram(0xCC4C, {0x15});
    m.ram(0xCC55, {0xFF});
    m.ram(0xCC48, {0xD0});
    m.watch("func_01_5c85");
    m.watch("window_picture_cutscene");
    return m;
}

using Names = std::vector<std::string>;

constexpr uint16_t kStack = 0xFFFE;

// The runners' own steps: their calls, which return into bank 0x01 one
// level below the run's entry, their tail jumps, which leave the run's
// return on top, and the two cutscenes they far-call (what the cutscenes and
// frames call inside them is theirs).
Names steps(const Machine& m) {
    const uint16_t entry = kStack - 2;
    Names out;
    for (const gbx::Call& c : m.calls()) {
        bool call = c.rom_bank == 1 && c.top >= 0x4000 && c.top < 0x8000 && c.sp == entry - 2;
        bool tail = c.top == gbx::kSentinel && c.sp == entry;
        bool far = c.name == "room_cutscene_sequence" || c.name == "window_picture_cutscene";
        if (call || tail || far) out.push_back(c.name);
    }
    return out;
}

TEST(CutsceneSubstates, Runners) {
    struct Case {
        uint8_t substate;
        int selector; // E at the cutscene routine, -1 none
        Names calm, warp;
    } cases[] = {
        {0x06, 0, {"func_35b8"}, {"func_35b8"}},
        {0x07, 1, {"func_35b8", "func_3445", "func_3276"}, {"func_35b8", "func_3445", "func_3276"}},
        {0x08, 2, {"func_35b8", "func_3445"}, {"func_35b8", "func_3445"}},
        {0x09, 0, {"func_1601", "func_2db1"}, {"func_1601", "func_2db1", "func_01_5c85", "func_3144"}},
        {0x0A, 1, {"func_2db1"}, {"func_2db1"}},
        {0x0B, -1, {"room_cutscene_sequence", "func_1601", "func_1a62", "func_3382"}, {"room_cutscene_sequence", "func_1601", "func_01_5c85", "func_3144"}},
        {0x0C, -1, {"window_picture_cutscene", "func_1601", "func_1a62", "func_3382"}, {"window_picture_cutscene", "func_1601", "func_01_5c85", "func_3144"}},
        {0x0D, 3, {"func_1601", "func_35b8"}, {"func_1601", "func_35b8"}},
        {0x0E, 4, {"func_35b8", "func_3276"}, {"func_01_5c85", "func_3144"}},
        {0x0F, 2, {"func_1601", "func_2db1"}, {"func_1601", "func_2db1"}},
        {0x10, -1, {"func_3346", "func_1601", "func_3382"}, {"func_3346", "func_1601", "func_01_5c85", "func_3144"}},
        {0x11, -1, {"func_335a", "func_1601", "func_1a62", "func_3382"}, {"func_335a", "func_1601", "func_01_5c85", "func_3144"}},
        {0x12, -1, {"func_336e", "func_1601", "func_3382"}, {"func_336e", "func_1601", "func_01_5c85", "func_3144"}},
    };
    for (const Case& c : cases) {
        // Pending warps of single bits too, each of which some runner's L
        // lacks, as the test of it sees no other bit.
        for (uint8_t pending : {0x00, 0x03, 0x02, 0x04, 0x08}) {
            bool warp = pending != 0;
            SCOPED_TRACE(int(c.substate) + pending * 0x100);
            Machine m;
            play(m, c.substate);
            m.ram(0xCC67, {pending});
            m.allow_fallback(3, 0x6B89, 0x6B8C); // the room cutscene's dispatch
            m.allow_fallback(0x0A, 0x6440, 0x6443); // and the figure of cutscene 0's
            m.allow_fallback(0x03, 0x5BE0, 0x5BF5); // cutscene 2's step 0 is interpreted
            ASSERT_TRUE(m.run(kStateMachine));
            EXPECT_EQ(steps(m), warp ? c.warp : c.calm);
            for (const char* routine : {"func_35b8", "func_2db1"}) {
                for (const gbx::Call& call : m.calls_of(routine)) EXPECT_EQ(call.e, c.selector) << routine;
            }
            if (c.substate == 0x0B || c.substate == 0x0C) {
                EXPECT_EQ(m.count("func_3382") + m.count("func_01_5c85"), 1u);
            }
            if (!warp) {
                EXPECT_EQ(m.bytes(0xC2EE, 2), bytes({2, c.substate})) << "the cutscene code ends it";
            }
        }
    }
}

// The cutscenes that clear every record in their first frame keep
// trail_follower, and the frame's trail step still runs: the first
// character's place, cleared with the rest, is a step, and the ring goes on,
// but the freed block of the companion stays empty.
TEST(CutsceneSubstates, RecordsClearedUnderTheFollower) {
    for (uint8_t substate : {0x0B, 0x0C, 0x10, 0x11, 0x12}) {
        SCOPED_TRACE(int(substate));
        Machine m;
        play(m, substate);
        m.allow_fallback(3, 0x6B89, 0x6B8C);
        Bytes ring;
        for (int k = 0; k < 16; k++) ring.insert(ring.end(), {uint8_t(1 + (k & 1)), uint8_t(0x20 + 3 * k), uint8_t(0x70 - k)});
        m.put_wram(2, 0xDA90, ring);
        m.ram(0xCCFC, {5, 0x40, 0xD4});
        m.ram(0xD440, {0x83, 0x31, 0x01});
        m.ram(0xD008, {2});
        m.ram(0xD00B, {0x2F, 0, 0x6B}); // entry 5: no step before the records go
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xCCFC), 6) << "the step of the cleared place";
        EXPECT_EQ(m.bytes(0xCCFD, 2), bytes({0x40, 0xD4})) << "the link stays";
        EXPECT_EQ(m.bytes(0xD440, 0x40), Bytes(0x40, 0)) << "the freed block";
    }
}

TEST(CutsceneSubstates, RoomCutsceneInTheInterpreter) {
    Machine m;
    play(m, 0x0B);
    m.allow_fallback(3, 0x6B89, 0x6B8C);
    gbx::Result r = m.call(kStateMachine);
    ASSERT_TRUE(r.ok) << r.failure;
    bool bank3 = false;
    for (const GBFallbackSite& site : r.fallbacks) bank3 |= site.bank == 3 && site.address == 0x6B89;
    EXPECT_TRUE(bank3) << "0x03:0x6B89 is run by the interpreter";
}

// The character past its set-up and the introduction objects' graphics
// held in slots (set 0xFF, as the unplaced row of hittable id 2 reads, and
// secondary id 0x48's set 0x7B): either would wait a frame of the
// scheduler for its copy while the mode shows.
void no_frame_waits(Machine& m) {
    m.ram(0xD004, {1});
    m.ram(0xCC07, {0xFF, 0x01, 0x7B, 0x01});
}

TEST(SpecialScreenMode, SetUpWaitAndFrames) {
    Machine m;
    play(m, 0x13);
    m.ram(0xCFC0, Bytes(0x28, 0x55));
    m.put_wram(2, 0xDC3E, {0x11, 0x22, 0x33});
    m.map_wram_bank(3);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xCC03), 1);
    EXPECT_EQ(m.bytes(0xCFC0, 0x28), [] {
        Bytes b(0x28, 0);
        std::fill(b.begin(), b.begin() + 8, 0x55);
        std::fill(b.begin() + 0x20, b.end(), 0x55);
        return b;
    }()) << "CFC8-CFDF cleared, not a byte more";
    EXPECT_EQ(m.byte(0xCC49), 7);
    EXPECT_EQ(m.byte(0xCC4C), 0xFF);
    EXPECT_EQ(m.byte(0xCC56), 0x77);
    EXPECT_EQ(m.byte(0xCC50), 0x28);
    EXPECT_EQ(m.wram(2, 0xDC3E, 3), bytes({0x11, 0xFF, 0x33}));
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    EXPECT_EQ(m.names(), Names{"func_312f"});
    EXPECT_EQ(m.calls_of("func_312f")[0].a, 4);

    // The fade runs: the mode waits.
    m.ram(0xC4AB, {9});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xCC03), 1);
    EXPECT_TRUE(m.names().empty());
    m.ram(0xC4AB, {1});             // no bit of the L the dispatch leaves (0x8A)
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xCC03), 1);

    // It has ended: the first frame of the mode in the same frame.
    m.ram(0xC4AB, {0});
    no_frame_waits(m);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xCC03), 2);
    const Names frame = {"func_1601", "func_1a17", "func_331b", "func_34a0", "func_1a62", "func_1da5"};
    EXPECT_EQ(steps(m), frame);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(steps(m), frame);

    // A subscreen holds it whatever is requested (its runner waiting for the fade).
    m.ram(0xCBCB, {2});
    m.ram(0xC4AB, {1});
    m.ram(0xCC67, {3});
    m.ram(0xCC04, {9});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(steps(m), (Names{"func_1601", "func_1a17"}));
    EXPECT_EQ(m.byte(0xCC67), 3);
    EXPECT_EQ(m.byte(0xCC04), 9);

    // A pending warp goes before the mode's step.
    m.ram(0xCBCB, {0});
    m.ram(0xC4AB, {0});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(steps(m), (Names{"func_1601", "func_1a17", "func_01_5c85", "func_3144"}));

    // Any bit of a pending warp, none of which the bank number in B or the
    // dispatch's L may hide.
    for (int bit = 0; bit < 8; bit++) {
        Machine w;
        play(w, 0x13);
        w.ram(0xCC03, {2});
        w.ram(0xCC67, {uint8_t(1 << bit)});
        no_frame_waits(w);
        ASSERT_TRUE(w.run(kStateMachine)) << bit;
        Names taken = steps(w);
        ASSERT_GE(taken.size(), 3u) << bit;
        EXPECT_EQ(Names(taken.begin(), taken.begin() + 3), (Names{"func_1601", "func_1a17", "func_01_5c85"})) << bit;
    }

    // The request that ends the mode, after its step; an even one (0x0E) too.
    for (uint8_t request : {0x09, 0x0E}) {
        Machine r;
        play(r, 0x13);
        r.ram(0xCC03, {2});
        r.ram(0xCC04, {request});
        no_frame_waits(r);
        ASSERT_TRUE(r.run(kStateMachine)) << int(request);
        EXPECT_EQ(steps(r), (Names{"func_1601", "func_1a17", "func_331b", "func_34a0", "func_1a62"}));
        EXPECT_EQ(r.bytes(0xC2EE, 2), bytes({2, request})) << "the cutscene request taken";
        EXPECT_EQ(r.byte(0xCC04), 0);
    }
}

} // namespace
