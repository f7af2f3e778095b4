// The sequence of 03:5BAD from its step 2 on: the shaking phase with its
// texts and objects, then the scene in room 0x02:0x2B, its blink and the
// sprite picture, up to the hand-over to the cutscene of 03:5E7F.
#include <map>

#include "sequences.h"

namespace {

using namespace ss;

// Steps 2-13 of phase 0, as its step table (in the game-state listings)
// gives them.
const std::map<uint8_t, uint16_t> kPhase0 = {{2, 0x5C1A},  {3, 0x5C2C},  {4, 0x5C46},  {5, 0x5C5A},
                                             {6, 0x5C69},  {7, 0x5C7D},  {8, 0x5C8F},  {9, 0x5CA3},
                                             {10, 0x5CB8}, {11, 0x5CBD}, {12, 0x5CD7}, {13, 0x5CE9}};
constexpr uint16_t kPhase1 = 0x5D1E, kShake = 0xCD18;
// Phase 1's step alone, without the status bar and the game-play frame:
// once the scene's objects stand in the records, that frame would run their
// behaviours, which are tested with their banks.
constexpr uint16_t kPhase1Step = 0x5D27;

// The secondary records D0C0-DFC0 as id, param, counter, local_30-32 each
// (the id 0 for a free one).
std::vector<V> secondary_records(const Machine& m) {
    std::vector<V> out;
    for (int page = 0xD0; page <= 0xDF; page++) {
        const V r = m.wram(1, uint16_t(page << 8 | 0xC0), 0x40);
        out.push_back(r[0] ? V{r[1], r[3], r[6], r[0x30], r[0x31], r[0x32]} : V{0});
    }
    return out;
}

TEST(TremorSequence, PhaseZeroStepByStep) {
    Machine m;
    m.set8(kSceneStep, 2);
    m.set8(kScreenState, 0x1E);
    m.put_wram(1, 0xD241, {0x77, 0x77, 0x77}); // what a freed record may hold
    std::map<uint8_t, int> frames_in;
    std::vector<uint16_t> texts;
    V sounds;
    int frame = 0, box_age = 0;
    while (m.at(kScenePhase) == 0 && frame < 3000) {
        frame++;
        const uint8_t step = m.at(kSceneStep);
        if (m.at(kTextBoxOpen) && ++box_age > 10) {
            m.set8(kTextBoxOpen, 0);
            box_age = 0;
        }
        m.set8(kFrameTick, uint8_t(frame));
        m.write(kShake, {0, 0});
        m.set([](GBContext* x) { x->d = 0xCB, x->e = 0xC2; }); // the step dispatch's DE
        ASSERT_TRUE(m.frame(kPhase0.at(step))) << "step " << int(step);
        frames_in[step]++;
        const bool shakes = step == 2 || step == 3 || step == 5 || step == 6 || step >= 11;
        EXPECT_EQ(m.bytes(kShake, 2), shakes ? (V{4, 4}) : (V{0, 0})) << "step " << int(step);
        for (const Call& c : m.calls_of("func_184b")) texts.push_back(c.bc());
        for (uint8_t s : m.sounds()) {
            if (s == 0xB8) {
                EXPECT_EQ(frame & 0x0F, 0) << "the rumble every sixteenth frame";
            }
            else sounds.push_back(s);
        }
        if (step == 11 && m.at(kSceneStep) == 12) {
            ASSERT_EQ(m.count("func_2934"), 1u);
            const Call c = m.calls_of("func_2934")[0];
            EXPECT_EQ((V{c.a, c.b, c.c}), (V{0xFF, 0x44, 0x78}));
        }
    }
    EXPECT_EQ(frames_in, (std::map<uint8_t, int>{{2, 30},
                                                 {3, 150},
                                                 {4, 10 + 60},
                                                 {5, 60},
                                                 {6, 90},
                                                 {7, 60},
                                                 {8, 10 + 60},
                                                 {9, 300},
                                                 {10, 10 + 60},
                                                 {11, 30},
                                                 {12, 140},
                                                 {13, 60}}))
        << "each count in frames, the text boxes open for 10 of them";
    EXPECT_EQ(texts, (std::vector<uint16_t>{0x3D0E, 0x3D0F, 0x3D10}));
    EXPECT_EQ(sounds, (V{0xF1, 0x21, 0xF1, 0x5C})) << "the ring's last";
    // Secondary objects 0x48 from steps 2, 4, 11 and 12 and the ring step 11
    // ends with, lasting for good around (0x44, 0x78); the scripted one of
    // step 8 with param 3.
    const V obj = {0x48, 0, 0, 0, 0, 0};
    std::vector<V> records = {obj, obj, obj};
    for (int param = 7; param >= 0; param--) records.push_back(V{0x53, uint8_t(param), 0xFF, 0x44, 0x78, 1});
    records.insert(records.end(), {obj, V{0}, V{0}, V{0}, V{0}});
    EXPECT_EQ(secondary_records(m), records) << "steps 2, 4 and 11's, the ring of eight from step 11, step 12's";
    EXPECT_EQ(m.wram(1, 0xD240, 4), (V{1, 0x48, 0x00, 0x03}));
    EXPECT_EQ(m.bytes(kScenePhase, 2), (V{1, 0}));
    EXPECT_EQ(m.at(kFadeKind), 9);
    EXPECT_EQ(m.at(0xC4B0), 3);
}

TEST(TremorSequence, ThePeriodicSoundAloneAndTheObjectsWithNoRecordFree) {
    for (uint8_t tick : {0x00, 0x10, 0x07, 0x1F}) {
        Machine m;
        m.set8(kFrameTick, tick);
        ASSERT_TRUE(m.frame(0x5D00));
        EXPECT_EQ(m.sounds(), (tick & 0x0F) == 0 ? V{0xB8} : V{}) << int(tick);
    }
    Machine m;
    for (int page = 0xD0; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0xC0), {1});
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
    // Under E0C0 and E040, the records past the last, above the stack.
    m.sp(0xC030);
    m.write(0xC0C0, {0x5A, 0x5A});
    m.write(0xC040, {0x5A, 0x5A, 0x5A});
    ASSERT_TRUE(m.frame(0x5D0B));
    m.regs(0, 3, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x5D12));
    EXPECT_EQ(m.wram(1, 0xD0C1, 1), V{0});
    EXPECT_EQ(m.wram(1, 0xD241, 3), (V{0, 0, 0}));
    EXPECT_EQ(m.bytes(0xC0C0, 2), (V{0x5A, 0x5A}));
    EXPECT_EQ(m.bytes(0xC040, 3), (V{0x5A, 0x5A, 0x5A}));
}

