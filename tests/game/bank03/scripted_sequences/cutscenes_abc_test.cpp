// Cutscenes A, B and C: their common start, the routines they share, and
// each body from its first step to its room change.
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "sequences.h"

namespace {

using namespace ss;

constexpr uint16_t kA = 0x6DFD, kB = 0x6E05, kC = 0x6E0D;
constexpr uint16_t kTimer = kScreenVars; // the step timer

// Runs a cutscene frame by frame as its threads would answer it: a text box
// closes `box` frames after it opened, a fade ends `fade` frames after it
// started. Collects the texts opened and the sounds queued, and stops once
// `done` holds (or after `limit` frames).
struct Driver {
    Machine& m;
    uint16_t entry;
    int box = 2, fade = 3;
    std::vector<uint16_t> texts{};
    V sounds{};
    int frames = 0;
    std::function<void(Machine&)> each = nullptr;
    std::vector<uint8_t> steps{};       // screen_state as each frame began
    std::vector<std::string> events{};  // "step routine [args]" of the calls in kEvents

    ::testing::AssertionResult until(const std::function<bool(Machine&)>& done, int limit = 3000) {
        int box_age = 0, fade_age = 0;
        while (!done(m)) {
            if (frames++ >= limit) return ::testing::AssertionFailure() << "not done in " << limit << " frames";
            if (m.at(kTextBoxOpen) && ++box_age > box) {
                m.set8(kTextBoxOpen, 0);
                box_age = 0;
            }
            if (m.at(kFadeKind) && ++fade_age > fade) {
                m.set8(kFadeKind, 0);
                fade_age = 0;
            }
            if (each) each(m);
            const uint8_t step = m.at(kScreenState);
            steps.push_back(step);
            m.set8(kRoomVars + 6, 0x55); // the pairs' counter, cleared before each pair
            ::testing::AssertionResult r = m.frame(entry);
            if (!r) return r;
            if (m.cpu().sp != kStack) return ::testing::AssertionFailure() << "step " << int(step) << " left SP " << m.cpu().sp;
            note_events(step);
            for (const Call& c : m.calls_of("func_184b")) texts.push_back(c.bc());
            for (uint8_t s : m.sounds()) sounds.push_back(s);
        }
        return ::testing::AssertionSuccess();
    }

    void note_events(uint8_t step) {
        char text[48];
        for (const Call& c : m.calls()) {
            // Only what the cutscenes call or jump to themselves, not the
            // calls inside (a step runs with the frame's return address on top).
            const bool own = c.shadow == 0x03 && ((c.top >= 0x6DFD && c.top < 0x7300) || c.sp == kStack - 2);
            if (!own) continue;
            const std::string& name = c.name;
            if (name == "func_03_63d2") {
                std::snprintf(text, sizeof text, "%d %s %02X %04X", step, name.c_str(), c.a, c.bc());
            } else if (name == "func_02ea" || name == "func_04e7" || name == "func_315c") {
                std::snprintf(text, sizeof text, "%d %s %02X", step, name.c_str(), c.a);
            } else if (kEvents.count(name)) {
                std::snprintf(text, sizeof text, "%d %s", step, name.c_str());
            } else {
                continue;
            }
            events.push_back(text);
        }
        if (m.at(kRoomVars + 6) == 0) events.push_back(std::to_string(step) + " pairs' counter 0");
    }

    // The frames each step took, in the order the steps ran.
    std::vector<std::pair<int, int>> lengths() const {
        std::vector<std::pair<int, int>> out;
        for (uint8_t s : steps) {
            if (out.empty() || out.back().first != s) out.push_back({s, 0});
            out.back().second++;
        }
        return out;
    }

