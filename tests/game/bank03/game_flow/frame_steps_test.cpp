// The game-play frame step and its three variants: the steps in order, each
// in the bank mapped before it (the conditional steps' banks mapped either
// way), the position copies, the caller's bank and flags coming back and
// the object-draw latch cleared last.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

constexpr uint8_t kCallerBank = 0x03;

// Each call as "name bank", the bank as the call found it mapped; the
// position copies and the scripted-object loop by name.
std::vector<std::string> steps(const Machine& m) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls()) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s %02X", c.name.c_str(), c.shadow);
        if (c.shadow != c.rom_bank) std::snprintf(buf, sizeof buf, "%s shadow %02X, mapped %02X", c.name.c_str(),
                                                  c.shadow, c.rom_bank);
        out.push_back(buf);
    }
    return out;
}

Machine& prepared(Machine& m, uint8_t page, uint8_t carry) {
    m.write(0xCC48, {page});
    m.write(0xCC75, {carry});
    m.write(0xC4B6, {0xFF});
    m.write(0xCD00, {0x00}); // no screen transition: the camera step does nothing
    m.put_wram(1, 0xD101, {0x0F}); // a second character whose coupling step leaves the rider alone
    for (const char* name : {"func_359c", "func_10_61dc", "func_3b0a", "func_01_48da", "func_126c", "func_0d76",
                             "func_07_485a", "func_07_4902", "func_04_575e"})
        m.watch(name);
    m.map_game_bank(kCallerBank);
    m.regs(0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);
    m.flags(true, false, true, false);
    return m;
}

void expect_frame_end(const Machine& m) {
    EXPECT_EQ(m.read(0xC4B6), 0) << "object_draw_skip";
    EXPECT_EQ(m.shadow_bank(), kCallerBank);
    EXPECT_EQ(m.mapped_bank(), kCallerBank);
    EXPECT_EQ(m.t()->a, kCallerBank);
    EXPECT_TRUE(m.t()->f_z);
    EXPECT_FALSE(m.t()->f_n);
    EXPECT_TRUE(m.t()->f_h);
    EXPECT_FALSE(m.t()->f_c);
}

TEST(FrameSteps, FullStepRunsEveryClassAndServiceInItsBank) {
    // The carried record (kind 0x10) at D240 is placed by the first
    // character's facing (right), and while held (0x83) by its walking phase
    // (4) too: y, x + dx, z + dz. Its id (one the scripted loop runs nothing
    // for) is the one kept at its pick-up.
    const V untouched = {0x77, 0x00, 0x77, 0x00, 0x77};
    struct Case {
        uint8_t page, carry;
        bool second, carried;
        V held;
    } cases[] = {{0xD0, 0x00, false, false, untouched},
                 {0xD1, 0x00, true, false, untouched},
                 {0xD0, 0x83, false, true, {0x48, 0x00, 0x69, 0x00, 0xF5}},
                 {0xD1, 0xC2, true, true, {0x48, 0x00, 0x6D, 0x00, 0x03}},
                 {0xD0, 0x41, false, false, untouched}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.page) << 8 | c.carry);
        Machine m;
        prepared(m, c.page, c.carry);
        // The position copies leave A = x: the hittable step still finds bank 0.
        m.put_wram(1, 0xD00B, {0x48, 0x00, 0x59, 0x00, 0x03});
        m.put_wram(1, 0xD10B, {0x12, 0x00, 0x34});
        m.put_wram(1, 0xD008, {1});
        m.put_wram(1, 0xD018, {0x40, 0xD2});
        m.put_wram(1, 0xD021, {0x04});
        m.put_wram(1, 0xD240, {0x01, 0xF0});
        m.put_wram(1, 0xD24B, untouched);
        m.write(0xCC76, {0x10});
        m.write(0xCC38, {0xF0});
        m.watch("func_06_5429");
        ASSERT_TRUE(m.run(0x3382));
        EXPECT_EQ(m.wram(1, 0xD24B, 5), c.held);
        std::vector<std::string> expected = {"func_05_4000 05", "func_07_485a 07", "func_359c 07", "func_2e86 00",
                                             "func_10_61dc 10", "func_3b0a 00",    "func_01_4000 01"};
        if (c.second) expected.push_back("func_05_40f1 05");
        if (c.carried) expected.push_back("func_06_5429 06");
        // The animation frames find bank 6 mapped whether the carried step ran or not.
        for (const char* s : {"func_2a6c 06", "func_07_4902 07", "func_01_48da 01", "func_126c 00", "func_04_6b25 04",
                              "func_04_575e 04"})
            expected.push_back(s);
        EXPECT_EQ(steps(m), expected);
        expect_frame_end(m);
    }
}

