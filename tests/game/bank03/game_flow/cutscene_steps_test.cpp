// The later steps of cutscene 0 (the second branch from its ring of eight
// on, and phase 1), the pictures, and cutscene 2's frame: each step held by
// its wait, then let go, with every call it makes and every variable it sets.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

constexpr uint16_t kRunner = 0x54EC;
constexpr uint16_t kState = 0xCC03, kCountdown = 0xCBB3, kPhase = 0xCBC1, kStep = 0xCBC2;
constexpr uint16_t kFade = 0xC4AB, kText = 0xCBA0;

// The routines the traces show; shown() gives what each was handed.
const char* const kWatched[] = {
    "func_0602",    "func_04e7",    "func_02ea",    "func_0c74",    "func_05b6",    "func_03_7a6b", "func_03_7a88",
    "func_3183",    "func_184b",    "func_1847",    "func_03_570b", "func_2934",    "func_0d3d",    "func_2df5",
    "func_03_572d", "func_03_5847", "func_2cba",    "func_044b",    "func_0451",    "func_02c1",    "func_047b",
    "func_3554",    "func_1606",    "func_1a66",    "func_1a6a",    "func_1a62",    "func_358a",    "func_3382",
    "func_03_645a", "func_03_6462", "func_03_646a", "func_03_5ab0", "func_03_5ade", "func_3ac6",    "func_2727"};

std::string shown(const gbx::Call& c) {
    char buf[80];
    const std::string& n = c.name;
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* x : names)
            if (n == x) return true;
        return false;
    };
    if (is({"func_0602", "func_04e7", "func_02ea", "func_0c74", "func_05b6", "func_03_7a6b", "func_03_7a88",
            "func_3183"}))
        std::snprintf(buf, sizeof buf, "%s %02X", n.c_str(), c.a);
    else if (is({"func_184b", "func_1847", "func_03_570b"}))
        std::snprintf(buf, sizeof buf, "%s %04X", n.c_str(), c.bc());
    else if (n == "func_2934")
        std::snprintf(buf, sizeof buf, "%s %02X %04X", n.c_str(), c.a, c.bc());
    else if (n == "func_0d3d")
        std::snprintf(buf, sizeof buf, "%s %04X %04X oam %02X", n.c_str(), c.bc(), c.hl(), c.high(0xFF9D));
    else if (n == "func_2df5")
        std::snprintf(buf, sizeof buf, "%s %04X %02X %04X oam %02X", n.c_str(), c.bc(), c.e, c.hl(),
                      c.high(0xFF9D));
    else if (n == "func_03_572d")
        std::snprintf(buf, sizeof buf, "%s %02X %04X", n.c_str(), c.e, c.bc());
    else if (n == "func_03_5847")
        std::snprintf(buf, sizeof buf, "%s %02X", n.c_str(), c.e);
    else if (is({"func_2cba", "func_044b"}))
        std::snprintf(buf, sizeof buf, "%s %04X %02X", n.c_str(), c.hl(), c.b);
    else if (n == "func_0451")
        std::snprintf(buf, sizeof buf, "%s %04X %04X vbk %02X", n.c_str(), c.hl(), c.bc(), c.vram_bank);
    else
        std::snprintf(buf, sizeof buf, "%s", n.c_str());
    return buf;
}

Machine& at_step(Machine& m, uint8_t phase, uint8_t step) {
    m.small_graphics();
    gf::scene_objects(m);
    m.write(0xFFB2, {0xA0, 0xA0});
    for (const char* name : kWatched) m.watch(name);
    m.map_game_bank(3);
    m.write(kState, {1});
    m.write(kPhase, {phase, step});
    return m;
}

::testing::AssertionResult frame(Machine& m, uint8_t e = 0) {
    m.regs(0, 0, 0, 0, e, 0, 0);
    return m.run(kRunner);
}

using Trace = std::vector<std::string>;
using Ram = std::vector<std::pair<uint16_t, V>>;