    inline static const std::set<std::string> kEvents = {
        "func_3144", "func_3171", "func_315c", "func_313b", "func_318f", "func_31b5", "func_31be",
        "func_2ca6", "func_3110", "func_3519", "func_0c8e", "func_03_5504", "func_03_72af",
    };
};

using Lengths = std::vector<std::pair<int, int>>;
using Events = std::vector<std::string>;

bool warped(Machine& m) { return m.at(kWarp + 4) != 0; }

// Scripted records D240.. in use but `free` of them.
void leave_free(Machine& m, int free) {
    for (int page = 0xD2 + free; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
}

TEST(CutscenesABC, TheFirstCallOnlyStartsThenTheBodyRuns) {
    for (uint16_t entry : {kA, kB, kC}) {
        SCOPED_TRACE(entry);
        Machine m;
        m.write(kScreenState - 1, repeat(0x30, 0x6C));
        m.put_wram(1, 0xD000, repeat(0x1000, 0x3D));
        m.set8(0xCCA4, 0x41);
        m.set8(kFadeKind, 0);
        m.regs(0x6C, 0x30, 0x30, 0, 0, 0, 0);
        ASSERT_TRUE(m.frame(entry));
        EXPECT_EQ(m.bytes(kScreenState - 1, 0x30), V{0x6C} + repeat(16, 0) + repeat(0x1F, 0x6C)) << "CBB3-CBC2 alone";
        EXPECT_EQ(m.wram(1, 0xD000, 0x1000), repeat(0x1000, 0)) << "every object record";
        EXPECT_EQ(m.at(0xCCA4), 0) << "freeze_flags";
        EXPECT_EQ(m.at(kCutsceneActive), 0x80);
        EXPECT_EQ(m.at(kCutsceneState), 1);
        EXPECT_EQ(m.at(kFadeKind), 0) << "the body's first step waits for the next frame";
        ASSERT_TRUE(m.frame(entry));
        EXPECT_NE(m.at(kFadeKind), 0) << "each body's step 0 starts a fade";
        EXPECT_EQ(m.at(kScreenState), 1);
    }
}

TEST(CutscenesABC, TheWaitsCountOnlyWhatTheyWaitFor) {
    struct Case {
        uint16_t entry;
        uint8_t box, fade;
        bool counts;
    } cases[] = {{0x71FB, 0, 0, true}, {0x71FB, 1, 0, false}, {0x71FB, 0, 4, true},
                 {0x7205, 0, 0, true}, {0x7205, 0, 4, false}, {0x7205, 1, 0, true}, {0x71E4, 0, 4, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " box " << int(k.box) << " fade " << int(k.fade));
        Machine m;
        m.set8(kTextBoxOpen, k.box);
        m.set8(kFadeKind, k.fade);
        m.set8(kTimer, 1);
        m.regs(0, 0, 0, 0, 0, 0x12, 0x34);
        ASSERT_TRUE(m.frame(k.entry));
        EXPECT_EQ(m.at(kTimer), k.counts ? 0 : 1);
        EXPECT_EQ(m.cpu().f_z, k.counts);
        EXPECT_EQ(m.hl(), k.counts ? 0xCBB5 : 0x1234) << "HL as it came while held";
    }
    // From 0 the count runs 256 times.
    Machine m;
    int calls = 0;
    do {
        ASSERT_TRUE(m.frame(0x71FB));
        calls++;
    } while (!m.cpu().f_z && calls < 300);
    EXPECT_EQ(calls, 256);
}

TEST(CutscenesABC, ObjectPlacementStopsAtTheFirstRecordThatIsNotFree) {
    // List 1: six records of [id][sub_id][param][y][x].
    V list;
    // The first id has no bit of 0x72, the list's high address byte.
    for (uint8_t i = 0; i < 6; i++)
        list.insert(list.end(), {uint8_t(i == 0 ? 0x8D : 0xB0 + i), uint8_t(i), uint8_t(0x10 + i), uint8_t(0x40 + i), uint8_t(0x80 + i)});
    struct Case {
        uint16_t entry;
        uint8_t a;
        int free;
        int made;
        bool z;
    } cases[] = {{0x7242, 1, 14, 6, true}, {0x7242, 1, 3, 3, false}, {0x7242, 0, 14, 1, true}, {0x7231, 0, 1, 1, false},
                 {0x7231, 0, 14, 2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " free " << k.free);
        Machine m;
        m.put_rom(0x03, 0x7271, list);
        m.put_rom(0x03, 0x726B, {0xC0, 0x0C, 0x0D, 0x0E, 0x0F});
        leave_free(m, k.free);
        m.regs(k.a, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.frame(k.entry));
        EXPECT_EQ(m.cpu().f_z, k.z);
        for (int i = 0; i < 14; i++) {
            const V r = m.wram(1, uint16_t((0xD2 + i) << 8 | 0x40), 14);
            if (i >= k.made) {
                if (i < k.free) {
                    EXPECT_EQ(r[1], 0) << i;
                }
                continue;
            }
            SCOPED_TRACE(i);
            if (k.entry == 0x7231) {
                EXPECT_EQ((V{r[1], r[2]}), (V{0xB0, uint8_t(4 - i)})) << "sub_id 4, then 3";
            } else if (k.a == 0) {
                EXPECT_EQ((V{r[1], r[2], r[3], r[11], r[13]}), (V{0xC0, 0x0C, 0x0D, 0x0E, 0x0F}));
            } else {
                EXPECT_EQ((V{r[1], r[2], r[3], r[11], r[13]}), V(list.begin() + 5 * i, list.begin() + 5 * i + 5));
            }
        }
    }
}

TEST(CutscenesABC, PairsOfObjectsB4FromTheirSpotsEachOnItsOwn) {
    struct Case {
        uint16_t entry;
        uint8_t first_spot;
    } cases[] = {{0x72BA, 0}, {0x72C5, 2}, {0x72D0, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        // Only the positions: the sub_ids, 2 to 7, are the spots' own.
        for (uint8_t i = 0; i < 6; i++) m.put_rom(0x03, uint16_t(0x72EE + 3 * i), {uint8_t(0x30 + i), uint8_t(0x60 + i)});
        ASSERT_TRUE(m.frame(k.entry));
        for (int i = 0; i < 2; i++) {
            const uint8_t s = uint8_t(k.first_spot + i);
            const V r = m.wram(1, uint16_t((0xD2 + i) << 8 | 0x40), 14);
            EXPECT_EQ((V{r[0], r[1], r[2], r[11], r[13]}), (V{1, 0xB4, uint8_t(2 + s), uint8_t(0x30 + s), uint8_t(0x60 + s)}));
        }
    }
    // With every record in use neither is made, and nothing else is written
    // (the allocator then hands back HL = E040, the echo of C040).
    Machine m;
    leave_free(m, 0);
    m.write(0xC040, repeat(16, 0x3D));
    ASSERT_TRUE(m.frame(0x72BA));
    for (int page = 0xD2; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 2), (V{1, 0}));
    EXPECT_EQ(m.bytes(0xC040, 16), repeat(16, 0x3D));
}

TEST(CutsceneA, FromTheFadeToBlackToTheRoomChange) {
    Machine m;
    m.set8(kCutsceneState, 1);
    Driver d{m, kA};
    // Step 1's set-up frame also runs the blink's first call.
    ASSERT_TRUE(d.until([](Machine& x) { return x.at(kScreenState) == 2; }));
    EXPECT_EQ(d.frames, 1 + 3 + 40) << "the fade to black, then 40 fade-free frames";
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1), (V{0x05, 0x9A}));
    EXPECT_EQ(m.bytes(0xC487, 1) + m.bytes(0xC48D, 1), (V{0x28, 0x28}));
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0xB0, 0x03}));
    EXPECT_EQ(m.args("func_02ea"), V{0x13});
    EXPECT_EQ(m.at(kScreenVars), 1) << "the blink counted its first call";
    EXPECT_EQ(m.at(kBlinkParity), 0) << "white";
    EXPECT_EQ(m.bytes(0xFFA4, 4), repeat(4, 0xFF)) << "every palette from the white set at once";
    // The blink with pattern 4 is done on its 13th call, normal palettes again.
    ASSERT_TRUE(m.frames(kA, 11));
    EXPECT_EQ(m.at(kScreenState), 2);
    ASSERT_TRUE(m.frame(kA));
    EXPECT_EQ(m.at(kScreenState), 3);
    EXPECT_EQ(m.count("func_3110"), 1u);
    // Step 3: all black but BG palette 1 and OBJ palette 4.
    ASSERT_TRUE(m.frame(kA));
    EXPECT_EQ(m.wram(1, 0xD340, 3), (V{1, 0xB0, 0x04}));
    EXPECT_EQ(m.bytes(0xFFA4, 4), (V{0xFD, 0xEF, 0xFD, 0xEF}));
    // Step 4: four frames whatever is open or running.
    m.set8(kTextBoxOpen, 1);
    m.set8(kFadeKind, 3);
    ASSERT_TRUE(m.frames(kA, 3));
    EXPECT_EQ(m.at(kScreenState), 4);
    ASSERT_TRUE(m.frame(kA));
    EXPECT_EQ(m.at(kScreenState), 5);
    EXPECT_EQ(m.at(0xCBAE), 0x04);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x5008);
    m.set8(kTextBoxOpen, 0);
    m.set8(kFadeKind, 0);
    // Steps 5 and 6: OBJ palette 6 first, then the rest but OBJ 4 and 6.
    Driver rest{m, kA};
    std::vector<V> masks;
    rest.each = [&](Machine& x) { masks.push_back(x.bytes(kFadeMasks, 4)); };
    ASSERT_TRUE(rest.until(warped));
    EXPECT_EQ(rest.texts, (std::vector<uint16_t>{0x5009, 0x500A, 0x500B, 0x500C}));
    EXPECT_EQ(rest.sounds, (V{0xF0, 0x72, 0x21}));
    bool obj6 = false, rest_back = false;
    for (const V& v : masks) {
        obj6 |= v == V{0x00, 0x40, 0x00, 0x40};
        rest_back |= v == V{0xFF, 0xAF, 0xFF, 0xAF};
    }
    EXPECT_TRUE(obj6);
    EXPECT_TRUE(rest_back);
    EXPECT_EQ(m.wram(1, 0xD440, 3), (V{1, 0xB4, 0x06}));
    EXPECT_EQ(m.wram(1, 0xD540, 3), (V{1, 0xB4, 0x07}));
    EXPECT_EQ(m.at(0xCC17), 1);
    EXPECT_EQ(m.at(0xCC1D), 0xB4);
    EXPECT_EQ(m.at(0xCC51), 0x21) << "music_playing";
    EXPECT_EQ(m.bytes(kWarp, 5), (V{0x80, 0x8A, 0x00, 0x25, 0x83}));
    EXPECT_EQ(m.at(kCutsceneActive), 0);
    EXPECT_EQ(m.at(0xC6CE) & 0x01, 0x01) << "game flag 0x20";
    EXPECT_EQ(m.at(0xCC4E), 3);
    EXPECT_EQ(m.args("func_04e7"), V{0x0F});
    EXPECT_EQ(m.at(kScreenState), 11);
}

