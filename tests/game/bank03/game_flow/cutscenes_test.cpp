// The cutscene runner of bank 3 and its cutscenes: the runner's start of a
// requested cutscene, cutscene 0's frame, opening scene, tour of rooms and
// both branches with their step tails and sprite pictures, its phase 1 and
// the hand-over to cutscene 1, the first steps of cutscene 2 (whose step 0
// starts in the interpreter), and states 0 and 10 of the opening sequence.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kRunner = 0x54EC;
constexpr uint16_t kState = 0xCC03, kCountdown = 0xCBB3, kPhase = 0xCBC1, kStep = 0xCBC2;


Machine& prepared(Machine& m) {
    m.small_graphics();
    gf::scene_objects(m);
    m.write(0xFFB2, {0xA0, 0xA0});
    m.write(0xCC48, {0xD0}); // the first character controlled: the camera a scene's room load sets follows it
    for (const char* name : {"func_0602", "func_04e7", "func_02ea", "func_0c74", "func_184b", "func_1847", "func_3212",
                             "func_3382", "func_03_6405", "func_03_5504", "func_128c", "func_03_55ad", "func_03_5ab0",
                             "func_03_539c", "func_047b", "func_358a", "func_03_7a6b", "func_03_7a88",
                             "func_03_7db8", "func_2934", "func_2727"})
        m.watch(name);
    m.map_game_bank(3);
    return m;
}

// One frame of cutscene E at step `step` of phase `phase`.
::testing::AssertionResult frame(Machine& m, uint8_t e = 0) {
    m.regs(0, 0, 0, 0, e, 0, 0);
    return m.run(kRunner);
}

Machine& at_step(Machine& m, uint8_t phase, uint8_t step) {
    prepared(m);
    m.write(kState, {1});
    m.write(kPhase, {phase, step});
    return m;
}

std::vector<std::string> trace(const Machine& m) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls()) {
        char buf[64];
        if (c.name == "func_0602" || c.name == "func_04e7" || c.name == "func_02ea" || c.name == "func_0c74" ||
            c.name == "func_03_6405")
            std::snprintf(buf, sizeof buf, "%s %02X", c.name.c_str(), c.name == "func_03_6405" ? c.b : c.a);
        else if (c.name == "func_184b" || c.name == "func_1847")
            std::snprintf(buf, sizeof buf, "%s %04X", c.name.c_str(), c.bc());
        else if (c.name == "func_03_63d2")
            std::snprintf(buf, sizeof buf, "%s %02X %04X", c.name.c_str(), c.a, c.bc());
        else
            std::snprintf(buf, sizeof buf, "%s", c.name.c_str());
        out.push_back(buf);
    }
    return out;
}

// The first call of a watched routine (a failure when there is none).
gbx::Call first(const Machine& m, const std::string& name) {
    const std::vector<gbx::Call> c = m.calls_of(name);
    if (c.empty()) {
        ADD_FAILURE() << name << " not called";
        return {};
    }
    return c[0];
}

bool called(const Machine& m, const std::string& word) {
    const std::vector<std::string> t = trace(m);
    return std::find(t.begin(), t.end(), word) != t.end();
}

// The calls a step makes itself (its callees' own calls left out: those
// return elsewhere; the count is checked by the holds), each with the
// arguments that matter to it.
std::vector<std::string> step_calls(const Machine& m) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls()) {
        if (c.top < 0x54EC || c.top >= 0x5C1A || c.name == "func_1a62" || c.name == "func_3382" || c.name == "func_1da5" ||
            c.name == "func_2da2")
            continue;
        char buf[64];
        const std::string& n = c.name;
        if (n == "func_0602" || n == "func_04e7" || n == "func_02ea" || n == "func_0c74" || n == "func_03_644c")
            std::snprintf(buf, sizeof buf, "%s %02X", n.c_str(), c.a);
        else if (n == "func_184b" || n == "func_1847")
            std::snprintf(buf, sizeof buf, "%s %04X", n.c_str(), c.bc());
        else if (n == "func_0d3d")
            std::snprintf(buf, sizeof buf, "%s %04X %04X", n.c_str(), c.bc(), c.hl());
        else if (n == "func_03_63d2" || n == "func_2934")
            std::snprintf(buf, sizeof buf, "%s %02X %04X", n.c_str(), c.a, c.bc());
        else if (n == "func_2cba")
            std::snprintf(buf, sizeof buf, "%s %02X %04X", n.c_str(), c.b, c.hl());
        else if (n == "func_03_6405")
            std::snprintf(buf, sizeof buf, "%s %02X", n.c_str(), c.b);
        else if (n == "func_03_79cd")
            std::snprintf(buf, sizeof buf, "%s %04X %04X", n.c_str(), c.de(), c.hl());
        else
            std::snprintf(buf, sizeof buf, "%s", n.c_str());
        out.push_back(buf);
    }
    return out;
}

// --- the runner and cutscene 0's frame -------------------------------------

TEST(CutsceneRunner, StartsARequestedCutsceneOnceAndRunsItsFrame) {
    Machine m;
    prepared(m);
    m.write(kState, {0});
    m.write(0xCBB2, V(18, 0x55));
    m.write(0xC4AB, {1}); // step 0 waits for the fade
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kState), 1);
    EXPECT_EQ(m.bytes(0xCBB2, 18), V{0x55} + V(16, 0) + V{0x55}) << "screen_state to scene_step cleared";
    const std::vector<std::string> t = trace(m);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "func_1a62") << "the status bar first";
    EXPECT_EQ(t[1], "func_3382") << "the world frame after the waiting step";
    EXPECT_EQ(t.back(), "func_1da5") << "the collision pass last";
    // Initialised already: nothing cleared.
    m.write(0xCBB3, {0x33});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(0xCBB3), 0x33);
    EXPECT_EQ(m.read(kState), 1);
}

// Cutscene 1 lies in no listing of this image: its entry is checked as
// the table's bytes.
TEST(CutsceneRunner, CutsceneTableHoldsTheThreeCutscenes) {
    Machine m;
    V table;
    for (uint16_t a = 0x54FE; a < 0x5504; a++) table.push_back(m.rom(0x03, a));
    EXPECT_EQ(table, (V{0x1F, 0x55, 0x7F, 0x5E, 0xAD, 0x5B}));
}

TEST(CutsceneZero, OpeningSceneInRoomNinetyOfGroupSeven) {
    Machine m;
    at_step(m, 0, 0);
    m.write(0xCFC0, V(0x21, 0x77));
    m.write(0xFFA8, {0x77});
    m.put_wram(1, 0xD000, V(0x40, 0x00));
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(0xCFE0), 0x77) << "32 bytes of room_vars";
    EXPECT_TRUE(called(m, "func_03_63d2 00 0790"));
    EXPECT_TRUE(called(m, "func_0c74 0D"));
    EXPECT_TRUE(called(m, "func_2b57"));
    EXPECT_TRUE(called(m, "func_2b8a"));
    EXPECT_EQ(m.bytes(0xCFC0, 0x20), V(0x20, 0)) << "room_vars";
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0xA5, 0x00}));
    EXPECT_EQ(m.read(0xCC1D), 0xA5);
    EXPECT_EQ(m.read(0xCC17), 0xA5);
    EXPECT_EQ(m.wram(1, 0xD000, 1)[0], 3);
    EXPECT_EQ(m.wram(1, 0xD00B, 3), (V{0x99, 0x00, 0xC8}));
    EXPECT_EQ(m.wram(1, 0xD008, 1)[0], 3) << "facing left";
    // The camera starts at (0, 0x50) and follows the descending figure,
    // whose set-up makes it the camera's target: placed at y 0, it holds
    // the camera at the top.
    EXPECT_EQ(m.read(0xCD16), 0x40);
    EXPECT_EQ(m.read(0xCD17), 0xD2);
    EXPECT_EQ(m.hram(0xFFA8), 0x00);
    EXPECT_EQ(m.hram(0xFFAA), 0x50);
    EXPECT_EQ(m.read(0xCCA4), 0x80);
    EXPECT_EQ(first(m, "func_02ea").a, 2);
    EXPECT_EQ(m.calls_of("func_3212").size(), 1u);
    EXPECT_EQ(m.read(kStep), 1);
}