Trace operator+(Trace a, const Trace& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A step's frame with its wait holding, then the frame it goes on in.
struct Step {
    uint8_t phase, step;
    uint16_t wait;     // the variable its wait polls (0: only the count)
    uint8_t hold, go;  // its value while held and once let go
    Trace held, done;  // every call of each frame
    uint8_t countdown; // screen_state after the step went on
    uint8_t next;      // the step number then
    Ram before, after;
    uint8_t cutscene = 0;
    bool counted = true; // the wait is followed by a count
};

// The calls of the last run up to the world's frame step, whose own calls
// its tests check.
Trace all_calls(const Machine& m) {
    Trace out;
    for (const gbx::Call& c : m.calls()) {
        out.push_back(shown(c));
        if (c.name == "func_3382") break;
    }
    return out;
}

void run_step(const Step& c) {
    SCOPED_TRACE(int(c.phase) << 8 | c.step);
    Machine m;
    at_step(m, c.phase, c.step);
    m.write(kText, {0});
    m.write(kFade, {0});
    for (const auto& [address, bytes] : c.before) m.write(address, bytes);
    if (c.wait) m.write(c.wait, {c.hold});
    m.write(kCountdown, {2});
    ASSERT_TRUE(frame(m, c.cutscene));
    EXPECT_EQ(m.read(kStep), c.step) << "held";
    EXPECT_EQ(m.read(kCountdown), c.wait ? 2 : 1);
    EXPECT_EQ(all_calls(m), c.held);
    if (c.wait && !c.counted) m.write(c.wait, {c.go});
    if (c.wait && c.counted) {
        m.write(c.wait, {c.go});
        ASSERT_TRUE(frame(m, c.cutscene));
        EXPECT_EQ(m.read(kStep), c.step) << "a count of 2 takes one frame more";
        EXPECT_EQ(m.read(kCountdown), 1);
        Trace counted;
        for (const std::string& x : c.done) {
            counted.push_back(x);
            if (x == "func_2da2") break;
        }
        EXPECT_EQ(all_calls(m), counted + Trace{"func_3382"}) << "nothing done before the count ends";
    }
    ASSERT_TRUE(frame(m, c.cutscene));
    EXPECT_EQ(m.read(kStep), c.next);
    EXPECT_EQ(m.read(kCountdown), c.countdown);
    EXPECT_EQ(all_calls(m), c.done);
    for (const auto& [address, bytes] : c.after) EXPECT_EQ(m.bytes(address, bytes.size()), bytes) << std::hex << address;
}

TEST(CutsceneSteps, EachStepWaitsThenGoesOnWithItsCalls) {
    const Ram masks = {{0xC4B0, {0x99, 0x11, 0x55, 0x22, 0x66, 0x77}}};
    const Trace clear_scripted = {"func_3554",        "func_044b D240 40", "func_044b D340 40", "func_044b D440 40",
                                  "func_044b D540 40", "func_044b D640 40", "func_044b D740 40", "func_044b D840 40",
                                  "func_044b D940 40", "func_044b DA40 40", "func_044b DB40 40", "func_044b DC40 40",
                                  "func_044b DD40 40", "func_044b DE40 40", "func_044b DF40 40"};
    const Trace clear_secondary = {"func_358a",        "func_044b D0C0 40", "func_044b D1C0 40", "func_044b D2C0 40",
                                   "func_044b D3C0 40", "func_044b D4C0 40", "func_044b D5C0 40", "func_044b D6C0 40",
                                   "func_044b D7C0 40", "func_044b D8C0 40", "func_044b D9C0 40", "func_044b DAC0 40",
                                   "func_044b DBC0 40", "func_044b DCC0 40", "func_044b DDC0 40", "func_044b DEC0 40",
                                   "func_044b DFC0 40"};
    const Trace bar = {"func_1a62"}, world = {"func_3382"}, count = {"func_2da2"}, next = {"func_2dac"};
    const Trace text = {"func_03_645a"}, fade = {"func_03_6462"};
    const Trace go_text = text + count + next, go_fade = fade + count + next;
    const Trace picture = {"func_03_5ade", "func_0d3d 30A0 650B oam 00"};
    const Step cases[] = {
        // Phase 0, the second branch.
        {0, 28, 0, 0, 0, bar + count + world, bar + count + next + Trace{"func_2934 FF 90BD", "func_0c74 5C"} + world,
         0xB4, 29, {}, {}},
        {0, 29, 0, 0, 0, bar + count + world, bar + count + next + Trace{"func_3144"} + world, 0x3C, 30, {}, {}},
        {0, 30, kFade, 1, 0, bar + fade + world,
         bar + go_fade + Trace{"func_02c1", "func_047b"} + clear_scripted +
             // the status bar's hide blanks its rows and loads copy group 3
             Trace{"func_1606", "func_1a66", "func_044b D240 40", "func_05b6 03", "func_3ac6", "func_3ac6",
                   "func_03_7a6b 02", "func_0451 9800 0400 vbk 00", "func_03_7a88 02", "func_0451 D000 0240 vbk 00", "func_02ea 04",
                   "func_184b 4F05"} +
             world,
         0x1E, 31,
         {{0xCBCB, {0x42, 0x42}}, {0xCCFF, {0x42, 0x42, 0x42}}, {0xFFA8, {0x42, 0x42, 0x42, 0x42}}, {0xCD2D, {0}}},
         // the held frames' world step ran the transition's start (screen_transition 0x42), which
         // set small_room_mode for a room of group 0
         {{0xCBCB, {2, 0x42}}, {0xCCFF, {0x42, 0, 1}}, {0xFFA8, {0x10, 0x42, 0, 0x42}}, {0xCD2D, {0x10}}}},
        {0, 31, kText, 1, 0, bar + text + world, bar + go_text + Trace{"func_3171"} + world, 0x3C, 32, masks,
         {{0xC4B0, {0x99, 0, 2, 0, 2, 0x77}}}},
        {0, 33, kText, 1, 0, bar + text + world, bar + go_text + Trace{"func_3171"} + world, 0x3C, 34, masks,
         {{0xC4B0, {0x99, 0, 0x14, 0, 0x14, 0x77}}}},
        {0, 34, kFade, 1, 0, bar + Trace{"func_03_572d 1E 4F07"} + fade + world,
         bar + Trace{"func_03_572d 1E 4F07"} + go_fade + Trace{"func_184b 4F07"} + world, 0x1E, 35, {}, {}},
        {0, 35, kText, 1, 0, bar + Trace{"func_03_5847 3C"} + text + world,
         bar + Trace{"func_03_5847 3C"} + go_text + world, 0x3C, 36, {}, {}},
        {0, 36, 0, 0, 0, bar + count + world, bar + count + next + Trace{"func_2934 FF 4850", "func_0c74 5C"} + world,
         0xF0, 37, {}, {}},
        {0, 37, 0, 0, 0, bar + count + world, bar + count + Trace{"func_3144"} + next + world, 0x5A, 38, masks,
         {{0xC4B1, {0xFC}}, {0xC4B3, {0xFC}}}},
        {0, 38, kFade, 1, 0, bar + fade + world,
         bar + go_fade + clear_scripted + clear_secondary + Trace{"func_047b", "func_1847 4F08"} + world, 0x3C, 39,
         {}, {}},
        // The exit waits for bit 7 alone, and stays.
        {0, 39, kText, 0x7F, 0x80, bar + world, bar + count + Trace{"func_1a6a", "func_0c74 F0"} + world, 0, 39,
         {{0xCBCA, {0x42, 0x42, 0x42}}}, {{0xCBCA, {0x42, 0, 0x42}}}},
        // Phase 1: step 0 waits for the fade alone; kind 2 shares no bit with
        // the L the picture leaves.
        {1, 0, kFade, 2, 0, Trace{"func_03_5ab0", "func_0d3d 3038 65A4 oam 00"} + world,
         Trace{"func_03_5ab0", "func_0d3d 3038 65A4 oam 00"} + next +
             Trace{"func_02c1", "func_047b", "func_0602 2C", "func_04e7 9E", "func_02ea 04", "func_0c74 21",
                   "func_3171"} +
             world,
         0x3C, 1, {{0xC4AA, {0, 0, 0}}, {0xFF9D, {9}}}, {}, 0, false},
        {1, 2, kText, 1, 0, text + world, go_text + Trace{"func_0d3d 30D0 6472 oam 00"} + world, 0, 3, {},
         {{0xCBB5, {0xD0}}}},
        {1, 4, 0, 0, 0, count + world, count + next + Trace{"func_0d3d 30D0 650B oam 00"} + world, 0, 5,
         {{0xCBB4, {0x5A, 0x5A, 0x5A}}}, {{0xCBB4, {0x5A, 0xD0, 0x5A}}}},
        {1, 6, 0, 0, 0, picture + count + world,
         picture + count + Trace{"func_03_570b 3D04", "func_184b 3D04"} + next + world, 0x14, 7,
         {{0xCBB5, {0xA0}}, {0xCBAE, {0}}}, {{0xCBAE, {1}}}},
        {1, 7, kText, 1, 0, picture + text + world, picture + text + count + Trace{"func_0c74 D2"} + next + world, 0, 8,
         {{0xCBB5, {0xA0}}, {0xCBB9, {0x42, 0x42, 0x42}}, {0xCBCA, {0x42, 0x42, 0x42}}},
         {{0xCBCA, {0x42, 0, 0x42}}, {0xCBB9, {0x42, 0xFF, 0x42}}}},
        {1, 9, 0, 0, 0, count + world,
         count + Trace{"func_03_646a", "func_044b CBB3 10", "func_044b CF00 C0", "func_044b CE00 C0", "func_3183 03"} +
             world,
         0x3C, 0, {{0xCFC0, {0x42}}, {0xCEC0, {0x42}}, {0xCFBF, {0x42}}, {0xCEBF, {0x42}}},
         {{0xCFC0, {0x42}}, {0xCEC0, {0x42}}, {0xCFBF, {0}}, {0xCEBF, {0}}}},
        // Cutscene 2's second step.
        {0, 1, 0, 0, 0, bar + count + world, bar + count + Trace{"func_0c74 F0"} + next + world, 0x1E, 2, {}, {}, 2},
    };
    for (const Step& c : cases) run_step(c);
}

// Phase 1's step 8: held while the flash runs, then the VRAM clears with
// their banks, the loads and the sound.
TEST(CutsceneSteps, PhaseOneFlashThenTheClears) {
    Machine m;
    at_step(m, 1, 8);
    m.write(kCountdown, {0});
    m.write(0xCBB5, {0xA0});
    m.write(0xCBBA, {0xFF});
    m.write(0xFF4F, {1});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 8) << "the flash runs";
    const Trace flash = {"func_03_5ade", "func_0d3d 30A0 650B oam 00", "func_2cba CBB3 02"};
    EXPECT_EQ(all_calls(m), flash + Trace{"func_3382"});
    m.write(kCountdown, {14});
    m.write(0xCBBA, {0});
    m.write(0xFF4F, {1});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 9);
    EXPECT_EQ(m.read(kCountdown), 0x1E);
    EXPECT_EQ(all_calls(m), (flash + Trace{"func_2dac", "func_02c1", "func_047b", "func_0451 8000 2000 vbk 00",
                                          "func_0451 9C00 0400 vbk 00", "func_0451 9C00 0400 vbk 01",
                                          "func_0602 2D", "func_04e7 9C", "func_02ea 04", "func_0c74 D2",
                                          "func_3110", "func_3382"}));
}