TEST(CutsceneA, TheLastTextIsFollowedBySixtyFramesTheOthersByThirty) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.set8(kScreenState, 9);
    m.set8(kTimer, 1);
    ASSERT_TRUE(m.frame(kA));
    EXPECT_EQ(m.at(kTimer), 0x1E);
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(m.frames(kA, 30));
    EXPECT_EQ(m.at(kScreenState), 11);
    EXPECT_EQ(m.at(kTimer), 0x3C);
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(m.frames(kA, 59));
    EXPECT_EQ(m.at(kWarp + 4), 0);
    ASSERT_TRUE(m.frame(kA));
    EXPECT_EQ(m.at(kWarp + 4), 0x83);
}

TEST(CutsceneB, TwoScenesAndOneText) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.put_rom(0x03, 0x726B, {0xD0, 1, 2, 0x50, 0x60});
    m.put_rom(0x03, 0x7271, {0xD1, 3, 4, 0x50, 0x60, 0x00});
    Driver d{m, kB};
    ASSERT_TRUE(d.until([](Machine& x) { return x.at(kScreenState) == 3; }));
    EXPECT_EQ(m.bytes(0xCC4E, 1) + m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1), (V{0x03, 0x00, 0xB6}));
    EXPECT_EQ(m.at(0xCC51), 0x20);
    EXPECT_EQ(d.sounds, (V{0xF1, 0x20}));
    EXPECT_EQ(m.wram(1, 0xD240, 4), (V{1, 0xD0, 1, 2}));
    // Step 3 waits for bit 1 from the scene's objects.
    ASSERT_TRUE(m.frames(kB, 20));
    EXPECT_EQ(m.at(kScreenState), 3);
    m.set8(kRoomVars, 0x02);
    Driver rest{m, kB};
    ASSERT_TRUE(rest.until(warped));
    EXPECT_EQ(m.bytes(0xCC4E, 1) + m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1), (V{0x00, 0x00, 0xE9}));
    EXPECT_EQ(m.wram(1, 0xD240, 4), (V{1, 0xD1, 3, 4})) << "list 1 alone: the first scene's object is gone";
    EXPECT_EQ(m.wram(1, 0xD341, 1), V{0});
    EXPECT_EQ(rest.texts, std::vector<uint16_t>{0x5010});
    EXPECT_EQ(rest.sounds, V{0xF1});
    EXPECT_EQ(m.bytes(kWarp, 5), (V{0x85, 0x87, 0x93, 0xFF, 0x01}));
    EXPECT_EQ(m.at(0xC6CD) & 0x40, 0x40) << "game flag 0x1E";
    EXPECT_EQ(m.at(kCutsceneActive), 0);
}