// Variant 1 starts at (0x99, 0xB8) with the camera at 0x30; with every
// scripted record in use the scene object and its graphics are left out.
TEST(CutsceneZero, SceneStartWithoutAFreeRecord) {
    Machine m;
    prepared(m);
    for (int p = 0xD2; p <= 0xDF; p++) m.put_wram(1, uint16_t(p << 8 | 0x40), {0x01});
    m.write(0xCC1D, {0x11});
    m.write(0xCC17, {0x22});
    m.put_wram(1, 0xD000, {0x00});
    m.regs(0, 0, 1, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x55AD));
    EXPECT_EQ(m.read(0xCC1D), 0x11);
    EXPECT_EQ(m.read(0xCC17), 0x22);
    EXPECT_EQ(m.wram(1, 0xD000, 1)[0], 3) << "enabled";
    EXPECT_EQ(m.wram(1, 0xD00B, 3), (V{0x99, 0x00, 0xB8}));
    EXPECT_EQ(m.hram(0xFFA8), 0x30);
    EXPECT_EQ(m.hram(0xFFAA), 0x50);
    EXPECT_EQ(m.read(0xCCA4), 0x80);
    EXPECT_EQ(m.calls_of("func_3212").size(), 1u);

    // With a record free the scene object takes the variant as its sub-id.
    Machine n;
    prepared(n);
    n.regs(0, 0x07, 1, 0, 0, 0, 0);
    ASSERT_TRUE(n.run(0x55AD));
    EXPECT_EQ(n.wram(1, 0xD240, 3), (V{0x01, 0xA5, 0x01}));
}

TEST(CutsceneZero, SceneObjectSignalsTheFirstText) {
    Machine m;
    at_step(m, 0, 1);
    // The step alone: the frame's character update clears the block at its end.
    for (uint8_t fade : {0, 1}) {
        m.write(0xCCEF, {0});
        m.write(0xC4AB, {fade});
        m.write(0xCFDF, {0});
        ASSERT_TRUE(m.run(0x55F7));
        EXPECT_EQ(m.read(0xCCEF), 0xFF) << "no item use, also while waiting";
    }
    m.write(0xC4AB, {0});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(0xCCEF), 0);
    EXPECT_EQ(m.read(kStep), 1);
    m.write(0xCFDF, {1});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 2);
    EXPECT_TRUE(called(m, "func_184b 3D00"));
}

// The tour: the room of screen_substate with area variant 3 and its scene
// objects, back to step 4; the fifth room starts the scene again and picks
// the branch.
TEST(CutsceneZero, TourOfRoomsThenTheBranch) {
    struct Case {
        uint8_t substate, flag;
        const char* room;
        uint8_t step, list;
    } cases[] = {{0, 0, "func_03_63d2 03 00E7", 4, 0x00}, {3, 0, "func_03_63d2 03 005E", 4, 0x03},
                 {4, 0, "func_03_63d2 03 0790", 8, 0xFF}, {4, 1, "func_03_63d2 03 0790", 0x0D, 0xFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.substate) << 4 | c.flag);
        Machine m;
        at_step(m, 0, 7);
        m.write(0xCBB4, {c.substate});
        m.write(0xCC01, {c.flag});
        ASSERT_TRUE(frame(m));
        EXPECT_TRUE(called(m, c.room));
        EXPECT_TRUE(called(m, "func_3168"));
        EXPECT_EQ(m.read(0xCBB4), c.substate + 1);
        EXPECT_EQ(m.read(kStep), c.step);
        EXPECT_EQ(m.read(kCountdown), 0x3C);
        ASSERT_EQ(m.calls_of("func_03_6405").size(), 1u);
        EXPECT_EQ(first(m, "func_03_6405").b, c.list);
        if (c.list == 0xFF) {
            EXPECT_EQ(first(m, "func_03_55ad").c, 1);
            EXPECT_TRUE(m.calls_of("func_128c").empty());
        } else {
            EXPECT_EQ(m.calls_of("func_128c").size(), 1u);
            EXPECT_TRUE(called(m, "func_02ea 02"));
        }
    }
    // Step 3 loads the first room the same way, through step 7's room load.
    Machine m;
    at_step(m, 0, 3);
    m.write(0xCBB4, {0x77});
    ASSERT_TRUE(frame(m));
    EXPECT_TRUE(called(m, "func_03_63d2 03 00E7"));
    EXPECT_EQ(m.read(0xCBB4), 1);
    EXPECT_EQ(m.read(kStep), 4);
}

// The waits: a fade or an open text box holds a step; the count starts in
// the first frame without.
TEST(CutsceneZero, StepTailsWaitThenCountThenOpenTheirText) {
    struct Case {
        uint8_t step;
        uint16_t wait; // the variable that holds the step
        const char* text;
        uint8_t countdown;
    } cases[] = {{8, 0xC4AB, "func_184b 3D01", 0x3C},   {13, 0xC4AB, "func_184b 4F00", 0x3C},
                 {20, 0xCBA0, "func_184b 4F03", 0x28},  {21, 0xCBA0, "func_184b 4F04", 0x3C},
                 {32, 0xC4AB, "func_184b 4F06", 0x1E}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        Machine m;
        at_step(m, 0, c.step);
        m.write(c.wait, {1});
        m.write(kCountdown, {2});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(kCountdown), 2) << "held";
        m.write(c.wait, {0});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(kCountdown), 1);
        EXPECT_EQ(m.read(kStep), c.step);
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(kStep), c.step + 1);
        EXPECT_EQ(m.read(kCountdown), c.countdown);
        EXPECT_TRUE(called(m, c.text));
        if (c.step == 20 || c.step == 21) {
            EXPECT_EQ(m.read(0xCBAE), 8);
            EXPECT_EQ(m.read(0xCBAC), 3);
        }
    }
}

TEST(CutsceneZero, FirstBranchEndsInPhaseOne) {
    Machine m;
    at_step(m, 0, 12);
    m.write(kCountdown, {1});
    m.write(0xCBB4, V(13, 0x44));
    m.write(0xC6C5, {0x00});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.bytes(0xCBB3, 14), V(14, 0));
    EXPECT_EQ(m.read(kPhase), 1);
    EXPECT_EQ(m.read(kStep), 0);
    EXPECT_EQ(m.read(0xC6C5), 0x40) << "bit 6 of equipped_item";
    EXPECT_TRUE(called(m, "func_3144"));
    EXPECT_EQ(m.calls_of("func_03_5ab0").size(), 1u) << "the picture in every frame";
}