TEST(FrameSteps, ReducedVariantsRunTheirPartOfTheWorld) {
    struct Case {
        uint16_t entry;
        std::vector<std::string> steps;
    } cases[] = {
        {0x3420, {"func_05_4000 05", "func_3b0a 00", "func_2a6c 00"}},
        {0x3445, {"func_3b0a 00", "func_0d76 00"}},
        {0x3460, {"func_05_4000 05", "func_2e86 00", "func_3b0a 00", "func_2a6c 00", "func_04_575e 04"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Machine m;
        prepared(m, 0xD1, 0xFF);
        ASSERT_TRUE(m.run(c.entry));
        EXPECT_EQ(steps(m), c.steps);
        expect_frame_end(m);
    }
}

// The bank writes name the shadow alone: hardware_type and save_slot beside
// it are kept by every variant.
TEST(FrameSteps, BytesBesideTheShadowKept) {
    for (uint16_t entry : {0x3382, 0x3420, 0x3445, 0x3460}) {
        SCOPED_TRACE(entry);
        Machine m;
        prepared(m, 0xD1, 0xFF);
        m.write(0xFF96, {0x5A});
        m.write(0xFF98, {0xA5});
        ASSERT_TRUE(m.run(entry));
        EXPECT_EQ(m.read(0xFF96), 0x5A);
        EXPECT_EQ(m.read(0xFF98), 0xA5);
        expect_frame_end(m);
    }
}

// Between two steps only A and the bank change: the camera step finds the
// registers the trail step left, with A = 0.
TEST(FrameSteps, CameraStepFindsTheTrailStepsRegisters) {
    Machine m;
    prepared(m, 0xD0, 0x00);
    ASSERT_TRUE(m.run(0x3382));
    const std::vector<gbx::Call> trail = m.calls_of("func_01_48da"), camera = m.calls_of("func_126c");
    ASSERT_EQ(trail.size(), 1u);
    ASSERT_EQ(camera.size(), 1u);
    EXPECT_EQ(camera[0].a, 0);
    EXPECT_EQ(camera[0].bc(), trail[0].bc());
    EXPECT_EQ(camera[0].de(), trail[0].de());
    EXPECT_EQ(camera[0].hl(), trail[0].hl());
}

// After the scripted-object loop the next step runs with whatever bank the
// last handler left: here bank 0x0A.
TEST(FrameSteps, AnimationFramesRunInTheBankTheLoopLeft) {
    Machine m;
    prepared(m, 0xD0, 0x00);
    m.put_wram(1, 0xD740, {0x01, 0x89});
    m.put_rom(0x0A, 0x4000, {0xC9});
    m.allow_fallback(0x0A, 0x4000);
    ASSERT_TRUE(m.run(0x3420));
    EXPECT_EQ(steps(m), (std::vector<std::string>{"func_05_4000 05", "func_3b0a 00", "func_2a6c 0A"}));
    expect_frame_end(m);
}

// A step that leaves another bank mapped does not carry it into the next:
// the scripted loop leaves bank 0x0A.
TEST(FrameSteps, EachStepMapsItsBankAgain) {
    Machine v;
    prepared(v, 0xD0, 0x00);
    v.put_wram(1, 0xD740, {0x01, 0x89});
    v.put_rom(0x0A, 0x4000, {0xC9});
    v.allow_fallback(0x0A, 0x4000);
    ASSERT_TRUE(v.run(0x3460));
    EXPECT_EQ(steps(v), (std::vector<std::string>{"func_05_4000 05", "func_2e86 00", "func_3b0a 00", "func_2a6c 00",
                                                  "func_04_575e 04"}));
    expect_frame_end(v);
}

// The variant of the intro screens draws the objects itself: the latch it
// finds clear is set by the draw and cleared again at the end.
TEST(FrameSteps, ScriptedScreenVariantDrawsTheObjectsOnce) {
    for (uint8_t latch : {0x00, 0xFF}) {
        Machine m;
        prepared(m, 0xD0, 0x00);
        m.write(0xC4B6, {latch});
        ASSERT_TRUE(m.run(0x3445));
        EXPECT_EQ(m.calls_of("func_0d76").size(), 1u);
        EXPECT_EQ(m.read(0xC4B6), 0);
    }
}

// In a room in play (screen_transition 1, in the room) the tile-map step
// returns with A holding its flags, not 0: the latch is still cleared last.
TEST(FrameSteps, LatchClearedInARoomInPlay) {
    for (uint16_t entry : {0x3382, 0x3460}) {
        SCOPED_TRACE(entry);
        Machine m;
        prepared(m, 0xD0, 0x00);
        m.put_wram(1, 0xD00B, {0x48, 0x00, 0x59});
        m.write(0xCD00, {0x01});
        m.write(0xCD04, {0x02});
        m.write(0xCD25, {0x00}); // a tile animation set
        m.write(0xCD30, {0x10}); // no channel in use
        ASSERT_TRUE(m.run(entry));
        const std::vector<gbx::Call> tiles = m.calls_of("func_04_575e");
        ASSERT_EQ(tiles.size(), 1u);
        expect_frame_end(m);
    }
}

// The animation step leaves B at the first character's frame when that
// frame was sent already (A = 0): the latch still gets 0, not B.
TEST(FrameSteps, LatchClearedWhateverTheAnimationStepLeavesInB) {
    Machine m;
    prepared(m, 0xD0, 0x00);
    m.put_wram(1, 0xD001, {0x01});
    m.put_wram(1, 0xD01A, {0x80});       // shown
    m.put_wram(1, 0xD031, {0x05, 0x05}); // frame 5, sent last
    m.watch("func_06_44bf");
    ASSERT_TRUE(m.run(0x3420));
    ASSERT_EQ(m.calls_of("func_06_44bf").size(), 1u);
    expect_frame_end(m);
    EXPECT_EQ(m.t()->b, 0x05);
}

TEST(FrameSteps, PositionCopiesFollowTheControlledCharacter) {
    struct Case {
        uint8_t page, freeze;
        V copies, aim;
    } cases[] = {
        {0xD0, 0x00, {0x48, 0x59}, {0x48, 0x59}},
        {0xD1, 0x00, {0x12, 0x34}, {0x12, 0x34}},
        {0xD0, 0x01, {0x48, 0x59}, {0xAA, 0xBB}},
        {0xD1, 0x80, {0x12, 0x34}, {0xAA, 0xBB}},
        // No character yet (the opening cutscene): page 0, the home bank's
        // bytes at 000B and 000D.
        {0x00, 0x00, {0x00, 0x00}, {0x00, 0x00}},
    };
    for (const Case& c : cases) {
        Machine m;
        m.put_wram(1, 0xD00B, {0x48, 0x00, 0x59});
        m.put_wram(1, 0xD10B, {0x12, 0x00, 0x34});
        m.write(0xCC48, {c.page});
        m.write(0xCCF0, {c.freeze});
        m.write(0xFFAE, {0xEE, 0xEE, 0xAA, 0xBB});
        ASSERT_TRUE(m.run(0x359C));
        EXPECT_EQ(m.bytes(0xFFAE, 2), c.copies);
        EXPECT_EQ(m.bytes(0xFFB0, 2), c.aim);
        EXPECT_EQ(m.hl(), c.page << 8 | 0x0D) << "left on the x it read last";
    }
    // In the frame step aim_freeze is cleared by the player-side pass first.
    Machine m;
    prepared(m, 0xD0, 0x00);
    m.put_wram(1, 0xD00B, {0x48, 0x00, 0x59});
    m.write(0xCCF0, {1});
    ASSERT_TRUE(m.run(0x3382));
    EXPECT_EQ(m.bytes(0xFFAE, 4), (V{0x48, 0x59, 0x48, 0x59}));
}

} // namespace