TEST(CutsceneC, StepFourSetsBitSixAtThirtyCountedFramesAndBitFiveAtZero) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.set8(kScreenState, 4);
    m.set8(kTimer, 0x5A);
    m.set8(kTextBoxOpen, 0);
    // A box opened meanwhile freezes the count; the code bytes HL then
    // points at are never 0x3C.
    int frame = 0;
    int bit6_at = 0, bit5_at = 0;
    while (m.at(kScreenState) == 4 && frame < 200) {
        frame++;
        m.set8(kTextBoxOpen, frame >= 10 && frame < 20 ? 1 : 0);
        ASSERT_TRUE(m.frame(kC));
        if (!bit6_at && (m.at(kRoomVars) & 0x40)) bit6_at = frame;
        if (!bit5_at && (m.at(kRoomVars) & 0x20)) bit5_at = frame;
    }
    EXPECT_EQ(bit6_at, 30 + 10) << "30 counted frames";
    EXPECT_EQ(bit5_at, 90 + 10);
    EXPECT_EQ(m.at(kScreenState), 5);
    EXPECT_EQ(m.at(kTimer), 0x3C);
}

TEST(CutsceneC, TheWholeCutsceneWithItsFlashAndTheStatusBarRefresh) {
    Machine m;
    m.set8(kCutsceneState, 1);
    // List 2: six records of [id][sub_id][param][y][x] before the listing's end byte.
    V list;
    for (uint8_t i = 0; i < 6; i++) list.insert(list.end(), {uint8_t(0xC1 + i), uint8_t(0x11 + i), uint8_t(0x21 + i), uint8_t(0x31 + i), uint8_t(0x41 + i)});
    m.put_rom(0x03, 0x7290, list);
    // The spots' positions; their sub_ids are the listing's.
    for (uint8_t i = 0; i < 6; i++) m.put_rom(0x03, uint16_t(0x72EE + 3 * i), {uint8_t(0x50 + i), uint8_t(0x70 + i)});
    Driver d{m, kC};
    int refreshes = 0;
    // The first frame of some steps: room_vars byte 0 and the records made so far.
    std::vector<std::pair<int, V>> seen;
    int last = -1;
    auto record = [](Machine& x, int page) {
        const V r = x.wram(1, uint16_t(page << 8 | 0x40), 14);
        return V{r[0], r[1], r[2], r[3], r[11], r[13]};
    };
    d.each = [&](Machine& x) {
        const uint8_t step = x.at(kScreenState);
        if (step != last && (step == 2 || step == 3 || step == 5 || step == 6 || step == 12)) {
            V v{x.at(kRoomVars)};
            for (int page = 0xD2; page <= 0xDA; page++) v = v + record(x, page);
            seen.push_back({step, v});
        }
        last = step;
        // The pair of objects 0xB4 answers the steps that wait for bit 0.
        if (step == 6 || step == 10) x.set8(kRoomVars, uint8_t(x.at(kRoomVars) | 0x01));
    };
    auto counting = [&](Machine& x) {
        refreshes += int(x.count("func_1a62"));
        return warped(x);
    };
    ASSERT_TRUE(d.until(counting));
    EXPECT_EQ(d.texts, (std::vector<uint16_t>{0x5011, 0x5012, 0x5013, 0x5014, 0x5016, 0x5017, 0x5018, 0x5019, 0x501A}));
    EXPECT_EQ(d.sounds, (V{0x21, 0xD2, 0xBB, 0xF1}));
    EXPECT_EQ(m.bytes(kWarp, 5), (V{0xC0, 0x23, 0x00, 0x45, 0x83}));
    EXPECT_EQ(m.at(0xC6CD) & 0x80, 0x80) << "game flag 0x1F";
    EXPECT_EQ(m.at(0xCC4E), 3);
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1), (V{0x05, 0x9A}));
    EXPECT_GT(refreshes, 0);
    EXPECT_EQ(m.at(0xCC51), 0x21) << "music_playing";
    // The list, then the pair of spots 2 and 3 beside it; after the flash the
    // pair of spots 4 and 5 alone.
    V scene1;
    for (size_t i = 0; i < 6; i++) scene1 = scene1 + V{1} + V(list.begin() + 5 * i, list.begin() + 5 * i + 5);
    const V none = repeat(6, 0);
    const V pair1 = V{1, 0xB4, 2, 0, 0x50, 0x70} + V{1, 0xB4, 3, 0, 0x51, 0x71};
    const V pair2 = V{1, 0xB4, 4, 0, 0x52, 0x72} + V{1, 0xB4, 5, 0, 0x53, 0x73};
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (std::pair<int, V>{2, V{0x00} + scene1 + none + none + none}));
    EXPECT_EQ(seen[1], (std::pair<int, V>{3, V{0x80} + scene1 + none + none + none})) << "bit 7";
    EXPECT_EQ(seen[2], (std::pair<int, V>{5, V{0xE0} + scene1 + none + none + none})) << "bits 6 and 5";
    EXPECT_EQ(seen[3], (std::pair<int, V>{6, V{0xE0} + scene1 + pair1 + none}));
    EXPECT_EQ(seen[4], (std::pair<int, V>{12, V{0xE0} + pair2 + repeat(7 * 6, 0)})) << "every object went first";
    // The second scene: two objects 0xB0, the pair of spots 6 and 7, one more
    // object 0xB0 of sub_id 0.
    V scene2;
    for (int page = 0xD2; page <= 0xD7; page++) scene2 = scene2 + record(m, page);
    EXPECT_EQ(scene2, (V{1, 0xB0, 4, 0, 0, 0, 1, 0xB0, 3, 0, 0, 0, 1, 0xB4, 6, 0, 0x54, 0x74, 1, 0xB4, 7, 0, 0x55, 0x75,
                        1, 0xB0, 0, 0, 0, 0} + none));
}