// The flash of pattern 2, then room 0x9A of group 5 in black with six
// objects of id 0xB0 and the camera from preset 0x13.
TEST(CutsceneZero, RevealRoomAfterTheFirstFlash) {
    Machine m;
    at_step(m, 0, 15);
    m.write(kCountdown, {14});
    m.write(0xCBBA, {0});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 16);
    EXPECT_TRUE(called(m, "func_03_63d2 00 059A"));
    EXPECT_TRUE(called(m, "func_04e7 AC"));
    EXPECT_TRUE(called(m, "func_1a66"));
    EXPECT_EQ(m.calls_of("func_03_5504").size(), 1u);
    // Made with sub_ids 5 to 0; their first frame keeps them running while
    // the loop is restricted (bit 7).
    for (int k = 0; k < 6; k++) EXPECT_EQ(m.wram(1, uint16_t((0xD2 + k) << 8 | 0x40), 3), (V{0x81, 0xB0, uint8_t(5 - k)}));
    EXPECT_EQ(m.read(kCountdown), 0x1E);
    EXPECT_TRUE(called(m, "func_02ea 13"));
    EXPECT_EQ(m.hram(0xFFA8), 0x00);
    EXPECT_EQ(m.hram(0xFFAA), 0x28);
    EXPECT_EQ(m.read(0xCD00), 0x00);
}

// Six passes: OBJ palettes of each mask from black, sound 0x72 in the first
// three, then everything and on to step 19.
TEST(CutsceneZero, PaletteRevealPasses) {
    const uint8_t masks[] = {0x10, 0x40, 0x80, 0x28, 0x06};
    Machine m;
    at_step(m, 0, 18);
    m.watch("func_03_6462");
    m.write(0xCBB4, {0});
    for (int n = 0; n < 6; n++) {
        SCOPED_TRACE(n);
        m.write(0xC4AB, {0});
        m.write(kCountdown, {1});
        m.write(0xFFB2, {0xA0, 0xA0});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xCBB4), n + 1);
        if (n < 5) {
            EXPECT_TRUE(called(m, "func_31b5"));
            EXPECT_EQ(m.bytes(0xC4B1, 4), (V{0, masks[n], 0, masks[n]}));
            EXPECT_EQ(m.read(kStep), 18);
            EXPECT_EQ(m.read(kCountdown), 0x20);
        } else {
            EXPECT_TRUE(called(m, "func_31be"));
            EXPECT_EQ(m.bytes(0xC4B1, 4), (V{0xFF, 0x01, 0xFF, 0x01}));
            EXPECT_EQ(m.read(kStep), 19);
            EXPECT_EQ(m.read(kCountdown), 0x3C);
        }
        if (n < 3)
            EXPECT_EQ(step_calls(m), (std::vector<std::string>{"func_03_6462", "func_0c74 72", "func_31b5"}));
        else if (n < 5)
            EXPECT_EQ(step_calls(m), (std::vector<std::string>{"func_03_6462", "func_31b5"}));
        else
            EXPECT_EQ(step_calls(m), (std::vector<std::string>{"func_03_6462", "func_31be", "func_0c74 21", "func_2dac"}));
    }
}

// The jitter: the view at the camera plus one random offset each way,
// recomputed every frame; its last frame leaves a flash phase that is never
// 0 or 1.
TEST(CutsceneZero, JitterStaysWithinAPixel) {
    Machine m;
    at_step(m, 0, 23);
    m.write(0xFFA8, {0x40, 0x00, 0x28});
    m.write(kCountdown, {40});
    for (int f = 0; f < 39; f++) {
        m.write(0xCC00, {uint8_t(f + 1)});
        ASSERT_TRUE(frame(m));
        const int scy = m.read(0xC486), scx = m.read(0xC487);
        EXPECT_TRUE(scy >= 0x3F && scy <= 0x41) << scy;
        EXPECT_TRUE(scx >= 0x27 && scx <= 0x29) << scx;
    }
    m.write(0xCC00, {0x21});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 24);
    EXPECT_EQ(m.read(0xCBBA), 0xB7) << "0xB8 - 1: no sound queued in that frame";
}

// The offsets by the random numbers: SCY takes the first, SCX the second,
// each from the camera; the last frame queues the flash's two sounds.
TEST(CutsceneZero, JitterTakesItsOffsetsFromTheNextRandomNumbers) {
    const int offsets[8] = {-1, 1, 0, 1, 0, 0, -1, 0};
    for (uint16_t seed : {0x0000, 0x0001, 0x1234, 0x5555, 0xBEEF, 0xFFFF, 0x0102, 0x8003}) {
        SCOPED_TRACE(seed);
        Machine m;
        at_step(m, 0, 23);
        m.watch("func_03_79cd");
        m.watch("func_03_5d00");
        m.write(0xFFA8, {0x40, 0x00, 0x28});
        m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        m.write(0xC485, {0x77, 0x00, 0x00, 0x66});
        m.write(0xCC00, {0}); // a frame the rumble sounds in
        m.write(kCountdown, {seed & 1 ? uint8_t(1) : uint8_t(5)});
        uint16_t state = seed;
        int want[2];
        for (int& w : want) {
            const uint8_t high = uint8_t(uint16_t(3 * state) >> 8), low = uint8_t(high + (state & 0xFF));
            state = uint16_t(high << 8 | low);
            w = offsets[low & 7];
        }
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.bytes(0xC485, 4), (V{0x77, uint8_t(0x40 + want[0]), uint8_t(0x28 + want[1]), 0x66}));
        std::vector<std::string> calls = {"func_03_79cd C486 5881", "func_03_79cd C487 5881", "func_03_5d00", "func_0c74 B8"};
        if (seed & 1) calls.insert(calls.end(), {"func_0c74 D2", "func_0c74 F0", "func_2dac"});
        EXPECT_EQ(step_calls(m), calls);
        EXPECT_EQ(m.read(kStep), seed & 1 ? 24 : 23);
    }
}

TEST(CutsceneZero, GiftAndTheRings) {
    Machine m;
    at_step(m, 0, 27);
    m.write(kCountdown, {1});
    m.watch("func_16eb");
    ASSERT_TRUE(frame(m));
    const std::vector<gbx::Call> gift = m.calls_of("func_16eb");
    ASSERT_EQ(gift.size(), 1u);
    EXPECT_EQ(gift[0].a, 0x29);
    EXPECT_EQ(gift[0].c, 0x40);
    EXPECT_EQ(m.read(0xCC72), 0) << "the request taken by the frame's character update";
    EXPECT_EQ(m.wram(1, 0xD001, 1)[0], 8) << "id 8 requested";
    EXPECT_EQ(m.wram(1, 0xD002, 1)[0], 7) << "sub-id 7";
    EXPECT_EQ(m.read(kCountdown), 0x5A);
    EXPECT_TRUE(called(m, "func_0c74 4A"));
    for (auto [step, center] : std::vector<std::pair<uint8_t, uint16_t>>{{28, 0x90BD}, {36, 0x4850}}) {
        Machine n;
        at_step(n, 0, step);
        n.write(kCountdown, {1});
        ASSERT_TRUE(frame(n));
        ASSERT_EQ(n.calls_of("func_2934").size(), 1u);
        EXPECT_EQ(first(n, "func_2934").a, 0xFF);
        EXPECT_EQ(first(n, "func_2934").bc(), center);
        EXPECT_TRUE(called(n, "func_0c74 5C"));
        // Eight outward records about the centre that never time out, by
        // direction 7 down to 0.
        V directions;
        for (int page = 0xD0; page <= 0xDF; page++) {
            const V r = n.wram(1, uint16_t(page << 8 | 0xC0), 0x40);
            if (r[1] != 0x53) continue;
            EXPECT_EQ(r[6], 0xFF) << std::hex << page;
            EXPECT_EQ(r[0x30] << 8 | r[0x31], center) << std::hex << page;
            EXPECT_EQ(r[0x32], 1) << std::hex << page;
            directions.push_back(r[3]);
        }
        EXPECT_EQ(directions, (V{7, 6, 5, 4, 3, 2, 1, 0}));
    }
}