// The steps of phase 1 that wait for a fade wait whatever its kind, whichever
// bits it shares with what the registers hold.
TEST(TremorSequence, PhaseOneWaitsForAnyFade) {
    for (uint8_t step : {0, 8}) {
        for (uint8_t kind : {1, 2, 4, 8, 0x0B}) {
            SCOPED_TRACE(testing::Message() << "step " << int(step) << " fade " << int(kind));
            Machine m;
            m.set8(kScenePhase, 1);
            m.set8(kSceneStep, step);
            m.set8(kFadeKind, kind);
            m.set8(kFrameTick, 1);
            m.regs(0, 0, 0, 0, 0, 0, 0);
            ASSERT_TRUE(m.frame(kPhase1));
            EXPECT_EQ(m.at(kSceneStep), step);
            EXPECT_EQ(m.count("func_02c1"), 0u);
        }
    }
}

TEST(TremorSequence, PhaseOneFromTheSceneRoomToTheHandOver) {
    Machine m;
    m.set8(kScenePhase, 1);
    m.set8(kSceneStep, 0);
    m.set8(kFadeKind, 9);
    m.write(0xCF00, repeat(0xC0, 0x77));
    m.write(0xCE00, repeat(0xC0, 0x77));
    m.write(0xCFC0, {0x00});
    m.write(0xCC07, repeat(16, 0x99));
    m.set8(kFrameTick, 1);
    m.put_rom(0x11, 0x5744 + 2 * 0x0C, {0x10, 0x7F}); // placement list 0x0C, empty
    m.put_rom(0x11, 0x7F10, {0xFF});
    ASSERT_TRUE(m.frame(kPhase1));
    EXPECT_EQ(m.at(kSceneStep), 0) << "the shake goes on until the fade is over";
    EXPECT_EQ(m.bytes(kShake, 2), (V{4, 4}));
    EXPECT_EQ(m.count("func_1a62"), 1u);
    EXPECT_EQ(m.count("func_3382"), 1u);
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frame(kPhase1));
    EXPECT_EQ(m.at(kSceneStep), 1);
    EXPECT_EQ(m.bytes(0xCC4E, 1) + m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1), (V{0x00, 0x02, 0x2B}));
    ASSERT_EQ(m.count("func_2dc5"), 1u);
    EXPECT_EQ(m.calls_of("func_2dc5")[0].b, 0x0C);
    ASSERT_EQ(m.count("func_3048"), 1u);
    EXPECT_EQ(m.calls_of("func_3048")[0].de(), 0x7F10);
    EXPECT_EQ(m.count("func_1606"), 1u);
    EXPECT_EQ(m.bytes(0xCC07, 6), (V{0x04, 1, 0x05, 1, 0x99, 0}))
        << "slots 0 and 1 = sets 4 and 5, slot 2's set kept but no longer in use";
    EXPECT_EQ(m.count("func_161e"), 1u);
    EXPECT_EQ(m.sounds(), (V{0xF1, 0xFA}));
    EXPECT_EQ(m.args("func_02ea"), V{0x02});
    EXPECT_EQ(m.at(kFadeKind), 7);
    EXPECT_EQ(m.at(kScreenState), 0x3C);

    // The rest as the fades, the objects and the blink answer it.
    std::map<uint8_t, int> frames_in;
    int frame = 0, fade_age = 0;
    std::vector<std::string> seen;
    // The sprite picture of 15:4DA3 at (0x30, 0x38), drawn from the first shadow OAM entry.
    const auto pictures = [&m] {
        int n = 0;
        for (const Call& c : m.calls_of("func_2df5"))
            n += c.e == 0x15 && c.hl() == 0x4DA3 && c.bc() == 0x3038 && c.high(kShadowOamFill) == 0;
        return n;
    };
    while (m.at(kGameplaySubstate) != 0x0A && frame < 3000) {
        frame++;
        const uint8_t step = m.at(kSceneStep);
        if (m.at(kFadeKind) && ++fade_age > 5) {
            m.set8(kFadeKind, 0);
            fade_age = 0;
        }
        if (step == 7 && frames_in[7] == 20) m.set8(kRoomVars, 9); // the scene's objects
        if (step == 6) m.set8(0xCC17, 0);                              // step 4's request taken
        if (step == 2) {
            m.set8(0xCBB2, 0x5A); // the bytes beside the count are left alone
            m.set8(0xCBB4, 0x5A);
        }
        if (step == 10) {
            m.set8(0xCEC0, 0x77);
            m.write(0xFFA7, {0x11, 0x12, 0x13, 0x14, 0x15});
            // The room maps as the scene's frames leave them, until step 10 clears them.
            m.write(0xCF00, repeat(0xC0, 0x77));
            m.write(0xCE00, repeat(0xC0, 0x77));
        }
        ASSERT_TRUE(m.frame(kPhase1Step));
        frames_in[step]++;
        if (m.count("func_291f")) {
            const Call c = m.calls_of("func_291f")[0];
            EXPECT_EQ((V{c.a, c.b, c.c}), (V{0x64, 0x58, 0x50}));
            std::vector<V> ring, expected;
            for (const V& r : secondary_records(m))
                if (r[0] == 0x53) ring.push_back(r);
            for (int param = 7; param >= 0; param--) expected.push_back(V{0x53, uint8_t(param), 0x64, 0x58, 0x50, 0});
            EXPECT_EQ(ring, expected) << "eight records for 100 frames around (0x58, 0x50)";
            seen.push_back("ring");
        }
        if (step == 2 && m.at(kSceneStep) == 3) {
            EXPECT_EQ(m.at(kBlinkParity), 0xFF) << "the blink's first phase applies";
        }
        if (step == 9 && m.at(kSceneStep) == 10) {
            EXPECT_EQ((V{m.at(kFadeKind), m.at(0xC4B0)}), (V{0x0B, 0x03}));
        }
        if (step == 3 && m.at(kSceneStep) == 4) {
            EXPECT_EQ(m.bytes(0xCBB2, 3), (V{0x5A, 0x3C, 0x5A})) << "the blink counts screen_state alone";
            m.write(0xCBB2, {0, 0x3C, 0});
            EXPECT_EQ(m.at(kRoomVars), 1);
            EXPECT_EQ((V{m.at(kFadeKind), m.at(0xC4B0)}), (V{0x0A, 0x03}));
        }
        if (step == 4 && m.at(kSceneStep) == 5) {
            EXPECT_EQ(m.at(0xCC17), 1);
        }
        if (step == 5 && m.at(kSceneStep) == 6) {
            EXPECT_EQ(m.wram(1, 0xD240, 4), (V{1, 0x48, 0, 0}));
        }
        if (step == 6 && m.at(kSceneStep) == 7) {
            EXPECT_EQ(m.at(kRoomVars), 2);
            EXPECT_EQ(m.at(0xCC17), 1) << "the object graphics asked for again";
            EXPECT_EQ(m.at(kScreenState), 0x3C);
        }
        if (step == 7 && m.at(kSceneStep) == 8) {
            EXPECT_EQ((V{m.at(kFadeKind), m.at(0xC4B0)}), (V{0x09, 0x03}));
        }
        if (step == 8 && m.at(kSceneStep) == 9) {
            EXPECT_EQ(m.wram(1, 0xD240, 2), (V{0, 0})) << "step 5's object gone with every record";
            EXPECT_EQ(m.count("func_1a66"), 1u);
            EXPECT_EQ(m.args("func_0602"), V{0x3C});
            EXPECT_EQ(m.args("func_04e7"), V{0xAD});
            EXPECT_EQ(m.args("func_02ea"), V{0x04});
            EXPECT_EQ(m.count("func_02c1"), 1u);
            EXPECT_EQ(pictures(), 1) << "the picture from the first frame";
            EXPECT_EQ((V{m.at(kFadeKind), m.at(0xC4B0)}), (V{0x0A, 0x03}));
        }
        if (step >= 9) {
            EXPECT_EQ(pictures(), 1) << "the picture in every frame";
        }
    }
    EXPECT_EQ(seen, std::vector<std::string>{"ring"});
    EXPECT_EQ(frames_in, (std::map<uint8_t, int>{{1, 5 + 60},
                                                 {2, 60},
                                                 {3, 17},
                                                 {4, 5 + 60},
                                                 {5, 60},
                                                 {6, 300},
                                                 {7, 21},
                                                 {8, 6},
                                                 {9, 5 + 240},
                                                 {10, 5 + 16}}));
    EXPECT_EQ(m.bytes(kScreenState, 16), V{0x3C} + repeat(15, 0));
    EXPECT_EQ(m.bytes(0xCF00, 0xC1), repeat(0xC0, 0) + V{0x09}) << "room_vars byte 0 untouched";
    EXPECT_EQ(m.bytes(0xCE00, 0xC1), repeat(0xC0, 0) + V{0x77});
    EXPECT_EQ(m.bytes(0xFFA7, 5), (V{0x11, 0x00, 0x13, 0x00, 0x15})) << "both camera coordinates 0";
    EXPECT_EQ(m.sounds(), (V{0x5C, 0x29, 0xFB})) << "the ring's first";
}

} // namespace