TEST(CutsceneC, TheStatusBarIsRefreshedAfterStepsBelowSixteen) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.set8(kScreenState, 15);
    m.set8(kTimer, 3);
    for (int f = 1; f <= 4; f++) {
        ASSERT_TRUE(m.frame(kC));
        EXPECT_EQ(m.count("func_1a62"), f < 3 ? 1u : 0u) << "frame " << f;
        if (f < 3) {
            EXPECT_EQ(m.calls_of("func_1a62")[0].a, 15) << "A = screen_state";
        }
    }
    EXPECT_EQ(m.at(kScreenState), 16);
}

TEST(CutsceneC, TheFlashSubSequence) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.set8(kScreenState, 10);
    m.set8(kRoomVars, 0x01);
    m.set8(kScreenSubstate, 0x44);
    ASSERT_TRUE(m.frame(kC));
    EXPECT_EQ(m.at(kScreenState), 11) << "step 10 and the first sub-step in one frame";
    EXPECT_EQ(m.at(kScreenSubstate), 1);
    EXPECT_EQ(m.count("func_2ca6"), 1u);
    EXPECT_EQ(m.sounds(), V{0xD2});
    EXPECT_EQ(m.at(kTimer), 0x0A);
    // Sub-steps 1 and 2 count 10 frames each, fade or not; 3 flashes.
    std::vector<std::string> events;
    for (int f = 1; f <= 21; f++) {
        ASSERT_TRUE(m.frame(kC));
        if (m.count("func_313b")) events.push_back("fade " + std::to_string(f));
        if (m.count("func_2ca6")) events.push_back("flash " + std::to_string(f));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"fade 10", "fade 20", "flash 21"}));
    EXPECT_EQ(m.at(kTimer), 0x14);
    ASSERT_TRUE(m.frames(kC, 20));
    EXPECT_EQ(m.at(kScreenSubstate), 5);
    EXPECT_EQ(m.at(kTimer), 0x1E);
    // Sub-step 5 counts once that fade is over.
    ASSERT_TRUE(m.frames(kC, 5));
    EXPECT_EQ(m.at(kTimer), 0x1E);
    m.set8(kFadeKind, 0);
    m.put_wram(1, 0xD240, {1, 0x99});
    ASSERT_TRUE(m.frames(kC, 29));
    EXPECT_EQ(m.at(kScreenState), 11);
    ASSERT_TRUE(m.frame(kC));
    EXPECT_EQ(m.at(kScreenState), 12);
    EXPECT_EQ(m.wram(1, 0xD241, 1), V{0xB4}) << "every object went before the second pair";
    EXPECT_EQ(m.at(kRoomVars) & 0x01, 0);
    EXPECT_EQ(m.at(kFadeKind), 0x0A);
    EXPECT_EQ(m.at(0xC4B0), 4);
}