// The pictures: each from the first shadow-OAM entry, at its place.
TEST(CutsceneSteps, PicturesFromTheFirstEntry) {
    Machine m;
    at_step(m, 1, 0);
    m.put_rom(0x15, 0x4DA3, {0x00});
    m.write(0xFF9D, {0x09});
    m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
    ASSERT_TRUE(m.run(0x5AA2));
    EXPECT_EQ(all_calls(m), (Trace{"func_2df5 3038 15 4DA3 oam 00", "func_0d3d 3038 4DA3 oam 00"}));
    EXPECT_EQ(m.shadow_bank(), 3) << "bank 3 again";
    m.write(0xFF9D, {0x09});
    m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
    ASSERT_TRUE(m.run(0x5AB0));
    EXPECT_EQ(all_calls(m), (Trace{"func_0d3d 3038 65A4 oam 00"}));
}

// The fade in from white of the OBJ palettes of B hands the caller's
// registers back but for A, F and HL. BC is pushed across the fade: with
// palettes 6 and 7 it reads as a WRAM address.
TEST(CutsceneSteps, FadeInFromWhiteKeepsTheCallersPairs) {
    for (auto [b, c] : std::vector<std::pair<uint8_t, uint8_t>>{{0x14, 0x33}, {0xC0, 0x00}}) {
        SCOPED_TRACE(int(b) << 8 | c);
        Machine m;
        at_step(m, 0, 31);
        m.write(0xC4B0, {0x99, 0x11, 0x55, 0x22, 0x66, 0x77});
        m.regs(0, b, c, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(0x5988));
        EXPECT_EQ(m.bytes(0xC4B0, 6), (V{0x99, 0, b, 0, b, 0x77}));
        EXPECT_EQ(m.bc(), b << 8 | c);
        EXPECT_EQ(m.de(), 0x1234);
        EXPECT_EQ(m.read(kCountdown), 0x3C);
    }
}