TEST(CutsceneZero, BlankScreenWithTwoObjects) {
    Machine m;
    at_step(m, 0, 30);
    m.write(kCountdown, {1});
    m.write(0xFFAA, {0x77}); // the camera does not run after the step: screen_transition is cleared
    m.put_wram(2, 0xDE88, V(0x18, 0x33));
    m.put_vram(0, 0x9800, V(0x401, 0x55));
    m.put_vram(1, 0x9800, V(0x401, 0x55));
    m.put_wram(4, 0xD000, V(0x281, 0x55));
    m.put_wram(4, 0xD400, V(0x281, 0x55));
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.wram(2, 0xDE88, 0x18), V(8, 0x33) + V(8, 0xFF) + V(8, 0x33)) << "background palette 2 white";
    EXPECT_EQ(m.vram(0, 0x9800, 0x401), V(0x400, 0) + V{0x55}) << "the background map's tiles 0";
    EXPECT_EQ(m.vram(1, 0x9800, 0x401), V(0x400, 2) + V{0x55}) << "its attributes 2";
    // The menu map image's 18 rows: tiles 0, attributes 2; the status bar's
    // two rows after them blanked by its hide.
    EXPECT_EQ(m.wram(4, 0xD000, 0x281), V(0x240, 0) + V(0x40, 0) + V{0x55});
    EXPECT_EQ(m.wram(4, 0xD400, 0x281), V(0x240, 2) + V(0x40, 0x80) + V{0x55});
    EXPECT_EQ(m.hram(0xFFA4), 7);
    // (bit 7: their first frame keeps them running while the loop is restricted)
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x81, 0xB0, 0x07}));
    EXPECT_EQ(m.wram(1, 0xD340, 3), (V{0x81, 0xB0, 0x06}));
    EXPECT_EQ(m.read(0xCBCB), 2) << "subscreen_kind";
    EXPECT_EQ(first(m, "func_03_7a6b").a, 2);
    EXPECT_EQ(first(m, "func_03_7a88").a, 2);
    EXPECT_EQ(m.hram(0xFFA8), 0x10);
    EXPECT_EQ(m.hram(0xFFAA), 0x00);
    EXPECT_EQ(m.read(0xCD2D), 0x10) << "burst_cancel: the first ring goes";
    EXPECT_TRUE(called(m, "func_184b 4F05"));
    EXPECT_EQ(m.wram_bank(), 1) << "WRAM bank 0 again";
}

TEST(CutsceneZero, ExitRequestsTheRoomChangeOnceTheTextHasFinished) {
    Machine m;
    at_step(m, 0, 39);
    m.write(kCountdown, {2});
    m.write(0xCBA0, {0x00});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kCountdown), 2) << "a closed box holds the step";
    m.write(0xCBA0, {0x80});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kCountdown), 1);
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.bytes(0xCC63, 5), (V{0x85, 0x9D, 0x0F, 0x57, 0x03}));
    EXPECT_EQ(m.read(0xCC51), 0xFF);
    EXPECT_EQ(m.read(0xCBCB), 0);
    EXPECT_TRUE(called(m, "func_0c74 F0"));
    EXPECT_EQ(m.read(kStep), 39) << "the step stays";
}