// Each cutscene from its first step to its room change, as its threads would
// answer it: a text box open for two frames, a fade running for three. Every
// step's length in frames and the calls that set the screens up, step by step.
TEST(CutsceneA, EachStepLastsWhatItWaitsFor) {
    Machine m;
    m.watch("func_03_63d2");
    m.watch("func_03_72af");
    m.set8(kCutsceneState, 1);
    m.set8(kCutsceneActive, 0x80);
    m.set8(kScreenVars + 1, 0x55);
    Driver d{m, kA};
    ASSERT_TRUE(d.until(warped));
    EXPECT_EQ(d.sounds, (V{0xD2, 0xF0, 0x72, 0x21}));
    EXPECT_EQ((V{m.at(kCutsceneActive), m.at(kCutsceneState), m.at(kScreenVars + 1), m.at(0xCD00), m.hram(kCameraX),
                 m.hram(kShadowOamFill)}),
              (V{0, 1, 0, 0, 0x28, 0x10}))
        << "cutscene_active, cutscene_state, the blink's byte 1, the scene's screen_transition, camera and OAM fill";
    // 1: the fade, then 40; 2: the blink's calls 2-13; 4: four frames
    // whatever runs; 5, 8-10: the box, then 30; 6, 7: the fade, then 30;
    // 11: the box, then 60.
    EXPECT_EQ(d.lengths(), (Lengths{{0, 1}, {1, 43}, {2, 12}, {3, 1}, {4, 4}, {5, 32}, {6, 33}, {7, 33},
                                    {8, 32}, {9, 32}, {10, 32}, {11, 62}}));
    EXPECT_EQ(d.events, (Events{"0 func_318f", "1 func_03_63d2 00 059A", "1 func_04e7 AC", "1 func_3519",
                                "1 func_02ea 13", "2 func_3110", "3 func_03_5504", "5 func_31b5", "6 func_31be",
                                "6 func_03_72af", "6 pairs' counter 0", "11 func_04e7 0F"}));
}

TEST(CutsceneB, EachStepLastsWhatItWaitsFor) {
    Machine m;
    m.watch("func_03_63d2");
    m.watch("func_03_72af");
    m.set8(kCutsceneState, 1);
    m.set8(kCutsceneActive, 0x80);
    Driver d{m, kB};
    int waited = 0;
    d.each = [&](Machine& x) {
        if (x.at(kScreenState) == 3 && ++waited == 5) x.set8(kRoomVars, 0x02);
    };
    ASSERT_TRUE(d.until(warped));
    EXPECT_EQ(d.lengths(), (Lengths{{0, 1}, {1, 4}, {2, 4}, {3, 5}, {4, 4}, {5, 4}, {6, 32}}));
    EXPECT_EQ((V{m.at(kCutsceneActive), m.at(kCutsceneState)}), (V{0, 1}));
    EXPECT_EQ(d.events, (Events{"0 func_3144", "1 func_03_63d2 03 00B6", "1 func_02ea 02", "1 func_3171",
                                "3 func_3144", "4 func_03_63d2 00 00E9", "4 func_02ea 02", "4 func_3519",
                                "4 func_3171"}));
}