// The step and phase tables, row by row.
TEST(CutsceneSteps, Tables) {
    Machine m;
    auto words = [&](uint16_t at, size_t n) {
        std::vector<uint16_t> out;
        for (size_t i = 0; i < n; i++)
            out.push_back(uint16_t(m.rom(3, uint16_t(at + 2 * i)) | m.rom(3, uint16_t(at + 2 * i + 1)) << 8));
        return out;
    };
    EXPECT_EQ(words(0x5A3C, 10), (std::vector<uint16_t>{0x5A50, 0x5A7D, 0x5A8A, 0x5ABC, 0x5AD2, 0x5AE3, 0x5AFF,
                                                        0x5B14, 0x5B2B, 0x5B81}));
    EXPECT_EQ(words(0x5BB2, 2), (std::vector<uint16_t>{0x5BB6, 0x5D1E}));
    EXPECT_EQ(words(0x5BC4, 14), (std::vector<uint16_t>{0x5BE0, 0x5C09, 0x5C1A, 0x5C2C, 0x5C46, 0x5C5A, 0x5C69,
                                                        0x5C7D, 0x5C8F, 0x5CA3, 0x5CB8, 0x5CBD, 0x5CD7, 0x5CE9}));
}

// Cutscene 2's phase 1 runs its own steps alone, whatever the byte before
// the phase holds.
TEST(CutsceneSteps, CutsceneTwoPhaseOneIsNotPhaseZero) {
    Machine m;
    at_step(m, 1, 0);
    m.write(0xCBC0, {0});
    m.write(kFade, {1});
    ASSERT_TRUE(frame(m, 2));
    const Trace t = all_calls(m);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0], "func_1a62");
    EXPECT_EQ(t.back(), "func_3382");
    EXPECT_TRUE(m.calls_of("func_2727").empty());
    EXPECT_EQ(m.read(kStep), 0);
    EXPECT_NE(m.read(kCountdown), 0x0A) << "phase 0's first step left out";
}

} // namespace