// The steps no other scenario walks: what holds each (a fade, an open text
// box, the count), then the frame it moves on in, with its calls, count and
// the variables it sets.
TEST(CutsceneZero, EachStepHoldsThenMovesOnWithItsCalls) {
    constexpr uint16_t kFade = 0xC4AB, kText = 0xCBA0, kFlash = 0xCBBA;
    struct Case {
        uint8_t phase, step;
        uint16_t wait; // held while this is 1 (0: nothing but the count)
        bool counts;   // held while the count runs
        std::vector<std::string> calls;
        uint8_t next, countdown;
        std::vector<std::pair<uint16_t, uint8_t>> set; // variables and their values after
        std::vector<std::pair<uint16_t, uint8_t>> pre = {};
    };
    // A room the scenes load takes its tile animation from its area record:
    // none (0xFF).
    const Case cases[] = {
        {0, 0, kFade, false,
         {"func_2dac", "func_03_63d2 00 0790", "func_047b", "func_0c74 0D", "func_2b57", "func_2b8a", "func_02ea 02",
          "func_3212"},
         1, 0x01, {{0xCD25, 0xFF}}},
        // Any value but 0 is the scene object's signal, bit 3 alone too.
        {0, 1, kFade, false, {"func_2dac", "func_184b 3D00"}, 2, 0x01, {}, {{0xCFDF, 8}}},
        {0, 3, kFade, false,
         {"func_2dac", "func_3554", "func_03_63d2 03 00E7", "func_047b", "func_3168", "func_02ea 02", "func_128c",
          "func_03_6405 00"},
         4, 0x3C, {{0xCBB4, 1}, {0xCD25, 0xFF}}},
        // The second and third rooms of the tour, each with its placement list.
        {0, 7, kFade, false,
         {"func_3554", "func_03_63d2 03 0054", "func_047b", "func_3168", "func_02ea 02", "func_128c", "func_03_6405 01"},
         4, 0x3C, {{0xCBB4, 2}, {0xCD25, 0xFF}}, {{0xCBB4, 1}}},
        {0, 7, kFade, false,
         {"func_3554", "func_03_63d2 03 00D1", "func_047b", "func_3168", "func_02ea 02", "func_128c", "func_03_6405 02"},
         4, 0x3C, {{0xCBB4, 3}, {0xCD25, 0xFF}}, {{0xCBB4, 2}}},
        // The fifth room: the scene again, then the first branch.
        {0, 7, kFade, false,
         {"func_3554", "func_03_63d2 03 0790", "func_047b", "func_3168", "func_03_55ad", "func_02ea 02", "func_3212",
          "func_196b", "func_03_6405 FF"},
         8, 0x3C, {{0xCBB4, 5}, {0xCD25, 0xFF}}, {{0xCBB4, 4}, {0xCC01, 0}}},
        // The flashes' last frames.
        {0, 15, kFlash, false,
         {"func_2cba 02 CBB3", "func_2dac", "func_03_63d2 00 059A", "func_047b", "func_04e7 AC", "func_1a66",
          "func_03_5504", "func_02ea 13"},
         16, 0x1E, {{0xCBBA, 0}, {0xFFA8, 0x00}, {0xFFAA, 0x28}, {0xCD00, 0}, {0xCD25, 0xFF}},
         {{0xCBBA, 0}, {kCountdown, 14}, {0xFFA8, 0x77}, {0xCD00, 0x77}}},
        {1, 8, kFlash, false,
         {"func_0d3d 3000 650B", "func_2cba 02 CBB3", "func_2dac", "func_02c1", "func_047b", "func_0602 2D",
          "func_04e7 9C", "func_02ea 04", "func_0c74 D2", "func_3110"},
         9, 0x1E, {{0xCBBA, 0}}, {{0xCBBA, 0}, {kCountdown, 14}}},
        {0, 2, kText, false, {"func_2dac", "func_313b"}, 3, 0x01, {}},
        {0, 12, kText, true, {"func_03_5ab0", "func_0d3d 3038 65A4", "func_03_645a", "func_03_646a", "func_3144"},
         0, 0x00, {{kPhase, 1}, {0xCBB4, 0}, {0xCBB9, 0}, {0xCBBA, 0}, {0xCBBB, 0}}},
        {0, 18, kFade, true, {"func_03_6462", "func_0c74 72", "func_31b5"}, 18, 0x20, {{0xCBB4, 1}}, {{0xCBB4, 0}}},
        {0, 4, kFade, true, {"func_03_6462", "func_2dac", "func_0c74 C1", "func_3144"}, 5, 0x00, {}},
        {0, 5, kFade, false, {"func_2dac", "func_03_644c 00", "func_02ea 02", "func_3171"}, 6, 0x3C, {{0xCD25, 0xFF}}},
        {0, 6, kFade, true, {"func_03_6462", "func_2dac", "func_313b"}, 7, 0x00, {}},
        {0, 9, kText, true, {"func_03_645a", "func_2dac", "func_3144"}, 10, 0x00, {}},
        {0, 10, kFade, false,
         {"func_2dac", "func_02c1", "func_0602 2B", "func_04e7 9D", "func_03_539c", "func_1606", "func_03_5ab0",
          "func_0d3d 3038 65A4", "func_02ea 04", "func_3171"},
         11, 0x3C, {{0xCD25, 0xFF}}},
        {0, 11, kFade, true,
         {"func_03_5ab0", "func_0d3d 3038 65A4", "func_03_6462", "func_2dac", "func_184b 3D02"},
         12, 0x3C, {{0xCC02, 1}, {0xCBAE, 1}}},
        {0, 14, kText, true, {"func_03_645a", "func_0c74 D2", "func_0c74 F0", "func_2dac"}, 15, 0x00, {{0xCBBA, 0xFF}}},
        {0, 16, 0, true, {"func_2dac", "func_184b 4F01"}, 17, 0x28, {{0xCBAE, 4}}},
        {0, 17, kText, true, {"func_03_645a", "func_2dac"}, 18, 0x20, {{0xCBB4, 0}}},
        {0, 19, kFade, true, {"func_03_6462", "func_2dac", "func_184b 4F02"}, 20, 0x28, {{0xCBAE, 8}, {0xCBAC, 3}}},
        {0, 22, kText, true, {"func_03_645a", "func_2dac"}, 23, 0xB4, {}},
        {0, 25, 0, true, {"func_2dac", "func_184b 3D17"}, 26, 0x1E, {}},
        {0, 26, kText, true, {"func_03_645a", "func_2dac", "func_184b 4F09"}, 27, 0x1E, {}},
        {0, 29, 0, true, {"func_2dac", "func_3144"}, 30, 0x3C, {}},
        {0, 31, kText, true, {"func_03_645a", "func_2dac", "func_3171"}, 32, 0x3C,
         {{0xC4B1, 0}, {0xC4B2, 2}, {0xC4B3, 0}, {0xC4B4, 2}, {0xC4B5, 0x5A}}},
        {0, 33, kText, true, {"func_03_645a", "func_2dac", "func_3171"}, 34, 0x3C,
         {{0xC4B1, 0}, {0xC4B2, 0x14}, {0xC4B3, 0}, {0xC4B4, 0x14}, {0xC4B5, 0x5A}}},
        {0, 34, kFade, true, {"func_03_6462", "func_2dac", "func_184b 4F07"}, 35, 0x1E, {}},
        {0, 35, kText, true, {"func_03_645a", "func_2dac"}, 36, 0x3C, {}},
        {0, 37, 0, true, {"func_3144", "func_2dac"}, 38, 0x5A, {{0xC4B1, 0xFC}, {0xC4B3, 0xFC}}},
        {0, 38, kFade, true, {"func_03_6462", "func_2dac", "func_3554", "func_358a", "func_047b", "func_1847 4F08"}, 39,
         0x3C, {}},
        {1, 0, kFade, false,
         {"func_03_5ab0", "func_0d3d 3038 65A4", "func_2dac", "func_02c1", "func_047b", "func_0602 2C", "func_04e7 9E",
          "func_02ea 04", "func_0c74 21", "func_3171"},
         1, 0x3C, {}},
        {1, 4, 0, true, {"func_2dac", "func_0d3d 30D0 650B"}, 5, 0x00, {{0xCBB5, 0xD0}}},
        {1, 6, 0, true, {"func_0d3d 3000 650B", "func_184b 3D04", "func_2dac"}, 7, 0x14, {{0xCBAE, 1}}},
        {1, 7, kText, true, {"func_0d3d 3000 650B", "func_03_645a", "func_0c74 D2", "func_2dac"}, 8, 0x00,
         {{0xCBCB, 0}, {0xCBBA, 0xFF}}},
        {0, 27, kText, true, {"func_03_645a", "func_2dac", "func_16eb", "func_2a16", "func_0c74 4A"}, 28, 0x5A, {}},
        {0, 28, 0, true, {"func_2dac", "func_2934 FF 90BD"}, 29, 0xB4, {}},
        {0, 30, kFade, true,
         {"func_03_6462", "func_2dac", "func_02c1", "func_047b", "func_3554", "func_1606", "func_1a66", "func_03_7a6b",
          "func_03_7a88", "func_02ea 04", "func_184b 4F05"},
         31, 0x1E, {{0xCD00, 0}, {0xFFA9, 0x71}, {0xFFAA, 0}, {0xFFAB, 0x72}, {0xCBCB, 2}},
         {{0xCD00, 0x77}, {0xFFA9, 0x71}, {0xFFAA, 0x77}, {0xFFAB, 0x72}}},
        {0, 36, 0, true, {"func_2dac", "func_2934 FF 4850"}, 37, 0xF0, {}},
        {0, 39, 0, true, {"func_1a6a", "func_0c74 F0"}, 39, 0x00, {{0xCBCB, 0}}, {{kText, 0x80}}},
        {1, 2, kText, true, {"func_03_645a", "func_2dac", "func_0d3d 30D0 6472"}, 3, 0x00, {{0xCBB5, 0xD0}}},
        // Cutscene 1 next, with the screen variables cleared.
        {1, 9, 0, true, {"func_03_646a", "func_3183"}, 0, 0x3C,
         {{kPhase, 0}, {0xCBB4, 0}, {0xCBB9, 0}, {0xCBBA, 0}, {0xCBBB, 0}, {0xC2EF, 0x0A}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + "." + std::to_string(c.step));
        Machine m;
        at_step(m, c.phase, c.step);
        for (const char* name : {"func_03_644c", "func_03_6462", "func_03_645a", "func_02c1", "func_0d3d", "func_3554"})
            m.watch(name);
        m.write(kText, {0});
        m.write(0xC4B1, {0x5A, 0x5A, 0x5A, 0x5A, 0x5A});
        m.write(0xCBB5, {0x00});
        // What a step stores, and the bytes beside it, each its own value.
        std::vector<std::pair<uint16_t, uint8_t>> fence = {{0xCBB2, 0x5B}, {0xCCFF, 0x5C}, {0xCBAD, 0x33}, {0xCBAE, 0x77}, {0xCBAF, 0x22}, {0xCBB4, 0x66},
                                                           {0xCBB9, 0x11}, {0xCBBA, 0x55}, {0xCBBB, 0x12}, {0xCBCB, 0x44},
                                                           {0xCC02, 0x00}, {0xCD25, 0x00}};
        for (auto [address, value] : fence) m.write(address, {value});
        for (auto [address, value] : c.pre) m.write(address, {value});
        for (const char* name : {"func_03_63d2", "func_2cba", "func_03_79cd", "func_03_5d00"}) m.watch(name);
        if (c.wait == kFlash) {
            m.write(0xCBBA, {0});
            m.write(kCountdown, {0});
            ASSERT_TRUE(frame(m));
            EXPECT_EQ(m.read(kStep), c.step) << "held by the flash";
            for (auto [address, value] : c.pre) m.write(address, {value});
        } else if (c.wait) {
            // Fades of kinds 1, 2, 4 and 8, each bit alone.
            for (uint8_t kind : c.wait == kFade ? V{1, 2, 4, 8} : V{1}) {
                m.write(c.wait, {kind});
                m.write(kCountdown, {1});
                m.regs(0, 0, 0, 0, 0, 0xFF, 0xFF);
                ASSERT_TRUE(m.run(kRunner));
                EXPECT_EQ(m.read(kStep), c.step) << "held by " << std::hex << c.wait << " = " << int(kind);
                EXPECT_EQ(m.read(kCountdown), 1) << "no count while held";
            }
            m.write(c.wait, {0});
        }
        if (c.counts) {
            m.write(kCountdown, {2});
            ASSERT_TRUE(frame(m));
            EXPECT_EQ(m.read(kStep), c.step) << "held by the count";
            EXPECT_EQ(m.read(kCountdown), 1);
            const std::vector<std::string> held = step_calls(m);
            if (!c.calls.empty()) {
                EXPECT_EQ(std::count(held.begin(), held.end(), c.calls.back()), 0) << c.calls.back() << " while held";
            }
        } else if (std::none_of(c.pre.begin(), c.pre.end(), [](const auto& p) { return p.first == kCountdown; })) {
            m.write(kCountdown, {1});
        }
        m.write(0xFFB2, {0xA0, 0xA0});
        m.regs(0x5A, 0x5B, 0x5C, 0x5D, 0, 0x5E, 0x5F); // whatever the caller leaves
        ASSERT_TRUE(m.run(kRunner));
        EXPECT_EQ(step_calls(m), c.calls);
        EXPECT_EQ(m.read(kStep), c.next);
        if (std::none_of(c.set.begin(), c.set.end(), [](const auto& p) { return p.first == kPhase; })) {
            EXPECT_EQ(m.read(kPhase), c.phase);
        }
        EXPECT_EQ(m.read(kCountdown), c.countdown);
        EXPECT_EQ(m.read(kState), 1);
        for (auto [address, value] : c.set) EXPECT_EQ(m.read(address), value) << std::hex << address;
        for (auto [address, value] : fence)
            if (std::none_of(c.set.begin(), c.set.end(), [&](const auto& p) { return p.first == address; })) {
                EXPECT_EQ(m.read(address), value) << "kept: " << std::hex << address;
            }
    }
}

// Every entry of the cutscene, phase and step tables leads to the routine
// it names.
TEST(CutsceneRunner, TablesNameEachCutscenePhaseAndStep) {
    struct Case {
        uint8_t e, phase, step;
        uint16_t target;
    };
    std::vector<Case> cases = {{0, 0, 0, 0x551F}, {2, 0, 1, 0x5BAD}, {0, 0, 0, 0x5528}, {0, 1, 0, 0x5A31}, {2, 0, 1, 0x5BB6}, {2, 1, 0, 0x5D1E}};
    const uint16_t zero[] = {0x5589, 0x55F7, 0x560F, 0x5618, 0x562A, 0x5639, 0x564E, 0x5658, 0x56B6, 0x56BD,
                             0x56C7, 0x56F4, 0x5713, 0x5728, 0x573B, 0x5754, 0x5799, 0x57B0, 0x57C0, 0x5812,
                             0x5828, 0x583E, 0x5845, 0x5853, 0x5889, 0x58AF, 0x58C1, 0x58D3, 0x58F4, 0x5908,
                             0x5917, 0x597F, 0x599F, 0x59A7, 0x59B3, 0x59BB, 0x59C0, 0x59D4, 0x59EB, 0x5A06};
    const uint16_t one[] = {0x5A50, 0x5A7D, 0x5A8A, 0x5ABC, 0x5AD2, 0x5AE3, 0x5AFF, 0x5B14, 0x5B2B, 0x5B81};
    for (uint8_t k = 0; k < 40; k++) cases.push_back({0, 0, k, zero[k]});
    for (uint8_t k = 0; k < 10; k++) cases.push_back({0, 1, k, one[k]});
    const uint16_t two[] = {0x5C09, 0x5C1A, 0x5C2C, 0x5C46, 0x5C5A, 0x5C69, 0x5C7D,
                            0x5C8F, 0x5CA3, 0x5CB8, 0x5CBD, 0x5CD7, 0x5CE9};
    for (uint8_t k = 0; k < 13; k++) cases.push_back({2, 0, uint8_t(k + 1), two[k]});
    for (const Case& c : cases) {
        char name[16];
        std::snprintf(name, sizeof name, "func_03_%04x", c.target);
        SCOPED_TRACE(name);
        Machine m;
        at_step(m, c.phase, c.step);
        m.watch(name);
        m.write(kCountdown, {2});
        ASSERT_TRUE(frame(m, c.e));
        EXPECT_FALSE(m.calls_of(name).empty());
    }
}

// --- cutscene 0, phase 1 ----------------------------------------------------

// Step 3 slides picture 6472 in from x = 0xD1 a pixel a frame; at 0 the
// shadow OAM is cleared instead and object set 0x0A loaded. Step 5 slides
// picture 650B from 0xD0 down to 0xA0, where the view's origin is reset.
TEST(CutsceneZeroPhaseOne, PicturesSlideIn) {
    Machine m;
    at_step(m, 1, 3);
    m.write(0xCBB5, {0xD0});
    m.watch("func_0d3d");
    m.watch("func_05b6");
    for (int f = 0; f < 47; f++) {
        ASSERT_TRUE(frame(m));
        ASSERT_EQ(m.calls_of("func_0d3d").size(), 1u);
        EXPECT_EQ(first(m, "func_0d3d").bc(), 0x3000 | (0xD1 + f));
        EXPECT_EQ(first(m, "func_0d3d").hl(), 0x6472);
        EXPECT_EQ(m.read(kStep), 3);
    }
    ASSERT_TRUE(frame(m));
    EXPECT_TRUE(m.calls_of("func_0d3d").empty());
    EXPECT_EQ(m.calls_of("func_047b").size(), 1u);
    ASSERT_EQ(m.calls_of("func_05b6").size(), 1u);
    EXPECT_EQ(first(m, "func_05b6").a, 0x0A);
    EXPECT_EQ(m.read(kCountdown), 0x1E);
    EXPECT_EQ(m.read(kStep), 4);

    Machine n;
    at_step(n, 1, 5);
    n.write(0xCBB5, {0xD0});
    n.write(0xCD08, {0x12, 0x34});
    n.watch("func_0d3d");
    int frames = 0;
    while (n.read(kStep) == 5 && frames < 60) {
        ASSERT_TRUE(frame(n));
        ASSERT_EQ(n.calls_of("func_0d3d").size(), 1u);
        EXPECT_EQ(first(n, "func_0d3d").c, uint8_t(0xD0 - frames)) << "drawn before the move";
        EXPECT_EQ(first(n, "func_0d3d").hl(), 0x650B);
        frames++;
    }
    EXPECT_EQ(frames, 48);
    EXPECT_EQ(n.bytes(0xCD08, 2), (V{0, 0}));
    EXPECT_EQ(n.read(0xCBB5), 0xA0) << "the picture stays where it stopped";
    EXPECT_EQ(n.t()->sp, gf::kStack);
    EXPECT_EQ(n.read(kCountdown), 0x1E);
    EXPECT_EQ(n.read(0xCBCB), 0x1E) << "subscreen_kind takes the count too";
}

TEST(CutsceneZeroPhaseOne, TextPauseTakesTheDispatchersE) {
    Machine m;
    at_step(m, 1, 1);
    m.write(kCountdown, {1});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 2);
    EXPECT_EQ(m.read(kCountdown), 0xC2) << "E = the low byte of scene_step's address";
    EXPECT_EQ(m.read(0xCBAE), 1);
    EXPECT_TRUE(called(m, "func_184b 3D03"));
}