TEST(CutsceneC, EachStepLastsWhatItWaitsFor) {
    Machine m;
    m.watch("func_03_63d2");
    m.watch("func_03_72af");
    m.set8(kCutsceneState, 1);
    Driver d{m, kC};
    // The pair signals at once in step 6, in step 10 in its third frame; step
    // 9 has taken the bit of the first signal back.
    int in_10 = 0, in_15 = 0;
    bool cleared = false, raised = false;
    d.each = [&](Machine& x) {
        const uint8_t step = x.at(kScreenState);
        if (step == 10 && ++in_10 == 1) cleared = !(x.at(kRoomVars) & 0x01);
        if (step == 15 && ++in_15 == 1) raised = x.at(kRoomVars) & 0x01; // step 14's own
        if (step == 6 || (step == 10 && in_10 == 3)) x.set8(kRoomVars, uint8_t(x.at(kRoomVars) | 0x01));
    };
    m.set8(kCutsceneActive, 0x80);
    ASSERT_TRUE(d.until(warped));
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(raised);
    EXPECT_EQ((V{m.at(kCutsceneActive), m.at(kCutsceneState), m.at(0xCD00)}), (V{0, 1, 0}));
    // 2, 12, 17: the fade, then the count; 3, 5, 15: every frame; 4: the
    // box, then 90; 6: 30 frames with bit 0 up; 7-9, 13, 14, 18-20: the box,
    // then 30; 10 waits for the bit, and the flash of 11 takes 10 + 10 + 1 +
    // 20 frames, then its fade and 30.
    EXPECT_EQ(d.lengths(), (Lengths{{0, 1},   {1, 4},   {2, 63},  {3, 255}, {4, 92},  {5, 60},  {6, 30},
                                    {7, 32},  {8, 32},  {9, 32},  {10, 3},  {11, 74}, {12, 33}, {13, 32},
                                    {14, 32}, {15, 60}, {16, 4},  {17, 33}, {18, 32}, {19, 32}, {20, 32}}));
    EXPECT_EQ(d.events, (Events{"0 func_3144", "1 func_03_63d2 00 00E9", "1 func_02ea 02", "1 func_0c8e",
                                "1 func_3171", "5 func_03_72af", "5 pairs' counter 0", "10 func_2ca6",
                                "11 func_313b", "11 func_313b", "11 func_2ca6", "11 func_313b", "11 func_3519",
                                "11 func_315c 04", "11 pairs' counter 0", "15 func_3144",
                                "16 func_03_63d2 00 059A", "16 func_04e7 AC", "16 func_3519", "16 func_02ea 13",
                                "16 func_31be", "16 pairs' counter 0"}));
}

TEST(CutsceneA, TheSecondObjectIsLeftOutWhenNoRecordIsFree) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.set8(kScreenState, 3);
    leave_free(m, 0);
    m.write(0xC040, repeat(16, 0x3D)); // the allocator's HL then, E040, is its echo
    ASSERT_TRUE(m.frame(kA));
    for (int page = 0xD2; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 3), (V{1, 0, 0})) << page;
    EXPECT_EQ(m.bytes(0xC040, 16), repeat(16, 0x3D));
    EXPECT_EQ(m.sounds(), V{0xF0});
    EXPECT_EQ(m.bytes(0xFFA4, 4), (V{0xFD, 0xEF, 0xFD, 0xEF}));
    EXPECT_EQ((V{m.at(kScreenState), m.at(kTimer)}), (V{4, 4}));
}

// A sound queued into the last cell of the ring wraps its index; the bytes
// the scene frames clear next stay 0 all the same.
TEST(CutscenesABC, TheSceneFramesWithTheSoundRingAtItsLastCell) {
    {
        SCOPED_TRACE("cutscene A, step 1");
        Machine m;
        m.set8(kCutsceneState, 1);
        m.set8(kScreenState, 1);
        m.set8(kScreenSubstate, 0x44);
        m.set8(kTimer, 1);
        m.write(0xFFB2, {0xAF, 0xAF});
        ASSERT_TRUE(m.frame(kA));
        EXPECT_EQ(m.bytes(0xC0AF, 1) + V{m.hram(0xFFB3)}, (V{0xD2, 0xA0}));
        EXPECT_EQ(m.bytes(kScreenVars, 2), (V{1, 0})) << "the blink's first call counted from 0";
        EXPECT_EQ(m.at(kBlinkParity), 0);
        EXPECT_EQ(m.at(kScreenState), 2);
        EXPECT_EQ(m.at(kScreenSubstate), 0x44) << "left alone";
    }
    {
        SCOPED_TRACE("cutscene C, step 16");
        Machine m;
        m.set8(kCutsceneState, 1);
        m.set8(kScreenState, 16);
        m.set8(kRoomVars + 6, 0x55);
        m.write(0xFFB2, {0xAF, 0xAF});
        ASSERT_TRUE(m.frame(kC));
        EXPECT_EQ(m.bytes(0xC0AF, 1) + V{m.hram(0xFFB3)}, (V{0xF1, 0xA0}));
        EXPECT_EQ(m.at(kRoomVars + 6), 0) << "the pairs' counter";
        EXPECT_EQ(m.at(kScreenState), 17);
    }
}

// The steps that wait for a fade wait for any kind, whatever the registers
// the frame brings.
TEST(CutscenesABC, TheFadeWaitsHoldForEveryFadeKind) {
    struct Case {
        uint16_t entry;
        uint8_t step;
    } cases[] = {{kB, 1}, {kB, 2}, {kB, 4}, {kB, 5}, {kC, 1}, {kC, 16}};
    for (const Case& k : cases) {
        for (uint8_t kind : {0x01, 0x02, 0x03, 0x04, 0x0A}) {
            SCOPED_TRACE(testing::Message() << std::hex << k.entry << " step " << int(k.step) << " kind " << int(kind));
            Machine m;
            m.set8(kCutsceneState, 1);
            m.set8(kScreenState, k.step);
            m.set8(kTimer, 7);
            m.set8(kFadeKind, kind);
            m.regs(0, 0, 0, 0, 0, 0, 0);
            ASSERT_TRUE(m.frame(k.entry));
            EXPECT_EQ((V{m.at(kScreenState), m.at(kTimer), m.at(kFadeKind)}), (V{k.step, 7, kind}));
            // What the status bar calls runs with its bank mapped.
            for (const Call& c : m.calls())
                if (c.shadow != 0x02) { EXPECT_EQ(c.name, "func_1a62") << "only the status bar"; }
        }
    }
}

TEST(CutsceneC, StepSixCountsOnlyWhileThePairHoldsBitZero) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.set8(kScreenState, 6);
    m.set8(kTimer, 3);
    struct Frame {
        uint8_t room_vars, timer, step;
    } frames[] = {{0xE0, 3, 6}, {0xE0, 3, 6}, {0xE1, 2, 6}, {0xE0, 2, 6}, {0xE0, 2, 6}, {0xE1, 1, 6}, {0xE1, 0x1E, 7}};
    int f = 0;
    for (const Frame& k : frames) {
        SCOPED_TRACE(++f);
        m.set8(kRoomVars, k.room_vars);
        m.regs(0, 0x01, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.frame(kC));
        EXPECT_EQ((V{m.at(kTimer), m.at(kScreenState)}), (V{k.timer, k.step}));
        EXPECT_EQ(m.count("func_184b"), k.step == 7 ? 1u : 0u);
    }
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x5012);
}

// Steps 6 and 10 wait for bit 0 of room_vars, which the second object 0xB4
// of the pair to count sets (counting in figure_arrival_count). Step 5, and
// step 9 as it takes the first signal back, count for an object of the pair
// that is not there, and set the bit for a pair that is not there at all.
TEST(CutsceneC, ThePairsSignalDoesNotWaitForObjectsThatFoundNoRecord) {
    constexpr uint16_t kCount = 0xCFC6;
    struct Case {
        int free;
        uint8_t room_vars, count; // after step 5 and after step 9
    } cases[] = {{14, 0xE0, 0}, {2, 0xE0, 0}, {1, 0xE0, 1}, {0, 0xE1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.free);
        Machine m;
        m.set8(kCutsceneState, 1);
        m.set8(kScreenState, 5);
        m.set8(kTimer, 1);
        m.set8(kRoomVars, 0xE0);
        m.set8(kCount, 0x33);
        leave_free(m, k.free);
        ASSERT_TRUE(m.frame(kC));
        EXPECT_EQ((V{m.at(kScreenState), m.at(kTimer)}), (V{6, 0x1E}));
        EXPECT_EQ((V{m.at(kRoomVars), m.at(kCount)}), (V{k.room_vars, k.count})) << "after step 5";
        EXPECT_EQ(m.sounds(), V{0x21});
        EXPECT_EQ(m.bytes(0xC040, 3), (V{0, 0, 0})) << "nothing written past the records";
        // Step 9, with bit 0 up from the first signal.
        m.set8(kScreenState, 9);
        m.set8(kTimer, 1);
        m.set8(kRoomVars, 0xE1);
        m.set8(kCount, 0);
        ASSERT_TRUE(m.frame(kC));
        EXPECT_EQ(m.at(kScreenState), 10);
        EXPECT_EQ((V{m.at(kRoomVars), m.at(kCount)}), (V{k.room_vars, k.count})) << "after step 9";
    }
}

// Step 9 looks for the pair in every scripted record and only there.
TEST(CutsceneC, StepNineFindsThePairWhereverItIs) {
    constexpr uint16_t kCount = 0xCFC6;
    struct Case {
        const char* what;
        std::vector<uint16_t> ids; // records of bank 1 holding id 0xB4 at +1
        uint8_t room_vars, count;
    } cases[] = {
        {"the first and the last record", {0xD241, 0xDF41}, 0xE0, 0},
        {"three of them", {0xD541, 0xD641, 0xD741}, 0xE0, 0},
        {"the last record alone", {0xDF41}, 0xE0, 1},
        {"beside the records", {0xD201, 0xD281, 0xD140}, 0xE1, 0},
        {"the last record, and under E041", {0xDF41, 0xC041}, 0xE0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set8(kCutsceneState, 1);
        m.set8(kScreenState, 9);
        m.set8(kTimer, 1);
        m.set8(kRoomVars, 0xE1);
        m.put_wram(1, 0xD341, {0xB5, 0xB4}); // another id, and 0xB4 as its sub_id
        for (uint16_t at : k.ids)
            if (at >= 0xD000) m.put_wram(1, at, {0xB4});
            else m.write(at, {0xB4});
        ASSERT_TRUE(m.frame(kC));
        EXPECT_EQ(m.at(kScreenState), 10);
        EXPECT_EQ((V{m.at(kRoomVars), m.at(kCount)}), (V{k.room_vars, k.count}));
    }
}

} // namespace