// The text closed and the wait over, the first picture starts at 0xD0 in the same frame.
TEST(CutsceneZeroPhaseOne, PictureStartsAtTheRightEdge) {
    Machine m;
    at_step(m, 1, 2);
    m.write(kCountdown, {1});
    m.write(0xCBB5, {0x5A});
    m.watch("func_0d3d");
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 3);
    EXPECT_EQ(m.read(0xCBB5), 0xD0);
    ASSERT_EQ(m.calls_of("func_0d3d").size(), 1u);
    EXPECT_EQ(first(m, "func_0d3d").bc(), 0x30D0);
    EXPECT_EQ(first(m, "func_0d3d").hl(), 0x6472);
}

TEST(CutsceneZeroPhaseOne, FlashThenTheVramClearsThenCutsceneOne) {
    Machine m;
    at_step(m, 1, 8);
    m.write(kCountdown, {14});
    m.write(0xCBBA, {0});
    m.put_vram(0, 0x8000, V(0x2000, 0x55));
    m.put_vram(1, 0x8000, V(0x2000, 0x66));
    m.write(0xFF4F, {1});
    m.write(0x0000, {0x0A}); // cartridge RAM on: the clears end at 9FFF
    m.write(0xA000, {0x5A});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(0xA000), 0x5A);
    EXPECT_EQ(m.read(kStep), 9);
    EXPECT_EQ(m.read(kCountdown), 0x1E) << "the next step's wait";
    EXPECT_EQ(m.vram(0, 0x8010, 0x1FF0), V(0x1FF0, 0)) << "VRAM bank 0 cleared, then set 0x2D's one tile at 8000";
    EXPECT_EQ(m.vram(1, 0x8000, 0x1C00), V(0x1C00, 0x66)) << "VRAM bank 1 kept but for the second map";
    EXPECT_EQ(m.vram(1, 0x9C00, 0x400), V(0x400, 0));
    EXPECT_TRUE(called(m, "func_0602 2D"));
    EXPECT_TRUE(called(m, "func_3110"));

    Machine n;
    at_step(n, 1, 9);
    n.write(kCountdown, {1});
    n.write(0xCF00, V(0xC1, 0x11));
    n.write(0xCE00, V(0xC1, 0x22));
    n.write(0xFFA8, {0x12, 0x00, 0x34});
    ASSERT_TRUE(frame(n));
    EXPECT_EQ(n.read(0xC2EF), 0x0A) << "cutscene 1 next";
    EXPECT_EQ(n.bytes(0xCF00, 0xC1), V(0xC0, 0) + V{0x11});
    EXPECT_EQ(n.bytes(0xCE00, 0xC1), V(0xC0, 0) + V{0x22});
    EXPECT_EQ(n.hram(0xFFA8), 0);
    EXPECT_EQ(n.hram(0xFFAA), 0);
    EXPECT_EQ(n.read(kCountdown), 0x3C);
    EXPECT_EQ(n.bytes(0xCBB4, 15), V(15, 0));
    EXPECT_EQ(first(n, "func_3183").a, 3);
    EXPECT_EQ(n.read(kState), 1) << "not initialised again";
}

// The sprite pictures: each from the first shadow-OAM entry, at its place.
TEST(CutsceneZeroPhaseOne, PicturesDrawFromTheFirstSpriteEntry) {
    struct Case {
        uint16_t entry;
        const char* drawer;
        uint16_t bc, hl;
        uint8_t e; // the bank of a sprite list of bank E, else unchecked
    } cases[] = {{0x5AB0, "func_0d3d", 0x3038, 0x65A4, 0}, {0x5A96, "func_0d3d", 0x305A, 0x6472, 0},
                 {0x5ADE, "func_0d3d", 0x305A, 0x650B, 0}, {0x5AA2, "func_2df5", 0x3038, 0x4DA3, 0x15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Machine m;
        prepared(m);
        m.watch("func_0d3d");
        m.write(0xFF9D, {0x77});
        m.write(0xFF9C, {0x66, 0x77, 0x55});
        m.write(0xCBB5, {0x5A});
        m.regs(0x99, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(c.entry));
        ASSERT_EQ(m.calls_of(c.drawer).size(), 1u);
        const gbx::Call d = first(m, c.drawer);
        EXPECT_EQ(d.bc(), c.bc);
        EXPECT_EQ(d.hl(), c.hl);
        if (c.e) {
            EXPECT_EQ(d.e, c.e);
        }
        EXPECT_EQ(d.high(0xFF9C), 0x66);
        EXPECT_EQ(d.high(0xFF9D), 0x00) << "shadow_oam_fill";
        EXPECT_EQ(d.high(0xFF9E), 0x55);
    }
}

// The second flash (pattern 1) holds the step until it ends; then back in
// room 0x90 of group 7 with the scene started again, variant 1.
TEST(CutsceneZero, SecondFlashThenTheSceneAgain) {
    Machine m;
    at_step(m, 0, 24);
    m.write(kCountdown, {0});
    m.write(0xCBBA, {0});
    m.write(0xCBB4, {0x66});
    int frames = 0;
    while (m.read(kStep) == 24 && frames < 200) {
        ASSERT_TRUE(frame(m));
        frames++;
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(m.read(kStep), 25);
    EXPECT_EQ(step_calls(m), (std::vector<std::string>{"func_2cba 01 CBB3", "func_2dac", "func_3554", "func_047b",
                                                       "func_1a6a", "func_03_63d2 00 0790", "func_047b", "func_03_55ad",
                                                       "func_02ea 02", "func_3212"}));
    EXPECT_EQ(first(m, "func_03_55ad").c, 1);
    EXPECT_EQ(m.read(kCountdown), 0x3C);
    EXPECT_EQ(m.read(0xCBB4), 0x66);
    EXPECT_EQ(m.hram(0xFFA8), 0x30) << "variant 1's camera";
}

// --- cutscene 2 -------------------------------------------------------------

TEST(CutsceneTwo, OpeningStepsMakeTwoObjectsAtTheCharacter) {
    Machine m;
    prepared(m);
    m.allow_fallback(0x03, 0x5BE0, 0x5BF5);
    m.write(kState, {0});
    m.put_wram(1, 0xD000, {0x01, 0x00});
    m.put_wram(1, 0xD004, {0x0E, 0x01});                   // kept in place, shown: it stays where it is put
    m.put_wram(1, 0xD00B, {0x50, 0x00, 0x60, 0x00, 0x04}); // the character's y, x and z
    m.write(0xFFAC, {0x80, 0x5A}); // the class it clears, and the byte past it
    ASSERT_TRUE(frame(m, 2));
    EXPECT_EQ(m.read(kState), 1);
    EXPECT_EQ(m.read(kStep), 1);
    EXPECT_EQ(m.read(0xC6C5), 0xFF);
    const std::vector<gbx::Call> spawns = m.calls_of("func_2727");
    ASSERT_EQ(spawns.size(), 2u);
    for (const gbx::Call& s : spawns) {
        EXPECT_EQ(s.a, 0x28);
        EXPECT_EQ(s.bc(), 0xF8F0);
        EXPECT_EQ(s.d, 0xD0) << "placed from the character's page";
        EXPECT_EQ(s.high(0xFFAC), 0x00);
        EXPECT_EQ(s.high(0xFFAD), 0x5A);
    }
    EXPECT_EQ(m.wram(1, 0xD241, 1)[0], 0x9F);
    EXPECT_EQ(m.wram(1, 0xD341, 1)[0], 0x9F);
    EXPECT_EQ(m.wram(1, 0xD24B, 5), (V{0x48, 0x00, 0x50, 0x00, 0x04})) << "the first at the character + (-8, -16)";
    EXPECT_EQ(m.wram(1, 0xD34B, 5), (V{0x30, 0x00, 0x78, 0x00, 0x04})) << "the second object moved";
    EXPECT_EQ(m.wram(1, 0xD246, 1)[0], 0x28);
    EXPECT_EQ(m.wram(1, 0xD346, 1)[0], 0x28);
    const std::vector<std::string> t = trace(m);
    EXPECT_EQ(std::count(t.begin(), t.end(), "func_0c74 50"), 2) << "a sound for each";
    EXPECT_EQ(m.read(kCountdown), 0x0A);
    EXPECT_TRUE(called(m, "func_1a62"));
    EXPECT_EQ(m.calls_of("func_3382").size(), 1u);

    ASSERT_TRUE(frame(m, 2));
    EXPECT_EQ(m.read(kStep), 1) << "held by the count";
    EXPECT_EQ(m.read(kCountdown), 0x09);
    m.write(kCountdown, {1});
    ASSERT_TRUE(frame(m, 2));
    EXPECT_EQ(m.read(kStep), 2);
    EXPECT_EQ(m.read(kCountdown), 0x1E);
    EXPECT_TRUE(called(m, "func_0c74 F0"));
}

// With one scripted record free only the first object is made, and with
// none neither; the second one's move writes nothing through the pointer
// its spawn gives back then (E040 + y and x, the echo of C04B and C04D).
TEST(CutsceneTwo, OpeningStepWithoutFreeRecords) {
    for (bool one_free : {true, false}) {
        SCOPED_TRACE(one_free);
        Machine m;
        prepared(m);
        m.allow_fallback(0x03, 0x5BE0, 0x5BF5);
        m.write(kState, {0});
        m.put_wram(1, 0xD000, {0x01, 0x00});
        m.put_wram(1, 0xD00B, {0x50, 0x00, 0x60, 0x00, 0x04});
        // The records in use hold id 0x0D, which the world frame of the step frees.
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != 0xDF || !one_free) m.put_wram(1, uint16_t(page << 8 | 0x40), {0x01, 0x0D});
        m.write(0xC040, V(0x10, 0x5A));
        ASSERT_TRUE(frame(m, 2));
        EXPECT_EQ(m.read(kStep), 1);
        EXPECT_EQ(m.read(kCountdown), 0x0A);
        EXPECT_EQ(m.bytes(0xC040, 0x10), V(0x10, 0x5A));
        if (one_free) {
            EXPECT_EQ(m.wram(1, 0xDF41, 1)[0], 0x9F);
            EXPECT_EQ(m.wram(1, 0xDF4B, 3), (V{0x48, 0x00, 0x50})) << "the first where it was made";
        } else {
            EXPECT_EQ(first(m, "func_3382").de(), 0xD000) << "the world frame finds DE as the spawns got it";
        }
        EXPECT_EQ(m.calls_of("func_2727").size(), 2u);
    }
}

// --- the opening sequence ----------------------------------------------------

TEST(OpeningSequence, WithoutTheVariantStateTenFollowsInTheSameFrame) {
    Machine m;
    prepared(m);
    m.write(kState, {0});
    m.write(0xCC01, {0});
    m.put_wram(2, 0xDE80, V(0x80, 0x44));
    m.put_wram(3, 0xD800, V(0x241, 0x55));
    m.put_wram(3, 0xDC00, V(0x241, 0x55));
    m.put_vram(1, 0x9800, V(0x401, 0x55));
    ASSERT_TRUE(m.run(0x7AFC));
    EXPECT_EQ(m.read(kState), 0x0B);
    EXPECT_EQ(m.wram(2, 0xDE80, 0x80), V(8, 0xFF) + V(0x38, 0) + V(0x40, 0x44))
        << "only the background palettes black, then palette 0 of set 0x0F loaded";
    EXPECT_EQ(m.wram(1, 0xD000, 6), (V{0x01, 0x08, 0x0A, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(called(m, "func_04e7 0F"));
    EXPECT_TRUE(called(m, "func_0c74 0D"));
    EXPECT_TRUE(called(m, "func_02ea 15"));
    EXPECT_EQ(first(m, "func_03_7a6b").a, 2);
    EXPECT_EQ(m.calls_of("func_03_7db8").size(), 1u);
    EXPECT_EQ(m.vram(1, 0x9800, 0x401), V(0x400, 2) + V{0x55}) << "the background map's attributes 2";
    EXPECT_EQ(m.wram(3, 0xD800, 0x241), V(0x240, 0) + V{0x55}) << "the room map image's tiles 0";
    EXPECT_EQ(m.wram(3, 0xDC00, 0x241), V(0x240, 2) + V{0x55}) << "its attributes 2";
    EXPECT_EQ(m.read(0xCD00), 0);
}

TEST(OpeningSequence, WithTheVariantTheReveal) {
    {
        Machine m;
        prepared(m);
        m.write(kState, {0});
        m.write(0xCC01, {1});
        m.write(0xCD00, {1});
        ASSERT_TRUE(m.run(0x7AFC));
        EXPECT_EQ(m.read(kState), 1);
        EXPECT_TRUE(called(m, "func_03_63d2 01 059A"));
        EXPECT_TRUE(called(m, "func_04e7 AC"));
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(m.wram(1, uint16_t((0xD2 + k) << 8 | 0x40), 3), (V{0x01, 0xB0, uint8_t(3 - k)}));
        EXPECT_EQ(m.wram(1, 0xD540, 1)[0], 0) << "three figures";
        EXPECT_TRUE(called(m, "func_0c74 1B"));
        EXPECT_EQ(m.read(kCountdown), 0x3C);
        EXPECT_TRUE(called(m, "func_02ea 13"));
        EXPECT_EQ(m.hram(0xFFAA), 0x28);
        EXPECT_EQ(m.hram(0xFFA8), 0x00);
        EXPECT_EQ(m.read(0xCD00), 0);
        EXPECT_EQ(m.calls_of("func_03_5504").size(), 1u);
    }
    // A running fade holds state 0.
    Machine m;
    prepared(m);
    m.write(kState, {0});
    m.write(0xC4AB, {1});
    ASSERT_TRUE(m.run(0x7AFC));
    EXPECT_EQ(m.read(kState), 0);
    EXPECT_TRUE(m.calls().empty());
}

} // namespace
